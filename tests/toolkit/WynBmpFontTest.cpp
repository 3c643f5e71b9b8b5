/*
 * Checks text drawn from bitmap fonts by reading pixels back from a small offscreen context. Each
 * test builds its font in memory, so no font file is needed. The fixed-width font gives each glyph
 * its own colour, which shows which character was drawn; the proportional one is all white, and
 * its width tables decide what appears. Untouched pixels are expected to read 0.
 */
#include "toolkit/WynBmpFont.h"

#include <cstring>

#include <gtest/gtest.h>

#include "tests/toolkit/PixelTestSupport.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynOffscreenContext.h"

namespace {

// A 2 x 3 font whose glyph c is a solid cell of colour 0xFF0000cc (c + 1
// for code 0 so that every glyph is visible).
void MakeFont(CWynBmp& font) {
    // Glyph cells are stacked downwards by character code: 'A' (65) fills rows 195 to 197 with
    // 0xFF000042.
    font.Create(2, 3 * 128);
    for (int c = 0; c < 128; ++c)
        font.FillRect(0, 3 * c, 2, 3 * c + 3, 0xFF000000u | static_cast<uint32_t>(c + 1));
}

// Must stay the same formula as the fill in MakeFont.
uint32_t Glyph(int c) { return 0xFF000000u | static_cast<uint32_t>(c + 1); }

TEST(WynBmpFontTest, DrawBmpTextStopsAtLengthAndNul) {
    CWynBmp font;
    MakeFont(font);
    // Length 3 runs past "AB" and stops at the NUL after two glyphs; length 0 draws nothing.
    struct Case {
        int length;
        int glyphs;
    } cases[] = {{3, 2}, {1, 1}, {0, 0}};
    for (const Case& c : cases) {
        CWynOffscreenContext off(10, 3);
        off.DrawBmpText(0, 0, "AB", c.length, &font, 0, 0);
        EXPECT_EQ(pixeltest::Marked(*off.GetBitmap(), 0), pixeltest::Box(0, 0, 2 * c.glyphs, 3))
            << c.length;
        if (c.glyphs > 1) {
            EXPECT_EQ(off.GetBitmap()->GetPixel(2, 0), Glyph('B'));
        }
    }
}

TEST(WynBmpFontTest, CharTextOutDrawsTheNulGlyphWhenLengthIsGiven) {
    CWynBmp font;
    MakeFont(font);
    tagWynCharTextParam param{&font, 2, 3};
    CWynOffscreenContext a(10, 3), b(10, 3);
    // Here length 0 means up to the NUL, so both 2-pixel cells are drawn, 4 columns in all.
    a.CharTextOut(&param, 0, 0, "AB", 0);
    EXPECT_EQ(pixeltest::Marked(*a.GetBitmap(), 0), pixeltest::Box(0, 0, 4, 3));
    // Length 3 counts the NUL, whose glyph lands in the third cell, at x = 4.
    const char text[3] = {'A', 'B', '\0'};
    b.CharTextOut(&param, 0, 0, text, 3);
    EXPECT_EQ(b.GetBitmap()->GetPixel(4, 0), Glyph(0));
}

TEST(WynBmpFontTest, HighBytesDrawNothingButAdvance) {
    CWynBmp font;
    MakeFont(font);
    CWynOffscreenContext off(10, 3);
    // The literal is split because the A would otherwise be read as another hex digit of the
    // escape.
    off.DrawBmpText(0, 0, "\xC1" "A", 2, &font, 0, 0);
    EXPECT_EQ(off.GetBitmap()->GetPixel(0, 0), 0u);
    EXPECT_EQ(off.GetBitmap()->GetPixel(2, 0), Glyph('A'));
}

// A proportional font: white glyphs 4 wide; 'i' draws 1 and advances 2,
// the others draw 3 and advance 4.
struct PropFont {
    CWynBmp glyphs;
    tagWynBmpFontInfo info{};
    PropFont() {
        glyphs.Create(4, 5 * 128);
        glyphs.FillRect(0, 0, 4, 5 * 128, 0xFFFFFFFF);
        info.glyphs = &glyphs;
        info.cellHeight = 5;
        // Drawing one column less than the advance leaves a blank column after each glyph, which
        // the tests look for.
        for (int c = 0; c < 128; ++c) {
            info.drawnWidth[c] = c == 'i' ? 1 : 3;
            info.advance[c] = c == 'i' ? 2 : 4;
        }
    }
};

TEST(WynBmpFontTest, ProportionalTextIsTintedAndCutAtTheWidth) {
    PropFont font;
    CWynOffscreenContext off(20, 5);
    // "aib": a at 0..2, i at 4, b at 6..8; width 8 cuts b after 2 columns.
    off.DrawBmpTextProportional(0, 0, "aibz", 8, &font.info, 0xFFFFFFFF);
    const CWynBmp& bmp = *off.GetBitmap();
    EXPECT_NE(bmp.GetPixel(0, 0), 0u);
    EXPECT_EQ(bmp.GetPixel(3, 0), 0u);
    EXPECT_NE(bmp.GetPixel(4, 0), 0u);
    EXPECT_EQ(bmp.GetPixel(5, 0), 0u);
    EXPECT_NE(bmp.GetPixel(6, 0), 0u);
    EXPECT_NE(bmp.GetPixel(7, 0), 0u);
    EXPECT_EQ(bmp.GetPixel(8, 0), 0u);   // cut at the width
    EXPECT_EQ(bmp.GetPixel(10, 0), 0u);  // z never starts
}

TEST(WynBmpFontTest, ProportionalTextTakesHighBytesAsEmpty) {
    PropFont font;
    CWynOffscreenContext off(20, 5);
    // Unlike in the fixed-width call, the high byte takes no room, so 'a' starts at x = 0.
    off.DrawBmpTextProportional(0, 0, "\xFF" "a", 20, &font.info, 0xFF808080);
    EXPECT_NE(off.GetBitmap()->GetPixel(0, 0), 0u);  // 'a' drawn at the start
    EXPECT_EQ(WynGetBmpTextWidth(&font.info, "\x80\xFF"), 0);
}

TEST(WynBmpFontTest, WidthSumsAdvances) {
    PropFont font;
    EXPECT_EQ(WynGetBmpTextWidth(&font.info, ""), 0);
    EXPECT_EQ(WynGetBmpTextWidth(nullptr, "abc"), 0);
    // 4 for 'a', 2 for 'i' and 4 for 'b'.
    EXPECT_EQ(WynGetBmpTextWidth(&font.info, "aib"), 10);
}

}  // namespace
