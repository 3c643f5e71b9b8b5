// The defaults the editor writes on the user's yes, in the whole editor over
// the real plug-in: SAVE SETTING on the Global page, and the File menu's
// Make Current All Data Default and Make Current Controller Map Default.
// Each file is written and synced with the model's lock let go, so that the
// audio block never waits for the disk: write() and fsync() are interposed
// and counted, and so is each of them made by a thread holding the lock.
#include <atomic>
#include <cstddef>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "editor/layers/CN6GlobalLayer.h"
#include "editor/layers/CN6LayerManager.h"
#include "platform/CN6Preferences.h"
#include "platform/CWynGuard.h"
#include "plugin/CN6Host.h"
#include "tests/editor/layers/EditorHarness.h"
#include "tests/support/SharedFolderFiles.h"
#include "tests/support/SharedFolderLinks.h"
#include "tests/support/TestEnv.h"
#include "toolkit/CWynCtrlButton.h"
#include "toolkit/WynMessageBox.h"

namespace {

std::atomic<const CWynGuard*> g_guard{nullptr};
std::atomic<int> g_writes{0}, g_writesInHold{0}, g_syncs{0}, g_syncsInHold{0};

bool IsRegularFile(int fd) {
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

void Count(int fd, std::atomic<int>& all, std::atomic<int>& inHold) {
    const CWynGuard* guard = g_guard.load();
    if (!guard || !IsRegularFile(fd)) return;
    ++all;
    if (guard->IsHeldByCurrentThread()) ++inHold;
}

}  // namespace

extern "C" ssize_t write(int fd, const void* buffer, size_t n) {
    static const auto real = reinterpret_cast<ssize_t (*)(int, const void*, size_t)>(dlsym(RTLD_NEXT, "write"));
    Count(fd, g_writes, g_writesInHold);
    return real(fd, buffer, n);
}

extern "C" int fsync(int fd) {
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    Count(fd, g_syncs, g_syncsInHold);
    return real(fd);
}

namespace {

enum : int { kCombi = 0, kGlobal = 3 };

// The upper strip's switches, where their menus open.
constexpr int kFileSwitchX = 40, kUtilitySwitchX = 110, kSwitchY = 51;

struct DefaultSave {
    const char* name;
    int mode;
    const char* menu;  // the upper strip's item; none: the Global page's button
    int switchX;       // of the menu's switch
    const char* file;  // below the support folder; "": the preferences
    const char* failure;  // what a save that fails says, with no file in its place
    const char* failureOverAFile;    // with a file there that is no default saved before
    const char* failureOverDefault;  // and with one saved before
    const char* linkRefused;  // and one refused for another user's link
    const char* othersFileRefused;  // for another user's file in its place
    // For an append-only file in its place: no default saved before there,
    // and one.
    const char* appendOnlyRefused;
    const char* appendOnlyRefusedOverDefault;
};

constexpr const char* kFileFailure = "N6 Vx: Failed to save the default. Nothing was saved.";
constexpr const char* kFileFailureOverAFile = "N6 Vx: Failed to save the file. An existing file of that name is kept.";
constexpr const char* kSettingFailure = "N6 Vx: Failed to save the setting as the default. Nothing was saved.";
constexpr const char* kSettingFailureOverDefault =
    "N6 Vx: Failed to save the setting as the default. The default saved before is kept.";
constexpr const char* kFileLinkRefused =
    "N6 Vx: Failed to save the default: its file, or a folder on its path, is a link of another user in a shared "
    "folder, which is not followed. Nothing was saved.";
// Behind a link the save refuses lies no default of the user's.
constexpr const char* kSettingLinkRefused =
    "N6 Vx: Failed to save the setting as the default: its file, or a folder on its path, is a link of another "
    "user in a shared folder, which is not followed. Nothing was saved.";
// Another user's file is no default of the user's, whatever it holds.
constexpr const char* kFileOthersRefused =
    "N6 Vx: Failed to save the default: its file is another user's in a shared folder, which is not replaced. "
    "Nothing was saved.";
constexpr const char* kSettingOthersRefused =
    "N6 Vx: Failed to save the setting as the default: its file is another user's in a shared folder, which is "
    "not replaced. Nothing was saved.";
constexpr const char* kFileAppendOnlyRefused =
    "N6 Vx: Failed to save the default: its file is append-only, so no one may replace it. Nothing was saved.";
constexpr const char* kSettingAppendOnlyRefused =
    "N6 Vx: Failed to save the setting as the default: its file is append-only, so no one may replace it. Nothing "
    "was saved.";
constexpr const char* kSettingAppendOnlyOverDefault =
    "N6 Vx: Failed to save the setting as the default: its file is append-only, so no one may replace it. The "
    "default saved before is kept.";

const DefaultSave kSaves[] = {
    {"all data", kCombi, "Save/Make Current All Data Default", kFileSwitchX, "N6 Vx.fxb", kFileFailure,
     kFileFailureOverAFile, kFileFailureOverAFile, kFileLinkRefused, kFileOthersRefused, kFileAppendOnlyRefused,
     kFileAppendOnlyRefused},
    {"controller map", kCombi, "Save/Make Current Controller Map Default", kFileSwitchX, "N6 Vx.cmap",
     kFileFailure, kFileFailureOverAFile, kFileFailureOverAFile, kFileLinkRefused, kFileOthersRefused,
     kFileAppendOnlyRefused, kFileAppendOnlyRefused},
    {"settings", kGlobal, nullptr, 0, "", kSettingFailure, kSettingFailure, kSettingFailureOverDefault,
     kSettingLinkRefused, kSettingOthersRefused, kSettingAppendOnlyRefused, kSettingAppendOnlyOverDefault},
    // Back to the factory state, whose settings it saves as the default.
    {"pre load data", kCombi, "Pre Load Data...", kUtilitySwitchX, "", kSettingFailure, kSettingFailure,
     kSettingFailureOverDefault, kSettingLinkRefused, kSettingOthersRefused, kSettingAppendOnlyRefused,
     kSettingAppendOnlyOverDefault},
};

// An environment variable set for a scope, and given back its value after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { setenv(m_name, m_old.c_str(), 1); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::string m_old;
};

std::string SupportFile(CN6Host* model, const char* name) {
    char folder[CN6Host::kFileNameSize] = {};
    model->GetFxbPath(folder, sizeof folder, true);
    return (std::filesystem::path(folder).parent_path() / name).string();
}

std::string PathOf(CN6Host* model, const DefaultSave& s) {
    return s.file[0] ? SupportFile(model, s.file) : CWynPreferences::FilePathForDomain(CN6Preferences::kDomain);
}

// The question asked and answered yes; the ticks that act on it.
void SayYes(edtest::EditorHarness& h, const DefaultSave& s) {
    h.AnswerAlert(1);
    if (s.menu) {
        h.AnswerMenu(s.menu);
        h.Click(s.switchX, kSwitchY);
    } else {
        auto* global = dynamic_cast<CN6GlobalLayer*>(h.Manager()->GetRightLayer());
        ASSERT_NE(global, nullptr);
        h.ClickControl(global->GetButton(), global);
    }
    h.Tick(4);
}

// Temporary files a save left in folder.
std::vector<std::string> LeftOver(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().filename().string().rfind(".n6vx-", 0) == 0) out.push_back(e.path().string());
    return out;
}

TEST(DefaultSavesEditorTest, YesWritesAndSyncsTheDefaultWithTheModelsLockLetGo) {
    edtest::EditorHarness h;
    for (const DefaultSave& s : kSaves) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(h.Open(s.mode));
        h.Tick(3);
        CN6Host* model = h.Model();
        const std::string path = s.file[0] ? SupportFile(model, s.file) : std::string();
        if (!path.empty()) std::filesystem::remove(path);
        n6test::RemovePreferences();
        g_writes = g_writesInHold = g_syncs = g_syncsInHold = 0;
        const size_t asked = h.ShownAlerts().size();
        g_guard = model->GetGuard();
        ASSERT_NO_FATAL_FAILURE(SayYes(h, s));
        g_guard = nullptr;
        EXPECT_EQ(h.ShownAlerts().size(), asked + 1);
        EXPECT_EQ(WynAlertCount(), 0);
        if (path.empty())
            EXPECT_NE(n6test::SavedPreferences(), "");
        else
            EXPECT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_GT(g_writes.load(), 0);
        EXPECT_GT(g_syncs.load(), 0);
        EXPECT_EQ(g_writesInHold.load(), 0) << "writes made holding the model's lock";
        EXPECT_EQ(g_syncsInHold.load(), 0) << "fsyncs made holding the model's lock";
        h.Close();
    }
}

// Where a default cannot be written: a folder in the file's place, or a
// disk with no room left (the file size limit, which stops root too), with
// no file there, over another file or over a default saved before. Yes then
// says so, and whether a file is kept in its place or nothing was saved;
// the old file stays as it was.
TEST(DefaultSavesEditorTest, ADefaultThatCannotBeWrittenSaysSoAndKeepsTheOldFile) {
    enum Place { kFolderThere, kNoRoom, kNoRoomOverADefault, kNoRoomNoFile };
    const char* const kPlaceNames[] = {", a folder there", ", no room", ", no room over a default saved before",
                                       ", no room and no file there"};
    edtest::EditorHarness h;
    for (const DefaultSave& s : kSaves)
        for (const Place place : {kFolderThere, kNoRoom, kNoRoomOverADefault, kNoRoomNoFile}) {
            SCOPED_TRACE(std::string(s.name) + kPlaceNames[place]);
            ASSERT_TRUE(h.Open(s.mode));
            h.Tick(3);
            const std::string path = PathOf(h.Model(), s);
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            std::filesystem::remove_all(path);
            std::string old = "the old default\n";
            if (place == kFolderThere) {
                std::filesystem::create_directory(path);
                n6test::WriteFile(path + "/inside", old);
            } else if (place == kNoRoom) {
                n6test::WriteFile(path, old);
            } else if (place == kNoRoomNoFile) {
                old.clear();
            } else {
                const size_t before = h.ShownAlerts().size();
                SayYes(h, s);
                ASSERT_EQ(h.ShownAlerts().size(), before + 1) << "the default saved before failed";
                old = n6test::ReadFile(path);
            }
            const size_t asked = h.ShownAlerts().size();
            rlimit room{};
            getrlimit(RLIMIT_FSIZE, &room);
            const auto previous = std::signal(SIGXFSZ, SIG_IGN);
            if (place != kFolderThere) {
                rlimit full = room;
                full.rlim_cur = 16;
                ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
            }
            SayYes(h, s);
            setrlimit(RLIMIT_FSIZE, &room);
            std::signal(SIGXFSZ, previous);
            EXPECT_EQ(h.ShownAlerts().size(), asked + 2);
            const char* const told[] = {s.failure, s.failureOverAFile, s.failureOverDefault, s.failure};
            EXPECT_EQ(h.ShownAlerts().back(), told[place]);
            h.Tick(2);
            EXPECT_EQ(WynAlertCount(), 0);
            if (place == kFolderThere)
                EXPECT_EQ(n6test::ReadFile(path + "/inside"), old);
            else if (place == kNoRoomNoFile)
                EXPECT_FALSE(std::filesystem::exists(path));
            else
                EXPECT_EQ(n6test::ReadFile(path), old);
            EXPECT_TRUE(LeftOver(std::filesystem::path(path).parent_path().string()).empty());
            std::filesystem::remove_all(path);
            h.Close();
        }
}

// A setting that failed to save stays unsaved, as the user was told: with
// the configuration folder a dangling link, neither the instance's close
// nor anything else writes it once the folder appears. Saving again does.
TEST(DefaultSavesEditorTest, ASettingThatFailedToSaveIsNotWrittenLater) {
    const std::string dir = n6test::MakeTempDir("dangling-config");
    const std::string folder = dir + "/config", link = dir + "/link";
    std::filesystem::create_symlink(folder, link);
    const std::string before = std::getenv("XDG_CONFIG_HOME");
    setenv("XDG_CONFIG_HOME", link.c_str(), 1);
    for (const DefaultSave& s : kSaves) {
        if (s.file[0]) continue;
        SCOPED_TRACE(s.name);
        std::filesystem::remove_all(folder);
        const std::string path = link + "/" + CN6Preferences::kDomain + ".conf";
        {
            edtest::EditorHarness h;
            ASSERT_TRUE(h.Open(s.mode));
            h.Tick(3);
            ASSERT_EQ(CWynPreferences::FilePathForDomain(CN6Preferences::kDomain), path);
            const size_t asked = h.ShownAlerts().size();
            SayYes(h, s);
            ASSERT_EQ(h.ShownAlerts().size(), asked + 2);
            EXPECT_EQ(h.ShownAlerts().back(), s.failure);
            std::filesystem::create_directory(folder);
            h.Tick(2);
            h.Close();
        }  // the instance closes
        EXPECT_FALSE(std::filesystem::exists(path)) << "written after it failed";
        // The same save made again, the folder there now, writes it.
        {
            edtest::EditorHarness h;
            ASSERT_TRUE(h.Open(s.mode));
            h.Tick(3);
            const size_t asked = h.ShownAlerts().size();
            SayYes(h, s);
            EXPECT_EQ(h.ShownAlerts().size(), asked + 1);  // the question alone
            EXPECT_TRUE(std::filesystem::exists(path));
            h.Close();
        }
    }
    setenv("XDG_CONFIG_HOME", before.c_str(), 1);
}

// Every file and folder below folder, with what each file holds.
std::map<std::string, std::string> Tree(const std::string& folder) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec))
        out[e.path().string()] = e.is_regular_file() ? n6test::ReadFile(e.path().string()) : "(folder)";
    return out;
}

// Where s's default is with the data and configuration folders below
// `folders`, as the plug-in finds it.
std::string PathBelow(const std::string& folders, const DefaultSave& s) {
    const ScopedEnv data("XDG_DATA_HOME", folders + "/data");
    const ScopedEnv config("XDG_CONFIG_HOME", folders + "/config");
    edtest::EditorHarness h;
    if (!h.Open(s.mode)) return {};
    const std::string path = PathOf(h.Model(), s);
    h.Close();
    return path;
}

// What saving s shows with the data and configuration folders below
// `folders`: the alerts from the question on, and whether the default is
// there after.
struct SaveSeen {
    std::vector<std::string> alerts;
    bool saved = false;
};
SaveSeen SaveWithFoldersBelow(const std::string& folders, const DefaultSave& s) {
    const ScopedEnv data("XDG_DATA_HOME", folders + "/data");
    const ScopedEnv config("XDG_CONFIG_HOME", folders + "/config");
    edtest::EditorHarness h;
    SaveSeen seen;
    if (!h.Open(s.mode)) return seen;
    h.Tick(3);
    const size_t asked = h.ShownAlerts().size();
    SayYes(h, s);
    seen.alerts.assign(h.ShownAlerts().begin() + static_cast<std::ptrdiff_t>(asked), h.ShownAlerts().end());
    seen.saved = std::filesystem::exists(PathOf(h.Model(), s));
    h.Close();
    return seen;
}

// The data and configuration folders reached through a link in a shared
// sticky folder (/tmp): another user's link there is not followed, whatever
// the system would do with it in the middle of the path, for it could lead
// into any folder of the user's. Nothing is made or changed where it leads,
// not even the default's folders, and the alert says why; a default saved
// there before is none of the save's, which never reaches it. The user's
// own link there, and the folder owner's, are written through.
TEST(DefaultSavesEditorTest, NoDefaultIsSavedThroughAnotherUsersLinkInASharedFolder) {
    if (geteuid() != 0) GTEST_SKIP() << "links and folders of other users are made as root";
    for (const n6test::SharedFolderLink& c : n6test::kSharedFolderLinks)
        for (const DefaultSave& s : kSaves)
            for (const bool defaultThere : {false, true}) {
                if (defaultThere && c.followed) continue;
                SCOPED_TRACE(std::string(c.what) + ", " + s.name + (defaultThere ? ", a default where it leads" : ""));
                const std::string shared = n6test::MakeTempDir("shared") + "/shared",
                                  mine = n6test::MakeTempDir("mine");
                if (defaultThere) {
                    const SaveSeen first = SaveWithFoldersBelow(mine, s);
                    ASSERT_EQ(first.alerts.size(), 1u) << "the default saved there failed";
                    ASSERT_TRUE(first.saved);
                }
                const std::map<std::string, std::string> before = Tree(mine);
                ASSERT_TRUE(n6test::PlantLink(c, shared, shared + "/trap", mine));
                const SaveSeen seen = SaveWithFoldersBelow(shared + "/trap", s);
                if (c.followed) {
                    EXPECT_EQ(seen.alerts.size(), 1u);  // the question alone
                    EXPECT_TRUE(seen.saved);
                } else {
                    ASSERT_EQ(seen.alerts.size(), 2u);
                    EXPECT_EQ(seen.alerts.back(), s.linkRefused);
                    EXPECT_TRUE(Tree(mine) == before) << "made or changed through the link";
                }
            }
}

// The default's own folder shared as /tmp is, a file at the default's name:
// another user's, not the folder owner's, in a sticky folder all may write
// is not replaced, for he could read and change what would be put in its
// place. The alert says why, and that nothing was saved: his file is none of
// the user's defaults, though it holds a copy of one. The writer's own
// file, the folder owner's, and one in a folder not shared that way are
// replaced; an append-only file is not (no one may replace it), and a
// default saved there before is kept.
TEST(DefaultSavesEditorTest, NoDefaultReplacesAnotherUsersFileInASharedFolder) {
    if (geteuid() != 0) GTEST_SKIP() << "files and folders of other users are made as root";
    for (const n6test::SharedFolderFile& c : n6test::kSharedFolderFiles)
        for (const DefaultSave& s : kSaves)
            for (const bool defaultThere : {false, true}) {
                if (defaultThere && c.replaced()) continue;
                if (c.appendOnly && !n6test::AppendOnlyFilesCanBeMade()) continue;
                SCOPED_TRACE(std::string(c.what) + ", " + s.name + (defaultThere ? ", a default saved before" : ""));
                std::string text = "another user's file\n";
                if (defaultThere) {
                    const std::string mine = n6test::MakeTempDir("mine");
                    const SaveSeen first = SaveWithFoldersBelow(mine, s);
                    ASSERT_EQ(first.alerts.size(), 1u) << "the default saved there failed";
                    ASSERT_TRUE(first.saved);
                    text = n6test::ReadFile(PathBelow(mine, s));
                }
                const std::string folders = n6test::MakeTempDir("shared-defaults"), path = PathBelow(folders, s);
                ASSERT_FALSE(path.empty());
                const std::string folder = std::filesystem::path(path).parent_path().string();
                const n6test::AppendOnlyCleared cleared(path);
                ASSERT_TRUE(n6test::PlantFile(c, folder, path, text));
                const SaveSeen seen = SaveWithFoldersBelow(folders, s);
                if (c.replaced()) {
                    EXPECT_EQ(seen.alerts.size(), 1u);  // the question alone
                    EXPECT_NE(n6test::ReadFile(path), text);
                } else {
                    ASSERT_EQ(seen.alerts.size(), 2u);
                    EXPECT_EQ(seen.alerts.back(), !c.appendOnly ? s.othersFileRefused
                                                  : defaultThere ? s.appendOnlyRefusedOverDefault
                                                                 : s.appendOnlyRefused);
                    EXPECT_EQ(n6test::ReadFile(path), text);
                    EXPECT_EQ(n6test::OwnerOf(path), static_cast<long>(c.fileOwner));
                }
                EXPECT_TRUE(LeftOver(folder).empty());
            }
}

// A default that is a symbolic link is written through, the link kept; the
// file it leads to keeps its mode (here private to its owner).
TEST(DefaultSavesEditorTest, YesWritesThroughALinkAndKeepsTheFilesMode) {
    edtest::EditorHarness h;
    const std::string elsewhere = n6test::MakeTempDir("defaults-elsewhere");
    for (const DefaultSave& s : kSaves) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(h.Open(s.mode));
        h.Tick(3);
        const std::string path = PathOf(h.Model(), s);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::filesystem::remove_all(path);
        const std::string target = elsewhere + "/" + s.name;
        n6test::WriteFile(target, "old");
        ASSERT_EQ(chmod(target.c_str(), 0600), 0);
        std::filesystem::create_symlink(target, path);
        const size_t asked = h.ShownAlerts().size();
        SayYes(h, s);
        EXPECT_EQ(h.ShownAlerts().size(), asked + 1);  // the question alone
        std::error_code ec;
        EXPECT_EQ(std::filesystem::read_symlink(path, ec).string(), target);
        const std::string now = n6test::ReadFile(target);
        EXPECT_NE(now, "old");
        EXPECT_GT(now.size(), 100u);
        struct stat st {};
        ASSERT_EQ(stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_TRUE(LeftOver(elsewhere).empty());
        EXPECT_TRUE(LeftOver(std::filesystem::path(path).parent_path().string()).empty());
        std::filesystem::remove(path);
        h.Close();
    }
}

}  // namespace
