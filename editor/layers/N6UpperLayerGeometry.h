// Where everything of the upper strip sits, in layer coordinates (the strip
// lies at window position (0, 0)): the controls of CN6UpperLayer are created
// from these rows and the bitmap generator paints the strip's background
// around the same rows, so art and controls cannot drift apart.
//
// Bitmaps are rows of the resource manager's bitmap table; a control's size
// is its bitmap's (switch strips, the volume bar's cover) unless a row gives
// it. Plain data: the generator includes it without the editor.
#pragma once

#include <cstdint>

struct tagN6UpperPlace {
    int32_t x, y;
    int32_t bitmap;
};

struct tagN6UpperArea {
    int32_t x, y, width, height;
};

struct tagN6UpperTextPlace {
    int32_t x, y;
    int32_t columns;
    int32_t font;  // bitmap row of the font
};

namespace N6UpperLayerGeometry {

inline constexpr int32_t kBackground = 0;  // "LayerBackUpperForVx"

// Mode switches: Combination, Multi, Program, Global (one strip for all four).
inline constexpr int kModeCount = 4;
inline constexpr tagN6UpperPlace kModeSwitch[kModeCount] = {
    {437, 33, 179}, {487, 33, 179}, {537, 33, 179}, {587, 33, 179}};
inline constexpr const char* kModeLabel[kModeCount] = {"COMBI", "MULTI", "PROG", "GLOBAL"};

// Menu switches: File, Write, Utility.
inline constexpr int kDataCount = 3;
inline constexpr tagN6UpperPlace kDataSwitch[kDataCount] = {{35, 46, 181}, {70, 46, 182}, {105, 46, 183}};

// Browse.
inline constexpr int kCommonCount = 1;
inline constexpr tagN6UpperPlace kCommonSwitch[kCommonCount] = {{386, 33, 180}};

// Click areas: the instrument category, the two logo areas.
inline constexpr int kGhostCount = 3;
inline constexpr tagN6UpperArea kGhost[kGhostCount] = {{197, 22, 102, 14}, {640, 27, 51, 19}, {695, 16, 80, 29}};

// Text fields: the name box (12 columns of "TextW11H17") and the instrument
// box (14 columns of "TextW6H9").
inline constexpr int kTextCount = 2;
inline constexpr tagN6UpperTextPlace kText[kTextCount] = {{152, 38, 12, 295}, {199, 24, 14, 293}};

// The master-volume bar: its cover, and the lit bar inside the cover.
inline constexpr tagN6UpperPlace kVolumeBar = {84, 34, 306};
inline constexpr tagN6UpperPlace kVolumeMeter = {3, 3, 312};
inline constexpr int32_t kVolumeFont = 293;
// Where the volume's tool tip goes.
inline constexpr int32_t kVolumeTipX = 86, kVolumeTipY = 5;

// The mode's name: Combination, Program and Global have a picture; Multi's
// name is printed on the background under the same place.
inline constexpr tagN6UpperPlace kModeName[kModeCount] = {{35, 22, 62}, {35, 22, -1}, {35, 22, 63}, {35, 22, 64}};

// The frame round the track's program in Multi and Program mode: its two
// ends, and three dark rules 1 x 36 from y 21.
inline constexpr tagN6UpperPlace kFocusLeft = {21, 17, 66};
inline constexpr tagN6UpperPlace kFocusRight = {306, 17, 65};
inline constexpr int32_t kFocusRuleX[3] = {28, 304, 144};
inline constexpr int32_t kFocusRuleY = 21, kFocusRuleHeight = 36;
inline constexpr uint32_t kFocusRuleColour = 0xFF141414;

}  // namespace N6UpperLayerGeometry
