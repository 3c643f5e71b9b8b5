/*
 * Paints control panel artwork pixel by pixel into bitmaps, writes pixel-font text and derives
 * captions from bitmap names. Colours go through Mix and Shade, and translucent strokes go through
 * Over, which clips to the bitmap. Larger shapes build on smaller ones: a well ends in a bevel, a
 * heading in a groove. Nothing is kept between calls, and the grain comes from a hash of the
 * coordinates, so the same calls give the same picture.
 */
#include "tools/gen/GenArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "plugin/N6PixelFont.h"
#include "toolkit/CWynBmp.h"
#include "editor/controls/N6KnobDials.h"
#include "toolkit/CWynDrawContext.h"

namespace n6art {

namespace {

// Unsigned arithmetic wraps by definition, so a position gives the same value on every platform.
uint32_t Hash(uint32_t x, uint32_t y) {
    uint32_t h = x * 374761393u + y * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

int Channel(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 255); }

uint32_t Pack(int r, int g, int b) {
    auto clamp = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    return 0xFF000000u | (clamp(r) << 16) | (clamp(g) << 8) | clamp(b);
}

// Blends colour over the pixel with the given alpha (0..255).
void Over(CWynBmp& bmp, int x, int y, uint32_t colour, int alpha) {
    // Outlines may reach past the bitmap, as the bevel around a well at the edge does; those
    // pixels are dropped.
    if (x < 0 || y < 0 || x >= bmp.GetWidth() || y >= bmp.GetHeight()) return;
    // The result is made opaque even where the pixel was clear before.
    bmp.SetPixel(x, y, Mix(bmp.GetPixel(x, y), colour, alpha) | 0xFF000000u);
}

}  // namespace

// The weight w is out of 256: 0 gives a and 256 gives b exactly, while 255 stops just short (black
// towards white gives 254). Alpha is mixed like the colours.
uint32_t Mix(uint32_t a, uint32_t b, int w) {
    auto m = [&](int shift) { return (Channel(a, shift) * (256 - w) + Channel(b, shift) * w) >> 8; };
    return (static_cast<uint32_t>(m(24)) << 24) | (static_cast<uint32_t>(m(16)) << 16) |
           (static_cast<uint32_t>(m(8)) << 8) | static_cast<uint32_t>(m(0));
}

// Adds d to each colour and keeps the alpha. Channels are clamped one by one, so a strong shift
// near black or white also changes the hue.
uint32_t Shade(uint32_t c, int d) {
    return (c & 0xFF000000u) | (Pack(Channel(c, 16) + d, Channel(c, 8) + d, Channel(c, 0) + d) & 0xFFFFFF);
}

void Panel(CWynBmp& bmp, int x, int y, int w, int h, uint32_t top, uint32_t bottom) {
    for (int j = 0; j < h; ++j) {
        // The last row stops short of bottom: with h = 4 the weights are 0, 64, 128 and 192.
        const uint32_t row = Mix(top, bottom, h > 1 ? j * 256 / h : 0);
        // Grain: mostly along the rows, as brushed metal.
        const int rowGrain = static_cast<int>(Hash(7, y + j) % 5) - 2;
        for (int i = 0; i < w; ++i) {
            // Row grain of -2..2 and pixel grain of -1..1 add up to at most 3 either way. Both are
            // keyed to bitmap coordinates, so the pattern runs on across panels that touch.
            const int grain = rowGrain + static_cast<int>(Hash(x + i, y + j) % 3) - 1;
            bmp.SetPixel(x + i, y + j, Shade(row, grain));
        }
    }
}

void Bevel(CWynBmp& bmp, int x, int y, int w, int h, bool sunk) {
    // Light falls from the top left; swapping the two edge colours makes the same frame look sunk.
    const uint32_t light = sunk ? kEdgeDark : kEdgeLight, dark = sunk ? kEdgeLight : kEdgeDark;
    for (int i = 0; i < w; ++i) {
        Over(bmp, x + i, y, light, 200);
        Over(bmp, x + i, y + h - 1, dark, 200);
    }
    for (int j = 0; j < h; ++j) {
        Over(bmp, x, y + j, light, 150);
        Over(bmp, x + w - 1, y + j, dark, 150);
    }
}

void Well(CWynBmp& bmp, int x, int y, int w, int h, uint32_t fill) {
    bmp.FillRect(x, y, x + w, y + h, fill);
    for (int k = 0; k < 3; ++k) {
        // The shadow under the top and left edges fades inwards over three pixels, with alphas
        // 110, 75 and 40.
        const int a = 110 - k * 35;
        for (int i = k; i < w - k; ++i) Over(bmp, x + i, y + k, 0xFF000000, a);
        for (int j = k; j < h - k; ++j) Over(bmp, x + k, y + j, 0xFF000000, a);
    }
    // The rim lies one pixel outside the given box, so neighbours need to leave room for it.
    Bevel(bmp, x - 1, y - 1, w + 2, h + 2, true);
}

void Plate(CWynBmp& bmp, int x, int y, int w, int h, uint32_t colour, bool pressed) {
    for (int j = 0; j < h; ++j) {
        // A raised plate darkens downwards, a pressed one lightens. With h = 24 the lift runs from
        // 14 to -9 when raised and from -6 to 1 when pressed.
        const int lift = pressed ? -6 + j * 8 / std::max(h, 1) : 14 - j * 24 / std::max(h, 1);
        for (int i = 0; i < w; ++i) {
            // Rounded corners: the corner pixels stay as they are.
            const bool corner = (i == 0 || i == w - 1) && (j == 0 || j == h - 1);
            if (!corner) bmp.SetPixel(x + i, y + j, Shade(colour, lift));
        }
    }
    // The edge lines skip the corners too, else they would fill in the rounding.
    for (int i = 1; i < w - 1; ++i) {
        Over(bmp, x + i, y, pressed ? kEdgeDark : 0xFFFFFFFF, pressed ? 160 : 70);
        Over(bmp, x + i, y + h - 1, kEdgeDark, 190);
    }
    for (int j = 1; j < h - 1; ++j) {
        Over(bmp, x, y + j, kEdgeDark, 120);
        Over(bmp, x + w - 1, y + j, kEdgeDark, 190);
    }
}

void Screw(CWynBmp& bmp, int cx, int cy) {
    for (int j = -3; j <= 3; ++j) {
        for (int i = -3; i <= 3; ++i) {
            const int d2 = i * i + j * j;
            // The limit of 10 keeps (3, 1) and drops (3, 2), which rounds the seven-pixel square
            // into a disc.
            if (d2 > 10) continue;
            // Brightness falls from 102 at the upper left of the disc to 38 at the lower right.
            const int light = 70 - (i + j) * 8;
            bmp.SetPixel(cx + i, cy + j, Pack(light, light + 2, light + 6));
        }
    }
    for (int k = -2; k <= 2; ++k) bmp.SetPixel(cx + k, cy + k, 0xFF1A1C20);
    Over(bmp, cx - 3, cy - 3, 0xFF000000, 80);
}

void Led(CWynBmp& bmp, int cx, int cy, uint32_t colour, bool on) {
    // An unlit lamp keeps about a quarter of its colour.
    const uint32_t body = on ? colour : Mix(colour, 0xFF101010, 190);
    for (int j = -4; j <= 4; ++j) {
        for (int i = -4; i <= 4; ++i) {
            const int d2 = i * i + j * j;
            // Only a lit lamp has the faint halo around its body, and a lighter cross of five
            // pixels at its centre.
            if (on && d2 <= 16 && d2 > 5) Over(bmp, cx + i, cy + j, colour, 60);
            if (d2 <= 5) bmp.SetPixel(cx + i, cy + j, d2 <= 1 && on ? Mix(body, 0xFFFFFFFF, 150) : body);
        }
    }
}

void Groove(CWynBmp& bmp, int x, int y, int w) {
    for (int i = 0; i < w; ++i) {
        Over(bmp, x + i, y, 0xFF000000, 150);
        Over(bmp, x + i, y + 1, 0xFFFFFFFF, 28);
    }
}

void DialWindow(CWynBmp& bmp, const tagN6KnobDial& dial) {
    // The ring is clear exactly where the knob draws it (its reach, its
    // sweep); the rest of the window is the well's, the cap inside.
    const double cx = dial.centerX + 0.5, cy = dial.centerY + 0.5, r = dial.radius;
    const double start = N6KnobDials::kStartAngle, end = N6KnobDials::kEndAngle;
    constexpr double kTwoPi = 6.283185307179586;
    for (int j = 0; j < bmp.GetHeight(); ++j)
        for (int i = 0; i < bmp.GetWidth(); ++i) {
            // Distances are taken between pixel centres, hence the halves.
            const double dx = i + 0.5 - cx, dy = j + 0.5 - cy, d = std::sqrt(dx * dx + dy * dy);
            // A rim a pixel wide all round, so the window's edge reads whole.
            if (d > r + 1.2) continue;
            // The cap fills the inner 60% of the radius: with radius 20 the ring lies between 12
            // and 20.
            if (d > r * 0.6) {
                // Bitmap rows count downwards, so dy is negated to make angles grow
                // counter-clockwise. Angles below the end gain a full turn, which makes the sweep
                // one unbroken range from end up to start.
                double a = std::atan2(-dy, dx);
                if (a < end) a += kTwoPi;
                bmp.SetPixel(i, j, d <= r && a <= start ? 0x00000000 : 0xFF111316);
                continue;
            }
            // The cap is lit from the upper left: its rim is shifted by about 12 there and by -12
            // at the lower right.
            const double light = -(dx + dy) / (2 * r);
            bmp.SetPixel(i, j, Shade(0xFF3A4048, static_cast<int>(light * 30)));
        }
    bmp.SetPixel(static_cast<int>(cx), static_cast<int>(cy) - 5, kTitle);
    bmp.SetPixel(static_cast<int>(cx), static_cast<int>(cy) - 4, kTitle);
}

// Must advance as Text does, or centred text shifts. The gap after the last character is left out
// here but counted in Text's result: glyphs 5 and 3 wide at scale 2 measure 18, while Text returns
// 20.
int TextWidth(const std::string& text, int scale) {
    int w = 0;
    for (unsigned char c : text) {
        int left = 0, ink = 0;
        N6PixelGlyphInk(c, &left, &ink);
        w += (c == ' ' ? 3 : ink + 1) * scale;
    }
    return w > 0 ? w - scale : 0;
}

int Text(CWynBmp& bmp, int x, int y, const std::string& text, uint32_t colour, int scale) {
    const int start = x;
    for (unsigned char c : text) {
        int left = 0, ink = 0;
        N6PixelGlyphInk(c, &left, &ink);
        if (c == ' ') {
            x += 3 * scale;
            continue;
        }
        for (int gy = 0; gy < kN6PixelGlyphHeight; ++gy)
            for (int gx = left; gx < left + ink; ++gx)
                if (N6PixelGlyphBit(c, gx, gy))
                    for (int sy = 0; sy < scale; ++sy)
                        for (int sx = 0; sx < scale; ++sx)
                            bmp.SetPixel(x + (gx - left) * scale + sx, y + gy * scale + sy, colour);
        x += (ink + 1) * scale;
    }
    return x - start;
}

void TextCentred(CWynBmp& bmp, int x, int y, int w, int h, const std::string& text,
                 uint32_t colour, int scale) {
    // Text that is too wide loses characters from its end, possibly all of them, until a margin of
    // two pixels is left.
    std::string t = text;
    while (!t.empty() && TextWidth(t, scale) > w - 2) t.pop_back();
    Text(bmp, x + (w - TextWidth(t, scale)) / 2, y + (h - 7 * scale) / 2, t, colour, scale);
}

void Heading(CWynBmp& bmp, int x, int y, int w, const std::string& text, uint32_t colour) {
    const int tw = Text(bmp, x, y, text, colour);
    // The groove starts four pixels after the text's advance and ends at x + w; with w = 100 and
    // tw = 30 it is 66 long. A heading that leaves no room gets none.
    if (x + tw + 4 < x + w) Groove(bmp, x + tw + 4, y + 3, w - tw - 4);
}

std::string LabelFromName(const std::string& name) {
    // The first match wins, so a longer prefix must stand before any prefix it begins with:
    // "SwitchLightMain", then "SwitchLight", then "Switch".
    static const char* const kPrefixes[] = {
        "BrowserSwitch", "BrowserButton", "BrowserBitmap", "BrowserScrollBarArrow",
        "SwitchTrackUtil", "SwitchTrackSmallNum", "SwitchTrackNum", "SwitchLightMain",
        "SwitchLightMidi", "SwitchLight", "SwitchMgWaveForm", "SwitchEgSelect", "SwitchSelectFx",
        "SwitchSelectEdit", "SwitchMidiFilter", "SwitchOscMode", "SwitchRouting", "SwitchAssign",
        "SwitchOctave", "SwitchMenu", "SwitchMode", "SwitchTab", "Switch", "ContainerBack", "PartsBack",
        "ValueBarCover", "ValueBarMeter", "KnobCover", "KnobMeter", "Button", "LayerBack",
    };
    std::string s = name;
    for (const char* p : kPrefixes) {
        if (s.rfind(p, 0) == 0) {
            s = s.substr(std::strlen(p));
            break;
        }
    }
    // Browser switches carry their browser's code before the word
    // ("BrowserSwitchCBCard_01" -> "CARD 01").
    if (name.rfind("BrowserSwitch", 0) == 0)
        for (size_t k = 2; k + 1 < s.size() && k <= 3; ++k)
            if (std::isupper(static_cast<unsigned char>(s[k])) && std::islower(static_cast<unsigned char>(s[k + 1]))) {
                // The word starts at the first capital followed by a small letter, looked for only
                // after a code of two or three characters.
                s = s.substr(k);
                break;
            }
    // Tabs carry their number before the word.
    if (name.rfind("SwitchTab", 0) == 0 && !s.empty() && std::isdigit(static_cast<unsigned char>(s[0])))
        s = s.substr(1);
    // Each tail is tried once, in this order. "DarkGrey" must come before "Grey", which would
    // otherwise leave "Dark" behind; "ForVx" goes first, so "PlayGreyForVx" loses both.
    for (const char* tail : {"ForVx", "DarkGrey", "Grey"}) {
        const size_t at = s.rfind(tail);
        if (at != std::string::npos && at + std::strlen(tail) == s.size()) s.erase(at);
    }
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '_') {
            out += ' ';
            continue;
        }
        const bool upper = std::isupper(static_cast<unsigned char>(c));
        // A space goes in only where a capital follows something else, so runs of capitals stay
        // together: "PlayAll" becomes "PLAY ALL" and "Osc1Mode" becomes "OSC1 MODE", but
        // "MIDIFilter" becomes "MIDIFILTER".
        if (i > 0 && upper && !std::isupper(static_cast<unsigned char>(s[i - 1])) && out.back() != ' ')
            out += ' ';
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace n6art
