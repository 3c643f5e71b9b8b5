/*
 * Checks which pixels a drawing context changes in the bitmap it is attached to. Most tests draw
 * shapes on a small cleared bitmap and compare the changed pixels with an expected set, where
 * boxes leave out their right and bottom edges. Others read single pixels to check blending,
 * clearing and copying. Colours, pen width and alpha are state of the context, so they are set
 * before the call that uses them.
 */
#include "toolkit/CWynDrawContext.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/toolkit/PixelTestSupport.h"
#include "toolkit/CWynBmp.h"

namespace {

using pixeltest::Box;
using pixeltest::Marked;
using Pixels = std::set<std::pair<int, int>>;

constexpr uint32_t kInk = 0xFFFFFFFF;

// A transparent w x h port and a context drawing into it with kInk.
struct Canvas {
    // The context takes the address of the port, which is why the port is declared first; its
    // pixels are created only in the body. Tests bind the two with auto&, in the order of the
    // fields, so they work on this canvas and not on a copy.
    Canvas(int w, int h) : ctx(&port) {
        port.Create(w, h);
        ctx.SetBrushColor(kInk);
        ctx.SetPenColor(kInk);
    }
    CWynBmp port;
    CWynDrawContext ctx;
};

TEST(CWynDrawContextTest, FillRectCoversExactlyItsPixels) {
    Canvas canvas(30, 30);
    auto& [port, ctx] = canvas;
    ctx.FillRect(10, 20, 5, 3);
    EXPECT_EQ(Marked(port, 0), Box(10, 20, 15, 23));
}

TEST(CWynDrawContextTest, FrameRectOutlinesTheBorder) {
    Canvas canvas(30, 30);
    auto& [port, ctx] = canvas;
    ctx.FrameRect(10, 20, 5, 3);
    // The outline stays inside the 5 x 3 rectangle, so only the three pixels in the middle of row
    // 21 remain empty.
    Pixels expected = Box(10, 20, 15, 23);
    expected.erase({11, 21});
    expected.erase({12, 21});
    expected.erase({13, 21});
    EXPECT_EQ(Marked(port, 0), expected);
}

TEST(CWynDrawContextTest, WidePenFrameGrowsInwardAndOutward) {
    Canvas canvas(20, 20);
    auto& [port, ctx] = canvas;
    ctx.SetPenWidth(3.0f);
    ctx.FrameRect(5, 5, 8, 8);
    // The thin outline would run along 5 and 12. Width 3 adds a pixel on each side, covering 4 to
    // 6 and 11 to 13 and leaving 7 to 10 empty.
    Pixels expected = Box(4, 4, 14, 14);
    for (const auto& p : Box(7, 7, 11, 11)) expected.erase(p);
    EXPECT_EQ(Marked(port, 0), expected);
}

TEST(CWynDrawContextTest, LineSegmentsMeetAtTheCorner) {
    Canvas canvas(12, 12);
    auto& [port, ctx] = canvas;
    ctx.MoveTo(0, 0);
    ctx.LineTo(10, 0);
    ctx.LineTo(10, 10);
    // A line includes its end point, so going from 0 to 10 marks 11 pixels, and the next line
    // starts from that same corner.
    Pixels expected = Box(0, 0, 11, 1);
    for (const auto& p : Box(10, 0, 11, 11)) expected.insert(p);
    EXPECT_EQ(Marked(port, 0), expected);
}

TEST(CWynDrawContextTest, DiagonalLineHasOnePixelPerStep) {
    Canvas canvas(8, 8);
    auto& [port, ctx] = canvas;
    ctx.MoveTo(0, 0);
    ctx.LineTo(6, 3);
    const Pixels marked = Marked(port, 0);
    // Six steps along the longer axis plus the starting pixel make 7.
    EXPECT_EQ(marked.size(), 7u);
    EXPECT_TRUE(marked.count({0, 0}));
    EXPECT_TRUE(marked.count({6, 3}));
}

struct PieCase {
    float start, sweep;
    int qx, qy;  // the quadrant filled: its pixels lie at cx + qx*..., cy + qy*...
};

TEST(CWynDrawContextTest, QuarterPiesFollowTheSweepDirection) {
    const float h = static_cast<float>(M_PI / 2);
    // Positive sweep runs clockwise on screen: from the right radius down.
    const PieCase cases[] = {{0, h, 1, 1}, {0, -h, 1, -1}, {h, -h, -1, -1}, {-h, -h, 1, 1}};
    for (const PieCase& c : cases) {
        Canvas canvas(20, 20);
        auto& [port, ctx] = canvas;
        ctx.FillArc(10.0f, 10.0f, 6.0f, c.start, c.sweep);
        const Pixels marked = Marked(port, 0);
        ASSERT_FALSE(marked.empty());
        for (const auto& [x, y] : marked) {
            // The centre lies on a pixel edge, so columns from 10 are right of it and columns up
            // to 9 left, with none in between.
            EXPECT_EQ(x >= 10 ? 1 : -1, c.qx) << c.start << " " << c.sweep;
            EXPECT_EQ(y >= 10 ? 1 : -1, c.qy) << c.start << " " << c.sweep;
        }
        // A quarter of a radius-6 disc: pixels with centres inside it.
        EXPECT_EQ(marked.size(), 28u);
    }
}

TEST(CWynDrawContextTest, FullCircleAndClearArc) {
    CWynBmp port;
    // Opaque black differs from a cleared 0, so pixels that ClearArc emptied can be told from
    // pixels it never touched.
    pixeltest::Fill(port, 20, 20, 0xFF000000);
    CWynDrawContext ctx(&port);
    ctx.SetBrushColor(kInk);
    ctx.FillCircle(10.0f, 10.0f, 6.0f);
    EXPECT_EQ(Marked(port, 0xFF000000).size(), 4u * 28u);
    ctx.ClearArc(10.0f, 10.0f, 6.0f, 0.0f, static_cast<float>(M_PI / 2));
    EXPECT_EQ(port.GetPixel(12, 12), 0u);              // inside the slice: cleared
    EXPECT_EQ(port.GetPixel(8, 12), kInk);             // rest of the disc stays
    EXPECT_EQ(port.GetPixel(19, 19), 0xFF000000u);     // outside: untouched
}

TEST(CWynDrawContextTest, FrameArcStrokesOnlyTheRim) {
    Canvas canvas(30, 30);
    auto& [port, ctx] = canvas;
    ctx.FrameCircle(15.0f, 15.0f, 10.0f);
    EXPECT_EQ(port.GetPixel(15, 15), 0u);
    EXPECT_EQ(port.GetPixel(25, 15), kInk);
    EXPECT_EQ(port.GetPixel(15, 5), kInk);
}

TEST(CWynDrawContextTest, CopyBmpClipsOnlyTheSource) {
    CWynBmp glyph;
    glyph.Create(4, 1);
    for (int i = 0; i < 4; ++i) glyph.SetPixel(i, 0, 0xFF000000u | static_cast<uint32_t>(i + 1));
    Canvas canvas(12, 2);
    auto& [port, ctx] = canvas;
    // Source columns -3 to -1 do not exist, so the copy skips them: the target moves from 2 to 5
    // and the width falls from 4 to 1.
    ctx.CopyBmp(2, 0, 4, 1, &glyph, -3, 0);  // first column lands at x + 3
    EXPECT_EQ(port.GetPixel(5, 0), 0xFF000001u);
    EXPECT_EQ(port.GetPixel(4, 0), 0u);
    EXPECT_EQ(port.GetPixel(6, 0), 0u);  // w shrank by 3
    ctx.CopyBmp(0, 1, 4, 1, &glyph, 9, 0);  // wholly outside: nothing
    EXPECT_TRUE(Marked(port, 0).size() == 1u);
}

TEST(CWynDrawContextTest, AContextWithoutPortDrawsNothing) {
    CWynDrawContext ctx;
    ctx.SetBrushColor(kInk);
    ctx.FillRect(0, 0, 10, 10);
    ctx.MoveTo(0, 0);
    ctx.LineTo(5, 5);
    CWynBmp bmp;
    bmp.Create(2, 2);
    ctx.CopyBmp(0, 0, 2, 2, &bmp, 0, 0);
    EXPECT_EQ(ctx.GetPort(), nullptr);
}

TEST(CWynDrawContextTest, SetAlphaScalesFills) {
    CWynBmp port;
    pixeltest::Fill(port, 1, 1, 0xFF000000);
    CWynDrawContext ctx(&port);
    ctx.SetBrushColor(0xFFFFFFFF);
    ctx.SetAlpha(0.5f);
    ctx.FillRect(0, 0, 1, 1);
    // Half of white over black rounds to 0x80 in each colour, while the opaque port keeps alpha
    // 0xFF.
    EXPECT_EQ(port.GetPixel(0, 0), 0xFF808080u);
}

}  // namespace
