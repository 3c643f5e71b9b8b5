// The upper strip's menus in the whole editor over the real plug-in: a click
// on the File switch, the scripted menu and file dialog, and the model.
#include <gtest/gtest.h>

#include "plugin/CN6Host.h"
#include "tests/editor/layers/EditorHarness.h"
#include "tests/support/TestEnv.h"

namespace {

std::string ProgName(CN6Host* model) {
    char name[16] = {};
    model->GetTrackProgramName(0, name);
    return name;
}

TEST(UpperMenusInTheEditor, TheFileSwitchLoadsAOneProgramFileAndADamagedBankIsRefused) {
    edtest::EditorHarness h;
    ASSERT_TRUE(h.Open(2));
    h.Tick(2);
    CN6Host* model = h.Model();
    const std::string dir = n6test::MakeTempDir("editorload");
    model->LoadProgramFromGui(0, 11);
    const std::string wanted = ProgName(model);
    ASSERT_TRUE(model->SaveN6Prog((dir + "/One.n6vxprog").c_str()));
    ASSERT_TRUE(model->SaveChunk((dir + "/Bank.fxb").c_str(), false, false));
    model->LoadProgramFromGui(0, 3);
    ASSERT_NE(ProgName(model), wanted);
    // File switch at (35, 46).
    h.AnswerMenu("Load/1 Program...");
    h.AnswerFile(dir + "/One.n6vxprog");
    h.Click(40, 51);
    h.Tick(4);
    ASSERT_FALSE(h.ShownMenus().empty());
    EXPECT_EQ(h.ShownMenus()[0], "Load|Save|Import");
    ASSERT_EQ(h.ShownFileDialogs().size(), 1u);
    EXPECT_EQ(h.ShownFileDialogs()[0], "Load a N6 Vx 1 prog.");
    EXPECT_EQ(ProgName(model), wanted);
    EXPECT_TRUE(h.ShownAlerts().empty());
    // A bank damaged in its body passes no check: the alert, and nothing changes.
    std::string bytes = n6test::ReadFile(dir + "/Bank.fxb");
    for (size_t i = 220; i < 300 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(~bytes[i]);
    n6test::WriteFile(dir + "/Bank.fxb", bytes);
    void* image = nullptr;
    const long size = model->GetAllData(&image);
    const std::string before(static_cast<const char*>(image), static_cast<size_t>(size));
    h.AnswerMenu("Load/All Data...");
    h.AnswerFile(dir + "/Bank.fxb");
    h.Click(40, 51);
    h.Tick(4);
    ASSERT_EQ(h.ShownAlerts().size(), 1u);
    EXPECT_EQ(h.ShownAlerts()[0], "N6 Vx: Failed to load a bank file.");
    model->GetAllData(&image);
    EXPECT_TRUE(std::string(static_cast<const char*>(image), static_cast<size_t>(size)) == before);
}

}  // namespace
