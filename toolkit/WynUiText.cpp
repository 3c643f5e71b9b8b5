#include "toolkit/WynUiText.h"

#include "plugin/N6PixelFont.h"
#include "toolkit/CWynBmp.h"

int32_t WynUiCharAdvance(unsigned char c, bool bold) {
    if (c >= 128 || c < 32) return 0;
    if (c == ' ') return kWynUiSpaceAdvance + (bold ? 1 : 0);
    int left = 0, width = 0;
    N6PixelGlyphInk(c, &left, &width);
    if (width == 0) return 0;
    return width + 1 + (bold ? 1 : 0);
}

int32_t WynUiTextWidth(const char* text, bool bold) {
    if (!text) return 0;
    int32_t w = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        w += WynUiCharAdvance(*p, bold);
    // No spacing column after the last glyph.
    return w > 0 ? w - 1 : 0;
}

int32_t WynUiDrawText(CWynBmp* bmp, int x, int y, const char* text, uint32_t colour, bool bold) {
    if (!bmp || !text) return x;
    const int w = bmp->GetWidth(), h = bmp->GetHeight();
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        const unsigned char c = *p;
        const int advance = WynUiCharAdvance(c, bold);
        if (advance == 0) continue;
        if (c != ' ') {
            int left = 0, ink = 0;
            N6PixelGlyphInk(c, &left, &ink);
            for (int row = 0; row < kN6PixelGlyphHeight; ++row) {
                for (int col = 0; col < ink; ++col) {
                    if (!N6PixelGlyphBit(c, left + col, row)) continue;
                    for (int b = 0; b <= (bold ? 1 : 0); ++b) {
                        const int px = x + col + b, py = y + row;
                        if (px >= 0 && py >= 0 && px < w && py < h) bmp->SetPixel(px, py, colour);
                    }
                }
            }
        }
        x += advance;
    }
    return x;
}

int32_t WynUiFitLine(const char* text, int32_t width, bool bold) {
    if (!text || !*text) return 0;
    int32_t used = 0, lastBreak = -1, n = 0;
    for (; text[n]; ++n) {
        const unsigned char c = static_cast<unsigned char>(text[n]);
        if (c == '\n') return n;
        const int32_t advance = WynUiCharAdvance(c, bold);
        if (used + advance - 1 > width && n > 0) break;
        used += advance;
        if (c == ' ') lastBreak = n + 1;
    }
    if (!text[n]) return n;
    return lastBreak > 0 ? lastBreak : n;
}
