// The routing diagrams: every wire runs where the pages' wire patches
// expect it (the patches cover the wires of a pan that is switched off),
// every control sits in a recess or on a plate at the place the pages give
// it; the labels name what the controls do.
#include "tools/gen/GenFxRoutingArt.h"

#include <string>

#include "editor/fxpages/N6FxRoutingGeometry.h"
#include "plugin/CN6ResourceManager.h"
#include "plugin/N6BitmapGeometry.h"
#include "toolkit/CWynBmp.h"
#include "tools/gen/GenArt.h"

namespace n6gen {
namespace {

using namespace n6art;
namespace G = N6FxRoutingGeometry;

constexpr uint32_t kDim = 0xFF8A939D;
constexpr uint32_t kBlockOn = 0xFF2C5A66, kBlockOff = 0xFF33373D;

bool Is(const std::string& s, const char* p) { return s == p; }
bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
bool Contains(const std::string& s, const char* p) { return s.find(p) != std::string::npos; }

void Fill(CWynBmp& b, int x, int y, int w, int h, uint32_t c) {
    if (w > 0 && h > 0) b.FillRect(x, y, x + w, y + h, c);
}

void SizeOf(int bitmap, int* w, int* h) {
    tagN6BitmapGeometry g{};
    *w = *h = 0;
    if (bitmap < 0 || bitmap >= CN6ResourceManager::kBmpCount) return;
    if (!N6GetBitmapGeometry(CN6ResourceManager::sm_asBmpName[bitmap], &g)) return;
    *w = g.width;
    *h = g.frameHeight;
}

// ---- Wires: a left (light) and a right (red) line, each with its shade.

void HWire(CWynBmp& b, int x0, int x1, int y, uint32_t colour) {
    if (x1 < x0) std::swap(x0, x1);
    Fill(b, x0, y, x1 - x0 + 1, 1, colour);
    Fill(b, x0 + 1, y + 1, x1 - x0 + 1, 1, G::kWireShade);
}

void VWire(CWynBmp& b, int x, int y0, int y1, uint32_t colour) {
    if (y1 < y0) std::swap(y0, y1);
    Fill(b, x, y0, 1, y1 - y0 + 1, colour);
    Fill(b, x + 1, y0 + 1, 1, y1 - y0 + 1, G::kWireShade);
}

// A stereo pair: left at y, right 4 lower.
void HPair(CWynBmp& b, int x0, int x1, int y) {
    HWire(b, x0, x1, y + 4, G::kWireRight);
    HWire(b, x0, x1, y, G::kWireLeft);
}

// A stereo pair down: left at x, right 4 further right and 4 lower.
void VPair(CWynBmp& b, int x, int y0, int y1) {
    VWire(b, x, y0, y1, G::kWireLeft);
    VWire(b, x + 4, y0 + 4, y1 + 4, G::kWireRight);
}

// A well under a control of the given bitmap at a page point.
void WellFor(CWynBmp& b, const G::tagPlace& at, int bitmap, uint32_t fill = 0xFF101214) {
    int w = 0, h = 0;
    SizeOf(bitmap, &w, &h);
    Well(b, at.x - 1, at.y - 1, w + 2, h + 2, fill);
}

// Only a rim round a control: where a heading stands close above it.
void RimFor(CWynBmp& b, const G::tagPlace& at, int bitmap) {
    int w = 0, h = 0;
    SizeOf(bitmap, &w, &h);
    Well(b, at.x, at.y, w, h);
}

void Labels(CWynBmp& b, const G::tagLabel* labels, int n) {
    for (int i = 0; i < n; ++i) Text(b, labels[i].x, labels[i].y, labels[i].text, kDim);
}

// The band under the diagram: both effects' select switches, name
// displays and arrows; the same on every routing picture.
void NameBand(CWynBmp& b, uint32_t panel) {
    const int w = b.GetWidth(), h = b.GetHeight();
    const int top = G::kBaseSwitches[G::kSwSelectFx1].y - 3;
    // The same on every routing picture: the names read their back from one.
    Fill(b, 0, top, w, h - top, Shade(G::kPanelMaster, -6));
    (void)panel;
    Groove(b, 0, top, w);
    for (int e = 0; e < 2; ++e) {
        const G::tagArea& a = G::kTypeGhosts[e];
        Well(b, a.x + 1, a.y + 1, a.width - 2, a.height - 1, kLcdBack);
        // The names are drawn in the font's own colours over the display.
        Fill(b, G::kTypeNames[e].x, G::kTypeNames[e].y, G::kNameColumns * G::kNameCharWidth, G::kNameCharHeight,
             kLcdBack);
    }
}

void Frame(CWynBmp& b, uint32_t panel, const char* title) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Panel(b, 0, 0, w, h, Shade(panel, 4), Shade(panel, -2));
    // The diagram's own ground is flat, so the patches blend into it.
    Fill(b, 1, 1, w - 2, G::kBaseSwitches[G::kSwSelectFx1].y - 5, panel);
    Bevel(b, 0, 0, w, h, false);
    Text(b, 6, 4, title, kTitle);
}

// The wires of one effect block: in on the left, out on the right.
int BlockW() {
    int w = 0, h = 0;
    SizeOf(241, &w, &h);
    return w;
}

void PlacementSwitches(CWynBmp& b, const G::tagSwitch& series, const G::tagSwitch& parallel) {
    int w = 0, h = 0;
    SizeOf(series.bitmapMaster, &w, &h);
    Well(b, series.x - 1, series.y - 1, w + 2, parallel.y + h - series.y + 2, 0xFF101214);
}

// ---- The four diagrams.

// The pans' recesses of a diagram.
void PanWells(CWynBmp& b, const G::tagPlace* m, int cover) {
    for (int k = 0; k < 2; ++k) WellFor(b, m[G::kMovPan3 + k], cover);
}

// Where a page with a series or parallel placement runs its wires: the
// stream comes in at the left on y1 (left) and y1 + 4 (right) and leaves
// at outX; the pans tap it at tapX (right tap 4 further, both shifted
// with the parallel blocks) down to tapBottom, and their wires meet the
// taps panWireDy below the pans' places.
struct tagDiagram {
    uint32_t panel;
    const char* title;
    const G::tagPlace (*moves)[G::kMovCount];
    int parallelShift;
    int tapX, y1, outX, tapBottom, panWireDy;
};

constexpr tagDiagram kMultiDiagram{G::kPanelMaster, "MASTER EFFECT", G::kMultiMoves, G::kMultiParallelShift,
                                   200, 26, 326, 82, 14};
constexpr tagDiagram kCombiDiagram{G::kPanelMaster, "MASTER EFFECT", G::kCombiMoves, G::kCombiParallelShift,
                                   252, 23, 340, 75, 15};
constexpr tagDiagram kDrumsDiagram{G::kPanelInsert, "INSERT FX", G::kDrumsMoves, G::kDrumsParallelShift,
                                   252, 36, 326, 89, 16};

// The frame and the wires of a placement diagram; the blocks' and
// controls' places for it.
const G::tagPlace* PlacementWires(CWynBmp& b, const tagDiagram& d, bool series) {
    Frame(b, d.panel, d.title);
    const G::tagPlace* m = d.moves[series ? 1 : 0];
    const int bw = BlockW();
    const int dx = series ? 0 : d.parallelShift;
    const int lx = d.tapX + dx, rx = d.tapX + 4 + dx;  // the pans' taps
    const int y1 = d.y1;
    // In from the left to effect 1.
    HPair(b, 88, m[G::kMovBlock1].x, y1);
    if (series) {
        HPair(b, m[G::kMovBlock1].x + bw, m[G::kMovBlock2].x, y1);
        HPair(b, m[G::kMovBlock2].x + bw, d.outX, y1);
    } else {
        const int y2 = m[G::kMovBlock2].y + 6;
        VPair(b, 92, y1, y2);
        HPair(b, 92, m[G::kMovBlock2].x, y2);
        HPair(b, m[G::kMovBlock1].x + bw, d.outX, y1);
        HPair(b, m[G::kMovBlock2].x + bw, lx - 1, y2);
        VPair(b, lx, y1, y2);
    }
    // The pans tap the stream.
    VPair(b, lx, y1, d.tapBottom);
    for (int k = 0; k < 2; ++k) {
        const int ky = m[G::kMovPan3 + k].y + d.panWireDy;
        HWire(b, m[G::kMovPan3 + k].x + 40, lx, ky, G::kWireLeft);
        HWire(b, m[G::kMovPan3 + k].x + 40, rx, ky + 4, G::kWireRight);
    }
    return m;
}

// Return 2 from the second output of the processor, down to y at x (clear
// of the headings over the returns).
void ReturnWire(CWynBmp& b, int x, int y1, int y) {
    for (int side = 0; side < 2; ++side) {
        const int d = side * 4;
        const uint32_t colour = side ? G::kWireRight : G::kWireLeft;
        VWire(b, x + d, y1 + d, y + d, colour);
        HWire(b, x + d, 326, y + d, colour);
    }
}

// The labels, the input's name and the name band over a diagram whose
// stream comes in on y1.
template <std::size_t N>
void Finish(CWynBmp& b, const G::tagLabel (&labels)[N], int y1, uint32_t panel) {
    Labels(b, labels, static_cast<int>(N));
    Text(b, 70, y1 - 1, "IN", kDim);
    NameBand(b, panel);
}

void MasterMulti(CWynBmp& b, bool series) {
    const tagDiagram& d = kMultiDiagram;
    const G::tagPlace* m = PlacementWires(b, d, series);
    int levelW = 0, levelH = 0;
    SizeOf(G::kLevelLook.cover, &levelW, &levelH);
    ReturnWire(b, G::kMultiKnobs[1].x + levelW + 2, d.y1, 100);
    for (int k = 0; k < 2; ++k) {
        RimFor(b, G::kMultiKnobs[k], G::kLevelLook.cover);
        const G::tagSwitch& out = G::kMultiSwitches[G::kMultiOut1 + k];
        WellFor(b, {out.x, out.y}, out.bitmapMaster, kLcdBack);
    }
    PanWells(b, m, G::kPanLookMaster.cover);
    PlacementSwitches(b, G::kMultiSwitches[G::kMultiSeries], G::kMultiSwitches[G::kMultiParallel]);
    Finish(b, G::kMultiLabels, d.y1, d.panel);
}

void MasterCombi(CWynBmp& b, bool series) {
    const tagDiagram& d = kCombiDiagram;
    PanWells(b, PlacementWires(b, d, series), G::kPanLookMaster.cover);
    PlacementSwitches(b, G::kCombiSwitches[G::kCombiSeries], G::kCombiSwitches[G::kCombiParallel]);
    Finish(b, G::kCombiLabels, d.y1, d.panel);
}

void InsertDrums(CWynBmp& b, bool series) {
    const tagDiagram& d = kDrumsDiagram;
    const G::tagPlace* m = PlacementWires(b, d, series);
    ReturnWire(b, 300, d.y1, 105);
    for (int k = 0; k < 2; ++k) {
        const G::tagSwitch& out = G::kDrumsSwitches[G::kDrumsOutAB + k];
        WellFor(b, {out.x, out.y}, out.bitmapInsert, kLcdBack);
        WellFor(b, m[G::kMovPan3 + k], G::kPanLookInsert.cover);
    }
    const G::tagSwitch& ifx = G::kDrumsSwitches[G::kDrumsIfx];
    WellFor(b, {ifx.x, ifx.y}, ifx.bitmapInsert);
    PlacementSwitches(b, G::kDrumsSwitches[G::kDrumsSeries], G::kDrumsSwitches[G::kDrumsParallel]);
    Finish(b, G::kDrumsLabels, d.y1, d.panel);
}

void InsertMultisound(CWynBmp& b) {
    const uint32_t panel = G::kPanelInsert;
    Frame(b, panel, "INSERT FX");
    const G::tagPlace* m = G::kMultisoundMoves;
    int bw = 0, bh = 0, pw = 0, ph = 0;
    SizeOf(245, &bw, &bh);
    SizeOf(G::kPanLookInsert.cover, &pw, &ph);
    const int y = 36;  // the upper pair; the lower one at 105
    const int x1 = m[G::kMovBlock1].x + bw, x2 = m[G::kMovBlock2].x;
    // Effect 1 feeds both pans: Pan3 leads into effect 2, Pan4 past it.
    HPair(b, 88, m[G::kMovBlock1].x, y);
    HPair(b, x1, m[G::kMovPan3].x, y);
    VPair(b, x1 + 6, y, 105);
    HWire(b, x1 + 6, m[G::kMovPan4].x, 105, G::kWireLeft);
    HWire(b, x1 + 10, m[G::kMovPan4].x, 109, G::kWireRight);
    HPair(b, m[G::kMovPan3].x + pw, x2, 36);
    HPair(b, m[G::kMovPan4].x + pw, 346, 105);
    // Effect 2 and the lower pair meet at the output pair.
    const G::tagSwitch& out = G::kMultisoundSwitches[G::kMsOut];
    HPair(b, x2 + bw, 346, 36);
    VWire(b, 342, 36, out.y - 2, G::kWireLeft);
    VWire(b, 346, 40, out.y - 2, G::kWireRight);
    VWire(b, 342, out.y + 12, 105, G::kWireLeft);
    VWire(b, 346, out.y + 12, 109, G::kWireRight);
    WellFor(b, {out.x, out.y}, out.bitmapInsert, kLcdBack);
    const G::tagSwitch& ifx = G::kMultisoundSwitches[G::kMsIfx];
    WellFor(b, {ifx.x, ifx.y}, ifx.bitmapInsert);
    PanWells(b, m, G::kPanLookInsert.cover);
    Finish(b, G::kMultisoundLabels, y, panel);
}

// ---- The send rows and their names.

void SendRow(CWynBmp& b) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Panel(b, 0, 0, w, h, 0xFF2A2E35, 0xFF1E2126);
    for (int k = 0; k < 2; ++k) {
        int kw = 0, kh = 0;
        SizeOf(G::kSendLook.cover, &kw, &kh);
        Well(b, G::kSendKnobs[k].x, G::kSendKnobs[k].y, kw, std::min(kh, h - 2), 0xFF15171B);
    }
}

void SendNameStrip(CWynBmp& b) { Fill(b, 0, 0, b.GetWidth(), b.GetHeight(), 0xFF17191D); }

void SendNameLight(CWynBmp& b, const std::string& name, const tagN6BitmapGeometry& g) {
    const std::string label = Contains(name, "1") ? "SEND 1" : "SEND 2";
    for (int f = 0; f < g.frames; ++f) {
        const int y = f * g.frameHeight;
        const bool on = f == 1;
        Fill(b, 0, y, g.width, g.frameHeight, on ? 0xFF3A2A12 : 0xFF17191D);
        TextCentred(b, 0, y + 1, g.width, g.frameHeight - 1, label, on ? kAmber : kDim);
    }
}

// The mark over the selected effect's name: a lit bar in a groove.
void TypePlate(CWynBmp& b) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Fill(b, 0, 0, w, h, Shade(G::kPanelMaster, -6));
    Fill(b, 2, h / 2 - 1, w - 4, 3, 0xFF0E1012);
    for (int i = 3; i < w - 3; ++i) {
        b.SetPixel(i, h / 2, kAmber);
        b.SetPixel(i, h / 2 - 1, Mix(kAmber, 0xFF000000, 150));
    }
}

// ---- Controls.

// A knob module: value display on the left, the dial window on the right.
void KnobCover(CWynBmp& b, const std::string& label, const G::tagKnobLook& look, bool grey) {
    const int textX = look.text.x, textY = look.text.y, chars = look.chars;
    const int w = b.GetWidth(), h = b.GetHeight();
    Panel(b, 0, 0, w, h, grey ? 0xFF3A3D42 : 0xFF2B3038, grey ? 0xFF2C2F33 : 0xFF1F2227);
    Bevel(b, 0, 0, w, h, false);
    // The name stands left of the dial's window, whatever the value's place.
    if (!label.empty()) Text(b, 5, 3, label, kDim);
    Fill(b, textX - 1, textY - 1, chars * 6 + 2, 11, kLcdBack);
    DialWindow(b, look.dial);
}

// The on/off switch: a lit "ON" when the effect is on (frame 0, as the
// switch shows the on flag inverted).
void OnOffSwitch(CWynBmp& b, const tagN6BitmapGeometry& g, bool dark) {
    for (int f = 0; f < g.frames; ++f) {
        const int y = f * g.frameHeight;
        const bool on = f == 0;
        Fill(b, 0, y, g.width, g.frameHeight, dark ? G::kPanelInsert : G::kPanelMaster);
        Plate(b, 0, y, g.width, g.frameHeight, on ? 0xFF2F5A2A : 0xFF3A3F47, !on);
        TextCentred(b, 0, y + 1, g.width, g.frameHeight - 1, on ? "ON" : "OFF", on ? 0xFFB8F0A0 : kDim);
    }
}

// An effect block: frames 0 other+on, 1 selected+on, 2 selected+off,
// 3 other+off; the selection is an amber frame, off is greyed.
void EffectBlock(CWynBmp& b, const std::string& name, const tagN6BitmapGeometry& g) {
    const std::string label = Contains(name, "1") ? "FX 1" : "FX 2";
    const uint32_t ground = Contains(name, "DarkGrey") || Contains(name, "Tall") ? G::kPanelInsert : G::kPanelMaster;
    for (int f = 0; f < g.frames; ++f) {
        const int y = f * g.frameHeight;
        const bool selected = f == 1 || f == 2, on = f == 0 || f == 1;
        Fill(b, 0, y, g.width, g.frameHeight, ground);
        Plate(b, 1, y + 1, g.width - 2, g.frameHeight - 2, on ? kBlockOn : kBlockOff, false);
        const uint32_t edge = selected ? kAmber : 0xFF50565F;
        for (int i = 0; i < g.width; ++i) {
            b.SetPixel(i, y, edge);
            b.SetPixel(i, y + g.frameHeight - 1, edge);
        }
        for (int j = 0; j < g.frameHeight; ++j) {
            b.SetPixel(0, y + j, edge);
            b.SetPixel(g.width - 1, y + j, edge);
        }
        TextCentred(b, 0, y, g.width, g.frameHeight, label, on ? kTitle : 0xFF6A7079);
    }
}

// The select switches of the name band and the placement switches: a
// plate with a light that is lit when chosen.
void LitSwitch(CWynBmp& b, const std::string& label, const tagN6BitmapGeometry& g, uint32_t ground) {
    for (int f = 0; f < g.frames; ++f) {
        const int y = f * g.frameHeight;
        const bool on = f == 1;
        Fill(b, 0, y, g.width, g.frameHeight, ground);
        Plate(b, 0, y, g.width, g.frameHeight, on ? 0xFF3C434D : 0xFF262A31, on);
        Led(b, 5, y + g.frameHeight / 2, kAmber, on);
        TextCentred(b, 10, y, g.width - 10, g.frameHeight, label, on ? kTitle : kLabel);
    }
}

}  // namespace

bool DrawFxRoutingArt(CWynBmp& b, const std::string& name, const tagN6BitmapGeometry& g) {
    if (Is(name, "ContainerBackFxRoutingSeriesMulti")) MasterMulti(b, true);
    else if (Is(name, "ContainerBackFxRoutingParallelMulti")) MasterMulti(b, false);
    else if (Is(name, "ContainerBackFxRoutingSeriesCombi")) MasterCombi(b, true);
    else if (Is(name, "ContainerBackFxRoutingParallelCombi")) MasterCombi(b, false);
    else if (Is(name, "ContainerBackFxRoutingSeriesDrums")) InsertDrums(b, true);
    else if (Is(name, "ContainerBackFxRoutingParallelDrums")) InsertDrums(b, false);
    else if (Is(name, "ContainerBackFxRoutingSeriesMs")) InsertMultisound(b);
    else if (Is(name, "ContainerBackFxSend")) SendRow(b);
    else if (Is(name, "ContainerBackFxSendParamName")) SendNameStrip(b);
    else if (StartsWith(name, "SwitchLightSend")) SendNameLight(b, name, g);
    else if (Is(name, "PartsBackCtnBackEffectType")) TypePlate(b);
    else if (StartsWith(name, "KnobCoverSmallPanRouting"))
        KnobCover(b, "PAN", Contains(name, "Grey") ? G::kPanLookMaster : G::kPanLookInsert, Contains(name, "Grey"));
    else if (Is(name, "KnobCoverSmallLevel")) KnobCover(b, "LVL", G::kLevelLook, false);
    else if (Is(name, "KnobCoverSmall")) KnobCover(b, "", G::kSendLook, false);
    else if (StartsWith(name, "SwitchOnOff")) OnOffSwitch(b, g, Contains(name, "DarkGrey"));
    else if (StartsWith(name, "SwitchSelectFxNormal") || StartsWith(name, "SwitchSelectFxTall")) EffectBlock(b, name, g);
    else if (Is(name, "SwitchSelectFx1") || Is(name, "SwitchSelectFx2"))
        LitSwitch(b, Contains(name, "1") ? "FX 1" : "FX 2", g, Shade(G::kPanelMaster, -6));
    else if (StartsWith(name, "SwitchRoutingSerial")) LitSwitch(b, "SERIES", g, 0xFF101214);
    else if (StartsWith(name, "SwitchRoutingParallel")) LitSwitch(b, "PARALLEL", g, 0xFF101214);
    else return false;
    return true;
}

}  // namespace n6gen
