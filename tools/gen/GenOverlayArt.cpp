#include "tools/gen/GenOverlayArt.h"

#include <algorithm>
#include <string>

#include "editor/layers/N6OverlayLayerGeometry.h"
#include "toolkit/CWynBmp.h"
#include "tools/gen/GenArt.h"

namespace n6art {

namespace {

// The names printed under the cards of the first group.
const char* const kCardNames[kN6CardGhosts] = {
    "PRESET", "PIANOS", "ORGAN",  "BRASS", "STRING",     "ORCHESTRA", "PADS",
    "SYNTH LEAD", "BASS", "DRUM KITS", "VOICE", "GUITAR", "SFX", "WORLD",
    "MALLET", "ELECTRONIC", "RETRO", "CINEMATIC", "HITS", "AMBIENT PADS", "GROOVE",
};

const uint32_t kCardHue[] = {kAmber, kCyan, 0xFF8CD65A, 0xFFD46BE0, 0xFFE2483D, 0xFFF2D14B};

// Appended rather than "0" + string: GCC 12 reports a false overlap there.
std::string CardNumber(int card) {
    std::string text = card < 10 ? "0" : "";
    return text += std::to_string(card);
}

// Darkens every pixel of the rect and makes it translucent: what lies
// under the overlay stays faintly visible.
void Veil(CWynBmp& b, int x, int y, int w, int h, uint32_t colour) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) b.SetPixel(i, j, colour);
}

void Frame(CWynBmp& b, int x, int y, int w, int h) {
    Panel(b, x, y, w, h, 0xFF2B3038, 0xFF191C21);
    Bevel(b, x, y, w, h, false);
    Bevel(b, x + 1, y + 1, w - 2, h - 2, false);
    Screw(b, x + 8, y + 8);
    Screw(b, x + w - 9, y + 8);
    Screw(b, x + 8, y + h - 9);
    Screw(b, x + w - 9, y + h - 9);
}

// A memory card seen from the front: a moulded body, a printed label with
// the card's number, and the contacts along its lower edge.
void CardFace(CWynBmp& b, const tagN6CtrlGhostParam& r, int card) {
    const uint32_t hue = kCardHue[card % 6];
    Well(b, r.x - 3, r.y - 3, r.width + 6, r.height + 6, 0xFF0B0C0E);
    Plate(b, r.x, r.y, r.width, r.height, 0xFF30353D, false);
    // The notch of the upper right corner.
    for (int k = 0; k < 6; ++k)
        for (int i = r.width - 6 + k; i < r.width; ++i) b.SetPixel(r.x + i, r.y + k, 0xFF0B0C0E);
    const int lx = r.x + 5, ly = r.y + 8, lw = r.width - 10, lh = 34;
    b.FillRect(lx, ly, lx + lw, ly + lh, Mix(0xFFE8E4DA, hue, 40));
    b.FillRect(lx, ly, lx + lw, ly + 6, hue);
    TextCentred(b, lx, ly + 8, lw, lh - 8, CardNumber(card), 0xFF202328, 2);
    Groove(b, r.x + 4, r.y + 48, r.width - 8);
    TextCentred(b, r.x, r.y + 51, r.width, 9, "N6", Mix(kLabel, 0xFF000000, 60));
    for (int k = 0; k < 8; ++k) {
        const int cx = r.x + 5 + k * 5;
        b.FillRect(cx, r.y + r.height - 11, cx + 3, r.y + r.height - 3, 0xFFC9A24A);
        b.SetPixel(cx, r.y + r.height - 11, 0xFFF0D890);
    }
}

// A 3.5-inch disk, drawn where a card would be.
void DiskFace(CWynBmp& b, const tagN6CtrlGhostParam& r, int card) {
    const int size = r.width;
    const int x = r.x, y = r.y + (r.height - size) / 2;
    Plate(b, x, y, size, size, 0xFF22262C, false);
    b.FillRect(x + 12, y + 2, x + size - 12, y + 15, 0xFF9AA2AC);
    b.FillRect(x + size - 20, y + 4, x + size - 15, y + 13, 0xFF22262C);
    b.FillRect(x + 6, y + 20, x + size - 6, y + size - 3, Mix(0xFFE8E4DA, kCardHue[card % 6], 40));
    TextCentred(b, x + 6, y + 22, size - 12, size - 27, CardNumber(card), 0xFF202328, 2);
}

void NamePlate(CWynBmp& b, const tagN6CtrlGhostParam& r, const char* name) {
    b.FillRect(r.x, r.y, r.x + r.width, r.y + r.height, 0xFF121418);
    TextCentred(b, r.x, r.y, r.width, r.height, name, kTitle);
}

}  // namespace

void AboutPicture(CWynBmp& b) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Veil(b, 0, 0, w, h, 0);
    Frame(b, 0, 0, w, h);
    Text(b, 28, 30, "N6", kTitle, 6);
    Text(b, 28 + TextWidth("N6", 6) + 10, 30, "Vx", kAmber, 6);
    Text(b, 30, 82, "SAMPLE-BASED WORKSTATION SYNTHESIZER", kLabel);
    Groove(b, 28, 98, w - 56);
    // A row of keys under the brand, as on the instrument itself.
    const int keys = 36, kw = 9, kx = (w - keys * kw) / 2, ky = 118;
    for (int k = 0; k < keys; ++k) {
        b.FillRect(kx + k * kw, ky, kx + k * kw + kw - 1, ky + 44, 0xFFE4E6EA);
        b.FillRect(kx + k * kw, ky + 40, kx + k * kw + kw - 1, ky + 44, 0xFFB8BCC4);
    }
    static const bool kBlackAfter[7] = {true, true, false, true, true, true, false};  // C..B
    for (int k = 0; k < keys - 1; ++k)
        if (kBlackAfter[k % 7]) b.FillRect(kx + k * kw + 6, ky, kx + k * kw + 12, ky + 27, 0xFF16181C);
    Bevel(b, kx - 1, ky - 1, keys * kw + 1, 46, true);
    // The recess the layer writes its three lines into, ending where they end.
    const int right = kN6AboutTextRight - N6AboutLeft();
    const int top = kN6AboutTextTop - N6AboutTop();
    tagN6BitmapGeometry font{};
    N6GetBitmapGeometry("TextW6H9", &font);
    const int lines = kN6AboutTextLines * (font.frameHeight + kN6AboutLineGap);
    Well(b, 210, top - 6, right + 8 - 210, lines + 10, 0xFF0E1013);
    Led(b, 36, top + 4, kCyan, true);
    Text(b, 48, top + 1, "VELTOR", kTitle);
    Text(b, 36, top + 16, "CLICK TO CLOSE", Mix(kLabel, 0xFF000000, 90));
}

void CardPicture(CWynBmp& b, bool disks) {
    const int w = b.GetWidth(), h = b.GetHeight();
    Veil(b, 0, 0, w, h, 0xB0000000);
    int left = w, right = 0, bottom = 0;
    for (int i = 0; i < kN6CardGhosts; ++i)
        for (const tagN6CtrlGhostParam& r : {kN6CardGhostRows[i], kN6CardNameGhostRows[i]}) {
            left = std::min(left, r.x);
            right = std::max(right, r.x + r.width);
            bottom = std::max(bottom, r.y + r.height);
        }
    // The frame stands as far from both sides of the window (and from the
    // layer's top and bottom); the cards keep their places on its left, a
    // reader column fills its right.
    const int px = left - 22, py = 4, pw = w - 2 * px, ph = h - 2 * py;
    Frame(b, px, py, pw, ph);
    Text(b, px + 20, py + 8, disks ? "DISK LIBRARY" : "MEMORY CARDS", kTitle);
    for (int i = 0; i < kN6CardGhosts; ++i) {
        if (disks)
            DiskFace(b, kN6CardGhostRows[i], i);
        else
            CardFace(b, kN6CardGhostRows[i], i);
        NamePlate(b, kN6CardNameGhostRows[i], kCardNames[i]);
    }
    // The reader: a slot with its lamp, and how to use the overlay.
    const int cx = right + 14, cw = px + pw - 16 - cx, top = kN6CardGhostRows[0].y;
    for (int j = top; j < bottom; ++j) {
        b.SetPixel(cx - 6, j, 0xFF0B0C0E);
        b.SetPixel(cx - 5, j, 0xFF353B44);
    }
    Well(b, cx, top, cw, 30, 0xFF0E1013);
    b.FillRect(cx + 8, top + 13, cx + cw - 8, top + 17, 0xFF000000);
    Led(b, cx + cw - 9, top + 6, kCyan, true);
    TextCentred(b, cx, top + 34, cw, 9, disks ? "DRIVE" : "SLOT", kTitle);
    const char* const hint[3] = {"CLICK A", disks ? "NAME TO" : "CARD TO", "BROWSE IT"};
    for (int k = 0; k < 3; ++k) TextCentred(b, cx, top + 60 + 12 * k, cw, 9, hint[k], kLabel);
    const char* const close[3] = {"CLICK", "ELSEWHERE", "TO CLOSE"};
    for (int k = 0; k < 3; ++k)
        TextCentred(b, cx, bottom - 33 + 12 * k, cw, 9, close[k], Mix(kLabel, 0xFF000000, 90));
}

}  // namespace n6art
