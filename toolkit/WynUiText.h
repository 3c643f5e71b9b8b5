// The toolkit's own text for its menus and alerts: the editor's 5 x 7 pixel
// font set proportionally (each glyph as wide as its ink plus one column),
// drawn straight into a bitmap. Bytes from 128 have no glyph and take no
// room, as in the bitmap fonts.
#pragma once

#include <cstdint>

class CWynBmp;

enum : int32_t {
    kWynUiTextHeight = 7,  // rows from the top of a line to the base line
    kWynUiSpaceAdvance = 3,
};

// The advance of one byte and of a NUL-terminated text (bold adds a column
// to every glyph).
int32_t WynUiCharAdvance(unsigned char c, bool bold = false);
int32_t WynUiTextWidth(const char* text, bool bold = false);
// Draws text with its top left at (x, y), clipped to the bitmap, opaque
// pixels of colour; returns the x after the text.
int32_t WynUiDrawText(CWynBmp* bmp, int x, int y, const char* text, uint32_t colour,
                      bool bold = false);
// The longest prefix of text (in bytes) that fits in width, broken after a
// space when one falls inside; at least one byte of a non-empty text.
int32_t WynUiFitLine(const char* text, int32_t width, bool bold = false);
