// What a file dialog lists, on a small fixture folder of real files:
// hidden items, pipes and dangling links left out, folders first and names
// with case aside, every item offered to the filter with its folder flag,
// vetting in slices, folders that cannot be read, and the keyboard's moves
// and typing to jump.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/TestEnv.h"
#include "toolkit/CWynFileBrowser.h"

namespace {

namespace fs = std::filesystem;

// Names shown, folders marked with a trailing slash.
std::vector<std::string> Shown(const CWynFileBrowser& b) {
    std::vector<std::string> out;
    for (const tagWynFileItem& i : b.GetItems()) out.push_back(i.name + (i.folder ? "/" : ""));
    return out;
}

// SetUp makes thirteen entries, nine of which should be listed. The tests build on that number
// (nine filter calls, last index 8) and on the order of the names, so one more visible item here
// changes the expectations in several of them.
class FileBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_sDir = n6test::MakeTempDir("browse");
        // The contents matter only for broken.fxb: its name looks like the other banks', so only a
        // filter that reads the file can refuse it.
        for (const char* name : {"alpha.fxb", "Beta.fxb", "broken.fxb", "gamma.txt", ".hidden.fxb", "b2.fxb"})
            n6test::WriteFile(m_sDir + "/" + name, std::string(name) == "broken.fxb" ? "bad" : "good");
        for (const char* name : {"Zeta Folder", "archive", ".Hidden Folder"}) fs::create_directory(m_sDir + "/" + name);
        n6test::WriteFile(m_sDir + "/archive/old.fxb", "good");
        // A failure here ends SetUp at once and gtest then skips the test body, so no test runs on
        // a half-built folder.
        ASSERT_EQ(mkfifo((m_sDir + "/pipe").c_str(), 0644), 0);
        fs::create_symlink(m_sDir + "/nowhere", m_sDir + "/dangling");
        // Links with a live target are listed under their own name and sorted by what they lead
        // to: linked.fxb among the files, shortcut among the folders.
        fs::create_symlink(m_sDir + "/alpha.fxb", m_sDir + "/linked.fxb");
        fs::create_directory_symlink(m_sDir + "/archive", m_sDir + "/shortcut");
    }
    std::string m_sDir;
};

TEST_F(FileBrowserTest, ListsFoldersFirstByNameAndOffersEveryItemToTheFilter) {
    struct Asked {
        std::string path;
        bool folder;
    };
    // Filled only by the content filter, which one case uses, so after the loop it holds a single
    // round of questions.
    std::vector<Asked> asked;
    struct Case {
        const char* what;
        std::function<bool(const std::string&, bool)> filter;
        std::vector<std::string> shown;
    };
    // The folder test comes first so that ReadFile is never given a folder.
    const auto content = [&](const std::string& path, bool folder) {
        asked.push_back({path, folder});
        return folder || n6test::ReadFile(path) == "good";
    };
    const Case cases[] = {
        {"no filter", nullptr,
         {"archive/", "shortcut/", "Zeta Folder/", "alpha.fxb", "b2.fxb", "Beta.fxb", "broken.fxb", "gamma.txt",
          "linked.fxb"}},
        {"by content", content,
         {"archive/", "shortcut/", "Zeta Folder/", "alpha.fxb", "b2.fxb", "Beta.fxb", "gamma.txt", "linked.fxb"}},
        {"folders refused too", [](const std::string& p, bool folder) { return !folder || p.find("Zeta") == std::string::npos; },
         {"archive/", "shortcut/", "alpha.fxb", "b2.fxb", "Beta.fxb", "broken.fxb", "gamma.txt", "linked.fxb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWynFileBrowser b;
        b.SetFilter(c.filter);
        // The roundabout path with its trailing slash must come out as the plain folder, since
        // PathOf and the paths given to the filter build on it.
        ASSERT_TRUE(b.Open(m_sDir + "/archive/../"));
        EXPECT_EQ(b.GetFolder(), m_sDir);
        b.VetAll();
        EXPECT_EQ(Shown(b), c.shown);
    }
    // Each item once, with its folder flag; hidden ones, the pipe and the
    // dangling link never.
    std::vector<std::string> names;
    // The + 1 drops the slash after the folder. broken.fxb is expected here although the filter
    // refuses it: being asked about and being shown are separate.
    for (const Asked& a : asked) names.push_back(a.path.substr(m_sDir.size() + 1) + (a.folder ? "/" : ""));
    EXPECT_EQ(names, (std::vector<std::string>{"archive/", "shortcut/", "Zeta Folder/", "alpha.fxb", "b2.fxb",
                                               "Beta.fxb", "broken.fxb", "gamma.txt", "linked.fxb"}));
}

TEST_F(FileBrowserTest, VetsInSlicesAndShowsTheAcceptedPartInOrder) {
    int calls = 0;
    CWynFileBrowser b;
    // Accepts the odd calls and refuses the even ones, so the answer depends on the order of
    // asking. Of the nine items the 1st, 3rd, 5th, 7th and 9th remain: archive, Zeta Folder,
    // b2.fxb, broken.fxb and linked.fxb.
    b.SetFilter([&](const std::string&, bool) { return ++calls % 2 == 1; });
    b.Open(m_sDir);
    EXPECT_TRUE(b.GetItems().empty());
    EXPECT_TRUE(b.IsVetting());
    // A budget of nothing still vets one item a call.
    EXPECT_FALSE(b.Vet(0));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Shown(b), (std::vector<std::string>{"archive/"}));
    // The second item, shortcut, is asked about and refused, so the list stays as it was although
    // vetting has moved on.
    EXPECT_FALSE(b.Vet(0));
    EXPECT_EQ(Shown(b), (std::vector<std::string>{"archive/"}));
    b.VetAll();
    EXPECT_FALSE(b.IsVetting());
    EXPECT_EQ(calls, 9);
    EXPECT_EQ(Shown(b), (std::vector<std::string>{"archive/", "Zeta Folder/", "b2.fxb", "broken.fxb", "linked.fxb"}));
    // With nothing left to vet the call reports completion and does not ask the filter again.
    EXPECT_TRUE(b.Vet(0));
    EXPECT_EQ(calls, 9);
}

TEST_F(FileBrowserTest, AFolderThatCannotBeReadSaysWhyAndStaysTheOneShown) {
    CWynFileBrowser b;
    EXPECT_FALSE(b.Open(m_sDir + "/gone"));
    EXPECT_EQ(b.GetFolder(), m_sDir + "/gone");
    EXPECT_FALSE(b.IsReadable());
    EXPECT_EQ(b.GetError(), "No such file or directory");
    EXPECT_TRUE(b.GetItems().empty());
    // Works only because the folder that failed to open is still the current one: its parent is
    // the fixture folder.
    EXPECT_TRUE(b.OpenParent());
    EXPECT_TRUE(b.IsReadable());
    if (geteuid() != 0) {
        // Permissions stop everyone but the super-user.
        ASSERT_EQ(chmod((m_sDir + "/archive").c_str(), 0), 0);
        EXPECT_FALSE(b.Open(m_sDir + "/archive"));
        EXPECT_EQ(b.GetError(), "Permission denied");
        // The checks above are EXPECT, not ASSERT, so this line runs even when they fail and the
        // folder gets its permissions back.
        chmod((m_sDir + "/archive").c_str(), 0755);
    }
}

TEST_F(FileBrowserTest, TheFolderLeftIsSelectedAndReloadKeepsTheSelection) {
    CWynFileBrowser b;
    b.Open(m_sDir + "/Zeta Folder");
    EXPECT_EQ(b.GetParent(), m_sDir);
    ASSERT_TRUE(b.OpenParent());
    b.VetAll();
    // The selection is an index into the accepted items, -1 for none, so it is checked before it
    // is used as a subscript.
    ASSERT_GE(b.GetSelected(), 0);
    EXPECT_EQ(b.GetItems()[b.GetSelected()].name, "Zeta Folder");
    b.Select(b.Find("gamma.txt"));
    b.Reload();
    EXPECT_EQ(b.GetSelected(), -1);  // not vetted again yet
    b.VetAll();
    EXPECT_EQ(b.PathOf(b.GetSelected()), m_sDir + "/gamma.txt");
    // The root has no parent; every folder on the way up is an ancestor.
    CWynFileBrowser root;
    root.Open("/");
    EXPECT_EQ(root.GetParent(), "");
    EXPECT_FALSE(root.OpenParent());
    b.Open(m_sDir + "/archive");
    const std::vector<std::string> up = b.GetAncestors();
    // At least the folder itself, its parent and the root; the check also guards the subscripts
    // below.
    ASSERT_GE(up.size(), 3u);
    EXPECT_EQ(up[0], m_sDir + "/archive");
    EXPECT_EQ(up[1], m_sDir);
    EXPECT_EQ(up.back(), "/");
}

TEST_F(FileBrowserTest, ArrowsStayInTheListAndTypingJumpsToANameAndStepsThroughOneLetter) {
    CWynFileBrowser b;
    b.Open(m_sDir);
    b.VetAll();
    // archive/ shortcut/ Zeta Folder/ alpha.fxb b2.fxb Beta.fxb broken.fxb gamma.txt linked.fxb
    EXPECT_EQ(b.Move(-1), 8);  // from nothing, up: the last
    // Already on the last item, so a move down stays there instead of wrapping to the first.
    EXPECT_EQ(b.Move(1), 8);
    b.Select(-1);
    EXPECT_EQ(b.Move(1), 0);
    EXPECT_EQ(b.Move(-5), 0);
    struct Key {
        char c;
        uint64_t at;
        const char* selected;
    };
    // The times decide whether a key extends the word or begins a new one. B, e and t come 200 and
    // 100 apart and spell "bet", so Beta.fxb stays selected at the t; g comes 3700 later and
    // starts afresh. The same letter repeated quickly steps through the names beginning with it
    // and wraps: b2, Beta, broken, b2.
    const Key keys[] = {
        {'B', 1000, "b2.fxb"},     {'e', 1200, "Beta.fxb"},    {'t', 1300, "Beta.fxb"},
        {'g', 5000, "gamma.txt"},  {'z', 9000, "Zeta Folder"}, {'b', 20000, "b2.fxb"},
        {'b', 20100, "Beta.fxb"},  {'b', 20200, "broken.fxb"}, {'b', 20300, "b2.fxb"},
        {'x', 30000, "b2.fxb"},  // nothing begins so: the selection stays
    };
    // One browser takes all the keys, so each row starts from the selection and typed text the row
    // before it left; the rows cannot be reordered.
    for (const Key& k : keys) {
        b.Type(k.c, k.at);
        ASSERT_GE(b.GetSelected(), 0) << k.c << "@" << k.at;
        EXPECT_EQ(b.GetItems()[b.GetSelected()].name, k.selected) << k.c << "@" << k.at;
    }
}

TEST(FileBrowserPaths, PlainPathsAndTheHomeFolderShownAsATilde) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"/", "/"}, {"//a//b/", "/a/b"}, {"/a/./b/../c", "/a/c"}, {"/..", "/"}, {"/a/b/../../..", "/"},
    };
    // The paths need not exist: the result comes from the text alone, and ".." at the root stays
    // at the root.
    for (const Case& c : cases) EXPECT_EQ(CWynFileBrowser::Plain(c.in), c.out) << c.in;
    const std::string home = CWynFileBrowser::HomeFolder();
    // HOME must be set where this runs, as getenv gives null otherwise.
    EXPECT_EQ(home, CWynFileBrowser::Plain(std::getenv("HOME")));
    EXPECT_EQ(CWynFileBrowser::Shown(home), "~");
    EXPECT_EQ(CWynFileBrowser::Shown(home + "/Banks"), "~/Banks");
    // A sibling whose name merely begins like the home folder's is no part of it: the match has to
    // end at a slash or at the end of the path.
    EXPECT_EQ(CWynFileBrowser::Shown(home + "x/Banks"), home + "x/Banks");
    EXPECT_EQ(CWynFileBrowser::Shown("/usr"), "/usr");
    EXPECT_EQ(CWynFileBrowser::Shown(home + "/\xff"), "~/\\xFF");
}

TEST(FileBrowserPaths, BytesOutsideUtf8AndControlBytesArePrintedByValue) {
    // In these literals a hex escape takes in every hex digit that follows, so a name with a
    // letter from a to f right after an escape has to be split into two literals.
    struct Case {
        const char* name;
        const char* shown;
    } cases[] = {
        {"Plain Bank.fxb", "Plain Bank.fxb"},
        {"\xff\xfe.fxb", "\\xFF\\xFE.fxb"},
        {"\xe2\x82.fxb", "\\xE2\\x82.fxb"},        // a sequence cut short
        {"\xe2\x82\xac.fxb", "\xe2\x82\xac.fxb"},  // the same completed: valid
        {"caf\xc3\xa9", "caf\xc3\xa9"},
        {"\xf0\x9f\x8e\xb9", "\xf0\x9f\x8e\xb9"},
        {"\xc0\xaf", "\\xC0\\xAF"},              // overlong
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},    // a surrogate
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // beyond the last code point
        {"a\tb\nc\x7f", "a\\x09b\\x0Ac\\x7F"},
        {"\x80z", "\\x80z"},
    };
    for (const Case& c : cases) EXPECT_EQ(CWynFileBrowser::Printable(c.name), c.shown) << c.shown;
}

}  // namespace
