// Bitmap fonts: a vertical strip of 128 glyph cells, code c at rows
// c x cellHeight onwards. Fixed-pitch fonts are described by their cell
// size; proportional fonts by a drawn width and an advance per code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class CWynBmp;

struct tagWynCharTextParam {
    CWynBmp* font;
    int32_t cellWidth;
    int32_t cellHeight;
};

struct tagWynBmpFontInfo {
    CWynBmp* glyphs;  // the strip; its width is the widest cell
    int32_t drawnWidth[128];
    int32_t advance[128];
    int32_t cellHeight;
};

// Table lookups by unsigned byte: codes from 128 have no glyph and take no
// room (names come from files, the clipboard and drags).
int32_t WynBmpFontDrawnWidth(const tagWynBmpFontInfo* font, unsigned char c);
int32_t WynBmpFontAdvance(const tagWynBmpFontInfo* font, unsigned char c);

// Fixed-pitch strips that show names (UTF-8) hold 256 cells: the codes
// below 128 as ever, the Latin-1 characters at their own codes from 160,
// and in cell 128 (a control character's place) the placeholder for every
// other character. The cell that shows c in a strip of `cells` cells: the
// placeholder's, or -1 in a strip without one.
enum : int32_t { kWynBmpFontPlaceholderCell = 128, kWynBmpFontNameCells = 256 };
int32_t WynBmpFontCellOf(char32_t c, int32_t cells);
// The cell that shows what starts at text[at] in a fixed-pitch field, and
// how many bytes it takes: a whole character of UTF-8 text (as above), or
// one byte of other text by its low seven bits. Past the end: cell 0, no
// bytes.
struct tagWynBmpFontCell {
    int32_t cell;
    size_t length;
};
tagWynBmpFontCell WynBmpFontCellAt(std::string_view text, size_t at, bool utf8, int32_t cells);

// The sum of the advances of text up to its NUL; 0 for no font or text.
int32_t WynGetBmpTextWidth(const tagWynBmpFontInfo* font, const char* text);
