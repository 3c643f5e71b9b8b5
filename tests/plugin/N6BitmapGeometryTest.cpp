/*
 * Checks the table of picture sizes and the list font's metrics against the PNG files in the built
 * bundle. The pictures are decoded for their size and pixels, while RowFilters walks the raw PNG
 * chunks for what decoding hides, the filter byte of each row. The font pictures hold 128 glyph
 * cells stacked from top to bottom, so glyph c starts at row c times the cell height.
 */
#include "plugin/N6BitmapGeometry.h"

#include <algorithm>
#include <string>
#include <vector>

#include <zlib.h>

#include <gtest/gtest.h>

#include "plugin/CN6ResourceManager.h"
#include "plugin/N6PixelFont.h"
#include "tests/support/TestEnv.h"
#include "toolkit/CWynBmp.h"

namespace {

std::string Resource(const char* name) {
    return n6test::BundlePath() + "/Contents/Resources/" + name + ".png";
}

// PNG numbers are stored high byte first: 00 00 01 00 is 256. The cast to uint8_t keeps a byte of
// 0x80 or more from being sign-extended over the others. The caller must make sure four bytes are
// there.
uint32_t Be32(const std::string& b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

// The filter byte of every row of an 8-bit RGBA PNG file; none when the
// file is not one.
std::vector<uint8_t> RowFilters(const std::string& file) {
    // The compressed data may be split over several IDAT chunks, which form one zlib stream only
    // when joined in order.
    std::string idat;
    uint32_t width = 0, height = 0;
    // Starts behind the 8-byte signature. A chunk is a length, a type, its data and a checksum, so
    // it takes 12 bytes besides the data.
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = Be32(file, at);
        const std::string type = file.substr(at + 4, 4);
        if (at + 12 + length > file.size()) return {};
        if (type == "IHDR") {
            width = Be32(file, at + 8);
            height = Be32(file, at + 12);
            // Bit depth 8, colour type 6 (RGBA) and no interlacing; the row arithmetic below holds
            // for no other form.
            if (file[at + 16] != 8 || file[at + 17] != 6 || file[at + 20] != 0) return {};
        } else if (type == "IDAT") {
            idat += file.substr(at + 8, length);
        }
        at += 12 + length;
    }
    // Four bytes a pixel and one filter byte in front: a row 6 pixels wide takes 25 bytes.
    const size_t stride = size_t(width) * 4 + 1;
    std::vector<uint8_t> rows(stride * height);
    // Passed in as the room available and returned as the bytes written; anything but an exact fit
    // is refused.
    uLongf size = static_cast<uLongf>(rows.size());
    if (uncompress(rows.data(), &size, reinterpret_cast<const Bytef*>(idat.data()), idat.size()) != Z_OK ||
        size != rows.size())
        return {};
    std::vector<uint8_t> filters;
    for (uint32_t y = 0; y < height; ++y) filters.push_back(rows[y * stride]);
    return filters;
}

// Every picture the generator wrote has the size the shared table gives,
// in the form that decodes fastest.
TEST(N6BitmapGeometryTest, EveryGeneratedBitmapHasItsTableSize) {
    using M = CN6ResourceManager;
    struct Group {
        const char* names;
        long count;
    } groups[] = {{M::sm_asBmpName[0], M::kBmpCount},
                  {M::sm_asCardBmpName[0], M::kCardBmpCount},
                  {M::sm_asAboutBmpName[0], M::kAboutBmpCount}};
    int checked = 0;
    for (const Group& g : groups) {
        for (long i = 0; i < g.count; ++i) {
            // The names lie at a fixed stride in one block, so entry i is found by pointer
            // arithmetic from the first.
            const char* name = g.names + i * M::kBmpNameStride;
            tagN6BitmapGeometry geometry{};
            ASSERT_TRUE(N6GetBitmapGeometry(name, &geometry)) << name;
            CWynBmp bmp;
            ASSERT_TRUE(bmp.LoadPNGFromFile(Resource(name).c_str(), nullptr, 0)) << name;
            EXPECT_EQ(bmp.GetWidth(), geometry.width) << name;
            EXPECT_EQ(bmp.GetHeight(), geometry.Height()) << name;
            // Stored as the editor decodes fastest: rows unfiltered.
            const std::vector<uint8_t> filters = RowFilters(n6test::ReadFile(Resource(name)));
            // RowFilters returns an empty list on failure, which would pass the count of zeros
            // below; comparing with the height rules that out.
            EXPECT_EQ(filters.size(), size_t(geometry.Height())) << name;
            EXPECT_EQ(std::count(filters.begin(), filters.end(), 0), std::ptrdiff_t(filters.size())) << name;
            ++checked;
        }
    }
    // Guards against a table that shrinks unnoticed, since the loops would simply check fewer
    // pictures.
    EXPECT_EQ(checked, 556);
}

TEST(N6BitmapGeometryTest, TheBackgroundsTileTheWindow) {
    // The heights of the fixed fonts follow from their 128 cells: 128 times 9 is 1152, and 128
    // times 17 is 2176.
    struct Row {
        const char* name;
        int width, height;
    } rows[] = {{"LayerBackUpperForVx", kN6WindowWidth, kN6UpperHeight},
                {"LayerBackLeft", kN6LeftWidth, kN6MiddleHeight},
                {"LayerBackRight", kN6RightWidth, kN6MiddleHeight},
                {"LayerBackGlobal", kN6WindowWidth, kN6MiddleHeight},
                {"LayerBackLower", kN6WindowWidth, kN6LowerHeight},
                {"ControllerKeyboard", 676, 560},
                {"TextW6H9", 6, 1152},
                {"TextW11H17", 11, 2176},
                {"TextCC", 5, 88}};
    for (const Row& r : rows) {
        tagN6BitmapGeometry g{};
        ASSERT_TRUE(N6GetBitmapGeometry(r.name, &g));
        EXPECT_EQ(g.width, r.width) << r.name;
        EXPECT_EQ(g.Height(), r.height) << r.name;
    }
    // The left and right backgrounds stand side by side and must fill the window's width without
    // gap or overlap.
    EXPECT_EQ(kN6LeftWidth + kN6RightWidth, kN6WindowWidth);
    EXPECT_LE(kN6KeyboardY + kN6KeyboardHeight, kN6LowerHeight);
    EXPECT_FALSE(N6GetBitmapGeometry("NoSuchPicture", nullptr));
}

// The list font's width table matches the glyphs the generator drew.
TEST(N6BitmapGeometryTest, ListFontWidthsMatchItsGlyphs) {
    CWynBmp font;
    ASSERT_TRUE(font.LoadPNGFromFile(Resource("TextG9").c_str(), nullptr, 0));
    for (int c = 0; c < 128; ++c) {
        int32_t drawn = 0, advance = 0;
        N6ListFontMetrics(static_cast<unsigned char>(c), &drawn, &advance);
        // Becomes the rightmost column with ink plus one, so ink up to column 4 gives 5; a blank
        // glyph stays at 0.
        int inked = 0;
        for (int y = 0; y < kN6ListFontCellHeight; ++y)
            for (int x = 0; x < font.GetWidth(); ++x)
                if (font.GetPixel(x, c * kN6ListFontCellHeight + y) >> 24) inked = std::max(inked, x + 1);
        EXPECT_EQ(inked, drawn) << c;
        // An advance smaller than the drawn width would let the next glyph overlap this one.
        EXPECT_GE(advance, drawn) << c;
    }
    // Starting at -1 proves that the call itself writes the zeros.
    int32_t drawn = -1, advance = -1;
    N6ListFontMetrics(0xC1, &drawn, &advance);  // no glyph past 127
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(advance, 0);
}

TEST(N6BitmapGeometryTest, FixedFontsLeaveGlyphZeroBlank) {
    for (const char* name : {"TextW4H9", "TextW6H9", "TextW6H11", "TextW11H17"}) {
        CWynBmp font;
        ASSERT_TRUE(font.LoadPNGFromFile(Resource(name).c_str(), nullptr, 0)) << name;
        // The cell height comes from the picture: 1152 rows over 128 glyphs give 9.
        const int cell = font.GetHeight() / 128;
        int ink0 = 0, inkA = 0;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < font.GetWidth(); ++x) {
                ink0 += (font.GetPixel(x, y) >> 24) != 0;
                inkA += (font.GetPixel(x, 'A' * cell + y) >> 24) != 0;
            }
        EXPECT_EQ(ink0, 0) << name;
        // Without ink in 'A', a wholly blank picture would pass the test of glyph zero too.
        EXPECT_GT(inkA, 4) << name;
    }
}

}  // namespace
