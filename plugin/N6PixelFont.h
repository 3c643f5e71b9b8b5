// The editor's own pixel font: 5 x 7 glyphs for the codes 0 to 127 (rows
// top down, bit 0x10 the leftmost column). Code 1 is the "-1" octave mark,
// 2 and 4 the value fonts' plus and minus. Shared by the resource generator,
// which draws every bitmap font from it, and the code that needs the
// proportional font's widths.
//
// Text that names files goes beyond ASCII: the Latin-1 letters and signs
// (U+00A0 to U+00FF) are drawn in the same five columns, accented capitals
// with their accent up to three rows above the cap line (rows -3 to -1);
// every other character is one placeholder glyph, a hollow box. The
// instrument's own bitmap fonts keep the 128 codes.
#pragma once

#include <cstdint>

enum : int32_t { kN6PixelGlyphWidth = 5, kN6PixelGlyphHeight = 7, kN6PixelAccentRows = 3 };

extern const uint8_t g_aaN6PixelGlyph[128][kN6PixelGlyphHeight];
// Rows -3 to 6 of U+00A0 to U+00FF.
extern const uint8_t g_aaN6PixelLatin1Glyph[96][kN6PixelAccentRows + kN6PixelGlyphHeight];
extern const uint8_t g_aN6PixelPlaceholder[kN6PixelGlyphHeight];
// A character drawn as the placeholder.
inline constexpr char32_t kN6PixelPlaceholder = 0xFFFD;

// Whether column x (0..4) of row y (0..6) of glyph c is set.
bool N6PixelGlyphBit(unsigned char c, int x, int y);
// The first column a glyph uses and how many columns from there (0 for
// blank glyphs and codes from 128).
void N6PixelGlyphInk(unsigned char c, int* left, int* width);
// The same for any character: codes below 128 as above, the Latin-1 ones
// from row -3, every other character the placeholder.
bool N6PixelCharBit(char32_t c, int x, int y);
void N6PixelCharInk(char32_t c, int* left, int* width);
