/*
 * Measures, draws and breaks UTF-8 text by walking it with WynUtf8At. WynUiCharAdvance sets the
 * step for each character in all three jobs, so measured widths agree with what is drawn. A change
 * to the advance therefore moves drawing and line breaks together.
 */
#include "toolkit/WynUiText.h"

#include <string_view>

#include "plugin/N6PixelFont.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/WynUtf8.h"

namespace {

// A stray byte shows as a character without a glyph.
char32_t Shown(char32_t c) { return c == kWynUtf8Stray ? kN6PixelPlaceholder : c; }

bool IsSpace(char32_t c) { return c == ' ' || c == 0xA0; }

}  // namespace

int32_t WynUiCharAdvance(char32_t c, bool bold) {
    c = Shown(c);
    if (c < 32 || c == 0x7F) return 0;
    if (IsSpace(c)) return kWynUiSpaceAdvance + (bold ? 1 : 0);
    int left = 0, width = 0;
    N6PixelCharInk(c, &left, &width);
    // A character without ink takes no room, and WynUiDrawText skips whatever has an advance of 0.
    if (width == 0) return 0;
    return width + 1 + (bold ? 1 : 0);
}

int32_t WynUiTextWidth(const char* text, bool bold) {
    if (!text) return 0;
    const std::string_view s(text);
    int32_t w = 0;
    for (size_t p = 0; p < s.size();) {
        const tagWynUtf8Char c = WynUtf8At(s, p);
        w += WynUiCharAdvance(c.code, bold);
        p += c.length;
    }
    // No spacing column after the last glyph.
    return w > 0 ? w - 1 : 0;
}

int32_t WynUiDrawText(CWynBmp* bmp, int x, int y, const char* text, uint32_t colour, bool bold) {
    if (!bmp || !text) return x;
    const int w = bmp->GetWidth(), h = bmp->GetHeight();
    const std::string_view s(text);
    for (size_t p = 0; p < s.size();) {
        const tagWynUtf8Char at = WynUtf8At(s, p);
        p += at.length;
        const char32_t c = Shown(at.code);
        const int advance = WynUiCharAdvance(c, bold);
        if (advance == 0) continue;
        if (!IsSpace(c)) {
            int left = 0, ink = 0;
            N6PixelCharInk(c, &left, &ink);
            for (int row = -kN6PixelAccentRows; row < kN6PixelGlyphHeight; ++row) {
                for (int col = 0; col < ink; ++col) {
                    if (!N6PixelCharBit(c, left + col, row)) continue;
                    // Bold sets each dot twice, the second one column to the right; that is the
                    // extra column in the advance. Clipping is done per dot, so text may start
                    // outside the bitmap.
                    for (int b = 0; b <= (bold ? 1 : 0); ++b) {
                        const int px = x + col + b, py = y + row;
                        if (px >= 0 && py >= 0 && px < w && py < h) bmp->SetPixel(px, py, colour);
                    }
                }
            }
        }
        x += advance;
    }
    // Includes the spacing column after the last glyph, so it is one more than x plus
    // WynUiTextWidth for text that takes room.
    return x;
}

int32_t WynUiFitLine(const char* text, int32_t width, bool bold) {
    if (!text || !*text) return 0;
    const std::string_view s(text);
    int32_t used = 0, lastBreak = -1;
    size_t n = 0;
    while (n < s.size()) {
        const tagWynUtf8Char c = WynUtf8At(s, n);
        // The newline is not counted: a leading one gives 0, and the caller has to step over it to
        // go on.
        if (c.code == '\n') return static_cast<int32_t>(n);
        const int32_t advance = WynUiCharAdvance(c.code, bold);
        // The last glyph's spacing column may hang over the edge: two glyphs of advance 6 fit in
        // 11 but not in 10.
        if (used + advance - 1 > width && n > 0) break;
        used += advance;
        n += c.length;
        // Only a plain space allows a break; a no-break space (0xA0) does not. The space stays on
        // the line it ends, so "ab cd" cut inside "cd" gives 3.
        if (c.code == ' ') lastBreak = static_cast<int32_t>(n);
    }
    if (n == s.size()) return static_cast<int32_t>(n);
    return lastBreak > 0 ? lastBreak : static_cast<int32_t>(n);
}
