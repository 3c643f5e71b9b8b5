/*
 * Draws the pictures of the Easy page. DrawEasyArt compares the bitmap's name with the ones it
 * knows and calls the matching painter. The background is built from the bottom up: panel,
 * sections, captions, recesses and sockets, then the graph screens and their scale marks.
 * Positions of controls come from the page's geometry table, and the oscillator overlay subtracts
 * its own origin from them so that it lines up with the page. Switch painters walk down a strip of
 * frames, with odd frames showing the on state.
 */
#include "tools/gen/GenEasyArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "editor/pages/N6EasyPageGeometry.h"
#include "plugin/CN6ResourceManager.h"
#include "plugin/N6BitmapGeometry.h"
#include "plugin/N6PixelFont.h"
#include "toolkit/CWynBmp.h"
#include "tools/gen/GenArt.h"

namespace n6gen {
namespace {

using namespace n6art;
namespace G = N6EasyPageGeometry;

constexpr uint32_t kDim = 0xFF7E8791;
constexpr uint32_t kScreen = 0xFF0B0D10, kGrid = 0xFF1A1E25, kGridBright = 0xFF262C35;
// Shared by the section wells and the drum panel in OscArea, so that the panel blends into the
// section it covers.
constexpr uint32_t kSection = 0xFF1E2127;
constexpr uint32_t kBlueInk = 0xFF7F9CB8;

bool Is(const std::string& s, const char* p) { return s == p; }

// Gives the size of one frame, not of the whole strip. An index out of range or a name without
// geometry yields 0 by 0.
void SizeOf(int bitmap, int* w, int* h) {
    tagN6BitmapGeometry g{};
    *w = *h = 0;
    // The index goes straight into the name table below, so it has to be checked first.
    if (bitmap < 0 || bitmap >= CN6ResourceManager::kBmpCount) return;
    if (!N6GetBitmapGeometry(CN6ResourceManager::sm_asBmpName[bitmap], &g)) return;
    *w = g.width;
    *h = g.frameHeight;
}

// Sets the alpha to zero along with the colour, so the parts of an overlay that its painter leaves
// alone carry no picture of their own.
void Clear(CWynBmp& b) { b.FillRect(0, 0, b.GetWidth(), b.GetHeight(), 0x00000000); }

// Callers pass the control's own area; the well is one pixel larger on each side. A bar at x 10,
// 50 wide, gets a well from 9 that is 52 wide.
void Recess(CWynBmp& b, int x, int y, int w, int h, uint32_t fill = 0xFF111316) {
    Well(b, x - 1, y - 1, w + 2, h + 2, fill);
}

void Socket(CWynBmp& b, int x, int y, int s) {
    // The radius is one pixel more than the knob's, so a ring stays visible around it. For a size
    // of 30 the centre is 15 and the radius 16, which is why the loops run from -1 to s.
    const double c = s / 2.0, r = s / 2.0 + 1;
    for (int j = -1; j <= s; ++j)
        for (int i = -1; i <= s; ++i) {
            const double dx = i + 0.5 - c, dy = j + 0.5 - c, d = std::sqrt(dx * dx + dy * dy);
            // Pixels outside the circle are skipped, leaving the panel in the corners.
            if (d > r) continue;
            uint32_t col = 0xFF0A0C0E;
            // The outer 1.2 pixels form the rim, dark at the upper left and light at the lower
            // right, which makes the socket look sunk.
            if (d > r - 1.2) col = dx + dy < 0 ? 0xFF050607 : 0xFF3C424B;
            b.SetPixel(x + i, y + j, col);
        }
}

// A graph's screen: dark glass with a frame and a grid. The envelope
// screens get a line per segment slot and the centre line of the VDF EG;
// the filter screen its decades and 0 dB.
void Screen(CWynBmp& b, const G::tagArea& a, int kind) {
    // The glass reaches two pixels beyond the graph's area and Recess adds one more, so the well
    // starts three pixels outside it. The fill below then covers everything but that outermost
    // pixel.
    Recess(b, a.x - 2, a.y - 2, a.width + 4, a.height + 4, 0xFF08090B);
    b.FillRect(a.x - 2, a.y - 2, a.x + a.width + 2, a.y + a.height + 2, kScreen);
    // A dark line on the glass's first row and a light one on its last repeat the sunken look.
    for (int i = a.x - 2; i < a.x + a.width + 2; ++i) {
        b.SetPixel(i, a.y - 2, 0xFF050607);
        b.SetPixel(i, a.y + a.height + 1, 0xFF30363F);
    }
    if (kind == 2) {
        for (int decade = 1; decade <= 3; ++decade) {
            // Decades and the 0 dB line are measured from the edge of the glass, two pixels before
            // the area itself. Stepping by 2 makes the vertical lines dotted.
            const int gx = a.x - 2 + G::kFilterDecade * decade;
            for (int gy = a.y; gy < a.y + a.height; gy += 2) b.SetPixel(gx, gy, kGrid);
        }
        for (int gx = a.x; gx < a.x + a.width; ++gx) b.SetPixel(gx, a.y - 2 + G::kFilterZeroDb, kGridBright);
        // Along the top, which the response (filled from below, never above
        // 0 dB without resonance) leaves clear.
        Text(b, a.x + 2, a.y + 2, "100", kDim);
        // The caption starts four pixels right of its decade line: the line is at a.x - 2 +
        // kFilterDecade, the text at a.x + kFilterDecade + 2.
        Text(b, a.x + G::kFilterDecade + 2, a.y + 2, "1K", kDim);
        Text(b, a.x + 2 * G::kFilterDecade + 2, a.y + 2, "10K", kDim);
        return;
    }
    // Nine pixels are kept for the margins and the rest is split into five slots. A width of 184
    // gives slots of 35 and lines at 39, 74, 109 and 144. The EG screens in GenFilterAmpArt.cpp
    // are divided by the same sum.
    const int slot = (a.width - 9) / 5;
    for (int k = 1; k < 5; ++k)
        for (int gy = a.y; gy < a.y + a.height; gy += 2) b.SetPixel(a.x + 4 + k * slot, gy, kGrid);
    if (kind == 0)
        for (int gx = a.x; gx < a.x + a.width; gx += 2) b.SetPixel(gx, a.y + a.height / 2, kGridBright);
    // The base line keeps five pixels from the lower edge. Both EG screens get it; the filter
    // screen has returned by now.
    for (int gx = a.x; gx < a.x + a.width; ++gx) b.SetPixel(gx, a.y + a.height - 5, kGrid);
}

void Section(CWynBmp& b, int x, int y, int w, int h) {
    Well(b, x, y, w, h, kSection);
}

// ---- The page (bitmap 16).

void EasyBackground(CWynBmp& b) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Panel(b, 0, 0, w, h, 0xFF23272D, 0xFF1A1D22);
    Bevel(b, 0, 0, w, h, false);
    // Sections: oscillators, filter, insert effects, the two EG screens.
    Section(b, 3, 3, 262, 78);
    // The section frames are literal numbers, unlike the controls, so they do not follow when the
    // geometry table changes. The left column ends at 265 and the right one starts at 267.
    Section(b, 3, 84, 262, 132);
    Section(b, 3, 219, 262, 50);
    Section(b, 267, 3, 199, 133);
    Section(b, 267, 140, 199, 129);
    for (const G::tagLabel& l : G::kLabels) Text(b, l.x, l.y, l.text, kLabel);
    // Name displays: both multisounds, wide enough for the drum kit's name.
    Recess(b, G::kFields[4].x - 1, G::kFields[4].y - 1, G::kFields[4].columns * 6 + 3, 13, kLcdBack);
    // A display allows 6 pixels per character and 3 to spare: 16 columns make 99 pixels, and
    // Recess adds one on each side.
    Recess(b, G::kFields[3].x - 1, G::kFields[3].y - 1, G::kFields[3].columns * 6 + 3, 13, kLcdBack);
    for (int e = 0; e < 2; ++e)
        Recess(b, G::kFields[e].x - 1, G::kFields[e].y - 1, G::kFields[e].columns * 6 + 3, 11, kLcdBack);
    for (const G::tagArea& bar : G::kBars) Recess(b, bar.x, bar.y, bar.width, bar.height);
    for (const G::tagKnob& k : G::kKnobs) Socket(b, k.x, k.y, G::kKnobSize);
    // Recesses under the mode switches and the point selectors.
    int sw = 0, sh = 0;
    SizeOf(G::kSwitches[0].bitmap, &sw, &sh);
    // One recess holds the three mode switches, from the top of the first to the bottom of the
    // third. With tops at 10 and 40 and a height of 12 it is 42 high. The first switch's size
    // stands for the other two, so they must share its size and column.
    Recess(b, G::kSwitches[0].x, G::kSwitches[0].y, sw, G::kSwitches[2].y + sh - G::kSwitches[0].y, 0xFF0E1013);
    Screen(b, G::kVdfGraph, 0);
    Screen(b, G::kVdaGraph, 1);
    Screen(b, G::kFilterGraph, 2);
    // The scale marks have to follow Screen, whose fill would wipe them out.
    Text(b, G::kVdfGraph.x + G::kVdfGraph.width - 20, G::kVdfGraph.y + 2, "+99", kGridBright);
    Text(b, G::kVdfGraph.x + G::kVdfGraph.width - 20, G::kVdfGraph.y + G::kVdfGraph.height - 14, "-99", kGridBright);
    Text(b, G::kVdfGraph.x + 2, G::kVdfGraph.y + G::kVdfGraph.height / 2 + 2, "0", kGridBright);
}

// The oscillator area over the page: its captions for multisounds, and for
// a drum kit a panel over the second oscillator's place.
void OscArea(CWynBmp& b, bool drums) {
    Clear(b);
    // The geometry table holds page coordinates, while this bitmap starts at the area's corner. A
    // field at page x 60 in an area starting at 50 is drawn at 10.
    const int ox = G::kOscArea.x, oy = G::kOscArea.y;
    if (!drums) {
        Text(b, G::kFields[2].x - ox, G::kFields[2].y - oy - 11, "OSC 1", kDim);
        Text(b, G::kFields[3].x - ox, G::kFields[3].y - oy - 11, "OSC 2", kDim);
        // The caption takes its column from the level bar and its row from the switch, so moving
        // either one moves the text.
        Text(b, G::kBars[0].x - ox, G::kSwitches[3].y - oy + 2, "LEVEL", kDim);
        Text(b, G::kBars[1].x - ox, G::kSwitches[4].y - oy + 2, "LEVEL", kDim);
        return;
    }
    Text(b, G::kFields[4].x - ox, G::kFields[4].y - oy - 11, "DRUM KIT", kDim);
    Text(b, G::kBars[0].x - ox, G::kSwitches[5].y - oy + 2, "LEVEL", kDim);
    // The panel starts three pixels left of the second name field, to take in the rim of its
    // recess, and runs to the right edge over the full height. Being filled last, it also covers
    // any caption that reaches that far.
    const int x = G::kFields[3].x - ox - 3;
    b.FillRect(x, 0, b.GetWidth(), b.GetHeight(), kSection);
}

// A veil over what the current mode leaves unused.
void Cover(CWynBmp& b) {
    // An alpha of 0xB0, 176 of 255 or about 69 percent, leaves the covered controls faintly
    // visible.
    b.FillRect(0, 0, b.GetWidth(), b.GetHeight(), 0xB01A1D22);
}

// The label of an oscillator's curve: a small plate with its number.
void EgNumber(CWynBmp& b, int digit, bool front) {
    // The digit must be 1 or 2, as it indexes the two dot patterns below directly.
    Clear(b);
    const int w = b.GetWidth(), h = b.GetHeight();
    const uint32_t ink = front ? 0xFFF2F4F6 : kBlueInk;
    b.FillRect(0, 0, w, h, front ? 0xFF3A414B : 0xFF1E2630);
    for (int i = 0; i < w; ++i) {
        b.SetPixel(i, 0, Shade(ink, -90));
        b.SetPixel(i, h - 1, Shade(ink, -90));
    }
    for (int j = 0; j < h; ++j) {
        b.SetPixel(0, j, Shade(ink, -90));
        b.SetPixel(w - 1, j, Shade(ink, -90));
    }
    static const char* const kDigits[2][7] = {
        {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
        {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
    };
    // The 5 by 7 digit is centred with integer division: a plate of 11 by 11 puts it at column 3,
    // row 2.
    const int top = (h - 7) / 2, left = (w - 5) / 2;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c)
            if (kDigits[digit - 1][r][c] == '#') b.SetPixel(left + c, top + r, ink);
}

void Link(CWynBmp& b) {
    Clear(b);
    const int w = b.GetWidth(), h = b.GetHeight();
    // A two-pixel bar across the middle, with a six-pixel upright at each end. At a height of 12
    // the bar takes rows 5 and 6 and the uprights rows 3 to 8, so the bitmap needs at least six
    // rows.
    for (int i = 0; i < w; ++i) {
        b.SetPixel(i, h / 2 - 1, kAmber);
        b.SetPixel(i, h / 2, Shade(kAmber, -60));
    }
    for (int j = h / 2 - 3; j <= h / 2 + 2; ++j) {
        b.SetPixel(0, j, kAmber);
        b.SetPixel(w - 1, j, kAmber);
    }
}

// A switch strip: frame f is off (even) or on (odd); a last odd frame out
// of pairs is the greyed look.
void SwitchStrip(CWynBmp& b, const tagN6BitmapGeometry& g, const std::string& label, bool led, uint32_t lit) {
    for (int f = 0; f < g.frames; ++f) {
        const int y = f * g.frameHeight;
        // Three frames read off, on, grey; five read off, on, off, on, grey. A strip with a single
        // frame therefore comes out grey.
        const bool disabled = g.frames % 2 == 1 && f == g.frames - 1;
        const bool on = !disabled && f % 2 == 1;
        Plate(b, 0, y, g.width, g.frameHeight, on ? lit : 0xFF2A2E35, on);
        const uint32_t ink = disabled ? 0xFF50565E : (on ? kTitle : kLabel);
        if (led) {
            Led(b, 5, y + g.frameHeight / 2, kAmber, on);
            // The label is centred in what remains to the right of the lamp, not on the whole
            // plate.
            TextCentred(b, 9, y, g.width - 9, g.frameHeight, label, ink);
        } else if (!label.empty()) {
            TextCentred(b, 0, y, g.width, g.frameHeight, label, ink);
        }
    }
}

// The browser button: three dots, lit while its browser is open.
void BrowserSwitch(CWynBmp& b, const tagN6BitmapGeometry& g) {
    for (int f = 0; f < g.frames; ++f) {
        const int y = f * g.frameHeight;
        const bool on = f % 2 == 1;
        Plate(b, 0, y, g.width, g.frameHeight, on ? 0xFF2C4A56 : 0xFF2A2E35, on);
        for (int k = -1; k <= 1; ++k) {
            // The dots are 2 by 2 pixels and 4 apart: a width of 24 centres them on 8, 12 and 16.
            const int cx = g.width / 2 + 4 * k, cy = y + g.frameHeight / 2;
            b.FillRect(cx - 1, cy - 1, cx + 1, cy + 1, on ? kCyan : kLabel);
        }
    }
}

// The oscillator level's face: a dark slot for the meter and a display for
// its two digits at the right end.
void OscLevelCover(CWynBmp& b) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Well(b, 0, 0, w, h, 0xFF0E1013);
    // The display lies on top of the slot, so it is drawn second. It is 16 pixels wide and stops
    // one short of the right edge.
    Well(b, w - 17, 1, 16, h - 2, kLcdBack);
}

}  // namespace

bool DrawEasyArt(CWynBmp& b, const std::string& name, const tagN6BitmapGeometry& g) {
    // Names are compared whole, so the order of the branches does not matter and a longer name
    // cannot be caught by a shorter one.
    if (Is(name, "ContainerBackEasy")) EasyBackground(b);
    else if (Is(name, "PartsBackEasyMultisound")) OscArea(b, false);
    else if (Is(name, "PartsBackEasyDrums")) OscArea(b, true);
    else if (Is(name, "PartsBackEgNo1White")) EgNumber(b, 1, true);
    else if (Is(name, "PartsBackEgNo2White")) EgNumber(b, 2, true);
    else if (Is(name, "PartsBackEgNo1Blue")) EgNumber(b, 1, false);
    else if (Is(name, "PartsBackEgNo2Blue")) EgNumber(b, 2, false);
    else if (Is(name, "PartsBackLink")) Link(b);
    else if (Is(name, "ValueBarCoverOscLevel")) OscLevelCover(b);
    else if (Is(name, "PartsBackDisableLinkEdit") || Is(name, "PartsBackDisableSelect") ||
             Is(name, "PartsBackDisableMultisound2") || Is(name, "PartsBackDisableLevel") ||
             Is(name, "PartsBackDisableEgInt2") || Is(name, "PartsBackDisableReso1") ||
             Is(name, "PartsBackDisable1") || Is(name, "PartsBackDisable2") ||
             Is(name, "PartsBackDisable1DryWet2") || Is(name, "PartsBackDisableUnderCursor"))
        Cover(b);
    else if (Is(name, "SwitchOscModeSingleGrey")) SwitchStrip(b, g, "SINGLE", true, 0xFF3C434D);
    else if (Is(name, "SwitchOscModeDoubleGrey")) SwitchStrip(b, g, "DOUBLE", true, 0xFF3C434D);
    else if (Is(name, "SwitchOscModeDrumsGrey")) SwitchStrip(b, g, "DRUMS", true, 0xFF3C434D);
    else if (Is(name, "SwitchBrowser")) BrowserSwitch(b, g);
    else if (Is(name, "SwitchLink")) SwitchStrip(b, g, "LINK", true, 0xFF4A3A20);
    else if (Is(name, "SwitchSelectEdit1")) SwitchStrip(b, g, "EDIT 1", false, 0xFF2C4A56);
    else if (Is(name, "SwitchSelectEdit2")) SwitchStrip(b, g, "EDIT 2", false, 0xFF2C4A56);
    else if (Is(name, "SwitchSelectEditVdf1")) SwitchStrip(b, g, "1", false, 0xFF2C4A56);
    else if (Is(name, "SwitchSelectEditVdf2")) SwitchStrip(b, g, "2", false, 0xFF2C4A56);
    else if (Is(name, "SwitchSelectEditVdfEg1") || Is(name, "SwitchSelectEditVdaEg1"))
        SwitchStrip(b, g, "OSC 1", false, 0xFF2C4A56);
    else if (Is(name, "SwitchSelectEditVdfEg2") || Is(name, "SwitchSelectEditVdaEg2"))
        SwitchStrip(b, g, "OSC 2", false, 0xFF2C4A56);
    else if (Is(name, "SwitchEgSelectAttackEasy")) SwitchStrip(b, g, "ATK", false, 0xFF2C4A56);
    else if (Is(name, "SwitchEgSelectDecayEasy")) SwitchStrip(b, g, "DEC", false, 0xFF2C4A56);
    else if (Is(name, "SwitchEgSelectSustainEasy")) SwitchStrip(b, g, "SUS", false, 0xFF2C4A56);
    else if (Is(name, "SwitchEgSelectReleaseEasy")) SwitchStrip(b, g, "REL", false, 0xFF2C4A56);
    else if (Is(name, "SwitchFx1OnOff") || Is(name, "SwitchFx2OnOff")) {
        // The effect switches have no plate or label, just a lamp in a well, lit in the odd
        // frames.
        for (int f = 0; f < g.frames; ++f) {
            Well(b, 0, f * g.frameHeight, g.width, g.frameHeight, 0xFF0E1012);
            Led(b, g.width / 2, f * g.frameHeight + g.frameHeight / 2, kAmber, f % 2 == 1);
        }
    } else {
        // No painter has run at this point, so the bitmap goes back to the caller as it came.
        return false;
    }
    return true;
}

}  // namespace n6gen
