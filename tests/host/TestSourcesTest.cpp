// The tests' own sources keep clear of two forms g++ warns about, which the
// clang builds run here do not flag: a package built with g++ and its
// default options prints no warning from them.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestEnv.h"

namespace {

// A source as the compiler parses it: comments, literals and preprocessor
// lines blanked (newlines kept, so offsets keep their lines), and for each
// character whether it lies in an anonymous namespace.
struct Code {
    std::string text;
    std::vector<bool> anonymous;
};

Code ReadCode(const std::string& src) {
    Code code{src, std::vector<bool>(src.size(), false)};
    std::string& t = code.text;
    auto blank = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < t.size(); ++k)
            if (t[k] != '\n') t[k] = ' ';
    };
    std::vector<bool> scopes;  // per open brace: whether it opens an anonymous namespace
    int anonymousDepth = 0;
    bool lineStart = true;
    size_t i = 0;
    while (i < t.size()) {
        const char c = t[i];
        if (lineStart && c == '#') {
            size_t end = i;
            while (end < t.size() && (t[end] != '\n' || (end > 0 && t[end - 1] == '\\'))) ++end;
            blank(i, end);
            i = end;
            continue;
        }
        if (c == '\n') lineStart = true;
        else if (!std::isspace(static_cast<unsigned char>(c))) lineStart = false;
        if (c == '/' && i + 1 < t.size() && t[i + 1] == '/') {
            const size_t end = t.find('\n', i);
            blank(i, end == std::string::npos ? t.size() : end);
            i = end == std::string::npos ? t.size() : end;
        } else if (c == '/' && i + 1 < t.size() && t[i + 1] == '*') {
            const size_t end = std::min(t.find("*/", i + 2), t.size() - 2) + 2;
            blank(i, end);
            i = end;
        } else if (c == 'R' && i + 1 < t.size() && t[i + 1] == '"' &&
                   (i == 0 || !(std::isalnum(static_cast<unsigned char>(t[i - 1])) || t[i - 1] == '_'))) {
            const size_t open = t.find('(', i);
            const std::string close = ")" + t.substr(i + 2, open - i - 2) + "\"";
            const size_t end = std::min(t.find(close, open), t.size() - close.size()) + close.size();
            blank(i + 1, end);
            i = end;
        } else if (c == '"' || (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(t[i - 1]))))) {
            // A quote after a digit separates digits (1'000), else opens a literal.
            size_t end = i + 1;
            while (end < t.size() && t[end] != c && t[end] != '\n') end += t[end] == '\\' ? 2 : 1;
            blank(i + 1, end);
            i = end + 1;
        } else {
            if (c == '{') {
                size_t k = i;
                while (k > 0 && std::isspace(static_cast<unsigned char>(t[k - 1]))) --k;
                const bool opens = k >= 9 && t.compare(k - 9, 9, "namespace") == 0 &&
                                   (k == 9 || !std::isalnum(static_cast<unsigned char>(t[k - 10])));
                scopes.push_back(opens);
                anonymousDepth += opens;
            } else if (c == '}' && !scopes.empty()) {
                anonymousDepth -= scopes.back();
                scopes.pop_back();
            }
            code.anonymous[i] = anonymousDepth > 0;
            ++i;
        }
    }
    return code;
}

// The code's words and other characters, one a token, with their offsets.
struct Token {
    size_t at;
    std::string text;
};

std::vector<Token> Tokens(const std::string& text) {
    std::vector<Token> tokens;
    auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (size_t i = 0; i < text.size();) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        size_t end = i + 1;
        if (word(text[i]))
            while (end < text.size() && word(text[end])) ++end;
        tokens.push_back({i, text.substr(i, end - i)});
        i = end;
    }
    return tokens;
}

// The token after the one that closes the bracket opened at tokens[open].
size_t After(const std::vector<Token>& tokens, size_t open) {
    int depth = 0;
    for (size_t k = open; k < tokens.size(); ++k) {
        const std::string& t = tokens[k].text;
        depth += t == "(" || t == "{" || t == "[" ? 1 : t == ")" || t == "}" || t == "]" ? -1 : 0;
        if (depth == 0) return k + 1;
    }
    return tokens.size();
}

int LineOf(const std::string& text, size_t offset) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
}

// Every .cpp and .h under tests/, by its path from there.
std::vector<std::pair<std::string, Code>> TestSources() {
    std::vector<std::pair<std::string, Code>> sources;
    const std::filesystem::path root = n6test::SourcePath() + "/tests";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        sources.emplace_back(entry.path().lexically_relative(root).string(),
                             ReadCode(n6test::ReadFile(entry.path().string())));
    }
    EXPECT_GT(sources.size(), 300u);
    return sources;
}

TEST(TestSources, TheCheckReadsOnlyCodeAndKnowsItsAnonymousNamespaces) {
    const std::string src = "#if (A)\n"
                            "namespace {\n"
                            "struct F {};  // if (x) EXPECT_TRUE(y); {\n"
                            "int a = 1'000; const char* s = \"if (x) {\"; char q = '{'; const char* r = R\"x({\")x\";\n"
                            "/* { */ }  // namespace\n"
                            "namespace n { TEST_F(F, T) {} }\n";
    const Code code = ReadCode(src);
    ASSERT_EQ(code.text.size(), src.size());
    EXPECT_EQ(std::count(code.text.begin(), code.text.end(), '\n'), 6);
    EXPECT_EQ(code.text.find("if"), std::string::npos) << code.text;
    EXPECT_EQ(code.text.find("EXPECT"), std::string::npos) << code.text;
    EXPECT_TRUE(code.anonymous[code.text.find("struct F")]);
    EXPECT_FALSE(code.anonymous[code.text.find("TEST_F")]) << code.text;
}

// gtest's EXPECT_ and ASSERT_ macros end in an if-else of their own: as the
// whole body of an if without braces and without an else, g++ calls their
// else ambiguous (-Wdangling-else).
TEST(TestSources, NoAssertionIsTheWholeBodyOfAnIfWithoutBraces) {
    for (const auto& [path, code] : TestSources()) {
        const std::vector<Token> tokens = Tokens(code.text);
        for (size_t i = 0; i < tokens.size(); ++i) {
            if (tokens[i].text != "if") continue;
            size_t k = i + 1;
            if (k < tokens.size() && tokens[k].text == "constexpr") ++k;
            if (k >= tokens.size() || tokens[k].text != "(") continue;
            k = After(tokens, k);
            if (k >= tokens.size() || (tokens[k].text.rfind("EXPECT_", 0) != 0 && tokens[k].text.rfind("ASSERT_", 0) != 0))
                continue;
            const size_t body = k;
            while (k < tokens.size() && tokens[k].text != ";") k = tokens[k].text == "(" ? After(tokens, k) : k + 1;
            const bool elseFollows = k + 1 < tokens.size() && tokens[k + 1].text == "else";
            EXPECT_TRUE(elseFollows) << path << ":" << LineOf(code.text, tokens[body].at)
                                     << ": braces around the assertion";
        }
    }
}

// A test's class derives from its fixture: a fixture in an anonymous
// namespace with its tests outside it makes g++ warn (-Wsubobject-linkage)
// wherever the file is not the unit compiled, as in the unity builds.
TEST(TestSources, FixturesInAnAnonymousNamespaceHaveTheirTestsThere) {
    for (const auto& [path, code] : TestSources()) {
        const std::vector<Token> tokens = Tokens(code.text);
        std::set<std::string> local;
        for (size_t i = 0; i + 2 < tokens.size(); ++i) {
            if ((tokens[i].text == "class" || tokens[i].text == "struct") && code.anonymous[tokens[i].at]) {
                size_t k = i + 2;
                if (tokens[k].text == "final") ++k;
                if (k < tokens.size() && (tokens[k].text == ":" || tokens[k].text == "{"))
                    local.insert(tokens[i + 1].text);
            }
        }
        for (size_t i = 0; i + 3 < tokens.size(); ++i) {
            if ((tokens[i].text != "TEST_F" && tokens[i].text != "TEST_P") || tokens[i + 1].text != "(") continue;
            EXPECT_FALSE(local.count(tokens[i + 2].text) && !code.anonymous[tokens[i].at])
                << path << ":" << LineOf(code.text, tokens[i].at) << ": " << tokens[i + 2].text
                << "'s tests outside its anonymous namespace";
        }
    }
}

}  // namespace
