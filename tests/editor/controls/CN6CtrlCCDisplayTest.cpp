// The controller-number display: creation and its derived sizes, the glyphs
// of its text, the blink on the toolkit's fake clock, and what it draws.
#include <vector>

#include <gtest/gtest.h>

#include "tests/editor/controls/SmallControlsTestSupport.h"

namespace {

using controltest::LoadResource;
using smallcontrolstest::LearnRecord;
using smallcontrolstest::Ticker;

// Both fills are ARGB. The normal one is opaque, while the blink one is white at alpha 0x50, so
// the pixel it leaves depends on what lies under it.
constexpr uint32_t kNormal = 0xFF1A1A1A, kBlink = 0x50FFFFFF;

// The fixture places one display at (30, 20) over an opaque black background. The bitmaps are
// declared before the display, so they are destroyed after it; its record points at the font.
class CCDisplayTest : public controltest::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        ASSERT_TRUE(LoadResource(m_font, "TextCC"));
        ASSERT_TRUE(m_back.Create(320, 200));
        m_back.FillRect(0, 0, 320, 200, 0xFF000000);
        const auto r = LearnRecord(30, 20, &m_font, &m_back);
        ASSERT_TRUE(m_display.Create(&r, smallcontrolstest::Code("male"), 2));
        Place(m_display);
    }
    CWynBmp m_font, m_back;
    CN6CtrlCCDisplay m_display;
};

// A width of 0 becomes count times the character width: 3 x 5 = 15 with the font's own width, 2 x
// 7 = 14 when the record gives 7. A height of 0 becomes the font's 8. A null record, a null font
// or a count below 1 makes Create fail.
TEST_F(CCDisplayTest, CreationTable) {
    struct Case {
        bool record, font;
        int width, height, charWidth, charHeight, count;
        bool ok;
        int wantW, wantH, wantCharW, wantCharH;
    } cases[] = {
        // The controller map's boxes.
        {true, true, 16, 12, 0, 0, 2, true, 16, 12, 5, 8},
        // Sizes from the font; the character height always from the font.
        {true, true, 0, 0, 0, 5, 3, true, 15, 8, 5, 8},
        {true, true, 0, 0, 7, 0, 2, true, 14, 8, 7, 8},
        {false, true, 16, 12, 0, 0, 2, false, 0, 0, 0, 0},
        {true, false, 16, 12, 0, 0, 2, false, 0, 0, 0, 0},
        {true, true, 16, 12, 0, 0, 0, false, 0, 0, 0, 0},
        {true, true, 16, 12, 0, 0, -1, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // No background is given here, and the valid rows must still be created without one.
        auto r = LearnRecord(5, 6, c.font ? &m_font : nullptr, nullptr);
        r.width = c.width;
        r.height = c.height;
        r.charWidth = c.charWidth;
        r.charHeight = c.charHeight;
        r.count = c.count;
        CN6CtrlCCDisplay d;
        ASSERT_EQ(d.Create(c.record ? &r : nullptr, 0, 0), c.ok) << c.width << " " << c.count;
        EXPECT_EQ(d.IsCreated(), c.ok);
        // Rejected rows stop here, so the zeros in their size columns are not compared.
        if (!c.ok) continue;
        EXPECT_EQ(d.GetWidth(), c.wantW);
        EXPECT_EQ(d.GetHeight(), c.wantH);
        EXPECT_EQ(d.GetParam().charWidth, c.wantCharW);
        EXPECT_EQ(d.GetParam().charHeight, c.wantCharH);
        EXPECT_EQ(d.GetIntValue(), 0);
        EXPECT_EQ(d.GetFillColor(), kNormal);
        // An empty text of count characters.
        EXPECT_EQ(static_cast<const char*>(d.GetPtrValue())[0], '\0');
    }
}

// '-' is glyph 0 and a digit d is glyph d + 1, so "95" gives 10 and 6. Other characters, and
// positions outside the text, give -1.
TEST_F(CCDisplayTest, GlyphTable) {
    struct Case {
        const char* text;
        int first, second;
    } cases[] = {
        {"--", 0, 0},  {"07", 1, 8},   {"95", 10, 6},  {"00", 1, 1}, {"7", 8, -1},
        {"A5", -1, 6}, {" 3", -1, 4},  {"123", 2, 3},  {"", -1, -1}, {nullptr, -1, -1},
    };
    for (const Case& c : cases) {
        // Starting each row from "88" (glyphs 9 and 9) shows that a short, empty or null text
        // really replaces the earlier one.
        m_display.SetPtrValue("88", false);
        m_display.SetPtrValue(c.text, true);
        EXPECT_EQ(m_display.GlyphAt(0), c.first) << (c.text ? c.text : "null");
        EXPECT_EQ(m_display.GlyphAt(1), c.second) << (c.text ? c.text : "null");
        EXPECT_EQ(m_display.GlyphAt(2), -1);
        EXPECT_EQ(m_display.GlyphAt(-1), -1);
        // The buffer keeps its terminator: at most two characters are kept.
        EXPECT_EQ(static_cast<const char*>(m_display.GetPtrValue())[2], '\0');
    }
}

TEST_F(CCDisplayTest, DrawsTheGlyphsOfItsTextInItsBox) {
    m_display.SetPtrValue("07", true);
    m_display.Update(false, false);
    const CWynBmp* layer = m_layer.GetOffscreen()->GetBitmap();
    // Glyph cells from (30 + 2 + 2, 20 + 2), 5 x 8 each: '0' is glyph 1, '7' glyph 8.
    int inked = 0;
    for (int i = 0; i < 2; ++i) {
        const int glyph = i == 0 ? 1 : 8;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 5; ++x) {
                // The font stacks its glyphs vertically, 8 rows each, so '7' is read from row 64
                // on.
                const uint32_t ink = m_font.GetPixel(x, glyph * 8 + y);
                // Only fully opaque font pixels are compared, because a translucent one would be
                // mixed with the fill beneath it.
                if ((ink >> 24) != 0xFF) continue;
                EXPECT_EQ(layer->GetPixel(34 + i * 5 + x, 22 + y), ink);
                ++inked;
            }
    }
    // Without this count, a font with no opaque pixels would pass the loop above without comparing
    // anything.
    EXPECT_GT(inked, 10);
    // The frame, the shadow on the right and bottom edges, the fill inside.
    EXPECT_EQ(layer->GetPixel(30, 20), 0xFFAACCEEu);
    // The box covers x 30 to 45 and y 20 to 31. The last column and row belong to the shadow,
    // which puts the frame's far corner at (44, 30).
    EXPECT_EQ(layer->GetPixel(44, 30), 0xFFAACCEEu);
    EXPECT_EQ(layer->GetPixel(45, 25), CN6CtrlCCDisplay::kShadowColor);
    EXPECT_EQ(layer->GetPixel(35, 31), CN6CtrlCCDisplay::kShadowColor);
    EXPECT_EQ(layer->GetPixel(31, 21), kNormal);
}

// The phase wraps at 500 ms, and the blink fill shows while it is below 250.
TEST_F(CCDisplayTest, BlinkTable) {
    // Blinking starts on the blink fill and alternates every 250 ms.
    struct Case {
        int tickMs;
        int ticks;
        uint32_t fill;
        int phase;
    } cases[] = {
        {17, 14, kBlink, 238}, {17, 1, kNormal, 255},  {17, 14, kNormal, 493},
        {17, 1, kBlink, 10},   {100, 2, kBlink, 210},  {100, 1, kNormal, 310},
        {250, 1, kBlink, 60},  {500, 1, kBlink, 60},   {750, 1, kNormal, 310},
    };
    Ticker ticker;
    m_display.SetIntValue(1, true);
    EXPECT_EQ(m_display.GetFillColor(), kBlink);
    // The rows run on from one another, so their order matters: 493 + 17 = 510 wraps to 10, and
    // later 60 + 750 = 810 wraps to 310.
    for (const Case& c : cases) {
        for (int i = 0; i < c.ticks; ++i) ticker.Tick(m_display, c.tickMs);
        EXPECT_EQ(m_display.GetFillColor(), c.fill) << c.tickMs << " x " << c.ticks;
        EXPECT_EQ(m_display.GetBlinkPhase(), c.phase) << c.tickMs << " x " << c.ticks;
    }
}

TEST_F(CCDisplayTest, TheSameBlinkStateAgainDoesNotRestartIt) {
    Ticker ticker;
    m_display.SetIntValue(1, true);
    for (int i = 0; i < 5; ++i) ticker.Tick(m_display, 17);
    // Five ticks of 17 ms make a phase of 85. Another non-zero value while blinking leaves that
    // phase alone, and the value still reads 1.
    m_display.SetIntValue(3, true);
    EXPECT_EQ(m_display.GetBlinkPhase(), 85);
    EXPECT_EQ(m_display.GetIntValue(), 1);
    // Off: the normal fill at once, and the phase rests.
    m_display.SetIntValue(0, true);
    EXPECT_EQ(m_display.GetFillColor(), kNormal);
    EXPECT_EQ(m_display.GetBlinkPhase(), 0);
    // These ticks add up to 340 ms, where a running blink would also show the normal fill, so it
    // is the phase check that proves the blink has stopped.
    for (int i = 0; i < 20; ++i) ticker.Tick(m_display, 17);
    EXPECT_EQ(m_display.GetFillColor(), kNormal);
    EXPECT_EQ(m_display.GetBlinkPhase(), 0);
    // The fill the idle tick draws is the one shown at the next tick.
    m_display.SetIntValue(1, true);
    ticker.Tick(m_display, 17);
    // White at alpha 0x50 over the black background gives 0x50 in each channel. The tick alone has
    // to draw it, as Update is not called.
    EXPECT_EQ(m_layer.GetOffscreen()->GetBitmap()->GetPixel(31, 21), 0xFF505050u);
}

TEST_F(CCDisplayTest, HidingLeavesItsBackground) {
    CWynOffscreenContext* off = m_layer.GetOffscreen();
    // The box is recoloured after Create, so the test passes only if the display takes its
    // background from the bitmap later than that.
    m_back.FillRect(30, 20, 46, 32, 0xFF203040);
    m_display.SetPtrValue("42", true);
    m_display.Update(false, false);
    // Seeing the frame first proves there was something drawn for Hide to remove.
    EXPECT_EQ(off->GetBitmap()->GetPixel(30, 20), 0xFFAACCEEu);
    m_display.Hide(true);
    m_display.Idle(17);
    for (int y = 20; y < 32; ++y)
        for (int x = 30; x < 46; ++x) ASSERT_EQ(off->GetBitmap()->GetPixel(x, y), 0xFF203040u) << x << "," << y;
}

// After Destroy the text pointer and the font are null, and the sizes checked fall back to 1
// rather than 0.
TEST_F(CCDisplayTest, DestroyResetsTheRecord) {
    m_display.SetPtrValue("12", false);
    m_display.Destroy();
    EXPECT_FALSE(m_display.IsCreated());
    EXPECT_EQ(m_display.GetPtrValue(), nullptr);
    EXPECT_EQ(m_display.GetParam().font, nullptr);
    EXPECT_EQ(m_display.GetParam().width, 1);
    EXPECT_EQ(m_display.GetParam().charHeight, 1);
    EXPECT_EQ(m_display.GlyphAt(0), -1);
    // Setters on a destroyed display change nothing and do not crash.
    m_display.SetPtrValue("34", true);
    const auto r = LearnRecord(30, 20, &m_font, &m_back);
    ASSERT_TRUE(m_display.Create(&r, 0, 0));
    // The same object can be created again, and it starts empty: neither "12" from before Destroy
    // nor "34" set in between comes back.
    EXPECT_EQ(m_display.GlyphAt(0), -1);
}

}  // namespace
