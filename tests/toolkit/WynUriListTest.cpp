// Drops from other programs arrive as text/uri-lists: the table of lines
// that give a path and lines that are refused, and the caps.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "toolkit/WynUriList.h"

namespace {

// Drops the return value, so a text refused outright and one with no usable line both come back
// empty; the checks that need to tell them apart call WynParseUriList directly.
std::vector<std::string> Parse(const std::string& text) {
    std::vector<std::string> paths;
    WynParseUriList(text.data(), text.size(), &paths);
    return paths;
}

TEST(UriList, LinesToPaths) {
    struct Case {
        const char* line;
        const char* path;  // null: refused
    } cases[] = {
        {"file:///tmp/a.fxb", "/tmp/a.fxb"},
        {"file://localhost/tmp/a.fxb", "/tmp/a.fxb"},
        {"FILE:///tmp/a", "/tmp/a"},
        {"file:/tmp/short", "/tmp/short"},
        {"file:///home/u/My%20Bank%2b.fxb", "/home/u/My Bank+.fxb"},
        {"file:///tmp/x?query#frag", "/tmp/x"},
        {"  file:///tmp/spaced  ", "/tmp/spaced"},
        {"file:///tmp/%00nul", nullptr},     // a NUL inside a path
        {"file:///tmp/bad%2", nullptr},      // cut escape
        {"file:///tmp/bad%zz", nullptr},     // not hexadecimal
        {"file://elsewhere.example/tmp/x", nullptr},
        {"http://example.com/x", nullptr},
        {"file:relative", nullptr},
        {"# a comment", nullptr},
        {"file://", nullptr},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> got = Parse(std::string(c.line) + "\r\n");
        if (c.path) {
            // ASSERT rather than EXPECT: it leaves the test before got[0] could be read from an
            // empty vector.
            ASSERT_EQ(got.size(), 1u) << c.line;
            EXPECT_EQ(got[0], c.path) << c.line;
        } else {
            EXPECT_TRUE(got.empty()) << c.line;
        }
    }
}

TEST(UriList, SeveralFilesBareLineEndsAndCaps) {
    // One text mixes a bare LF, CRLF and a last line with no end at all; the comment line between
    // the files is skipped without stopping the parse.
    EXPECT_EQ(Parse("file:///a\nfile:///b\r\n# x\r\nfile:///c"),
              (std::vector<std::string>{"/a", "/b", "/c"}));
    std::string many;
    // The 400 lines must stay above kWynUriListMaxFiles, or the cap is never reached.
    for (int i = 0; i < 400; ++i) many += "file:///f" + std::to_string(i) + "\r\n";
    EXPECT_EQ(Parse(many).size(), static_cast<size_t>(kWynUriListMaxFiles));
    // The leading slash counts towards the path: this one has kWynUriListMaxPath + 2 bytes, the
    // next exactly kWynUriListMaxPath, the longest length shown to pass.
    EXPECT_TRUE(Parse("file:///" + std::string(kWynUriListMaxPath + 1, 'x')).empty());
    EXPECT_EQ(Parse("file:///" + std::string(kWynUriListMaxPath - 1, 'x')).size(), 1u);
    // Too many bytes: nothing at all, and nothing appended.
    std::string huge = "file:///a\r\n" + std::string(kWynUriListMaxBytes, '#');
    std::vector<std::string> paths{"kept"};
    // The text starts with a good line, so a parser that appended before checking the size would
    // add "/a" after "kept".
    EXPECT_FALSE(WynParseUriList(huge.data(), huge.size(), &paths));
    EXPECT_EQ(paths, std::vector<std::string>{"kept"});
    EXPECT_FALSE(WynParseUriList(nullptr, 3, &paths));
}

}  // namespace
