// The track strips' pictures: the strip backgrounds with a recess under
// every control the strip places (light, switch row, name display, level
// bar, pan knob, outputs), their parts (focus brackets, drum badges) and
// the controls' own faces (solo, mute, insert-effect and pull-down
// switches, the output display, the pan knob and level bar covers, the
// numbered MIDI lights). Everything comes from the strips' geometry tables.
#include "tools/gen/GenPageArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "editor/pages/N6ExpansionStripGeometry.h"
#include "editor/pages/N6TrackStripGeometry.h"
#include "plugin/CN6ResourceManager.h"
#include "plugin/N6BitmapGeometry.h"
#include "toolkit/CWynBmp.h"
#include "tools/gen/GenArt.h"

namespace n6gen {
namespace {

using namespace n6art;
namespace T = N6TrackStripGeometry;
namespace E = N6ExpansionStripGeometry;

constexpr uint32_t kStripTop = 0xFF252930, kStripBottom = 0xFF1C1F24;
constexpr uint32_t kDim = 0xFF7E8791;

bool Is(const std::string& s, const char* p) { return s == p; }
bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// The size a control's bitmap has (its first frame for strips of frames).
void SizeOf(int bitmap, int* w, int* h) {
    tagN6BitmapGeometry g{};
    *w = *h = 0;
    if (bitmap < 0 || bitmap >= CN6ResourceManager::kBmpCount) return;
    if (!N6GetBitmapGeometry(CN6ResourceManager::sm_asBmpName[bitmap], &g)) return;
    *w = g.width;
    *h = g.frameHeight;
}

// A recess one pixel wider than the control on each side.
void Recess(CWynBmp& b, int x, int y, int w, int h, uint32_t fill = 0xFF111316) {
    Well(b, x - 1, y - 1, w + 2, h + 2, fill);
}

// A knob socket: a dark ring sunk into the panel around a dial of size s.
void Socket(CWynBmp& b, int x, int y, int s) {
    const double c = s / 2.0, r = s / 2.0;
    for (int j = 0; j < s; ++j)
        for (int i = 0; i < s; ++i) {
            const double dx = i + 0.5 - c, dy = j + 0.5 - c, d = std::sqrt(dx * dx + dy * dy);
            if (d > r) continue;
            const int shade = d > r - 1.2 ? (dx + dy < 0 ? 90 : 40) : 0;
            uint32_t col = Mix(0xFF0C0E11, 0xFF000000, 60);
            if (shade) col = Mix(col, dx + dy < 0 ? 0xFF000000 : 0xFF4A5058, shade);
            b.SetPixel(x + i, y + j, col);
        }
}

// ---- One track strip (bitmaps 5 and 6).

void TrackStrip(CWynBmp& b) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Panel(b, 0, 0, w, h, kStripTop, kStripBottom);
    for (int i = 0; i < w; ++i) {
        b.SetPixel(i, 0, Mix(b.GetPixel(i, 0), 0xFFFFFFFF, 30));
        b.SetPixel(i, h - 1, 0xFF0A0B0D);
    }
    // The number light.
    int lw = 0, lh = 0;
    SizeOf(T::kLight.bitmap, &lw, &lh);
    Recess(b, T::kLight.x, T::kLight.y, lw, lh);
    // The switch row.
    int sw = 0, sh = 0, uw = 0, uh = 0;
    SizeOf(T::kSwitches[0].bitmap, &sw, &sh);
    SizeOf(T::kSwitches[3].bitmap, &uw, &uh);
    Recess(b, T::kSwitches[0].x, T::kSwitches[0].y, T::kSwitches[3].x + uw - T::kSwitches[0].x, sh, 0xFF0E1013);
    // The program name: a small display.
    Recess(b, T::kName.x - 1, T::kName.y - 1, T::kNameColumns * T::kNameCharWidth + 3, T::kNameCharHeight + 2,
           kLcdBack);
    // The level bar and the pan knob sit in their own recesses.
    Recess(b, T::kLevelBar.x, T::kLevelBar.y, T::kLevelWidth, T::kLevelHeight);
    int pw = 0, ph = 0;
    SizeOf(T::kPanKnob.bitmap, &pw, &ph);
    Recess(b, T::kPanKnob.x, T::kPanKnob.y, pw, ph);
    // The output display with its label.
    int ow = 0, oh = 0;
    SizeOf(T::kSwitches[4].bitmap, &ow, &oh);
    Recess(b, T::kSwitches[4].x, T::kSwitches[4].y, ow, oh, kLcdBack);
    for (const T::tagLabel& l : T::kLabels) Text(b, l.x, l.y, l.text, kDim);
}

// The drum badge of a strip: covers the pan knob's recess, frames the two
// outputs a drum program has there.
void TrackDrumBadge(CWynBmp& b, bool program) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Panel(b, 0, 0, w, h, kStripTop, kStripBottom);
    int ow = 0, oh = 0;
    SizeOf(T::kDrumsAB.bitmap, &ow, &oh);
    if (program) {
        TextCentred(b, 0, 0, w, 12, "DRUMS", kAmber);
        Recess(b, E::kDrumsAB.x - E::kDrumBadge.x, E::kDrumsAB.y - E::kDrumBadge.y, std::min(ow, w - 6), oh, kLcdBack);
        return;
    }
    Text(b, 2, 2, "DRUMS", kAmber);
    Recess(b, T::kDrumsAB.x - T::kDrumBadge.x, T::kDrumsAB.y - T::kDrumBadge.y, ow, oh, kLcdBack);
    Text(b, T::kDrumsAB.x - T::kDrumBadge.x + 1, 10, "A/B", kDim);
}

// The focus brackets beside the current strip (lit) and the dimmed ones of
// the combination browser.
void FocusBracket(CWynBmp& b, bool left, bool lit) {
    const int w = b.GetWidth(), h = b.GetHeight();
    const uint32_t ink = lit ? kAmber : 0xFF4A5058;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) b.SetPixel(i, j, 0);
    const int spine = left ? 1 : w - 2;
    for (int j = 1; j < h - 1; ++j) {
        b.SetPixel(spine, j, ink);
        if (lit) b.SetPixel(left ? spine + 1 : spine - 1, j, Mix(ink, 0xFF000000, 150));
    }
    for (int i = 0; i < w; ++i) {
        const int x = left ? spine + i : spine - i;
        if (x < 0 || x >= w) continue;
        b.SetPixel(x, 1, ink);
        b.SetPixel(x, h - 2, ink);
    }
}

// ---- The Program-mode strip (bitmap 7).

void ExpansionStrip(CWynBmp& b) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Panel(b, 0, 0, w, h, 0xFF262A31, 0xFF1A1D22);
    Bevel(b, 0, 0, w, h, false);
    for (const E::tagLabel& l : E::kHeadings) {
        const int end = l.x < 110 ? 108 : w - 6;
        Heading(b, l.x, l.y, end - l.x, l.text, kLabel);
    }
    // The switch row and the name display.
    int sw = 0, sh = 0, uw = 0, uh = 0;
    SizeOf(E::kSwitches[0].bitmap, &sw, &sh);
    SizeOf(E::kSwitches[3].bitmap, &uw, &uh);
    Recess(b, E::kSwitches[0].x, E::kSwitches[0].y, E::kSwitches[3].x + uw - E::kSwitches[0].x, sh, 0xFF0E1013);
    Recess(b, E::kName.x - 1, E::kName.y - 1, E::kNameColumns * 6 + 3, 13, kLcdBack);
    // The output display.
    int ow = 0, oh = 0;
    SizeOf(E::kSwitches[4].bitmap, &ow, &oh);
    Recess(b, E::kSwitches[4].x, E::kSwitches[4].y, ow, oh, kLcdBack);
    // A socket and a name under every knob.
    for (const E::tagKnob& k : E::kKnobs) {
        Socket(b, k.x, k.y, E::kKnobSize);
        TextCentred(b, k.x - 10, k.y + E::kKnobLabelY, E::kKnobSize + 20, E::kTextHeight, k.label, kDim);
    }
    // The left column: the part's number plate and the mode's badge.
    Well(b, 12, 62, 94, 40, 0xFF121417);
    TextCentred(b, 12, 64, 94, 18, "TRACK 1", kTitle, 2);
    TextCentred(b, 12, 86, 94, 12, "PROGRAM MODE", kDim);
    Well(b, 12, 116, 94, 160, 0xFF15171B);
    const char* lines[] = {"PERFORMANCE", "OFFSETS ADD", "TO THE", "PROGRAM:", "", "RIGHT CLICK", "A KNOB TO", "ASSIGN A", "CONTROLLER"};
    int y = 124;
    for (const char* line : lines) {
        TextCentred(b, 12, y, 94, 9, line, line[0] ? kDim : kDim);
        y += 15;
    }
    Screw(b, 6, 6);
    Screw(b, w - 7, 6);
    Screw(b, 6, h - 7);
    Screw(b, w - 7, h - 7);
}

// ---- The controls' own faces.

// Solo, mute and insert effect: a plate per state, a lit look when on, the
// greyed look after them. The pull-down shows an arrow.
void TrackUtilSwitch(CWynBmp& b, const std::string& name, const tagN6BitmapGeometry& g) {
    const bool pullDown = Is(name, "SwitchTrackUtilPullDown");
    std::string label = "IFX";
    uint32_t lit = 0xFF2C4A56;
    if (Is(name, "SwitchTrackUtilSolo")) label = "SOLO", lit = 0xFF6A5A1E;
    if (Is(name, "SwitchTrackUtilMute")) label = "MUTE", lit = 0xFF6A2A26;
    for (int f = 0; f < g.frames; ++f) {
        const int y = f * g.frameHeight;
        const bool on = f == 1 && !pullDown, pressed = f == 1;
        const bool disabled = !pullDown && f == 2;
        Plate(b, 0, y, g.width, g.frameHeight, on ? lit : 0xFF30353D, pressed);
        const uint32_t ink = disabled ? 0xFF555B63 : (on ? 0xFFFFE6B8 : kLabel);
        if (pullDown) {
            for (int k = 0; k < 3; ++k)
                for (int i = -2 + k; i <= 2 - k; ++i) b.SetPixel(g.width / 2 + i, y + 4 + k + (pressed ? 1 : 0), ink);
        } else {
            // Whole words: the label may touch the plate's rounded ends.
            Text(b, (g.width - TextWidth(label)) / 2, y + (g.frameHeight - 7) / 2, label, ink);
        }
    }
}

// The output pair shown by a strip: "-", "1+2" ... "15+16".
void OutputDisplay(CWynBmp& b, const tagN6BitmapGeometry& g) {
    static const char* const kText[9] = {"-", "1+2", "3+4", "5+6", "7+8", "9+10", "11+12", "13+14", "15+16"};
    for (int f = 0; f < g.frames; ++f) {
        const int y = f * g.frameHeight;
        b.FillRect(0, y, g.width, y + g.frameHeight, kLcdBack);
        TextCentred(b, 0, y + 1, g.width, g.frameHeight - 1, kText[f], kLcdInk);
    }
}

// The strip's pan knob: a small module with its name, a display for the
// value text and a round window on the dial (the knob draws the dial under).
void PanKnobCover(CWynBmp& b) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Panel(b, 0, 0, w, h, 0xFF2B3038, 0xFF1F2227);
    Bevel(b, 0, 0, w, h, false);
    Text(b, T::kPanText.x, 5, "PAN", kDim);
    Recess(b, T::kPanText.x, T::kPanText.y, T::kPanText.width, T::kPanText.height, kLcdBack);
    DialWindow(b, T::kPanDial);
}

// The level bar's face: its name, the value display and the bar's channel.
void LevelBarCover(CWynBmp& b) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Panel(b, 0, 0, w, h, 0xFF2B3038, 0xFF1F2227);
    Bevel(b, 0, 0, w, h, false);
    Text(b, 3, 5, "LEVEL", kDim);
    Recess(b, T::kLevelDigits.x - 1, T::kLevelDigits.y, 14, 9, kLcdBack);
    int mw = 0, mh = 0;
    SizeOf(T::kLevelMeter, &mw, &mh);
    Recess(b, T::kLevelLit.x, T::kLevelLit.y, T::kLevelLit.width, mh, 0xFF0B0C0E);
}

// The track number as its MIDI light: the digit glows brighter frame by
// frame; the last frame is the greyed look of a track without a part.
void TrackNumberLight(CWynBmp& b, const std::string& name, const tagN6BitmapGeometry& g) {
    const std::string digit = name.substr(name.size() - 1);
    const int lit = std::max(g.frames - 2, 1);
    for (int f = 0; f < g.frames; ++f) {
        const int y = f * g.frameHeight;
        const bool disabled = f == g.frames - 1;
        const int level = disabled ? 0 : f * f * 256 / (lit * lit);
        b.FillRect(0, y, g.width, y + g.frameHeight, disabled ? 0xFF15171A : Mix(0xFF121418, kAmber, level / 3));
        const uint32_t ink = disabled ? 0xFF4A5058 : Mix(kLabel, 0xFFFFE6B8, level);
        Bevel(b, 0, y, g.width, g.frameHeight, true);
        TextCentred(b, 0, y, g.width, g.frameHeight, digit, ink);
        if (level > 0)
            for (int i = 1; i < g.width - 1; ++i) b.SetPixel(i, y + g.frameHeight - 2, Mix(0xFF2A2D31, kAmber, level));
    }
}

}  // namespace

bool DrawPageArt(CWynBmp& b, const std::string& name, const tagN6BitmapGeometry& g) {
    if (Is(name, "ContainerBackTrackCombi") || Is(name, "ContainerBackTrackMulti")) TrackStrip(b);
    else if (Is(name, "ContainerBackTrackProgForVx")) ExpansionStrip(b);
    else if (Is(name, "PartsBackTrackDrumsProg")) TrackDrumBadge(b, true);
    else if (StartsWith(name, "PartsBackTrackDrums")) TrackDrumBadge(b, false);
    else if (Is(name, "PartsBackFocusTrackLeft")) FocusBracket(b, true, true);
    else if (Is(name, "PartsBackFocusTrackRight")) FocusBracket(b, false, true);
    else if (Is(name, "PartsBackUnfocusTrackLeft")) FocusBracket(b, true, false);
    else if (Is(name, "PartsBackUnfocusTrackRight")) FocusBracket(b, false, false);
    else if (StartsWith(name, "SwitchTrackUtil")) TrackUtilSwitch(b, name, g);
    else if (Is(name, "SwitchOutputNum")) OutputDisplay(b, g);
    else if (Is(name, "KnobCoverSmallPanTrack")) PanKnobCover(b);
    else if (Is(name, "ValueBarCoverLevel")) LevelBarCover(b);
    else if (StartsWith(name, "SwitchTrackNum")) TrackNumberLight(b, name, g);
    else return false;
    return true;
}

}  // namespace n6gen
