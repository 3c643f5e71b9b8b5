// Where everything of the oscillator pages stands: the basic page (mode,
// assign, hold), the three oscillator pages (oscillator 1, oscillator 2 and
// the drums oscillator) and oscillator 2's extra page. Positions are
// relative to a page's top-left corner; page rectangles are in the right
// layer. Read by the pages for their controls and by the bitmap generator
// for the backgrounds under them. Plain data.
#pragma once

#include <cstdint>

namespace N6OscPageGeometry {

struct tagPage {
    int16_t left, top, width, height;
    int16_t background;  // row of the bitmap table
    const char* title;
};

struct tagKnob {
    int16_t x, y;
    int16_t cover, meter;
    int16_t minValue, maxValue;
    int16_t textX, chars;
    float drag, fineDrag;
    const char* label;  // printed above the knob
};

struct tagPlace {
    int16_t x, y;
    int16_t bitmap;
    const char* label;  // printed beside the control by the background; null none
};

struct tagLabel {
    int16_t x, y;
    const char* text;
};

inline constexpr tagPage kBasicPage{0, 29, 180, 65, 17, "OSCILLATOR"};
inline constexpr tagPage kOsc1Page{0, 95, 180, 205, 18, "OSCILLATOR 1"};
inline constexpr tagPage kDrumsPage{0, 95, 180, 205, 19, "OSCILLATOR 1 - DRUMS"};
inline constexpr tagPage kOsc2Page{289, 95, 180, 205, 20, "OSCILLATOR 2"};
inline constexpr tagPage kOsc2ExPage{289, 29, 180, 66, 21, "OSCILLATOR 2"};

// Knob faces shared by every knob of these pages.
inline constexpr int kKnobSize = 35, kKnobTextY = 13;
inline constexpr int kValueFont = 293, kNameFont = 294;

// ---- The oscillator pages' common controls.

// Level, pitch-EG level velocity sensitivity, pitch-EG time velocity
// sensitivity.
inline constexpr tagKnob kBaseKnobs[3] = {
    {91, 31, 155, 166, 0, 99, 12, 2, 1.0f, 0.1f, "LEVEL"},
    {59, 166, 149, 165, -99, 99, 7, 3, 2.0f, 0.2f, "LEVEL"},
    {121, 166, 149, 165, -99, 99, 7, 3, 2.0f, 0.2f, "TIME"},
};
// EG point select (start, attack, decay, release), then octave 16', 8', 4'.
inline constexpr tagPlace kBaseSwitches[7] = {
    {46, 73, 282, nullptr}, {79, 73, 284, nullptr},  {112, 73, 286, nullptr}, {145, 73, 290, nullptr},
    {143, 53, 222, nullptr}, {143, 43, 223, nullptr}, {143, 33, 224, nullptr},
};
inline constexpr int kFirstOctaveSwitch = 4, kSwitchStates = 2;
// On the drums page (in drums mode) the level knob and the octave column
// stand a little to the right.
inline constexpr int kDrumsLevelX = 98, kDrumsOctaveX = 146;

// The pitch-EG graph: value area and its range.
inline constexpr int kGraphX = 5, kGraphY = 86, kGraphWidth = 170, kGraphHeight = 57;
inline constexpr int kGraphPoints = 5, kGraphMax = 198, kGraphPointSize = 7;
inline constexpr int kSustainEndPoint = 3;
inline constexpr uint32_t kSustainZoneColour = 0x40A5ACB3;

// Browser switches and name boxes.
inline constexpr tagPlace kMultisoundBrowser{47, 50, 177, nullptr};
inline constexpr tagPlace kMultisoundName{9, 36, kNameFont, "MULTISOUND"};
inline constexpr int kMultisoundColumns = 10, kMultisoundMax = 438;
inline constexpr tagPlace kDrumKitBrowser{59, 50, 177, nullptr};
inline constexpr tagPlace kDrumKitWrite{69, 50, 178, nullptr};
inline constexpr tagPlace kDrumKitName{7, 36, kNameFont, "DRUM KIT"};
inline constexpr int kDrumKitColumns = 12, kDrumKitMax = 163;
inline constexpr int kNameCharWidth = 6, kNameCharHeight = 11;

// Words the oscillator pages' background prints.
inline constexpr tagLabel kOscLabels[] = {
    {143, 24, "OCT"}, {6, 68, "PITCH"}, {6, 76, "EG"}, {6, 178, "EG VEL"}, {6, 186, "SENS"},
};

// ---- The basic page: mode, assign, hold.

inline constexpr tagPlace kBasicSwitches[6] = {
    {15, 30, 214, nullptr}, {15, 40, 216, nullptr}, {15, 50, 218, nullptr},
    {71, 30, 220, nullptr}, {71, 40, 221, nullptr}, {121, 30, 174, nullptr},
};
inline constexpr int kBasicSwitchParams[6] = {0, 0, 0, 1, 1, 2};
inline constexpr tagLabel kBasicLabels[] = {{15, 21, "MODE"}, {71, 21, "ASSIGN"}, {121, 21, "HOLD"}};

// ---- Oscillator 2's interval, detune and delay start.

inline constexpr tagKnob kOsc2ExKnobs[3] = {
    {13, 31, 149, 165, -12, 12, 7, 3, 0.25f, 0.1f, "INTERVAL"},
    {72, 31, 149, 165, -50, 50, 7, 3, 1.0f, 0.1f, "DETUNE"},
    {131, 31, 155, 166, 0, 99, 12, 2, 1.0f, 0.1f, "DELAY"},
};
inline constexpr int kOsc2ExParams[3] = {5, 6, 7};

}  // namespace N6OscPageGeometry
