// The places on the about and memory-card pictures that the layers use:
// the card and card-name click areas, and where the about text lines end.
// The resource generator draws the pictures around the same rows.
#pragma once

#include <cstdint>

#include "editor/controls/CN6CtrlGhost.h"
#include "plugin/N6BitmapGeometry.h"

enum : int32_t {
    kN6CardGhosts = 21,
    kN6CardsPerRow = 7,
    // The about lines end at this x; the first starts at this y, the next
    // ones a glyph cell and 2 pixels lower.
    kN6AboutTextRight = 641,
    kN6AboutTextTop = 328,
    kN6AboutTextLines = 3,
    kN6AboutLineGap = 2,
};

// The 21 cards of the first group, seven a row, each 49 x 74.
inline constexpr tagN6CtrlGhostParam kN6CardGhostRows[kN6CardGhosts] = {
    {58, 27, 49, 74},  {148, 27, 49, 74},  {238, 27, 49, 74},  {327, 27, 49, 74},
    {417, 27, 49, 74}, {507, 27, 49, 74},  {596, 27, 49, 74},  {58, 139, 49, 74},
    {148, 139, 49, 74}, {238, 139, 49, 74}, {327, 139, 49, 74}, {417, 139, 49, 74},
    {507, 139, 49, 74}, {596, 139, 49, 74}, {58, 252, 49, 74},  {148, 252, 49, 74},
    {238, 252, 49, 74}, {327, 252, 49, 74}, {417, 252, 49, 74}, {507, 252, 49, 74},
    {596, 252, 49, 74},
};

// The name under each card.
inline constexpr tagN6CtrlGhostParam kN6CardNameGhostRows[kN6CardGhosts] = {
    {64, 113, 40, 10},  {152, 113, 40, 10}, {244, 113, 35, 9},  {335, 113, 35, 9},
    {424, 113, 38, 9},  {502, 113, 56, 9},  {606, 113, 29, 9},  {52, 226, 61, 9},
    {155, 226, 35, 9},  {236, 226, 53, 9},  {335, 226, 34, 9},  {423, 226, 36, 9},
    {518, 226, 27, 9},  {603, 226, 35, 9},  {65, 338, 38, 9},   {140, 338, 66, 9},
    {244, 338, 37, 10}, {321, 338, 62, 10}, {427, 338, 28, 10}, {494, 338, 73, 10},
    {600, 338, 41, 10},
};

// The about picture's top left when it is centred over the window.
inline constexpr int32_t N6AboutLeft() { return (kN6WindowWidth - kN6AboutWidth) / 2; }
inline constexpr int32_t N6AboutTop() { return (kN6WindowHeight - kN6AboutHeight) / 2; }

static_assert(kN6AboutTextRight < N6AboutLeft() + kN6AboutWidth);
static_assert(kN6AboutTextTop > N6AboutTop());
