// The drum-kit edit page on the real model: the index key's box, arrows and
// their auto-repeat schedule, typed keys and groups, the bus menu, the
// drum-sound box after a key change, and keyboard chase from the audio
// thread, which only flags the page and redraws it at the next tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/pages/CN6DrumKitEditContainer.h"
#include "tests/editor/pages/RightPageHarness.h"
#include "tests/plugin/ModelTestSupport.h"

namespace {

using K = N6PageKind;
using pagetest::ShownMenus;
constexpr int kModeProg = 2;
constexpr long kParamBus = 18, kParamGroup = 19;

class DrumKitEditTest : public pagetest::RightPageHarness {
protected:
    void SetUp() override {
        RightPageHarness::SetUp();
        model->SetMode(kModeProg, true);
        // A part to edit: the power-on Program mode has none.
        if (!model->IsClearable(0)) model->InitializePart(0);
        ASSERT_EQ(model->IsClearable(0), 1);
        SetProg(0, 2);
        page = Make<CN6DrumKitEditContainer>(K::kDrumKitEdit);
        ASSERT_NE(page, nullptr);
        Tick();
    }
    std::string Box(int i) { return static_cast<const char*>(page->GetEditText(i)->GetPtrValue()); }
    long Key() { return model->GetCurDrumSampleIndex(0); }
    void TypeInto(int box, const std::string& text) {
        CWynCtrlCharEditText* b = page->GetEditText(box);
        DoubleClick(b->GetXPos() + 4, b->GetYPos() + 4);
        Type(text);
        Tick();
    }

    CN6DrumKitEditContainer* page = nullptr;
};

TEST_F(DrumKitEditTest, TheKeyBoxShowsNumberAndNameAtBothEnds) {
    model->SetCurDrumSampleIndex(0, 0);
    Tick();
    EXPECT_EQ(Box(CN6DrumKitEditContainer::kBoxKey), std::string("000:") + CN6ContainerBase::sm_acKey[0]);
    EXPECT_EQ(CN6ContainerBase::sm_acKey[0][2], '\x01') << "octave -1 is one glyph";
    model->SetCurDrumSampleIndex(0, 127);
    Tick();
    EXPECT_EQ(Box(CN6DrumKitEditContainer::kBoxKey), "127:G 9");
    // The up arrow at the top and the down arrow at the bottom stay put.
    CN6CtrlSwitch* up = page->GetSwitch(CN6DrumKitEditContainer::kSwitchKeyUp);
    Click(CX(up), CY(up));
    EXPECT_EQ(Key(), 127);
    model->SetCurDrumSampleIndex(0, 0);
    CN6CtrlSwitch* down = page->GetSwitch(CN6DrumKitEditContainer::kSwitchKeyDown);
    Click(CX(down), CY(down));
    EXPECT_EQ(Key(), 0);
    // Command-click on an arrow does not step.
    CommandClick(CX(up), CY(up));
    EXPECT_EQ(Key(), 0);
}

TEST_F(DrumKitEditTest, AHeldArrowStepsOnItsSchedule) {
    model->SetCurDrumSampleIndex(0, 0);
    Tick();
    CN6CtrlSwitch* up = page->GetSwitch(CN6DrumKitEditContainer::kSwitchKeyUp);
    Press(CX(up), CY(up));
    std::vector<int> steps;
    long last = Key();
    if (last == 1) steps.push_back(0);
    for (int tick = 1; tick <= 190; ++tick) {
        Tick();
        if (Key() != last) steps.push_back(tick);
        last = Key();
    }
    Release(CX(up), CY(up));
    std::vector<int> want = {0};
    for (int t = 34; t <= 124; t += 10) want.push_back(t);
    for (int t = 125; t <= 182; t += 3) want.push_back(t);
    for (int t = 183; t <= 190; ++t) want.push_back(t);
    EXPECT_EQ(steps, want);
    // Released: no more steps, the counters start afresh.
    const long held = Key();
    Tick(5);
    EXPECT_EQ(Key(), held);
    EXPECT_EQ(page->GetRepeatCountdown(), 0);
}

TEST_F(DrumKitEditTest, TypedKeysAndGroups) {
    TypeInto(CN6DrumKitEditContainer::kBoxKey, "c#4");
    EXPECT_EQ(Key(), 61);
    EXPECT_EQ(Box(CN6DrumKitEditContainer::kBoxKey), std::string("061:") + CN6ContainerBase::sm_acKey[61]);
    TypeInto(CN6DrumKitEditContainer::kBoxKey, "36");
    EXPECT_EQ(Key(), 36);
    TypeInto(CN6DrumKitEditContainer::kBoxKey, "#");
    EXPECT_EQ(Key(), 36) << "no key";

    TypeInto(CN6DrumKitEditContainer::kBoxGroup, "12");
    EXPECT_EQ(Prog(kParamGroup), 12);
    EXPECT_EQ(Box(CN6DrumKitEditContainer::kBoxGroup), "012");
    TypeInto(CN6DrumKitEditContainer::kBoxGroup, "O12");
    EXPECT_EQ(Prog(kParamGroup), 12) << "letters mixed with digits";
    TypeInto(CN6DrumKitEditContainer::kBoxGroup, "off");
    EXPECT_EQ(Prog(kParamGroup), 0);
    EXPECT_EQ(Box(CN6DrumKitEditContainer::kBoxGroup), "OFF");
    SetProg(kParamGroup, 5);
    TypeInto(CN6DrumKitEditContainer::kBoxGroup, "OFF");
    EXPECT_EQ(Prog(kParamGroup), 0);
}

TEST_F(DrumKitEditTest, TheBusMenuChecksTheCurrentBusAndSetsAnother) {
    CN6CtrlGhost* bus = page->GetGhost();
    ShownMenus().clear();
    ClickMenu(CX(bus), CY(bus), {1});
    ASSERT_EQ(ShownMenus().size(), 1u);
    EXPECT_EQ(ShownMenus()[0].captions, (std::vector<std::string>{"A+B", "C+D"}));
    EXPECT_TRUE(ShownMenus()[0].checked[0]);
    EXPECT_EQ(Prog(kParamBus), 1);
    EXPECT_EQ(Box(CN6DrumKitEditContainer::kBoxBus), "C+D");
    // The checked item and a dismissed menu set nothing.
    notes.Take();
    ClickMenu(CX(bus), CY(bus), {1});
    ClickMenu(CX(bus), CY(bus), {});
    EXPECT_EQ(Prog(kParamBus), 1);
    CommandClick(CX(bus), CY(bus));
    EXPECT_EQ(Prog(kParamBus), 0);
    // On an empty part the page is veiled but the bus area still answers.
    model->ClearPart(0, true);
    page->Refresh(true);
    EXPECT_FALSE(page->GetKnob(0)->IsEnabled());
    ShownMenus().clear();
    ClickMenu(CX(bus), CY(bus), {});
    EXPECT_EQ(ShownMenus().size(), 1u);
}

TEST_F(DrumKitEditTest, TheDrumSoundBoxDragsFromTheNewKeysSound) {
    // Two keys with different sounds.
    long a = -1, b = -1;
    for (long k = 0; k < 128 && b < 0; ++k) {
        model->SetCurDrumSampleIndex(0, k);
        const long sound = model->GetDrumSoundOffset(0);
        if (a < 0) a = k;
        else if (sound != (model->SetCurDrumSampleIndex(0, a), model->GetDrumSoundOffset(0))) b = k;
    }
    ASSERT_GE(b, 0);
    for (long key : {a, b}) {
        model->SetCurDrumSampleIndex(0, key);
        Tick();
        CWynCtrlCharEditText* box = page->GetEditText(CN6DrumKitEditContainer::kBoxSound);
        EXPECT_EQ(box->GetIntValue(), model->GetDrumSoundOffset(0)) << key;
        char name[32] = {};
        model->GetDrumSampleName(0, name);
        EXPECT_STREQ(static_cast<const char*>(box->GetPtrValue()), name);
    }
}

TEST_F(DrumKitEditTest, KeyboardChaseFromTheAudioThreadRedrawsAtTheNextTick) {
    model->SetCurDrumSampleIndex(0, 10);
    Tick();
    CN6CtrlSwitch* chase = page->GetSwitch(CN6DrumKitEditContainer::kSwitchChase);
    Click(CX(chase), CY(chase));
    ASSERT_EQ(model->GetCurDrumEditKbdChaseOnOff(0), 1);
    EXPECT_EQ(chase->GetIntValue(), 1);
    const std::string before = Box(CN6DrumKitEditContainer::kBoxKey);
    // The engine runs blocks of 64; notes come on the track's own channel.
    model->SetBlockSize(64);
    const auto ch = static_cast<uint8_t>(model->GetTrackParameter(0, 11, 0, nullptr) & 15);
    const auto play = [&](int note) {
        OnOtherThread([&] {
            model->MidiInFromOwner(static_cast<uint8_t>(0x90 | ch), static_cast<uint8_t>(note), 100, 0);
            modeltest::Outputs o(64);
            model->VstProcessReplacing(nullptr, o.ptr, 64);
            model->MidiInFromOwner(static_cast<uint8_t>(0x80 | ch), static_cast<uint8_t>(note), 0, 0);
            model->VstProcessReplacing(nullptr, o.ptr, 64);
        });
    };
    play(40);
    const long chased = 40 + 12 * Prog(3) + model->GetTrackParameter(0, 16, 0, nullptr) +
                        model->GetGlobalParameter(9, 0, nullptr);
    EXPECT_EQ(Key(), chased);
    EXPECT_EQ(Box(CN6DrumKitEditContainer::kBoxKey), before) << "nothing drawn off the editor's thread";
    EXPECT_TRUE(page->IsRefreshRequested());
    Tick();
    EXPECT_EQ(page->GetEditText(CN6DrumKitEditContainer::kBoxKey)->GetIntValue(), chased);
    // With the track transposed an octave up the key is an octave above the note.
    model->SetTrackParameter(0, 16, 0, 12, nullptr);
    const long transposed = 40 + 12 * Prog(3) + model->GetTrackParameter(0, 16, 0, nullptr) +
                            model->GetGlobalParameter(9, 0, nullptr);
    play(40);
    Tick();
    EXPECT_EQ(Key(), transposed);
    EXPECT_EQ(transposed - chased, model->GetTrackParameter(0, 16, 0, nullptr));
    // Off: notes leave the key alone.
    Click(CX(chase), CY(chase));
    play(70);
    EXPECT_EQ(Key(), transposed);
}

TEST_F(DrumKitEditTest, KnobTextsOfTuneAndPan) {
    const struct {
        long id, value;
        int knob;
        const char* text;
    } texts[] = {
        {10, -5, 0, "\x04" "005"}, {10, 120, 0, "\x02" "120"}, {13, 50, 3, "C00"}, {13, 0, 3, "L50"},
        {13, 100, 3, "R50"},       {13, 49, 3, "L01"},
    };
    for (const auto& t : texts) {
        SetProg(t.id, t.value);
        EXPECT_EQ(std::string(page->GetKnob(t.knob)->GetValueText()), t.text) << t.id << " " << t.value;
    }
    // Typed pan goes through the pan converter.
    CPaxCtrlKnob* pan = page->GetKnob(3);
    DoubleClick(CX(pan), pan->GetYPos() + 16);
    Type("R15");
    EXPECT_EQ(Prog(13), 65);
}

}  // namespace
