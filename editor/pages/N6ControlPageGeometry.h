// Where everything of the Control tab's two pages stands: the aftertouch
// page (six knobs) and the controller page (pitch bend, sweep and the three
// MGs' modulation), relative to each page's top-left corner. Read by the
// pages for their knobs and by the bitmap generator for the backgrounds.
// Plain data.
#pragma once

#include <cstdint>

namespace N6ControlPageGeometry {

struct tagPage {
    int16_t left, top, width, height;
    int16_t background;
    const char* title;
};

// Value text forms: signed (sign glyph and two digits), two digits, one digit.
enum : uint8_t { kTextSigned, kText2, kText1 };

struct tagKnob {
    int16_t x, y;
    int16_t cover, meter;
    int16_t param;
    int16_t minValue, maxValue;
    int16_t textX, chars;
    uint8_t text;
    float drag, fineDrag;
    const char* label;  // printed under the knob
};

struct tagLabel {
    int16_t x, y;
    const char* text;
};

inline constexpr tagPage kAfterTouchPage{0, 29, 167, 271, 26, "AFTER TOUCH"};
inline constexpr tagPage kControllerPage{170, 29, 299, 271, 27, "JOYSTICK / MODULATION"};

inline constexpr int kKnobSize = 35, kKnobTextY = 13, kLabelY = 38;

inline constexpr tagKnob kAfterTouchKnobs[6] = {
    {32, 49, 149, 165, 47, -12, 12, 7, 3, kTextSigned, 0.25f, 0.1f, "PITCH"},
    {99, 49, 155, 166, 48, 0, 99, 12, 2, kText2, 1.0f, 0.1f, "PITCH MG"},
    {32, 120, 149, 165, 49, -99, 99, 7, 3, kTextSigned, 2.0f, 0.2f, "CUTOFF"},
    {99, 120, 155, 166, 50, 0, 99, 12, 2, kText2, 1.0f, 0.1f, "VDF MG"},
    {32, 190, 149, 165, 51, -99, 99, 7, 3, kTextSigned, 2.0f, 0.2f, "AMP"},
    {99, 190, 155, 166, 52, 0, 99, 12, 2, kText2, 1.0f, 0.1f, "VDA MG"},
};

inline constexpr tagKnob kControllerKnobs[8] = {
    {32, 36, 149, 165, 53, -12, 12, 7, 3, kTextSigned, 0.25f, 0.07f, "BEND"},
    {99, 36, 149, 165, 54, -99, 99, 7, 3, kTextSigned, 2.0f, 0.2f, "SWEEP"},
    {32, 99, 155, 166, 55, 0, 99, 12, 2, kText2, 1.0f, 0.1f, "INT"},
    {99, 99, 154, 166, 56, 0, 3, 15, 1, kText1, 0.03f, 0.008f, "FREQ"},
    {32, 162, 155, 166, 57, 0, 99, 12, 2, kText2, 1.0f, 0.1f, "INT"},
    {99, 162, 154, 166, 58, 0, 3, 15, 1, kText1, 0.03f, 0.008f, "FREQ"},
    {32, 225, 155, 166, 59, 0, 99, 12, 2, kText2, 1.0f, 0.1f, "INT"},
    {99, 225, 154, 166, 60, 0, 3, 15, 1, kText1, 0.03f, 0.008f, "FREQ"},
};

// The pitch-bend knob while the global bend range rules.
inline constexpr int kGlobalBendCover = 159, kGlobalBendTextX = 8;
inline constexpr uint32_t kGlobalBendVeil = 0x7F000000;
inline constexpr int kGlobalBendBadge = 108, kGlobalBendBadgeX = 29, kGlobalBendBadgeY = 25;
// Beside an MG's frequency knob when that MG runs in tempo sync.
inline constexpr int kTimesBadge = 94;
struct tagTimes {
    int16_t x, y;
    int16_t syncParam;  // the MG's tempo-sync program parameter
};
inline constexpr tagTimes kTimesBadges[3] = {{126, 89, 24}, {125, 152, 33}, {124, 215, 42}};

// Row headings of the controller page (the MG each knob pair modulates).
inline constexpr tagLabel kControllerRows[] = {
    {150, 46, "PITCH BEND AND"}, {150, 56, "VDF SWEEP BY THE"}, {150, 66, "JOYSTICK"},
    {150, 109, "PITCH MG"},     {150, 172, "VDF MG"},           {150, 235, "VDA MG"},
};

}  // namespace N6ControlPageGeometry
