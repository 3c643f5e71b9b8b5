// Where everything of the Main tab stands: the link column, the strip of
// parameter names, the knob page of the current track, the compact rows
// under it and the full rows of the other table. Read by the pages to place
// their controls and by the bitmap generator to draw the pages' pictures
// under them, so the two cannot drift apart. Plain data; positions of
// controls are relative to their page, pages to the right layer.
#pragma once

#include <cstdint>

namespace N6MainTabGeometry {

struct tagPlace {
    int16_t x, y;
    int16_t bitmap;
};

struct tagPage {
    int16_t x, y, width, height;
    int16_t background;
};

// The eight performance parameters in column order: track parameter, its
// short name and its place in the host's list of a track (1 + 15 t + k).
inline constexpr int kColumns = 8;
inline constexpr int16_t kParam[kColumns] = {18, 20, 19, 21, 22, 23, 24, 25};
inline constexpr int16_t kHostOffset[kColumns] = {6, 8, 7, 9, 10, 11, 12, 13};
inline constexpr const char* kName[kColumns] = {"OSC BAL", "RESO", "CUTOFF", "EG INT",
                                               "ATTACK", "DECAY", "RELEASE", "DRY/FX"};
// Columns the edition cannot edit: resonance and effect balance.
inline constexpr bool kLocked[kColumns] = {false, true, false, false, false, false, false, true};
inline constexpr uint32_t kLockedCover = 0xAF1A1A1A;
inline constexpr float kLockedAlpha = 0.1f;

// ---- The link column: table switch, all on, all off, one link per track.
inline constexpr tagPage kLink{0, 23, 36, 277, 8};
inline constexpr int kLinkBackgroundTable0 = 9;
inline constexpr tagPlace kLinkSwitches[11] = {
    {0, 0, 280}, {3, 16, 278}, {20, 16, 279},
    {6, 27, 269}, {6, 61, 269}, {6, 95, 269}, {6, 129, 269},
    {6, 163, 269}, {6, 197, 269}, {6, 231, 269}, {6, 265, 269},
};
inline constexpr int kLinkPitch = 34;
// The bracket joining linked tracks: ticks at (23, 31 + 34 t), 4 wide; the
// spine at x 26.
inline constexpr int kLinkTickX = 23, kLinkTickY = 31, kLinkTickWidth = 4, kLinkSpineX = 26;
inline constexpr uint32_t kLinkColour = 0xFFBFFF00;

// ---- The names over the full rows.
inline constexpr tagPage kParamNames{42, 24, 427, 10, 13};
inline constexpr tagPlace kNameSwitches[kColumns] = {
    {10, 2, 251}, {57, 2, 253}, {118, 2, 252}, {166, 2, 254},
    {214, 2, 255}, {269, 2, 256}, {320, 2, 257}, {373, 2, 258},
};
inline constexpr int kNameWidth = 46, kNameHeight = 8;

// ---- Table 0: the knob page of the current track.
inline constexpr tagPage kKnobPage{39, 29, 430, 181, 10};
inline constexpr int kKnobCover = 151, kKnobMeter = 165, kKnobSize = 35;
inline constexpr int16_t kKnobX[kColumns] = {33, 82, 131, 180, 229, 278, 327, 376};
inline constexpr int16_t kKnobY[kColumns] = {42, 98, 42, 98, 42, 98, 42, 98};
inline constexpr int kKnobTextX = 7, kKnobTextY = 13;
inline constexpr uint32_t kKnobLockedText = 0x7F2D2D2D;

// ---- Table 0: the compact rows, 13 high and 11 apart (overlapping by 2).
inline constexpr tagPage kSmallRow{41, 210, 404, 13, 11};
inline constexpr int kSmallPitch = 11;
inline constexpr tagPlace kSmallNumber{10, 1, 206};  // + track
inline constexpr int kSmallBarX = 25, kSmallBarPitch = 49, kSmallBarY = 0;
inline constexpr int kSmallBarWidth = 49, kSmallBarHeight = 10;
inline constexpr int kSmallLitX = 3, kSmallLitY = 2;
inline constexpr int kSmallCover = 304, kSmallMeter = 310;

// ---- Table 1: the full rows with value text.
inline constexpr tagPage kFullRow{41, 35, 428, 34, 12};
inline constexpr int kFullPitch = 34;
inline constexpr int kFullBarX = 2, kFullBarPitch = 53, kFullBarY = 1;
inline constexpr int kFullBarWidth = 53, kFullBarHeight = 24;
inline constexpr int kFullLitX = 3, kFullLitY = 15;
inline constexpr int kFullTextX = 29, kFullTextY = 4, kFullTextChars = 3;
inline constexpr int kFullCover = 305, kFullMeter = 311;

// The controller menu's anchor of a row (window coordinates): the right
// layer's origin plus the page's place, advancing by the rows' own pitch.
inline constexpr int kMenuX = 344, kSmallMenuY = 272, kFullMenuY = 96;

}  // namespace N6MainTabGeometry
