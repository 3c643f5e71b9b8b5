// Where everything of the drum-kit edit page stands, relative to its
// top-left corner: the index key with its arrows and keyboard chase, the
// key's drum sound, its six knobs, note-on/off switches, group and bus.
// Read by the page and by the bitmap generator. Plain data.
#pragma once

#include <cstdint>

namespace N6DrumKitEditGeometry {

inline constexpr int kLeft = 183, kTop = 29, kWidth = 180, kHeight = 271;
inline constexpr int kBackground = 22;

struct tagKnob {
    int16_t x, y;
    int16_t cover, font;
    int16_t param;
    int16_t minValue, maxValue, origin;
    int16_t textX, chars;
    float drag, fineDrag;
    const char* label;  // printed under the knob
};

struct tagSwitch {
    int16_t x, y;
    int16_t backX, backY;
    int16_t states;
    int16_t bitmap;
    int16_t param;  // -1: the page acts alone
};

struct tagBox {
    int16_t x, y;
    int16_t columns;
    int16_t maxValue;
    float drag, fineDrag;
};

struct tagLabel {
    int16_t x, y;
    const char* text;
};

inline constexpr int kKnobSize = 35, kKnobTextY = 13, kKnobMeter = 165, kKnobLabelY = 37;
inline constexpr tagKnob kKnobs[6] = {
    {17, 187, 153, 292, 10, -120, 120, 0, 8, 4, 2.4f, 0.24f, "TUNE"},
    {72, 187, 149, 293, 11, -99, 99, 0, 7, 3, 2.0f, 0.2f, "LEVEL"},
    {127, 187, 149, 293, 12, -99, 99, 0, 7, 3, 2.0f, 0.2f, "DECAY"},
    {127, 134, 159, 293, 13, 0, 100, 50, 8, 3, 1.0f, 0.1f, "PAN"},
    {17, 134, 149, 293, 14, -99, 99, 0, 7, 3, 2.0f, 0.2f, "CUTOFF"},
    {72, 134, 149, 293, 15, -99, 99, 0, 7, 3, 2.0f, 0.2f, "RESO"},
};

// Drum-sound browser, index key up and down, keyboard chase, note on, note off.
inline constexpr tagSwitch kSwitches[6] = {
    {68, 98, 68, 98, 2, 177, -1},    {84, 40, 84, 40, 1, 249, -1},    {84, 48, 84, 48, 1, 250, -1},
    {122, 43, 122, 43, 2, 174, -1},  {68, 244, 68, 244, 2, 174, 16},  {123, 244, 123, 244, 2, 174, 17},
};

// The insert-effect bus: a click area over box 2.
inline constexpr int kBusX = 127, kBusY = 84, kBusWidth = 33, kBusHeight = 14;

// Drum sound of the index key, index key, bus (display only), drum group.
inline constexpr tagBox kBoxes[4] = {
    {17, 87, 12, 846, 1.0f, 0.1f},
    {34, 44, 7, 127, 1.28f, 0.128f},
    {130, 87, 3, 0, 1.0f, 0.1f},
    {25, 245, 3, 127, 1.28f, 0.128f},
};
inline constexpr int kBoxCharWidth = 6, kBoxCharHeight = 9, kBoxFont = 293;

inline constexpr tagLabel kLabels[] = {
    {34, 33, "INDEX KEY"}, {122, 33, "KBD CHASE"}, {17, 76, "DRUM SOUND"}, {127, 74, "IFX BUS"},
    {25, 234, "GROUP"},    {68, 234, "NOTE ON"},  {123, 234, "NOTE OFF"},
};

}  // namespace N6DrumKitEditGeometry
