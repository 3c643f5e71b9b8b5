#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>
#include <sys/stat.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/CWynFile.h"
#include "platform/WynPath.h"
#include "tests/support/TestEnv.h"

// fsync() counted while a test watches.
namespace {
std::atomic<bool> g_countSyncs{false};
std::atomic<int> g_syncs{0};
}  // namespace

extern "C" int fsync(int fd) {
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    if (g_countSyncs.load()) ++g_syncs;
    return real(fd);
}

namespace {

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool IsDir(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> List(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

TEST(FileNames, RemoveExtension) {
    struct Case {
        const char* in;
        bool ok;
        const char* out;
    } cases[] = {
        {"song.n6vxall", true, "song"},
        {"no extension", false, "no extension"},
        {".hidden", false, ".hidden"},
        {"a.b.c", true, "a.b"},
        {"/x/bank.d/file", true, "/x/bank"},  // a dot in a folder name counts
        {"", false, ""},
        {"x.", true, "x"},
    };
    for (const Case& c : cases) {
        char buf[64];
        std::strcpy(buf, c.in);
        EXPECT_EQ(c.ok, CWynFile::RemoveExtension(buf)) << c.in;
        EXPECT_STREQ(c.out, buf) << c.in;
    }
}

TEST(FileNames, ReplaceAndAddExtension) {
    char buf[16] = "bank.fxb";
    EXPECT_TRUE(CWynFile::ReplaceExtension(buf, ".fxp"));
    EXPECT_STREQ("bank.fxp", buf);
    std::strcpy(buf, "plain");
    EXPECT_FALSE(CWynFile::ReplaceExtension(buf, ".fxp"));
    EXPECT_STREQ("plain", buf) << "nothing appended when there is no extension";
    CWynFile::AddExtension(buf, ".cmap");
    EXPECT_STREQ("plain.cmap", buf);

    // Bounded forms: exactly fitting works, one byte short changes nothing.
    char small[9] = "abc.def";
    EXPECT_TRUE(CWynFile::ReplaceExtension(small, sizeof small, ".wxyz"));
    EXPECT_STREQ("abc.wxyz", small);
    EXPECT_FALSE(CWynFile::ReplaceExtension(small, sizeof small, ".wxyz1"));
    EXPECT_STREQ("abc.wxyz", small);
    char tiny[6] = "ab";
    EXPECT_TRUE(CWynFile::AddExtension(tiny, sizeof tiny, ".xy"));
    EXPECT_FALSE(CWynFile::AddExtension(tiny, sizeof tiny, "z"));
    EXPECT_STREQ("ab.xy", tiny);
}

TEST(Files, MakeDirectoryRecursively) {
    std::string root = n6test::MakeTempDir("mkdir");
    CWynFile::MakeDirectoryRecursively((root + "/one/two/three").c_str());
    EXPECT_TRUE(IsDir(root + "/one/two/three"));
    CWynFile::MakeDirectoryRecursively((root + "/one/two/three").c_str());  // existing: harmless
    EXPECT_TRUE(IsDir(root + "/one/two/three"));
    CWynFile::MakeDirectoryRecursively((root + "/slash/end/").c_str());
    EXPECT_TRUE(IsDir(root + "/slash/end"));

    std::string tooLong = root + "/" + std::string(1100, 'a');
    CWynFile::MakeDirectoryRecursively(tooLong.c_str());
    EXPECT_FALSE(Exists(tooLong));
    CWynFile::MakeDirectoryRecursively("");
    CWynFile::MakeDirectoryRecursively(nullptr);
}

TEST(Files, OpenCreatesTruncatesAndReads) {
    std::string dir = n6test::MakeTempDir("open");
    std::string path = dir + "/data.bin";
    CWynFile file;
    EXPECT_FALSE(file.Open(path.c_str(), 9)) << "read on a missing file";
    EXPECT_FALSE(Exists(path));
    ASSERT_TRUE(file.Open(path.c_str(), 10)) << "write creates";
    EXPECT_EQ(10, file.Write("0123456789", 10));
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.Close()) << "already closed";

    ASSERT_TRUE(file.Open(path.c_str(), 10));
    EXPECT_EQ(3, file.Write("abc", 3));
    file.Close();
    EXPECT_EQ("abc", n6test::ReadFile(path)) << "a shorter rewrite leaves no stale tail";

    ASSERT_TRUE(file.Open(path.c_str(), 3));  // read and write keeps the contents
    EXPECT_TRUE(file.SetPos(0, CWynFile::kSeekEnd));
    EXPECT_EQ(2, file.Write("de", 2));
    file.Close();
    EXPECT_EQ("abcde", n6test::ReadFile(path));

    ASSERT_TRUE(file.Open(path.c_str(), 9));
    char buf[8] = {};
    EXPECT_EQ(5, file.Read(buf, sizeof buf)) << "short at the end of the file";
    EXPECT_STREQ("abcde", buf);
    EXPECT_EQ(0, file.Write("x", 1)) << "opened for reading only";
    long pos = -1;
    EXPECT_TRUE(file.SetPos(1, CWynFile::kSeekStart));
    EXPECT_TRUE(file.SetPos(2, CWynFile::kSeekCurrent));
    EXPECT_TRUE(file.GetPos(&pos));
    EXPECT_EQ(3, pos);
    EXPECT_TRUE(file.SetPos(-1, CWynFile::kSeekEnd));
    EXPECT_TRUE(file.SetPos(100, 7)) << "an unknown origin stays at the mark";
    EXPECT_TRUE(file.GetPos(&pos));
    EXPECT_EQ(4, pos);
    EXPECT_FALSE(file.SetPos(-10, CWynFile::kSeekStart));
    file.Close();

    EXPECT_FALSE(file.SetPos(0, CWynFile::kSeekStart));
    EXPECT_FALSE(file.GetPos(&pos));
    EXPECT_EQ(0, file.Read(buf, 1));
    EXPECT_EQ(0, file.Write("x", 1));
    EXPECT_FALSE(file.IsOpened());
    EXPECT_FALSE(file.Open(dir.c_str(), 9)) << "a folder is not a file";
    EXPECT_FALSE(file.Open("", 10));
    EXPECT_FALSE(file.Open(nullptr, 10));
}

TEST(Files, WholeFileWritingKeepsTheOldFileUntilCommit) {
    std::string dir = n6test::MakeTempDir("whole");
    std::string path = dir + "/N6 Vx.fxb";
    n6test::WriteFile(path, "old contents");

    CWynFile file;
    ASSERT_TRUE(file.OpenReplacing(path.c_str()));
    EXPECT_EQ(3, file.Write("new", 3));
    EXPECT_EQ("old contents", n6test::ReadFile(path)) << "unchanged while writing";
    EXPECT_TRUE(file.Close());
    EXPECT_EQ("old contents", n6test::ReadFile(path)) << "closing without commit discards";
    EXPECT_EQ(std::vector<std::string>{"N6 Vx.fxb"}, List(dir)) << "no temporary file left";

    ASSERT_TRUE(file.OpenReplacing(path.c_str()));
    EXPECT_EQ(3, file.Write("new", 3));
    EXPECT_TRUE(file.Commit());
    EXPECT_FALSE(file.IsOpened());
    EXPECT_EQ("new", n6test::ReadFile(path));
    EXPECT_EQ(std::vector<std::string>{"N6 Vx.fxb"}, List(dir));

    {
        CWynFile dropped;
        ASSERT_TRUE(dropped.OpenReplacing(path.c_str()));
        dropped.Write("lost", 4);
    }  // destroyed without commit
    EXPECT_EQ("new", n6test::ReadFile(path));
    EXPECT_EQ(1u, List(dir).size());

    std::string bytes("\0\x01\x02zz", 5);
    EXPECT_TRUE(CWynFile::WriteWholeFile((dir + "/fresh.bin").c_str(), bytes.data(), bytes.size()));
    EXPECT_EQ(bytes, n6test::ReadFile(dir + "/fresh.bin"));
    EXPECT_FALSE(CWynFile::WriteWholeFile((dir + "/missing/x.bin").c_str(), "x", 1));
    EXPECT_FALSE(CWynFile::WriteWholeFile(dir.c_str(), "x", 1)) << "a folder is never replaced";
    EXPECT_TRUE(IsDir(dir));
}

// A Sync leaves Commit only the rename (a caller commits holding a lock it
// kept out of the disk's wait); a write after the Sync is synced again.
TEST(Files, CommitAfterSyncOnlyRenames) {
    const std::string path = n6test::MakeTempDir("sync") + "/settings.conf";
    for (const bool writeAfter : {false, true}) {
        SCOPED_TRACE(writeAfter ? "written after the sync" : "synced last");
        CWynFile file;
        ASSERT_TRUE(file.OpenReplacing(path.c_str()));
        ASSERT_EQ(3, file.Write("one", 3));
        g_syncs = 0;
        g_countSyncs = true;
        EXPECT_TRUE(file.Sync());
        EXPECT_EQ(g_syncs.load(), 1);
        if (writeAfter) {
            ASSERT_EQ(3, file.Write("two", 3));
        }
        EXPECT_TRUE(file.Commit());
        g_countSyncs = false;
        EXPECT_EQ(g_syncs.load(), writeAfter ? 2 : 1);
        EXPECT_EQ(n6test::ReadFile(path), writeAfter ? "onetwo" : "one");
    }
}

// Every name the folder takes is written whole, the longest too: the
// temporary file beside it needs no longer name. One byte more is refused
// before anything is written.
TEST(Files, WholeFileWritingTakesEveryNameTheFolderTakes) {
    const std::string dir = n6test::MakeTempDir("longnames");
    const long max = ::pathconf(dir.c_str(), _PC_NAME_MAX);
    ASSERT_GT(max, 16);
    EXPECT_EQ(max, CWynFile::NameRoomIn(dir.c_str()));
    for (const std::string ext : {".n6vxall", ".fxb"})
        for (long length = max - 15; length <= max + 1; ++length) {
            const std::string name = std::string(length - ext.size(), 'n') + ext;
            SCOPED_TRACE(length);
            const std::string path = dir + "/" + name;
            CWynFile file;
            if (length <= max) {
                ASSERT_TRUE(file.OpenReplacing(path.c_str())) << file.GetLastError();
                EXPECT_EQ(4, file.Write("data", 4));
                EXPECT_TRUE(file.Commit());
                EXPECT_EQ("data", n6test::ReadFile(path));
                EXPECT_EQ(std::vector<std::string>{name}, List(dir)) << "no temporary file left";
                ::unlink(path.c_str());
            } else {
                EXPECT_FALSE(file.OpenReplacing(path.c_str()));
                EXPECT_STREQ("Filename is too long.", file.GetLastError());
                EXPECT_TRUE(List(dir).empty());
            }
        }
    // Deep down the room left is what keeps the whole path within the
    // paths files are opened by.
    std::string deep = dir;
    while (deep.size() + 201 < static_cast<size_t>(kMacPathMax) - 50) deep += "/" + std::string(200, 'd');
    CWynFile::MakeDirectoryRecursively(deep.c_str());
    ASSERT_TRUE(IsDir(deep));
    const long room = kMacPathMax - 1 - static_cast<long>(deep.size()) - 1;
    ASSERT_LT(room, max);
    EXPECT_EQ(room, CWynFile::NameRoomIn(deep.c_str()));
    EXPECT_EQ(room, CWynFile::NameRoomIn((deep + "/").c_str()));
    EXPECT_TRUE(CWynFile::WriteWholeFile((deep + "/" + std::string(room, 'r')).c_str(), "x", 1));
    CWynFile file;
    EXPECT_FALSE(file.OpenReplacing((deep + "/" + std::string(room + 1, 'r')).c_str()));
    EXPECT_STREQ("Filename is too long.", file.GetLastError());
    EXPECT_EQ(1u, List(deep).size());
}

// What a whole-file write replaces keeps its mode (and its owner, where
// the system lets us give it one); a symbolic link is written through, the
// whole chain, and the file at its end replaced in its own folder; a new
// file has the mode open(..., 0666) gives it.
TEST(Files, WholeFileWritingKeepsTheModeAndWritesThroughLinks) {
    const std::string root = n6test::MakeTempDir("replaced");
    // Not the usual one, whose new files are 0644 as well.
    const mode_t mask = 027, usual = umask(mask);
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // name, what it holds
        const char* written;  // the path written, below root
        const char* file;     // the file that gets the bytes; "" is new
        mode_t mode;          // the file's beforehand
    };
    const Case cases[] = {
        {"a private file", {}, "a/prog.n6vxprog", "a/prog.n6vxprog", 0600},
        {"a group-readable file", {}, "a/prefs.conf", "a/prefs.conf", 0640},
        {"a new file", {}, "a/new.fxb", "", 0},
        {"a link beside its file", {{"a/link.fxb", "real.fxb"}}, "a/link.fxb", "a/real.fxb", 0600},
        {"a chain of links into other folders",
         {{"a/first.cmap", "../b/second.cmap"}, {"b/second.cmap", "ROOT/c/last.cmap"}},
         "a/first.cmap",
         "c/last.cmap",
         0604},
        {"a link to a file not there yet", {{"a/dangling.conf", "../c/made.conf"}}, "a/dangling.conf", "c/made.conf", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(root);
        for (const char* folder : {"/a", "/b", "/c"}) std::filesystem::create_directories(root + folder);
        const std::string file = root + "/" + (c.file[0] ? c.file : c.written);
        if (c.mode) {
            n6test::WriteFile(file, "old");
            ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        }
        // As root, a file of someone else's stays theirs.
        const bool other = ::geteuid() == 0 && c.mode;
        if (other) {
            ASSERT_EQ(::chown(file.c_str(), 4321, 4322), 0);
        }
        for (const auto& [name, held] : c.links) {
            std::string text = held;
            if (text.rfind("ROOT", 0) == 0) text = root + text.substr(4);
            ASSERT_EQ(::symlink(text.c_str(), (root + "/" + name).c_str()), 0);
        }
        CWynFile out;
        ASSERT_TRUE(out.OpenReplacing((root + "/" + c.written).c_str())) << out.GetLastError();
        ASSERT_EQ(3, out.Write("new", 3));
        ASSERT_TRUE(out.Commit());
        EXPECT_EQ(n6test::ReadFile(file), "new");
        struct stat st {};
        ASSERT_EQ(::lstat(file.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, c.mode ? c.mode : 0666 & ~mask);
        if (other) {
            EXPECT_EQ(st.st_uid, 4321u);
            EXPECT_EQ(st.st_gid, 4322u);
        }
        for (const auto& [name, held] : c.links) {
            ASSERT_EQ(::lstat((root + "/" + name).c_str(), &st), 0);
            EXPECT_TRUE(S_ISLNK(st.st_mode)) << name;
        }
        for (const char* folder : {"/a", "/b", "/c"})
            for (const std::string& name : List(root + folder)) EXPECT_NE(name.rfind(".n6vx-", 0), 0u) << name;
    }
    umask(usual);
}

TEST(Files, CreateOpenReplacesAnExistingFile) {
    std::string dir = n6test::MakeTempDir("create");
    n6test::WriteFile(dir + "/song.n6vxprog", "a much longer old content");
    FSRef folder;
    ASSERT_TRUE(WynMakeFSRef(dir.c_str(), &folder));
    CFStringRef name = MacCfStringCreate("song.n6vxprog");
    CWynFile file;
    ASSERT_TRUE(file.MacCreateOpen(&folder, name, 10, 0x4E365678u, 0x50524F47u));
    EXPECT_EQ(3, file.Write("new", 3));
    file.Close();
    EXPECT_EQ("new", n6test::ReadFile(dir + "/song.n6vxprog"));
    MacCfRelease(name);

    for (const char* bad : {"../escape", "a/b", "..", ".", ""}) {
        CFStringRef badName = MacCfStringCreate(bad);
        EXPECT_FALSE(file.MacCreateOpen(&folder, badName, 10, 0, 0)) << bad;
        MacCfRelease(badName);
    }
    std::string longName(256, 'n');
    CFStringRef tooLong = MacCfStringCreate(longName.c_str());
    EXPECT_FALSE(file.MacCreateOpen(&folder, tooLong, 10, 0, 0));
    EXPECT_STREQ("Filename is too long.", file.GetLastError());
    MacCfRelease(tooLong);

    // The name limit counts UTF-16 units, not bytes.
    std::string accented;
    for (int i = 0; i < 100; ++i) accented += "\xC3\xA9";  // 100 units in 200 bytes
    CFStringRef fits = MacCfStringCreate(accented.c_str());
    EXPECT_TRUE(file.MacCreateOpen(&folder, fits, 10, 0, 0));
    file.Close();
    MacCfRelease(fits);
    ::unlink((dir + "/" + accented).c_str());
    std::string wide;
    for (int i = 0; i < 128; ++i) wide += "\xF0\x9F\x8E\xB9";  // two units each: 256
    CFStringRef over = MacCfStringCreate(wide.c_str());
    EXPECT_FALSE(file.MacCreateOpen(&folder, over, 10, 0, 0));
    MacCfRelease(over);

    // Folder and name together too long: refused, never cut short.
    FSRef deep;
    std::string deepPath = dir + "/" + std::string(960, 'd');
    ASSERT_TRUE(WynMakeFSRef(deepPath.c_str(), &deep));
    CFStringRef plain = MacCfStringCreate("a-name-that-does-not-fit.bin");
    EXPECT_FALSE(file.MacCreateOpen(&deep, plain, 10, 0, 0));
    MacCfRelease(plain);
    EXPECT_EQ(1u, List(dir).size());
}

TEST(Files, SizesAndFileRecords) {
    std::string dir = n6test::MakeTempDir("size");
    n6test::WriteFile(dir + "/five", "12345");
    unsigned long long size = 0;
    EXPECT_TRUE(CWynFile::GetFileSize((dir + "/five").c_str(), &size));
    EXPECT_EQ(5u, size);
    EXPECT_FALSE(CWynFile::GetFileSize(dir.c_str(), &size)) << "a folder";
    EXPECT_FALSE(CWynFile::GetFileSize((dir + "/none").c_str(), &size));

    FSSpec spec;
    Boolean isDir = 2;
    EXPECT_EQ(noErr, FSPathMakeFSSpec((dir + "/five").c_str(), &spec, &isDir));
    EXPECT_EQ(0, isDir);
    EXPECT_EQ(noErr, FSPathMakeFSSpec(dir.c_str(), &spec, &isDir));
    EXPECT_EQ(1, isDir);
    EXPECT_EQ(kMacErrFileNotFound, FSPathMakeFSSpec((dir + "/none").c_str(), &spec, nullptr));
    EXPECT_EQ(kMacErrParam, FSPathMakeFSSpec(dir.c_str(), nullptr, nullptr));
    EXPECT_EQ(kMacErrParam, FSPathMakeFSSpec(std::string(kMacPathMax, 'p').c_str(), &spec, nullptr));

    CWynFile file;
    ASSERT_EQ(noErr, FSPathMakeFSSpec((dir + "/five").c_str(), &spec, nullptr));
    EXPECT_TRUE(file.MacOpen(&spec, 9));
    file.Close();
    FSPathMakeFSSpec((dir + "/none").c_str(), &spec, nullptr);
    EXPECT_FALSE(file.MacOpen(&spec, 10)) << "opening a file record never creates";
    EXPECT_FALSE(Exists(dir + "/none"));
    EXPECT_TRUE(CWynFile::MacChangeType(&spec, 0x50524F47u) == false);

    unsigned char word[4] = {1, 2, 3, 4};
    WynSwap32(word);
    EXPECT_EQ(4, word[0]);
    EXPECT_EQ(1, word[3]);
    EXPECT_EQ(3, word[1]);
}

}  // namespace
