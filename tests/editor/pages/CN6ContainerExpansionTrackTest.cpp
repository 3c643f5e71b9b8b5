// The Program-mode strip on the real model: its knobs and switches against
// the track parameters they edit, the signed texts of the performance
// offsets, the edition's fixed restrictions, and the controller menu with
// assigning, removing and learning.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/controls/N6KnobDials.h"
#include "editor/layers/CN6LayerManager.h"
#include "editor/pages/CN6ContainerExpansionTrack.h"
#include "editor/pages/N6ExpansionStripGeometry.h"
#include "tests/editor/pages/PageHarness.h"

namespace {

using pagetest::ShownMenus;

constexpr int kModeProg = 2;
// The strip's origin in window coordinates. X() and Y() add it to strip-relative positions, so the
// knob at 119, 22 is expected at 140, 51.
constexpr int kLeft = 21, kTop = 29;

// Where each knob of the strip sits: index, track parameter, position.
struct KnobRow {
    // The number GetKnob takes. It differs from the model's parameter id below: knob 4 edits
    // parameter 19.
    int index;
    long param;
    int x, y;
    bool assignable;
};
// Level and pan come first, with parameters 0 and 1. The rest are offsets, with ids from 18 up.
// Knob 3 is left out because the strip keeps it disabled, so the loops that turn or reset knobs
// would fail on it; the restrictions test covers it instead.
const KnobRow kKnobs[] = {
    {0, 0, 119, 22, false},  {1, 1, 172, 22, false},  {2, 18, 119, 75, true},  {4, 19, 172, 128, true},
    {5, 21, 225, 128, true}, {6, 22, 119, 181, true}, {7, 23, 172, 181, true}, {8, 24, 225, 181, true},
    {9, 25, 119, 234, true},
};

class ExpansionStripTest : public pagetest::PageHarness {
protected:
    // The mode is set before the strip is created, so the strip is built for Program mode. A
    // failed ASSERT in SetUp keeps the test body from running, so the tests may use strip without
    // a null check.
    void SetUp() override {
        PageHarness::SetUp();
        model->SetMode(kModeProg, true);
        auto page = std::make_unique<CN6ContainerExpansionTrack>();
        ASSERT_TRUE(page->Create(&m_layer, model.get()));
        strip = Adopt(std::move(page));
        // Lets pending updates reach the controls, then empties the notes, so that a test starts
        // without leftovers from the setup.
        Tick();
        notes.Take();
    }
    long Param(long id) { return model->GetTrackParameter(0, id, 0, nullptr); }
    static int X(int x) { return kLeft + x; }
    static int Y(int y) { return kTop + y; }

    // Not an owner: the unique_ptr was moved into Adopt during SetUp.
    CN6ContainerExpansionTrack* strip = nullptr;
};

// The art prints a name under every knob and a heading over every row: on
// the knobs' fixed rows neither may touch a knob's ring, and a heading
// stands clearly apart from the names above it.
TEST(ExpansionStripLayout, KnobNamesAndHeadingsKeepClearOfKnobsAndOfEachOther) {
    namespace E = N6ExpansionStripGeometry;
    struct Box {
        int left, top, right, bottom;  // right and bottom exclusive
    };
    // Boxes apart by at least gap rows or columns.
    const auto apart = [](const Box& a, const Box& b, int gap) {
        // Being clear along one axis is enough. The edges are exclusive, so a box ending at 10 and
        // one starting at 10 merely touch; a gap of 1 asks the second to start at 11 or later.
        return a.right + gap <= b.left || b.right + gap <= a.left || a.bottom + gap <= b.top ||
               b.bottom + gap <= a.top;
    };
    // The ring as the knob draws it (level and pan reach half a pixel
    // further than the offsets); it is open at the bottom, down to where
    // its sweep ends.
    const auto knob = [](const E::tagKnob& k) {
        // The dial is chosen by the element's address: the first two knobs take the wide one. So k
        // must be a reference into kKnobs itself; a copy would make the comparison meaningless.
        const tagN6KnobDial& dial = &k < &E::kKnobs[2] ? N6KnobDials::kBigWideSigned : N6KnobDials::kBigSigned;
        // Half a pixel is added to measure from the middle of the centre pixel rather than from
        // its corner.
        const double cx = k.x + dial.centerX + 0.5, cy = k.y + dial.centerY + 0.5;
        // Screen y grows downwards, so a negative sine of the end angle puts this edge below the
        // centre.
        const double low = cy - dial.radius * std::sin(N6KnobDials::kEndAngle);
        // Rounding goes outwards on all four sides, so a pixel the ring covers in part counts as
        // taken.
        return Box{static_cast<int>(std::floor(cx - dial.radius)), static_cast<int>(std::floor(cy - dial.radius)),
                   static_cast<int>(std::ceil(cx + dial.radius)), static_cast<int>(std::ceil(low))};
    };
    // The name is not measured. It is given a fixed box 10 pixels wider than the knob on either
    // side, so a longer caption would need this margin raised.
    const auto name = [](const E::tagKnob& k) {
        const int top = k.y + E::kKnobLabelY;
        return Box{k.x - 10, top, k.x + E::kKnobSize + 10, top + E::kTextHeight};
    };
    for (const E::tagLabel& h : E::kHeadings) {
        // A heading's groove runs on to the strip's right edge.
        const Box heading{h.x, h.y, 4096, h.y + E::kTextHeight};
        for (const E::tagKnob& k : E::kKnobs) {
            // One free row or column is enough between a heading and a ring, but a heading needs
            // four from a name, since two lines of text close together would read as one.
            EXPECT_TRUE(apart(heading, knob(k), 1)) << h.text << " on " << k.label;
            EXPECT_TRUE(apart(heading, name(k), 4)) << h.text << " on " << k.label << "'s name";
        }
    }
    for (const E::tagKnob& k : E::kKnobs) {
        // A knob's own name is held to a looser rule than its neighbours' names: it may start on
        // the very row where the ring's box ends, with no free row between.
        EXPECT_GT(name(k).top, knob(k).bottom - 1) << k.label;
        // Compared by address, so that a knob is skipped only against itself and not against
        // another with equal fields.
        for (const E::tagKnob& other : E::kKnobs)
            if (&other != &k) {
                EXPECT_TRUE(apart(name(k), knob(other), 1)) << k.label << " on " << other.label;
            }
    }
}

TEST_F(ExpansionStripTest, EveryKnobTurnsItsTrackParameterAndShowsIt) {
    for (const KnobRow& k : kKnobs) {
        // The start values leave room for the turn of 7: level goes from 40 to 47, pan from 50 to
        // 57 and an offset from 0 to 7.
        model->SetTrackParameter(0, k.param, 0, k.param == 0 ? 40 : (k.param == 1 ? 50 : 0), nullptr);
        const long before = Param(k.param);
        CPaxCtrlKnob* knob = strip->GetKnob(k.index);
        EXPECT_EQ(knob->GetXPos(), X(k.x)) << k.index;
        EXPECT_EQ(knob->GetYPos(), Y(k.y));
        Turn(knob, 17, 5, 7);
        // The model and the control are checked apart: the gesture has to reach the parameter, and
        // the knob has to show the result.
        EXPECT_EQ(Param(k.param), before + 7) << k.index;
        EXPECT_EQ(knob->GetIntValue(), before + 7);
    }
}

TEST_F(ExpansionStripTest, OffsetsShowTheSignGlyphsAndLevelAndPanTheirOwnText) {
    struct Text {
        int index;
        long param, value;
        // The glyph and the digits are separate literals because a hex escape takes in all hex
        // digits that follow: written together, "\x0407" would be read as one character. Negative
        // offsets start with \x04, zero and positive ones with \x02.
        const char* text;
    } texts[] = {
        {2, 18, -7, "\x04" "07"}, {2, 18, 0, "\x02" "00"}, {9, 25, 50, "\x02" "50"}, {6, 22, -50, "\x04" "50"},
        {0, 0, 5, "05"},           {1, 1, 0, "L50"},          {1, 1, 50, "C00"},         {1, 1, 100, "R50"},
    };
    for (const Text& t : texts) {
        model->SetTrackParameter(0, t.param, 0, t.value, nullptr);
        EXPECT_EQ(std::string(strip->GetKnob(t.index)->GetValueText()), t.text) << t.param << " " << t.value;
        EXPECT_EQ(strip->GetKnob(t.index)->GetIntValue(), t.value);
        // Level and pan, knobs 0 and 1, are left out: the arc value is compared for the offset
        // knobs.
        if (t.index >= 2) {
            EXPECT_EQ(strip->GetKnob(t.index)->GetModValue(), t.value) << "the arc follows";
        }
    }
    // From another thread: shown at the next tick only.
    OnOtherThread([&] { model->SetTrackParameter(0, 19, 0, -12, nullptr); });
    // Read before the tick on purpose. Finding -12 here would mean the control was changed from
    // the other thread.
    EXPECT_NE(strip->GetKnob(4)->GetIntValue(), -12);
    Tick();
    EXPECT_EQ(std::string(strip->GetKnob(4)->GetValueText()), "\x04" "12");
}

TEST_F(ExpansionStripTest, KnobsFollowTrackZeroFromAnyThreadAndCommandClickGivesTheDefault) {
    for (const KnobRow& k : kKnobs) {
        CPaxCtrlKnob* knob = strip->GetKnob(k.index);
        // Low and high differ for each kind of parameter, so a missed update cannot pass as a
        // correct one. Offsets use -20 and 30 to cover both signs.
        const long low = k.param == 0 ? 10 : (k.param == 1 ? 20 : -20);
        const long high = k.param == 0 ? 60 : (k.param == 1 ? 70 : 30);
        model->SetTrackParameter(0, k.param, 0, low, nullptr);
        ASSERT_EQ(knob->GetIntValue(), low) << k.index;
        OnOtherThread([&] { model->SetTrackParameter(0, k.param, 0, high, nullptr); });
        EXPECT_EQ(knob->GetIntValue(), low) << "touched off the editor thread: " << k.index;
        Tick();
        EXPECT_EQ(knob->GetIntValue(), high) << k.index;
        // Another track's parameter is not this strip's.
        model->SetTrackParameter(1, k.param, 0, low, nullptr);
        // The tick gives a wrongly queued update of track 1 the chance to show; without it the
        // check could pass too early.
        Tick();
        EXPECT_EQ(knob->GetIntValue(), high) << k.index;
        // Command-click: the model's default, shown.
        CommandClick(X(k.x + 17), Y(k.y + 5));
        // The default is read back from the model after the click, not written into the test. The
        // check against high then proves that the click changed something.
        const long reset = Param(k.param);
        EXPECT_NE(reset, high) << k.index;
        EXPECT_EQ(knob->GetIntValue(), reset) << k.index;
        if (k.param >= 18) {
            EXPECT_EQ(reset, 0) << "an offset's default adds nothing: " << k.index;
        }
    }
}

TEST_F(ExpansionStripTest, TheEditionsRestrictionsHoldAtEveryRedraw) {
    // The second pass matters: the first one ends by setting parameter 5, the solo state, to 0 in
    // the model, and the solo switch must still read 1 and stay disabled after the next Refresh.
    for (int redraw = 0; redraw < 2; ++redraw) {
        strip->Refresh(true);
        EXPECT_FALSE(strip->GetKnob(3)->IsEnabled()) << "resonance offset";
        EXPECT_FLOAT_EQ(strip->GetKnob(3)->GetDisabledAlpha(), 0.15f);
        EXPECT_FALSE(strip->GetSwitch(CN6ContainerExpansionTrack::kSwitchSolo)->IsEnabled());
        EXPECT_EQ(strip->GetSwitch(CN6ContainerExpansionTrack::kSwitchSolo)->GetIntValue(), 1);
        EXPECT_FALSE(strip->GetSwitch(CN6ContainerExpansionTrack::kSwitchMute)->IsEnabled());
        EXPECT_TRUE(strip->GetSwitch(CN6ContainerExpansionTrack::kSwitchIfx)->IsEnabled());
        const tagWynSystemMenu* out = strip->GetOutputMenu()->MacGetSystemMenu();
        // Of the nine output entries, 0 to 2 can be chosen; the others are listed but greyed.
        for (int i = 0; i < 9; ++i) EXPECT_EQ(out->items[i].enabled, i < 3) << i;
        model->SetTrackParameter(0, 5, 0, 0, nullptr);
    }
    // A resonance notification still shows on the disabled knob.
    strip->OnN6HostTrackParamResonanceChanged(0, 9);
    EXPECT_EQ(strip->GetKnob(3)->GetIntValue(), 9);
    EXPECT_EQ(std::string(strip->GetKnob(3)->GetValueText()), "\x02" "09");
}

TEST_F(ExpansionStripTest, InsertEffectSwitchTogglesAndCommandClickResets) {
    const long ifx = Param(6);
    Click(X(64 + 5), Y(15 + 5));
    // The expected value is the old one with its lowest bit flipped, so the test does not depend
    // on whether the effect starts on or off.
    EXPECT_EQ(Param(6), ifx ^ 1);
    model->SetTrackParameter(0, 0, 0, 17, nullptr);
    CommandClick(X(119 + 17), Y(22 + 5));
    model->SetTrackParameter(0, 18, 0, 0, nullptr);
    // This is the level the Command-click left. Below, the level is set to 17 again and reset
    // through the model's own call; both ways must agree, and the result must not be 17, or a
    // click that did nothing would pass.
    const long level = Param(0);
    model->SetTrackParameter(0, 0, 0, 17, nullptr);
    model->SetTrackInitializeParameter(0, 0, nullptr);
    EXPECT_EQ(Param(0), level) << "Command-click gave the model's default";
    EXPECT_NE(level, 17);
    model->SetTrackParameter(0, 21, 0, -20, nullptr);
    CommandClick(X(225 + 17), Y(128 + 5));
    EXPECT_EQ(Param(21), 0);
}

TEST_F(ExpansionStripTest, RightClicksOnLevelAndPanShowNoMenu) {
    RightClick(X(119 + 17), Y(22 + 17));
    RightClick(X(172 + 17), Y(22 + 17));
    EXPECT_TRUE(ShownMenus().empty());
}

TEST_F(ExpansionStripTest, ControllerMenuTicksTheAssignmentAndAssignsOrRemoves) {
    const long cutoff = 19;
    model->SetTrackParamCC(cutoff, 74);
    ASSERT_EQ(model->GetTrackParamCC(cutoff), 74);
    // "None".
    RightClick(X(172 + 17), Y(128 + 17), {0, 0});
    ASSERT_EQ(ShownMenus().size(), 1u);
    // The reference is used up before the next right-click adds a menu to the list; the later
    // checks fetch back() afresh.
    const pagetest::ShownMenu& m = ShownMenus()[0];
    EXPECT_EQ(m.id, 2);
    EXPECT_EQ(m.captions[0], "Control Change");
    EXPECT_EQ(m.captions[1], "Learn");
    ASSERT_EQ(m.subChecked.size(), 97u);
    // "None" takes entry 0, so controller n sits at n + 1: 74 at 75, and 10 at 11 further down.
    // The tick is still there although the assignment is gone by now, because the record holds the
    // menu as it was shown.
    EXPECT_TRUE(m.subChecked[75]) << "CC74 ticked";
    EXPECT_FALSE(m.subChecked[0]);
    EXPECT_EQ(model->GetTrackParamCC(cutoff), -1);
    // Controller 10 on the attack offset.
    RightClick(X(119 + 17), Y(181 + 17), {0, 11});
    EXPECT_EQ(model->GetTrackParamCC(22), 10);
    EXPECT_TRUE(ShownMenus().back().subChecked[0]) << "nothing assigned: None ticked";
    // Nothing chosen changes nothing.
    RightClick(X(119 + 17), Y(181 + 17));
    EXPECT_EQ(model->GetTrackParamCC(22), 10);
}

TEST_F(ExpansionStripTest, TheLearnItemArmsLearningOfItsParameter) {
    // The learn item's answer is 2 x 65536 + 1: command 513.
    ASSERT_EQ(model->GetControlMapLayerType(), -1);
    // The click lands on knob 7, and entry 1 is the learn item. The learn index checked below is
    // that knob's parameter id, 23, not its number on the strip.
    RightClick(X(172 + 17), Y(181 + 17), {1});
    EXPECT_EQ(model->IsLearnShown(0), 1) << "learning armed";
    EXPECT_EQ(model->GetControlMapLayerType(), 1) << "the learning overlay is asked for";
    EXPECT_EQ(m_manager.m_iLearnIndex.load(), 23);
    EXPECT_EQ(m_manager.m_iLearnState.load(), 2);
    EXPECT_TRUE(m_manager.m_bLearnArmed.load());
    EXPECT_TRUE(m_manager.m_bLearnAssign.load());
    // Another knob still offers to learn; the armed one offers to cancel.
    RightClick(X(119 + 17), Y(181 + 17));
    EXPECT_EQ(ShownMenus().back().captions[1], "Learn");
    // The same entry 1 now cancels. Its caption was recorded before the choice took effect, so it
    // can still be checked after learning has ended.
    RightClick(X(172 + 17), Y(181 + 17), {1});
    EXPECT_EQ(ShownMenus().back().captions[1], "Cancel Learn Controller");
    EXPECT_EQ(model->IsLearnShown(0), 0) << "cancelled";
    EXPECT_EQ(m_manager.m_iLearnIndex.load(), -1);
    EXPECT_EQ(m_manager.m_iLearnState.load(), 0);
    EXPECT_EQ(model->GetControlMapLayerType(), -1) << "the learning overlay closes";
}

}  // namespace

namespace {

TEST_F(ExpansionStripTest, KnobDragsAreHostGesturesOfTrackZero) {
    // Drops what was recorded earlier, since the whole list is compared below.
    owner.Take();
    Turn(strip->GetKnob(0), 17, 5, 2);   // level: 1 + 0
    Turn(strip->GetKnob(4), 17, 5, 2);   // cutoff offset: 1 + 6
    Turn(strip->GetKnob(9), 17, 5, -2);  // dry/effect offset: 1 + 12
    // The order counts as well: each drag closes its gesture before the next one opens. The size
    // and direction of a drag leave no trace, so +2 and -2 both give a single begin and end.
    const std::vector<std::string> want = {"begin 1", "end 1", "begin 7", "end 7", "begin 13", "end 13"};
    EXPECT_EQ(owner.Take(), want);
}

TEST_F(ExpansionStripTest, ThePointingHandShowsOverEditableControlsButTheHeldSolo) {
    Hover(X(119 + 17), Y(22 + 17));
    EXPECT_EQ(Cursor(), 10);
    // A point inside the solo switch, which is disabled in this mode, so the cursor has to fall
    // back from 10 to 0.
    Hover(X(12 + 5), Y(15 + 5));
    EXPECT_EQ(Cursor(), 0) << "solo is held in Program mode";
    Hover(X(64 + 5), Y(15 + 5));
    EXPECT_EQ(Cursor(), 10) << "the insert-effect switch";
}

}  // namespace
