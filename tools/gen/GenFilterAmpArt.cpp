// The filter, amplifier and MG pages: a panel with a socket under every
// knob, a name over it, a screen under the EG graph, wells for the polarity
// slides and the key and base-note displays. Every part a page lays over
// its background (the second section's tab and EG name, the MG's names,
// the greyed covers) is cut from the same page drawn in that state, so a
// part always matches the picture under it.
#include "tools/gen/GenFilterAmpArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "editor/pages/N6FilterAmpGeometry.h"
#include "plugin/N6BitmapGeometry.h"
#include "toolkit/CWynBmp.h"
#include "tools/gen/GenArt.h"

namespace n6gen {
namespace {

using namespace n6art;
namespace G = N6FilterAmpGeometry;

constexpr uint32_t kDim = 0xFF7E8791;
constexpr uint32_t kSlideWell = 0xFF111316;
constexpr uint32_t kScreen = 0xFF0C0E11;
constexpr uint32_t kGrid = 0xFF1C2127;

bool Is(const std::string& s, const char* p) { return s == p; }

// A knob socket: a dark ring sunk into the panel.
void Socket(CWynBmp& b, int x, int y, int s) {
    const double c = s / 2.0, r = s / 2.0;
    for (int j = 0; j < s; ++j)
        for (int i = 0; i < s; ++i) {
            const double dx = i + 0.5 - c, dy = j + 0.5 - c, d = std::sqrt(dx * dx + dy * dy);
            if (d > r) continue;
            uint32_t col = 0xFF0C0E11;
            if (d > r - 1.2) col = Mix(col, dx + dy < 0 ? 0xFF000000 : 0xFF4A5058, dx + dy < 0 ? 90 : 40);
            b.SetPixel(x + i, y + j, col);
        }
}

void Tab(CWynBmp& b, int x, int y, int w, int h, const std::string& text) {
    Well(b, x, y, w, h, 0xFF14171B);
    TextCentred(b, x, y, w, h, text, kTitle);
}

// The graph's screen: a well with the five time slots and, for the filter,
// the zero line of its signed levels. Its rim hugs the graph's value area:
// the point-select switches above end before the graph's reach.
void Screen(CWynBmp& b, int x, int y, int w, int h, bool signedLevels) {
    Well(b, x, y, w, h, kScreen);
    const int slot = (w - 9) / 5;
    for (int i = 1; i < 5; ++i)
        for (int j = y + 2; j < y + h - 2; j += 2) b.SetPixel(x + 4 + slot * i, j, kGrid);
    if (signedLevels)
        for (int i = x + 2; i < x + w - 2; i += 2) b.SetPixel(i, y + 4 + (h - 9) / 2, kGrid);
}

// The polarity slides of one row: a well over their places and the
// places their backgrounds come from, the point names over them and the
// signs of the three positions beside them.
void Slides(CWynBmp& b, const G::tagSlide* row, int right, int bottom, bool signs) {
    int left = row[0].x, top = row[0].y;
    for (int i = 0; i < 4; ++i) {
        left = std::min<int>({left, row[i].x, row[i].backX});
        top = std::min<int>({top, row[i].y, row[i].backY});
    }
    Well(b, left - 3, top - 2, right - left + 3, bottom - top + 2, kSlideWell);
    static const char* const kNames[4] = {"A", "D", "S", "R"};
    for (int i = 0; i < 4; ++i) TextCentred(b, row[i].x, row[i].y - 9, 14, 7, kNames[i], kDim);
    if (!signs) return;
    const int sx = row[3].x + 16;
    Text(b, sx, row[3].y + 2, "+", kDim);
    Text(b, sx, row[3].y + 12, "0", kDim);
    Text(b, sx, row[3].y + 22, "-", kDim);
}

void KnobWithName(CWynBmp& b, const G::tagKnob& k, uint32_t ink = kDim) {
    Socket(b, k.x, k.y, G::kKnobSize);
    TextCentred(b, k.x - 8, k.y - 9, G::kKnobSize + 16, 7, k.label, ink);
}

// ---- A filter or amplifier page (which 0 or 1).

void FilterAmpPage(CWynBmp& b, bool vdf, int which) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Panel(b, 0, 0, w, h);
    Bevel(b, 0, 0, w, h, false);
    const std::string number = std::to_string(which + 1);
    if (vdf) {
        namespace V = G::Vdf;
        Text(b, 7, 9, "FILTER", kLabel);
        Tab(b, V::kTab.x, V::kTab.y, 90, 14, "VDF " + number);
        for (const G::tagKnob& k : V::kKnobs) KnobWithName(b, k);
        Well(b, V::kResoSwitch.x - 1, V::kResoSwitch.y - 1, 14, 14, 0xFF0E1012);
        Text(b, V::kEg2.x + 2, V::kSelect[0].y + 1, "EG " + number, kLabel);
        Screen(b, V::kGraphX, V::kGraphY, V::kGraphW, V::kGraphH, true);
        Heading(b, 6, 150, 84, "VELOCITY", kLabel);
        Heading(b, 6, 213, 84, "KBD TRACK", kLabel);
        Slides(b, V::kSlides, 171, 208, true);
        Slides(b, V::kSlides + 4, 145, 270, false);
        Text(b, V::kCentreKey.x + 1, V::kCentreKey.y - 10, "KEY", kDim);
        Well(b, V::kCentreKey.x - 2, V::kCentreKey.y - 2, 23, 13, kLcdBack);
        return;
    }
    namespace A = G::Vda;
    Text(b, 7, 9, "AMP", kLabel);
    Tab(b, A::kTab.x, A::kTab.y, 90, 14, "VDA " + number);
    for (const G::tagKnob& k : A::kKnobs) KnobWithName(b, k);
    Text(b, A::kEg2.x + 2, A::kSelect[0].y + 1, "EG " + number, kLabel);
    Screen(b, A::kGraphX, A::kGraphY, A::kGraphW, A::kGraphH, false);
    Heading(b, 6, 110, w - 12, "SENSITIVITY", kLabel);
    Heading(b, 6, 128, 84, "VELOCITY", kLabel);
    Heading(b, 6, 209, 84, "KBD TRACK", kLabel);
    Slides(b, A::kSlides, 171, 186, true);
    Slides(b, A::kSlides + 4, 145, 268, false);
    Text(b, A::kCentreKey.x + 1, A::kCentreKey.y - 10, "KEY", kDim);
    Well(b, A::kCentreKey.x - 2, A::kCentreKey.y - 2, 23, 13, kLcdBack);
}

// ---- An MG page.

struct MgState {
    int generator = 0;  // pitch, VDF, VDA
    bool drums = false, times = false;
};

void MgPage(CWynBmp& b, const MgState& s) {
    namespace M = G::Mg;
    const int w = b.GetWidth(), h = b.GetHeight();
    Panel(b, 0, 0, w, h);
    Bevel(b, 0, 0, w, h, false);
    static const char* const kTitles[3] = {"PITCH MG", "VDF MG", "VDA MG"};
    static const char* const kTargets[3][2] = {{"OSC 1", "OSC 2"}, {"VDF 1", "VDF 2"}, {"VDA 1", "VDA 2"}};
    Text(b, 6, 9, "MG", kLabel);
    Tab(b, M::kTab.x, M::kTab.y, 70, 14, kTitles[s.generator]);
    for (int i = 0; i < 2; ++i) {
        const G::tagPlace& p = M::kSelectPlate[s.generator][i];
        if (i == 1 && s.drums) {
            // A drum program has one target: the kit, where the second
            // select switch stands otherwise.
            TextCentred(b, p.x - 6, p.y, 40, 12, "DRUMS", kAmber);
            Well(b, M::kSwitches[1].x, M::kSwitches[1].y, 40, 16, 0xFF14171B);
            TextCentred(b, M::kSwitches[1].x, M::kSwitches[1].y, 40, 16, "KIT", kDim);
            continue;
        }
        TextCentred(b, p.x, p.y, 34, 12, kTargets[s.generator][i], kLabel);
    }
    Heading(b, 4, 62, w - 8, "WAVE", kLabel);
    Text(b, 4, 137, "KEY SYNC", kDim);
    Text(b, 55, 137, "TEMPO", kDim);
    for (const M::tagMgKnob& k : {M::kKnobs[0], M::kKnobs[2], M::kKnobs[3]}) Socket(b, k.x, k.y, G::kKnobSize);
    TextCentred(b, M::kTimes.x, M::kTimes.y, 30, 9, s.times ? "TIMES" : "FREQ", s.times ? kAmber : kDim);
    TextCentred(b, M::kKnobs[3].x - 8, M::kKnobs[3].y - 10, G::kKnobSize + 16, 9, "INT", kDim);
    TextCentred(b, M::kKnobs[2].x - 8, M::kKnobs[2].y - 10, G::kKnobSize + 16, 9, "DELAY", kDim);
    Text(b, M::kBaseNoteText.x, M::kBaseNoteText.y - 11, "NOTE", kDim);
    Well(b, M::kBaseNoteText.x - 2, M::kBaseNoteText.y - 2, M::kBaseNoteColumns * 6 + 5, 13, kLcdBack);
}

// Darkens a picture toward the panel, as a greyed control looks.
void Dim(CWynBmp& b) {
    for (int y = 0; y < b.GetHeight(); ++y)
        for (int x = 0; x < b.GetWidth(); ++x) b.SetPixel(x, y, Mix(b.GetPixel(x, y), 0xFF15171B, 150));
}

// The part at (x, y) of a page drawn by draw at the page's size.
template <class Draw>
void Cut(CWynBmp& out, const char* page, int x, int y, Draw draw) {
    tagN6BitmapGeometry g{};
    CWynBmp whole;
    if (!N6GetBitmapGeometry(page, &g) || !whole.Create(g.width, g.Height())) return;
    draw(whole);
    for (int j = 0; j < out.GetHeight(); ++j)
        for (int i = 0; i < out.GetWidth(); ++i) out.SetPixel(i, j, whole.GetPixel(x + i, y + j));
}

// The slide switch: opaque, so it looks the same whatever lies under it.
void SlideFace(CWynBmp& b, const tagN6BitmapGeometry& g) {
    for (int f = 0; f < g.frames; ++f) {
        const int y = f * g.frameHeight;
        b.FillRect(0, y, g.width, y + g.frameHeight, kSlideWell);
        Well(b, g.width / 2 - 2, y + 2, 4, g.frameHeight - 4, 0xFF050607);
        // Frame f shows value f: 0 minus at the bottom, 2 plus at the top.
        const int knob = y + 2 + (g.frames - 1 - f) * (g.frameHeight - 12) / (g.frames - 1);
        Plate(b, 1, knob, g.width - 2, 8, f == 1 ? 0xFF5A616B : 0xFF8A6A3A, false);
        for (int i = 4; i < g.width - 4; ++i) b.SetPixel(i, knob + 4, 0xFF1A1D21);
    }
}

// An EG point-select switch of the program pages: the point's short name,
// lit amber when selected.
void EgSelectFace(CWynBmp& b, const std::string& name, const tagN6BitmapGeometry& g) {
    static const struct {
        const char* part;
        const char* text;
    } kNames[] = {{"Start", "STA"}, {"Attack", "ATK"}, {"Decay", "DEC"}, {"Sustain", "SUS"}, {"Release", "REL"}};
    std::string text = "?";
    for (const auto& n : kNames)
        if (name.find(n.part) != std::string::npos) text = n.text;
    for (int f = 0; f < g.frames; ++f) {
        const int y = f * g.frameHeight;
        const bool on = f == 1;
        Plate(b, 0, y, g.width, g.frameHeight, on ? 0xFF5A4420 : 0xFF262A31, on);
        TextCentred(b, 0, y, g.width, g.frameHeight, text, on ? kAmber : kLabel);
    }
}

// An MG wave switch: the wave's picture, lit when chosen.
void WaveFace(CWynBmp& b, const std::string& name, const tagN6BitmapGeometry& g) {
    for (int f = 0; f < g.frames; ++f) {
        const int y = f * g.frameHeight;
        const bool on = f == 1;
        Plate(b, 0, y, g.width, g.frameHeight, on ? 0xFF3C434D : 0xFF262A31, on);
        const uint32_t ink = on ? kAmber : kLabel;
        const int x0 = 4, x1 = g.width - 5, top = y + 3, bottom = y + g.frameHeight - 4;
        const int mid = (top + bottom) / 2, half = (bottom - top) / 2;
        int last = -1;
        for (int x = x0; x <= x1; ++x) {
            const double t = static_cast<double>(x - x0) / (x1 - x0);  // one cycle
            double v = 0;  // -1 bottom .. 1 top
            if (name.find("Sine") != std::string::npos) v = std::sin(t * 2 * 3.14159265);
            else if (name.find("Triangle") != std::string::npos) v = t < 0.25 ? 4 * t : (t < 0.75 ? 2 - 4 * t : 4 * t - 4);
            else if (name.find("Square") != std::string::npos) v = t < 0.5 ? 1 : -1;
            else if (name.find("SawUp") != std::string::npos) v = 2 * t - 1;
            else if (name.find("SawDown") != std::string::npos) v = 1 - 2 * t;
            else {
                static const double kSteps[4] = {0.6, -0.8, 0.2, -0.3};  // sample and hold
                v = kSteps[std::min(3, static_cast<int>(t * 4))];
            }
            const int py = mid - static_cast<int>(std::lround(v * half));
            if (last >= 0)
                for (int j = std::min(last, py); j <= std::max(last, py); ++j) b.SetPixel(x, j, ink);
            b.SetPixel(x, py, ink);
            last = py;
        }
    }
}

}  // namespace

bool DrawFilterAmpArt(CWynBmp& b, const std::string& name, const tagN6BitmapGeometry& g) {
    namespace M = G::Mg;
    const auto filterAmp = [](bool vdf, int which) { return [=](CWynBmp& p) { FilterAmpPage(p, vdf, which); }; };
    const auto mg = [](MgState s) { return [=](CWynBmp& p) { MgPage(p, s); }; };
    if (Is(name, "ContainerBackVdf")) FilterAmpPage(b, true, 0);
    else if (Is(name, "ContainerBackVda")) FilterAmpPage(b, false, 0);
    else if (Is(name, "ContainerBackMg")) MgPage(b, {});
    else if (Is(name, "PartsBackCtnBackTabVdf2")) Cut(b, "ContainerBackVdf", G::Vdf::kTab.x, G::Vdf::kTab.y, filterAmp(true, 1));
    else if (Is(name, "PartsBackCtnBackVdf2Eg")) Cut(b, "ContainerBackVdf", G::Vdf::kEg2.x, G::Vdf::kEg2.y, filterAmp(true, 1));
    else if (Is(name, "PartsBackCtnBackTabVda2")) Cut(b, "ContainerBackVda", G::Vda::kTab.x, G::Vda::kTab.y, filterAmp(false, 1));
    else if (Is(name, "PartsBackCtnBackVda2Eg")) Cut(b, "ContainerBackVda", G::Vda::kEg2.x, G::Vda::kEg2.y, filterAmp(false, 1));
    else if (Is(name, "PartsBackDisableReso2")) {
        Cut(b, "ContainerBackVdf", G::Vdf::kResoCover.x, G::Vdf::kResoCover.y, filterAmp(true, 0));
        Dim(b);
    } else if (Is(name, "PartsBackCtnBackTabVdfMg")) Cut(b, "ContainerBackMg", M::kTab.x, M::kTab.y, mg({1}));
    else if (Is(name, "PartsBackCtnBackTabVdaMg")) Cut(b, "ContainerBackMg", M::kTab.x, M::kTab.y, mg({2}));
    else if (Is(name, "PartsBackCtnBackMgVdf1")) Cut(b, "ContainerBackMg", M::kSelectPlate[1][0].x, M::kSelectPlate[1][0].y, mg({1}));
    else if (Is(name, "PartsBackCtnBackMgVdf2")) Cut(b, "ContainerBackMg", M::kSelectPlate[1][1].x, M::kSelectPlate[1][1].y, mg({1}));
    else if (Is(name, "PartsBackCtnBackMgVda1")) Cut(b, "ContainerBackMg", M::kSelectPlate[2][0].x, M::kSelectPlate[2][0].y, mg({2}));
    else if (Is(name, "PartsBackCtnBackMgVda2")) Cut(b, "ContainerBackMg", M::kSelectPlate[2][1].x, M::kSelectPlate[2][1].y, mg({2}));
    else if (Is(name, "PartsBackCtnBackMgDrums")) Cut(b, "ContainerBackMg", M::kDrums.x, M::kDrums.y, mg({0, true}));
    else if (Is(name, "PartsBackCtnBackTimes")) Cut(b, "ContainerBackMg", M::kTimes.x, M::kTimes.y, mg({0, false, true}));
    else if (Is(name, "PartsBackDisableOsc2") || Is(name, "PartsBackDisableVdf2") || Is(name, "PartsBackDisableVda2")) {
        const int gen = Is(name, "PartsBackDisableOsc2") ? 0 : (Is(name, "PartsBackDisableVdf2") ? 1 : 2);
        Cut(b, "ContainerBackMg", M::kSecondDisabled[gen].x, M::kSecondDisabled[gen].y, mg({gen}));
        Dim(b);
    } else if (Is(name, "PartsBackDisableBaseNote")) {
        Cut(b, "ContainerBackMg", M::kDisableBaseNote.x, M::kDisableBaseNote.y, mg({}));
        Dim(b);
    } else if (Is(name, "SlideSwitchPlusZeroMinus")) SlideFace(b, g);
    else if (name.rfind("SwitchEgSelect", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == "Prog")
        EgSelectFace(b, name, g);
    else if (name.rfind("SwitchMgWaveForm", 0) == 0) WaveFace(b, name, g);
    else return false;
    return true;
}

}  // namespace n6gen
