// UTF-8 as the toolkit walks it: each valid sequence is one character,
// every byte of a broken, overlong, surrogate or too large one stands alone.
#include "toolkit/WynUtf8.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The characters of text, strays as -1.
std::vector<long> Walk(const std::string& text) {
    std::vector<long> out;
    for (size_t p = 0; p < text.size();) {
        const tagWynUtf8Char c = WynUtf8At(text, p);
        out.push_back(c.code == kWynUtf8Stray ? -1 : static_cast<long>(c.code));
        // Stepping back from the end of each character finds its start.
        EXPECT_EQ(WynUtf8Before(text, p + c.length), p) << text << " at " << p;
        p += c.length;
    }
    return out;
}

TEST(WynUtf8Test, ValidSequencesAreCharactersAndEveryOtherByteStandsAlone) {
    const struct {
        const char* name;
        std::string text;
        std::vector<long> characters;
    } cases[] = {
        {"ASCII", "a~", {'a', '~'}},
        {"two, three and four bytes", "\xC3\x89\xE2\x82\xAC\xF0\x9F\x8E\xB9", {0xC9, 0x20AC, 0x1F3B9}},
        {"cut short", "\xC3", {-1}},
        {"cut before an ASCII", "\xE2\x82" "a", {-1, -1, 'a'}},
        {"overlong", "\xC0\x80\xE0\x80\x80", {-1, -1, -1, -1, -1}},
        {"surrogate", "\xED\xA0\x80", {-1, -1, -1}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {-1, -1, -1, -1}},
        {"a stray continuation", "\x80\xC3\xA9", {-1, 0xE9}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Walk(c.text), c.characters) << c.name;
        EXPECT_EQ(WynUtf8IsValid(c.text), std::find(c.characters.begin(), c.characters.end(), -1) == c.characters.end())
            << c.name;
    }
}

TEST(WynUtf8Test, CountsCutsAndEncodesWholeCharacters) {
    const std::string text = "\xC3\x9Cn\xC3\xAF";  // U+00DC n U+00EF
    EXPECT_EQ(WynUtf8Columns(text, 3), 2u);
    EXPECT_EQ(WynUtf8OffsetOf(text, 2), 3u);
    EXPECT_EQ(WynUtf8OffsetOf(text, 9), text.size());
    EXPECT_EQ(WynUtf8Head(text, 1), "\xC3\x9C");
    // A limit in bytes inside a character leaves the character out.
    EXPECT_EQ(WynUtf8Cut(text, 4), "\xC3\x9Cn");
    EXPECT_EQ(WynUtf8Cut(text, 5), text);
    EXPECT_EQ(WynUtf8Cut("ab\xFF", 2), "ab");
    // A NUL-terminated text is read up to the end of a character that
    // starts just before the limit, and no further.
    const char* const longer = "abc\xF0\x9F\x8E\xB9" "defgh";
    EXPECT_EQ(WynUtf8Cut(longer, 4), "abc");
    EXPECT_EQ(WynUtf8Cut(longer, 7), "abc\xF0\x9F\x8E\xB9");
    EXPECT_EQ(WynUtf8Cut(longer, 7).data(), longer);
    EXPECT_EQ(WynUtf8Encode(0xE9), "\xC3\xA9");
    EXPECT_EQ(WynUtf8Encode(0x1F3B9), "\xF0\x9F\x8E\xB9");
    EXPECT_EQ(WynUtf8Encode(0xD800), "");
    EXPECT_EQ(WynUtf8Encode(0x110000), "");
    for (char32_t c : {0x1Fu, 0x7Fu, 0x85u, 0x9Fu}) EXPECT_FALSE(WynUtf8IsPrintable(c)) << static_cast<unsigned>(c);
    for (char32_t c : {0x20u, 0xA0u, 0xE9u, 0x20ACu}) EXPECT_TRUE(WynUtf8IsPrintable(c)) << static_cast<unsigned>(c);
}

}  // namespace
