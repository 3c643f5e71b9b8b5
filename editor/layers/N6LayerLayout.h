// Where the left, right and Global layers place their controls, and what
// their backgrounds print around them. The layers build their controls from
// these rows and the bitmap generator draws the panels from the same rows,
// so that art and controls cannot drift apart. Plain data only; positions
// are layer coordinates.
#pragma once

#include <cstdint>

namespace n6layout {

// A control kind: four characters, the first in the top byte.
constexpr long Kind(const char (&s)[5]) {
    return static_cast<long>((static_cast<uint32_t>(static_cast<uint8_t>(s[0])) << 24) |
                             (static_cast<uint32_t>(static_cast<uint8_t>(s[1])) << 16) |
                             (static_cast<uint32_t>(static_cast<uint8_t>(s[2])) << 8) |
                             static_cast<uint32_t>(static_cast<uint8_t>(s[3])));
}

struct Slot {
    int16_t x, y;
};

struct Rect {
    int16_t x, y, w, h;
};

// A printed label: text at (x, y) (its top left), or centred over w when w
// is not 0.
struct Label {
    int16_t x, y, w;
    const char* text;
};

// A framed section of a panel with its heading.
struct Section {
    int16_t x, y, w, h;
    const char* title;
};

// ---- Right layer: tabs of pages 4-9, the preview switch and the phrase display.

inline constexpr int kRightTabCount = 6;
inline constexpr Slot kRightTabs[kRightTabCount] = {{1, 4}, {68, 4}, {132, 4}, {196, 4}, {260, 4}, {324, 4}};
inline constexpr long kRightTabBitmaps[kRightTabCount] = {187, 188, 189, 190, 191, 192};
inline constexpr int kRightSwitchCount = 2;
inline constexpr Slot kRightSwitches[kRightSwitchCount] = {{394, 6}, {440, 6}};
inline constexpr long kRightSwitchBitmaps[kRightSwitchCount] = {175, 176};
inline constexpr int32_t kRightSwitchStates[kRightSwitchCount] = {2, 16};
// The phrase menu opens from this part of the phrase display (control
// coordinates, inclusive).
inline constexpr Rect kRightPhraseHotArea = {0, 0, 33, 15};
// Where the pages lie under the tabs.
inline constexpr Rect kRightPageArea = {9, 31, 472, 290};

// ---- Left layer: tabs of pages 1-3.

inline constexpr int kLeftTabCount = 3;
inline constexpr Slot kLeftTabs[kLeftTabCount] = {{22, 4}, {115, 4}, {207, 4}};
inline constexpr long kLeftTabBitmaps[kLeftTabCount] = {184, 185, 186};
// The strips' bed: eight rows of 34 pixels (the expansion strip covers
// the same place in Program mode).
inline constexpr Rect kLeftStripArea = {21, 29, 279, 272};
inline constexpr int kLeftStripRows = 8;

// ---- Global layer.

inline constexpr long kGlobalBackBitmap = 4;

// Knobs in layer coordinates; their records hold y - the upper strip's
// height because the knob factory adds the layer's window position.
inline constexpr int kGlobalKnobCount = 2;
inline constexpr Slot kGlobalKnobs[kGlobalKnobCount] = {{168, 160}, {421, 72}};

inline constexpr int kGlobalSwitchCount = 9;
struct SwitchRow {
    int16_t x, y, width;  // width 0: the strip's; wider rows take clicks on their label
    long bitmap;
};
// The check boxes' picture (the receive filters and the effect switches).
inline constexpr long kGlobalCheckBoxBitmap = 171;
inline constexpr SwitchRow kGlobalSwitches[kGlobalSwitchCount] = {
    {86, 160, 0, 174},
    {81, 240, 118, kGlobalCheckBoxBitmap},
    {81, 256, 138, kGlobalCheckBoxBitmap},
    {81, 272, 96, kGlobalCheckBoxBitmap},
    {550, 223, 0, 174},
    {623, 223, 0, 174},
    {695, 223, 0, 174},
    {685, 129, 52, kGlobalCheckBoxBitmap},
    {685, 145, 60, kGlobalCheckBoxBitmap},
};

inline constexpr Slot kGlobalButton = {655, 270};
inline constexpr long kGlobalButtonBitmap = 298;

inline constexpr int kGlobalGhostCount = 6;
inline constexpr Rect kGlobalGhosts[kGlobalGhostCount] = {
    {131, 70, 27, 14}, {383, 170, 110, 14}, {325, 170, 27, 14},
    {626, 67, 33, 14}, {543, 146, 43, 14},  {628, 146, 19, 14},
};

// Text boxes in the value font (6 x 9 cells).
inline constexpr int kGlobalBoxCount = 19;
inline constexpr int kGlobalBoxCharWidth = 6;
inline constexpr int kGlobalBoxCharHeight = 9;
struct BoxRow {
    int16_t x, y, columns;
};
inline constexpr BoxRow kGlobalBoxes[kGlobalBoxCount] = {
    {134, 73, 2},   {332, 73, 6},   {386, 173, 14}, {328, 173, 2},
    // The user scale, note C to B, laid out as a keyboard octave.
    {302, 265, 3},  {312, 236, 3},  {330, 265, 3},  {347, 236, 3},  {358, 265, 3},  {386, 265, 3},
    {395, 236, 3},  {413, 265, 3},  {427, 236, 3},  {441, 265, 3},  {459, 236, 3},  {469, 265, 3},
    {629, 70, 3},   {546, 149, 5},  {631, 149, 1},
};
// A box's width: the cells plus the cursor column.
constexpr int BoxWidth(const BoxRow& b) { return b.columns * kGlobalBoxCharWidth + 1; }

// What the Global panel prints. Tuning's frame stays left of the user
// scale's first box and its window.
inline constexpr Section kGlobalSections[] = {
    {22, 40, 262, 262, "MIDI"},
    {292, 40, 228, 262, "TUNING"},
    {528, 40, 244, 146, "OUTPUT"},
    {528, 190, 244, 112, "SYSTEM"},
};
inline constexpr Label kGlobalLabels[] = {
    {34, 73, 0, "GLOBAL CHANNEL"},
    {34, 138, 0, "PITCH BEND"},
    {80, 180, 52, "ON/OFF"},
    {160, 198, 50, "RANGE"},
    {34, 222, 0, "RECEIVE FILTER"},
    {98, 242, 0, "CONTROL CHG"},
    {98, 258, 0, "PROGRAM CHG"},
    {98, 274, 0, "AFTERTOUCH"},
    {310, 58, 0, "MASTER TUNE"},
    {376, 73, 0, "HZ"},
    {404, 58, 70, "TRANSPOSE"},
    {310, 128, 0, "SCALE"},
    {320, 158, 42, "KEY"},
    {383, 158, 117, "TYPE"},
    {310, 214, 0, "USER SCALE (CENT)"},
    {540, 70, 0, "MAX VOICES"},
    {540, 132, 0, "GAIN"},
    {600, 132, 0, "OUTS"},
    {685, 115, 0, "EFFECTS"},
    {702, 131, 0, "INSERT"},
    {702, 147, 0, "MASTER"},
    {540, 211, 50, "AUTOMATE"},
    {613, 211, 60, "KEY FOCUS"},
    {685, 211, 60, "TOOL TIPS"},
    {540, 274, 0, "DEFAULTS"},
};

}  // namespace n6layout
