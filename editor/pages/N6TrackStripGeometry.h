// Where everything of a track strip stands, relative to the strip's origin:
// read by the strip to place its controls and by the bitmap generator to
// draw the strip's background (wells, frames, labels) under them, so the
// picture and the controls cannot drift apart. Plain data.
#pragma once

#include <cstdint>

#include "editor/controls/N6KnobDials.h"

namespace N6TrackStripGeometry {

struct tagPlace {
    int16_t x, y;
    int16_t bitmap;  // the control's picture (row of the bitmap table); -1 none
};

struct tagArea {
    int16_t x, y, width, height;
};

struct tagLabel {
    int16_t x, y;  // top left of the text
    const char* text;
};

// Strip i stands at (kLeft, kTop + i x kHeight) of the left layer.
inline constexpr int kLeft = 21, kTop = 29, kWidth = 279, kHeight = 34;
inline constexpr int kBackground = 6;       // every mode
inline constexpr int kBackgroundCombi = 5;  // under the MIDI light in Combination mode

// The pan knob: text on the left, the dial on the right.
inline constexpr tagPlace kPanKnob{179, 4, 144};
inline constexpr const tagN6KnobDial& kPanDial = N6KnobDials::kSmallPan;
inline constexpr tagArea kPanText{5, 15, 18, 9};        // three characters of the 6 x 9 font
// Clicks here (knob coordinates) make the strip's track current.
inline constexpr tagArea kPanTrackArea{0, 0, 26, 11};

// Solo, mute, insert effect, utility pull-down, AB and CD output displays.
inline constexpr tagPlace kSwitches[6] = {
    {24, 4, 193}, {50, 4, 194}, {76, 4, 196}, {102, 4, 197}, {239, 19, 281}, {233, 19, 281},
};
inline constexpr int kSwitchStates[6] = {2, 2, 2, 2, 9, 9};
inline constexpr uint8_t kSwitchDisabledFrame[6] = {1, 1, 1, 0, 0, 0};
// The output click areas over the displays.
inline constexpr tagArea kGhosts[2] = {{236, 16, 33, 14}, {230, 16, 33, 14}};

// Output layout of a drum program: AB moves left, CD appears.
inline constexpr tagPlace kDrumsAB{190, 19, 281};
inline constexpr tagArea kDrumsABGhost{186, 16, 33, 14};
inline constexpr tagPlace kDrumsCD{233, 19, 281};
inline constexpr tagArea kDrumsCDGhost{230, 16, 33, 14};
inline constexpr tagPlace kDrumBadge{178, 1, 72};

// The program name: one line of 12 characters in the 6 x 11 font.
inline constexpr tagPlace kName{25, 16, 294};
inline constexpr int kNameColumns = 12, kNameCharWidth = 6, kNameCharHeight = 11, kNameMax = 1850;

// The level bar and its parts (bar coordinates).
inline constexpr tagPlace kLevelBar{119, 6, 302};
inline constexpr int kLevelMeter = 308;
inline constexpr int kLevelWidth = 56, kLevelHeight = 25;
inline constexpr tagArea kLevelLit{3, 15, 50, 0};  // height from the meter
inline constexpr tagArea kLevelDigits{39, 4, 0, 0};
inline constexpr tagArea kLevelTrackArea{0, 0, 36, 12};

// The track number with its MIDI light: frames 198 + track.
inline constexpr tagPlace kLight{11, 11, 198};

// The focus frame: two pictures, 1 below the strip's top.
inline constexpr int kFocusLeftX = 1, kFocusRightX = 273, kFocusY = 1;
inline constexpr int kFocusLeft = 68, kFocusRight = 67, kUnfocusLeft = 70, kUnfocusRight = 69;

// Printed on the background.
inline constexpr tagLabel kLabels[] = {
    {242, 8, "OUT"},
};

}  // namespace N6TrackStripGeometry
