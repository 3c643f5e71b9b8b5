// The upper strip's menus in the whole editor over the real plug-in: a click
// on the File switch, the scripted menu, the toolkit's file dialog modal to
// the editor, and the model.
#include <filesystem>
#include <functional>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "plugin/CN6Host.h"
#include "plugin/CN6VstEditor.h"
#include "tests/editor/layers/EditorHarness.h"
#include "tests/support/EffectCalls.h"
#include "tests/support/TestEnv.h"
#include "toolkit/CWynFileDialog.h"
#include "toolkit/CWynFileDialogWindow.h"
#include "toolkit/CWynHeadlessWindow.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/WynMessageBox.h"

namespace {

std::string ProgName(CN6Host* model) {
    char name[16] = {};
    model->GetTrackProgramName(0, name);
    return name;
}

std::string AllData(CN6Host* model) {
    void* image = nullptr;
    const long size = model->GetAllData(&image);
    return std::string(static_cast<const char*>(image), static_cast<size_t>(size));
}

TEST(UpperMenusInTheEditor, TheFileSwitchLoadsAOneProgramFileAndADamagedBankIsNotListed) {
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
    EXPECT_EQ(h.ShownFileDialogs()[0].title, "Load a N6 Vx 1 prog.");
    EXPECT_EQ(ProgName(model), wanted);
    EXPECT_TRUE(h.ShownAlerts().empty());
    // A bank damaged in its body passes no check: it is not even listed,
    // and nothing changes.
    std::string bytes = n6test::ReadFile(dir + "/Bank.fxb");
    for (size_t i = 220; i < 300 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(~bytes[i]);
    n6test::WriteFile(dir + "/Bank.fxb", bytes);
    const std::string before = AllData(model);
    h.AnswerMenu("Load/All Data...");
    h.AnswerFile(dir + "/Bank.fxb");
    h.Click(40, 51);
    h.Tick(4);
    ASSERT_EQ(h.ShownFileDialogs().size(), 2u);
    EXPECT_FALSE(h.ShownFileDialogs()[1].answered);
    EXPECT_EQ(h.ShownFileDialogs()[1].listed, std::vector<std::string>{});
    EXPECT_TRUE(h.ShownAlerts().empty());
    EXPECT_TRUE(AllData(model) == before);
}

TEST(UpperMenusInTheEditor, TheDialogIsModalTheEditorTicksOnAndClosingTheEditorCancelsIt) {
    edtest::EditorHarness h;
    ASSERT_TRUE(h.Open(2));
    h.Tick(2);
    CN6Host* model = h.Model();
    h.AnswerFileDialogs(false);
    h.AnswerMenu("Load/1 Program...");
    h.Click(40, 51);
    h.Tick(2);
    const std::vector<CWynFileDialog*> running = CWynFileDialog::GetRunning();
    ASSERT_EQ(running.size(), 1u);
    CWynFileDialog* dialog = running[0];
    EXPECT_EQ(h.Editor()->GetModalWindow(), dialog->GetWindow());
    auto* dialogHost = static_cast<CWynHeadlessWindow*>(dialog->GetWindow()->GetHostWindow());
    EXPECT_TRUE(dialogHost->IsShown());
    // The editor's buttons do nothing while the dialog is up (the Combi
    // mode switch lies at (437, 33))...
    h.Click(461, 43);
    h.Tick(2);
    EXPECT_EQ(model->GetMode(), 2);
    // ...but what changes in the model still shows: the editor ticks and draws.
    const int ticks = h.Editor()->GetTickCount();
    const std::string before = ProgName(model);
    model->LoadProgramFromGui(0, 20);
    ASSERT_NE(ProgName(model), before);
    const int presents = h.Window()->GetPresentCount();
    h.Tick(3);
    EXPECT_EQ(h.Editor()->GetTickCount(), ticks + 3);
    EXPECT_GT(h.Window()->GetPresentCount(), presents);
    // The dialog is worked at the same ticks: Escape cancels it.
    dialogHost->InjectKey(WynHostEventKind::kKeyDown, 27, 53);
    h.Tick(1);
    EXPECT_TRUE(CWynFileDialog::GetRunning().empty());
    EXPECT_EQ(h.Editor()->GetModalWindow(), nullptr);
    h.Click(461, 43);
    h.Tick(2);
    EXPECT_EQ(model->GetMode(), 0);
    // Closing the editor with a dialog up ends the dialog; nothing is left
    // and nothing is written, and the name typed is offered again.
    h.AnswerMenu("Save/1 Program...");
    h.Click(40, 51);
    h.Tick(2);
    ASSERT_EQ(CWynFileDialog::GetRunning().size(), 1u);
    const std::string dir = n6test::MakeTempDir("kept");
    CWynFileDialog* save = CWynFileDialog::GetRunning()[0];
    save->GoToFolder(dir);
    save->SetNameText("Kept Name");
    h.Tick(1);
    h.Close();
    EXPECT_TRUE(CWynFileDialog::GetRunning().empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    ASSERT_TRUE(h.Open());
    h.Tick(2);
    EXPECT_EQ(h.Editor()->GetModalWindow(), nullptr);
    h.AnswerMenu("Save/1 Program...");
    h.Click(40, 51);
    h.Tick(2);
    ASSERT_EQ(CWynFileDialog::GetRunning().size(), 1u);
    EXPECT_EQ(CWynFileDialog::GetRunning()[0]->GetNameText(), "Kept Name.n6vxprog");
    EXPECT_EQ(CWynFileDialog::GetRunning()[0]->GetBrowser().GetFolder(), dir);
}

// Save over an existing file: the question about replacing it is up while
// the host chooses another program or sets a chunk; yes writes the state
// as it was when the user chose the name, not the one the host set.
TEST(UpperMenusInTheEditor, ASaveWritesTheStateOfTheMomentTheUserChoseIt) {
    struct Save {
        const char* item;
        const char* name;
        bool bankChunk;  // else a program chosen
    };
    const Save kSaves[] = {{"Save/1 Combination...", "Mine.n6vxcombi", false},
                           {"Save/All Data...", "Mine.n6vxall", true}};
    edtest::EditorHarness h;
    ASSERT_TRUE(h.Open(0));
    h.Tick(2);
    CN6Host* model = h.Model();
    vst::AEffect* e = h.Effect();
    const std::string dir = n6test::MakeTempDir("chosen");
    h.AnswerFileDialogs(false);
    for (const Save& s : kSaves) {
        SCOPED_TRACE(s.name);
        std::vector<char> earlier = n6test::SavedChunk(e, false);
        n6test::Dispatch(e, vst::effSetProgram, 0, (n6test::Dispatch(e, vst::effGetProgram) + 5) % 100);
        h.Tick(2);
        const std::string path = dir + "/" + s.name, seen = dir + "/seen";
        n6test::WriteFile(path, "an older file");
        ASSERT_TRUE(s.bankChunk ? model->SaveN6All(seen.c_str()) : model->SaveN6Combi(seen.c_str()));
        h.AnswerMenu(s.item);
        h.Click(40, 51);
        h.Tick(2);
        ASSERT_EQ(CWynFileDialog::GetRunning().size(), 1u);
        CWynFileDialog* dialog = CWynFileDialog::GetRunning()[0];
        dialog->GoToFolder(dir);
        dialog->SetNameText(s.name);
        for (int i = 0; i < 20 && !dialog->IsSettled(); ++i) h.Tick(1);
        h.AnswerAlert(kWynAlertLater);
        dialog->Confirm();
        h.Tick(2);
        ASSERT_TRUE(dialog->IsAsking());
        if (s.bankChunk)
            ASSERT_EQ(n6test::Dispatch(e, vst::effSetChunk, 0, static_cast<intptr_t>(earlier.size()), earlier.data()), 1);
        else
            n6test::Dispatch(e, vst::effSetProgram, 0, (n6test::Dispatch(e, vst::effGetProgram) + 5) % 100);
        const std::string replaced = dir + "/replaced";
        ASSERT_TRUE(s.bankChunk ? model->SaveN6All(replaced.c_str()) : model->SaveN6Combi(replaced.c_str()));
        ASSERT_NE(n6test::ReadFile(replaced), n6test::ReadFile(seen));
        EXPECT_TRUE(WynAnswerAlert(1));
        h.Tick(3);
        EXPECT_TRUE(CWynFileDialog::GetRunning().empty());
        EXPECT_TRUE(n6test::ReadFile(path) == n6test::ReadFile(seen)) << "not the state the user chose to save";
    }
}

// What happens while a menu is up, before the harness's scripted choice.
std::function<void()> g_whileUp;
CWynPopupMenu::Tracker g_choose = nullptr;

uint32_t TrackWhileUp(tagWynSystemMenu* menu, CWynWindow* window, int x, int y, int initialItem) {
    if (g_whileUp) std::exchange(g_whileUp, nullptr)();
    return g_choose(menu, window, x, y, initialItem);
}

void MidiProgram(edtest::EditorHarness& h, int number) {
    h.Model()->MidiInFromOwner(0xC0, static_cast<uint8_t>(number), 0, 0);
    for (int i = 0; i < 4; ++i) h.ProcessBlock();
}

// While a menu is up the host loads a bank or chooses a program, or a
// program change comes with its MIDI and switches off the part the chosen
// item writes, each on a thread of the host's own: the choice does nothing
// and asks nothing, and the state stays as it was made meanwhile.
TEST(UpperMenusInTheEditor, AChoiceActsOnlyOnTheStateItWasOfferedIn) {
    enum While { kHostBank, kHostProgram, kMidiPartOff };
    const struct {
        const char* name;
        int switchX;  // File 40, Write 75, Utility 110
        const char* item;
        While meanwhile;
        int bankMode;  // of the bank the host loads
    } rows[] = {
        {"Copy From Multi Mode, a Program-mode bank loaded", 110, "Copy From Multi Mode...", kHostBank, 2},
        {"All Clear, a bank loaded", 110, "All Clear...", kHostBank, 0},
        {"Pre Load Data, a program chosen", 110, "Pre Load Data...", kHostProgram, 0},
        {"Write to timbre 2, switched off over MIDI", 75, "Program/Timbre 2", kMidiPartOff, 0},
    };
    edtest::EditorHarness h;
    ASSERT_TRUE(h.Open(0));
    h.Tick(3);
    vst::AEffect* e = h.Effect();
    CN6Host* model = h.Model();
    // Combinations of the bank with timbre 2 on and off.
    int on = -1, off = -1;
    for (int n = 0; n < 100 && (on < 0 || off < 0); ++n) {
        MidiProgram(h, n);
        int& found = model->IsClearable(1) ? on : off;
        if (found < 0) found = n;
    }
    ASSERT_GE(on, 0);
    ASSERT_GE(off, 0);
    std::vector<char> banks[3];
    for (int mode : {2, 0}) {
        model->SetMode(mode, false);
        banks[mode] = n6test::SavedChunk(e, false);
    }
    g_choose = CWynPopupMenu::SetTracker(&TrackWhileUp);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(n6test::Dispatch(e, vst::effSetChunk, 0, static_cast<intptr_t>(banks[0].size()), banks[0].data()), 1);
        MidiProgram(h, on);
        h.Tick(3);
        ASSERT_EQ(model->GetMode(), 0);
        ASSERT_NE(model->IsClearable(1), 0);
        std::string meanwhile;
        g_whileUp = [&] {
            if (row.meanwhile == kHostBank) {
                std::vector<char>& bank = banks[row.bankMode];
                const auto size = static_cast<intptr_t>(bank.size());
                std::thread([&] { EXPECT_EQ(n6test::Dispatch(e, vst::effSetChunk, 0, size, bank.data()), 1); }).join();
            } else if (row.meanwhile == kHostProgram) {
                std::thread([&] { n6test::Dispatch(e, vst::effSetProgram, 0, (on + 7) % 100); }).join();
            } else {
                std::thread([&] { MidiProgram(h, off); }).join();
            }
            meanwhile = AllData(model);
        };
        const size_t alerts = h.ShownAlerts().size();
        h.AnswerMenu(row.item);
        h.Click(row.switchX, 51);
        h.Tick(3);
        ASSERT_FALSE(meanwhile.empty()) << "no menu came up";
        EXPECT_EQ(h.ShownAlerts().size(), alerts) << "a question was asked";
        EXPECT_EQ(model->GetShownBrowserType(), -1);
        EXPECT_TRUE(AllData(model) == meanwhile) << "the choice acted";
    }
    CWynPopupMenu::SetTracker(g_choose);
}

}  // namespace
