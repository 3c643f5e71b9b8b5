// The three MG pages on the real model: knobs, switches and the base-note
// popup against the parameters they edit, the times knob that reads and
// takes 16 - value, tempo sync swapping the knobs at the next tick, the
// second select greyed on a program without a second target, the pitch
// page beside a drum kit; and every page of the filter, amplifier and MG
// family made and unmade for every mode, oscillator mode and track.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/layers/N6LayerPages.h"
#include "editor/pages/CN6ContainerMgPitch.h"
#include "editor/pages/CN6ContainerMgVda.h"
#include "editor/pages/CN6ContainerMgVdf.h"
#include "tests/editor/pages/PageHarness.h"
#include "toolkit/CWynEditTextEngine.h"

namespace {

using Mg = CN6ContainerMgBase;

constexpr int kModeMulti = 1;
// SetUp makes kTrack the current one. kOtherTrack is not current, and a page has to ignore changes
// to it.
constexpr long kTrack = 3, kOtherTrack = 6;
constexpr Mg::Generator kGenerators[3] = {Mg::kPitch, Mg::kVdf, Mg::kVda};
// The enumerator is used directly as the index, so the strings must stay in the order of the
// enumerator values.
const char* Name(Mg::Generator g) {
    static const char* const kNames[3] = {"pitch MG", "VDF MG", "VDA MG"};
    return kNames[g];
}

std::unique_ptr<Mg> Make(Mg::Generator g) {
    if (g == Mg::kPitch) return std::make_unique<CN6ContainerMgPitch>();
    if (g == Mg::kVdf) return std::make_unique<CN6ContainerMgVdf>();
    return std::make_unique<CN6ContainerMgVda>();
}

// Tests name a parameter by a small number k, and ParamId turns it into the one of the page's own
// generator, so one test body serves all three pages. As used below, 1 is the wave, 2 the select
// bits, 3 key sync, 4 tempo sync, 5 the base note, 6 the frequency or times value, 7 the delay and
// 8 the intensity. SetA and SetB differ in the argument that carries the value: the knob
// parameters 6 to 8 take SetB, the others SetA.
class MgPagesTest : public pagetest::PageHarness {
protected:
    bool OnRightLayer() const override { return true; }
    void SetUp() override {
        PageHarness::SetUp();
        model->SetMode(kModeMulti, true);
        for (int t = 0; t < 8; ++t) model->InitializePart(t);
        model->SetCurTrackNum(kTrack);
        // The test of an empty part clears this track, so a part that could not be cleared would
        // make that test meaningless.
        ASSERT_TRUE(model->IsClearable(kTrack));
        SetOscMode(1);
    }
    void SetOscMode(long mode, long track = kTrack) { model->SetProgramParameter(track, 0, mode, 0, nullptr, true); }
    Mg* Open(Mg::Generator g) {
        auto page = Make(g);
        // A fatal assertion is not possible here, because it needs a function that returns void
        // and this one returns the page.
        EXPECT_TRUE(page->Create(&m_layer, model.get())) << Name(g);
        Mg* p = Adopt(std::move(page));
        Tick();
        return p;
    }
    long Param(const Mg* p, int k, long track = kTrack) {
        return model->GetProgramParameter(track, p->ParamId(k), 0, nullptr);
    }
    void SetB(const Mg* p, int k, long v, long track = kTrack) {
        model->SetProgramParameter(track, p->ParamId(k), 0, v, nullptr, true);
    }
    void SetA(const Mg* p, int k, long v) { model->SetProgramParameter(kTrack, p->ParamId(k), v, 0, nullptr, true); }
    void ClickOn(const CWynControl* c, int mods = 0) {
        Click(c->GetXPos() + c->GetWidth() / 2, c->GetYPos() + c->GetHeight() / 2, mods);
    }
    void TempoSync(Mg* p, bool on) {
        // A write to parameter 4 flips it whatever value is passed, so it is written only when the
        // state differs. Asking for "on" twice would otherwise switch it off. The tick is needed
        // because the knobs swap only then.
        if ((Param(p, 4) != 0) != on) SetA(p, 4, 0);  // the model toggles it
        Tick();
    }
};

TEST_F(MgPagesTest, KnobsSetTheirParametersAndShowTheModel) {
    for (Mg::Generator g : kGenerators) {
        Mg* p = Open(g);
        SCOPED_TRACE(Name(g));
        // With tempo sync on, the frequency knob is hidden and the first row of the table could
        // not be turned.
        TempoSync(p, false);
        const struct {
            int knob, k;
        } rows[] = {{Mg::kKnobFrequency, 6}, {Mg::kKnobDelay, 7}, {Mg::kKnobIntensity, 8}};
        for (const auto& r : rows) {
            CPaxCtrlKnob* knob = p->GetKnob(r.knob);
            ASSERT_TRUE(knob->IsShown());
            SetB(p, r.k, 20);
            Turn(knob, 17, 5, 4);
            EXPECT_EQ(Param(p, r.k), 24);
            EXPECT_EQ(std::string(knob->GetValueText()), "24");
            // The knob keeps 24 until the tick, although the model already holds 9. The text is
            // padded to two digits, hence "09".
            OnOtherThread([&] { SetB(p, r.k, 9); });
            EXPECT_EQ(knob->GetIntValue(), 24);
            Tick();
            EXPECT_EQ(std::string(knob->GetValueText()), "09");
            SetB(p, r.k, 50, kOtherTrack);
            Tick();
            EXPECT_EQ(knob->GetIntValue(), 9) << "another track";
            ClickOn(knob, CN6ContainerBase::kModCommand);
            EXPECT_EQ(Param(p, r.k), 0);
        }
        Drop(p);
    }
}

// Tempo sync: the times knob stands in for the frequency, reads 16 - value
// and is typed as it reads.
TEST_F(MgPagesTest, TheTimesKnobReadsAndTakesSixteenMinusTheValue) {
    Mg* p = Open(Mg::kVdf);
    TempoSync(p, true);
    EXPECT_FALSE(p->GetKnob(Mg::kKnobFrequency)->IsShown());
    CPaxCtrlKnob* times = p->GetKnob(Mg::kKnobTimes);
    ASSERT_TRUE(times->IsShown());
    // The knob reads 16 - 0 = 16 here and 16 - 15 = 1 next, so the stored range of 0 to 15 appears
    // as 16 down to 1.
    SetB(p, 6, 0);
    EXPECT_EQ(std::string(times->GetValueText()), "16");
    SetB(p, 6, 15);
    EXPECT_EQ(std::string(times->GetValueText()), "01");
    SetB(p, 6, 40);
    EXPECT_EQ(Param(p, 6), 15) << "the model keeps it within 0-15";
    // Typed entry in the form shown: 4 lengths is 12.
    DoubleClick(times->GetXPos() + 17, times->GetYPos() + 17);
    ASSERT_TRUE(times->IsEditing());
    EXPECT_EQ(std::string(times->GetEngine()->GetTextPtr()), "01");
    // The two backspaces remove the prefilled "01". The 4 is then stored as 16 - 4 = 12 and shown
    // as "04".
    Type("\b\b4");
    EXPECT_EQ(Param(p, 6), 12);
    EXPECT_EQ(std::string(times->GetValueText()), "04");
    // A typed n becomes 16 - n, held within 0 to 15: "0" would be 16 and ends at 15, "99" would be
    // -83 and ends at 0. For "x" and the empty text the value is 0 both before and after.
    const struct {
        const char* text;
        long want;
    } cases[] = {{"16", 0}, {"1", 15}, {"0", 15}, {"99", 0}, {"x", 0}, {"", 0}};
    for (const auto& c : cases) {
        // Hands the text straight to the page's handler without the edit field. The handler takes
        // a plain char pointer, hence the cast.
        p->OnWynCtrlPtrValueChanged(times, const_cast<char*>(c.text));
        EXPECT_EQ(Param(p, 6), c.want) << c.text;
    }
    // Dragging the times knob up counts fewer lengths.
    SetB(p, 6, 5);
    Turn(times, 17, 5, 20);
    // The stored value rises from 5 to 8, so the reading falls from 11 to 8. A turn of 20 moves
    // this short range by only 3.
    EXPECT_EQ(Param(p, 6), 8);
    // Off again: the frequency knob is back at the next tick only.
    SetA(p, 4, 0);
    EXPECT_TRUE(times->IsShown());
    Tick();
    EXPECT_FALSE(times->IsShown());
    EXPECT_TRUE(p->GetKnob(Mg::kKnobFrequency)->IsShown());
}

TEST_F(MgPagesTest, SwitchesToggleSelectWaveAndSyncs) {
    for (Mg::Generator g : kGenerators) {
        Mg* p = Open(g);
        SCOPED_TRACE(Name(g));
        // The two select switches each flip one bit of the parameter. From 1, the second turns it
        // into 3 and back into 1, and then the first clears the remaining bit to 0.
        SetA(p, 2, 1);
        ClickOn(p->GetSwitch(Mg::kSwitchSelect2));
        EXPECT_EQ(Param(p, 2), 3);
        ClickOn(p->GetSwitch(Mg::kSwitchSelect2));
        EXPECT_EQ(Param(p, 2), 1);
        ClickOn(p->GetSwitch(Mg::kSwitchSelect1));
        EXPECT_EQ(Param(p, 2), 0);
        EXPECT_EQ(p->GetSwitch(Mg::kSwitchSelect1)->GetIntValue(), 0);
        for (int w = 0; w < 6; ++w) {
            ClickOn(p->GetSwitch(Mg::kSwitchWave0 + w));
            EXPECT_EQ(Param(p, 1), w);
            for (int j = 0; j < 6; ++j) EXPECT_EQ(p->GetSwitch(Mg::kSwitchWave0 + j)->GetIntValue(), j == w ? 1 : 0);
        }
        // Command-click resets the wave and does not also pick the wave.
        ClickOn(p->GetSwitch(Mg::kSwitchWave0 + 3), CN6ContainerBase::kModCommand);
        // The loop above ended on wave 5, so a 3 here would mean that the click had picked the
        // wave as well.
        EXPECT_NE(Param(p, 1), 3);
        // The starting state is read and not assumed, and the click has to flip it. The key sync
        // switch shows it at once, while the tempo sync switch further down is read after a tick.
        const long key = Param(p, 3);
        ClickOn(p->GetSwitch(Mg::kSwitchKeySync));
        EXPECT_EQ(Param(p, 3), key ^ 1);
        EXPECT_EQ(p->GetSwitch(Mg::kSwitchKeySync)->GetIntValue(), key ^ 1);
        const long tempo = Param(p, 4);
        ClickOn(p->GetSwitch(Mg::kSwitchTempoSync));
        EXPECT_EQ(Param(p, 4), tempo ^ 1);
        Tick();
        EXPECT_EQ(p->GetSwitch(Mg::kSwitchTempoSync)->GetIntValue(), tempo ^ 1);
        EXPECT_EQ(p->GetKnob(Mg::kKnobTimes)->IsShown(), tempo == 0);
        Drop(p);
    }
}

TEST_F(MgPagesTest, TheBaseNotePopupSetsAChosenOtherItem) {
    Mg* p = Open(Mg::kVda);
    // The popup area is enabled only while tempo sync is on, so this has to come before the click.
    TempoSync(p, true);
    SetA(p, 5, 3);
    CN6CtrlGhost* ghost = p->GetGhost();
    ASSERT_TRUE(ghost->IsEnabled());
    pagetest::ShownMenus().clear();
    ClickMenu(ghost->GetXPos() + 5, ghost->GetYPos() + 5, {8});
    ASSERT_EQ(pagetest::ShownMenus().size(), 1u);
    const pagetest::ShownMenu& m = pagetest::ShownMenus()[0];
    EXPECT_EQ(m.captions.size(), 10u);
    EXPECT_EQ(m.captions[8], "1/16T");
    EXPECT_TRUE(m.checked[3]);
    EXPECT_EQ(m.initial, 3);
    EXPECT_EQ(Param(p, 5), 8);
    // In the shown text the character with code 5 stands in for the two digits of 16, so the text
    // differs from the menu caption "1/16T". The array spells out that code and the final zero.
    const char want[] = {'1', '/', 5, 'T', 0};
    EXPECT_STREQ(static_cast<const char*>(p->GetBaseNoteText()->GetPtrValue()), want);
    ClickMenu(ghost->GetXPos() + 5, ghost->GetYPos() + 5, {});
    EXPECT_EQ(Param(p, 5), 8) << "dismissed";
    // Choosing the item that is already set leaves the value at 8.
    ClickMenu(ghost->GetXPos() + 5, ghost->GetYPos() + 5, {8});
    EXPECT_EQ(Param(p, 5), 8);
    // Without tempo sync the base note sleeps.
    TempoSync(p, false);
    EXPECT_FALSE(ghost->IsEnabled());
    EXPECT_FALSE(p->GetBaseNoteText()->IsEnabled());
}

TEST_F(MgPagesTest, TheSecondSelectIsGreyedWithoutASecondTarget) {
    for (long mode : {0L, 1L, 2L}) {
        // The mode is set before the page is opened, so each page is created for it. Only mode 1
        // enables the second select.
        SetOscMode(mode);
        for (Mg::Generator g : kGenerators) {
            Mg* p = Open(g);
            CWynCtrlSwitch* second = p->GetSwitch(Mg::kSwitchSelect2);
            SCOPED_TRACE(std::string(Name(g)) + " mode " + std::to_string(mode));
            EXPECT_EQ(second->IsEnabled(), mode == 1);
            EXPECT_FLOAT_EQ(second->GetDisabledAlpha(), 0.35f);
            if (g == Mg::kPitch) {
                EXPECT_EQ(second->IsShown(), mode != 2) << "hidden beside a drum kit";
                // Beside a drum kit the pitch page stands at twice its usual offset, 2 * 183 =
                // 366. The other two pages stay at 183 in all three modes.
                EXPECT_EQ(p->GetOffsetX(), mode == 2 ? 366 : 183);
            } else {
                EXPECT_TRUE(second->IsShown());
                EXPECT_EQ(p->GetOffsetX(), 183);
            }
            Drop(p);
        }
    }
}

TEST_F(MgPagesTest, AnEmptyPartGreysAndVeilsThePage) {
    Mg* p = Open(Mg::kPitch);
    model->ClearPart(kTrack, true);
    // The test asks for the refresh itself, so the checks do not depend on the page being told
    // that the part was cleared.
    p->Refresh(false);
    Tick();
    for (int i = 0; i < Mg::kSwitchCount; ++i) EXPECT_FALSE(p->GetSwitch(i)->IsEnabled());
    for (int i = 0; i < Mg::kKnobCount; ++i) EXPECT_FALSE(p->GetKnob(i)->IsEnabled());
    EXPECT_FALSE(p->GetGhost()->IsEnabled());
}

TEST_F(MgPagesTest, ThePitchPageRedrawsOnlyBetweenSingleAndDouble) {
    SetOscMode(0);
    Mg* p = Open(Mg::kPitch);
    EXPECT_FALSE(p->GetSwitch(Mg::kSwitchSelect2)->IsEnabled());
    // The page stays open through the change from mode 0 to mode 1, so the enabled switch shows
    // that an existing page adapts and need not be made again.
    OnOtherThread([&] { SetOscMode(1); });
    Tick();
    EXPECT_TRUE(p->GetSwitch(Mg::kSwitchSelect2)->IsEnabled());
}

// Every page of the family for every mode, oscillator mode and current
// track, made through the layers' factory and unmade: the model's
// listeners are back where they were every time.
TEST_F(MgPagesTest, EveryPageIsMadeAndUnmadeForEveryModeOscModeAndTrack) {
    const N6PageKind kinds[] = {N6PageKind::kVdf1, N6PageKind::kVdf2, N6PageKind::kMgVdf, N6PageKind::kVda1,
                                N6PageKind::kVda2, N6PageKind::kMgVda, N6PageKind::kMgPitch};
    // Taken before the first page is made, so later counts show only what the pages add.
    const int32_t baseline = model->GetListenerCount();
    for (int mode : {0, 1, 2}) {
        model->SetMode(mode, true);
        for (int t = 0; t < 8; ++t) model->InitializePart(t);
        // Mode 2 is run for a single track. With three oscillator modes and seven kinds this makes
        // 2 * 8 * 21 + 21 = 357 pages.
        for (long track = 0; track < (mode == 2 ? 1 : 8); ++track) {
            model->SetCurTrackNum(track);
            for (long osc : {0L, 1L, 2L}) {
                SetOscMode(osc, model->GetCurTrackNum());
                for (N6PageKind kind : kinds) {
                    // The page lives for one pass of the loop. The count of baseline + 1 on the
                    // next pass therefore also proves that the page before it has taken its
                    // listener away.
                    N6PagePtr page = N6CreatePage({kind, -1}, &m_layer, model.get());
                    ASSERT_TRUE(page) << int(kind) << " mode " << mode << " track " << track << " osc " << osc;
                    EXPECT_EQ(model->GetListenerCount(), baseline + 1);
                    page->Refresh(true);
                    page->Idle(16);
                }
                EXPECT_EQ(model->GetListenerCount(), baseline);
                EXPECT_EQ(m_layer.GetNumControls(), 0);
            }
        }
    }
}

TEST_F(MgPagesTest, AFailedCreationLeavesNothingRegistered) {
    // Without the resource manager Create fails, which makes it possible to check that a failed
    // page leaves no control, listener or menu behind. The manager is created again at the end
    // because other tests need it.
    CN6ResourceManager::DestroyInstance();
    for (Mg::Generator g : kGenerators) {
        auto page = Make(g);
        EXPECT_FALSE(page->Create(&m_layer, model.get())) << Name(g);
        EXPECT_EQ(m_layer.GetNumControls(), 0);
        EXPECT_EQ(model->GetListenerCount(), m_iBaselineListeners);
        EXPECT_EQ(page->GetMenu(), nullptr);
    }
    ASSERT_TRUE(CN6ResourceManager::CreateInstance());
}

// The pitch MG on the Osc page: a double program with tempo sync (the
// times knob and the base note), and beside a drum kit.
TEST_F(MgPagesTest, Pictures) {
    Mg* p = Open(Mg::kPitch);
    TempoSync(p, true);
    // Stored 12 reads as 4 on the times knob, base note 8 is the 1/16T item, and a select value of
    // 3 lights both switches.
    SetB(p, 6, 12);
    SetA(p, 5, 8);
    SetA(p, 1, 4);
    SetA(p, 2, 3);
    SetB(p, 8, 40);
    SetB(p, 7, 10);
    p->Refresh(false);
    Tick();
    Screenshot("mg-pitch-tempo");
    Drop(p);
    // Paints a whole bitmap over the layer's surface, so that what the dropped page drew there
    // does not appear in the second picture.
    CWynBmp* back = CN6ResourceManager::GetInstance()->GetBmp(3);
    m_layer.GetOffscreen()->CopyBmp(0, 0, back->GetWidth(), back->GetHeight(), back, 0, 0);
    SetOscMode(2);
    Open(Mg::kPitch);
    Tick();
    Screenshot("mg-pitch-drums");
}

}  // namespace
