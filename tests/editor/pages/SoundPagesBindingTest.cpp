// Every control of the Osc page, the drum-kit edit page and the Control tab
// against the program parameter it edits, on the real model: a gesture
// reaches the setter in the right value slot, a model change sets the
// control and its text (from another thread at the next tick), another
// track's change is ignored, Command-click resets to the model's default,
// and an empty part disables and veils the page.
#include <gtest/gtest.h>

#include <string>

#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/pages/CN6ContainerController.h"
#include "editor/pages/CN6DrumKitEditContainer.h"
#include "editor/pages/CN6OscContainer.h"
#include "tests/editor/pages/RightPageHarness.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynOffscreenContext.h"

namespace {

using K = N6PageKind;
constexpr int kModeCombi = 0;

struct KnobRow {
    K page;
    int oscMode;
    const char* kind;
    int index;
    long param;
    long probe;
    const char* text;
    long probe2;
};

// clang-format off
const KnobRow kKnobRows[] = {
    {K::kOsc1, 0, "bakn", 0, 127, 42, "42", 7},
    {K::kOsc1, 0, "bakn", 1, 68, -7, "\x04" "07", 60},
    {K::kOsc1, 1, "bakn", 2, 67, 0, "\x02" "00", -99},
    {K::kOsc2, 1, "bakn", 0, 148, 55, "55", 3},
    {K::kOsc2, 1, "bakn", 1, 76, -99, "\x04" "99", 1},
    {K::kOsc2, 1, "bakn", 2, 75, 12, "\x02" "12", -12},
    {K::kOscDrums, 2, "bakn", 0, 127, 30, "30", 80},
    {K::kOscDrums, 2, "bakn", 1, 68, 5, "\x02" "05", -5},
    {K::kOscDrums, 2, "bakn", 2, 67, -5, "\x04" "05", 5},
    {K::kOsc2Ex, 1, "knob", 0, 5, -3, "\x04" "03", 12},
    {K::kOsc2Ex, 1, "knob", 1, 6, 25, "\x02" "25", -50},
    {K::kOsc2Ex, 1, "knob", 2, 7, 9, "09", 90},
    {K::kAfterTouch, 0, "knob", 0, 47, -12, "\x04" "12", 4},
    {K::kAfterTouch, 0, "knob", 1, 48, 33, "33", 0},
    {K::kAfterTouch, 0, "knob", 2, 49, -50, "\x04" "50", 50},
    {K::kAfterTouch, 0, "knob", 3, 50, 7, "07", 70},
    {K::kAfterTouch, 0, "knob", 4, 51, 20, "\x02" "20", -20},
    {K::kAfterTouch, 0, "knob", 5, 52, 99, "99", 1},
    {K::kController, 0, "knob", 0, 53, 2, "\x02" "02", -12},
    {K::kController, 0, "knob", 1, 54, -1, "\x04" "01", 99},
    {K::kController, 0, "knob", 2, 55, 10, "10", 60},
    {K::kController, 0, "knob", 3, 56, 3, "3", 1},
    {K::kController, 0, "knob", 4, 57, 0, "00", 44},
    {K::kController, 0, "knob", 5, 58, 1, "1", 2},
    {K::kController, 0, "knob", 6, 59, 98, "98", 9},
    {K::kController, 0, "knob", 7, 60, 2, "2", 0},
    {K::kDrumKitEdit, 2, "knob", 0, 10, -5, "\x04" "005", 120},
    {K::kDrumKitEdit, 2, "knob", 1, 11, 3, "\x02" "03", -3},
    {K::kDrumKitEdit, 2, "knob", 2, 12, -99, "\x04" "99", 10},
    {K::kDrumKitEdit, 2, "knob", 3, 13, 50, "C00", 0},
    {K::kDrumKitEdit, 2, "knob", 4, 14, 9, "\x02" "09", -9},
    {K::kDrumKitEdit, 2, "knob", 5, 15, -1, "\x04" "01", 1},
};
// clang-format on

class SoundPagesBindingTest : public pagetest::RightPageHarness {
protected:
    void SetUp() override {
        RightPageHarness::SetUp();
        model->SetMode(kModeCombi, true);
        SetProg(0, 0, 0);
        SetProg(0, 0, 1);
    }
    // The page of a row, on a part whose oscillator mode suits it.
    CN6ContainerBase* Open(K kind, int oscMode) {
        SetProg(0, oscMode);
        CN6ContainerBase* page = Make(kind);
        Tick();
        return page;
    }
};

TEST_F(SoundPagesBindingTest, EveryKnobTurnsShowsAndResetsItsParameter) {
    for (const KnobRow& r : kKnobRows) {
        const std::string row = std::string(r.kind) + " " + std::to_string(r.index) + " param " + std::to_string(r.param);
        CN6ContainerBase* page = Open(r.page, r.oscMode);
        ASSERT_NE(page, nullptr) << row;
        auto* knob = dynamic_cast<CPaxCtrlKnob*>(Find(page, r.kind, r.index));
        ASSERT_NE(knob, nullptr) << row;

        // Model -> control and text.
        SetProg(r.param, r.probe);
        EXPECT_EQ(knob->GetIntValue(), r.probe) << row;
        EXPECT_EQ(std::string(knob->GetValueText()), r.text) << row;

        // Gesture -> setter, in the value slot the model reads.
        const auto* desc = &CN6Host::sm_amProgParamDesc[r.param];
        const int towards = r.probe > (desc->min + desc->max) / 2 ? -1 : 1;
        Turn(knob, 17, 5, towards * 40);
        EXPECT_NE(Prog(r.param), r.probe) << row << ": the turn reached the model";
        EXPECT_EQ((Prog(r.param) - r.probe) * towards > 0, true) << row;
        EXPECT_EQ(knob->GetIntValue(), Prog(r.param)) << row;

        // Another track changes nothing here; another thread shows at the tick.
        SetProg(r.param, r.probe);
        SetProg(r.param, r.probe2, 1);
        EXPECT_EQ(knob->GetIntValue(), r.probe) << row << ": track 1 is not shown";
        OnOtherThread([&] { SetProg(r.param, r.probe2); });
        EXPECT_NE(knob->GetIntValue(), r.probe2) << row << ": not touched off the editor's thread";
        Tick();
        EXPECT_EQ(knob->GetIntValue(), r.probe2) << row;

        // Command-click: the model's default.
        CommandClick(CX(knob), CY(knob));
        EXPECT_EQ(Prog(r.param), Default(r.param)) << row;

        // Typed entry: a double click opens it with the text shown.
        if (r.param != 13) {
            DoubleClick(CX(knob), knob->GetYPos() + 16);
            Type("2");
            EXPECT_EQ(Prog(r.param), 2) << row << ": typed";
        }
        Drop(page);
    }
}

struct SwitchRow {
    K page;
    int oscMode;
    const char* kind;
    int index;
    long param;
    long before, after;  // a click turns before into after
};

// clang-format off
const SwitchRow kSwitchRows[] = {
    {K::kOscBasic, 0, "swit", 1, 0, 0, 1}, {K::kOscBasic, 1, "swit", 0, 0, 1, 0},
    {K::kOscBasic, 0, "swit", 2, 0, 0, 2}, {K::kOscBasic, 0, "swit", 3, 1, 0, 1},
    {K::kOscBasic, 0, "swit", 4, 1, 1, 0}, {K::kOscBasic, 0, "swit", 5, 2, 0, 1},
    {K::kOsc1, 0, "basw", 4, 3, 0, -1},    {K::kOsc1, 0, "basw", 5, 3, 1, 0},
    {K::kOsc1, 0, "basw", 6, 3, 0, 1},     {K::kOsc2, 1, "basw", 4, 4, 0, -1},
    {K::kOsc2, 1, "basw", 6, 4, -1, 1},    {K::kOscDrums, 2, "basw", 6, 3, 0, 1},
    {K::kDrumKitEdit, 2, "swit", 4, 16, 1, 0}, {K::kDrumKitEdit, 2, "swit", 5, 17, 0, 1},
};
// clang-format on

TEST_F(SoundPagesBindingTest, EverySwitchSetsItsParameterAndLightsFromTheModel) {
    for (const SwitchRow& r : kSwitchRows) {
        const std::string row = std::string(r.kind) + " " + std::to_string(r.index) + " param " + std::to_string(r.param);
        CN6ContainerBase* page = Open(r.page, r.oscMode);
        ASSERT_NE(page, nullptr) << row;
        auto* sw = dynamic_cast<CWynCtrlSwitch*>(Find(page, r.kind, r.index));
        ASSERT_NE(sw, nullptr) << row;
        if (r.param == 2) {
            if (Prog(2) != r.before) model->SetProgramParameter(0, 2, 0, 0, nullptr, false);  // toggles
        } else {
            SetProg(r.param, r.before);
        }
        ASSERT_EQ(Prog(r.param), r.before) << row;
        Click(CX(sw), CY(sw));
        EXPECT_EQ(Prog(r.param), r.after) << row;
        // On/off switches show the value; choice switches light when chosen.
        const bool onOff = r.param == 2 || r.param == 16 || r.param == 17;
        EXPECT_EQ(sw->GetIntValue(), onOff ? r.after : 1) << row << ": lit by the notification";
        // Command-click: the default, and the switch follows.
        CommandClick(CX(sw), CY(sw));
        EXPECT_EQ(Prog(r.param), Default(r.param)) << row;
        Drop(page);
    }
}

TEST_F(SoundPagesBindingTest, AnEmptyPartDisablesAndVeilsEveryPageAndItsLevelIgnoresNotifications) {
    const struct {
        K page;
        int oscMode;
    } pages[] = {{K::kOscBasic, 0}, {K::kOsc1, 0}, {K::kOsc2, 1}, {K::kOsc2Ex, 1}, {K::kOscDrums, 2},
                 {K::kDrumKitEdit, 2}, {K::kAfterTouch, 0}, {K::kController, 0}};
    for (const auto& p : pages) {
        SetProg(0, p.oscMode);
        model->InitializePart(0);
        SetProg(0, p.oscMode);
        CN6ContainerBase* page = Open(p.page, p.oscMode);
        ASSERT_NE(page, nullptr);
        const tagWynRect& rect = page->GetRect();
        const uint32_t live = m_layer.GetOffscreen()->GetBitmap()->GetPixel(rect.left + 2, rect.bottom - 3);
        model->ClearPart(0, true);
        ASSERT_EQ(model->IsClearable(0), 0);
        page->Refresh(true);
        int controls = 0;
        for (int i = 0; i < m_layer.GetNumControls(); ++i) {
            CWynControl* c = m_layer.GetControlByIndex(i);
            if (!c->IsShown() || c->GetId() == N6Kind("ghos")) continue;
            ++controls;
            EXPECT_FALSE(c->IsEnabled()) << static_cast<int>(p.page) << " control " << c->GetSubId();
        }
        EXPECT_GT(controls, 0);
        const uint32_t veiled = m_layer.GetOffscreen()->GetBitmap()->GetPixel(rect.left + 2, rect.bottom - 3);
        EXPECT_NE(veiled, live) << static_cast<int>(p.page) << ": veiled";
        if (p.page == K::kOsc1) {
            // The level's three-argument notification is ignored on an empty part.
            auto* level = dynamic_cast<CPaxCtrlKnob*>(Find(page, "bakn", 0));
            const int shown = level->GetIntValue();
            page->OnN6HostProgParamVda1OscLevelChanged(0, shown == 10 ? 11 : 10, 0);
            EXPECT_EQ(level->GetIntValue(), shown);
        }
        Drop(page);
        model->InitializePart(0);
    }
}

}  // namespace
