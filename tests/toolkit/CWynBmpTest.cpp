/*
 * Checks the bitmap class from both ends: pictures it encodes must load back to the same pixels,
 * and files written directly with libpng must decode to ARGB values worked out by hand. Pixels()
 * turns a bitmap into a flat list, so that whole pictures compare in one expectation. Broken input
 * is made from a good encoding by cutting it, inverting bytes or patching its header, and must
 * leave the bitmap empty. Tests that load by resource name first point N6VX_RESOURCES at their own
 * temporary folder.
 */
#include "toolkit/CWynBmp.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include "tests/support/TestEnv.h"

namespace {

// Points the bundle's resource folder at dir for the life of the object.
class ScopedResources {
public:
    explicit ScopedResources(const std::string& dir) { setenv("N6VX_RESOURCES", dir.c_str(), 1); }
    // Unsets the variable instead of restoring an earlier value, so these objects must not be
    // nested: the inner one's end would also undo the outer one's setting.
    ~ScopedResources() { unsetenv("N6VX_RESOURCES"); }
};

// Writes a PNG with libpng straight from packed rows, so that decoding is
// checked against files the bitmap's own encoder would never make.
bool WriteRawPng(const std::string& path, int width, int height, int depth, int colourType,
                 bool interlaced, const std::vector<std::vector<unsigned char>>& rows,
                 const std::vector<png_color>& palette = {},
                 const std::vector<unsigned char>& paletteAlpha = {},
                 const png_color_16* transparent = nullptr) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, where setjmp then returns non-zero.
    // The branch frees both structures and closes the file before it reports failure.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, depth, colourType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    // For palette pictures the transparency is a table with one alpha per entry; for grey or RGB
    // it is the single colour passed as transparent below. A caller gives one or the other, to
    // suit the colour type.
    if (!paletteAlpha.empty())
        png_set_tRNS(png, info, paletteAlpha.data(), static_cast<int>(paletteAlpha.size()),
                     nullptr);
    if (transparent) png_set_tRNS(png, info, nullptr, 0, transparent);
    png_write_info(png, info);
    std::vector<png_bytep> pointers;
    // libpng's row pointers are not const, though writing only reads the rows.
    for (const auto& r : rows) pointers.push_back(const_cast<png_bytep>(r.data()));
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

// Row by row from y = 0, the order in which the expected lists are written: for 2 x 2 that is
// (0,0), (1,0), (0,1), (1,1).
std::vector<uint32_t> Pixels(const CWynBmp& bmp) {
    std::vector<uint32_t> out;
    for (int y = 0; y < bmp.GetHeight(); ++y)
        for (int x = 0; x < bmp.GetWidth(); ++x) out.push_back(bmp.GetPixel(x, y));
    return out;
}

// A bitmap whose pixels differ in every channel, alpha included.
void FillPattern(CWynBmp& bmp) {
    // At x = 12, y = 6 the channels are alpha 450 & 0xFF = 0xC2, red 60, green 66 and blue 30, so
    // the pixel is 0xC23C421E. Each channel has its own mix of x and y, so swapped channels or
    // axes show up as a mismatch.
    for (int y = 0; y < bmp.GetHeight(); ++y)
        for (int x = 0; x < bmp.GetWidth(); ++x)
            bmp.SetPixel(x, y,
                         (static_cast<uint32_t>((x * 37 + y) & 0xFF) << 24) |
                             (static_cast<uint32_t>((x * 5) & 0xFF) << 16) |
                             (static_cast<uint32_t>((y * 11) & 0xFF) << 8) |
                             static_cast<uint32_t>((x + y * 3) & 0xFF));
}

TEST(CWynBmpTest, SavedPngLoadsBackToTheSameArgbPixels) {
    const std::string dir = n6test::MakeTempDir("bmp");
    CWynBmp source;
    ASSERT_TRUE(source.Create(13, 7));
    FillPattern(source);
    ASSERT_TRUE(source.SavePNG((dir + "/Pattern.png").c_str()));

    // Memory order of a pixel is A, R, G, B.
    unsigned char* p = source.LockPixels();
    ASSERT_NE(p, nullptr);
    const uint32_t first = source.GetPixel(0, 0);
    EXPECT_EQ(p[0], first >> 24);
    EXPECT_EQ(p[3], first & 0xFF);
    source.UnlockPixels();

    // LoadPNG takes the bare resource name: "Pattern" finds Pattern.png in the folder named here.
    ScopedResources resources(dir);
    CWynBmp loaded;
    ASSERT_TRUE(loaded.LoadPNG("Pattern", nullptr, 0));
    EXPECT_EQ(loaded.GetWidth(), 13);
    EXPECT_EQ(loaded.GetHeight(), 7);
    EXPECT_EQ(loaded.GetRowBytes(), 13 * 4);
    EXPECT_EQ(Pixels(loaded), Pixels(source));

    // Through a caller's buffer, large enough or not, the result is the same.
    std::vector<unsigned char> big(1 << 16), small(16);
    CWynBmp viaBig, viaSmall;
    ASSERT_TRUE(viaBig.LoadPNG("Pattern", big.data(), big.size()));
    ASSERT_TRUE(viaSmall.LoadPNG("Pattern", small.data(), small.size()));
    EXPECT_EQ(Pixels(viaBig), Pixels(source));
    EXPECT_EQ(Pixels(viaSmall), Pixels(source));
}

TEST(CWynBmpTest, DecodesEveryColourTypeIntoArgb) {
    const std::string dir = n6test::MakeTempDir("bmp");
    struct Case {
        const char* name;
        int depth;
        int colourType;
        bool interlaced;
        std::vector<std::vector<unsigned char>> rows;  // 2 x 2 pixels
        std::vector<uint32_t> expected;
    };
    // Rows hold the bytes as they stand in the file, expected the pixels as 0xAARRGGBB. Types
    // without alpha come out opaque. Sixteen-bit samples keep their high byte: 0x1234, 0x5678,
    // 0x9ABC with alpha 0xFFFF gives 0xFF12569A. Two-bit grey is spread over the full range by a
    // factor of 0x55: 0xB0 starts with the bits 10 and 11, samples 2 and 3, which become 0xAA and
    // 0xFF.
    const std::vector<Case> cases = {
        {"rgb8", 8, PNG_COLOR_TYPE_RGB, false,
         {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 250, 251, 252}},
         {0xFF010203, 0xFF040506, 0xFF070809, 0xFFFAFBFC}},
        {"rgba8", 8, PNG_COLOR_TYPE_RGB_ALPHA, false,
         {{1, 2, 3, 0, 5, 6, 7, 128}, {9, 10, 11, 255, 13, 14, 15, 16}},
         {0x00010203, 0x80050607, 0xFF090A0B, 0x100D0E0F}},
        {"rgba16", 16, PNG_COLOR_TYPE_RGB_ALPHA, false,
         {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0x80, 0},
          {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x40, 0x00, 1, 2, 3, 4, 5, 6, 7, 8}},
         {0xFF12569A, 0x80000000, 0x40FFFFFF, 0x07010305}},
        {"grey8", 8, PNG_COLOR_TYPE_GRAY, false,
         {{0x00, 0x7F}, {0x80, 0xFF}},
         {0xFF000000, 0xFF7F7F7F, 0xFF808080, 0xFFFFFFFF}},
        {"grey2", 2, PNG_COLOR_TYPE_GRAY, false,
         {{0x10}, {0xB0}},  // 0,1 / 2,3
         {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}},
        {"greyalpha8", 8, PNG_COLOR_TYPE_GRAY_ALPHA, false,
         {{0x10, 0x20, 0x30, 0x40}, {0x50, 0x60, 0x70, 0x80}},
         {0x20101010, 0x40303030, 0x60505050, 0x80707070}},
        {"interlaced", 8, PNG_COLOR_TYPE_RGB_ALPHA, true,
         {{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15, 16}},
         {0x04010203, 0x08050607, 0x0C090A0B, 0x100D0E0F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/" + c.name + ".png";
        ASSERT_TRUE(WriteRawPng(path, 2, 2, c.depth, c.colourType, c.interlaced, c.rows));
        CWynBmp bmp;
        ASSERT_TRUE(bmp.LoadPNGFromFile(path.c_str(), nullptr, 0));
        EXPECT_EQ(Pixels(bmp), c.expected);
    }

    // A palette with a transparency table, and grey with a transparent value.
    const std::vector<png_color> palette = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}};
    // The table is shorter than the palette, which PNG allows: entry 2 has no alpha of its own and
    // must come out opaque, as 0xFF46505A.
    const std::vector<unsigned char> alpha = {0, 128};
    ASSERT_TRUE(WriteRawPng(dir + "/palette.png", 2, 2, 8, PNG_COLOR_TYPE_PALETTE, false,
                            {{0, 1}, {2, 1}}, palette, alpha));
    CWynBmp pal;
    ASSERT_TRUE(pal.LoadPNGFromFile((dir + "/palette.png").c_str(), nullptr, 0));
    // Entry 0 is fully transparent yet keeps its colour 10, 20, 30 as 0x0A141E, so colours are not
    // multiplied by alpha.
    EXPECT_EQ(Pixels(pal), (std::vector<uint32_t>{0x000A141E, 0x8028323C, 0xFF46505A, 0x8028323C}));

    png_color_16 key{};
    // Both pixels equal to 0x33 get alpha 0 and keep their grey value; the other two stay opaque.
    key.gray = 0x33;
    ASSERT_TRUE(WriteRawPng(dir + "/greykey.png", 2, 2, 8, PNG_COLOR_TYPE_GRAY, false,
                            {{0x33, 0x44}, {0x55, 0x33}}, {}, {}, &key));
    CWynBmp grey;
    ASSERT_TRUE(grey.LoadPNGFromFile((dir + "/greykey.png").c_str(), nullptr, 0));
    EXPECT_EQ(Pixels(grey), (std::vector<uint32_t>{0x00333333, 0xFF444444, 0xFF555555, 0x00333333}));
}

TEST(CWynBmpTest, DamagedOrMissingFilesFailAndLeaveTheBitmapEmpty) {
    const std::string dir = n6test::MakeTempDir("bmp");
    CWynBmp source;
    ASSERT_TRUE(source.Create(40, 30));
    FillPattern(source);
    unsigned char* encoded = nullptr;
    unsigned long size = 0;
    ASSERT_TRUE(source.EncodePNG(&encoded, &size));
    // The encoder's buffer is the caller's to release through FreeEncoded, so the bytes are copied
    // out first.
    const std::vector<unsigned char> good(encoded, encoded + size);
    CWynBmp::FreeEncoded(encoded);

    CWynBmp bmp;
    ASSERT_TRUE(bmp.LoadPNGFromMemory(good.data(), good.size()));
    // Every cut of the data short of the whole fails cleanly and empties the bitmap.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        // Filled anew before every attempt: a bitmap still empty from the previous failure would
        // pass the checks below without the load having cleared anything.
        ASSERT_TRUE(bmp.Create(2, 2));
        EXPECT_FALSE(bmp.LoadPNGFromMemory(good.data(), cut)) << "cut at " << cut;
        EXPECT_TRUE(bmp.IsEmpty());
        EXPECT_EQ(bmp.GetWidth(), 0);
        EXPECT_EQ(bmp.GetHeight(), 0);
    }

    // Truncated, damaged and foreign files under a resource name.
    n6test::WriteFile(dir + "/Cut.png", std::string(good.begin(), good.begin() + good.size() / 2));
    std::string damaged(good.begin(), good.end());
    // Inverts every seventh byte from 40 on. That spares the signature and header chunk, which
    // fill bytes 0 to 32, and the 12-byte end chunk, so the picture's size stays readable and the
    // damage lies between them.
    for (size_t i = 40; i < damaged.size() - 12; i += 7) damaged[i] = static_cast<char>(~damaged[i]);
    n6test::WriteFile(dir + "/Damaged.png", damaged);
    n6test::WriteFile(dir + "/Text.png", "not a picture at all\n");
    n6test::WriteFile(dir + "/Empty.png", "");
    ScopedResources resources(dir);
    for (const char* name : {"Cut", "Damaged", "Text", "Empty", "Missing", "../bmp-0/Cut", ""}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(bmp.Create(2, 2));
        EXPECT_FALSE(bmp.LoadPNG(name, nullptr, 0));
        EXPECT_TRUE(bmp.IsEmpty());
    }
    // 300 characters are more than the 255 bytes that common Linux file systems allow in one file
    // name.
    EXPECT_FALSE(bmp.LoadPNG(std::string(300, 'x').c_str(), nullptr, 0));
    EXPECT_FALSE(bmp.LoadPNG(nullptr, nullptr, 0));
    EXPECT_FALSE(bmp.LoadPNGFromFile(dir.c_str(), nullptr, 0));  // a folder
    EXPECT_FALSE(bmp.LoadPNGFromMemory(nullptr, 100));
}

TEST(CWynBmpTest, HeaderClaimingAHugePictureIsRefused) {
    const std::string dir = n6test::MakeTempDir("bmp");
    // A valid 1 x 1 file whose header is then patched to 30000 x 30000.
    CWynBmp one;
    ASSERT_TRUE(one.Create(1, 1));
    unsigned char* data = nullptr;
    unsigned long size = 0;
    ASSERT_TRUE(one.EncodePNG(&data, &size));
    std::vector<unsigned char> bytes(data, data + size);
    CWynBmp::FreeEncoded(data);
    // The signature takes 8 bytes, the chunk's length and type 4 each, so width starts at 16 and
    // height at 20, both with the high byte first. 0x7530 is 30000, and at 4 bytes a pixel such a
    // picture would need 3.6 GB.
    for (int i : {16, 20}) {  // width and height of the header chunk
        bytes[i] = 0;
        bytes[i + 1] = 0;
        bytes[i + 2] = 0x75;
        bytes[i + 3] = 0x30;
    }
    // A correct checksum, so only the size can be the reason for refusal.
    const uLong crc = crc32(0, bytes.data() + 12, 17);
    for (int k = 0; k < 4; ++k) bytes[29 + k] = static_cast<unsigned char>(crc >> (24 - 8 * k));
    CWynBmp bmp;
    EXPECT_FALSE(bmp.LoadPNGFromMemory(bytes.data(), bytes.size()));
    EXPECT_TRUE(bmp.IsEmpty());
}

TEST(CWynBmpTest, CreateDestroyAndLocking) {
    CWynBmp bmp;
    EXPECT_TRUE(bmp.IsEmpty());
    // Locking an empty bitmap gives no pointer and must not count as a lock.
    EXPECT_EQ(bmp.LockPixels(), nullptr);
    EXPECT_EQ(bmp.GetLockCount(), 0);
    bmp.Destroy();  // nothing to free
    // An unlock without a lock must leave the count at 0, not take it below.
    bmp.UnlockPixels();
    EXPECT_EQ(bmp.GetLockCount(), 0);

    // Covers a zero and a negative side, one side just over the limit, and both sides exactly at
    // it: the last is refused although neither side is too long, so the area is bounded as well.
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 5}, {CWynBmp::kMaxSide + 1, 1},
                        {CWynBmp::kMaxSide, CWynBmp::kMaxSide}}) {
        EXPECT_FALSE(bmp.Create(w, h)) << w << " x " << h;
        EXPECT_TRUE(bmp.IsEmpty());
    }
    ASSERT_TRUE(bmp.Create(3, 2));
    EXPECT_EQ(bmp.GetPixel(2, 1), 0u);  // transparent black
    EXPECT_EQ(bmp.GetPixel(3, 0), 0u);  // outside
    bmp.SetPixel(-1, 0, 0xFFFFFFFF);    // ignored
    ASSERT_NE(bmp.LockPixels(), nullptr);
    // Locks nest: each successful call adds one to the count and needs an unlock of its own.
    ASSERT_NE(bmp.LockPixels(), nullptr);
    EXPECT_EQ(bmp.GetLockCount(), 2);
    bmp.UnlockPixels();
    EXPECT_EQ(bmp.GetLockCount(), 1);
    // One lock is still held here. Resize succeeds all the same and drops the count to 0, so a
    // pointer taken before it must not be used afterwards.
    ASSERT_TRUE(bmp.Resize(4, 4));
    EXPECT_EQ(bmp.GetLockCount(), 0);
    EXPECT_EQ(bmp.GetWidth(), 4);
    bmp.Destroy();
    EXPECT_TRUE(bmp.IsEmpty());
    EXPECT_EQ(bmp.GetRowBytes(), 0);
    EXPECT_FALSE(bmp.SavePNG((n6test::MakeTempDir("bmp") + "/empty.png").c_str()));
}

}  // namespace
