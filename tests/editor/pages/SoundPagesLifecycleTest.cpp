// The Control tab's global pitch-bend rule, every sound page made and torn
// down for every mode, oscillator mode and track with the model's listener
// list back where it was, and pictures of the pages as a musician sees them.
#include <gtest/gtest.h>

#include <string>

#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/pages/CN6ContainerController.h"
#include "editor/pages/CN6ContainerOsc1.h"
#include "editor/pages/CN6DrumKitEditContainer.h"
#include "editor/pages/N6ControlPageGeometry.h"
#include "tests/editor/pages/RightPageHarness.h"

namespace {

using K = N6PageKind;
constexpr int kModeCombi = 0, kModeProg = 2;
constexpr long kGlobalBend = 0;

const K kOurPages[] = {K::kOscBasic, K::kOsc1, K::kOsc2, K::kOsc2Ex, K::kOscDrums,
                       K::kDrumKitEdit, K::kAfterTouch, K::kController};

class SoundPagesLifecycleTest : public pagetest::RightPageHarness {
protected:
    void ProgramMode() {
        model->SetMode(kModeProg, true);
        if (!model->IsClearable(0)) model->InitializePart(0);
        ASSERT_EQ(model->IsClearable(0), 1);
    }
    void SetGlobalBend(bool on) { model->SetGlobalParameter(kGlobalBend, on ? 1 : 0, on ? 1 : 0, nullptr); }
};

TEST_F(SoundPagesLifecycleTest, UnderTheGlobalBendRuleTheBendKnobShowsGlbAndKeepsIt) {
    ProgramMode();
    SetGlobalBend(true);
    ASSERT_NE(model->GetGlobalParameter(kGlobalBend, 0, nullptr), 0);
    SetProg(53, 7);
    auto* page = Make<CN6ContainerController>(K::kController);
    Tick();
    ASSERT_TRUE(page->IsGlobalBend());
    CPaxCtrlKnob* bend = page->GetKnob(0);
    EXPECT_EQ(std::string(bend->GetValueText()), "GLB");
    EXPECT_EQ(bend->GetIntValue(), 0);
    EXPECT_FALSE(bend->IsEnabled());
    EXPECT_TRUE(page->GetKnob(1)->IsEnabled());
    // A change of the program's range, from either thread, leaves "GLB".
    SetProg(53, -3);
    EXPECT_EQ(std::string(bend->GetValueText()), "GLB");
    OnOtherThread([&] { SetProg(53, 4); });
    Tick();
    EXPECT_EQ(std::string(bend->GetValueText()), "GLB");
    EXPECT_FALSE(bend->IsEnabled());
    Screenshot("control_tab_global_bend");
    Drop(page);

    // Made again with the rule off: the knob's own settings and live.
    SetGlobalBend(false);
    EXPECT_EQ(N6ControlPageGeometry::kControllerKnobs[0].textX, 7);
    EXPECT_EQ(N6ControlPageGeometry::kControllerKnobs[0].cover, 149);
    page = Make<CN6ContainerController>(K::kController);
    Tick();
    bend = page->GetKnob(0);
    EXPECT_FALSE(page->IsGlobalBend());
    EXPECT_TRUE(bend->IsEnabled());
    EXPECT_EQ(std::string(bend->GetValueText()), "\x02" "04");
    SetProg(53, -12);
    EXPECT_EQ(std::string(bend->GetValueText()), "\x04" "12");
}

// Pages whose creation fails half-way: a factory asked twice for one group,
// or a failure after the listener was registered.
class FailingOsc1 : public CN6ContainerOsc1 {
public:
    bool CreateControls() override {
        CN6ContainerOsc1::CreateControls();
        CreateBaseKnobs();  // the group exists: the factory throws
        return true;
    }
};
class FailingDrumKit : public CN6DrumKitEditContainer {
public:
    bool OnCreate() override {
        if (!CN6DrumKitEditContainer::OnCreate()) return false;
        throw CN6PageCreateError("refused after registering");
    }
};
class FailingController : public CN6ContainerController {
public:
    bool OnCreate() override {
        CN6ContainerController::OnCreate();
        return false;
    }
};

TEST_F(SoundPagesLifecycleTest, APageWhoseCreationFailsLeavesNothingBehind) {
    ProgramMode();
    FailingOsc1 osc1;
    EXPECT_FALSE(osc1.Create(&m_layer, model.get()));
    EXPECT_EQ(osc1.GetBaseKnob(0), nullptr);
    EXPECT_EQ(model->GetListenerCount(), m_iBaselineListeners);
    EXPECT_EQ(m_layer.GetNumControls(), 0);
    FailingDrumKit kit;
    EXPECT_FALSE(kit.Create(&m_layer, model.get()));
    EXPECT_EQ(kit.GetKnob(0), nullptr);
    EXPECT_EQ(model->GetListenerCount(), m_iBaselineListeners);
    EXPECT_EQ(m_layer.GetNumControls(), 0);
    FailingController controller;
    EXPECT_FALSE(controller.Create(&m_layer, model.get()));
    EXPECT_EQ(controller.GetKnob(0), nullptr);
    EXPECT_EQ(model->GetListenerCount(), m_iBaselineListeners);
    EXPECT_EQ(m_layer.GetNumControls(), 0);
    // A notification after the failures reaches none of them.
    SetProg(127, 50);
    SetProg(10, 5);
    SetProg(53, 3);
}

TEST_F(SoundPagesLifecycleTest, EveryPageIsMadeAndUnmadeForEveryModeOscModeAndTrack) {
    for (int mode : {0, 1, 2}) {
        model->SetMode(mode, true);
        const int tracks = mode == kModeProg ? 1 : 8;
        for (int track = 0; track < tracks; ++track) {
            if (mode != kModeProg) model->SetCurTrackNum(track);
            for (int oscMode : {0, 1, 2}) {
                SetProg(0, oscMode, track);
                for (K kind : kOurPages) {
                    CN6ContainerBase* page = Make(kind);
                    ASSERT_NE(page, nullptr) << mode << " " << track << " " << oscMode;
                    EXPECT_EQ(model->GetListenerCount(), m_iBaselineListeners + 1);
                    Tick();
                    Drop(page);
                    EXPECT_EQ(model->GetListenerCount(), m_iBaselineListeners)
                        << mode << " " << track << " " << oscMode << " " << static_cast<int>(kind);
                    EXPECT_EQ(m_layer.GetNumControls(), 0) << static_cast<int>(kind);
                }
            }
        }
    }
}

// The Osc page as the right layer shows it in each oscillator mode, and the
// Control tab.
TEST_F(SoundPagesLifecycleTest, Pictures) {
    ProgramMode();
    const struct {
        const char* name;
        int oscMode;
        std::initializer_list<K> pages;
    } shots[] = {
        {"osc_single", 0, {K::kOscBasic, K::kOsc1, K::kOsc2, K::kOsc2Ex}},
        {"osc_double", 1, {K::kOscBasic, K::kOsc1, K::kOsc2, K::kOsc2Ex}},
        {"osc_drums", 2, {K::kOscBasic, K::kOscDrums, K::kDrumKitEdit}},
        {"control_tab", 0, {K::kAfterTouch, K::kController}},
    };
    for (const auto& s : shots) {
        SetProg(0, s.oscMode);
        SetProg(61, -30);
        SetProg(62, 25);
        SetProg(63, 60);
        SetProg(64, 40);
        SetProg(65, 30);
        SetProg(66, -20);
        // Tempo sync toggles: the pitch and amplifier MGs run in sync.
        if (!Prog(24)) SetProg(24, 1);
        if (!Prog(42)) SetProg(42, 1);
        model->SetCurPitch1EgPointSelect(0, 1);
        model->SetCurDrumSampleIndex(0, 36);
        for (K kind : s.pages) ASSERT_NE(Make(kind), nullptr) << s.name;
        Tick(2);
        Screenshot(s.name);
        while (!m_pages.empty()) Drop(m_pages.back().get());
        // The layer's own picture again, as the right layer redraws on a page change.
        CWynBmp* back = CN6ResourceManager::GetInstance()->GetBmp(3);
        m_layer.GetOffscreen()->CopyBmp(0, 0, back->GetWidth(), back->GetHeight(), back, 0, 0);
    }
}

TEST_F(SoundPagesLifecycleTest, PictureOfAnEmptyPart) {
    model->SetMode(kModeCombi, true);
    SetProg(0, 1);
    model->ClearPart(0, true);
    for (K kind : {K::kOscBasic, K::kOsc1, K::kOsc2, K::kOsc2Ex}) ASSERT_NE(Make(kind), nullptr);
    Tick(2);
    Screenshot("osc_empty_part");
}

}  // namespace
