/*
 * Judges a drawn picture by comparing its pixels channel by channel. Text is checked by drawing it
 * again into a mask, which tells strokes from gaps, and sliding that mask over the picture until
 * the stroke pixels share one colour and the gaps contrast with it. TextReadsClear starts from the
 * place FindText gives and then examines a margin around it, while plain ground and strip frames
 * are compared straight from the pixels. No state is kept between calls.
 */
#include "tests/support/PictureChecks.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "toolkit/CWynBmp.h"
#include "toolkit/WynUiText.h"

namespace n6test {

namespace {

// Further apart than this per channel, two pixels are not the same ground
// (a panel's grain and gradient stay well inside it).
constexpr int kGrain = 16;
// An ink at least this far from its ground on some channel reads as print.
constexpr int kContrast = 40;

int Channel(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

// The largest difference on any of the three low bytes; the top byte, alpha, is not counted.
// 0x203040 against 0x20305A gives 26, which is too far apart for one ground and too close for
// print.
int Distance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift : {16, 8, 0}) d = std::max(d, std::abs(Channel(a, shift) - Channel(b, shift)));
    return d;
}

// A row-by-row map of the pixels the text's strokes cover. At does not check its range, so callers
// keep i within width and j within kWynUiTextHeight.
struct tagInk {
    int width = 0;
    std::vector<bool> set;  // width x kWynUiTextHeight
    bool At(int i, int j) const { return set[static_cast<size_t>(j * width + i)]; }
};

// Draws the text in opaque white on a fresh bitmap and takes each pixel that is not zero as ink,
// so it relies on the bitmap starting out all zero.
tagInk InkOf(const char* text) {
    tagInk ink;
    ink.width = WynUiTextWidth(text);
    if (ink.width <= 0) return ink;
    CWynBmp mask;
    if (!mask.Create(ink.width, kWynUiTextHeight)) return ink;
    WynUiDrawText(&mask, 0, 0, text, 0xFFFFFFFF);
    ink.set.resize(static_cast<size_t>(ink.width * kWynUiTextHeight));
    for (int j = 0; j < kWynUiTextHeight; ++j)
        for (int i = 0; i < ink.width; ++i) ink.set[static_cast<size_t>(j * ink.width + i)] = mask.GetPixel(i, j) != 0;
    return ink;
}

uint32_t Rgb(const CWynBmp& image, int x, int y) { return image.GetPixel(x, y) & 0xFFFFFF; }

// The text's ink at (x, y): one colour, standing out from every pixel
// between its strokes.
bool PrintedAt(const CWynBmp& image, const tagInk& ink, int x, int y, uint32_t* colour) {
    // Ink colours must be equal, not just close, so a single stroke pixel drawn over rejects the
    // place.
    bool first = true;
    uint32_t c = 0;
    for (int j = 0; j < kWynUiTextHeight; ++j)
        for (int i = 0; i < ink.width; ++i) {
            if (!ink.At(i, j)) continue;
            const uint32_t p = Rgb(image, x + i, y + j);
            if (first) c = p;
            else if (p != c) return false;
            first = false;
        }
    // Without any ink, as for spaces alone, there is no colour to hold the gaps against.
    if (first) return false;
    for (int j = 0; j < kWynUiTextHeight; ++j)
        for (int i = 0; i < ink.width; ++i)
            if (!ink.At(i, j) && Distance(Rgb(image, x + i, y + j), c) < kContrast) return false;
    *colour = c;
    return true;
}

// An empty area counts as outside. In a picture 100 wide, x 90 with width 10 fits and x 91 does
// not.
bool Inside(const CWynBmp& image, tagPictureArea a) {
    return a.x >= 0 && a.y >= 0 && a.width > 0 && a.height > 0 && a.x + a.width <= image.GetWidth() &&
           a.y + a.height <= image.GetHeight();
}

}  // namespace

bool Contrasts(uint32_t a, uint32_t b) { return Distance(a, b) >= kContrast; }

// Tries places row by row from the top, each from the left, so the highest match wins. It looks at
// nothing outside the ink box; print hard against the text is left for TextReadsClear to find.
bool FindText(const CWynBmp& image, tagPictureArea area, const char* text, int* x, int* y) {
    const tagInk ink = InkOf(text);
    if (ink.width == 0) return false;
    for (int oy = area.y; oy + kWynUiTextHeight <= area.y + area.height; ++oy)
        for (int ox = area.x; ox + ink.width <= area.x + area.width; ++ox) {
            // The area may reach beyond the picture: places hanging over the edge are passed over,
            // which keeps PrintedAt's reads inside.
            if (ox < 0 || oy < 0 || ox + ink.width > image.GetWidth() || oy + kWynUiTextHeight > image.GetHeight())
                continue;
            uint32_t colour = 0;
            if (!PrintedAt(image, ink, ox, oy, &colour)) continue;
            if (x) *x = ox;
            if (y) *y = oy;
            return true;
        }
    return false;
}

bool TextReadsClear(const CWynBmp& image, tagPictureArea area, const char* text, int margin, std::string* why) {
    int x = 0, y = 0;
    if (!FindText(image, area, text, &x, &y)) {
        if (why) *why = std::string("\"") + text + "\" is not printed whole in its place";
        return false;
    }
    const tagInk ink = InkOf(text);
    // With margin 2, ink 30 wide at x 10 gives a box from x 8 that is 34 wide.
    const tagPictureArea box{x - margin, y - margin, ink.width + 2 * margin, kWynUiTextHeight + 2 * margin};
    if (!Inside(image, box)) {
        if (why) *why = std::string("\"") + text + "\" stands at the picture's edge";
        return false;
    }
    uint32_t colour = 0;
    // Run again only for the colour; FindText has already accepted this place.
    PrintedAt(image, ink, x, y, &colour);
    // The ground around and between the strokes: all alike, none like the ink.
    uint32_t ground = 0;
    bool first = true;
    for (int j = box.y; j < box.y + box.height; ++j)
        for (int i = box.x; i < box.x + box.width; ++i) {
            const int ii = i - x, jj = j - y;
            // The range tests must come before At: ii -1 with jj 1 would otherwise read the last
            // pixel of row 0.
            if (ii >= 0 && jj >= 0 && ii < ink.width && jj < kWynUiTextHeight && ink.At(ii, jj)) continue;
            const uint32_t p = Rgb(image, i, j);
            if (first) ground = p;
            first = false;
            // The first pixel that is not ink sets the ground. If it is 64 on a channel, 80 still
            // passes and 81 does not.
            if (Distance(p, colour) < kContrast || Distance(p, ground) > kGrain) {
                if (why)
                    *why = std::string("\"") + text + "\" at " + std::to_string(x) + "," + std::to_string(y) +
                           " touches something at " + std::to_string(i) + "," + std::to_string(j);
                return false;
            }
        }
    return true;
}

// Each pixel is held against the top left one, not against its neighbours, so a slow gradient
// fails once it has drifted more than kGrain from that corner.
bool IsPlainGround(const CWynBmp& image, tagPictureArea area, std::string* why) {
    if (!Inside(image, area)) {
        if (why) *why = "the area lies outside the picture";
        return false;
    }
    const uint32_t ground = Rgb(image, area.x, area.y);
    for (int j = area.y; j < area.y + area.height; ++j)
        for (int i = area.x; i < area.x + area.width; ++i)
            if (Distance(Rgb(image, i, j), ground) > kGrain) {
                if (why) *why = "something is drawn at " + std::to_string(i) + "," + std::to_string(j);
                return false;
            }
    return true;
}

bool ShowsWhole(const CWynBmp& image, int x, int y, const CWynBmp& strip, int frameHeight, int frame,
                std::string* why) {
    for (int j = 0; j < frameHeight; ++j)
        for (int i = 0; i < strip.GetWidth(); ++i) {
            // Frames are stacked downwards: frame 2 of height 24 takes rows 48 to 71 of the strip.
            const uint32_t p = strip.GetPixel(i, frame * frameHeight + j);
            // Pixels that are not fully opaque let the background through, so their colour in the
            // picture cannot be foretold.
            if ((p >> 24) != 0xFF) continue;
            if ((p & 0xFFFFFF) != Rgb(image, x + i, y + j)) {
                if (why)
                    *why = "covered or cut at " + std::to_string(x + i) + "," + std::to_string(y + j);
                return false;
            }
        }
    return true;
}

}  // namespace n6test
