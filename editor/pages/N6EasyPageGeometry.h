// Where everything of the Easy page stands, relative to the page's origin:
// read by the page for its controls and by the bitmap generator for the
// background, the graph screens and the covers. Plain data.
#pragma once

#include <cstdint>

namespace N6EasyPageGeometry {

inline constexpr int kLeft = 0, kTop = 29, kWidth = 469, kHeight = 271;
inline constexpr int kBackground = 16;

struct tagPlace {
    int16_t x, y;
    int16_t bitmap;
};
struct tagArea {
    int16_t x, y, width, height;
};

// The four knobs: the two VDF EG intensities, the two insert-effect dry/wet.
struct tagKnob {
    int16_t x, y;
    int16_t cover;
    int16_t maxValue;
    int16_t textX, chars;
};
inline constexpr int kKnobMeter = 166, kKnobTextY = 13, kKnobSize = 35;
inline constexpr tagKnob kKnobs[4] = {
    {218, 117, 158, 99, 12, 2},
    {218, 166, 158, 99, 12, 2},
    {168, 238, 163, 100, 8, 3},
    {213, 238, 163, 100, 8, 3},
};

// The 31 switches: place, frames and where the background under them lies.
struct tagSwitch {
    int16_t x, y;
    int16_t bitmap;
    int8_t states, oneFramePerState, disabledFrame;
    int16_t backX, backY;
};
// clang-format off
inline constexpr tagSwitch kSwitches[31] = {
    {8, 37, 215, 2, 1, 0, 8, 37},     {8, 48, 217, 2, 1, 0, 8, 48},     {8, 59, 219, 2, 1, 0, 8, 59},
    {116, 50, 177, 2, 1, 0, 116, 50}, {216, 50, 177, 2, 1, 0, 216, 50}, {130, 50, 177, 2, 1, 0, 130, 50},
    {5, 230, 247, 2, 1, 0, 5, 230},   {5, 253, 248, 2, 1, 0, 5, 253},
    {144, 229, 249, 1, 0, 0, 144, 229}, {144, 236, 250, 1, 0, 0, 144, 236},
    {144, 252, 249, 1, 0, 0, 144, 252}, {144, 259, 250, 1, 0, 0, 144, 259},
    {20, 104, 267, 2, 1, 0, 20, 104},
    {14, 165, 270, 1, 0, 0, 14, 165}, {14, 177, 271, 1, 0, 0, 14, 177},
    {192, 87, 272, 2, 1, 0, 192, 87}, {227, 87, 273, 2, 1, 1, 227, 87},
    {375, 8, 274, 2, 1, 0, 375, 8},   {422, 8, 275, 2, 1, 1, 422, 8},
    {375, 145, 276, 2, 1, 0, 375, 145}, {422, 145, 277, 2, 1, 1, 422, 145},
    {144, 187, 171, 2, 1, 0, 144, 187}, {185, 187, 171, 2, 1, 0, 185, 187},
    {270, 21, 283, 2, 1, 0, 270, 21}, {320, 21, 285, 2, 1, 0, 320, 21},
    {366, 21, 287, 2, 1, 0, 366, 21}, {415, 21, 289, 2, 1, 0, 416, 21},
    {270, 158, 283, 2, 1, 0, 270, 158}, {320, 158, 285, 2, 1, 0, 320, 158},
    {366, 158, 287, 2, 1, 0, 366, 158}, {415, 158, 289, 2, 1, 0, 415, 158},
};
// clang-format on

// The five name fields: the two effect types, the two multisounds, the kit.
struct tagField {
    int16_t x, y;
    int16_t columns;
    int16_t font;
    int16_t maxValue;
};
inline constexpr tagField kFields[5] = {
    {22, 232, 16, 293, 0}, {22, 255, 16, 293, 0}, {78, 36, 10, 294, 438},
    {178, 36, 10, 294, 438}, {78, 36, 12, 294, 163},
};
inline constexpr tagArea kGhosts[2] = {{19, 229, 125, 14}, {19, 252, 125, 14}};

// The oscillator levels.
inline constexpr tagArea kBars[2] = {{75, 61, 77, 12}, {176, 61, 77, 12}};
inline constexpr int kBarCover = 303, kBarMeter = 309, kBarFont = 293;

// The graph screens: the VDF EG, the VDA EG and the filter.
inline constexpr tagArea kVdfGraph{272, 33, 190, 95};
inline constexpr tagArea kVdaGraph{272, 170, 190, 95};
inline constexpr tagArea kFilterGraph{72, 105, 138, 77};

// Parts drawn over the background by the page.
inline constexpr tagPlace kOscArea{64, 21, 74};       // 75 for a drum program
inline constexpr int kOscAreaDrums = 75;
inline constexpr tagArea kOscAreaSize{64, 21, 200, 56};
inline constexpr int kLcdMultisound = 76, kLcdDrums = 77;
inline constexpr tagPlace kLinkMarks[3] = {{218, 89, 78}, {413, 11, 78}, {413, 148, 78}};
inline constexpr tagPlace kCoverLinkEdit{16, 90, 98};
inline constexpr tagPlace kCoverSelect{19, 150, 99};
inline constexpr tagPlace kCoverMultisound2{177, 26, 100};
inline constexpr tagPlace kCoverLevel{177, 54, 101};
inline constexpr tagPlace kCoverEgInt2{221, 157, 102};
inline constexpr tagPlace kCoverReso{76, 189, 109};
inline constexpr tagPlace kCoverReso1Switch{135, 189, 111};
inline constexpr tagPlace kCoverReso2Switch{174, 189, 112};
inline constexpr tagPlace kCoverDryWet{182, 228, 113};
inline constexpr tagPlace kCoverArrows[2] = {{136, 235, 114}, {136, 258, 114}};

// Graph labels: oscillator 1 / 2 in front (white) and behind (blue).
inline constexpr int kLabel1White = 79, kLabel2White = 80, kLabel1Blue = 81, kLabel2Blue = 82;

// Printed on the background.
struct tagLabel {
    int16_t x, y;
    const char* text;
};
inline constexpr tagLabel kLabels[] = {
    {8, 6, "OSCILLATOR"}, {8, 27, "MODE"},
    {72, 93, "FILTER"}, {221, 108, "EG INT 1"}, {221, 157, "EG INT 2"}, {78, 189, "RESONANCE"},
    {272, 10, "FILTER EG"}, {272, 147, "AMP EG"}, {8, 221, "INSERT EFFECTS"},
    {182, 228, "FX1"}, {227, 228, "FX2"},
};

// The filter screen's grid: 45 px a decade from 10 Hz, 0 dB 38 px down.
inline constexpr int kFilterDecade = 45, kFilterZeroDb = 38;

}  // namespace N6EasyPageGeometry
