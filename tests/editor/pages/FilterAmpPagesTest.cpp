// The VDF and VDA pages on the real model: every control against the
// program parameter it edits (gesture to setter, notification back to the
// control, also from another thread), the other track ignored, Command-click
// resets, the empty part and the single program veiled, the EG graph's
// mapping, the centre key's typed names and note capture, the EG row whole
// above the graph, and the pages' pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/layers/CN6LayerManager.h"
#include "editor/pages/CN6ContainerMgVda.h"
#include "editor/pages/CN6ContainerMgVdf.h"
#include "editor/pages/CN6ContainerVda1.h"
#include "editor/pages/CN6ContainerVda2.h"
#include "editor/pages/CN6ContainerVdf1.h"
#include "editor/pages/CN6ContainerVdf2.h"
#include "editor/pages/N6FilterAmpGeometry.h"
#include "tests/editor/pages/PageHarness.h"
#include "tests/support/PictureChecks.h"

namespace {

using Page = CN6ContainerFilterAmpBase;

constexpr int kModeMulti = 1;
// The pages under test edit kTrack, the current track. kOtherTrack takes the writes and note
// messages that must either be ignored, like a knob's value, or be shown whatever their track,
// like a captured centre-key note.
constexpr long kTrack = 2, kOtherTrack = 5;

// The model's defaults of each section's parameters, by offset.
constexpr long kVdfDefault[25] = {99, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 49, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1};
// Both tables are indexed by the offset that KnobParam returns, not by the model's parameter
// number. In VDF 1, which starts at 77, index 11 is parameter 88 with default 49, and the graph's
// Command-click test expects that same 49. The closing run of ones belongs to the slide switches,
// which reset to 1, midway between minus (0) and plus (2).
constexpr long kVdaDefault[21] = {99, 0, 0, 0, 0, 0, 0, 99, 49, 99, 0, 99, 0, 1, 1, 1, 1, 1, 1, 1, 1};

// Only constructs the page. Nothing is on the layer until the caller runs Create, so the
// failed-creation test can check Create's result itself instead of going through Open. The default
// case stands for VDA 2 and gives every path a return value.
std::unique_ptr<Page> Make(Page::Section s) {
    switch (s) {
        case Page::kVdf1: return std::make_unique<CN6ContainerVdf1>();
        case Page::kVdf2: return std::make_unique<CN6ContainerVdf2>();
        case Page::kVda1: return std::make_unique<CN6ContainerVda1>();
        default: return std::make_unique<CN6ContainerVda2>();
    }
}
// The section's value is used directly as the index, so the enumerators must stay 0 to 3 in this
// order.
const char* Name(Page::Section s) {
    static const char* const kNames[4] = {"VDF 1", "VDF 2", "VDA 1", "VDA 2"};
    return kNames[s];
}
// The order matters to the tests that open all four pages at once: they take pages[0] as VDF 1 and
// pages[1] as VDF 2.
constexpr Page::Section kSections[4] = {Page::kVdf1, Page::kVdf2, Page::kVda1, Page::kVda2};

// Sets up Multi mode with eight initialized parts and kTrack as the current one, then offers short
// forms for reading and writing parameters and for aiming gestures at a control. A Set on the
// test's own thread reaches the open page's controls at once; the same Set inside OnOtherThread
// shows only after Tick. Most tests here are built on that difference.
class FilterAmpPagesTest : public pagetest::PageHarness {
protected:
    bool OnRightLayer() const override { return true; }
    void SetUp() override {
        PageHarness::SetUp();
        model->SetMode(kModeMulti, true);
        for (int t = 0; t < 8; ++t) model->InitializePart(t);
        model->SetCurTrackNum(kTrack);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against the
        // wrong track or an empty part.
        ASSERT_EQ(model->GetCurTrackNum(), kTrack);
        ASSERT_TRUE(model->IsClearable(kTrack));
        SetOscMode(kTrack, 1);
        SetOscMode(kOtherTrack, 1);
    }
    void SetOscMode(long track, long mode) { model->SetProgramParameter(track, 0, mode, 0, nullptr, true); }
    // Creates the page on the layer, hands ownership to the harness through Adopt and lets one
    // tick pass, so pending redraws are done before a test looks. The returned pointer is borrowed
    // and must not be used after Drop.
    Page* Open(Page::Section s) {
        auto page = Make(s);
        EXPECT_TRUE(page->Create(&m_layer, model.get())) << Name(s);
        Page* p = Adopt(std::move(page));
        Tick();
        return p;
    }
    long Param(long id, long track = kTrack) { return model->GetProgramParameter(track, id, 0, nullptr); }
    void Set(long id, long v, long track = kTrack) { model->SetProgramParameter(track, id, 0, v, nullptr, true); }
    static long Default(const Page* p, int k) { return p->IsVdf() ? kVdfDefault[k] : kVdaDefault[k]; }
    // Builds the text a knob should show. A signed knob puts a sign glyph first, character 4 below
    // zero and character 2 otherwise, so zero counts as positive; then come at least two digits.
    // For example -5 gives "\x04" "05", 16 gives "\x02" "16", and an unsigned 7 gives "07".
    static std::string KnobText(long v, bool isSigned) {
        char t[24];  // room for any long, though a knob's value has a few digits
        if (isSigned)
            std::snprintf(t, sizeof t, "%c%02ld", v < 0 ? 4 : 2, v < 0 ? -v : v);
        else
            std::snprintf(t, sizeof t, "%02ld", v);
        return t;
    }
    static void Centre(const CWynControl* c, int* x, int* y) {
        *x = c->GetXPos() + c->GetWidth() / 2;
        *y = c->GetYPos() + c->GetHeight() / 2;
    }
    void CommandClickOn(const CWynControl* c) {
        int x, y;
        Centre(c, &x, &y);
        CommandClick(x, y);
    }
};

// Every knob: where it stands, what a drag sets, what it shows of the
// model (now, from another thread at the next tick, not for another
// track), and what a Command-click resets.
TEST_F(FilterAmpPagesTest, EveryKnobIsBoundToItsParameter) {
    for (Page::Section s : kSections) {
        Page* p = Open(s);
        for (int i = 0; i < p->KnobCount(); ++i) {
            if (p->IsVdf() && i == Page::kResoKnob) continue;  // greyed in this edition
            // k is the offset within the section and serves the default tables; id is the model's
            // own number and serves Param and Set. Mixing them up would read another parameter.
            const int k = p->KnobParam(i);
            const long id = p->ParamId(k);
            CPaxCtrlKnob* knob = p->GetKnob(i);
            const bool isSigned = knob->GetMinIntValue() < 0;
            SCOPED_TRACE(std::string(Name(s)) + " knob " + std::to_string(i));
            EXPECT_EQ(knob->GetXPos(), p->GetOffsetX() + (p->IsVdf() ? N6FilterAmpGeometry::Vdf::kKnobs[i].x
                                                                      : N6FilterAmpGeometry::Vda::kKnobs[i].x));
            Set(id, 10);
            Turn(knob, 17, 5, 3);
            // The same turn moves a signed knob twice as far as an unsigned one, so from 10 the
            // expected value is 16 or 13.
            const long want = 10 + (isSigned ? 6 : 3);
            EXPECT_EQ(Param(id), want);
            EXPECT_EQ(knob->GetIntValue(), want);
            EXPECT_EQ(std::string(knob->GetValueText()), KnobText(want, isSigned));
            if (isSigned) {
                Set(id, -5);
                EXPECT_EQ(std::string(knob->GetValueText()), "\x04" "05");
            }
            OnOtherThread([&] { Set(id, 7); });
            // The knob still holds -5 if signed or 13 if not, so a 7 here could only come from a
            // redraw on the wrong thread.
            EXPECT_NE(knob->GetIntValue(), 7) << "nothing touched off the editor's thread";
            Tick();
            EXPECT_EQ(knob->GetIntValue(), 7);
            EXPECT_EQ(std::string(knob->GetValueText()), KnobText(7, isSigned));
            Set(id, 33, kOtherTrack);
            // The tick gives a wrongly raised refresh flag the chance to show 33 before the knob
            // is checked.
            Tick();
            EXPECT_EQ(knob->GetIntValue(), 7) << "another track's change";
            CommandClickOn(knob);
            EXPECT_EQ(Param(id), Default(p, k));
            EXPECT_EQ(knob->GetIntValue(), Default(p, k));
        }
        // The page goes before the next section opens, so gestures and notifications in each round
        // meet one page only.
        Drop(p);
    }
}

TEST_F(FilterAmpPagesTest, TypedKnobEntryGoesToTheModelAsANumber) {
    Page* p = Open(Page::kVdf1);
    CPaxCtrlKnob* cutoff = p->GetKnob(0);
    int x, y;
    Centre(cutoff, &x, &y);
    DoubleClick(x, y);
    ASSERT_TRUE(cutoff->IsEditing());
    // Three backspaces clear the old text, which is at most two digits for this knob's range of
    // values, and Type also confirms the entry: nothing else ends the edit before the model is
    // read.
    Type("\b\b\b42");
    EXPECT_EQ(Param(77), 42);
    EXPECT_EQ(std::string(cutoff->GetValueText()), "42");
}

TEST_F(FilterAmpPagesTest, SlideSwitchesSetTheirPolarityAndReset) {
    for (Page::Section s : kSections) {
        Page* p = Open(s);
        for (int i = 0; i < Page::kSlideCount; ++i) {
            SCOPED_TRACE(std::string(Name(s)) + " slide " + std::to_string(i));
            CWynCtrlSlideSwitch* slide = p->GetSlide(i);
            const long id = p->ParamId(p->SlideParam(i));
            // Clicks land 2 pixels inside the top and bottom edges, so each hits an outer position
            // of the switch and not the middle one.
            const int x = slide->GetXPos() + 7, top = slide->GetYPos();
            Click(x, top + 2);
            EXPECT_EQ(Param(id), 2) << "the top is plus";
            EXPECT_EQ(slide->GetIntValue(), 2);
            Click(x, top + slide->GetHeight() - 2);
            EXPECT_EQ(Param(id), 0) << "the bottom is minus";
            OnOtherThread([&] { Set(id, 1); });
            EXPECT_EQ(slide->GetIntValue(), 0);
            Tick();
            EXPECT_EQ(slide->GetIntValue(), 1);
            // Moves the value off 1 first, since the reset is expected to give 1 and would
            // otherwise change nothing.
            Set(id, 2);
            CommandClickOn(slide);
            EXPECT_EQ(Param(id), 1);
        }
        Drop(p);
    }
    // Velocity slides come first, keyboard tracking second.
    Page* vdf = Open(Page::kVdf1);
    // Slide 0 edits parameter 98 and slide 4 edits 94, so the order on the page is not the order
    // in the model. Code that goes from a slide to its parameter has to use SlideParam.
    EXPECT_EQ(vdf->ParamId(vdf->SlideParam(0)), 77 + 21);
    EXPECT_EQ(vdf->ParamId(vdf->SlideParam(4)), 77 + 17);
}

TEST_F(FilterAmpPagesTest, SelectSwitchesFollowTheModelsPointSelection) {
    for (Page::Section s : kSections) {
        Page* p = Open(s);
        const auto selection = [&] {
            switch (s) {
                case Page::kVdf1: return model->GetCurVdf1EgPointSelect(kTrack);
                case Page::kVdf2: return model->GetCurVdf2EgPointSelect(kTrack);
                case Page::kVda1: return model->GetCurVda1EgPointSelect(kTrack);
                default: return model->GetCurVda2EgPointSelect(kTrack);
            }
        };
        // Graph point for each switch. Point 4 has no switch, because it is the far end of the
        // sustain and moves with point 3's level, so the fourth switch selects point 5.
        static const int kPoint[4] = {1, 2, 3, 5};
        // No switch is clicked twice running, so each click has to change the selection. The round
        // ends on switch 1, which is why the filter is expected to stay at 1 when switch 3 is
        // Command-clicked below.
        for (int i : {2, 0, 3, 1}) {
            SCOPED_TRACE(std::string(Name(s)) + " select " + std::to_string(i));
            int x, y;
            Centre(p->GetSwitch(i), &x, &y);
            Click(x, y);
            EXPECT_EQ(selection(), i);
            EXPECT_EQ(p->GetGraph()->GetSelectedPoint(), kPoint[i]);
            for (int j = 0; j < Page::kSelectCount; ++j) EXPECT_EQ(p->GetSwitch(j)->GetIntValue(), i == j ? 1 : 0);
        }
        // Command-click: the filter's switches do nothing, the amplifier's
        // select as a plain click does.
        int x, y;
        Centre(p->GetSwitch(3), &x, &y);
        CommandClick(x, y);
        EXPECT_EQ(selection(), p->IsVdf() ? 1 : 3) << Name(s);
        Drop(p);
    }
}

// The worked case: point 1 dragged to (L, T) sets the attack time T >> 1,
// then the attack level L - 99, and selects point 0; points 0 and 4 set
// nothing.
TEST_F(FilterAmpPagesTest, GraphPointsMapToTheirParameters) {
    Page* vdf = Open(Page::kVdf1);
    // Starts from the last switch, so the first drag, on point 1, has to move the selection from 3
    // to 0.
    model->SetCurVdf1EgPointSelect(kTrack, 3);
    notes.Take();
    // Each row holds what the graph reports and the two parameters it should become. Graph levels
    // run from 0 to 198 with 99 as zero, so 198 gives 99, 0 gives -99 and 50 gives -49. Times are
    // halved and rounded down, so 197 gives 98.
    struct Drag {
        int point, level, time;
        long timeId, timeValue, levelId, levelValue;
    } drags[] = {
        {1, 150, 77, 86, 38, 87, 51}, {1, 198, 0, 86, 0, 87, 99}, {1, 0, 197, 86, 98, 87, -99},
        {2, 99, 40, 88, 20, 89, 0},   {3, 120, 10, 90, 5, 91, 21}, {5, 50, 198, 92, 99, 93, -49},
    };
    for (const Drag& d : drags) {
        const tagEnvelopeValue v{d.point, d.level, d.time};
        // Calls the page's handler directly with chosen graph values, as a mouse drag could not
        // hit such exact levels and times.
        vdf->OnWynCtrlPtrValueChanged(vdf->GetGraph(), const_cast<tagEnvelopeValue*>(&v));
        EXPECT_EQ(Param(d.timeId), d.timeValue) << d.point;
        EXPECT_EQ(Param(d.levelId), d.levelValue) << d.point;
        // Points 1 to 3 select the switch one below their number; point 5 selects switch 3,
        // because point 4 has none.
        const long sel = d.point == 5 ? 3 : d.point - 1;
        EXPECT_EQ(model->GetCurVdf1EgPointSelect(kTrack), sel);
        // The point and the shadow under it follow the notifications.
        EXPECT_EQ(vdf->GetGraph()->GetValue(d.point).level, d.level);
        // The graph shows the stored time doubled, so an odd time loses its last unit: 77 is
        // stored as 38 and comes back as 76.
        EXPECT_EQ(vdf->GetGraph()->GetValue(d.point).time, (d.time / 2) * 2);
    }
    // Sustain level moves points 3 and 4; point 4's time stays the end.
    Set(91, -20);
    // The stored -20 is drawn at -20 + 99 = 79, and both ends of the sustain line must agree or it
    // would slope.
    EXPECT_EQ(vdf->GetGraph()->GetValue(3).level, 79);
    EXPECT_EQ(vdf->GetGraph()->GetValue(4).level, 79);
    EXPECT_EQ(vdf->GetGraph()->GetValue(4).time, 198);
    const long before = Param(90);
    for (int point : {0, 4}) {
        const tagEnvelopeValue v{point, 10, 10};
        vdf->OnWynCtrlPtrValueChanged(vdf->GetGraph(), const_cast<tagEnvelopeValue*>(&v));
    }
    EXPECT_EQ(Param(90), before);
    // Had point 4 been mapped to the sustain level, the 10 sent above would have been stored as 10
    // - 99 = -89.
    EXPECT_EQ(Param(91), -20);

    // The amplifier: no shift, no doubling, and the release has no level.
    Page* vda = Open(Page::kVda1);
    const tagEnvelopeValue attack{1, 80, 30};
    vda->OnWynCtrlPtrValueChanged(vda->GetGraph(), const_cast<tagEnvelopeValue*>(&attack));
    EXPECT_EQ(Param(133), 30);
    EXPECT_EQ(Param(134), 80);
    const tagEnvelopeValue release{5, 70, 44};
    // The level of 70 sent with the release has no parameter to go to. Only the time 44 is stored,
    // and the graph puts the point back at level 0.
    vda->OnWynCtrlPtrValueChanged(vda->GetGraph(), const_cast<tagEnvelopeValue*>(&release));
    EXPECT_EQ(Param(139), 44);
    EXPECT_EQ(vda->GetGraph()->GetValue(5).level, 0) << "the release point sits at the bottom";
    EXPECT_EQ(model->GetCurVda1EgPointSelect(kTrack), 3);
    EXPECT_EQ(vda->GetGraph()->m_iTimeOnlyPoint, 5);
}

TEST_F(FilterAmpPagesTest, ARealDragOnPointOneSelectsItWithToolTipsOnOrOff) {
    // The same drag runs with global parameter 17, the tool-tip setting, off and on, to show that
    // the tip appearing during the drag does not get in its way.
    for (long tips : {0L, 1L}) {
        model->SetGlobalParameter(17, 0, tips, nullptr);
        Page* vdf = Open(Page::kVdf1);
        model->SetCurVdf1EgPointSelect(kTrack, 2);
        Set(86, 20);
        Set(87, 0);
        CN6CtrlEnvelopeGraph* g = vdf->GetGraph();
        // The graph's origin plus the point's own position gives window coordinates. They are read
        // after the two Set calls, because those move point 1.
        const int x = g->GetParam().x + g->GetPosition(1).x, y = g->GetParam().y + g->GetPosition(1).y;
        Press(x, y);
        // Moves one pixel at a time with the button held, as a hand would. Smaller y is higher on
        // the screen, so the level has to rise from 0.
        for (int i = 1; i <= 12; ++i) MoveHeld(x, y - i);
        Release(x, y - 12);
        EXPECT_GT(Param(87), 0) << "dragged up";
        EXPECT_EQ(model->GetCurVdf1EgPointSelect(kTrack), 0);
        if (tips) {
            long tx = 0, ty = 0;
            m_manager.GetToolTipPosition(&tx, &ty);
            EXPECT_EQ(tx, 307);
            EXPECT_EQ(ty, 141);
        }
        Drop(vdf);
    }
}

TEST_F(FilterAmpPagesTest, CommandClickOnAGraphPointResetsItsTwoParameters) {
    Page* vdf = Open(Page::kVdf1);
    model->SetCurVdf1EgPointSelect(kTrack, 3);
    // Both values are moved off their defaults of 49 and 0 so that the reset can be seen.
    Set(88, 70);
    Set(89, -40);
    CN6CtrlEnvelopeGraph* g = vdf->GetGraph();
    CommandClick(g->GetParam().x + g->GetPosition(2).x, g->GetParam().y + g->GetPosition(2).y);
    EXPECT_EQ(Param(88), 49);
    EXPECT_EQ(Param(89), 0);
    EXPECT_EQ(model->GetCurVdf1EgPointSelect(kTrack), 1) << "VDF 1 selects the point";
    EXPECT_EQ(vdf->GetSwitch(1)->GetIntValue(), 1);

    Page* vda = Open(Page::kVda1);
    model->SetCurVda1EgPointSelect(kTrack, 0);
    Set(139, 60);
    CN6CtrlEnvelopeGraph* a = vda->GetGraph();
    // The release point is looked up after its time is set to 60, as that time decides where it
    // stands.
    CommandClick(a->GetParam().x + a->GetPosition(5).x, a->GetParam().y + a->GetPosition(5).y);
    EXPECT_EQ(Param(139), 0);
    EXPECT_EQ(model->GetCurVda1EgPointSelect(kTrack), 0) << "the amplifier keeps its selection";
}

// Typed names: "C4" 60, "C#4" 61, "200" 127; "-" and "#" set nothing. Every
// centre-key field takes only note-name characters.
TEST_F(FilterAmpPagesTest, CentreKeyTakesNoteNamesInEverySection) {
    for (Page::Section s : kSections) {
        Page* p = Open(s);
        const long id = p->ParamId(p->CentreKeyParam());
        CWynCtrlCharEditText* field = p->GetCentreKey();
        SCOPED_TRACE(Name(s));
        EXPECT_EQ(field->GetXPos(), p->GetOffsetX() + 149);
        // The cases run in order and share one parameter: "-3" and "#" are expected to leave the
        // 127 stored by "200". Note names count twelve keys to an octave from C-1 at 0, so C4 is 5
        // * 12 = 60 and g9 is 10 * 12 + 7 = 127.
        const struct {
            const char* text;
            long want;
        } cases[] = {{"C4", 60}, {"C#4", 61}, {"200", 127}, {"-3", 127}, {"#", 127}, {"g9", 127}, {"C-1", 0}};
        for (const auto& c : cases) {
            p->OnWynCtrlPtrValueChanged(field, const_cast<char*>(c.text));
            EXPECT_EQ(Param(id), c.want) << c.text;
        }
        Set(id, 60);
        // A natural note has a blank where the sharp sign would stand, so the text is three
        // characters long.
        EXPECT_STREQ(static_cast<const char*>(field->GetPtrValue()), "C 4");
        EXPECT_EQ(field->GetIntValue(), 60);
        // Typed through the keyboard: letters outside note names are
        // dropped ("xD#3" unfiltered would read as octave 0 of nothing, 12).
        int x, y;
        Centre(field, &x, &y);
        DoubleClick(x, y);
        ASSERT_TRUE(field->IsInEdit());
        Type("\b\b\bxD#3");
        // With the x dropped, D#3 reads as 4 * 12 + 3 = 51.
        EXPECT_EQ(Param(id), 51);
        CommandClickOn(field);
        EXPECT_EQ(Param(id), 0);
        Drop(p);
    }
}

// A note captured on the audio thread only flags; the field shows it at
// the next tick and the parameter changes only when the text is confirmed.
TEST_F(FilterAmpPagesTest, CentreKeyNoteCaptureFromTheAudioThreadWaitsForTheTick) {
    for (Page::Section s : kSections) {
        Page* p = Open(s);
        const long id = p->ParamId(p->CentreKeyParam());
        Set(id, 48);
        CWynCtrlCharEditText* field = p->GetCentreKey();
        int x, y;
        Centre(field, &x, &y);
        // Opening the field for typing also starts note capture in the model. Each section has its
        // own capture flag, hence the choice below.
        DoubleClick(x, y);
        const bool capturing = s == Page::kVdf1   ? model->IsVdf1KbdTrackCenterReceivedNoteOn()
                               : s == Page::kVdf2 ? model->IsVdf2KbdTrackCenterReceivedNoteOn()
                               : s == Page::kVda1 ? model->IsVda1KbdTrackCenterReceivedNoteOn()
                                                  : model->IsVda2KbdTrackCenterReceivedNoteOn();
        EXPECT_TRUE(capturing) << Name(s);
        // Calls the listener method directly from another thread with note 64, E 4. The track
        // passed is not the page's own, as capture is expected to take a note from any track.
        OnOtherThread([&] {
            switch (s) {
                case Page::kVdf1: p->OnN6HostNoteOnInVdf1KbdTrackCenterChanged(kOtherTrack, 64); break;
                case Page::kVdf2: p->OnN6HostNoteOnInVdf2KbdTrackCenterChanged(kOtherTrack, 64); break;
                case Page::kVda1: p->OnN6HostNoteOnInVda1KbdTrackCenterChanged(kOtherTrack, 64); break;
                default: p->OnN6HostNoteOnInVda2KbdTrackCenterChanged(kOtherTrack, 64); break;
            }
        });
        EXPECT_EQ(field->GetIntValue(), 48) << "nothing drawn off the editor's thread";
        Tick();
        EXPECT_EQ(field->GetIntValue(), 64) << "any track's note shows";
        EXPECT_STREQ(static_cast<const char*>(field->GetPtrValue()), "E 4");
        EXPECT_EQ(Param(id), 48) << "not set before it is confirmed";
        // Types no characters and only confirms, so the captured 64 already in the field is what
        // gets stored.
        Type("");
        EXPECT_EQ(Param(id), 64);
        Drop(p);
    }
}

TEST_F(FilterAmpPagesTest, ResonanceStaysGreyedInEveryState) {
    for (Page::Section s : {Page::kVdf1, Page::kVdf2}) {
        Page* p = Open(s);
        // The second refresh would catch a redraw that enables the two controls again after the
        // first one greyed them.
        for (int refresh = 0; refresh < 2; ++refresh) {
            p->Refresh(true);
            EXPECT_FALSE(p->GetKnob(Page::kResoKnob)->IsEnabled());
            EXPECT_FALSE(p->GetSwitch(Page::kResoSwitch)->IsEnabled());
            EXPECT_FLOAT_EQ(p->GetKnob(Page::kResoKnob)->GetDisabledAlpha(), 0.1f);
            EXPECT_FLOAT_EQ(p->GetSwitch(Page::kResoSwitch)->GetDisabledAlpha(), 0.3f);
            EXPECT_TRUE(p->GetKnob(0)->IsEnabled());
        }
        const long reso = p->ParamId(2);
        const long before = Param(reso);
        CommandClickOn(p->GetKnob(Page::kResoKnob));
        EXPECT_EQ(Param(reso), before);
        Drop(p);
    }
}

// An empty part: every control greyed and the page veiled; the values a
// performance offset moves are not shown until the part returns, the
// others are.
TEST_F(FilterAmpPagesTest, AnEmptyPartIsVeiledAndTakesOnlyItsPlainValues) {
    Page* pages[4];
    for (int i = 0; i < 4; ++i) pages[i] = Open(kSections[i]);
    model->ClearPart(kTrack, true);
    ASSERT_FALSE(model->IsClearable(kTrack));
    Tick();
    for (Page* p : pages) {
        SCOPED_TRACE(Name(p->GetSection()));
        for (int i = 0; i < p->KnobCount(); ++i) EXPECT_FALSE(p->GetKnob(i)->IsEnabled());
        for (int i = 0; i < Page::kSlideCount; ++i) EXPECT_FALSE(p->GetSlide(i)->IsEnabled());
        EXPECT_FALSE(p->GetCentreKey()->IsEnabled());
        EXPECT_FALSE(p->GetGraph()->IsEnabled());
        // Reads one pixel near the page's left edge from the offscreen picture. The check below
        // takes bits 16 to 23, one colour channel, and wants it under 0x20.
        const uint32_t veiled =
            m_layer.GetOffscreen()->GetBitmap()->GetPixel(p->GetOffsetX() + 2, p->GetOffsetY() + 150);
        EXPECT_LT((veiled >> 16) & 0xFF, 0x20u) << "darkened";
    }
    Page* vdf = pages[0];
    // The new value is 5, or 6 if the cutoff is already 5, so it always differs and an unwanted
    // update of the knob would show.
    const long cutoff = Param(77);
    vdf->OnN6HostProgParamVdf1CutoffChanged(kTrack, cutoff == 5 ? 6 : 5, 5);
    Set(77, cutoff == 5 ? 6 : 5);
    EXPECT_EQ(vdf->GetKnob(0)->GetIntValue(), cutoff) << "three-argument notifications wait";
    // Parameter 80 is VDF 1's centre key, whose notification carries no performance offset, so its
    // field follows even while the page is veiled.
    Set(80, 90);
    EXPECT_EQ(vdf->GetCentreKey()->GetIntValue(), 90) << "plain ones still show";
}

TEST_F(FilterAmpPagesTest, TheSecondSectionIsVeiledUnlessTheProgramIsDouble) {
    for (long mode : {0L, 2L, 1L}) {
        SetOscMode(kTrack, mode);
        Page* pages[4];
        for (int i = 0; i < 4; ++i) pages[i] = Open(kSections[i]);
        for (Page* p : pages) {
            const bool second = p->GetSection() == Page::kVdf2 || p->GetSection() == Page::kVda2;
            // The first sections are expected to be live in any mode, the second ones in mode 1
            // only.
            const bool live = !second || mode == 1;
            EXPECT_EQ(p->GetKnob(p->IsVdf() ? 0 : 1)->IsEnabled(), live) << Name(p->GetSection()) << " mode " << mode;
            EXPECT_EQ(p->GetGraph()->IsEnabled(), live);
        }
        // VDF 2's cutoff is a performance value: not shown while greyed.
        const long cutoff2 = Param(102);
        Set(102, cutoff2 == 3 ? 4 : 3);
        EXPECT_EQ(pages[1]->GetKnob(0)->GetIntValue(), mode == 1 ? Param(102) : cutoff2);
        for (Page* p : pages) Drop(p);
    }
}

TEST_F(FilterAmpPagesTest, OscillatorModeChangesRedrawTheWholePageAtTheNextTick) {
    SetOscMode(kTrack, 0);
    Page* vdf2 = Open(Page::kVdf2);
    EXPECT_FALSE(vdf2->GetKnob(0)->IsEnabled());
    OnOtherThread([&] { SetOscMode(kTrack, 1); });
    EXPECT_FALSE(vdf2->GetKnob(0)->IsEnabled());
    Tick();
    EXPECT_TRUE(vdf2->GetKnob(0)->IsEnabled());
}

// A page whose creation fails leaves nothing behind: no control on the
// layer, no listener.
TEST_F(FilterAmpPagesTest, AFailedCreationLeavesNothingRegistered) {
    const int controls = m_layer.GetNumControls();
    // Taking the bitmaps away makes Create fail partway, which tests its clean-up. The control
    // count was read beforehand so that it can be compared after each failure.
    CN6ResourceManager::DestroyInstance();  // every bitmap gone: the knobs refuse
    for (Page::Section s : kSections) {
        // The page is not adopted by the harness; it is destroyed at the end of each round, after
        // its failed Create has been checked.
        auto page = Make(s);
        EXPECT_FALSE(page->Create(&m_layer, model.get())) << Name(s);
        EXPECT_EQ(m_layer.GetNumControls(), controls);
        EXPECT_EQ(model->GetListenerCount(), m_iBaselineListeners);
        EXPECT_EQ(page->GetKnob(0), nullptr);
    }
    // The resource manager is a single shared instance, so it has to be put back for whatever runs
    // next. The checks in the loop are EXPECTs, which do not leave the function, so this line is
    // reached even when one fails.
    ASSERT_TRUE(CN6ResourceManager::CreateInstance());
}

TEST_F(FilterAmpPagesTest, ThePointingHandShowsOverEveryControl) {
    Page* p = Open(Page::kVdf1);
    // One control of each kind. The list names its element type because the four pointers have
    // different classes and share only the CWynControl base.
    for (CWynControl* c : std::initializer_list<CWynControl*>{p->GetCentreKey(), p->GetKnob(0), p->GetSlide(3),
                                                               p->GetSwitch(2)}) {
        int x, y;
        Centre(c, &x, &y);
        Hover(x, y);
        EXPECT_EQ(Cursor(), 10) << c->GetSubId() << " at " << x << "," << y;
    }
}

// The EG row over the graph reads whole on every section: the point-select
// switches are drawn entire (nothing of the graph or its screen over them),
// they end above the graph, and the "EG n" name beside them is clear.
TEST_F(FilterAmpPagesTest, EgRowStandsWholeAboveTheGraph) {
    for (Page::Section s : kSections) {
        SCOPED_TRACE(Name(s));
        Page* p = Open(s);
        // Paints the window first, since the checks below compare pixels of its image and not the
        // controls' own state.
        m_window.Update(nullptr);
        const CWynBmp& image = m_window.GetImage();
        const CN6CtrlEnvelopeGraph* graph = p->GetGraph();
        ASSERT_NE(graph, nullptr);
        for (int i = 0; i < Page::kSelectCount; ++i) {
            const CWynCtrlSwitch* sw = p->GetSwitch(i);
            EXPECT_LE(sw->GetYPos() + sw->GetHeight(), graph->GetYPos()) << "switch " << i;
            const CWynBmp* strip = CN6ResourceManager::GetInstance()->GetBmp(N6FilterAmpGeometry::kBmpEgSelect[i]);
            ASSERT_NE(strip, nullptr);
            std::string why;
            // Each strip holds two frames of equal height, one above the other. Half the strip's
            // height is one frame, and the switch's value picks frame 0 for off or 1 for on.
            EXPECT_TRUE(n6test::ShowsWhole(image, sw->GetXPos(), sw->GetYPos(), *strip, strip->GetHeight() / 2,
                                           sw->GetIntValue() ? 1 : 0, &why))
                << "switch " << i << ": " << why;
        }
        const CWynCtrlSwitch* first = p->GetSwitch(0);
        const std::string name = std::string("EG ") + (s == Page::kVdf1 || s == Page::kVda1 ? "1" : "2");
        std::string why;
        // The area runs from the page's left edge to the first switch, starting 2 pixels above
        // that switch and 12 high, so it holds the name and none of the switches.
        const n6test::tagPictureArea left{p->GetOffsetX(), first->GetYPos() - 2, first->GetXPos() - p->GetOffsetX(), 12};
        EXPECT_TRUE(n6test::TextReadsClear(image, left, name.c_str(), 1, &why)) << why;
        while (!m_pages.empty()) Drop(m_pages.back().get());
    }
}

// The pictures: page 6 and page 7 with a double program, the filter page
// with a single program and an empty part. Look at them.
TEST_F(FilterAmpPagesTest, Pictures) {
    model->SetGlobalParameter(17, 0, 0, nullptr);
    Set(77, 72);
    Set(81, -30);
    Set(86, 12);
    Set(87, 60);
    Set(88, 40);
    Set(89, -20);
    Set(90, 30);
    Set(91, 10);
    Set(92, 50);
    Set(93, -60);
    Set(80, 60);
    Set(98, 2);
    Set(94, 0);
    Set(128, 48);
    Set(129, -40);
    Set(133, 10);
    Set(135, 35);
    Set(136, 70);
    Set(138, 55);
    Set(139, 40);
    // Page 6 as the layer builds it: VDF 1, VDF 2, then the VDF MG.
    Open(Page::kVdf1);
    Open(Page::kVdf2);
    // Open builds only the four filter and amplifier sections, so the MG page is created and
    // adopted by hand.
    auto mgVdf = std::make_unique<CN6ContainerMgVdf>();
    ASSERT_TRUE(mgVdf->Create(&m_layer, model.get()));
    Adopt(std::move(mgVdf));
    Tick();
    Screenshot("page6-vdf-double");
    // The layer redraws its pages when the program changes under them.
    const auto refreshAll = [&] {
        for (auto& page : m_pages) page->Refresh(false);
        Tick();
    };
    SetOscMode(kTrack, 0);
    refreshAll();
    Screenshot("page6-vdf-single");
    model->ClearPart(kTrack, true);
    refreshAll();
    Screenshot("page6-vdf-empty");
    for (int t = 0; t < 8; ++t) model->InitializePart(t);
    while (!m_pages.empty()) Drop(m_pages.back().get());
    SetOscMode(kTrack, 1);
    // The parts have just been initialized again, so the amplifier values set at the start are
    // entered once more for this picture.
    Set(128, 48);
    Set(129, -40);
    Set(133, 10);
    Set(135, 35);
    Set(136, 70);
    Set(138, 55);
    Set(139, 40);
    Set(141, 2);
    Open(Page::kVda1);
    Open(Page::kVda2);
    auto mgVda = std::make_unique<CN6ContainerMgVda>();
    ASSERT_TRUE(mgVda->Create(&m_layer, model.get()));
    Adopt(std::move(mgVda));
    Tick();
    Screenshot("page7-vda-double");
}

}  // namespace
