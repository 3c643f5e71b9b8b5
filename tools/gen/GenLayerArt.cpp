#include "tools/gen/GenLayerArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "editor/layers/N6LayerLayout.h"
#include "plugin/CN6ResourceManager.h"
#include "plugin/N6BitmapGeometry.h"
#include "toolkit/CWynBmp.h"
#include "tools/gen/GenArt.h"

namespace n6art {

namespace {

using namespace n6layout;

constexpr double kPi = 3.14159265358979;
constexpr uint32_t kRail = 0xFF14171B;
constexpr uint32_t kSection = 0xFF1B1E23;

// The size of control bitmap `row` (one frame).
void FrameSize(long row, int* w, int* h) {
    tagN6BitmapGeometry g{};
    *w = *h = 0;
    if (N6GetBitmapGeometry(CN6ResourceManager::sm_asBmpName[row], &g)) {
        *w = g.width;
        *h = g.frameHeight;
    }
}

// A rail the tab switches sit in, with a lit lip along its bottom edge.
void TabRail(CWynBmp& b, int x, int y, int w, int h) {
    Well(b, x, y, w, h, kRail);
    for (int i = x + 1; i < x + w - 1; ++i) b.SetPixel(i, y + h - 1, Shade(kEdgeLight, 12));
}

// A recess under a control so that it reads as mounted in the panel.
void Seat(CWynBmp& b, int x, int y, int w, int h) { Well(b, x - 1, y - 1, w + 2, h + 2, 0xFF0B0C0E); }

// A framed section with its heading bar.
void SectionFrame(CWynBmp& b, const Section& s) {
    Well(b, s.x, s.y, s.w, s.h, kSection);
    for (int i = s.x + 2; i < s.x + s.w - 2; ++i)
        for (int j = s.y + 2; j < s.y + 13; ++j) b.SetPixel(i, j, Mix(kSection, 0xFF2C323A, 160));
    Text(b, s.x + 7, s.y + 4, s.title, kTitle);
    Groove(b, s.x + 4, s.y + 14, s.w - 8);
}

// An LCD window behind value text.
void Lcd(CWynBmp& b, int x, int y, int w, int h) {
    Well(b, x, y, w, h, kLcdBack);
    for (int j = y + 2; j < y + h - 1; j += 2)
        for (int i = x + 1; i < x + w - 1; ++i) b.SetPixel(i, j, Mix(b.GetPixel(i, j), 0xFF000000, 30));
}

// The mark of a popup: a small downward triangle at the right end.
void PopupMark(CWynBmp& b, int right, int cy) {
    for (int k = 0; k < 3; ++k)
        for (int i = -2 + k; i <= 2 - k; ++i) b.SetPixel(right + i, cy - 1 + k, kAmber);
}

// Scale ticks around a knob of size s at (x, y).
void KnobTicks(CWynBmp& b, int x, int y, int s) {
    const double c = s / 2.0, r = s / 2.0 + 3;
    for (int k = 0; k <= 10; ++k) {
        const double a = (225 - k * 27.0) * kPi / 180;
        const uint32_t col = k == 0 || k == 5 || k == 10 ? 0xFF8A939F : 0xFF4A515B;
        for (double d = r; d < r + (k % 5 == 0 ? 3.5 : 2.0); d += 0.5)
            b.SetPixel(x + static_cast<int>(std::floor(c + std::cos(a) * d)),
                       y + static_cast<int>(std::floor(c - std::sin(a) * d)), col);
    }
    Text(b, x - 4, y + s - 2, "-", kLabel);
    Text(b, x + s, y + s - 2, "+", kLabel);
}

void Frame(CWynBmp& b) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Panel(b, 0, 0, w, h);
    Bevel(b, 0, 0, w, h, false);
}

void PrintLabel(CWynBmp& b, const Label& l) {
    if (l.w > 0)
        TextCentred(b, l.x, l.y, l.w, 9, l.text, kLabel);
    else
        Text(b, l.x, l.y + 1, l.text, kLabel);
}

}  // namespace

void LeftLayerPanel(CWynBmp& b) {
    Frame(b);
    const int w = b.GetWidth();
    int tw = 0, th = 0;
    FrameSize(kLeftTabBitmaps[0], &tw, &th);
    const int railX = kLeftTabs[0].x - 4;
    TabRail(b, railX, kLeftTabs[0].y - 2, std::min(kLeftTabs[kLeftTabCount - 1].x + tw + 4, w - 1) - railX, th + 4);
    Screw(b, 9, 12);
    // The strips' bed: one row per track with a groove between rows.
    const Rect& a = kLeftStripArea;
    Well(b, a.x - 2, a.y - 2, a.w + 2, a.h + 4, 0xFF111316);
    const int row = a.h / kLeftStripRows;
    for (int t = 1; t < kLeftStripRows; ++t)
        for (int x = a.x; x < a.x + a.w - 1; ++x) b.SetPixel(x, a.y + t * row - 1, 0xFF1E2228);
    // The margin: an engraved "TRACK" running down, and a screw at the foot.
    const char* word = "TRACK";
    for (int i = 0; word[i]; ++i) TextCentred(b, 2, a.y + 40 + i * 11, 17, 9, std::string(1, word[i]), Mix(kLabel, 0xFF000000, 70));
    Screw(b, 9, b.GetHeight() - 12);
}

void RightLayerPanel(CWynBmp& b) {
    Frame(b);
    int tw = 0, th = 0;
    FrameSize(kRightTabBitmaps[0], &tw, &th);
    const Slot& last = kRightTabs[kRightTabCount - 1];
    TabRail(b, 0, kRightTabs[0].y - 2, last.x + tw + 3, th + 4);
    // The preview group: the switch and the phrase display in one recess.
    int pw = 0, ph = 0, dw = 0, dh = 0;
    FrameSize(kRightSwitchBitmaps[0], &pw, &ph);
    FrameSize(kRightSwitchBitmaps[1], &dw, &dh);
    const Slot& p = kRightSwitches[0];
    const Slot& d = kRightSwitches[1];
    Well(b, p.x - 3, p.y - 3, d.x + dw - p.x + 6, ph + 6, kRail);
    Lcd(b, d.x - 1, d.y - 1, dw + 2, dh + 2);
    const Rect& a = kRightPageArea;
    Well(b, a.x - 2, a.y - 2, a.w + 4, a.h + 4, 0xFF111316);
    for (int y = a.y + 4; y < a.y + a.h - 4; y += 16)
        for (int x = a.x + 4; x < a.x + a.w - 4; x += 2) b.SetPixel(x, y, 0xFF171A1E);
}

void GlobalLayerPanel(CWynBmp& b) {
    Frame(b);
    const int w = b.GetWidth(), h = b.GetHeight();
    Screw(b, 9, 9);
    Screw(b, w - 10, 9);
    Screw(b, 9, h - 10);
    Screw(b, w - 10, h - 10);
    Text(b, 24, 12, "GLOBAL", kTitle, 2);
    Text(b, 24 + TextWidth("GLOBAL", 2) + 10, 19, "SETTINGS", kAmber);
    Groove(b, 24, 32, w - 48);
    for (const Section& s : kGlobalSections) SectionFrame(b, s);
    for (const Label& l : kGlobalLabels) PrintLabel(b, l);

    // Popups: an LCD over each click area with its mark.
    for (const Rect& g : kGlobalGhosts) {
        Lcd(b, g.x, g.y, g.w + 7, g.h);
        PopupMark(b, g.x + g.w + 3, g.y + g.h / 2);
    }
    // Boxes without a popup (master tune, user scale) get their own LCD.
    for (int i = 0; i < kGlobalBoxCount; ++i) {
        const BoxRow& box = kGlobalBoxes[i];
        bool covered = false;
        for (const Rect& g : kGlobalGhosts)
            covered = covered || (box.x >= g.x && box.y >= g.y && box.x < g.x + g.w && box.y < g.y + g.h);
        if (!covered) Lcd(b, box.x - 3, box.y - 3, BoxWidth(box) + 5, kGlobalBoxCharHeight + 6);
    }
    // The user scale's note names: sharps above their row, naturals below,
    // each two pixels clear of its window's rim.
    static const char* const kNotes[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    for (int n = 0; n < 12; ++n) {
        const BoxRow& box = kGlobalBoxes[4 + n];
        const bool sharp = kNotes[n][1] == '#';
        TextCentred(b, box.x - 3, sharp ? box.y - 13 : box.y + 14, BoxWidth(box) + 5, 9, kNotes[n],
                    sharp ? Mix(kLabel, 0xFF000000, 60) : kLabel);
    }
    for (int i = 0; i < kGlobalKnobCount; ++i) {
        int kw = 0, kh = 0;
        FrameSize(149, &kw, &kh);
        KnobTicks(b, kGlobalKnobs[i].x, kGlobalKnobs[i].y, kw);
    }
    for (const SwitchRow& s : kGlobalSwitches) {
        int sw = 0, sh = 0;
        FrameSize(s.bitmap, &sw, &sh);
        // A check box carries its own rim: only a bevel round it, so boxes
        // stacked a row apart stay apart.
        if (s.bitmap == kGlobalCheckBoxBitmap)
            Well(b, s.x, s.y, sw, sh);
        else
            Seat(b, s.x, s.y, sw, sh);
    }
    int bw = 0, bh = 0;
    FrameSize(kGlobalButtonBitmap, &bw, &bh);
    Seat(b, kGlobalButton.x, kGlobalButton.y, bw, bh);
}

}  // namespace n6art
