#include "toolkit/WynBmpFont.h"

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
