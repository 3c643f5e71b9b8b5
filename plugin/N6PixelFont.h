// The editor's own pixel font: 5 x 7 glyphs for the codes 0 to 127 (rows
// top down, bit 0x10 the leftmost column). Code 1 is the "-1" octave mark,
// 2 and 4 the value fonts' plus and minus. Shared by the resource generator,
// which draws every bitmap font from it, and the code that needs the
// proportional font's widths.
#pragma once

#include <cstdint>

enum : int32_t { kN6PixelGlyphWidth = 5, kN6PixelGlyphHeight = 7 };

extern const uint8_t g_aaN6PixelGlyph[128][kN6PixelGlyphHeight];

// Whether column x (0..4) of row y (0..6) of glyph c is set.
bool N6PixelGlyphBit(unsigned char c, int x, int y);
// The first column a glyph uses and how many columns from there (0 for
// blank glyphs and codes from 128).
void N6PixelGlyphInk(unsigned char c, int* left, int* width);
