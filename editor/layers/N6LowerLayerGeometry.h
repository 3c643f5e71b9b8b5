// Where the lower strip's controls sit: the layer places its wheels and its
// keyboard from these rows, and the resource generator draws the strip's
// wells and labels around the same rectangles, so the two cannot drift.
#pragma once

#include <cstdint>

#include "platform/WynSystem.h"
#include "plugin/N6BitmapGeometry.h"

struct tagN6LowerWheelRow {
    int32_t x;
    int32_t y;
    int32_t restValue;
    uint8_t spring;
    const char* label;  // printed under the wheel
};

enum : int32_t {
    kN6LowerWheels = 2,
    kN6LowerWheelMin = 0,
    kN6LowerWheelMax = 1270,
    kN6LowerWheelStep = 10,
    // The recess a wheel turns in, around its picture.
    kN6LowerWellMargin = 2,
    // The label sits this far under the recess, one pixel-font line high.
    kN6LowerLabelGap = 3,
    kN6LowerLabelHeight = 7,
    // The key bed reaches this far left and right of the keys, and under them.
    kN6LowerBedMargin = 2,
};

// Row 0 bends the pitch and springs back to its centre; row 1 is the
// modulation wheel, which stays where it is left.
inline constexpr tagN6LowerWheelRow kN6LowerWheelRows[kN6LowerWheels] = {
    {39, 10, 640, 1, "BEND"},
    {68, 10, 0, 0, "MOD"},
};

inline constexpr tagWynRect N6LowerWheelRect(int row) {
    return {kN6LowerWheelRows[row].x, kN6LowerWheelRows[row].y,
            kN6LowerWheelRows[row].x + kN6WheelWidth, kN6LowerWheelRows[row].y + kN6WheelHeight};
}

inline constexpr tagWynRect N6LowerWellRect(int row) {
    const tagWynRect w = N6LowerWheelRect(row);
    return {w.left - kN6LowerWellMargin, w.top - kN6LowerWellMargin,
            w.right + kN6LowerWellMargin, w.bottom + kN6LowerWellMargin};
}

inline constexpr tagWynRect N6LowerLabelRect(int row) {
    const tagWynRect w = N6LowerWellRect(row);
    return {w.left, w.bottom + kN6LowerLabelGap, w.right,
            w.bottom + kN6LowerLabelGap + kN6LowerLabelHeight};
}

inline constexpr tagWynRect N6LowerKeyboardRect() {
    return {kN6KeyboardX, kN6KeyboardY, kN6KeyboardX + kN6KeyboardWidth,
            kN6KeyboardY + kN6KeyboardHeight};
}

inline constexpr tagWynRect N6LowerBedRect() {
    const tagWynRect k = N6LowerKeyboardRect();
    return {k.left - kN6LowerBedMargin, k.top, k.right + kN6LowerBedMargin,
            k.bottom + kN6LowerBedMargin};
}

// Everything stays inside the strip, clear of its one-pixel bevel, and the
// recesses do not touch each other or the key bed.
static_assert(N6LowerLabelRect(0).bottom <= kN6LowerHeight - 3);
static_assert(N6LowerWellRect(0).right < N6LowerWellRect(1).left);
static_assert(N6LowerWellRect(1).right < N6LowerBedRect().left);
static_assert(N6LowerBedRect().bottom <= kN6LowerHeight - 2);
static_assert(N6LowerBedRect().right <= kN6WindowWidth - 2);
