// Where everything of the filter (VDF), amplifier (VDA) and modulation (MG)
// pages stands, relative to the page's origin: read by the pages for their
// controls and by the bitmap generator for the pictures under them. Plain
// data; the twins of a family share one table.
#pragma once

#include <cstdint>

namespace N6FilterAmpGeometry {

struct tagPlace {
    int16_t x, y;
};
struct tagLabel {
    int16_t x, y;
    const char* text;
};

// Bitmaps the pages use.
inline constexpr int kBmpVdfBack = 23, kBmpVdaBack = 24, kBmpMgBack = 25;
inline constexpr int kBmpTabVda2 = 83, kBmpTabVdaMg = 84, kBmpTabVdf2 = 85, kBmpTabVdfMg = 86;
inline constexpr int kBmpVdf2Eg = 87, kBmpVda2Eg = 88, kBmpMgDrums = 89;
inline constexpr int kBmpMgVdf1 = 90, kBmpMgVdf2 = 91, kBmpMgVda1 = 92, kBmpMgVda2 = 93, kBmpMgTimes = 94;
inline constexpr int kBmpDisableOsc2 = 104, kBmpDisableVdf2 = 105, kBmpDisableVda2 = 106;
inline constexpr int kBmpDisableBaseNote = 107, kBmpDisableReso2 = 110;
inline constexpr int kBmpCoverSigned = 149, kBmpCoverUnsigned = 155;
inline constexpr int kBmpMeterSigned = 165, kBmpMeterUnsigned = 166;
inline constexpr int kBmpSwitchSquare = 171, kBmpSwitchEnable = 174;
inline constexpr int kBmpEgSelect[4] = {284, 286, 288, 290};
inline constexpr int kBmpSlide = 291, kBmpFont = 293;

// A polarity slide switch: position, background source, parameter offset.
struct tagSlide {
    int16_t x, y, backX, backY, k;
};

// A big knob: 35 x 35; its name printed under it.
inline constexpr int kKnobSize = 35, kKnobLabelY = 37;
struct tagKnob {
    int16_t x, y;
    int16_t k;  // parameter offset in the section
    bool isSigned;
    const char* label;
};

// ---- VDF 1 and 2: 180 x 271 at (0, 29) and (289, 29).
namespace Vdf {
inline constexpr int kLeft[2] = {0, 289}, kTop = 29, kWidth = 180, kHeight = 271;
inline constexpr int kFirstParam[2] = {77, 102};
inline constexpr tagKnob kKnobs[7] = {
    {13, 31, 0, false, "CUTOFF"},  {78, 31, 2, false, "RESO"},     {131, 31, 5, false, "EG INT"},
    {8, 169, 8, true, "EG INT"},   {52, 169, 7, false, "EG TIME"}, {8, 232, 4, true, "CUTOFF"},
    {52, 232, 6, false, "EG TIME"},
};
inline constexpr tagPlace kSelect[4] = {{45, 72}, {78, 72}, {111, 72}, {144, 72}};
inline constexpr tagPlace kResoSwitch{66, 48};
inline constexpr int kResoParam = 1;
inline constexpr tagSlide kSlides[8] = {
    {98, 175, 109, 157, 21}, {108, 175, 124, 157, 22}, {118, 175, 136, 157, 23}, {128, 175, 148, 157, 24},
    {98, 238, 112, 216, 17}, {108, 238, 124, 216, 18}, {118, 238, 136, 216, 19}, {128, 238, 148, 216, 20},
};
inline constexpr tagPlace kCentreKey{149, 248};
inline constexpr int kCentreKeyParam = 3;
inline constexpr int kGraphX = 5, kGraphY = 83, kGraphW = 170, kGraphH = 57;
// The EG's points 1, 2, 3 and 5: time and level parameter offsets.
inline constexpr int kPointTime[4] = {9, 11, 13, 15}, kPointLevel[4] = {10, 12, 14, 16};
inline constexpr tagPlace kToolTip[2] = {{307, 141}, {596, 141}};
// Decorations of VDF 2 and the edition's resonance cover.
inline constexpr tagPlace kTab{77, 5}, kEg2{4, 73}, kResoCover{66, 21};
// What the art prints.
inline constexpr tagLabel kHeadings[] = {
    {6, 160, "VELOCITY SENS"},
    {6, 223, "KEYBOARD TRACK"},
};
inline constexpr tagLabel kSlideLabels[] = {{96, 165, "A D S R"}, {96, 228, "A D S R"}};
inline constexpr tagLabel kCentreKeyLabel{138, 238, "CENTER"};
}  // namespace Vdf

// ---- VDA 1 and 2: 180 x 271 (VDA 2 270) at (0, 29) and (289, 29).
namespace Vda {
inline constexpr int kLeft[2] = {0, 289}, kTop = 29, kWidth = 180, kHeight[2] = {271, 270};
inline constexpr int kFirstParam[2] = {127, 148};
inline constexpr tagKnob kKnobs[4] = {
    {8, 147, 3, true, "AMP"}, {52, 147, 5, false, "EG TIME"}, {8, 228, 2, true, "AMP"}, {52, 228, 4, false, "EG TIME"},
};
inline constexpr tagPlace kSelect[4] = {{45, 23}, {78, 23}, {111, 23}, {144, 23}};
inline constexpr tagSlide kSlides[8] = {
    {98, 153, 126, 153, 17}, {108, 153, 136, 153, 18}, {118, 153, 146, 153, 19}, {128, 153, 156, 153, 20},
    {98, 234, 126, 234, 13}, {108, 234, 136, 234, 14}, {118, 234, 146, 234, 15}, {128, 234, 156, 234, 16},
};
inline constexpr tagPlace kCentreKey{149, 244};
inline constexpr int kCentreKeyParam = 1;
inline constexpr int kGraphX = 5, kGraphY = 40, kGraphW = 170, kGraphH = 57;
// Points 1, 2, 3 and 5; the release point has no level (-1).
inline constexpr int kPointTime[4] = {6, 8, 10, 12}, kPointLevel[4] = {7, 9, 11, -1};
inline constexpr tagPlace kToolTip[2] = {{307, 98}, {596, 98}};
inline constexpr int kReleaseToolTipY = 108;
inline constexpr tagPlace kTab{76, 5}, kEg2{4, 24};
inline constexpr tagLabel kHeadings[] = {
    {6, 138, "VELOCITY SENS"},
    {6, 219, "KEYBOARD TRACK"},
};
inline constexpr tagLabel kSlideLabels[] = {{96, 143, "A D S R"}, {96, 224, "A D S R"}};
inline constexpr tagLabel kCentreKeyLabel{138, 234, "CENTER"};
}  // namespace Vda

// ---- The three MG pages: 103 x 271 at (183, 29); the pitch MG moves right
// by 183 on a drum program.
namespace Mg {
inline constexpr int kLeft = 183, kTop = 29, kWidth = 103, kHeight = 271, kDrumsShift = 183;
inline constexpr int kFirstParam[3] = {20, 29, 38};  // pitch, VDF, VDA
// Knobs: frequency, times (the frequency under tempo sync), delay, intensity.
struct tagMgKnob {
    int16_t x, y, k, maxValue;
    float dragRate;
    const char* label;
};
inline constexpr tagMgKnob kKnobs[4] = {
    {59, 179, 6, 99, 1.0f, "FREQ"}, {59, 179, 6, 15, 0.15f, "TIMES"}, {8, 232, 7, 99, 1.0f, "DELAY"},
    {8, 179, 8, 99, 1.0f, "INT"},
};
// Switches: two selects, six waves (value = index - 2), tempo sync, key sync.
struct tagMgSwitch {
    int16_t x, y, bitmap, k;
};
inline constexpr tagMgSwitch kSwitches[10] = {
    {4, 35, 174, 2},  {55, 35, 174, 2}, {4, 87, 226, 1}, {55, 72, 228, 1}, {55, 87, 229, 1},
    {4, 102, 227, 1}, {4, 72, 225, 1},  {55, 102, 230, 1}, {55, 147, 174, 4}, {4, 147, 174, 3},
};
inline constexpr int kBaseNoteParam = 5;
inline constexpr int kGhostX = 56, kGhostY = 238, kGhostW = 43, kGhostH = 14;
inline constexpr tagPlace kBaseNoteText{59, 241};
inline constexpr int kBaseNoteColumns = 5;
inline constexpr tagPlace kDrums{6, 18}, kTimes{64, 169}, kDisableBaseNote{57, 222};
inline constexpr tagPlace kTab{30, 5};
// The first and second select's name plates, by page (pitch, VDF, VDA).
inline constexpr tagPlace kSelectPlate[3][2] = {{{13, 21}, {64, 21}}, {{13, 21}, {64, 21}}, {{14, 21}, {64, 21}}};
inline constexpr tagPlace kSecondDisabled[3] = {{64, 21}, {65, 21}, {64, 21}};
inline constexpr tagLabel kLabels[] = {
    {4, 62, "WAVE"}, {4, 137, "KEY SYNC"}, {55, 137, "TEMPO"}, {56, 229, "BASE NOTE"},
};
}  // namespace Mg

}  // namespace N6FilterAmpGeometry
