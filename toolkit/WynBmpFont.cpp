/*
 * Looks up glyph widths and strip cells for bitmap fonts; a missing font or a code from 128 has no
 * width here, so the 128-entry tables are not read past their end.
 */
#include "toolkit/WynBmpFont.h"

#include "toolkit/WynUtf8.h"

int32_t WynBmpFontDrawnWidth(const tagWynBmpFontInfo* font, unsigned char c) {
    return font && c < 128 ? font->drawnWidth[c] : 0;
}

int32_t WynBmpFontAdvance(const tagWynBmpFontInfo* font, unsigned char c) {
    return font && c < 128 ? font->advance[c] : 0;
}

int32_t WynGetBmpTextWidth(const tagWynBmpFontInfo* font, const char* text) {
    if (!font || !text) return 0;
    int32_t width = 0;
    for (const char* p = text; *p; ++p)
        width += WynBmpFontAdvance(font, static_cast<unsigned char>(*p));
    return width;
}

// With 256 cells, U+00E9 gives 233 and U+0416 the placeholder, 128. With 128 cells both give -1,
// since the strip ends before the placeholder's cell.
int32_t WynBmpFontCellOf(char32_t c, int32_t cells) {
    if (c < 128 && static_cast<int32_t>(c) < cells) return static_cast<int32_t>(c);
    if (c >= 0xA0 && c <= 0xFF && cells >= kWynBmpFontNameCells) return static_cast<int32_t>(c);
    return cells > kWynBmpFontPlaceholderCell ? kWynBmpFontPlaceholderCell : -1;
}

tagWynBmpFontCell WynBmpFontCellAt(std::string_view text, size_t at, bool utf8, int32_t cells) {
    if (at >= text.size()) return {0, 0};
    if (!utf8) return {static_cast<unsigned char>(text[at]) & 0x7F, 1};
    const tagWynUtf8Char c = WynUtf8At(text, at);
    return {WynBmpFontCellOf(c.code, cells), c.length};
}
