#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <unistd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/CWynFile.h"
#include "platform/WynPath.h"
#include "tests/support/FolderSwapAtOpen.h"
#include "tests/support/LinkPutAtTheName.h"
#include "tests/support/OthersFileAtTheName.h"
#include "tests/support/RightsOfUsers.h"
#include "tests/support/SharedFolderLinks.h"
#include "tests/support/TestEnv.h"
#include "tools/host/FileUtil.h"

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

// While a test watches, the owner, group and mode a file has each time
// fchown() or fchmod() is about to change them: the first is what it was
// made with. And while a test looks, its look is taken before and after
// each change of the file's owner, mode or ACL.
namespace {
struct FileState {
    mode_t mode;
    uid_t uid;
    gid_t gid;
};
std::atomic<bool> g_watchStates{false};
std::vector<FileState> g_states;
std::function<void()> g_look;

void NoteState(int fd) {
    struct stat st {};
    if (g_watchStates.load() && fstat(fd, &st) == 0) g_states.push_back({st.st_mode & 07777, st.st_uid, st.st_gid});
}

// Runs `change`, with the test's look before and after it.
template <typename Change>
int Looked(Change change) {
    if (g_look) g_look();
    const int rc = change();
    const int err = errno;
    if (g_look) g_look();
    errno = err;
    return rc;
}
}  // namespace

extern "C" int fchown(int fd, uid_t uid, gid_t gid) noexcept {
    static const auto real = reinterpret_cast<int (*)(int, uid_t, gid_t)>(dlsym(RTLD_NEXT, "fchown"));
    NoteState(fd);
    return Looked([&] { return real(fd, uid, gid); });
}

extern "C" int fchmod(int fd, mode_t mode) noexcept {
    static const auto real = reinterpret_cast<int (*)(int, mode_t)>(dlsym(RTLD_NEXT, "fchmod"));
    NoteState(fd);
    return Looked([&] { return real(fd, mode); });
}

// While a test says so, the file system takes no ACL, as vfat takes none;
// or nothing lets an ACL be read, as where the file may not be opened and
// /proc is not this process's.
namespace {
std::atomic<bool> g_refuseAcls{false};
std::atomic<bool> g_hideAcls{false};

bool IsAcl(const char* name) { return std::strncmp(name, "system.posix_acl", 16) == 0; }
}  // namespace

extern "C" int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) noexcept {
    static const auto real =
        reinterpret_cast<int (*)(int, const char*, const void*, size_t, int)>(dlsym(RTLD_NEXT, "fsetxattr"));
    if (g_refuseAcls.load() && IsAcl(name)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return Looked([&] { return real(fd, name, value, size, flags); });
}

extern "C" int fremovexattr(int fd, const char* name) noexcept {
    static const auto real = reinterpret_cast<int (*)(int, const char*)>(dlsym(RTLD_NEXT, "fremovexattr"));
    return Looked([&] { return real(fd, name); });
}

extern "C" ssize_t fgetxattr(int fd, const char* name, void* value, size_t size) noexcept {
    static const auto real = reinterpret_cast<ssize_t (*)(int, const char*, void*, size_t)>(dlsym(RTLD_NEXT, "fgetxattr"));
    if (g_hideAcls.load() && IsAcl(name)) {
        errno = EACCES;
        return -1;
    }
    return real(fd, name, value, size);
}

extern "C" ssize_t getxattr(const char* path, const char* name, void* value, size_t size) noexcept {
    static const auto real =
        reinterpret_cast<ssize_t (*)(const char*, const char*, void*, size_t)>(dlsym(RTLD_NEXT, "getxattr"));
    if (g_hideAcls.load() && IsAcl(name)) {
        errno = ENOENT;
        return -1;
    }
    return real(path, name, value, size);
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

// Folders are not made through a link the saves refuse (another user's, in
// a shared sticky folder), wherever it stands on the path; through the
// others they are.
TEST(Files, MakeDirectoryRecursivelyMakesNoneThroughALinkTheSavesRefuse) {
    if (geteuid() != 0) GTEST_SKIP() << "links and folders of other users are made as root";
    for (const n6test::SharedFolderLink& c : n6test::kSharedFolderLinks)
        for (const char* below : {"/VELTOR/N6 Vx", "/VELTOR/"}) {
            SCOPED_TRACE(std::string(c.what) + ", the link then \"" + below + "\"");
            const std::string shared = n6test::MakeTempDir("shared") + "/shared", mine = n6test::MakeTempDir("mine");
            ASSERT_TRUE(n6test::PlantLink(c, shared, shared + "/trap", mine));
            CWynFile::MakeDirectoryRecursively((shared + "/trap" + below).c_str());
            EXPECT_EQ(IsDir(mine + "/VELTOR"), c.followed);
        }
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

// Another user may open a new file the moment it appears in a folder he
// can read, and keeps what he opened after a chmod and the rename. So the
// file a whole-file write begins is the writer's alone until it has its
// final owner, group and mode: never more open than the file it replaces,
// nor than a new file is at the end.
TEST(Files, AReplacementIsTheWritersAloneUntilItIsGivenItsOwnerAndMode) {
    const std::string dir = n6test::MakeTempDir("private");
    const mode_t usual = umask(022);
    struct Case {
        const char* what;
        mode_t mode;  // the replaced file's; 0: a new file
        bool other;   // the file is another user's (made so as root)
    };
    const Case cases[] = {
        {"a private file", 0600, false},
        {"a group-readable file", 0640, false},
        {"a file all may read", 0644, false},
        {"a new file", 0, false},
        {"another user's private file", 0600, true},
        {"another user's group-readable file", 0640, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.other && ::geteuid() != 0) continue;  // only root gives files to others
        const std::string path = dir + "/song.n6vxprog";
        ::unlink(path.c_str());
        FileState final{c.mode ? c.mode : 0644, ::geteuid(), ::getegid()};
        if (c.mode) {
            n6test::WriteFile(path, "old");
            ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
            if (c.other) {
                ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
                final.uid = 4321;
                final.gid = 4322;
            }
        }
        g_states.clear();
        g_watchStates = true;
        CWynFile out;
        const bool opened = out.OpenReplacing(path.c_str());
        g_watchStates = false;
        ASSERT_TRUE(opened) << out.GetLastError();
        // What it has once OpenReplacing is done, which nothing changes later.
        const std::vector<std::string> names = List(dir);
        const auto temp = std::find_if(names.begin(), names.end(),
                                       [](const std::string& n) { return n.rfind(".n6vx-", 0) == 0; });
        ASSERT_NE(temp, names.end());
        struct stat st {};
        ASSERT_EQ(::stat((dir + "/" + *temp).c_str(), &st), 0);
        g_states.push_back({st.st_mode & 07777, st.st_uid, st.st_gid});

        EXPECT_EQ(g_states.front().mode, 0600u) << "as made: " << std::oct << g_states.front().mode;
        EXPECT_EQ(g_states.front().uid, ::geteuid()) << "as made";
        for (const FileState& s : g_states) {
            const bool alone = (s.mode & 077) == 0, done = s.mode == final.mode && s.uid == final.uid && s.gid == final.gid;
            EXPECT_TRUE(alone || done) << std::oct << s.mode << std::dec << " " << s.uid << ":" << s.gid;
        }
        const FileState& last = g_states.back();
        EXPECT_EQ(last.mode, final.mode);
        EXPECT_EQ(last.uid, final.uid);
        EXPECT_EQ(last.gid, final.gid);
        ASSERT_EQ(3, out.Write("new", 3));
        ASSERT_TRUE(out.Commit());
        EXPECT_EQ(n6test::ReadFile(path), "new");
    }
    umask(usual);
}

// An ACL in the kernel's form: a version word, then each entry's tag,
// rights and id (none for the owner, group, mask and others' entries).
constexpr uint32_t kNoId = 0xFFFFFFFFu;
std::string AclBytes(std::initializer_list<std::array<uint32_t, 3>> entries) {
    const uint32_t version = 2;
    std::string acl(reinterpret_cast<const char*>(&version), 4);
    for (const auto& [tag, perm, id] : entries) {
        const uint16_t t = static_cast<uint16_t>(tag), p = static_cast<uint16_t>(perm);
        acl.append(reinterpret_cast<const char*>(&t), 2);
        acl.append(reinterpret_cast<const char*>(&p), 2);
        acl.append(reinterpret_cast<const char*>(&id), 4);
    }
    return acl;
}

// A file's access ACL ("" for none) and its permission bits.
mode_t LookAtAcl(const std::string& path, std::string* access) {
    char buf[256];
    const ssize_t n = ::getxattr(path.c_str(), "system.posix_acl_access", buf, sizeof buf);
    access->assign(buf, n > 0 ? static_cast<size_t>(n) : 0);
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// A writer who may not give the new file the old one's owner (only root
// may) gives it the old one's group where he is in it (a colleague's file
// in their group's folder). The owner or group he cannot give keeps its
// rights by name in the file's ACL: a colleague keeps his own file, and a
// user whom only the ACL lets write a file shuts neither its owner nor its
// group out. Where the file system takes no ACL they may lose rights, as
// the group of the writer's own the file is left in gets no more than both
// its old group and everyone had; no one gains a right either way.
TEST(Files, AReplacementKeepsTheRightsOfTheOwnerAndGroupItsWriterCannotGiveIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "files of other users and groups are made as root";
    const mode_t usual = umask(022);
    constexpr uid_t kWriter = 65534, kOwner = 4321;
    constexpr gid_t kGroup = 4322, kWritersGroup = 65534;
    enum Whose { kWritersOwn, kColleagues, kByTheAcl };
    struct Case {
        const char* what;
        mode_t mode;
        Whose whose;
    };
    const Case cases[] = {
        {"the writer's own, in a group he is not in", 0640, kWritersOwn},
        {"the writer's own, in a group he is not in", 0644, kWritersOwn},
        {"the writer's own, in a group he is not in", 0604, kWritersOwn},
        {"the writer's own, in a group he is not in", 0660, kWritersOwn},
        {"a colleague's, in a group they share", 0664, kColleagues},
        {"a colleague's, in a group they share", 0640, kColleagues},
        {"another user's, whose ACL lets the writer write it", 0640, kByTheAcl},
        {"another user's, whose ACL lets the writer write it", 0604, kByTheAcl},
    };
    const std::vector<n6test::AUser> users = {
        {"the writer", kWriter, kWritersGroup, {}},
        {"its owner", kOwner, kOwner, {}},
        {"a member of its group", 5001, 5001, {kGroup}},
        {"a member of the writer's group", 5002, kWritersGroup, {}},
        {"anyone else", 5003, 5003, {}},
    };
    // user:65534:rw- for the file, user:65534:rwx for its folder.
    const std::string fileAcl =
        AclBytes({{0x01, 6, kNoId}, {0x02, 6, kWriter}, {0x04, 4, kNoId}, {0x10, 6, kNoId}, {0x20, 0, kNoId}});
    const std::string folderAcl =
        AclBytes({{0x01, 7, kNoId}, {0x02, 7, kWriter}, {0x04, 5, kNoId}, {0x10, 7, kNoId}, {0x20, 5, kNoId}});
    for (const bool acls : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", mode " + std::to_string(c.mode >> 6) +
                         std::to_string((c.mode >> 3) & 7) + std::to_string(c.mode & 7) +
                         (acls ? "" : ", where the file system takes no ACL"));
            const std::string dir = n6test::MakeTempDir("group"), name = "song.n6vxprog", path = dir + "/" + name;
            const uid_t owner = c.whose == kWritersOwn ? kWriter : kOwner;
            ASSERT_EQ(::chown(dir.c_str(), c.whose == kWritersOwn ? kWriter : kOwner, kGroup), 0);
            ASSERT_EQ(::chmod(dir.c_str(), c.whose == kColleagues ? 0775 : 0755), 0);
            n6test::WriteFile(path, "old");
            ASSERT_EQ(::chown(path.c_str(), owner, kGroup), 0);
            ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
            if (c.whose == kByTheAcl) {
                std::string acl = fileAcl;
                acl[4 + 8 * 2 + 2] = static_cast<char>((c.mode >> 3) & 7);  // the group's entry as the mode has it
                acl[4 + 8 * 4 + 2] = static_cast<char>(c.mode & 7);         // everyone's
                if (::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0 ||
                    ::setxattr(dir.c_str(), "system.posix_acl_access", folderAcl.data(), folderAcl.size(), 0) != 0) {
                    umask(usual);
                    GTEST_SKIP() << "no ACLs here: " << std::strerror(errno);
                }
            }
            const n6test::UserRights before = n6test::RightsOfEach(dir, name, users);
            g_refuseAcls = !acls;
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                const gid_t groups[] = {kGroup};
                const bool ok = ::chdir(dir.c_str()) == 0 &&
                                ::setgroups(c.whose == kColleagues ? 1 : 0, groups) == 0 &&
                                ::setgid(kWritersGroup) == 0 && ::setuid(kWriter) == 0 &&
                                CWynFile::WriteWholeFile(name.c_str(), "new", 3);
                _exit(ok ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            g_refuseAcls = false;
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            EXPECT_EQ(n6test::ReadFile(path), "new");
            struct stat st {};
            ASSERT_EQ(::stat(path.c_str(), &st), 0);
            EXPECT_EQ(st.st_uid, kWriter);
            EXPECT_EQ(st.st_gid, c.whose == kColleagues ? kGroup : kWritersGroup);
            const n6test::UserRights after = n6test::RightsOfEach(dir, name, users);
            std::vector<std::string> kept;
            if (acls) kept = {"its owner", "a member of its group"};
            EXPECT_TRUE(n6test::NoOneGains(before, after, kept, "the writer"));
        }
    umask(usual);
}

// A file another user was given rights to with an ACL keeps it when it is
// replaced: he may still write it, and its group has no more than the ACL
// gave it (the permission bits show the ACL's mask there). Where the file
// system takes no ACL, the group still gets no more than that. A file
// without one gets none, though its folder's default would give a new file
// one.
TEST(Files, AReplacementKeepsTheFilesAcl) {
    // user::rw- user:4321:rw- group::r-- mask::rw- other::---, as
    // "setfacl -m u:4321:rw" leaves a file of mode 0640.
    const std::string acl = AclBytes({{0x01, 6, kNoId}, {0x02, 6, 4321}, {0x04, 4, kNoId}, {0x10, 6, kNoId}, {0x20, 0, kNoId}});
    // user::rwx user:4444:rwx group::r-x mask::rwx other::r-x
    const std::string folderDefault =
        AclBytes({{0x01, 7, kNoId}, {0x02, 7, 4444}, {0x04, 5, kNoId}, {0x10, 7, kNoId}, {0x20, 5, kNoId}});
    struct Case {
        const char* what;
        bool acl;            // the file has one
        bool folderDefault;  // its folder has a default ACL
        bool refused;        // the file system takes none
        mode_t after;
    };
    const Case cases[] = {
        {"a file with an ACL", true, false, false, 0660},
        {"a file with an ACL, where the file system takes none", true, false, true, 0600},
        {"a file with an ACL in a folder with a default ACL", true, true, false, 0660},
        {"a file without an ACL in a folder with a default ACL", false, true, false, 0640},
    };
    const mode_t usual = umask(022);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = n6test::MakeTempDir("keptacl"), path = dir + "/song.n6vxprog";
        n6test::WriteFile(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        if ((c.acl && ::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) ||
            (c.folderDefault &&
             ::setxattr(dir.c_str(), "system.posix_acl_default", folderDefault.data(), folderDefault.size(), 0) != 0)) {
            umask(usual);
            GTEST_SKIP() << "no ACLs here: " << std::strerror(errno);
        }
        g_refuseAcls = c.refused;
        const bool written = CWynFile::WriteWholeFile(path.c_str(), "new", 3);
        g_refuseAcls = false;
        ASSERT_TRUE(written);
        EXPECT_EQ(n6test::ReadFile(path), "new");
        std::string after;
        EXPECT_EQ(LookAtAcl(path, &after), c.after) << std::oct << LookAtAcl(path, &after);
        EXPECT_EQ(after, c.acl && !c.refused ? acl : "");
    }
    umask(usual);
}

// The writes a test here makes of "new" at a path, each saying "" when it
// wrote it, else its error: the plug-in's saves and n6vx-host's outputs.
struct AWrite {
    const char* who;
    std::string (*write)(const std::string& path);
};
const AWrite kWrites[] = {
    {"a save of the plug-in",
     [](const std::string& path) -> std::string {
         CWynFile out;
         const bool written = out.OpenReplacing(path.c_str()) && out.Write("new", 3) == 3 && out.Commit();
         return written ? "" : out.GetLastError()[0] ? out.GetLastError() : "failed";
     }},
    {"an output of n6vx-host",
     [](const std::string& path) {
         std::string error;
         return n6host::FileUtil::WriteWhole(path, "new", 3, &error) ? std::string() : error;
     }},
};

// An ACL names users it refuses, and groups and users it gives less than
// the permission bits show. Where it cannot be read (nothing tells whether
// the file has one), or cannot be given to the new file, no one may gain a
// right the ACL refused him: its group and everyone get no more than the
// least of its entries (nothing, unread), never the mask the group bits
// show; and n6vx-host says so.
TEST(Files, AnAclThatCannotBeReadOrGivenLetsNoOneGainARight) {
    constexpr uid_t kDenied = 5010, kAllowed = 5011, kOwner = 4321;
    constexpr gid_t kGroup = 4322, kNamedGroup = 5020;
    // user::rw- user:5010:--- user:5011:rw- group::rw- group:5020:r--
    // mask::rw- other::r--, of mode 0664.
    const std::string acl = AclBytes({{0x01, 6, kNoId},
                                      {0x02, 0, kDenied},
                                      {0x02, 6, kAllowed},
                                      {0x04, 6, kNoId},
                                      {0x08, 4, kNamedGroup},
                                      {0x10, 6, kNoId},
                                      {0x20, 4, kNoId}});
    const std::vector<n6test::AUser> users = {
        {"its owner", kOwner, kOwner, {}},
        {"a user it refuses", kDenied, kDenied, {}},
        {"a user it refuses, in its group", kDenied, kDenied, {kGroup}},
        {"a user it names", kAllowed, kAllowed, {}},
        {"a member of its group", 5001, 5001, {kGroup}},
        {"a member of a group it names", 5002, 5002, {kNamedGroup}},
        {"anyone else", 5003, 5003, {}},
    };
    const bool root = ::geteuid() == 0;
    for (const bool unread : {true, false})
        for (const AWrite& w : kWrites) {
            SCOPED_TRACE(std::string(w.who) + (unread ? ", the ACL unread" : ", the ACL not given"));
            const std::string dir = n6test::MakeTempDir("lostacl"), name = "x.wav", path = dir + "/" + name;
            n6test::WriteFile(path, "old");
            ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
            if (root) {
                ASSERT_EQ(::chown(path.c_str(), kOwner, kGroup), 0);
            }
            if (::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
                GTEST_SKIP() << "no ACLs here: " << std::strerror(errno);
            const n6test::UserRights before = root ? n6test::RightsOfEach(dir, name, users) : n6test::UserRights{};
            n6host::FileUtil::TakeNotes();
            g_hideAcls = unread;
            g_refuseAcls = !unread;
            const std::string error = w.write(path);
            g_hideAcls = g_refuseAcls = false;
            ASSERT_EQ(error, "");
            EXPECT_EQ(n6test::ReadFile(path), "new");
            std::string after;
            EXPECT_EQ(LookAtAcl(path, &after), 0600u) << std::oct << LookAtAcl(path, &after);
            EXPECT_EQ(after, "");
            if (root) {
                EXPECT_TRUE(n6test::NoOneGains(before, n6test::RightsOfEach(dir, name, users)));
            }
            const std::vector<std::string> notes = n6host::FileUtil::TakeNotes();
            if (w.write == kWrites[1].write) {
                ASSERT_EQ(notes.size(), 1u);
                EXPECT_EQ(notes[0], path + (unread ? ": the ACL of the file it replaces could not be read: its group "
                                                     "and other users get no rights to the new file"
                                                   : ": its file system did not take the ACL of the file it replaces: "
                                                     "its group and other users get no more rights than the least "
                                                     "the ACL gave anyone"));
            }
        }
}

// Another user may open the new file at any moment it is in the folder and
// keep what he opened. One whom the old file's ACL refuses by name, in its
// group or not, may open it at none: not as it is made, nor once it has
// its owner, nor between its permission bits and its ACL.
TEST(Files, AReplacementIsNeverOpenToAUserItsAclRefuses) {
    if (::geteuid() != 0) GTEST_SKIP() << "files of other users are made, and other users act, as root";
    constexpr uid_t kDenied = 5010, kOwner = 4321;
    constexpr gid_t kGroup = 4322;
    // user::rw- user:5010:--- group::rw- mask::rw- other::r--, of mode 0664.
    const std::string acl =
        AclBytes({{0x01, 6, kNoId}, {0x02, 0, kDenied}, {0x04, 6, kNoId}, {0x10, 6, kNoId}, {0x20, 4, kNoId}});
    const std::vector<n6test::AUser> refused = {
        {"a user it refuses", kDenied, kDenied, {}},
        {"a user it refuses, in its group", kDenied, kDenied, {kGroup}},
    };
    for (const AWrite& w : kWrites) {
        SCOPED_TRACE(w.who);
        const std::string dir = n6test::MakeTempDir("refused"), path = dir + "/x.wav";
        n6test::WriteFile(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
        ASSERT_EQ(::chown(path.c_str(), kOwner, kGroup), 0);
        if (::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
            GTEST_SKIP() << "no ACLs here: " << std::strerror(errno);
        int looks = 0;
        std::string opened;
        const auto look = [&] {
            for (const std::string& n : List(dir)) {
                if (n.rfind(".n6vx-", 0) != 0) continue;
                ++looks;
                for (const n6test::AUser& u : refused)
                    if (n6test::RightsOf(dir, n, u) != 0) opened += std::string(u.who) + " at look " + std::to_string(looks) + "; ";
            }
        };
        g_look = look;
        n6test::SetCreateAndRenameSteps(look, look);
        const std::string error = w.write(path);
        g_look = nullptr;
        n6test::SetCreateAndRenameSteps({}, {});
        ASSERT_EQ(error, "");
        EXPECT_GE(looks, 4) << "the new file was looked at as made, around its changes and before its rename";
        EXPECT_EQ(opened, "") << "the new file could be opened";
        for (const n6test::AUser& u : refused) EXPECT_EQ(n6test::RightsOf(dir, "x.wav", u), 0) << u.who;
        std::string after;
        LookAtAcl(path, &after);
        EXPECT_EQ(after, acl);
    }
}

// A new file is made as open(..., 0666) makes one there, though its
// temporary file began as the writer's alone: with the folder's default ACL,
// not the umask, where the folder has one.
TEST(Files, ANewFileHasTheFoldersDefaultAcl) {
    const std::string dir = n6test::MakeTempDir("acl");
    const mode_t usual = umask(027);
    // user::rw- user:4321:rw- group::r-- mask::rw- other::r--
    const std::string acl =
        AclBytes({{0x01, 6, kNoId}, {0x02, 6, 4321}, {0x04, 4, kNoId}, {0x10, 6, kNoId}, {0x20, 4, kNoId}});
    if (::setxattr(dir.c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0) {
        umask(usual);
        GTEST_SKIP() << "no default ACL here: " << std::strerror(errno);
    }
    const int fd = ::open((dir + "/made.bin").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    ASSERT_GE(fd, 0);
    ::close(fd);
    ASSERT_TRUE(CWynFile::WriteWholeFile((dir + "/written.bin").c_str(), "x", 1));
    umask(usual);
    std::string made, written;
    EXPECT_EQ(LookAtAcl(dir + "/made.bin", &made), 0664u);
    EXPECT_EQ(LookAtAcl(dir + "/written.bin", &written), 0664u);
    EXPECT_FALSE(made.empty());
    EXPECT_EQ(written, made);
}

// A folder on the path swapped for a link while the file is written (say
// by another user, in a folder all may write): the temporary file is renamed
// or removed in the folder it was made in, never looked for through the
// link and left behind.
TEST(Files, WholeFileWritingEndsInTheFolderItBeganIn) {
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "committed" : "discarded");
        const std::string root = n6test::MakeTempDir("swapped");
        const std::string folder = root + "/d", moved = root + "/moved", mine = root + "/mine";
        ASSERT_EQ(::mkdir(folder.c_str(), 0777), 0);
        ASSERT_EQ(::mkdir(mine.c_str(), 0700), 0);
        n6test::WriteFile(folder + "/x.n6vxprog", "old");
        n6test::WriteFile(mine + "/x.n6vxprog", "mine");
        CWynFile out;
        ASSERT_TRUE(out.OpenReplacing((folder + "/x.n6vxprog").c_str())) << out.GetLastError();
        ASSERT_EQ(3, out.Write("new", 3));
        ASSERT_EQ(::rename(folder.c_str(), moved.c_str()), 0);
        ASSERT_EQ(::symlink(mine.c_str(), folder.c_str()), 0);
        if (commit)
            EXPECT_TRUE(out.Commit()) << out.GetLastError();
        else
            EXPECT_TRUE(out.Close());
        EXPECT_EQ(n6test::ReadFile(moved + "/x.n6vxprog"), commit ? "new" : "old");
        EXPECT_EQ(n6test::ReadFile(mine + "/x.n6vxprog"), "mine");
        EXPECT_EQ(List(moved), std::vector<std::string>{"x.n6vxprog"}) << "a temporary file is left";
        EXPECT_EQ(List(mine), std::vector<std::string>{"x.n6vxprog"});
    }
}

// Another user swaps his folder in a shared sticky folder for his link to a
// folder of the writer's at a moment of a save, and maybe back a moment
// later: the save lands in the folder whose links it checked, or is
// refused, never in the writer's own folder.
TEST(Files, WholeFileWritingNeverLandsWhereAFolderSwappedForALinkLeads) {
    if (geteuid() != 0) GTEST_SKIP() << "links and folders of other users are made as root";
    n6test::ExpectSwapsAtEveryOpenMissTheWritersFolder([](const std::string& path) {
        CWynFile out;
        if (!out.OpenReplacing(path.c_str())) {
            EXPECT_STREQ(out.GetLastError(), CWynFile::sm_szLinkNotFollowed);
            return false;
        }
        return out.Write("new", 3) == 3 && out.Commit();
    });
}

// Another user puts his link at the name a save makes, in a shared sticky
// folder, once the save has made its temporary file: it decides nothing of
// the file saved (its owner, its mode), whatever the system's protected
// links say, and the save refused for it says why.
TEST(Files, WholeFileWritingTakesNothingFromALinkPutAtTheNameMeanwhile) {
    if (geteuid() != 0) GTEST_SKIP() << "links and folders of other users are made as root";
    n6test::ExpectLinksPutAtTheNameDecideNothing(
        [](const std::string& path) -> std::string {
            CWynFile out;
            const bool written = out.OpenReplacing(path.c_str()) && out.Write("new", 3) == 3 && out.Commit();
            const std::string error = out.GetLastError() ? out.GetLastError() : "";
            return written ? "" : error.empty() ? "failed" : error;
        },
        CWynFile::sm_szLinkNotFollowed);
}

// Another user's file at the name a save makes, in a shared sticky folder,
// there before or put there while the save is made, is not replaced, nor
// one the rename could not replace (the folder owner's file in a sticky
// folder, for a plain user; an append-only file), and the save says why;
// the folder owner's file for root, or one in a folder that is not sticky,
// is replaced.
TEST(Files, WholeFileWritingReplacesNoFileOfAnotherUserInASharedFolder) {
    if (geteuid() != 0) GTEST_SKIP() << "files and folders of other users are made as root";
    n6test::ExpectOthersFilesInASharedFolderAreNotReplaced(kWrites[0].write, [](WynWriteRefusal refusal) {
        switch (refusal) {
        case WynWriteRefusal::kOthersFile: return CWynFile::sm_szOthersFileNotReplaced;
        case WynWriteRefusal::kStickyFile: return CWynFile::sm_szStickyFileNotReplaced;
        case WynWriteRefusal::kAppendOnly: return CWynFile::sm_szAppendOnlyNotReplaced;
        default: return "(no reason)";
        }
    });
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
