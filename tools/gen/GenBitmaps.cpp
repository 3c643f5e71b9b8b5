// The editor's bitmaps: every name of the resource manager's tables drawn
// at the size the shared geometry table gives it, as a dark instrument
// panel with labels in the editor's own pixel font. Frame strips hold every
// frame (switch states, knob dials, the 128 wheel positions, the 8 keyboard
// pictures); fonts hold their glyph cells.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <string>

#include "editor/controls/N6KnobDials.h"
#include "plugin/CN6ResourceManager.h"
#include "plugin/N6BitmapGeometry.h"
#include "plugin/N6PixelFont.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynDrawContext.h"
#include "tools/gen/GenArt.h"
#include "tools/gen/GenFxRoutingArt.h"
#include "tools/gen/GenBrowserArt.h"
#include "tools/gen/GenEasyArt.h"
#include "tools/gen/GenLowerArt.h"
#include "tools/gen/GenOverlayArt.h"
#include "tools/gen/GenLayerArt.h"
#include "tools/gen/GenFilterAmpArt.h"
#include "tools/gen/GenOscArt.h"
#include "tools/gen/GenFxTypeArt.h"
#include "tools/gen/GenMainMidiArt.h"
#include "tools/gen/GenPageArt.h"
#include "tools/gen/GenStep.h"
#include "tools/gen/GenUpperArt.h"

namespace {

using namespace n6art;

bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
bool Contains(const std::string& s, const char* p) { return s.find(p) != std::string::npos; }

constexpr double kPi = 3.14159265358979;

// ---- Backgrounds of the window.

// A knob printed on a panel: a ring of ticks r + 4 out and a shaded cap.
void KnobFace(CWynBmp& b, int cx, int cy, int r) {
    for (int k = 0; k < 24; ++k) {
        const double a = (225 - k * 270.0 / 23) * kPi / 180;
        b.SetPixel(cx + static_cast<int>(std::lround(std::cos(a) * (r + 4))),
                   cy - static_cast<int>(std::lround(std::sin(a) * (r + 4))),
                   k % 4 == 0 ? 0xFF6A727E : 0xFF3A4048);
    }
    for (int j = -r; j <= r; ++j)
        for (int i = -r; i <= r; ++i)
            if (i * i + j * j <= r * r) b.SetPixel(cx + i, cy + j, Shade(0xFF2E333B, -(i + j) / 2));
}

// ---- Pages and parts.

// A knob socket printed on a page: a ring of ticks, a cap and a pointer.
void KnobSocket(CWynBmp& b, int cx, int cy, int r, const std::string& label) {
    KnobFace(b, cx, cy, r);
    for (int k = 2; k < r; ++k) b.SetPixel(cx, cy - k, kAmber);
    TextCentred(b, cx - 30, cy + r + 5, 60, 9, label, Mix(kLabel, 0xFF000000, 50));
}

struct Section {
    const char* title;
    const char* knobs[4];
};

// The page of the quick edits: four sections of knobs.
const Section kEasySections[] = {
    {"OSCILLATOR", {"BALANCE", "OCTAVE", "TRANSPOSE", nullptr}},
    {"FILTER", {"CUTOFF", "RESONANCE", "EG INT", nullptr}},
    {"AMP ENVELOPE", {"ATTACK", "DECAY", "SUSTAIN", "RELEASE"}},
    {"EFFECTS", {"FX1 BAL", "FX2 BAL", nullptr, nullptr}},
};

void PagePanel(CWynBmp& b, const std::string& name) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Panel(b, 0, 0, w, h, 0xFF1D2026, 0xFF15171B);
    Bevel(b, 0, 0, w, h, true);
    if (h >= 100 && w >= 200) {
        Heading(b, 8, 6, w - 16, LabelFromName(name), kTitle);
        // Two rows of two sections; each section a well with its knobs.
        const int sw = (w - 24) / 2, sh = (h - 34) / 2;
        for (int s = 0; s < 4; ++s) {
            const int sx = 8 + (s % 2) * (sw + 8), sy = 22 + (s / 2) * (sh + 4);
            Well(b, sx, sy, sw, sh - 2, 0xFF181B20);
            const Section& sec = kEasySections[s];
            const bool easy = Contains(name, "Easy");
            Text(b, sx + 6, sy + 5, easy ? sec.title : "SECTION " + std::to_string(s + 1), kLabel);
            int n = 0;
            while (n < 4 && sec.knobs[n]) ++n;
            if (!easy) n = 4;
            for (int k = 0; k < n; ++k) {
                const int cx = sx + sw * (2 * k + 1) / (2 * n);
                const std::string label = easy ? sec.knobs[k] : "PARAM " + std::to_string(s * 4 + k + 1);
                KnobSocket(b, cx, sy + sh / 2 - 2, std::min(13, sh / 6), label);
            }
        }
    } else if (h >= 30 && w >= 60) {
        Heading(b, 6, 5, w - 12, LabelFromName(name));
    } else if (w >= 20 && h >= 9) {
        TextCentred(b, 0, 0, w, h, LabelFromName(name), kLabel);
    } else {
        Led(b, w / 2, h / 2, kCyan, Contains(name, "Focus") && !Contains(name, "Unfocus"));
    }
}

// ---- Knobs.

void KnobCover(CWynBmp& b, const std::string& name) {
    const int s = b.GetWidth();
    // Centred where the big knobs draw their ring.
    const double cx = N6KnobDials::kBigSigned.centerX + 0.5, cy = N6KnobDials::kBigSigned.centerY + 0.5;
    const double r = s / 2.0 - 1;
    const bool grey = Contains(name, "Grey");
    // Wide enough that the widest value (three digits, or a sign and two)
    // stops short of the ring, set where the pages set it.
    const double cap = r * 0.72, rim = cap - 1.1;
    // The cap only: the ring is left clear for the meter under it.
    for (int j = 0; j < s; ++j) {
        for (int i = 0; i < s; ++i) {
            const double dx = i + 0.5 - cx, dy = j + 0.5 - cy, d = std::sqrt(dx * dx + dy * dy);
            if (d > r) continue;
            const double light = -(dx + dy) / (2 * r);
            if (d > cap) continue;  // the meter shows through the ring
            uint32_t col = Shade(grey ? 0xFF4A4E55 : 0xFF30353D, static_cast<int>(light * 26));
            if (d > rim) col = Shade(col, 18);
            b.SetPixel(i, j, col);
        }
    }
}

// The fully lit ring of the knobs over this meter: exactly the pixels a knob
// paints over outside the value's arc (the same pie, centre and sweep), so
// nothing beyond the sweep's ends or the ring's reach is ever lit; inside
// the cover's cap it is left clear.
void KnobMeter(CWynBmp& b, int index, bool signedKnob) {
    b.FillRect(0, 0, b.GetWidth(), b.GetHeight(), 0x00000000);
    float cx = 0, cy = 0, r = 0;
    if (!N6KnobDials::MeterRing(index, &cx, &cy, &r)) return;
    const uint32_t colour = signedKnob ? kCyan : kAmber;
    {
        // A hair inside the sweep's ends: the knob's own pies end there only
        // up to the rounding of its float angles.
        const float shy = 0.001f, start = N6KnobDials::kStartAngle - shy, end = N6KnobDials::kEndAngle + shy;
        CWynDrawContext ctx(&b);
        ctx.SetBrushColor(colour);
        ctx.FillArc(cx, cy, r, start, start - end);
    }
    const double inner = r * 0.66;
    for (int j = 0; j < b.GetHeight(); ++j)
        for (int i = 0; i < b.GetWidth(); ++i) {
            if (b.GetPixel(i, j) != colour) continue;
            const double dx = i + 0.5 - cx, dy = j + 0.5 - cy, d = std::sqrt(dx * dx + dy * dy);
            if (d < inner)
                b.SetPixel(i, j, 0x00000000);
            else if (d > r - 0.8 || d < inner + 0.8)
                b.SetPixel(i, j, Shade(colour, -30));
        }
}

// ---- Switches, buttons and strips of frames.

void SwitchFrames(CWynBmp& b, const std::string& name, const tagN6BitmapGeometry& g) {
    const std::string label = LabelFromName(name);
    const bool withLed = StartsWith(name, "SwitchLight") || StartsWith(name, "SwitchMode") ||
                         Contains(name, "OnOff");
    for (int f = 0; f < g.frames; ++f) {
        const int y = f * g.frameHeight;
        const bool on = f % 2 == 1 && !(g.frames == 3 && f == 2);
        const bool disabled = g.frames % 2 == 1 && f == g.frames - 1;
        uint32_t base = on ? 0xFF3C434D : 0xFF262A31;
        if (StartsWith(name, "SwitchModeRed") && on) base = 0xFF6A2A26;
        if (StartsWith(name, "SwitchModeBlue") && on) base = 0xFF24466A;
        if (StartsWith(name, "BrowserSwitch") && on) base = 0xFF2C4A56;
        Plate(b, 0, y, g.width, g.frameHeight, base, on);
        const uint32_t ink = disabled ? 0xFF555B63 : (on ? kTitle : kLabel);
        if (name == "SwitchSquare") {
            // A check box: a light rim round a dark well, lit inside when
            // on; the label is printed on the panel beside it.
            b.FillRect(0, y, g.width, y + g.frameHeight, 0xFF747C87);
            b.FillRect(1, y + 1, g.width - 1, y + g.frameHeight - 1, 0xFF0E1012);
            for (int i = 1; i < g.width - 1; ++i) b.SetPixel(i, y + 1, 0xFF050607);
            for (int j = 1; j < g.frameHeight - 1; ++j) b.SetPixel(1, y + j, 0xFF050607);
            if (on) {
                Plate(b, 2, y + 2, g.width - 4, g.frameHeight - 4, kAmber, false);
                Led(b, g.width / 2, y + g.frameHeight / 2, kAmber, true);
            }
        } else if (name == "SwitchPreview") {
            // The demonstration phrase: a play light.
            Led(b, 7, y + g.frameHeight / 2, kCyan, on);
            TextCentred(b, 12, y, g.width - 12, g.frameHeight, "DEMO", ink);
        } else if (name == "SwitchEnableDisable") {
            Led(b, 7, y + g.frameHeight / 2, kAmber, on);
            TextCentred(b, 12, y, g.width - 12, g.frameHeight, on ? "ON" : "OFF", ink);
        } else if (StartsWith(name, "SwitchPreviewMidiFile")) {
            TextCentred(b, 0, y, g.width, g.frameHeight, std::to_string(f % 8 + 1), ink);
        } else if (StartsWith(name, "SwitchArrow")) {
            const bool up = Contains(name, "Up");
            for (int k = 0; k < 3; ++k)
                for (int i = -k; i <= k; ++i)
                    b.SetPixel(g.width / 2 + i, y + (up ? 2 + k : g.frameHeight - 3 - k), ink);
        } else if (withLed && g.width > 30) {
            Led(b, 7, y + g.frameHeight / 2, StartsWith(name, "SwitchModeRed") ? kRed : kAmber, on);
            TextCentred(b, 12, y, g.width - 12, g.frameHeight, label, ink);
        } else if (g.width >= 12 && g.frameHeight >= 9) {
            TextCentred(b, 0, y, g.width, g.frameHeight, label, ink);
        } else if (on) {
            Led(b, g.width / 2, y + g.frameHeight / 2, kAmber, true);
        }
    }
}

// A track's number beside its MIDI light: the light and the number glow
// brighter frame by frame; the last frame is the greyed look of a track
// without a part.
void ActivityLightFrames(CWynBmp& b, const std::string& name, const tagN6BitmapGeometry& g) {
    const std::string label = LabelFromName(name);
    const int lit = std::max(g.frames - 2, 1);
    for (int f = 0; f < g.frames; ++f) {
        const int y = f * g.frameHeight, w = g.width, h = g.frameHeight;
        const bool disabled = f == g.frames - 1;
        // Brightness falls off quadratically, as a light dies away.
        const int level = disabled ? 0 : f * f * 256 / (lit * lit);
        Well(b, 1, y + 1, w - 2, h - 2, disabled ? 0xFF15171A : Mix(0xFF121418, kAmber, level / 5));
        const uint32_t ink = disabled ? 0xFF4A5058 : Mix(kLabel, 0xFFFFE6B8, level);
        TextCentred(b, 1, y + 1, w - 9, h - 2, label, ink);
        const int cx = w - 6, cy = y + h / 2;
        const uint32_t off = disabled ? 0xFF2A2D31 : Mix(kAmber, 0xFF101010, 200);
        const uint32_t body = Mix(off, kAmber, level);
        for (int j = -3; j <= 3; ++j) {
            for (int i = -3; i <= 3; ++i) {
                const int d2 = i * i + j * j;
                if (d2 <= 10 && d2 > 4 && level > 0)
                    b.SetPixel(cx + i, cy + j, Mix(b.GetPixel(cx + i, cy + j), kAmber, level / 3));
                if (d2 <= 4 && !(d2 == 4 && disabled))
                    b.SetPixel(cx + i, cy + j, d2 <= 1 && level > 128 ? Mix(body, 0xFFFFFFFF, level - 128) : body);
            }
        }
    }
}

void ButtonFrames(CWynBmp& b, const std::string& name, const tagN6BitmapGeometry& g) {
    const std::string label = LabelFromName(name);
    for (int f = 0; f < g.frames; ++f) {
        const bool pressed = f % 2 == 1, lit = f >= 2;
        Plate(b, 0, f * g.frameHeight, g.width, g.frameHeight, lit ? 0xFF2C4A56 : 0xFF30353D, pressed);
        TextCentred(b, 0, f * g.frameHeight + (pressed ? 1 : 0), g.width, g.frameHeight, label,
                    pressed ? kTitle : kLabel);
    }
}

void SlideFrames(CWynBmp& b, const tagN6BitmapGeometry& g) {
    for (int f = 0; f < g.frames; ++f) {
        const int y = f * g.frameHeight;
        Well(b, 4, y + 2, g.width - 8, g.frameHeight - 4, 0xFF0E1012);
        const int knob = y + 2 + f * (g.frameHeight - 12) / (g.frames - 1);
        Plate(b, 2, knob, g.width - 4, 8, 0xFF5A616B, false);
    }
}

// The browser's scroll bar lies across the list: its decrement switch
// points left, its increment switch right.
void ScrollArrows(CWynBmp& b, const tagN6BitmapGeometry& g) {
    for (int f = 0; f < 4; ++f) {
        const int y = f * g.frameHeight;
        const bool pressed = f % 2 == 1, left = f < 2;
        Plate(b, 0, y, g.width, g.frameHeight, 0xFF30353D, pressed);
        for (int k = 0; k < 3; ++k)
            for (int i = -k; i <= k; ++i)
                b.SetPixel(left ? 4 + k : g.width - 5 - k, y + g.frameHeight / 2 + i,
                           pressed ? kTitle : kLabel);
    }
}

// ---- The keyboard and the wheels.

// White keys of 676 px: 52 keys from A0 (21) to C8 (108), 13 px each.
void Keyboard(CWynBmp& b) {
    const int w = b.GetWidth(), h = kN6KeyboardHeight;
    const int whiteW = 13;
    static const int kBlackAfter[7] = {1, 0, 1, 1, 0, 1, 1};  // A B C D E F G: black key after?
    for (int pic = 0; pic < 8; ++pic) {
        const int y0 = pic * h;
        b.FillRect(0, y0, w, y0 + h, 0xFF0A0B0D);
        // Picture k shows down every key whose mask is in k (white keys
        // alternate masks 1 and 4, black keys 2): the keyboard control
        // copies slices of them (plugin/N6KeyboardLayout).
        for (int k = 0; k < 52; ++k) {
            const bool down = pic & (k % 2 ? 4 : 1);
            const int x = k * whiteW;
            for (int j = 0; j < h - 1; ++j) {
                const int shade = down ? 200 - j / 3 : 236 - (j > h - 8 ? (j - (h - 8)) * 10 : 0);
                for (int i = 1; i < whiteW; ++i)
                    b.SetPixel(x + i, y0 + j, 0xFF000000u | (shade << 16) | (shade << 8) | (shade + 4 > 255 ? 255 : shade + 4));
            }
            if (down)
                for (int i = 1; i < whiteW; ++i) b.SetPixel(x + i, y0 + h - 3, kAmber);
        }
        for (int k = 0; k < 51; ++k) {
            if (!kBlackAfter[k % 7]) continue;
            const bool down = (pic >> 1) & 1;
            const int x = k * whiteW + whiteW - 4;
            for (int j = 0; j < 44; ++j)
                for (int i = 0; i < 9; ++i) {
                    const int light = down ? 30 : (i < 2 ? 70 : 38) - (j > 38 ? 10 : 0);
                    b.SetPixel(x + i, y0 + j, 0xFF000000u | (light << 16) | (light << 8) | (light + 4));
                }
            if (down)
                for (int i = 1; i < 8; ++i) b.SetPixel(x + i, y0 + 41, kAmber);
        }
    }
}

void Wheel(CWynBmp& b, const tagN6BitmapGeometry& g) {
    for (int f = 0; f < g.frames; ++f) {
        const int y0 = f * g.frameHeight;
        const double phase = f * 1.6;
        for (int j = 0; j < g.frameHeight; ++j) {
            // A cylinder seen from the front: light in the middle, ribs moving.
            const double t = (j + 0.5) / g.frameHeight * 2 - 1;
            const int base = static_cast<int>(70 * std::sqrt(std::max(0.0, 1 - t * t)));
            const bool rib = static_cast<int>(std::floor((std::asin(std::clamp(t, -1.0, 1.0)) * 20 + phase))) % 3 == 0;
            for (int i = 0; i < g.width; ++i) {
                const int side = (i == 0 || i == g.width - 1) ? -20 : 0;
                const int v = std::clamp(base + 20 + side - (rib ? 14 : 0), 0, 255);
                b.SetPixel(i, y0 + j, 0xFF000000u | (v << 16) | (v << 8) | (v + 6 > 255 ? 255 : v + 6));
            }
        }
        // The marker line at the wheel's position.
        const int marker = y0 + g.frameHeight - 4 - f * (g.frameHeight - 8) / (g.frames - 1);
        for (int i = 2; i < g.width - 2; ++i) b.SetPixel(i, marker, kAmber);
    }
}

// ---- Fonts.

void GlyphAt(CWynBmp& b, int x, int y, unsigned char c, uint32_t colour, int scale, bool leftAlign) {
    int left = 0, ink = 0;
    N6PixelGlyphInk(c, &left, &ink);
    const int shift = leftAlign ? left : 0;
    for (int gy = 0; gy < kN6PixelGlyphHeight; ++gy)
        for (int gx = 0; gx < kN6PixelGlyphWidth; ++gx)
            if (N6PixelGlyphBit(c, gx, gy))
                for (int sy = 0; sy < scale; ++sy)
                    for (int sx = 0; sx < scale; ++sx)
                        b.SetPixel(x + (gx - shift) * scale + sx, y + gy * scale + sy, colour);
}

// 3 x 5 glyphs for the 4-pixel font: digits, letters (upper case) and signs.
struct SmallGlyph {
    char c;
    const char* rows[5];
};
const SmallGlyph kSmall[] = {
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"##.", "..#", ".#.", "#..", "###"}}, {'3', {"##.", "..#", ".#.", "..#", "##."}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "##.", "..#", "##."}},
    {'6', {".##", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "##."}},
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", ".##"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {".##", "#..", "#.#", "#.#", ".##"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", ".#."}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
    {'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'Q', {".#.", "#.#", "#.#", "##.", ".##"}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {".##", "#..", ".#.", "..#", "##."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {'-', {"...", "...", "###", "...", "..."}}, {'+', {"...", ".#.", "###", ".#.", "..."}},
    {'.', {"...", "...", "...", "...", ".#."}}, {':', {"...", ".#.", "...", ".#.", "..."}},
    {'/', {"..#", "..#", ".#.", "#..", "#.."}}, {'%', {"#.#", "..#", ".#.", "#..", "#.#"}},
    {'#', {"#.#", "###", "#.#", "###", "#.#"}}, {'_', {"...", "...", "...", "...", "###"}},
};

void SmallGlyphAt(CWynBmp& b, int x, int y, unsigned char c, uint32_t colour) {
    if (c == 2) c = '+';
    if (c == 4) c = '-';
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    for (const SmallGlyph& g : kSmall) {
        if (static_cast<unsigned char>(g.c) != c) continue;
        for (int r = 0; r < 5; ++r)
            for (int k = 0; k < 3; ++k)
                if (g.rows[r][k] == '#') b.SetPixel(x + k, y + r, colour);
    }
}

void FontFixed(CWynBmp& b, const tagN6BitmapGeometry& g) {
    const uint32_t ink = 0xFFE4E8EC;
    for (int c = 1; c < 128; ++c) {
        const int y = c * g.frameHeight;
        if (g.width == 4)
            SmallGlyphAt(b, 0, y + 2, static_cast<unsigned char>(c), ink);
        else if (g.width >= 10)
            GlyphAt(b, 0, y + 1, static_cast<unsigned char>(c), ink, 2, false);
        else
            GlyphAt(b, 0, y + (g.frameHeight - kN6PixelGlyphHeight) / 2, static_cast<unsigned char>(c), ink, 1, false);
    }
}

void FontCells(CWynBmp& b, const tagN6BitmapGeometry& g, const char* codes, uint32_t ink) {
    for (int i = 0; i < g.frames && codes[i]; ++i)
        GlyphAt(b, 0, i * g.frameHeight + (g.frameHeight - kN6PixelGlyphHeight) / 2,
                static_cast<unsigned char>(codes[i]), ink, 1, false);
}

// The controller-number font: '-' and the digits, 4 x 7 each at the cell's
// left, so two cells of 5 sit inside the controller map's 16-pixel boxes.
void FontCC(CWynBmp& b, const tagN6BitmapGeometry& g, uint32_t ink) {
    static const char* const kGlyphs[11][7] = {
        {"....", "....", "....", "####", "....", "....", "...."},
        {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."},
        {"..#.", ".##.", "..#.", "..#.", "..#.", "..#.", ".###"},
        {".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"},
        {"###.", "...#", "...#", ".##.", "...#", "...#", "###."},
        {"#..#", "#..#", "#..#", "####", "...#", "...#", "...#"},
        {"####", "#...", "###.", "...#", "...#", "#..#", ".##."},
        {".##.", "#...", "#...", "###.", "#..#", "#..#", ".##."},
        {"####", "...#", "..#.", "..#.", ".#..", ".#..", ".#.."},
        {".##.", "#..#", "#..#", ".##.", "#..#", "#..#", ".##."},
        {".##.", "#..#", "#..#", ".###", "...#", "...#", ".##."},
    };
    for (int i = 0; i < g.frames && i < 11; ++i) {
        const int top = i * g.frameHeight + (g.frameHeight - 7) / 2;
        for (int r = 0; r < 7; ++r)
            for (int k = 0; k < 4; ++k)
                if (kGlyphs[i][r][k] == '#') b.SetPixel(k, top + r, ink);
    }
}

void FontProportional(CWynBmp& b, const tagN6BitmapGeometry& g) {
    for (int c = 1; c < 128; ++c)
        GlyphAt(b, 0, c * g.frameHeight + kN6ListFontTop, static_cast<unsigned char>(c), 0xFFFFFFFF, 1, true);
}

// ---- Bars, cards and titles.

void BarCover(CWynBmp& b) {
    const int w = b.GetWidth(), h = b.GetHeight();
    b.FillRect(0, 0, w, h, 0x00000000);
    // A frame only: the meter shows inside it.
    for (int i = 0; i < w; ++i) {
        b.SetPixel(i, 0, kEdgeDark);
        b.SetPixel(i, h - 1, Shade(kEdgeLight, -10));
    }
    for (int j = 0; j < h; ++j) {
        b.SetPixel(0, j, kEdgeDark);
        b.SetPixel(w - 1, j, Shade(kEdgeLight, -10));
    }
}

void BarMeter(CWynBmp& b) {
    const int w = b.GetWidth(), h = b.GetHeight();
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j)
            b.SetPixel(i, j, Shade(Mix(kCyan, kAmber, i * 256 / std::max(w, 1)), j == 0 ? 30 : -j * 6));
}

// The zone bar's whole face: its control draws nothing under it. Recesses
// sit under the meter (3, 15; 104 x 6) and under the two three-character
// readouts of the ends (53, 4 and 80, 4) where the MIDI page places them.
void ZoneBarCover(CWynBmp& b) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Panel(b, 0, 0, w, h);
    Bevel(b, 0, 0, w, h, false);
    Well(b, 3, 15, w - 6, 6);
    Well(b, 52, 3, 20, 11, kLcdBack);
    Well(b, 79, 3, 20, 11, kLcdBack);
    Text(b, 5, 5, "ZONE", kLabel);
    Text(b, 73, 5, "-", kLabel);
}

void Title(CWynBmp& b, const std::string& name) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Panel(b, 0, 0, w, h, 0xFF22262C, 0xFF1A1D21);
    Text(b, 3, (h - 7) / 2, LabelFromName(name), kTitle);
}

// ---- One bitmap.

int BitmapIndex(const std::string& name) {
    for (int i = 0; i < CN6ResourceManager::kBmpCount; ++i)
        if (name == CN6ResourceManager::sm_asBmpName[i]) return i;
    return -1;
}

bool Draw(CWynBmp& b, const std::string& name, const tagN6BitmapGeometry& g) {
    if (!b.Create(g.width, g.Height())) return false;
    if (DrawUpperArt(b, name)) return true;
    if (n6gen::DrawPageArt(b, name, g)) return true;
    if (n6gen::DrawFilterAmpArt(b, name, g)) return true;
    if (n6gen::DrawOscArt(b, name, g)) return true;
    if (n6gen::DrawFxTypeArt(b, name, g)) return true;
    if (n6gen::DrawFxRoutingArt(b, name, g)) return true;
    if (n6gen::DrawBrowserArt(b, name, g)) return true;
    if (n6gen::DrawEasyArt(b, name, g)) return true;
    if (n6gen::DrawMainMidiArt(b, name, g)) return true;
    switch (g.kind) {
        case N6BitmapKind::kPanel:
            if (name == "LayerBackLower") LowerStrip(b);
            else if (name == "LayerBackAboutForVx") AboutPicture(b);
            else if (name == "LayerBackN6Card") CardPicture(b, false);
            else if (name == "LayerBackJ4FD_1") CardPicture(b, true);
            else if (name == "LayerBackLeft") LeftLayerPanel(b);
            else if (name == "LayerBackRight") RightLayerPanel(b);
            else if (name == "LayerBackGlobal") GlobalLayerPanel(b);
            else PagePanel(b, name);
            break;
        case N6BitmapKind::kKnobCover: KnobCover(b, name); break;
        case N6BitmapKind::kKnobMeter: KnobMeter(b, BitmapIndex(name), Contains(name, "Signed") && !Contains(name, "Unsigned")); break;
        case N6BitmapKind::kSwitch: SwitchFrames(b, name, g); break;
        case N6BitmapKind::kActivityLight: ActivityLightFrames(b, name, g); break;
        case N6BitmapKind::kButton: ButtonFrames(b, name, g); break;
        case N6BitmapKind::kFontFixed: FontFixed(b, g); break;
        case N6BitmapKind::kFontCC: FontCC(b, g, 0xFFE4E8EC); break;
        case N6BitmapKind::kFontDigits: FontCells(b, g, "0123456789ABUC", 0xFFE4E8EC); break;
        case N6BitmapKind::kFontProportional: FontProportional(b, g); break;
        case N6BitmapKind::kKeyboard: Keyboard(b); break;
        case N6BitmapKind::kWheel: Wheel(b, g); break;
        case N6BitmapKind::kValueBarCover: BarCover(b); break;
        case N6BitmapKind::kZoneBarCover: ZoneBarCover(b); break;
        case N6BitmapKind::kValueBarMeter:
        case N6BitmapKind::kZoneBarMeter: BarMeter(b); break;
        case N6BitmapKind::kSlideSwitch: SlideFrames(b, g); break;
        case N6BitmapKind::kScrollArrows: ScrollArrows(b, g); break;
        case N6BitmapKind::kCard:
        case N6BitmapKind::kCardDetail: break;  // the browser's art draws them
        case N6BitmapKind::kTitle: Title(b, name); break;
    }
    return true;
}

bool WriteBitmap(const std::string& dir, const char* name) {
    tagN6BitmapGeometry g{};
    if (!N6GetBitmapGeometry(name, &g)) return false;
    CWynBmp bmp;
    if (!Draw(bmp, name, g)) return false;
    unsigned char* data = nullptr;
    unsigned long size = 0;
    if (!bmp.EncodePNG(&data, &size)) return false;
    const bool ok = n6gen::WriteResourceFile(dir, std::string(name) + ".png", data, size);
    CWynBmp::FreeEncoded(data);
    return ok;
}

bool WriteGroup(const std::string& dir, const char* names, long count, long stride) {
    for (long i = 0; i < count; ++i)
        if (!WriteBitmap(dir, names + i * stride)) return false;
    return true;
}

bool GenerateBitmaps(const std::string& dir) {
    using M = CN6ResourceManager;
    return WriteGroup(dir, M::sm_asBmpName[0], M::kBmpCount, M::kBmpNameStride) &&
           WriteGroup(dir, M::sm_asCardBmpName[0], M::kCardBmpCount, M::kBmpNameStride) &&
           WriteGroup(dir, M::sm_asAboutBmpName[0], M::kAboutBmpCount, M::kBmpNameStride);
}

}  // namespace

N6GEN_STEP("bitmaps", GenerateBitmaps);
