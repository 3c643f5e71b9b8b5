// The default bank and controller map in the user's data folder, with the
// all-users folder as the fallback, read when a model starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/CWynFile.h"
#include "tests/model/data/SavedStateRig.h"
#include "tests/support/TestEnv.h"

using savedtest::Rig;
namespace fs = std::filesystem;

namespace {

// Both variables must be set before any test runs, because building a std::string from a null
// getenv result is undefined. They should point at scratch folders, since Clear deletes the VELTOR
// folder below each.
std::string UserFolder() { return std::string(std::getenv("XDG_DATA_HOME")) + "/VELTOR/N6 Vx"; }
std::string AllUsersFolder() { return std::string(std::getenv("XDG_DATA_DIRS")) + "/VELTOR/N6 Vx"; }

// Every test starts and ends without default files.
class DefaultFiles : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        // The whole VELTOR parent goes, not just the product folder, so a save has to create every
        // level again. remove_all on a missing path simply removes nothing.
        fs::remove_all(std::string(std::getenv("XDG_DATA_HOME")) + "/VELTOR");
        fs::remove_all(std::string(std::getenv("XDG_DATA_DIRS")) + "/VELTOR");
    }
};

TEST_F(DefaultFiles, PathsAndNames) {
    Rig a;
    char path[1024];
    // The last argument picks the folder: true for the user's, false for the all-users one.
    a->GetFxbPath(path, sizeof(path), true);
    EXPECT_EQ(std::string(path), UserFolder() + "/N6 Vx.fxb");
    a->GetCCMapPath(path, sizeof(path), false);
    EXPECT_EQ(std::string(path), AllUsersFolder() + "/N6 Vx.cmap");
    a->GetPluginSupportPath(path, sizeof(path), true);
    EXPECT_EQ(std::string(path), UserFolder());
    // Filled beforehand, so the empty string checked below can only come from the call.
    char small[8] = "xxxxxxx";
    a->GetCCMapPath(small, sizeof(small), true);  // does not fit: no path at all
    EXPECT_EQ(std::string(small), "");
    char name[64];
    // Three bytes hold "N6" and the terminator, so the name is cut to fit, where a path that does
    // not fit is dropped altogether.
    a->GetPluginNameForAppDataDir(name, 3);
    EXPECT_EQ(std::string(name), "N6");
}

TEST_F(DefaultFiles, AFreshModelHasNone) {
    Rig a;
    EXPECT_FALSE(a->IsPresetBankLoaded());
}

TEST_F(DefaultFiles, TheSavedBankIsTakenAtStartWithoutItsGlobals) {
    Rig a;
    a->LoadCombination(0, 4);
    a->SetParameter(1, 0.2f, 0);
    // A transpose of 7 differs from the default 0, so reading 0 in the new model shows that the
    // globals were left behind.
    SetGlobalKeyTranspose(*a->GetGlobalParam(), 7);
    ASSERT_TRUE(a->SaveUserPresetBank());  // makes the folder and its parents
    ASSERT_TRUE(fs::exists(UserFolder() + "/N6 Vx.fxb"));

    // Built after the save, because the file is read only when a model starts.
    Rig b;
    EXPECT_TRUE(b->IsPresetBankLoaded());
    EXPECT_EQ(CurCombiNumber(*b->GetCurCombiParam()), 4);
    EXPECT_EQ(GlobalKeyTranspose(*b->GetGlobalParam()), 0);
    // The same as loading the file as the preset bank by hand.
    Rig c;
    c->SetBlockSize(32);
    CWynFile f;
    ASSERT_TRUE(f.Open((UserFolder() + "/N6 Vx.fxb").c_str(), 9));
    ASSERT_TRUE(c->LoadChunkForPresetBank(&f, false, false));
    EXPECT_EQ(savedtest::FirstDiff(b.Image(), c.Image()), -1);
    EXPECT_EQ(b.Play(), c.Play());
}

TEST_F(DefaultFiles, TheUsersFileComesFirstAndADamagedOneFallsBackToAllUsers) {
    Rig a;
    a->LoadCombination(0, 6);
    ASSERT_TRUE(a->SaveUserPresetBank());
    fs::create_directories(AllUsersFolder());
    // Copied while the user's file still holds combination 6. The next save puts 8 there, so the
    // number found later tells which folder was read.
    fs::copy_file(UserFolder() + "/N6 Vx.fxb", AllUsersFolder() + "/N6 Vx.fxb");
    a->LoadCombination(0, 8);
    ASSERT_TRUE(a->SaveUserPresetBank());
    {
        Rig b;
        EXPECT_EQ(CurCombiNumber(*b->GetCurCombiParam()), 8);
    }
    // Damaged in the user's folder: the all-users bank is taken.
    std::string bytes = n6test::ReadFile(UserFolder() + "/N6 Vx.fxb");
    // XOR with a non-zero value always changes the byte, and the file keeps its length, so the
    // length alone cannot reveal the damage.
    bytes[bytes.size() / 2] ^= 0x55;
    n6test::WriteFile(UserFolder() + "/N6 Vx.fxb", bytes);
    {
        Rig b;
        EXPECT_TRUE(b->IsPresetBankLoaded());
        EXPECT_EQ(CurCombiNumber(*b->GetCurCombiParam()), 6);
    }
    // Both damaged: the defaults stay.
    n6test::WriteFile(AllUsersFolder() + "/N6 Vx.fxb", bytes);
    {
        Rig b;
        EXPECT_FALSE(b->IsPresetBankLoaded());
        EXPECT_EQ(CurCombiNumber(*b->GetCurCombiParam()), 0);
    }
}

TEST_F(DefaultFiles, TheControllerMapIsReadAtStart) {
    Rig a;
    // Target 0 and switch 1 both differ from the defaults 0xFF and 0, so neither check below can
    // pass on an unread map.
    SetGlobalCCMapTarget(*a->GetGlobalParam(), 11, 0);
    SetGlobalCCMapEnabled(*a->GetGlobalParam(), 11, 1);
    ASSERT_TRUE(a->SaveUserPresetCCMap());
    {
        Rig b;
        EXPECT_EQ(GlobalCCMapTarget(*b->GetGlobalParam(), 11), 0);
        EXPECT_EQ(GlobalCCMapEnabled(*b->GetGlobalParam(), 11), 1);
    }
    n6test::WriteFile(UserFolder() + "/N6 Vx.cmap", "not a controller map");
    {
        // The target is back at the default 0xFF: the text is refused and nothing of the earlier
        // map remains.
        Rig b;
        EXPECT_EQ(GlobalCCMapTarget(*b->GetGlobalParam(), 11), 0xFF);
    }
}

}  // namespace
