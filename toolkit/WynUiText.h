// The toolkit's own text for its menus, alerts and file dialogs: the
// editor's 5 x 7 pixel font set proportionally (each glyph as wide as its
// ink plus one column), drawn straight into a bitmap. Text is UTF-8: the
// Latin-1 letters have glyphs of their own (accented capitals reach up to
// three rows above the line's top), every other character and every byte
// that is no part of a character shows as one placeholder glyph; control
// characters take no room.
#pragma once

#include <cstdint>

class CWynBmp;

enum : int32_t {
    kWynUiTextHeight = 7,  // rows from the top of a line to the base line
    kWynUiSpaceAdvance = 3,
};

// The advance of one character (kWynUtf8Stray: a stray byte) and of a
// NUL-terminated text (bold adds a column to every glyph).
int32_t WynUiCharAdvance(char32_t c, bool bold = false);
int32_t WynUiTextWidth(const char* text, bool bold = false);
// Draws text with its top left at (x, y), clipped to the bitmap, opaque
// pixels of colour; returns the x after the text.
int32_t WynUiDrawText(CWynBmp* bmp, int x, int y, const char* text, uint32_t colour,
                      bool bold = false);
// The longest start of text (in bytes, whole characters) that fits in
// width, broken after a space when one falls inside; at least one
// character of a non-empty text.
int32_t WynUiFitLine(const char* text, int32_t width, bool bold = false);
