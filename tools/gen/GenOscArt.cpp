// The pictures of the Osc page (basic, oscillator 1 and 2, drums, oscillator
// 2's extra page), the drum-kit edit page and the Control tab's two pages,
// with the faces of the switches only they use. Everything stands where
// the pages' geometry tables put their controls.
#include "tools/gen/GenOscArt.h"

#include <cmath>
#include <string>

#include "editor/pages/N6ControlPageGeometry.h"
#include "editor/pages/N6DrumKitEditGeometry.h"
#include "editor/pages/N6OscPageGeometry.h"
#include "plugin/N6BitmapGeometry.h"
#include "toolkit/CWynBmp.h"
#include "tools/gen/GenArt.h"

namespace n6gen {
namespace {

using namespace n6art;
namespace O = N6OscPageGeometry;
namespace D = N6DrumKitEditGeometry;
namespace C = N6ControlPageGeometry;

constexpr uint32_t kPageTop = 0xFF1F2329, kPageBottom = 0xFF16191D;
constexpr uint32_t kDim = 0xFF7E8791;
constexpr uint32_t kGraphBack = 0xFF0B1316;
// Height of the name display that Oscillator draws; its width comes from the column count instead.
constexpr int kNameDigitsHeight = 11;

bool Is(const std::string& s, const char* p) { return s == p; }
// rfind limited to position 0 can match only at the start of s.
bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
bool Contains(const std::string& s, const char* p) { return s.find(p) != std::string::npos; }

// Panel covers the whole bitmap, so each page calls this first and draws its sockets, wells and
// texts on top.
void Page(CWynBmp& b, const char* title) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Panel(b, 0, 0, w, h, kPageTop, kPageBottom);
    Bevel(b, 0, 0, w, h, false);
    Heading(b, 6, 5, w - 12, title, kTitle);
}

// A round socket sunk into the panel under a dial of size s at (x, y).
void Socket(CWynBmp& b, int x, int y, int s) {
    // The socket reaches 1.5 pixels beyond the dial. For s = 30, c is 15 and r is 16.5, so the 1.3
    // pixel rim starts at 15.2, just clear of the dial's edge.
    const double c = s / 2.0, r = s / 2.0 + 1.5;
    for (int j = -2; j < s + 2; ++j)
        for (int i = -2; i < s + 2; ++i) {
            const double dx = i + 0.5 - c, dy = j + 0.5 - c, d = std::sqrt(dx * dx + dy * dy);
            if (d > r) continue;
            uint32_t col = 0xFF0A0C0F;
            // The rim is dark at the upper left and light at the lower right, so the socket looks
            // sunken. Its colours replace the panel's and are not blended.
            if (d > r - 1.3) col = dx + dy < 0 ? 0xFF050608 : 0xFF3C424B;
            b.SetPixel(x + i, y + j, col);
        }
}

// A value display: a dark recess with the LCD's back.
void Display(CWynBmp& b, int x, int y, int w, int h) { Well(b, x - 2, y - 2, w + 4, h + 4, kLcdBack); }

// The label field is 24 pixels wider than the knob and centred on it; a null label leaves just the
// socket.
void KnobWithLabelAbove(CWynBmp& b, int x, int y, const char* label) {
    Socket(b, x, y, O::kKnobSize);
    if (label) TextCentred(b, x - 12, y - 10, O::kKnobSize + 24, 9, label, kLabel);
}

// The distance below is counted from the knob's top, not its bottom edge, so it has to include the
// knob's height.
void KnobWithLabelBelow(CWynBmp& b, int x, int y, int below, const char* label) {
    Socket(b, x, y, O::kKnobSize);
    if (label) TextCentred(b, x - 12, y + below, O::kKnobSize + 24, 9, label, kLabel);
}

// ---- The Osc page.

void OscBasic(CWynBmp& b) {
    Page(b, O::kBasicPage.title);
    for (const O::tagLabel& l : O::kBasicLabels) Text(b, l.x, l.y, l.text, kDim);
    // The mode column and the assign pair sit in recesses.
    Well(b, O::kBasicSwitches[0].x - 2, O::kBasicSwitches[0].y - 2, 52, 34, 0xFF0E1013);
    // Switch 3 is the first of the assign pair, after the modes at 0 to 2. The well's size is
    // fixed, so it does not follow if the switches are moved apart.
    Well(b, O::kBasicSwitches[3].x - 2, O::kBasicSwitches[3].y - 2, 44, 24, 0xFF0E1013);
}

void OscGraph(CWynBmp& b) {
    const int x = O::kGraphX, y = O::kGraphY, w = O::kGraphWidth, h = O::kGraphHeight;
    Well(b, x - 2, y - 2, w + 4, h + 4, kGraphBack);
    // The pitch at rest (level 0 of the EG) as a dotted line.
    const int half = O::kGraphPointSize / 2, span = h - O::kGraphPointSize;
    // Values count upwards from the bottom at y + half + span, and level 0 sits at 99 on the scale
    // that ends at kGraphMax. Multiplying before dividing avoids losing the fraction too early in
    // whole numbers.
    const int rest = y + half + span - span * 99 / O::kGraphMax;
    // Sets one pixel in three, which makes the line dotted.
    for (int i = x; i < x + w; i += 3) b.SetPixel(i, rest, 0xFF27424A);
    Text(b, x + w - 14, rest - 8, "0", 0xFF34545C);
}

// Draws both oscillator pages and the drums page. The drums flag changes the name field and the
// horizontal places of the level knob and octave column; heights, the graph and the other knobs
// are common to all three.
void Oscillator(CWynBmp& b, const O::tagPage& page, bool drums) {
    Page(b, page.title);
    const O::tagPlace& name = drums ? O::kDrumKitName : O::kMultisoundName;
    const int columns = drums ? O::kDrumKitColumns : O::kMultisoundColumns;
    Text(b, name.x, name.y - 10, name.label, kDim);
    Display(b, name.x, name.y, columns * O::kNameCharWidth + 1, kNameDigitsHeight);
    // Knob 0 is drawn on its own because its x depends on the page.
    const O::tagKnob& level = O::kBaseKnobs[0];
    KnobWithLabelAbove(b, drums ? O::kDrumsLevelX : level.x, level.y, level.label);
    const int octaveX = drums ? O::kDrumsOctaveX : O::kBaseSwitches[O::kFirstOctaveSwitch].x;
    Well(b, octaveX - 1, O::kBaseSwitches[6].y - 1, 28, 32, 0xFF0E1013);
    // A label that shares its x with base switch 6 belongs to the octave column and moves with it;
    // the others keep their table position.
    for (const O::tagLabel& l : O::kOscLabels)
        Text(b, l.x == O::kBaseSwitches[6].x ? octaveX : l.x, l.y, l.text, kDim);
    OscGraph(b);
    // Starts at 1, since the level knob at 0 is already drawn.
    for (int k = 1; k < 3; ++k) KnobWithLabelAbove(b, O::kBaseKnobs[k].x, O::kBaseKnobs[k].y, O::kBaseKnobs[k].label);
    Groove(b, 6, 152, b.GetWidth() - 12);
}

void Osc2Ex(CWynBmp& b) {
    Page(b, "OSCILLATOR 2 PITCH");
    for (const O::tagKnob& k : O::kOsc2ExKnobs) KnobWithLabelAbove(b, k.x, k.y, k.label);
}

// ---- The drum-kit edit page.

void DrumKitEdit(CWynBmp& b) {
    Page(b, "DRUM KIT EDIT");
    for (const D::tagLabel& l : D::kLabels) Text(b, l.x, l.y, l.text, kDim);
    // Each display is as wide as its columns of characters plus one pixel, so a box with more
    // columns in the table widens by itself.
    for (const D::tagBox& box : D::kBoxes)
        Display(b, box.x, box.y, box.columns * D::kBoxCharWidth + 1, D::kBoxCharHeight);
    for (const D::tagKnob& k : D::kKnobs) KnobWithLabelBelow(b, k.x, k.y, D::kKnobLabelY, k.label);
    Groove(b, 6, 70, b.GetWidth() - 12);
    Groove(b, 6, 124, b.GetWidth() - 12);
    // Stands ten pixels above the groove at 124, as the heading of the part below it.
    Text(b, 6, 114, "KEY SOUND", kLabel);
}

// ---- The Control tab.

void ControlKnobs(CWynBmp& b, const C::tagKnob* knobs, int count) {
    // The array comes as a bare pointer, so count must not exceed the table's length; the callers
    // pass 6 and 8.
    for (int i = 0; i < count; ++i) KnobWithLabelBelow(b, knobs[i].x, knobs[i].y, C::kLabelY, knobs[i].label);
}

void AfterTouch(CWynBmp& b) {
    Page(b, C::kAfterTouchPage.title);
    ControlKnobs(b, C::kAfterTouchKnobs, 6);
    Groove(b, 6, 112, b.GetWidth() - 12);
    Groove(b, 6, 182, b.GetWidth() - 12);
}

void Controller(CWynBmp& b) {
    Page(b, C::kControllerPage.title);
    ControlKnobs(b, C::kControllerKnobs, 8);
    for (const C::tagLabel& l : C::kControllerRows) Text(b, l.x, l.y, l.text, kDim);
    // The numbers are row positions, and each groove runs 4 pixels above its row, at 87, 150 and
    // 213.
    for (int y : {91, 154, 217}) Groove(b, 6, y - 4, b.GetWidth() - 12);
}

// ---- Parts and switch faces.

void Badge(CWynBmp& b, const char* text, uint32_t ink) {
    // Fills the whole bitmap as a single picture, without dividing it into frames as the switches
    // do.
    const int w = b.GetWidth(), h = b.GetHeight();
    b.FillRect(0, 0, w, h, 0xFF15181C);
    Bevel(b, 0, 0, w, h, true);
    TextCentred(b, 0, 0, w, h, text, ink);
}

// The text is the same in each frame; only the plate and ink change, with frame 1 as the lit
// state.
void LabelledSwitch(CWynBmp& b, const tagN6BitmapGeometry& g, const std::string& label) {
    for (int f = 0; f < g.frames; ++f) {
        const int y = f * g.frameHeight;
        const bool on = f == 1;
        Plate(b, 0, y, g.width, g.frameHeight, on ? 0xFF2C4A56 : 0xFF30353D, on);
        TextCentred(b, 0, y, g.width, g.frameHeight, label, on ? 0xFFFFE6B8 : kLabel);
    }
}

void BrowserSwitch(CWynBmp& b, const tagN6BitmapGeometry& g, bool write) {
    for (int f = 0; f < g.frames; ++f) {
        const int y = f * g.frameHeight;
        const bool on = f == 1;
        Plate(b, 0, y, g.width, g.frameHeight, on ? 0xFF2C4A56 : 0xFF30353D, on);
        const uint32_t ink = on ? 0xFFFFE6B8 : kLabel;
        if (write) {
            TextCentred(b, 0, y, g.width, g.frameHeight, "WRITE", ink);
            continue;
        }
        // A list: three lines with their bullets.
        for (int row = 0; row < 3; ++row) {
            // The lines lie 3, 6 and 9 pixels below the frame's top. Each has its bullet at x = 8
            // and runs from 11 up to 8 pixels short of the right edge.
            const int ly = y + 3 + row * 3;
            b.SetPixel(8, ly, ink);
            for (int i = 11; i < g.width - 8; ++i) b.SetPixel(i, ly, ink);
        }
    }
}

// The label is found by a word within the bitmap's name. REL is the fallback, so any name without
// the other three words gets it.
std::string EgSelectLabel(const std::string& name) {
    if (Contains(name, "Start")) return "STRT";
    if (Contains(name, "Attack")) return "ATK";
    if (Contains(name, "Decay")) return "DEC";
    return "REL";
}

}  // namespace

// Compares whole names, so SwitchBrowser does not also catch SwitchBrowserWrite, nor
// ContainerBackOsc1 the drums page. Only the EG select switches are matched by parts of the name:
// the prefix and Prog must both be present, otherwise the name is left to the others.
bool DrawOscArt(CWynBmp& b, const std::string& name, const tagN6BitmapGeometry& g) {
    if (Is(name, "ContainerBackOscBasic")) OscBasic(b);
    else if (Is(name, "ContainerBackOsc1")) Oscillator(b, O::kOsc1Page, false);
    else if (Is(name, "ContainerBackOsc2")) Oscillator(b, O::kOsc2Page, false);
    else if (Is(name, "ContainerBackOsc1Drums")) Oscillator(b, O::kDrumsPage, true);
    else if (Is(name, "ContainerBackOsc2Ex")) Osc2Ex(b);
    else if (Is(name, "ContainerBackDrumKitEdit")) DrumKitEdit(b);
    else if (Is(name, "ContainerBackAfterTouch")) AfterTouch(b);
    else if (Is(name, "ContainerBackController")) Controller(b);
    else if (Is(name, "PartsBackDisablePitchBend")) Badge(b, "GLOBAL", kAmber);
    else if (Is(name, "PartsBackCtnBackTimes")) Badge(b, "SYNC", kCyan);
    else if (Is(name, "SwitchOscModeSingle")) LabelledSwitch(b, g, "SINGLE");
    else if (Is(name, "SwitchOscModeDouble")) LabelledSwitch(b, g, "DOUBLE");
    else if (Is(name, "SwitchOscModeDrums")) LabelledSwitch(b, g, "DRUMS");
    else if (Is(name, "SwitchAssignMono")) LabelledSwitch(b, g, "MONO");
    else if (Is(name, "SwitchAssignPoly")) LabelledSwitch(b, g, "POLY");
    else if (Is(name, "SwitchOctave16")) LabelledSwitch(b, g, "16'");
    else if (Is(name, "SwitchOctave8")) LabelledSwitch(b, g, "8'");
    else if (Is(name, "SwitchOctave4")) LabelledSwitch(b, g, "4'");
    else if (StartsWith(name, "SwitchEgSelect") && Contains(name, "Prog")) LabelledSwitch(b, g, EgSelectLabel(name));
    else if (Is(name, "SwitchBrowser")) BrowserSwitch(b, g, false);
    else if (Is(name, "SwitchBrowserWrite")) BrowserSwitch(b, g, true);
    else return false;
    return true;
}

}  // namespace n6gen
