#include "plugin/N6KeyboardLayout.h"

#include <zlib.h>

#include <gtest/gtest.h>

namespace {

uint32_t Crc(const void* bytes, size_t size) {
    return static_cast<uint32_t>(crc32(0, static_cast<const Bytef*>(bytes), static_cast<uInt>(size)));
}

// The layout is drawn into the keyboard pictures and read by the keyboard
// control: it must stay byte for byte what the pictures were made from. The
// checksums were taken of the layout as first built, pixel by pixel.
TEST(N6KeyboardLayoutTest, LayoutIsByteIdenticalToTheFirstBuild) {
    const tagN6KeyboardLayout& l = N6GetKeyboardLayout();
    const struct {
        const char* part;
        const void* bytes;
        size_t size;
        uint32_t crc;
    } parts[] = {
        {"slices", l.slices, sizeof l.slices, 0xe322ae56u},
        {"keys", l.keys, sizeof l.keys, 0x5afd527au},
        {"map", l.map, sizeof l.map, 0x05f30823u},
    };
    for (const auto& p : parts) EXPECT_EQ(Crc(p.bytes, p.size), p.crc) << p.part;
    // The same object every time.
    EXPECT_EQ(&N6GetKeyboardLayout(), &l);
    // Spot checks that name a fault when the sums differ: the key under a
    // black key's top, under the same place below the black keys, off the keys.
    const int cSharp = 61 - kN6KeyboardLowestNote;
    const int x = N6KeyboardKeyLeft(cSharp) + 1;
    EXPECT_EQ(l.map[x], cSharp);
    EXPECT_EQ(l.map[(kN6KeyboardHeight - 1) * kN6KeyboardWidth + x], cSharp - 1);
    const int belowBlackKeys = kN6KeyboardBlackHeight;
    EXPECT_EQ(l.map[belowBlackKeys * kN6KeyboardWidth + kN6KeyboardWidth - 1], kN6KeyboardKeys - 1);
}

}  // namespace
