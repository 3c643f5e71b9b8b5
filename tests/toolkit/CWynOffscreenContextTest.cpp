#include "toolkit/CWynOffscreenContext.h"

#include <gtest/gtest.h>

#include "tests/toolkit/PixelTestSupport.h"
#include "toolkit/CWynBmp.h"

namespace {

struct BlendCase {
    uint32_t source;
    uint32_t destination;
    float opacity;  // < 0: CopyBmp; else CopyBmpAlpha
    uint32_t expected;
};

// Values listed A, R, G, B.
const BlendCase kBlendCases[] = {
    {0xFFC800FF, 0xFF0A141E, -1, 0xFFC800FF},  // opaque replaces
    {0x00C800FF, 0xFF0A141E, -1, 0xFF0B141F},  // transparent still rounds up
    {0x00000000, 0xFFFFFFFF, -1, 0xFFFEFEFE},  // transparent over white
    {0x00000000, 0x00000000, -1, 0x01000000},  // alpha grows by one
    {0x80FFFFFF, 0xFF000000, -1, 0xFF818181},  // half white over black
    {0xFFFFFFFF, 0xFF000000, 0.5f, 0xFF808080},
    {0xFFFFFFFF, 0xFF000000, 1.0f, 0xFFFFFFFF},
    {0xFFFFFFFF, 0xFF000000, 0.0f, 0xFF010101},  // opacity 0 still rounds
};

TEST(CWynOffscreenContextTest, BlendValueTable) {
    for (const BlendCase& c : kBlendCases) {
        CWynOffscreenContext off(1, 1);
        off.GetBitmap()->SetPixel(0, 0, c.destination);
        CWynBmp src;
        pixeltest::Fill(src, 1, 1, c.source);
        if (c.opacity < 0)
            off.CopyBmp(0, 0, 1, 1, &src, 0, 0);
        else
            off.CopyBmpAlpha(0, 0, 1, 1, &src, c.opacity, 0, 0);
        EXPECT_EQ(off.GetBitmap()->GetPixel(0, 0), c.expected)
            << std::hex << c.source << " over " << c.destination;
    }
}

TEST(CWynOffscreenContextTest, NewOffscreenIsTransparentBlack) {
    CWynOffscreenContext off(3, 2);
    ASSERT_TRUE(off.OwnsBitmap());
    EXPECT_TRUE(pixeltest::Marked(*off.GetBitmap(), 0).empty());
    CWynOffscreenContext none(0, 5);
    EXPECT_FALSE(none.OwnsBitmap());
    none.FillRect(0, 0, 5, 5);  // no surface: nothing happens
}

struct ClipCase {
    int x, y, w, h, sx, sy;
    // Expected drawn destination box and the source pixel at its top left.
    int x0, y0, x1, y1, srcX, srcY;
};

// Destination 10 x 10, source 4 x 4 whose pixel (i, j) encodes i and j.
const ClipCase kClipCases[] = {
    {2, 3, 4, 4, 0, 0, 2, 3, 6, 7, 0, 0},     // inside
    {-2, 0, 4, 4, 0, 0, 0, 0, 2, 4, 2, 0},    // negative x moves the source on
    {0, -3, 4, 4, 0, 0, 0, 0, 4, 1, 0, 3},    // negative y
    {5, 5, 4, 4, -3, 0, 8, 5, 9, 9, 0, 0},    // negative sx moves the destination on
    {5, 5, 4, 4, 0, -1, 5, 6, 9, 9, 0, 0},    // negative sy
    {8, 8, 4, 4, 0, 0, 8, 8, 10, 10, 0, 0},   // cut at the destination edge
    {0, 0, 9, 9, 2, 1, 0, 0, 2, 3, 2, 1},     // cut at the source edge
    {0, 0, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0},     // source wholly outside: nothing
};

TEST(CWynOffscreenContextTest, CopyClippingTable) {
    CWynBmp src;
    src.Create(4, 4);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) src.SetPixel(i, j, 0xFF000000u | (i << 8) | (j + 16));
    for (const ClipCase& c : kClipCases) {
        CWynOffscreenContext off(10, 10);
        off.CopyBmp(c.x, c.y, c.w, c.h, &src, c.sx, c.sy);
        EXPECT_EQ(pixeltest::Marked(*off.GetBitmap(), 0),
                  pixeltest::Box(c.x0, c.y0, c.x1, c.y1))
            << c.x << "," << c.y << " " << c.w << "x" << c.h << " from " << c.sx << "," << c.sy;
        if (c.x1 > c.x0) {
            EXPECT_EQ(off.GetBitmap()->GetPixel(c.x0, c.y0),
                      0xFF000000u | (c.srcX << 8) | (c.srcY + 16));
        }
    }
}

TEST(CWynOffscreenContextTest, CopyBmpMaxSkipsTransparentSource) {
    CWynOffscreenContext off(2, 1);
    off.GetBitmap()->SetPixel(0, 0, 0x80FF0010);
    off.GetBitmap()->SetPixel(1, 0, 0x80FF0010);
    CWynBmp src;
    src.Create(2, 1);
    src.SetPixel(0, 0, 0x00000000);
    src.SetPixel(1, 0, 0x40102030);
    off.CopyBmpMax(0, 0, 2, 1, &src, 0, 0);
    EXPECT_EQ(off.GetBitmap()->GetPixel(0, 0), 0x80FF0010u);
    EXPECT_EQ(off.GetBitmap()->GetPixel(1, 0), 0x80FF2030u);
}

TEST(CWynOffscreenContextTest, FilterColorMultipliesChannels) {
    CWynBmp src, out;
    src.Create(1, 3);
    src.SetPixel(0, 2, 0xFFFFFFFF);
    out.Create(1, 1);
    out.FilterColor(0xFFFFFFFF, &src, 0, 2);
    EXPECT_EQ(out.GetPixel(0, 0), 0xFEFEFEFEu);  // 255 * 255 >> 8
    out.FilterColor(0x80FF4000, &src, 0, 2);
    EXPECT_EQ(out.GetPixel(0, 0), 0x7FFE3F00u);
    out.FilterColor(0xFFFFFFFF, &src, 0, 7);  // past the source: transparent
    EXPECT_EQ(out.GetPixel(0, 0), 0u);
}

// Rows of a 6 x 1 strip or columns of a 1 x 6 strip: 1..6 before moving.
uint32_t V(int i) { return 0xFF000000u | static_cast<uint32_t>(i); }

struct MoveCase {
    tagWynRect rect;
    int dx, dy;
    uint32_t expected[6];
};

const MoveCase kMoveCases[] = {
    {{0, 0, 5, 1}, 1, 0, {V(1), V(1), V(2), V(3), V(4), V(5)}},   // right, no smear
    {{1, 0, 6, 1}, -1, 0, {V(2), V(3), V(4), V(5), V(6), V(6)}},  // left
    {{-2, 0, 3, 1}, 2, 0, {V(1), V(2), V(1), V(2), V(3), V(6)}},  // rect partly outside
    {{3, 0, 6, 1}, 2, 0, {V(1), V(2), V(3), V(4), V(5), V(4)}},   // target cut
    {{2, 0, 6, 1}, -4, 0, {V(5), V(6), V(3), V(4), V(5), V(6)}},  // target cut on the left
};

TEST(CWynOffscreenContextTest, MoveRectHorizontalTable) {
    for (const MoveCase& c : kMoveCases) {
        CWynOffscreenContext off(6, 1);
        for (int i = 0; i < 6; ++i) off.GetBitmap()->SetPixel(i, 0, V(i + 1));
        off.MoveRect(&c.rect, c.dx, c.dy);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(off.GetBitmap()->GetPixel(i, 0), c.expected[i])
                << "case rect " << c.rect.left << " dx " << c.dx << " pixel " << i;
    }
}

TEST(CWynOffscreenContextTest, MoveRectVerticalBothWays) {
    for (int dy : {1, -1}) {
        CWynOffscreenContext off(1, 6);
        for (int i = 0; i < 6; ++i) off.GetBitmap()->SetPixel(0, i, V(i + 1));
        tagWynRect r = dy > 0 ? tagWynRect{0, 0, 1, 5} : tagWynRect{0, 1, 1, 6};
        off.MoveRect(&r, 0, dy);
        const uint32_t down[6] = {V(1), V(1), V(2), V(3), V(4), V(5)};
        const uint32_t up[6] = {V(2), V(3), V(4), V(5), V(6), V(6)};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(off.GetBitmap()->GetPixel(0, i), dy > 0 ? down[i] : up[i]) << i;
    }
}

TEST(CWynOffscreenContextTest, CopyToContextCompositesWithAlpha) {
    CWynOffscreenContext lower(4, 4), upper(4, 4);
    lower.SetBrushColor(0xFF102030);
    lower.FillRect(0, 0, 4, 4);
    upper.SetBrushColor(0xFFFFFFFF);
    upper.FillRect(1, 1, 2, 2);
    CWynOffscreenContext window(4, 4);
    lower.CopyToContext(&window);
    upper.CopyToContext(&window);
    EXPECT_EQ(window.GetBitmap()->GetPixel(0, 0), 0xFF102030u);
    EXPECT_EQ(window.GetBitmap()->GetPixel(1, 1), 0xFFFFFFFFu);
    // Transparent parts of the upper layer nudge by the formula's rounding.
    EXPECT_EQ(window.GetBitmap()->GetPixel(3, 3), 0xFF102030u + 0x00000000u);
}

TEST(CWynOffscreenContextTest, ResizeLosesContents) {
    CWynOffscreenContext off(2, 2);
    off.SetBrushColor(0xFFFFFFFF);
    off.FillRect(0, 0, 2, 2);
    ASSERT_TRUE(off.Resize(3, 1));
    EXPECT_EQ(off.GetWidth(), 3);
    EXPECT_EQ(off.GetHeight(), 1);
    EXPECT_EQ(off.GetBitmap()->GetPixel(0, 0), 0u);
    EXPECT_FALSE(off.Resize(0, 1));
    off.FillRect(0, 0, 1, 1);  // no surface now: nothing
}

}  // namespace
