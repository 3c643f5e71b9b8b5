// The track strips on the real model: gestures reach the model in the right
// argument, the model's changes show on the strip of their track only (also
// when they come from another thread, then at the next tick), Command-click
// resets, the output and utility menus, the MIDI light and the strips'
// lifetime.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "editor/controls/CPaxCtrlFlash.h"
#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/controls/CPaxCtrlValueBar.h"
#include "editor/pages/CN6ContainerExpansionTrack.h"
#include "editor/pages/CN6ContainerTrack.h"
#include "tests/editor/pages/PageHarness.h"
#include "toolkit/CWynCtrlCharEditText.h"

namespace {

using pagetest::Alerts;
using pagetest::ShownMenus;

constexpr int kModeCombi = 0, kModeMulti = 1, kModeProg = 2, kModeGlobal = 3;
// Track parameters.
constexpr long kLevel = 0, kPan = 1, kAB = 2, kCD = 3, kMute = 4, kSolo = 5;

// A strip's origin in the left layer, from the strips' own placement rule.
int StripX() { return 21; }
// Strips are stacked 34 pixels apart: track 3 starts at 29 + 102 = 131.
int StripY(int t) { return 29 + 34 * t; }

class TrackStripTest : public pagetest::PageHarness {
protected:
    // The strips of a mode over eight parts that are switched on.
    void MakeStrips(int mode) {
        // The mode comes first, then the parts are switched on in it, and the strips are created
        // last, so they are built over parts that are already in use.
        model->SetMode(mode, true);
        for (int t = 0; t < 8; ++t) model->InitializePart(t);
        for (int t = 0; t < 8; ++t) {
            auto strip = std::make_unique<CN6ContainerTrack>();
            ASSERT_TRUE(strip->Create(&m_layer, model.get(), t)) << t;
            strips[t] = Adopt(std::move(strip));
        }
        Tick();
        // Discards the notes the setup caused, so that tests comparing the notes see their own
        // actions.
        notes.Take();
    }
    long Param(long t, long id) { return model->GetTrackParameter(t, id, 0, nullptr); }
    // The two outputs carry their value in the third argument as well as in the fourth; the other
    // parameters pass 0 there.
    void SetParam(long t, long id, long v) {
        model->SetTrackParameter(t, id, id == kAB || id == kCD ? v : 0, v, nullptr);
    }
    // Window point of a strip-relative point.
    static int X(int x) { return StripX() + x; }
    static int Y(int t, int y) { return StripY(t) + y; }

    // Indexed by track. These are plain pointers, since Adopt takes over the ownership, and
    // MakeStrips overwrites them on each call.
    CN6ContainerTrack* strips[8] = {};
};

// What a strip shows of a track parameter: the control's value, and its
// text where it has one.
struct Shown {
    int value;
    std::string text;
};

// Reads the controls and never the model, so that comparing the result with Param() is a real
// check. Only the pan knob supplies a text.
Shown ShownOf(CN6ContainerTrack* s, long id) {
    switch (id) {
        case kPan: return {s->GetPanKnob()->GetIntValue(), s->GetPanKnob()->GetValueText()};
        case kLevel: return {s->GetLevelBar()->GetIntValue(), ""};
        case kSolo: return {s->GetSwitch(CN6ContainerTrack::kSwitchSolo)->GetIntValue(), ""};
        case kMute: return {s->GetSwitch(CN6ContainerTrack::kSwitchMute)->GetIntValue(), ""};
        case kAB: return {s->GetSwitch(CN6ContainerTrack::kSwitchAB)->GetIntValue(), ""};
        case kCD: return {s->GetSwitch(CN6ContainerTrack::kSwitchCD)->GetIntValue(), ""};
        // An id without a control gives -1, a value none of the cases expects.
        default: return {-1, ""};
    }
}

// The model's changes and what the strip of that track shows for each:
// parameter, value, shown value and text.
struct ShowCase {
    long id;
    long value;
    int shownValue;
    const char* text;  // null: the control has no text
};
// The pan texts count from the centre at 50: 37 is 13 to the left, "L13", and 64 is 14 to the
// right, "R14". The outputs and switches show the model's value unchanged.
const ShowCase kShowCases[] = {
    {kPan, 0, 0, "L50"},   {kPan, 50, 50, "C00"},  {kPan, 100, 100, "R50"}, {kPan, 37, 37, "L13"},
    {kPan, 64, 64, "R14"}, {kLevel, 42, 42, nullptr}, {kLevel, 0, 0, nullptr}, {kSolo, 1, 1, nullptr},
    {kMute, 1, 1, nullptr}, {kAB, 2, 2, nullptr},  {kAB, 0, 0, nullptr},  {kCD, 1, 1, nullptr},
};

TEST_F(TrackStripTest, ModelChangesShowOnTheStripOfTheirTrackOnly) {
    MakeStrips(kModeMulti);
    for (const ShowCase& c : kShowCases) {
        SetParam(3, c.id, c.value);
        const Shown now = ShownOf(strips[3], c.id);
        EXPECT_EQ(now.value, c.shownValue) << c.id << " " << c.value;
        if (c.text) {
            EXPECT_EQ(now.text, c.text) << c.id << " " << c.value;
        }
        // The neighbour is compared with its own model value instead of a fixed number, so the
        // check holds whatever the defaults of track 2 are.
        EXPECT_EQ(ShownOf(strips[2], c.id).value, Param(2, c.id)) << "another track's change, " << c.id;
    }
}

TEST_F(TrackStripTest, ChangesFromAnotherThreadWaitForTheNextTick) {
    MakeStrips(kModeCombi);
    for (const ShowCase& c : kShowCases) {
        // Start from a different value, shown.
        SetParam(5, c.id, c.value == 0 ? 1 : 0);
        const Shown before = ShownOf(strips[5], c.id);
        OnOtherThread([&] { SetParam(5, c.id, c.value); });
        const Shown waiting = ShownOf(strips[5], c.id);
        // Both value and text must still be the old ones here; the control may change during the
        // tick below and not before.
        EXPECT_EQ(waiting.value, before.value) << "touched off the editor thread: " << c.id;
        EXPECT_EQ(waiting.text, before.text);
        Tick();
        const Shown now = ShownOf(strips[5], c.id);
        EXPECT_EQ(now.value, c.shownValue) << c.id << " " << c.value;
        if (c.text) {
            EXPECT_EQ(now.text, c.text);
        }
    }
}

TEST_F(TrackStripTest, GesturesSetTheirTrackInTheirArgument) {
    MakeStrips(kModeMulti);
    const int t = 3;
    CN6ContainerTrack* s = strips[t];
    // One row sets id to before, runs the gesture and expects want in the model.
    struct Gesture {
        const char* name;
        long id;
        long before;
        std::function<void()> run;
        long want;
    };
    // A typed pan is read as its text: "R15" gives 50 + 15 = 65, and "c" alone gives the centre,
    // 50. A drag moves the value by its step count, so -20 from 50 gives 30. In the output menu
    // the entry's position is the value stored.
    const Gesture gestures[] = {
        {"pan drag", kPan, 50, [&] { Turn(s->GetPanKnob(), 40, 16, 10); }, 60},
        {"pan drag down", kPan, 50, [&] { Turn(s->GetPanKnob(), 40, 16, -20); }, 30},
        {"typed pan", kPan, 50, [&] { DoubleClick(X(179 + 10), Y(t, 4 + 19)); Type("R15"); }, 65},
        {"typed pan letter", kPan, 20, [&] { DoubleClick(X(179 + 10), Y(t, 4 + 19)); Type("c"); }, 50},
        {"typed level", kLevel, 10, [&] { DoubleClick(X(119 + 45), Y(t, 6 + 8)); Type("77"); }, 77},
        {"solo on", kSolo, 0, [&] { Click(X(24 + 5), Y(t, 4 + 5)); }, 1},
        {"solo off", kSolo, 1, [&] { Click(X(24 + 5), Y(t, 4 + 5)); }, 0},
        {"mute on", kMute, 0, [&] { Click(X(50 + 5), Y(t, 4 + 5)); }, 1},
        {"output 3+4", kAB, 1, [&] { ClickMenu(X(236 + 5), Y(t, 16 + 5), {2}); }, 2},
        {"output none", kAB, 1, [&] { ClickMenu(X(236 + 5), Y(t, 16 + 5), {0}); }, 0},
    };
    for (const Gesture& g : gestures) {
        SetParam(t, g.id, g.before);
        // The track above gets the same start value, so a gesture that reached the wrong strip
        // would move it away from before.
        SetParam(t - 1, g.id, g.before);
        // Brings the controls up to date first, because the drags and the toggles start from what
        // the strip shows.
        Tick();
        g.run();
        Tick();
        EXPECT_EQ(Param(t, g.id), g.want) << g.name;
        EXPECT_EQ(Param(t - 1, g.id), g.before) << g.name << ": another track";
    }
}

TEST_F(TrackStripTest, DraggingToTheShownValueCallsNoSetter) {
    MakeStrips(kModeMulti);
    SetParam(4, kPan, 50);
    // Emptied after the pan was set, so that a note found below can only stem from the drag.
    notes.Take();
    Turn(strips[4]->GetPanKnob(), 40, 16, 0);
    EXPECT_TRUE(notes.Take().empty());
}

TEST_F(TrackStripTest, PanLevelSoloAndMuteAreHostGestures) {
    MakeStrips(kModeMulti);
    owner.Take();
    Turn(strips[2]->GetPanKnob(), 40, 16, 3);
    Click(X(24 + 5), Y(2, 4 + 5));
    Click(X(50 + 5), Y(2, 4 + 5));
    const auto g = owner.Take();
    // 1 + 15 x track + k: pan 1, solo 3, mute 2.
    const std::vector<std::string> want = {"begin 32", "end 32", "begin 34", "end 34", "begin 33", "end 33"};
    EXPECT_EQ(g, want);
}

TEST_F(TrackStripTest, CommandClickResetsToTheDefaultAndTheNameHasNone) {
    MakeStrips(kModeMulti);
    const int t = 6;
    struct Reset {
        long id;
        // A value that must differ from the default. The ASSERT below stops the test if it does
        // not, as a click without effect would then pass.
        long odd;
        int x, y;
    } resets[] = {
        {kPan, 12, 179 + 40, 4 + 16}, {kLevel, 11, 119 + 20, 6 + 18}, {kSolo, 1, 24 + 5, 4 + 5},
        {kMute, 1, 50 + 5, 4 + 5},    {kAB, 0, 236 + 5, 16 + 5},
    };
    for (const Reset& r : resets) {
        // The default, as the model's own reset gives it (in Multi mode the
        // outputs default to the track's own pair).
        SetParam(t, r.id, r.odd);
        model->SetTrackInitializeParameter(t, r.id, nullptr);
        const long def = Param(t, r.id);
        ASSERT_NE(def, r.odd) << r.id;
        // The model's own reset has just put the default in place, so the odd value is set again
        // to give the click something to undo.
        SetParam(t, r.id, r.odd);
        // Cleared for each row, so that a menu found afterwards belongs to this click. This
        // matters most for the output switch, which opens a menu on a plain click.
        ShownMenus().clear();
        CommandClick(X(r.x), Y(t, r.y));
        EXPECT_EQ(Param(t, r.id), def) << r.id;
        EXPECT_TRUE(ShownMenus().empty()) << "no menu on a Command-click";
        EXPECT_FALSE(strips[t]->GetPanKnob()->HasCapture()) << "no drag starts";
    }
    notes.Take();
    // The point lies in the name field. With no parameter behind it, the click must cause no note.
    CommandClick(X(25 + 10), Y(t, 16 + 5));
    EXPECT_TRUE(notes.Take().empty()) << "the name names no parameter";
}

TEST_F(TrackStripTest, OutputMenuOffersThreeChoicesAndWarnsOfAMissingPair) {
    for (int mode : {kModeCombi, kModeMulti}) {
        MakeStrips(mode);
        const int t = 1;
        // A drum program shows the CD output.
        model->SetProgramParameter(t, 0, 2, 0, nullptr, true);
        // Redraws at once instead of waiting for a tick, so that the CD switch is in place before
        // it is clicked.
        strips[t]->Refresh(true);
        SetParam(t, kCD, 0);
        ShownMenus().clear();
        Alerts().clear();
        ClickMenu(X(230 + 5), Y(t, 16 + 5), {2});
        ASSERT_EQ(ShownMenus().size(), 1u);
        const pagetest::ShownMenu& m = ShownMenus()[0];
        EXPECT_EQ(m.id, 0);
        ASSERT_EQ(m.captions.size(), 9u);
        // The output was set to 0 just before, so entry 0 carries the tick in the menu as it was
        // shown.
        EXPECT_TRUE(m.checked[0]);
        for (int i = 0; i < 9; ++i) EXPECT_EQ(m.enabled[i], i < 3) << i;
        // The choice is stored even when the pair does not exist: the warning informs and does not
        // refuse.
        EXPECT_EQ(Param(t, kCD), 2);
        // Entry 2 stands for the second pair, which has index 1. It is missing when
        // GetMasterOutputNum() gives 0 and present from 1 up, so the test adapts to the outputs
        // the model reports.
        const bool missing = 2 - 1 > model->GetMasterOutputNum();
        if (missing) {
            ASSERT_EQ(Alerts().size(), 1u);
            // The caption counts from 1, so t = 1 reads as 2, and its first word depends on the
            // mode.
            EXPECT_EQ(Alerts()[0], std::string(mode == kModeMulti ? "Track 2" : "Timbre 2") +
                                       " Output CD Setting | The maximum number of outputs is 1 stereo pair.");
        } else {
            EXPECT_TRUE(Alerts().empty());
        }
        Alerts().clear();
        ClickMenu(X(230 + 5), Y(t, 16 + 5), {1});
        EXPECT_EQ(Param(t, kCD), 1);
        EXPECT_TRUE(Alerts().empty()) << "1+2 always exists";
        // Removes this mode's strips before the next round makes its own; otherwise two sets would
        // lie on the same positions and both would listen to the model.
        for (auto* s : strips) Drop(s);
    }
}

TEST_F(TrackStripTest, DrumProgramsShowBothOutputsAndNoPan) {
    MakeStrips(kModeMulti);
    CN6ContainerTrack* s = strips[4];
    EXPECT_TRUE(s->GetPanKnob()->IsShown());
    EXPECT_FALSE(s->GetSwitch(CN6ContainerTrack::kSwitchCD)->IsShown());
    // Value 2 of program parameter 0 makes it a drum program, and 0 below turns it back. The tick
    // after each change lets the strip rearrange itself.
    model->SetProgramParameter(4, 0, 2, 0, nullptr, true);
    Tick();
    EXPECT_FALSE(s->GetPanKnob()->IsShown());
    EXPECT_TRUE(s->GetSwitch(CN6ContainerTrack::kSwitchCD)->IsShown());
    // With the pan knob hidden, the first output switch moves left from 239 to 190 to make room
    // for the second one.
    EXPECT_EQ(s->GetSwitch(CN6ContainerTrack::kSwitchAB)->GetXPos(), X(190));
    model->SetProgramParameter(4, 0, 0, 0, nullptr, true);
    Tick();
    EXPECT_TRUE(s->GetPanKnob()->IsShown());
    EXPECT_EQ(s->GetSwitch(CN6ContainerTrack::kSwitchAB)->GetXPos(), X(239));
}

TEST_F(TrackStripTest, MidiInputLightsTheTrackNumberAtTheNextTickAndFades) {
    MakeStrips(kModeMulti);
    CPaxCtrlFlash* light = strips[2]->GetMidiIndicator();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->GetId(), N6Kind("miin"));
    EXPECT_EQ(light->GetShownFrame(), 0);
    OnOtherThread([&] { model->PostMidiMessageReceived(2); });
    // An idle light may rest at zero or below, so the check is not for an exact 0.
    EXPECT_LE(light->GetCountdown(), 0) << "the audio thread only records";
    // One tick with no time passing, so the light is caught before it starts to fade.
    Tick(1, 0);
    // The countdown starts at 99. In steps of 20 ms this falls into the highest of the five
    // frames, frame 4.
    EXPECT_EQ(light->GetCountdown(), 5 * 20 - 1) << "lit at its top frame";
    EXPECT_EQ(light->GetShownFrame(), 4);
    EXPECT_EQ(strips[3]->GetMidiIndicator()->GetShownFrame(), 0);
    // Seven ticks of 20 ms make 140 ms, more than the 99 left, so the light has gone out.
    Tick(7, 20);
    EXPECT_EQ(light->GetShownFrame(), 0) << "five frames of 20 ms";
    EXPECT_EQ(strips[3]->GetMidiIndicator()->GetShownFrame(), 0);
}

TEST_F(TrackStripTest, AClickOnTheNameLoadsNothingForTenTicks) {
    MakeStrips(kModeMulti);
    const int t = 5;
    const long before = model->GetProgramOffset(t);
    CWynCtrlCharEditText* name = strips[t]->GetNameField();
    // Press on the name and drag up at once: the click's own drag.
    Turn(name, 20, 5, 12);
    EXPECT_EQ(model->GetProgramOffset(t), before);
    EXPECT_EQ(model->GetCurTrackNum(), t) << "the click makes the track current";
    // After these ten ticks the same drag is repeated and must load, which shows that the first
    // one was held back by time and not by its size.
    Tick(10);
    Turn(name, 20, 5, 12);
    Tick();
    EXPECT_NE(model->GetProgramOffset(t), before) << "later drags load";
}

TEST_F(TrackStripTest, ClicksOnPanTextOrLevelMakeTheTrackCurrentButSwitchesDoNot) {
    MakeStrips(kModeMulti);
    // Starts from a track that none of the clicks below touches, so that each change of the
    // current track can be seen.
    model->SetCurTrackNum(0);
    Click(X(24 + 5), Y(6, 4 + 5));  // solo
    EXPECT_EQ(model->GetCurTrackNum(), 0);
    Press(X(179 + 5), Y(6, 4 + 5));  // the pan knob's name and text corner
    Release(X(179 + 5), Y(6, 4 + 5));
    EXPECT_EQ(model->GetCurTrackNum(), 6);
    // A different track from the click before, so a current track left at 6 would fail the check.
    Click(X(119 + 10), Y(7, 6 + 5));  // the level bar's corner
    EXPECT_EQ(model->GetCurTrackNum(), 7);
}

TEST_F(TrackStripTest, UtilityMenuAnswersItsOwnPositions) {
    MakeStrips(kModeMulti);
    // The menu is opened on track 4 while track 0 is current. The redraw check below depends on
    // this difference.
    model->SetCurTrackNum(0);
    const int t = 4;
    // Clear needs something to clear. Without this condition the later check that the part is no
    // longer clearable would prove nothing.
    ASSERT_TRUE(model->IsClearable(t));
    ShownMenus().clear();
    ClickMenu(X(102 + 4), Y(t, 4 + 4), {CN6ContainerTrack::kUtilClear});
    ASSERT_EQ(ShownMenus().size(), 1u);
    const pagetest::ShownMenu& m = ShownMenus()[0];
    EXPECT_EQ(m.id, 0) << "popped up by itself: the answer is the position";
    // Compares the 22 characters of the fixed text and leaves open what follows them in the
    // caption.
    EXPECT_EQ(m.captions[2].substr(0, 22), "Search Similar Program");
    EXPECT_FALSE(m.enabled[CN6ContainerTrack::kUtilCopy]);
    EXPECT_FALSE(m.enabled[CN6ContainerTrack::kUtilPaste]);
    EXPECT_TRUE(m.enabled[CN6ContainerTrack::kUtilClear]);
    EXPECT_FALSE(model->IsClearable(t)) << "Clear ran on the strip's track";
    EXPECT_TRUE(model->IsClearable(t - 1));
    // Checked before the tick, while the request is still pending.
    EXPECT_TRUE(strips[t]->IsRefreshRequested()) << "not the current track: only this strip redraws";
    // The utility switch acts as a button: it has to be back at 0 once its menu has closed.
    EXPECT_EQ(strips[t]->GetSwitch(CN6ContainerTrack::kSwitchUtility)->GetIntValue(), 0);
    Tick();
    EXPECT_FALSE(strips[t]->GetNameField()->IsEnabled()) << "an empty part greys the name";
    // Frames 0 to 4 belong to the normal fading, so a greater number means the light uses its look
    // for an empty part.
    EXPECT_GT(strips[t]->GetMidiIndicator()->GetShownFrame(), 4) << "and the light";
}

TEST_F(TrackStripTest, ProgramNameChangesShowOnTheirStrip) {
    MakeStrips(kModeCombi);
    model->SetTrackProgramName(2, "Glass Bells");
    char name[16] = {};
    model->GetTrackProgramName(2, name);
    // The first 11 characters are the length of "Glass Bells"; a padded name passes too. No tick
    // is needed, since the change is made on the editor thread.
    EXPECT_EQ(std::string(static_cast<const char*>(strips[2]->GetNameField()->GetPtrValue())).substr(0, 11),
              "Glass Bells");
    EXPECT_EQ(std::string(name).substr(0, 11), "Glass Bells");
}

TEST_F(TrackStripTest, StripsComeAndGoInEveryModeAndLeaveNoListener) {
    for (int mode : {kModeCombi, kModeMulti, kModeProg, kModeGlobal}) {
        model->SetMode(mode, true);
        std::vector<CN6ContainerBase*> made;
        for (int t = 0; t < 8; ++t) {
            auto strip = std::make_unique<CN6ContainerTrack>();
            ASSERT_TRUE(strip->Create(&m_layer, model.get(), t));
            made.push_back(Adopt(std::move(strip)));
        }
        auto expansion = std::make_unique<CN6ContainerExpansionTrack>();
        ASSERT_TRUE(expansion->Create(&m_layer, model.get()));
        made.push_back(Adopt(std::move(expansion)));
        // Eight track strips and the expansion strip, each registered once with the model.
        EXPECT_EQ(model->GetListenerCount(), m_iBaselineListeners + 9);
        Tick(3);
        // Keep the page objects alive after Destroy to notify them directly.
        std::vector<std::unique_ptr<CN6ContainerBase>> kept;
        for (CN6ContainerBase* page : made) {
            page->Destroy();
            for (auto it = m_pages.begin(); it != m_pages.end(); ++it)
                if (it->get() == page) {
                    kept.push_back(std::move(*it));
                    // Erasing invalidates the iterator, so the loop has to end right after it. The
                    // pointer was moved out first; otherwise erase would delete the page.
                    m_pages.erase(it);
                    break;
                }
        }
        // Checked in each mode, so a listener left behind is reported with the mode in which it
        // happened.
        EXPECT_EQ(model->GetListenerCount(), m_iBaselineListeners) << mode;
        EXPECT_EQ(m_layer.GetNumControls(), 0) << mode;
        // Notifying a destroyed page, from the model or directly, touches nothing.
        SetParam(3, kPan, 20);
        model->PostMidiMessageReceived(3);
        for (auto& page : kept) {
            // Tracks 3 and 0 are both used, since a track strip reacts to its own track and the
            // expansion strip to track 0.
            page->OnN6HostTrackParamPanChanged(3, 20);
            page->OnN6HostTrackParamPanChanged(0, 20);
            page->OnN6HostMidiMessageReceived(3);
            page->OnN6HostTrackParamVdfCutoffChanged(0, 5);
            // A change from another thread is normally kept for the next tick, so Idle runs
            // afterwards to show that nothing is applied to controls that no longer exist.
            OnOtherThread([&] { page->OnN6HostTrackParamLevelChanged(0, 9); });
            page->Idle(16);
        }
    }
}

}  // namespace
