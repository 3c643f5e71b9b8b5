// The controller-map overlays' displays: ten groups, each a list of rows
// with the track parameter the row stands for and where its display stands
// in the overlay. Plain data read by the overlays.
#pragma once

#include <cstdint>

namespace N6ControlMapGeometry {

enum Group : int { kTrack, kTrackEx, kMain, kMainTable, kMidi, kOsc, kVdf, kVda, kMFx, kIFx, kGroupCount };

struct tagRow {
    int16_t param;  // the parameter the display shows
    int16_t key;    // the parameter that finds the row (the Vdf rows of oscillator 2 differ)
    int16_t x, y;
};

struct tagGroup {
    char code[5];
    int16_t count;
    int16_t textX, textY;
    tagRow rows[8];
};

inline constexpr int kDisplayWidth = 16, kDisplayHeight = 12, kDisplayChars = 2;
inline constexpr int kFontBitmap = 296;
inline constexpr uint32_t kFrame = 0xFFAACCEE, kNormalFill = 0xFF1A1A1A, kBlinkFill = 0x50FFFFFF;
inline constexpr uint32_t kBackColor = 0xFF000000, kPerfLearnColor = 0x2FBBBBBB;

// The overlay's rectangle in the window.
inline constexpr int kLeft = 116, kTop = 77, kRight = 776, kBottom = 398;

// The highlight column behind the parameter being learnt: the Main page's
// two layouts.
inline constexpr int kMainColumnX = 254, kMainColumnPitch = 49, kMainColumnY = 41, kMainColumnWidth = 47,
                     kMainColumnHeight = 260;
inline constexpr int kTableColumnX = 230, kTableColumnPitch = 53, kTableColumnY = 7, kTableColumnWidth = 53,
                     kTableColumnHeight = 295;

#define N6_PERF_ROWS(X0, PITCH, Y)                                                                        \
    {{18, 18, X0, Y}, {20, 20, X0 + PITCH, Y}, {19, 19, X0 + 2 * PITCH, Y}, {21, 21, X0 + 3 * PITCH, Y}, \
     {22, 22, X0 + 4 * PITCH, Y}, {23, 23, X0 + 5 * PITCH, Y}, {24, 24, X0 + 6 * PITCH, Y},              \
     {25, 25, X0 + 7 * PITCH, Y}}

// clang-format off
inline constexpr tagGroup kGroups[kGroupCount] = {
    {"trle", 2, 0, 0, {{0, 0, 44, 286}, {1, 1, 102, 286}}},
    {"tele", 8, 2, 2, {{18, 18, 34, 114}, {20, 20, 34, 166}, {19, 19, 87, 166}, {21, 21, 140, 166},
                       {22, 22, 34, 219}, {23, 23, 87, 219}, {24, 24, 140, 219}, {25, 25, 34, 272}}},
    {"male", 8, 2, 2, N6_PERF_ROWS(270, 49, 286)},
    {"mtle", 8, 2, 2, N6_PERF_ROWS(249, 53, 286)},
    {"mile", 2, 2, 2, {{16, 16, 616, 286}, {17, 17, 554, 286}}},
    {"osle", 4, 2, 2, {{127, 127, 248, 124}, {148, 148, 365, 124}, {26, 26, 592, 207}, {28, 28, 536, 207}}},
    {"vfle", 8, 2, 2, {{77, 77, 187, 70}, {77, 102, 362, 70}, {79, 79, 237, 70}, {79, 104, 412, 70},
                       {82, 82, 295, 70}, {82, 107, 470, 70}, {35, 35, 592, 207}, {37, 37, 536, 207}}},
    {"vale", 2, 2, 2, {{44, 44, 592, 207}, {46, 46, 536, 207}}},
    {"mfle", 6, 2, 2, {{26, 26, 130, 278}, {27, 27, 170, 278}, {13, 13, 550, 200}, {14, 14, 550, 200},
                       {2, 2, 277, 210}, {3, 3, 277, 260}}},
    {"ifle", 2, 2, 2, {{2, 2, 277, 210}, {3, 3, 277, 260}}},
};
// clang-format on
#undef N6_PERF_ROWS

}  // namespace N6ControlMapGeometry
