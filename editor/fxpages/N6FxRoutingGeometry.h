// Where everything of the effect routing pages and the master-effect send
// rows stands, relative to each page's origin: read by the pages to place
// their controls and by the bitmap generator to draw the routing diagrams
// under them, so picture and controls cannot drift apart. Plain data.
#pragma once

#include <cstdint>

#include "editor/controls/N6KnobDials.h"

namespace N6FxRoutingGeometry {

struct tagPlace {
    int16_t x, y;
};

struct tagArea {
    int16_t x, y, width, height;
};

// A switch: where it is created, where its back picture is read, its
// states and its pictures on the MasterFx page and on the others.
struct tagSwitch {
    int16_t x, y;
    int16_t backX, backY;
    int16_t states;
    uint8_t oneFramePerState;  // else a normal and a pressed picture
    int16_t bitmapMaster, bitmapInsert;
    uint8_t disabledFrame = 0;  // the picture ends with a greyed frame
};

// A filled rectangle of a wire patch.
struct tagPatch {
    uint32_t colour;
    int16_t x, y, width, height;
};

// A page's rectangle in the right layer.
struct tagPage {
    int16_t left, top, width, height;
};

// How a knob of these pages looks: range, the dial inside the control, the
// value text, and its cover and meter pictures.
struct tagKnobLook {
    int16_t minValue, maxValue, origin;
    tagN6KnobDial dial;
    tagPlace text;
    int16_t chars;
    int16_t cover;
};

// ---- Common to the four routing pages.

inline constexpr int kFont = 293;  // TextW6H9

// Pan3 and Pan4: a value display on the left, the dial on the right.
inline constexpr tagPlace kPanKnobs[2] = {{155, 22}, {155, 70}};
inline constexpr int kPanMin = 1, kPanMax = 101, kPanCentre = 51;
inline constexpr tagKnobLook kPanLookMaster{1, 101, 51, N6KnobDials::kSmallPan, {5, 14}, 3, 146};
inline constexpr tagKnobLook kPanLookInsert{1, 101, 51, N6KnobDials::kSmallPan, {5, 14}, 3, 145};

enum : int {
    kSwPan3, kSwPan4, kSwSelectFx1, kSwSelectFx2, kSwFx1On, kSwFx2On,
    kSwFx1Up, kSwFx1Down, kSwFx2Up, kSwFx2Down, kBaseSwitchCount,
};
inline constexpr tagSwitch kBaseSwitches[kBaseSwitchCount] = {
    {204, 25, 204, 25, 2, 1, 171, 171},  {204, 72, 204, 72, 2, 1, 171, 171},
    {0, 125, 0, 125, 2, 1, 239, 239},    {185, 125, 185, 125, 2, 1, 240, 240},
    {98, 22, 98, 22, 2, 1, 172, 173},    {248, 22, 248, 22, 2, 1, 172, 173},
    {172, 137, 171, 137, 1, 0, 249, 249}, {172, 144, 171, 144, 1, 0, 250, 250},
    {357, 137, 357, 137, 1, 0, 249, 249}, {357, 144, 357, 144, 1, 0, 250, 250},
};
// The switches' back picture on every routing page.
inline constexpr int kSwitchBack = 36;

// The type click areas over the names, and the names (16 characters).
inline constexpr tagArea kTypeGhosts[2] = {{47, 138, 125, 14}, {232, 138, 125, 14}};
inline constexpr tagPlace kTypeNames[2] = {{50, 141}, {235, 141}};
inline constexpr int kNameColumns = 16, kNameCharWidth = 6, kNameCharHeight = 9;
// The plate under the selected effect's name.
inline constexpr int kTypePlate = 95;
inline constexpr int kTypePlateX[2] = {54, 239};
inline constexpr int kTypePlateY = 129;

// ---- Page rectangles and backgrounds (series, parallel).

inline constexpr tagPage kMultiPage{98, 29, 358, 151};
inline constexpr tagPage kCombiPage{0, 29, 358, 151};
inline constexpr tagPage kDrumsPage{0, 29, 358, 151};
inline constexpr tagPage kMultisoundPage{0, 29, 358, 151};
inline constexpr int kMultiBack[2] = {39, 36};  // by placement: 0 parallel, 1 series
inline constexpr int kCombiBack[2] = {38, 35};
inline constexpr int kDrumsBack[2] = {37, 34};
inline constexpr int kMultisoundBack = 33;

// Controls that follow the placement, in this order: Pan3 and Pan4 knobs,
// their switches, the two effect on/off switches, the two effect blocks.
enum : int { kMovPan3, kMovPan4, kMovPan3Sw, kMovPan4Sw, kMovFx1On, kMovFx2On, kMovBlock1, kMovBlock2, kMovCount };
// [placement][control], placement 0 parallel, 1 series.
inline constexpr tagPlace kMultiMoves[2][kMovCount] = {
    {{195, 39}, {195, 67}, {185, 52}, {185, 80}, {132, 7}, {132, 81}, {125, 20}, {125, 94}},
    {{143, 39}, {143, 67}, {133, 52}, {133, 80}, {132, 7}, {221, 7}, {125, 20}, {214, 20}},
};
inline constexpr tagPlace kCombiMoves[2][kMovCount] = {
    {{221, 32}, {221, 60}, {211, 45}, {211, 73}, {132, 4}, {132, 71}, {125, 17}, {125, 84}},
    {{195, 32}, {195, 60}, {185, 45}, {185, 73}, {132, 4}, {276, 4}, {125, 17}, {269, 17}},
};
inline constexpr tagPlace kDrumsMoves[2][kMovCount] = {
    {{221, 45}, {221, 73}, {211, 59}, {211, 87}, {133, 18}, {129, 86}, {125, 30}, {125, 99}},
    {{195, 45}, {195, 73}, {185, 59}, {185, 87}, {133, 18}, {274, 18}, {125, 30}, {269, 30}},
};
inline constexpr tagPlace kMultisoundMoves[kMovCount] = {
    {191, 19}, {191, 89}, {181, 33}, {181, 103}, {134, 17}, {274, 17}, {124, 28}, {268, 28},
};

// ---- Own controls of the pages.

// Multi: the two return levels, the blocks, placement and return outputs.
inline constexpr tagPlace kMultiKnobs[2] = {{263, 11}, {263, 85}};
inline constexpr tagKnobLook kLevelLook{0, 99, 0, N6KnobDials::kSmallLevel, {12, 14}, 2, 143};
enum : int { kMultiBlock1, kMultiBlock2, kMultiSeries, kMultiParallel, kMultiOut1, kMultiOut2, kMultiSwitchCount };
inline constexpr tagSwitch kMultiSwitches[kMultiSwitchCount] = {
    {139, 14, 112, 14, 4, 1, 241, 241}, {227, 14, 227, 14, 4, 1, 242, 242},
    {15, 74, 15, 74, 2, 1, 236, 236},   {15, 85, 15, 85, 2, 1, 238, 238},
    {327, 25, 327, 25, 9, 1, 281, 281}, {327, 99, 327, 99, 9, 1, 281, 281},
};
inline constexpr tagArea kMultiGhosts[2] = {{324, 22, 33, 14}, {324, 96, 33, 14}};

// Combination: the blocks and the placement.
enum : int { kCombiBlock1, kCombiBlock2, kCombiSeries, kCombiParallel, kCombiSwitchCount };
inline constexpr tagSwitch kCombiSwitches[kCombiSwitchCount] = {
    {164, 18, 164, 18, 4, 1, 241, 241}, {254, 18, 254, 18, 4, 1, 242, 242},
    {15, 74, 15, 74, 2, 1, 236, 236},   {15, 85, 15, 85, 2, 1, 238, 238},
};

// Drum programs: blocks, placement, two output pairs, the insert switch.
enum : int {
    kDrumsBlock1, kDrumsBlock2, kDrumsSeries, kDrumsParallel, kDrumsOutAB, kDrumsOutCD, kDrumsIfx,
    kDrumsSwitchCount,
};
inline constexpr tagSwitch kDrumsSwitches[kDrumsSwitchCount] = {
    {164, 31, 164, 31, 4, 1, 243, 243}, {254, 31, 254, 31, 4, 1, 244, 244},
    {15, 65, 15, 65, 2, 1, 235, 235},   {15, 76, 15, 76, 2, 1, 237, 237},
    {327, 35, 327, 35, 9, 1, 281, 281}, {327, 104, 327, 104, 9, 1, 281, 281},
    {108, 4, 108, 4, 2, 1, 195, 195, 1},
};
inline constexpr tagArea kDrumsGhosts[2] = {{324, 32, 33, 14}, {324, 101, 33, 14}};

// Other programs: blocks, one output pair, the insert switch.
enum : int { kMsBlock1, kMsBlock2, kMsOut, kMsIfx, kMsSwitchCount };
inline constexpr tagSwitch kMultisoundSwitches[kMsSwitchCount] = {
    {124, 28, 124, 28, 4, 1, 245, 245}, {268, 28, 268, 28, 4, 1, 246, 246},
    {327, 74, 327, 74, 9, 1, 281, 281}, {66, 4, 66, 4, 2, 1, 195, 195, 1},
};
inline constexpr tagArea kMultisoundGhost{324, 71, 33, 14};

// ---- The send rows of Multi mode and their name strip.

inline constexpr tagPage kSendPage{0, 34, 96, 34};
inline constexpr int kSendBack = 28;
inline constexpr int kSendRows = 8;
inline constexpr int kLastRowHeight = 28;
inline constexpr tagPlace kSendKnobs[2] = {{2, 1}, {49, 1}};
inline constexpr tagKnobLook kSendLook{0, 99, 0, N6KnobDials::kSmallSend, {4, 13}, 2, 142};
inline constexpr uint32_t kRowEdge = 0xFF000000u, kRowLine = 0xFF2D2D2Du;

inline constexpr tagPage kSendNamePage{0, 25, 95, 6};
inline constexpr int kSendNameBack = 32;
inline constexpr tagPlace kSendNames[2] = {{11, 0}, {58, 0}};
inline constexpr int kSendNameBitmaps[2] = {265, 266};

// ---- Wire patches over the diagrams when a pan switch is off.
// Rows of a case end with a zero colour; x grows by the parallel shift.

inline constexpr uint32_t kPanelMaster = 0xFF2D2D2Du, kPanelInsert = 0xFF141414u;
inline constexpr uint32_t kWireLeft = 0xFFE5E5E5u, kWireRight = 0xFF990000u, kWireShade = 0xFF141414u;

inline constexpr int kMultiParallelShift = 52, kCombiParallelShift = 26, kDrumsParallelShift = 26;
enum : int { kPatchPan3Only, kPatchPan4Only, kPatchBothOff, kPatchCases };
inline constexpr int kPatchRows = 10;
inline constexpr tagPatch kMultiPatches[kPatchCases][kPatchRows] = {
    {{0xFF2D2D2D, 195, 53, 12, 35}, {0xFFE5E5E5, 195, 54, 6, 1}, {0xFFE5E5E5, 200, 53, 1, 1},
     {0xFF990000, 195, 58, 10, 1}, {0xFF990000, 204, 53, 1, 5}, {0xFF141414, 196, 55, 6, 1},
     {0xFF141414, 201, 53, 1, 3}, {0xFF141414, 196, 59, 10, 1}, {0xFF141414, 205, 53, 1, 6}, {}},
    {{0xFF2D2D2D, 195, 53, 15, 8}, {0xFFE5E5E5, 200, 53, 1, 8}, {0xFF990000, 204, 53, 1, 8},
     {0xFF141414, 201, 53, 1, 8}, {0xFF141414, 205, 53, 1, 8}, {}},
    {{0xFF2D2D2D, 195, 25, 15, 1}, {0xFF2D2D2D, 195, 27, 15, 3}, {0xFF2D2D2D, 195, 31, 15, 57},
     {0xFF141414, 195, 27, 15, 1}, {0xFF141414, 195, 31, 15, 1}, {}},
};
inline constexpr tagPatch kCombiPatches[kPatchCases][kPatchRows] = {
    {{0xFF2D2D2D, 247, 46, 12, 35}, {0xFFE5E5E5, 247, 47, 6, 1}, {0xFFE5E5E5, 252, 45, 1, 2},
     {0xFF990000, 247, 51, 10, 1}, {0xFF990000, 256, 46, 1, 5}, {0xFF141414, 248, 48, 6, 1},
     {0xFF141414, 253, 45, 1, 4}, {0xFF141414, 248, 52, 10, 1}, {0xFF141414, 257, 46, 1, 7}, {}},
    {{0xFF2D2D2D, 247, 46, 19, 8}, {0xFFE5E5E5, 252, 46, 1, 8}, {0xFF990000, 256, 46, 1, 8},
     {0xFF141414, 253, 46, 1, 8}, {0xFF141414, 257, 46, 1, 8}, {}},
    {{0xFF2D2D2D, 247, 22, 19, 1}, {0xFF2D2D2D, 247, 25, 19, 2}, {0xFF2D2D2D, 247, 29, 19, 52},
     {0xFF141414, 247, 24, 19, 1}, {0xFF141414, 247, 28, 19, 1}, {}},
};
inline constexpr tagPatch kDrumsPatches[kPatchCases][kPatchRows] = {
    {{0xFF141414, 247, 60, 11, 34}, {0xFFE5E5E5, 247, 61, 6, 1}, {0xFFE5E5E5, 252, 59, 1, 2},
     {0xFF990000, 247, 65, 10, 1}, {0xFF990000, 256, 60, 1, 5}, {}},
    {{0xFF141414, 247, 42, 19, 53}, {0xFFE5E5E5, 252, 42, 1, 47}, {0xFFE5E5E5, 247, 89, 6, 1},
     {0xFF990000, 256, 42, 1, 51}, {0xFF990000, 247, 93, 10, 1}, {}},
    {{0xFF141414, 247, 35, 19, 1}, {0xFF141414, 247, 37, 19, 3}, {0xFF141414, 247, 41, 19, 53}, {}},
};
inline constexpr tagPatch kMultisoundPatches[kPatchCases][kPatchRows] = {
    {{0xFF141414, 243, 35, 23, 76}, {0xFF990000, 243, 40, 14, 1}, {0xFF990000, 256, 40, 1, 69},
     {0xFF990000, 256, 109, 10, 1}, {0xFFE5E5E5, 243, 36, 23, 1}, {}},
    {{0xFF141414, 243, 35, 23, 76}, {0xFFE5E5E5, 252, 36, 14, 1}, {0xFFE5E5E5, 252, 37, 1, 68},
     {0xFFE5E5E5, 243, 105, 10, 1}, {0xFF990000, 243, 109, 23, 1}, {}},
    {{0xFF141414, 243, 35, 23, 76}, {0xFF141414, 313, 36, 34, 23}, {0xFF141414, 313, 88, 34, 22}, {}},
};

// ---- Printed on the diagrams (for the generator).

struct tagLabel {
    int16_t x, y;
    const char* text;
};
inline constexpr tagLabel kMultiLabels[] = {{8, 62, "ROUTING"}, {270, 2, "RETURN 1"}, {270, 76, "RETURN 2"}};
inline constexpr tagLabel kCombiLabels[] = {{8, 62, "ROUTING"}, {300, 40, "OUT"}};
inline constexpr tagLabel kDrumsLabels[] = {{8, 53, "ROUTING"}, {326, 24, "A/B"}, {326, 93, "C/D"}};
inline constexpr tagLabel kMultisoundLabels[] = {{306, 75, "A/B"}};

}  // namespace N6FxRoutingGeometry
