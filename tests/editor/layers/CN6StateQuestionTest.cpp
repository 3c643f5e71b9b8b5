// The editor's questions about the instrument's state, in the whole editor
// over the real plug-in with the host's calls made through its dispatcher:
// a question goes when the host replaces the state it asked about (a bank
// or program chunk, a program it chose), and a yes heard after that does
// nothing; a question the host hid with the window comes back when the
// window is shown again, unless the host replaced the state meanwhile.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compat/vst/VstAbi.h"
#include "editor/layers/CN6GlobalLayer.h"
#include "editor/layers/CN6LayerManager.h"
#include "plugin/CN6Host.h"
#include "tests/editor/layers/EditorHarness.h"
#include "tests/support/EffectCalls.h"
#include "tests/support/TestEnv.h"
#include "toolkit/CWynCtrlButton.h"
#include "toolkit/CWynHeadlessWindow.h"
#include "toolkit/WynMessageBox.h"

namespace {

enum : int { kCombi = 0, kMulti = 1, kGlobal = 3 };
enum HostCall { kBankChunk, kProgramChunk, kProgram };
const char* const kHostCallNames[] = {"a bank chunk", "a program chunk", "a program chosen"};

// Where the question is asked: a menu switch of the upper strip (its item
// named by caption path), or the Global page's SAVE SETTING button.
enum Asker { kFileMenu, kUtilityMenu, kSaveSetting };

struct Question {
    const char* name;
    int mode;
    Asker asker;
    const char* item;
    HostCall call;
    // Yes is given before the editor's next tick, after the host's call.
    bool answeredFirst;
};

const Question kQuestions[] = {
    {"All Clear", kCombi, kUtilityMenu, "All Clear...", kBankChunk, false},
    {"Pre Load Data", kCombi, kUtilityMenu, "Pre Load Data...", kProgram, true},
    {"Copy From Multi Mode", kCombi, kUtilityMenu, "Copy From Multi Mode...", kProgramChunk, false},
    {"Copy From Combi Mode", kMulti, kUtilityMenu, "Copy From Combi Mode...", kBankChunk, true},
    {"Copy From Prog Mode", kCombi, kUtilityMenu, "Copy From Prog Mode/To Timbre 3...", kProgram, false},
    {"Make Current All Data Default", kCombi, kFileMenu, "Save/Make Current All Data Default", kProgramChunk,
     true},
    {"Make Current Controller Map Default", kCombi, kFileMenu, "Save/Make Current Controller Map Default",
     kBankChunk, false},
    {"SAVE SETTING", kGlobal, kSaveSetting, "", kProgram, true},
};

using Bytes = std::vector<char>;
using n6test::SavedChunk;

void Call(vst::AEffect* e, HostCall call, Bytes& bank, Bytes& program) {
    switch (call) {
    case kBankChunk:
        ASSERT_EQ(n6test::Dispatch(e, vst::effSetChunk, 0, static_cast<intptr_t>(bank.size()), bank.data()), 1);
        break;
    case kProgramChunk:
        ASSERT_EQ(n6test::Dispatch(e, vst::effSetChunk, 1, static_cast<intptr_t>(program.size()), program.data()),
                  1);
        break;
    case kProgram: {
        const intptr_t now = n6test::Dispatch(e, vst::effGetProgram);
        n6test::Dispatch(e, vst::effSetProgram, 0, (now + 7) % CN6Host::kNumPrograms);
        break;
    }
    }
}

std::string Image(CN6Host* model) {
    void* p = nullptr;
    const long n = model->GetAllData(&p);
    return std::string(static_cast<const char*>(p), static_cast<size_t>(n));
}

std::string DefaultFile(CN6Host* model, const char* name) {
    char path[CN6Host::kFileNameSize] = {};
    model->GetFxbPath(path, sizeof path, true);
    return (std::filesystem::path(path).parent_path() / name).string();
}

// Everything a yes to one of the questions changes.
std::string Outcome(CN6Host* model) {
    return Image(model) + "|" + (std::filesystem::exists(DefaultFile(model, "N6 Vx.fxb")) ? "fxb" : "") + "|" +
           (std::filesystem::exists(DefaultFile(model, "N6 Vx.cmap")) ? "cmap" : "") + "|" +
           n6test::SavedPreferences();
}

void ForgetDefaults(CN6Host* model) {
    std::filesystem::remove(DefaultFile(model, "N6 Vx.fxb"));
    std::filesystem::remove(DefaultFile(model, "N6 Vx.cmap"));
    n6test::RemovePreferences();
}

void Ask(edtest::EditorHarness& h, const Question& q) {
    if (q.asker == kSaveSetting) {
        auto* global = dynamic_cast<CN6GlobalLayer*>(h.Manager()->GetRightLayer());
        ASSERT_NE(global, nullptr);
        h.ClickControl(global->GetButton(), global);
    } else {
        // The File and Utility switches of the upper strip.
        h.AnswerMenu(q.item);
        h.Click(q.asker == kFileMenu ? 40 : 110, 51);
    }
    h.Tick(2);
}

TEST(CN6StateQuestionTest, AQuestionGoesWhenTheHostReplacesTheStateItAskedAbout) {
    edtest::EditorHarness h;
    ASSERT_TRUE(h.Open(kCombi));
    Bytes bank = SavedChunk(h.Effect(), false), program = SavedChunk(h.Effect(), true);
    ASSERT_FALSE(bank.empty());
    ASSERT_FALSE(program.empty());
    for (const Question& q : kQuestions) {
        SCOPED_TRACE(std::string(q.name) + ", " + kHostCallNames[q.call] + (q.answeredFirst ? ", yes first" : ""));
        h.Model()->SetMode(q.mode, false);
        h.Tick(3);
        ForgetDefaults(h.Model());
        const size_t shown = h.ShownAlerts().size();
        h.AnswerAlert(kWynAlertLater);
        ASSERT_NO_FATAL_FAILURE(Ask(h, q));
        ASSERT_EQ(h.ShownAlerts().size(), shown + 1);
        ASSERT_EQ(WynAlertCount(), 1);
        ASSERT_NO_FATAL_FAILURE(Call(h.Effect(), q.call, bank, program));
        const std::string replaced = Outcome(h.Model());
        if (q.answeredFirst) {
            // The user's yes reaches the editor after the host's call.
            EXPECT_TRUE(WynAnswerAlert(1));
            h.Tick(1);
            EXPECT_EQ(WynAlertCount(), 0);
        } else {
            h.Tick(1);
            EXPECT_EQ(WynAlertCount(), 0) << "still up after the host replaced the state";
            EXPECT_FALSE(WynAnswerAlert(1));
        }
        h.Tick(3);
        EXPECT_TRUE(Outcome(h.Model()) == replaced) << "the answer acted on the state the host set";
        EXPECT_EQ(h.ShownAlerts().size(), shown + 1);
    }
}

// All Clear and SAVE SETTING: hidden with the window, back with it, and
// yes then acts; hidden again, the host chooses a program meanwhile, and
// the window shown again brings no question back.
TEST(CN6StateQuestionTest, AQuestionTheHostHidWithTheWindowComesBackWithIt) {
    edtest::EditorHarness h;
    ASSERT_TRUE(h.Open(kCombi));
    Bytes bank = SavedChunk(h.Effect(), false), program = SavedChunk(h.Effect(), true);
    const Question kAsked[] = {kQuestions[0], kQuestions[7]};
    for (const Question& q : kAsked) {
        SCOPED_TRACE(q.name);
        h.Model()->SetMode(q.mode, false);
        h.Tick(3);
        ForgetDefaults(h.Model());
        const std::string before = Outcome(h.Model());
        const size_t shown = h.ShownAlerts().size();
        h.AnswerAlert(kWynAlertLater);
        ASSERT_NO_FATAL_FAILURE(Ask(h, q));
        ASSERT_EQ(WynAlertCount(), 1);
        h.Window()->SetOnScreen(false);
        h.Tick(3);
        EXPECT_EQ(WynAlertCount(), 0) << "up while the host hides the window";
        EXPECT_EQ(h.ShownAlerts().size(), shown + 1);
        h.AnswerAlert(kWynAlertLater);
        h.Window()->SetOnScreen(true);
        h.Tick(2);
        ASSERT_EQ(WynAlertCount(), 1) << "not back with the window";
        ASSERT_EQ(h.ShownAlerts().size(), shown + 2);
        EXPECT_EQ(h.ShownAlerts()[shown + 1], h.ShownAlerts()[shown]);
        EXPECT_TRUE(Outcome(h.Model()) == before);
        EXPECT_TRUE(WynAnswerAlert(1));
        h.Tick(3);
        EXPECT_FALSE(Outcome(h.Model()) == before) << "yes did nothing";

        ForgetDefaults(h.Model());
        h.AnswerAlert(kWynAlertLater);
        ASSERT_NO_FATAL_FAILURE(Ask(h, q));
        ASSERT_EQ(WynAlertCount(), 1);
        h.Window()->SetOnScreen(false);
        h.Tick(2);
        ASSERT_NO_FATAL_FAILURE(Call(h.Effect(), kProgram, bank, program));
        const std::string replaced = Outcome(h.Model());
        h.Window()->SetOnScreen(true);
        h.Tick(3);
        EXPECT_EQ(WynAlertCount(), 0) << "back after the host replaced the state";
        EXPECT_EQ(h.ShownAlerts().size(), shown + 3);
        EXPECT_TRUE(Outcome(h.Model()) == replaced);
    }
}

}  // namespace
