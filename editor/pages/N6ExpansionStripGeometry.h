// Where everything of the Program-mode strip stands, relative to its origin:
// read by the strip for its controls and by the bitmap generator for the
// background under them. Plain data.
#pragma once

#include <cstdint>

#include "editor/pages/N6TrackStripGeometry.h"

namespace N6ExpansionStripGeometry {

using N6TrackStripGeometry::tagArea;
using N6TrackStripGeometry::tagLabel;
using N6TrackStripGeometry::tagPlace;

inline constexpr int kLeft = 21, kTop = 29, kWidth = 271, kHeight = 34;
inline constexpr int kBackground = 7;

// The ten knobs: level, pan, then the eight performance offsets.
struct tagKnob {
    int16_t x, y;
    int16_t cover, meter;
    int16_t param;  // track parameter
    int16_t minValue, maxValue;
    int16_t textX, chars;
    uint8_t ccAssignable;
    const char* label;  // printed under the knob
};
inline constexpr int kKnobSize = 35, kKnobTextY = 13;
inline constexpr tagKnob kKnobs[10] = {
    {119, 22, 155, 166, 0, 0, 99, 12, 2, 0, "LEVEL"},
    {172, 22, 159, 165, 1, 0, 100, 8, 3, 0, "PAN"},
    {119, 75, 151, 165, 18, -50, 50, 7, 3, 1, "OSC BAL"},
    {119, 128, 151, 165, 20, -50, 50, 7, 3, 1, "RESO"},
    {172, 128, 151, 165, 19, -50, 50, 7, 3, 1, "CUTOFF"},
    {225, 128, 151, 165, 21, -50, 50, 7, 3, 1, "EG INT"},
    {119, 181, 151, 165, 22, -50, 50, 7, 3, 1, "ATTACK"},
    {172, 181, 151, 165, 23, -50, 50, 7, 3, 1, "DECAY"},
    {225, 181, 151, 165, 24, -50, 50, 7, 3, 1, "RELEASE"},
    {119, 234, 151, 165, 25, -50, 50, 7, 3, 1, "DRY/FX"},
};
inline constexpr int kResonanceKnob = 3;

// Solo, mute, insert effect, utility pull-down, AB and CD displays.
inline constexpr tagPlace kSwitches[6] = {
    {12, 15, 193}, {38, 15, 194}, {64, 15, 196}, {90, 15, 197}, {229, 34, 281}, {229, 34, 281},
};
inline constexpr int kSwitchStates[6] = {2, 2, 2, 2, 9, 9};
inline constexpr uint8_t kSwitchDisabledFrame[6] = {1, 1, 1, 0, 0, 0};
inline constexpr int kSwitchParams[6] = {5, 4, 6, -1, 2, 3};
inline constexpr tagArea kGhosts[2] = {{226, 31, 33, 14}, {226, 31, 33, 14}};

// A drum program: no pan knob, AB moves left, CD appears at AB's place.
inline constexpr tagPlace kDrumsAB{176, 34, 281};
inline constexpr tagArea kDrumsABGhost{173, 31, 33, 14};
inline constexpr tagPlace kDrumsCD{229, 34, 281};
inline constexpr tagArea kDrumsCDGhost{226, 31, 33, 14};
inline constexpr tagPlace kDrumBadge{172, 13, 73};

inline constexpr tagPlace kName{13, 35, 294};
inline constexpr int kNameColumns = 12, kNameMax = 1850;

// Section headings: text and the row they head, each kHeadingAbove above
// its row's knobs: a pixel clear of their rings (which start a pixel
// below the knobs' tops), four clear of the names of the row above.
inline constexpr int kTextHeight = 7, kHeadingAbove = 7;
inline constexpr tagLabel kHeadings[] = {
    {12, 5, "PART"},
    {119, kKnobs[0].y - kHeadingAbove - 1, "MIX"},  // level and pan reach a pixel higher
    {226, 22, "OUTPUT"},
    {119, kKnobs[2].y - kHeadingAbove, "OSCILLATOR"},
    {119, kKnobs[3].y - kHeadingAbove, "FILTER"},
    {119, kKnobs[6].y - kHeadingAbove, "AMP ENVELOPE"},
    {119, kKnobs[9].y - kHeadingAbove, "EFFECT"},
};
// A knob's name: its text's top right under the knob, whose ring ends a
// pixel above its bottom and is open there.
inline constexpr int kKnobLabelY = kKnobSize;

}  // namespace N6ExpansionStripGeometry
