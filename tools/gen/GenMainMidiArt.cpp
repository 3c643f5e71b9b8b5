// The Main tab (link column, parameter names, knob page, compact and full
// rows) and the Midi tab (rows and names): every recess, socket and label
// sits where the geometry tables put the controls.
#include "tools/gen/GenMainMidiArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "editor/pages/N6MainTabGeometry.h"
#include "editor/pages/N6MidiPageGeometry.h"
#include "plugin/CN6ResourceManager.h"
#include "plugin/N6BitmapGeometry.h"
#include "toolkit/CWynBmp.h"
#include "tools/gen/GenArt.h"

namespace n6gen {
namespace {

using namespace n6art;
namespace M = N6MainTabGeometry;
namespace D = N6MidiPageGeometry;

// The row pair is the gradient shared by the compact, full and Midi rows, so rows of both tabs
// look alike.
constexpr uint32_t kRowTop = 0xFF252930, kRowBottom = 0xFF1C1F24, kDim = 0xFF7E8791;
constexpr uint32_t kLime = 0xFFBFFF00;

// An index outside 0 to kBmpCount - 1 gives an empty name instead of reading beyond the table, so
// such an entry matches no real bitmap name when names are compared.
const char* NameOf(int bitmap) {
    return bitmap >= 0 && bitmap < CN6ResourceManager::kBmpCount ? CN6ResourceManager::sm_asBmpName[bitmap] : "";
}

// Gives the size of one frame, not of the whole strip of frames. Both results are zeroed first, so
// a bitmap without geometry comes back as 0 by 0.
void SizeOf(int bitmap, int* w, int* h) {
    tagN6BitmapGeometry g{};
    *w = *h = 0;
    // The comma keeps both assignments under the if; a semicolon there would make the height
    // assignment unconditional.
    if (N6GetBitmapGeometry(NameOf(bitmap), &g)) *w = g.width, *h = g.frameHeight;
}

// Takes the control's own rectangle and grows it by one pixel on each side, so the rim stays
// visible once the control covers the inside.
void Recess(CWynBmp& b, int x, int y, int w, int h, uint32_t fill = 0xFF111316) {
    Well(b, x - 1, y - 1, w + 2, h + 2, fill);
}

// Draws a round hole for a dial of size s at (x, y). The loops run two pixels past the dial on
// each side to make room for the rim.
void Socket(CWynBmp& b, int x, int y, int s) {
    const double c = s / 2.0;
    for (int j = -2; j < s + 2; ++j)
        for (int i = -2; i < s + 2; ++i) {
            // Adding 0.5 measures from the pixel's centre, which keeps the circle symmetrical. For
            // s = 30, c is 15: pixels up to distance 15 are the hole, those up to 17 the rim, and
            // the rest stay untouched.
            const double dx = i + 0.5 - c, dy = j + 0.5 - c, d = std::sqrt(dx * dx + dy * dy);
            if (d > c + 2) continue;
            // Pixels up and left of the centre get the dark ring and the others the light one,
            // which makes the hole look sunken.
            const uint32_t ring = dx + dy < 0 ? 0xFF08090B : 0xFF3A4048;
            // The rim is blended with what is already there, so the panel must be painted before
            // its sockets.
            b.SetPixel(x + i, y + j, d > c ? Mix(b.GetPixel(x + i, y + j), ring, 160) : 0xFF0C0E11);
        }
}

// ---- Main tab.

void LinkColumn(CWynBmp& b) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Panel(b, 0, 0, w, h, 0xFF22262C, 0xFF181B20);
    for (int j = 0; j < h; ++j) b.SetPixel(w - 1, j, 0xFF0A0B0D);
    for (int t = 0; t < 8; ++t) {
        // Entries 0 to 2 are the table, all-on and all-off switches, as DrawMainMidiArt uses them;
        // the eight track links follow at 3 to 10 and are numbered 1 to 8.
        const M::tagPlace& p = M::kLinkSwitches[3 + t];
        int sw = 0, sh = 0;
        SizeOf(p.bitmap, &sw, &sh);
        Recess(b, p.x, p.y, sw, sh, 0xFF0E1013);
        Text(b, 0, p.y + 1, std::to_string(t + 1), kDim);
    }
}

void KnobPage(CWynBmp& b) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Panel(b, 0, 0, w, h);
    Bevel(b, 0, 0, w, h, false);
    Heading(b, 8, 8, w - 16, "PERFORMANCE OF THE CURRENT TRACK", kLabel);
    for (int k = 0; k < M::kColumns; ++k) {
        const int x = M::kKnobX[k], y = M::kKnobY[k];
        Socket(b, x, y, M::kKnobSize);
        // The label field reaches 12 pixels past the knob on both sides, so a name wider than the
        // dial still centres under it. Locked columns get a darker name.
        TextCentred(b, x - 12, y + M::kKnobSize + 3, M::kKnobSize + 24, 9, M::kName[k],
                    M::kLocked[k] ? 0xFF4A5058 : kLabel);
        // The range's ends beside the dial.
        Text(b, x - 6, y + M::kKnobSize - 6, "-", kDim);
        Text(b, x + M::kKnobSize + 1, y + M::kKnobSize - 6, "+", kDim);
    }
    Text(b, 8, h - 12, "RIGHT CLICK A KNOB OR BAR TO ASSIGN A CONTROLLER", 0xFF5C646E);
}

void SmallRow(CWynBmp& b) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Panel(b, 0, 0, w, h, kRowTop, kRowBottom);
    for (int i = 0; i < w; ++i) {
        // Two dark lines at the foot part this row from whatever is placed below it.
        b.SetPixel(i, h - 2, 0xFF0A0B0D);
        b.SetPixel(i, h - 1, 0xFF0A0B0D);
    }
    // The inset by one pixel cancels the growth in Recess: x + 1 - 1 and width - 2 + 2 put the
    // well exactly on the bar's rectangle.
    for (int k = 0; k < M::kColumns; ++k)
        Recess(b, M::kSmallBarX + M::kSmallBarPitch * k + 1, M::kSmallBarY + 1, M::kSmallBarWidth - 2,
               M::kSmallBarHeight - 2, 0xFF0E1013);
}

void FullRow(CWynBmp& b) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Panel(b, 0, 0, w, h, kRowTop, kRowBottom);
    Groove(b, 1, 27, w - 2);
    // Starts at 1 because the ticks stand between columns, each one pixel left of its column's
    // bar; the first column needs none.
    for (int k = 1; k < M::kColumns; ++k) {
        const int x = M::kFullBarX + M::kFullBarPitch * k - 1;
        for (int j = 28; j < 33; ++j) b.SetPixel(x, j, 0xFF33383F);
    }
    for (int j = 0; j < h; ++j) {
        b.SetPixel(0, j, 0xFF3A4048);
        b.SetPixel(w - 1, j, 0xFF0A0B0D);
    }
}

// Paints only the plain strip, for both tabs. The names are switch bitmaps of their own, drawn by
// LitName.
void ParamNameStrip(CWynBmp& b, int columns) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Panel(b, 0, 0, w, h, 0xFF1C1F24, 0xFF15171B);
    (void)columns;
}

// A lit name: centred over its column where the page puts it.
void LitName(CWynBmp& b, const tagN6BitmapGeometry& g, const std::string& text, int centre) {
    // Frames are stacked from top to bottom, and frame 1 is the lit one.
    for (int f = 0; f < g.frames; ++f) {
        const int y = f * g.frameHeight;
        const bool lit = f == 1;
        b.FillRect(0, y, g.width, y + g.frameHeight, lit ? 0xFF2A2418 : 0xFF1A1C20);
        const int tw = TextWidth(text);
        // Keeps the text inside the bitmap when the column's centre is near an edge. With a width
        // of 40 and a text of 30, a centre of 10 gives -5, moved to 0, and a centre of 35 gives
        // 20, moved to 10. The inner max keeps the upper bound from falling below 0, which
        // std::clamp requires; text that is too wide starts at 0.
        const int x = std::clamp(centre - tw / 2, 0, std::max(g.width - tw, 0));
        Text(b, x, y + (g.frameHeight - 7) / 2, text, lit ? kAmber : kDim);
    }
}

// Finds the column by comparing the bitmap's name with the name switches, then centres the text
// over that column's bar in the full row rather than in the bitmap itself.
void MainName(CWynBmp& b, const std::string& name, const tagN6BitmapGeometry& g) {
    for (int k = 0; k < M::kColumns; ++k) {
        if (name != NameOf(M::kNameSwitches[k].bitmap)) continue;
        // The column's centre in the name's own coordinates.
        const int column = M::kFullRow.x + M::kFullBarX + M::kFullBarPitch * k + M::kFullBarWidth / 2;
        // Both positions are brought to the same origin before subtracting: a column centre at
        // 100, a strip at 20 and a switch at 60 within it give 100 - 80 = 20.
        LitName(b, g, M::kName[k], column - (M::kParamNames.x + M::kNameSwitches[k].x));
        return;
    }
}

// The text tells the two states apart, KNOBS in frame 0 and TABLE after it; the plate stays the
// same.
void TableSwitch(CWynBmp& b, const tagN6BitmapGeometry& g) {
    for (int f = 0; f < g.frames; ++f) {
        const int y = f * g.frameHeight;
        Plate(b, 0, y, g.width, g.frameHeight, 0xFF30353D, false);
        TextCentred(b, 0, y, g.width, g.frameHeight, f == 0 ? "KNOBS" : "TABLE", kTitle);
    }
}

// All on: three lit links; all off: three empty ones.
void AllSwitch(CWynBmp& b, const tagN6BitmapGeometry& g, bool on) {
    for (int f = 0; f < g.frames; ++f) {
        const int y = f * g.frameHeight;
        const bool lit = f == 1;
        Plate(b, 0, y, g.width, g.frameHeight, lit ? 0xFF3C4A1E : 0xFF30353D, lit);
        for (int k = 0; k < 3; ++k) {
            // The boxes are 3 pixels wide at a pitch of 4, so they start at 2, 6 and 10 with one
            // pixel between them.
            const int x = 2 + k * 4, top = y + (g.frameHeight - 3) / 2;
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    // True for the eight outer pixels of a box, so the all-off picture leaves the
                    // middle pixel showing the plate.
                    const bool edge = i != 1 || j != 1;
                    if (on || edge) b.SetPixel(x + i, top + j, lit ? kLime : kLabel);
                }
        }
    }
}

void LinkSwitch(CWynBmp& b, const tagN6BitmapGeometry& g) {
    for (int f = 0; f < g.frames; ++f) {
        const int y = f * g.frameHeight;
        const bool lit = f == 1;
        Plate(b, 0, y, g.width, g.frameHeight, lit ? 0xFF3C4A1E : 0xFF2A2E35, lit);
        // Two chain links.
        const uint32_t ink = lit ? kLime : 0xFF5C646E;
        const int cy = y + g.frameHeight / 2;
        // Skipping the middle column breaks both lines, which turns one long outline into two
        // links. The end caps are set separately below.
        for (int i = 3; i < g.width - 3; ++i)
            if (i != g.width / 2) {
                b.SetPixel(i, cy - 2, ink);
                b.SetPixel(i, cy + 2, ink);
            }
        b.SetPixel(2, cy - 1, ink), b.SetPixel(2, cy, ink), b.SetPixel(2, cy + 1, ink);
        b.SetPixel(g.width - 3, cy - 1, ink), b.SetPixel(g.width - 3, cy, ink), b.SetPixel(g.width - 3, cy + 1, ink);
    }
}

void SmallNumber(CWynBmp& b, const std::string& name, const tagN6BitmapGeometry& g) {
    // The track number is the last character of the name, so this works for single digits only.
    // The prefix test in DrawMainMidiArt ensures that the name is not empty.
    const std::string digit = name.substr(name.size() - 1);
    for (int f = 0; f < g.frames; ++f) {
        const int y = f * g.frameHeight;
        const bool lit = f == 1;
        Plate(b, 0, y, g.width, g.frameHeight, lit ? 0xFF5A4216 : 0xFF2A2E35, false);
        TextCentred(b, 0, y, g.width, g.frameHeight, digit, lit ? 0xFFFFE6B8 : kLabel);
    }
}

// A value bar's face: the bar's channel and, with text, the value's display.
void BarFace(CWynBmp& b, int litX, int litY, int meter, int textX, int chars) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Panel(b, 0, 0, w, h, 0xFF2B3038, 0xFF1F2227);
    Bevel(b, 0, 0, w, h, false);
    int mw = 0, mh = 0;
    // The channel takes its size from the meter bitmap that fills it, so the two agree when the
    // meter's geometry changes.
    SizeOf(meter, &mw, &mh);
    Recess(b, litX, litY, mw, mh, 0xFF0B0C0E);
    // The origin's mark in the middle of a signed bar.
    b.SetPixel(litX + mw / 2, litY - 2, kDim);
    // Six pixels are reserved per character, so 3 characters take 18. The compact bar passes 0 and
    // gets no display.
    if (chars > 0) Recess(b, textX, 4, chars * 6, 9, kLcdBack);
}

// ---- Midi tab.

void MidiRow(CWynBmp& b) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Panel(b, 0, 0, w, h, kRowTop, kRowBottom);
    for (int i = 0; i < w; ++i) {
        // Lightens the gradient already there, so it must come after Panel.
        b.SetPixel(i, 0, Mix(b.GetPixel(i, 0), 0xFFFFFFFF, 30));
        b.SetPixel(i, h - 1, 0xFF0A0B0D);
    }
    Text(b, D::kChannelArea.x + 2, 3, "CH", kDim);
    Recess(b, D::kChannelText.x - 1, D::kChannelText.y - 1, D::kChannelChars * 6 + 3, 11, kLcdBack);
    // The filters sit in one recess.
    const D::tagPlace& first = D::kFilters[0];
    const D::tagPlace& last = D::kFilters[D::kFilterCount - 1];
    // Spans from the left edge of the first filter to the right edge of the last, at the first
    // one's height. The table must therefore list the filters from left to right in one row.
    Recess(b, first.x, first.y, last.x + D::kFilterWidth - first.x, D::kFilterHeight, 0xFF0E1013);
}

void FilterSwitch(CWynBmp& b, const std::string& name, const tagN6BitmapGeometry& g) {
    // A name that matches no filter keeps 0 and gets the first filter's label.
    int which = 0;
    for (int i = 0; i < D::kFilterCount; ++i)
        if (name == NameOf(D::kFilters[i].bitmap)) which = i;
    for (int f = 0; f < g.frames; ++f) {
        const int y = f * g.frameHeight;
        const bool on = f == 1;
        Plate(b, 0, y, g.width, g.frameHeight, on ? 0xFF2C4A56 : 0xFF30353D, false);
        Led(b, g.width / 2, y + 5, kCyan, on);
        TextCentred(b, 0, y + 9, g.width, g.frameHeight - 10, D::kFilterLabel[which], on ? kTitle : kDim);
    }
}

void MidiName(CWynBmp& b, const std::string& name, const tagN6BitmapGeometry& g) {
    // Unlike MainName, this centres each text in its own bitmap, with no column to line up with.
    for (int k = 0; k < D::kNameCount; ++k)
        if (name == NameOf(D::kNames[k].bitmap)) LitName(b, g, D::kNameText[k], g.width / 2);
}

}  // namespace

// Picks the painter by name, and the first match wins. Single pictures are compared with the names
// their table indices stand for, and families of switches by prefix; their painters then look up
// the member themselves.
bool DrawMainMidiArt(CWynBmp& b, const std::string& name, const tagN6BitmapGeometry& g) {
    const auto is = [&](int bitmap) { return name == NameOf(bitmap); };
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    const auto starts = [&](const char* p) { return name.rfind(p, 0) == 0; };
    if (is(M::kLink.background) || is(M::kLinkBackgroundTable0)) LinkColumn(b);
    else if (is(M::kKnobPage.background)) KnobPage(b);
    else if (is(M::kSmallRow.background)) SmallRow(b);
    else if (is(M::kFullRow.background)) FullRow(b);
    else if (is(M::kParamNames.background)) ParamNameStrip(b, M::kColumns);
    else if (is(D::kNamesBackground)) ParamNameStrip(b, D::kNameCount);
    else if (is(D::kBackground)) MidiRow(b);
    else if (starts("SwitchLightMain")) MainName(b, name, g);
    else if (starts("SwitchLightMidi")) MidiName(b, name, g);
    else if (starts("SwitchMidiFilter")) FilterSwitch(b, name, g);
    else if (is(M::kLinkSwitches[0].bitmap)) TableSwitch(b, g);
    else if (is(M::kLinkSwitches[1].bitmap)) AllSwitch(b, g, true);
    else if (is(M::kLinkSwitches[2].bitmap)) AllSwitch(b, g, false);
    else if (is(M::kLinkSwitches[3].bitmap)) LinkSwitch(b, g);
    else if (starts("SwitchTrackSmallNum")) SmallNumber(b, name, g);
    else if (is(M::kSmallCover)) BarFace(b, M::kSmallLitX, M::kSmallLitY, M::kSmallMeter, 0, 0);
    else if (is(M::kFullCover)) BarFace(b, M::kFullLitX, M::kFullLitY, M::kFullMeter, M::kFullTextX, M::kFullTextChars);
    else if (is(D::kBars[0].bitmap)) BarFace(b, D::kBarLitX, D::kBarLitY, D::kBarMeter, D::kBarTextX, 3);
    else return false;
    // Reached after any painter has run; only the final else reports the name as not belonging
    // here.
    return true;
}

}  // namespace n6gen
