// The defaults the editor writes on the user's yes, in the whole editor over
// the real plug-in: SAVE SETTING on the Global page, and the File menu's
// Make Current All Data Default and Make Current Controller Map Default.
// Each file is written and synced with the model's lock let go, so that the
// audio block never waits for the disk: write() and fsync() are interposed
// and counted, and so is each of them made by a thread holding the lock.
#include <atomic>
#include <filesystem>
#include <string>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "editor/layers/CN6GlobalLayer.h"
#include "editor/layers/CN6LayerManager.h"
#include "platform/CWynGuard.h"
#include "plugin/CN6Host.h"
#include "tests/editor/layers/EditorHarness.h"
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

struct DefaultSave {
    const char* name;
    int mode;
    const char* menu;  // the File menu's item; none: the Global page's button
    const char* file;  // below the support folder; "": the preferences
};

const DefaultSave kSaves[] = {
    {"all data", kCombi, "Save/Make Current All Data Default", "N6 Vx.fxb"},
    {"controller map", kCombi, "Save/Make Current Controller Map Default", "N6 Vx.cmap"},
    {"settings", kGlobal, nullptr, ""},
};

std::string SupportFile(CN6Host* model, const char* name) {
    char folder[CN6Host::kFileNameSize] = {};
    model->GetFxbPath(folder, sizeof folder, true);
    return (std::filesystem::path(folder).parent_path() / name).string();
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
        h.AnswerAlert(1);
        if (s.menu) {
            h.AnswerMenu(s.menu);
            h.Click(40, 51);  // the File switch
        } else {
            auto* global = dynamic_cast<CN6GlobalLayer*>(h.Manager()->GetRightLayer());
            ASSERT_NE(global, nullptr);
            h.ClickControl(global->GetButton(), global);
        }
        h.Tick(4);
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

}  // namespace
