/*
 * Checks the platform helpers against fixed values: the wrapping millisecond clock, rectangle and
 * point conversion, CPU flags, the memory wrappers and a digest routine that resembles MD5 but
 * gives different results. The tests share no state, so they can run in any order. The digest
 * tests turn 16 raw bytes into text through Hex and compare that with stored strings, or compare
 * two raw results directly.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/WynMd5.h"
#include "platform/WynSystem.h"

namespace {

TEST(SystemTime, WrapsEvery2To32Microseconds) {
    // The count is reduced to its low 32 bits before the division by 1000, which truncates: 3 *
    // wrap + 2999 leaves 2999 and gives 2. Dividing first would give 4294967 at wrap instead of 0.
    const uint64_t wrap = 1ull << 32;
    EXPECT_EQ(0u, WynSystemTimeMsFromMicroseconds(0));
    EXPECT_EQ(4294967u, WynSystemTimeMsFromMicroseconds(wrap - 1)) << "largest value";
    EXPECT_EQ(0u, WynSystemTimeMsFromMicroseconds(wrap)) << "starts again at 0";
    EXPECT_EQ(1u, WynSystemTimeMsFromMicroseconds(wrap + 1500));
    EXPECT_EQ(2u, WynSystemTimeMsFromMicroseconds(3 * wrap + 2999));
    EXPECT_LE(WynGetSystemTimeMs(), 4294967u);
}

TEST(SystemGeometry, RectsAndPoints) {
    tagWynRect a, b, u;
    WynSetRect(&a, 10, 20, 30, 40);
    EXPECT_EQ(10, a.left);
    EXPECT_EQ(40, a.bottom);
    WynUnionRect(&u, &a, &a);
    // u is uninitialized until the call, so this byte compare also needs the union to write the
    // whole struct.
    EXPECT_EQ(0, std::memcmp(&a, &u, sizeof a)) << "union with itself";
    WynSetRect(&b, 5, 25, 5, 25);  // empty, still takes part
    WynUnionRect(&u, &a, &b);
    EXPECT_EQ(5, u.left);
    EXPECT_EQ(20, u.top);
    EXPECT_EQ(30, u.right);
    EXPECT_EQ(40, u.bottom);
    // The inputs must be read before the output overwrites them; u still holds the same union made
    // with a separate output.
    WynUnionRect(&a, &a, &b);  // output may be an input
    EXPECT_EQ(0, std::memcmp(&a, &u, sizeof a));

    tagWynPoint p;
    WynSetPoint(&p, -3, 7);
    Point mac;
    WynPoint2MacPoint(&mac, &p);
    EXPECT_EQ(-3, mac.h);
    EXPECT_EQ(7, mac.v);
    tagWynPoint back;
    MacPoint2WynPoint(&back, &mac);
    EXPECT_EQ(-3, back.x);
    EXPECT_EQ(7, back.y);
}

TEST(SystemCpu, NeverReportsTheVectorUnit) {
    uint32_t flags = WynGetCpuSupport();
    EXPECT_EQ(0x100u, flags);
    EXPECT_EQ(0u, flags & 0x200u);
    EXPECT_EQ(flags, WynGetCpuSupport());
    EXPECT_FALSE(WynMacIsAltiVecAvailable());
}

TEST(SystemMemory, AllocSetRealloc) {
    unsigned char* p = static_cast<unsigned char*>(WynMemAlloc(16));
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(p, WynMemSet(p, 0xAB, 16));
    // The old block belongs to the realloc call from here on, so only the returned pointer may be
    // used. Byte 15 is the last one filled before growing; bytes 16 to 63 have no set value and
    // are not read.
    p = static_cast<unsigned char*>(WynMemRealloc(p, 64));
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(0xAB, p[15]);
    WynMemFree(p);
    WynMemFree(nullptr);
}

std::string Hex(const unsigned char* d) {
    std::string s;
    // Two hex digits and the terminating zero. The digits are upper case, as the expected strings
    // must be.
    char b[3];
    for (int i = 0; i < 16; ++i) {
        std::snprintf(b, sizeof b, "%02X", d[i]);
        s += b;
    }
    return s;
}

// Expected digests were worked out independently from the routine's rules
// (big-endian words, its own default state); the sizes 0, 55 and 56 pad to
// one, one and two blocks.
TEST(SystemDigest, GoldenVectors) {
    const unsigned char start[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    struct Case {
        std::string input;
        // A null pointer selects the routine's default state; otherwise it points to 16 bytes.
        const unsigned char* start;
        const char* expected;
    } cases[] = {
        {"", nullptr, "2520DF5474D1B17877BF086504076C48"},
        {"abc", nullptr, "EACD479B623C8D757B21F260FFBD61CB"},
        {std::string(55, 'x'), nullptr, "54D4FAEB78E430F03D46DF756E9A2A38"},
        {std::string(56, 'x'), nullptr, "FDF3A837E4A4930116AA906928DD0C78"},
        {std::string(64, 'x'), nullptr, "5A8073630FA3B0ECB1BF959B84441555"},
        {"abc", start, "A4AA1D5260FFA668966B5B3032CA0361"},
        {"N6Browser_123456", start, "13216F69F8E9AF81F52C9EA861A6751E"},
    };
    for (const Case& c : cases) {
        unsigned char out[16];
        WynMd5Calc(reinterpret_cast<const unsigned char*>(c.input.data()), c.input.size(), out, c.start);
        EXPECT_EQ(c.expected, Hex(out)) << "length " << c.input.size();
    }
    unsigned char viaText[16];
    WynMd5CalcFromCString("abc", viaText, nullptr);
    EXPECT_EQ("EACD479B623C8D757B21F260FFBD61CB", Hex(viaText));
    // Not the standard digest of "abc" (900150983CD24FB0D6963F7D28E17F72).
    EXPECT_NE("900150983CD24FB0D6963F7D28E17F72", Hex(viaText));
}

TEST(SystemDigest, StartValueChangesTheResultAndIsStable) {
    const unsigned char s1[16] = {1};
    const unsigned char s2[16] = {2};
    unsigned char a[16], b[16], c[16];
    WynMd5CalcFromCString("N6Browser_42", a, s1);
    WynMd5CalcFromCString("N6Browser_42", b, s1);
    WynMd5CalcFromCString("N6Browser_42", c, s2);
    EXPECT_EQ(0, std::memcmp(a, b, 16));
    EXPECT_NE(0, std::memcmp(a, c, 16));
}

}  // namespace
