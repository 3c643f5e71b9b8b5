// The tool tip: its line buffers and limits, one redraw per tick however
// many changes, and the box as the manager shows it.
#include "editor/layers/CN6ToolTipLayer.h"

#include <cstring>
#include <string>

#include "tests/editor/layers/EditorLayersFixture.h"
#include "toolkit/CWynOffscreenContext.h"

namespace {

// Drives the tool tip layer directly through its setters and through the manager's calls,
// comparing what can be read back at once with what only a Tick() brings about. Changes made with
// a last argument of true count towards a redraw, which Refreshes() detects from the layer's own
// offscreen pixels.
class ToolTipLayerTest : public layertest::EditorLayersTest {
protected:
    CN6ToolTipLayer* Tip() { return dynamic_cast<CN6ToolTipLayer*>(manager->GetToolTipLayer()); }
    // Counts the ticks that redraw the layer: a redraw clears the marker
    // pixel left in its offscreen before the tick.
    int Refreshes(int ticks) {
        int n = 0;
        // Bitmap and corner are fetched once, so the offscreen must stay the same one through all
        // the ticks.
        CWynBmp* pixels = Tip()->GetOffscreen()->GetBitmap();
        const int x = Tip()->GetWidth() - 1, y = Tip()->GetHeight() - 1;
        for (int i = 0; i < ticks; ++i) {
            // Set anew before each tick, so one redraw in three ticks counts as 1, not 3.
            pixels->SetPixel(x, y, 0xFF123456);
            Tick();
            if (pixels->GetPixel(x, y) != 0xFF123456u) ++n;
        }
        return n;
    }
};

TEST_F(ToolTipLayerTest, ColumnsAndLinesAreClamped) {
    ASSERT_NE(Tip(), nullptr);
    struct Case {
        long columns, lines, expectColumns, expectLines;
    };
    for (const Case& c : {Case{40, 5, 32, 2}, Case{32, 2, 32, 2}, Case{12, 1, 12, 1}, Case{0, 0, 0, 0}}) {
        Tip()->SetNumColumns(c.columns, false);
        Tip()->SetNumLines(c.lines, false);
        EXPECT_EQ(Tip()->GetNumColumns(), c.expectColumns) << c.columns;
        EXPECT_EQ(Tip()->GetNumLines(), c.expectLines) << c.lines;
    }
}

TEST_F(ToolTipLayerTest, TextKeepsItsFirst32BytesAndZeroFillsTheRest) {
    const std::string forty(40, 'x');
    Tip()->SetText(0, forty.c_str(), false);
    // The length is given because a full line has no room for a terminator.
    EXPECT_EQ(std::string(Tip()->GetLine(0), CN6ToolTipLayer::kLineSize), std::string(32, 'x'));
    Tip()->SetText(0, "CUTOFF", false);
    // The initializer zero-fills the array, so the comparison also catches any 'x' left from the
    // longer text.
    char expected[CN6ToolTipLayer::kLineSize] = "CUTOFF";
    EXPECT_EQ(std::memcmp(Tip()->GetLine(0), expected, sizeof expected), 0);
    // Lines outside 0..4 change nothing.
    Tip()->SetText(4, "LAST", false);
    Tip()->SetText(5, "NONE", false);
    Tip()->SetText(-1, "NONE", false);
    EXPECT_STREQ(Tip()->GetLine(4), "LAST");
    EXPECT_EQ(Tip()->GetLine(5), nullptr);
}

TEST_F(ToolTipLayerTest, SizesFollowTheFontAndTheShownLines) {
    const tagWynCharTextParam& font = Tip()->GetTextParam();
    ASSERT_GT(font.cellWidth, 0);
    Tip()->SetNumColumns(10, false);
    Tip()->SetNumLines(2, false);
    EXPECT_EQ(Tip()->CalcWidth(nullptr, nullptr, nullptr), 6 + 10 * font.cellWidth);
    // Given texts decide the width by the longest, here 5 characters, and the 10 columns set above
    // no longer count.
    EXPECT_EQ(Tip()->CalcWidth("ABC", nullptr, "ABCDE"), 6 + 5 * font.cellWidth);
    EXPECT_EQ(Tip()->CalcHeight(), 6 + 2 * font.cellHeight);
    // The layer takes the widest box: 32 columns and the frame.
    tagWynRect r{};
    Tip()->GetRect(&r);
    EXPECT_GE(r.right - r.left, 8 + 32 * font.cellWidth);
    EXPECT_EQ(r.bottom - r.top, 8 + 2 * font.cellHeight + 4);
}

TEST_F(ToolTipLayerTest, ManyChangesBetweenTicksCostOneRedraw) {
    Tick();
    // The tick before uses up any pending redraw; idle ticks must then count 0, or the 1 below
    // would prove nothing.
    ASSERT_EQ(Refreshes(2), 0);
    for (int i = 0; i < 5; ++i) Tip()->SetText(0, "MASTER VOLUME", true);
    Tip()->SetNumColumns(13, true);
    EXPECT_TRUE(Tip()->IsDirty());
    EXPECT_EQ(Refreshes(3), 1);
}

TEST_F(ToolTipLayerTest, TheManagersLinesShowInTheBoxAtTheNextTick) {
    manager->SetToolTipPosition(200, 150);
    manager->SetToolTip("CUTOFF    64", "RESONANCE +05");
    EXPECT_EQ(Tip()->GetNumLines(), 2);
    // The longer line decides: "RESONANCE +05" has 13 characters, "CUTOFF    64" has 12.
    EXPECT_EQ(Tip()->GetNumColumns(), 13);
    EXPECT_STREQ(Tip()->GetLine(1), "RESONANCE +05");
    EXPECT_FALSE(Tip()->IsShow());
    Tick();
    EXPECT_TRUE(Tip()->IsShow());
    ExpectLayerPicture(Tip(), "tool-tip");
    // Two null lines hide the box, checked after a tick as the showing was.
    manager->SetToolTip(nullptr, nullptr);
    Tick();
    EXPECT_FALSE(Tip()->IsShow());
}

}  // namespace
