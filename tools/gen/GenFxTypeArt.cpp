#include "tools/gen/GenFxTypeArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "editor/fxpages/N6FxTypePageGeometry.h"
#include "plugin/CN6ResourceManager.h"
#include "plugin/N6BitmapGeometry.h"
#include "toolkit/CWynBmp.h"
#include "tools/gen/GenArt.h"

namespace n6gen {
namespace {

using namespace n6art;
namespace G = N6FxTypePageGeometry;

constexpr uint32_t kPageTop = 0xFF272B32, kPageBottom = 0xFF1B1E23;
constexpr uint32_t kDim = 0xFF7E8791;
constexpr uint32_t kDiagramBack = 0xFF0F1216;
// Knob names and the row divider keep at least two pixels of panel from the
// diagram's rim, the scales' ticks and each other.
constexpr int kKnobsLeft = G::kDiagramX + G::kDiagramWidth + 4;
constexpr int kLabelRise = 12, kRowDivider = 58;
constexpr double kPi = 3.14159265358979;

// The block names of the diagrams, by family.
const char* const kBlock[G::kFamilyCount][2] = {
    {"", ""},        {"REVERB", ""}, {"EARLY", ""},   {"DELAY", ""},   {"CHORUS", ""}, {"FLANGE", ""},
    {"PHASER", ""},  {"TREM", ""},   {"EQ", ""},      {"DRIVE", ""},   {"DIST", ""},   {"EXCITE", ""},
    {"ENSMBL", ""},  {"ROTARY", ""}, {"DLY", "REV"},  {"DLY", "ER"},   {"DLY", "DLY"}, {"DLY", "CHO"},
    {"DLY", "FLG"},  {"DLY", "PHS"}, {"DLY", "TRM"},  {"COMP", ""},
};

bool NameIs(const std::string& name, int bitmap) {
    return bitmap >= 0 && bitmap < CN6ResourceManager::kBmpCount && name == CN6ResourceManager::sm_asBmpName[bitmap];
}

struct tagInk {
    uint32_t line, block, text, back;
};
constexpr tagInk kLit{0xFF46A9C4, 0xFFFFA238, 0xFFE6EAEF, kDiagramBack};
constexpr tagInk kGrey{0xFF3C4148, 0xFF4A5058, 0xFF5C626A, 0xFF15171A};

void HLine(CWynBmp& b, int x0, int x1, int y, uint32_t c) {
    for (int x = x0; x <= x1; ++x) b.SetPixel(x, y, c);
}
void VLine(CWynBmp& b, int x, int y0, int y1, uint32_t c) {
    for (int y = y0; y <= y1; ++y) b.SetPixel(x, y, c);
}
void Line(CWynBmp& b, int x0, int y0, int x1, int y1, uint32_t c) {
    const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= n; ++i)
        b.SetPixel(x0 + (x1 - x0) * i / std::max(n, 1), y0 + (y1 - y0) * i / std::max(n, 1), c);
}
// An arrow head pointing right at (x, y).
void Arrow(CWynBmp& b, int x, int y, uint32_t c) {
    for (int k = 0; k < 3; ++k) VLine(b, x - k, y - k, y + k, c);
}
void Block(CWynBmp& b, int x, int y, int w, int h, const char* label, const tagInk& ink) {
    b.FillRect(x, y, x + w, y + h, Mix(ink.back, ink.block, 40));
    HLine(b, x, x + w - 1, y, ink.block);
    HLine(b, x, x + w - 1, y + h - 1, ink.block);
    VLine(b, x, y, y + h - 1, ink.block);
    VLine(b, x + w - 1, y, y + h - 1, ink.block);
    TextCentred(b, x, y, w, h, label, ink.text);
}
// A summing point.
void Node(CWynBmp& b, int cx, int cy, uint32_t c) {
    for (int j = -3; j <= 3; ++j)
        for (int i = -3; i <= 3; ++i) {
            const double d = std::sqrt(static_cast<double>(i * i + j * j));
            if (d > 2.5 && d < 3.6) b.SetPixel(cx + i, cy + j, c);
        }
    HLine(b, cx - 1, cx + 1, cy, c);
    VLine(b, cx, cy - 1, cy + 1, c);
}

// The effect's signal flow in a 120 x 92 picture at (x, y): the input, the
// effect's block or the delay and the second block in series, the dry path
// around them and the mix to the output. Cross diagrams feed each side into
// the other.
void Diagram(CWynBmp& b, int x, int y, G::Family f, const tagInk& ink, bool cross, bool off) {
    const int w = G::kDiagramWidth, h = G::kDiagramHeight;
    Well(b, x, y, w, h, ink.back);
    const G::tagPage& page = G::kPages[f];
    TextCentred(b, x + 2, y + 3, w - 4, 9, page.title, off ? ink.text : kLabel);
    const int wet = y + 50, dry = y + 26;
    const int inX = x + 6, mixX = x + w - 18, outX = x + w - 8;
    Text(b, inX - 1, wet + 12, "IN", ink.text);
    Text(b, outX - 10, wet + 12, "OUT", ink.text);
    if (cross) {
        // Two sides, each feeding the other through the delay lines.
        const int l = wet - 8, r = wet + 10;
        HLine(b, inX, x + 30, l, ink.line);
        HLine(b, inX, x + 30, r, ink.line);
        Block(b, x + 31, l - 6, 22, 13, "L", ink);
        Block(b, x + 31, r - 6, 22, 13, "R", ink);
        Line(b, x + 53, l, x + 72, r, ink.block);
        Line(b, x + 53, r, x + 72, l, ink.block);
        HLine(b, x + 72, mixX, l, ink.line);
        HLine(b, x + 72, mixX, r, ink.line);
        HLine(b, mixX, outX, (l + r) / 2, ink.line);
        VLine(b, mixX, l, r, ink.line);
        Arrow(b, outX, (l + r) / 2, ink.line);
        if (off) TextCentred(b, x, y + h - 14, w, 9, "EFFECT OFF", kRed);
        return;
    }
    HLine(b, inX, mixX - 4, wet, ink.line);
    const bool twin = kBlock[f][1][0] != 0;
    if (twin) {
        Block(b, x + 22, wet - 9, 30, 19, kBlock[f][0], ink);
        Arrow(b, x + 57, wet, ink.line);
        Block(b, x + 58, wet - 9, 30, 19, kBlock[f][1], ink);
    } else {
        Block(b, x + 30, wet - 10, 50, 21, kBlock[f][0], ink);
    }
    // The dry path.
    VLine(b, inX + 6, dry, wet, ink.line);
    HLine(b, inX + 6, mixX, dry, ink.line);
    VLine(b, mixX, dry, wet - 4, ink.line);
    Node(b, mixX, wet, ink.line);
    HLine(b, mixX + 4, outX, wet, ink.line);
    Arrow(b, outX, wet, ink.line);
    if (off) TextCentred(b, x, y + h - 14, w, 9, "EFFECT OFF", kRed);
}

// A socket with its scale: the dial's range from 225 to -45 degrees.
void KnobWell(CWynBmp& b, int x, int y, bool signedScale) {
    const int s = G::kKnobSize;
    const double c = s / 2.0;
    for (int j = -3; j < s + 3; ++j)
        for (int i = -3; i < s + 3; ++i) {
            const double dx = i + 0.5 - c, dy = j + 0.5 - c, d = std::sqrt(dx * dx + dy * dy);
            if (d <= c) {
                const uint32_t base = Mix(0xFF0B0D10, 0xFF23272D, d > c - 1.5 ? 150 : 0);
                b.SetPixel(x + i, y + j, base);
            }
        }
    // Eleven ticks round the dial, the centre one longer on a signed scale.
    for (int k = 0; k <= 10; ++k) {
        const double a = (225.0 - 27.0 * k) * kPi / 180.0;
        const bool major = k == 0 || k == 10 || (signedScale && k == 5);
        for (double r = c + 1.0; r <= c + (major ? 3.0 : 2.0); r += 0.5)
            b.SetPixel(x + static_cast<int>(c + r * std::cos(a)), y + static_cast<int>(c - r * std::sin(a)),
                       major ? kLabel : kDim);
    }
}

void Background(CWynBmp& b, G::Family f) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Panel(b, 0, 0, w, h, kPageTop, kPageBottom);
    Bevel(b, 0, 0, w, h, false);
    const G::tagPage& page = G::kPages[f];
    if (f == G::kNoEffect) {
        Well(b, G::kDiagramX, G::kDiagramY, w - 2 * G::kDiagramX, G::kDiagramHeight, kDiagramBack);
        TextCentred(b, G::kDiagramX, G::kDiagramY, w - 2 * G::kDiagramX, G::kDiagramHeight, "NO EFFECT", kDim, 2);
        return;
    }
    // Between the knob rows: below the upper row's dials, above the lower
    // row's names.
    Groove(b, kKnobsLeft, kRowDivider, w - kKnobsLeft - 6);
    Diagram(b, G::kDiagramX, G::kDiagramY, f, kLit, false, false);
    // Which base knobs every type of the family shows.
    int eq = 3;
    for (int t = 0; t < 35; ++t)
        if (G::kFamilyOfType[t] == f) eq &= G::EqKnobsShown(t);
    const G::tagKnob* base = page.composite ? G::kCompositeBase : G::kSingleBase;
    const int baseCount = page.composite ? 5 : 3;
    const auto place = [&](const G::tagKnob& k) {
        KnobWell(b, k.x, k.y, k.minValue < 0);
        // Centred over the knob, clear of its scale; a name wider than the
        // first column moves right rather than onto the diagram's rim.
        const int x = std::max(k.x - 8 + (G::kKnobSize + 16 - TextWidth(k.label)) / 2, kKnobsLeft);
        Text(b, x, k.y - kLabelRise, k.label, kLabel);
    };
    for (int i = 0; i < baseCount; ++i)
        if (page.composite || i == 0 || (eq & (i == 1 ? 1 : 2))) place(base[i]);
    for (int i = 0; i < page.knobCount; ++i) place(page.knobs[i]);
    if (page.switches) {
        const G::tagSwitch& s0 = page.switches[0];
        const G::tagSwitch& s1 = page.switches[1];
        Well(b, s0.x - 2, s0.y - 2, 28, s1.y - s0.y + 20, 0xFF0E1013);
        // On the line of the names of the knobs in the pair's row.
        int labelY = s0.y - 14;
        for (int i = 0; i < page.knobCount; ++i)
            if (std::abs(page.knobs[i].y - s0.y) < 8) labelY = page.knobs[i].y - kLabelRise;
        Text(b, s0.x - 1, labelY, "WAVE", kLabel);
    }
}

}  // namespace

bool DrawFxTypeArt(CWynBmp& b, const std::string& name, const tagN6BitmapGeometry&) {
    for (int f = 0; f < G::kFamilyCount; ++f) {
        const G::tagPage& page = G::kPages[f];
        const G::Family family = static_cast<G::Family>(f);
        if (NameIs(name, page.background)) {
            Background(b, family);
            return true;
        }
        if (NameIs(name, page.grey)) {
            Diagram(b, 0, 0, family, kGrey, false, true);
            return true;
        }
        if (NameIs(name, page.altGrey)) {
            Diagram(b, 0, 0, family, kGrey, true, true);
            return true;
        }
        if (NameIs(name, page.cross)) {
            Diagram(b, 0, 0, family, kLit, true, false);
            return true;
        }
    }
    return false;
}

}  // namespace n6gen
