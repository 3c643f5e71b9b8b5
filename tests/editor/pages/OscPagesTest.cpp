// The oscillator pages' own behaviour on the real model: the pitch-EG graph
// (drag conversions, the point it selects, Command-click resets, no id of
// -1 reaching the model), the octave value in the setter's third argument,
// oscillator 2 greyed in single mode and revived in double mode without a
// rebuild, the drums page's moved controls and hidden write switch, and a
// mode change closing the open browser.
#include <gtest/gtest.h>

#include "editor/controls/CN6CtrlEnvelopeGraph.h"
#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/pages/CN6ContainerOsc1.h"
#include "editor/pages/CN6ContainerOsc2.h"
#include "editor/pages/CN6ContainerOsc2Ex.h"
#include "editor/pages/CN6ContainerOscDrums.h"
#include "editor/pages/CN6OscBasicContainer.h"
#include "tests/editor/pages/RightPageHarness.h"

namespace {

using K = N6PageKind;
constexpr int kModeProg = 2;

class OscPagesTest : public pagetest::RightPageHarness {
protected:
    void SetUp() override {
        RightPageHarness::SetUp();
        model->SetMode(kModeProg, true);
        // A part to edit: the power-on Program mode has none.
        if (!model->IsClearable(0)) model->InitializePart(0);
        ASSERT_EQ(model->IsClearable(0), 1);
        SetProg(0, 0);
    }
    void Drag(CN6ContainerBase* page, int point, int level, int time) {
        tagEnvelopeValue v{point, level, time};
        page->OnWynCtrlPtrValueChanged(Find(page, "baen", 0), &v);
    }
};

TEST_F(OscPagesTest, DraggingAPitchEgPointSetsHalfTheTimeAndTheLevelLess99AndSelectsIt) {
    auto* osc1 = Make<CN6ContainerOsc1>(K::kOsc1);
    Tick();
    struct Case {
        int point, level, time;
        long timeId, timeValue, levelId, levelValue, selected;
    } cases[] = {
        {1, 150, 77, 62, 38, 63, 51, 1},
        {0, 120, 0, -1, 0, 61, 21, 0},
        {2, 99, 101, 64, 50, -1, 0, 2},
        {4, 90, 30, 65, 15, 66, -9, 3},
    };
    for (const Case& c : cases) {
        Drag(osc1, c.point, c.level, c.time);
        if (c.timeId >= 0) {
            EXPECT_EQ(Prog(c.timeId), c.timeValue) << c.point;
        }
        if (c.levelId >= 0) {
            EXPECT_EQ(Prog(c.levelId), c.levelValue) << c.point;
        }
        EXPECT_EQ(model->GetCurPitch1EgPointSelect(0), c.selected) << c.point;
        for (int s = 0; s < 4; ++s) EXPECT_EQ(osc1->GetBaseSwitch(s)->GetIntValue(), s == c.selected ? 1 : 0);
        // The last parameter the model was given is a real one: the point's
        // missing time or level never reaches it as -1.
        EXPECT_EQ(model->GetLastProgParamId(), c.levelId >= 0 ? c.levelId : c.timeId) << c.point;
    }
    // The graph shows what the model holds: level + 99, time x 2.
    const tagEnvelopeValue attack = osc1->GetEnvelope()->GetValue(1);
    EXPECT_EQ(attack.level, 150);
    EXPECT_EQ(attack.time, 76);
    // The sustain end and the shadow's copies change nothing.
    const long before = Prog(64);
    Drag(osc1, 3, 10, 10);
    Drag(osc1, 7, 10, 10);
    EXPECT_EQ(Prog(64), before);
}

TEST_F(OscPagesTest, OscillatorTwoEditsItsOwnIdsAndSelection) {
    SetProg(0, 1);
    auto* osc2 = Make<CN6ContainerOsc2>(K::kOsc2);
    Tick();
    Drag(osc2, 1, 150, 77);
    EXPECT_EQ(Prog(70), 38);
    EXPECT_EQ(Prog(71), 51);
    EXPECT_EQ(Prog(62), 0) << "oscillator 1 untouched";
    EXPECT_EQ(model->GetCurPitch2EgPointSelect(0), 1);
    EXPECT_EQ(model->GetCurPitch1EgPointSelect(0), 0);
}

TEST_F(OscPagesTest, ARealDragOnThePitchGraphMovesThePointThroughTheModel) {
    auto* osc1 = Make<CN6ContainerOsc1>(K::kOsc1);
    SetProg(62, 60);
    SetProg(63, 0);
    Tick();
    CN6CtrlEnvelopeGraph* g = osc1->GetEnvelope();
    const tagWynPoint p = g->GetPosition(1);
    const int x = g->GetXPos() + p.x, y = g->GetYPos() + p.y;
    model->SetCurPitch1EgPointSelect(0, 2);
    Press(x, y);
    EXPECT_EQ(model->GetCurPitch1EgPointSelect(0), 1) << "a press selects the point";
    for (int k = 1; k <= 12; ++k) MoveHeld(x, y - k);
    Release(x, y - 12);
    EXPECT_GT(Prog(63), 0) << "dragged up: a higher attack level";
    EXPECT_EQ(g->GetValue(1).level, Prog(63) + 99);
}

TEST_F(OscPagesTest, CommandClickOnTheGraphResetsThePointUnderIt) {
    auto* osc1 = Make<CN6ContainerOsc1>(K::kOsc1);
    SetProg(62, 40);
    SetProg(63, 30);
    SetProg(64, 99);
    SetProg(61, -20);
    SetProg(65, 50);
    SetProg(66, -10);
    Tick();
    CN6CtrlEnvelopeGraph* g = osc1->GetEnvelope();
    const auto at = [&](int i) {
        const tagWynPoint p = g->GetPosition(i);
        return tagWynPoint{g->GetXPos() + p.x, g->GetYPos() + p.y};
    };
    // Beside every point and on the fixed sustain end: nothing.
    CommandClick(g->GetXPos() + g->GetWidth() - 4, g->GetYPos() + 2);
    const tagWynPoint end = at(3);
    CommandClick(end.x, end.y);
    EXPECT_EQ(Prog(62), 40);
    EXPECT_EQ(Prog(63), 30);
    EXPECT_EQ(Prog(64), 99);
    EXPECT_EQ(Prog(65), 50);
    // The attack point: both of its parameters.
    const tagWynPoint attack = at(1);
    CommandClick(attack.x, attack.y);
    EXPECT_EQ(Prog(62), Default(62));
    EXPECT_EQ(Prog(63), Default(63));
    EXPECT_EQ(Prog(64), 99);
    EXPECT_EQ(Prog(61), -20);
    // An EG point-select switch holds no parameter.
    CommandClick(CX(osc1->GetBaseSwitch(2)), CY(osc1->GetBaseSwitch(2)));
    EXPECT_EQ(model->GetCurPitch1EgPointSelect(0), 0);
}

TEST_F(OscPagesTest, TheOctaveTravelsInTheThirdArgumentAndLightsFromTheNotification) {
    auto* osc1 = Make<CN6ContainerOsc1>(K::kOsc1);
    Tick();
    // The model's octave setter reads the third argument only.
    model->SetProgramParameter(0, 3, 0, 1, nullptr, true);
    EXPECT_EQ(Prog(3), 0);
    const struct {
        int index;
        long octave;
    } switches[] = {{6, 1}, {4, -1}, {5, 0}};
    for (const auto& s : switches) {
        CWynCtrlSwitch* sw = osc1->GetBaseSwitch(s.index);
        Click(CX(sw), CY(sw));
        EXPECT_EQ(Prog(3), s.octave) << s.index;
        for (int i = 4; i < 7; ++i) EXPECT_EQ(osc1->GetBaseSwitch(i)->GetIntValue(), i == s.index ? 1 : 0);
    }
}

TEST_F(OscPagesTest, PointSelectSwitchesSelectInTheModelAndLightFromIt) {
    auto* osc1 = Make<CN6ContainerOsc1>(K::kOsc1);
    Tick();
    CWynCtrlSwitch* release = osc1->GetBaseSwitch(3);
    Click(CX(release), CY(release));
    EXPECT_EQ(model->GetCurPitch1EgPointSelect(0), 3);
    EXPECT_EQ(release->GetIntValue(), 1);
    EXPECT_EQ(osc1->GetEnvelope()->GetSelectedPoint(), 4) << "the release point is the graph's fifth";
    // From another thread: lit at the next tick.
    OnOtherThread([&] { model->SetCurPitch1EgPointSelect(0, 1); });
    EXPECT_EQ(release->GetIntValue(), 1);
    Tick();
    EXPECT_EQ(osc1->GetBaseSwitch(1)->GetIntValue(), 1);
    EXPECT_EQ(release->GetIntValue(), 0);
}

TEST_F(OscPagesTest, OscillatorTwoIsGreyInSingleModeAndLiveInDoubleWithoutARebuild) {
    auto* osc2 = Make<CN6ContainerOsc2>(K::kOsc2);
    auto* ex = Make<CN6ContainerOsc2Ex>(K::kOsc2Ex);
    Tick();
    EXPECT_FALSE(osc2->GetBaseKnob(0)->IsEnabled());
    EXPECT_FALSE(ex->GetKnob(1)->IsEnabled());
    // Ignored while single.
    const int detune = ex->GetKnob(1)->GetIntValue();
    SetProg(6, detune == 9 ? 8 : 9);
    EXPECT_EQ(ex->GetKnob(1)->GetIntValue(), detune);
    const int level = osc2->GetBaseKnob(0)->GetIntValue();
    SetProg(148, level == 9 ? 8 : 9);
    EXPECT_EQ(osc2->GetBaseKnob(0)->GetIntValue(), level);
    // Double: the same pages come alive at the next tick.
    SetProg(0, 1);
    EXPECT_TRUE(osc2->IsRefreshRequested());
    Tick();
    EXPECT_TRUE(osc2->GetBaseKnob(0)->IsEnabled());
    EXPECT_TRUE(ex->GetKnob(1)->IsEnabled());
    EXPECT_EQ(ex->GetKnob(1)->GetIntValue(), Prog(6));
    EXPECT_EQ(osc2->GetBaseKnob(0)->GetIntValue(), Prog(148));
    SetProg(6, -20);
    EXPECT_EQ(ex->GetKnob(1)->GetIntValue(), -20);
}

TEST_F(OscPagesTest, TheDrumsPageMovesItsLevelAndOctavesAndNeverShowsTheWriteSwitch) {
    SetProg(0, 2);
    auto* drums = Make<CN6ContainerOscDrums>(K::kOscDrums);
    Tick();
    const tagWynRect& r = drums->GetRect();
    EXPECT_EQ(drums->GetBaseKnob(0)->GetXPos(), r.left + 98);
    EXPECT_EQ(drums->GetBaseKnob(0)->GetYPos(), r.top + 31);
    for (int i = 4; i < 7; ++i) EXPECT_EQ(drums->GetBaseSwitch(i)->GetXPos(), r.left + 146);
    for (int refresh = 0; refresh < 2; ++refresh) {
        drums->Refresh(true);
        EXPECT_FALSE(drums->GetSwitch(CN6ContainerOscDrums::kSwitchWrite)->IsShown());
    }
    // The kit's box shows the program's kit; the browser switch opens the kit browser.
    char name[32] = {};
    model->GetDrumKitName(0, name);
    EXPECT_STREQ(static_cast<const char*>(drums->GetNameBox()->GetPtrValue()), name);
    EXPECT_EQ(drums->GetNameBox()->GetIntValue(), model->GetDrumKitOffset(0));
    CWynCtrlSwitch* browse = drums->GetSwitch(CN6ContainerOscDrums::kSwitchBrowser);
    Click(CX(browse), CY(browse));
    EXPECT_EQ(model->GetShownBrowserType(), 5);
    EXPECT_EQ(browse->GetIntValue(), 1);
    Click(CX(browse), CY(browse));
    EXPECT_EQ(model->GetShownBrowserType(), -1);
    EXPECT_EQ(browse->GetIntValue(), 0);
}

TEST_F(OscPagesTest, MultisoundBoxShowsTheWaveAndItsBrowserSwitchFollowsTheBrowser) {
    auto* osc1 = Make<CN6ContainerOsc1>(K::kOsc1);
    Tick();
    char name[32] = {};
    model->GetWaveName(0, 0, name);
    EXPECT_STREQ(static_cast<const char*>(osc1->GetNameBox()->GetPtrValue()), name);
    EXPECT_EQ(osc1->GetNameBox()->GetIntValue(), model->GetMultiSoundOsc1Offset(0));
    EXPECT_FALSE(osc1->GetNameBox()->m_bEditOnDoubleClick) << "a multisound is chosen, not named";
    CWynCtrlSwitch* browse = osc1->GetBrowserSwitch();
    Click(CX(browse), CY(browse));
    EXPECT_EQ(model->GetShownBrowserType(), 2);
    EXPECT_EQ(browse->GetIntValue(), 1);
    // Another browser puts it out.
    model->ToggleBrowserLayer(3, nullptr);
    EXPECT_EQ(browse->GetIntValue(), 0);
}

TEST_F(OscPagesTest, ChangingTheModeOnAnyTrackClosesTheBrowser) {
    model->SetMode(0, true);
    auto* basic = Make<CN6OscBasicContainer>(K::kOscBasic);
    Tick();
    model->ToggleBrowserLayer(2, nullptr);
    ASSERT_EQ(model->GetShownBrowserType(), 2);
    SetProg(0, 1, 5);
    EXPECT_EQ(model->GetShownBrowserType(), -1);
    EXPECT_EQ(basic->GetSwitch(0)->GetIntValue(), 1) << "track 0 is still single";
    // Clicking the lit mode sets nothing.
    notes.Take();
    Click(CX(basic->GetSwitch(0)), CY(basic->GetSwitch(0)));
    EXPECT_EQ(Prog(0), 0);
    // A change from another thread (the host's, the audio thread's) closes
    // it at the next tick, and the mode switches follow then.
    model->ToggleBrowserLayer(2, nullptr);
    ASSERT_EQ(model->GetShownBrowserType(), 2);
    OnOtherThread([&] { SetProg(0, 1); });
    EXPECT_EQ(model->GetShownBrowserType(), 2) << "nothing done off the editor's thread";
    EXPECT_EQ(basic->GetSwitch(1)->GetIntValue(), 0);
    Tick();
    EXPECT_EQ(model->GetShownBrowserType(), -1);
    EXPECT_EQ(basic->GetSwitch(1)->GetIntValue(), 1);
}

TEST_F(OscPagesTest, TheModelIgnoresProgramIdsOutsideItsTable) {
    SetProg(61, 12);
    SetProg(64, 30);
    for (long id : {-1L, -2L, 169L, 1000L}) {
        model->SetProgramParameter(0, id, 5, 5, nullptr, true);
        EXPECT_EQ(model->GetProgramParameter(0, id, 0, nullptr), 0) << id;
    }
    EXPECT_EQ(Prog(61), 12);
    EXPECT_EQ(Prog(64), 30);
}

}  // namespace
