// The Easy page on the real model: its controls against the program
// parameters they edit, the graphs' point mapping, the layout each
// oscillator mode shows, linked editing of the two oscillators, the insert
// effects with their arrows' repeat, creation and teardown in every mode,
// and pictures of the page in each oscillator mode.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/pages/CN6ContainerEasy.h"
#include "editor/pages/N6EasyPageGeometry.h"
#include "tests/editor/pages/PageHarness.h"

namespace {

namespace G = N6EasyPageGeometry;
using pagetest::ShownMenus;

// The second row of constants holds the values of program parameter 0, and they double as the
// indices of the page's first three switches.
constexpr int kCombi = 0, kMulti = 1, kProg = 2;
constexpr long kSingle = 0, kDouble = 1, kDrums = 2;

// Builds on the harness's window, layer and model, and keeps one live Easy page. The helpers read
// and write the current track, so a test that needs another mode or track calls MakePage first
// instead of changing the model underneath the page.
class EasyPageTest : public pagetest::PageHarness {
protected:
    bool OnRightLayer() const override { return true; }
    void SetUp() override {
        PageHarness::SetUp();
        MakePage(kProg, kSingle, 0);
    }
    // The mode, the current track and its oscillator mode, then a new page.
    void MakePage(int mode, long oscMode, long track) {
        // The old page goes before the model changes, so it does not receive the notifications of
        // the new setup.
        if (page) {
            Drop(page);
            page = nullptr;
        }
        model->SetMode(mode, true);
        // Program mode has a single part and the other modes eight. In Program mode the track
        // argument is ignored, so callers may pass any number there.
        for (int t = 0; t < (mode == kProg ? 1 : 8); ++t) model->InitializePart(t);
        if (mode != kProg) model->SetCurTrackNum(track);
        model->SetPage(4, true);
        SetOscMode(model->GetCurTrackNum(), oscMode);
        // The oscillator mode is already set here, so the page is created in the mode under test.
        // The Tick and the emptied notes afterwards keep the setup's own changes out of what a
        // test observes. The function has to stay void, because ASSERT_TRUE returns from it on
        // failure.
        auto p = std::make_unique<CN6ContainerEasy>();
        ASSERT_TRUE(p->Create(&m_layer, model.get()));
        page = Adopt(std::move(p));
        Tick();
        notes.Take();
    }
    // The mode travels in the third argument, with 0 in the fourth where SetParam puts its value.
    void SetOscMode(long track, long m) { model->SetProgramParameter(track, 0, m, 0, nullptr, true); }
    long Track() { return model->GetCurTrackNum(); }
    long Param(long id) { return model->GetProgramParameter(Track(), id, 0, nullptr); }
    void SetParam(long id, long v) { model->SetProgramParameter(Track(), id, 0, v, nullptr, false); }
    long Fx(long id) { return model->GetIFxRoutingParameter(Track(), id, 0, nullptr); }
    // The geometry tables are relative to the page. X and Y add its origin, giving the coordinates
    // that controls and mouse events use.
    static int X(int x) { return G::kLeft + x; }
    static int Y(int y) { return G::kTop + y; }
    using PageHarness::Press;
    // A press with the pressed flag, as a switch reports it.
    void Press(CWynControl* c) { page->OnWynCtrlIntValueChanged(c, c->GetIntValue() | static_cast<int>(0x80000000u)); }
    void ToolTips(bool on) { model->SetGlobalParameter(17, 0, on ? 1 : 0, nullptr); }
    // Where the page last asked the layer manager to put its tool tip;
    // (-1, -1) after ForgetToolTip.
    std::pair<long, long> ToolTipAt() const {
        long x = 0, y = 0;
        m_manager.GetToolTipPosition(&x, &y);
        return {x, y};
    }
    void ForgetToolTip() { m_manager.SetToolTipPosition(-1, -1); }
    // What the window shows of the page, row by row.
    std::vector<uint32_t> PagePixels() {
        // Brings the image up to date before it is read. The pixels are stored row by row, so (x,
        // y) is found at (y - top) * width + (x - left).
        m_window.Update(nullptr);
        const tagWynRect& p = page->GetRect();
        std::vector<uint32_t> out;
        for (int y = p.top; y < p.bottom; ++y)
            for (int x = p.left; x < p.right; ++x) out.push_back(m_window.GetImage().GetPixel(x, y));
        return out;
    }

    // The harness owns the page after Adopt and releases it in Drop. A test that drops it itself
    // must also set this to null, or the next MakePage would drop it again.
    CN6ContainerEasy* page = nullptr;
};

// ---- Bindings.

struct KnobBinding {
    // One row ties a knob to the parameter it edits and to an oscillator mode in which the knob is
    // enabled; knob 1 works only in Double.
    int knob;
    long oscMode;
    long param;
};

TEST_F(EasyPageTest, KnobsTurnTheirParameterAndFollowTheModelFromAnyThread) {
    const KnobBinding rows[] = {{0, kSingle, 82}, {1, kDouble, 107}};
    for (const KnobBinding& r : rows) {
        MakePage(kProg, r.oscMode, 0);
        SetParam(r.param, 20);
        CPaxCtrlKnob* knob = page->GetKnob(r.knob);
        EXPECT_EQ(knob->GetXPos(), X(G::kKnobs[r.knob].x));
        EXPECT_EQ(knob->GetYPos(), Y(G::kKnobs[r.knob].y));
        // The last argument is the amount of the turn: 20 + 7 = 27. The value text is padded to
        // two digits, hence "05" further down.
        Turn(knob, 17, 5, 7);
        EXPECT_EQ(Param(r.param), 27) << r.param;
        EXPECT_EQ(std::string(knob->GetValueText()), "27");
        // The model's change on the editor's thread shows at once.
        SetParam(r.param, 5);
        EXPECT_EQ(knob->GetIntValue(), 5);
        EXPECT_EQ(std::string(knob->GetValueText()), "05");
        // From another thread it is recorded and shown at the next tick.
        OnOtherThread([&] { SetParam(r.param, 61); });
        EXPECT_EQ(knob->GetIntValue(), 5) << "no control touched off the editor's thread";
        Tick();
        EXPECT_EQ(knob->GetIntValue(), 61);
        EXPECT_EQ(std::string(knob->GetValueText()), "61");
        // Command-click: the model's default.
        model->SetProgInitializeParameter(0, r.param, nullptr);
        // The default is read from the model instead of being written down here. Adding 13 modulo
        // 100 keeps the value within 0 to 99 and sure to differ (a default of 90 becomes 3), so
        // the reset by Command-click is visible.
        const long def = Param(r.param);
        SetParam(r.param, (def + 13) % 100);
        CommandClick(knob->GetXPos() + 17, knob->GetYPos() + 17);
        EXPECT_EQ(Param(r.param), def);
    }
}

// Bar 0 edits parameter 127 and bar 1 parameter 148. The tool tip's place is cleared before each
// change, so the position read afterwards must come from that change and not from the previous
// bar.
TEST_F(EasyPageTest, LevelBarsSetTheOscillatorLevelsAndShowTheirToolTip) {
    MakePage(kProg, kDouble, 0);
    ToolTips(true);
    for (int bar = 0; bar < 2; ++bar) {
        const long id = bar == 0 ? 127 : 148;
        CPaxCtrlValueBar* b = page->GetBar(bar);
        EXPECT_EQ(b->GetXPos(), X(G::kBars[bar].x));
        ForgetToolTip();
        page->OnWynCtrlIntValueChanged(b, 33);
        EXPECT_EQ(Param(id), 33);
        EXPECT_EQ(ToolTipAt(), std::make_pair(bar == 0 ? 380L : 481L, 93L + G::kTop));
        OnOtherThread([&] { SetParam(id, 71); });
        // The other thread's 71 is only recorded at this point, so the bar keeps 33 until the
        // tick.
        EXPECT_EQ(b->GetIntValue(), 33);
        Tick();
        EXPECT_EQ(b->GetIntValue(), 71);
        page->OnWynCtrlPtrValueChanged(b, const_cast<char*>("12"));
        EXPECT_EQ(Param(id), 71) << "typed text in a level bar changes nothing";
        CommandClick(b->GetXPos() + 20, b->GetYPos() + 5);
        // Command-click takes a level bar to its default, the full 99, and not to 0.
        EXPECT_EQ(Param(id), 99);
    }
}

// The rows share one model and run in order. Link is pressed twice, to go on and off again, and
// kSwitchEdit1 has to follow kSwitchVdaEg2 so that its 0 is a real change from 1. Each row reads
// through a function because the value must be fetched after its press.
TEST_F(EasyPageTest, SwitchesSetTheEasyEditSelections) {
    MakePage(kProg, kDouble, 0);
    struct Row {
        int sw;
        std::function<long()> read;
        long expect;
    } rows[] = {
        {CN6ContainerEasy::kSwitchLink, [&] { return model->GetCurEasyEditLink(0); }, 1},
        {CN6ContainerEasy::kSwitchLink, [&] { return model->GetCurEasyEditLink(0); }, 0},
        {CN6ContainerEasy::kSwitchVdf2, [&] { return model->GetCurEasyEditVdfCutoffResonanceNum(0); }, 1},
        {CN6ContainerEasy::kSwitchVdfEg2, [&] { return model->GetCurEasyEditVdfEgNum(0); }, 1},
        {CN6ContainerEasy::kSwitchVdaEg2, [&] { return model->GetCurEasyEditVdaEgNum(0); }, 1},
        {CN6ContainerEasy::kSwitchEdit1, [&] { return model->GetCurEasyEditVdaEgNum(0); }, 0},
        {CN6ContainerEasy::kSwitchVdfPoint + 2, [&] { return model->GetCurVdf1EgPointSelect(0); }, 2},
        {CN6ContainerEasy::kSwitchVdaPoint + 3, [&] { return model->GetCurVda1EgPointSelect(0); }, 3},
    };
    for (const Row& r : rows) {
        Press(page->GetSwitch(r.sw));
        Tick();
        EXPECT_EQ(r.read(), r.expect) << "switch " << r.sw;
    }
    // The selection shows on the switches after the refresh it requests.
    EXPECT_EQ(page->GetSwitch(CN6ContainerEasy::kSwitchVdfPoint + 2)->GetIntValue(), 1);
    // The graph's points count one higher than the selection, so the selected point 2 is the
    // graph's point 3.
    EXPECT_EQ(page->GetEnvelope(0)->GetCurrentPoint(), 3);
    EXPECT_EQ(page->GetSwitch(CN6ContainerEasy::kSwitchVdaEg1)->GetIntValue(), 1);
    // Switching the oscillator mode sends it in the third argument.
    Press(page->GetSwitch(CN6ContainerEasy::kSwitchDrums));
    EXPECT_EQ(Param(0), kDrums);
}

TEST_F(EasyPageTest, OtherTracksAndEmptyPartsAreIgnored) {
    MakePage(kMulti, kDouble, 2);
    const long before = page->GetKnob(0)->GetIntValue();
    // Track 5 is not the current one. The new value is sure to differ from the knob's, so a
    // wrongly accepted notification would show. The knob is checked before and after the tick,
    // because a notification could act at once or be recorded.
    model->SetProgramParameter(5, 82, 0, (before + 9) % 100, nullptr, false);
    EXPECT_EQ(page->GetKnob(0)->GetIntValue(), before);
    Tick();
    EXPECT_EQ(page->GetKnob(0)->GetIntValue(), before);
    // An empty part: every control disabled and the page veiled.
    model->ClearPart(2, true);
    // The veil and the disabled controls are checked after an explicit refresh, once the part has
    // been cleared.
    page->Refresh(true);
    EXPECT_FALSE(page->GetKnob(0)->IsEnabled());
    EXPECT_FALSE(page->GetBar(0)->IsEnabled());
    EXPECT_FALSE(page->GetEnvelope(0)->IsEnabled());
    EXPECT_FALSE(page->GetFilterGraph()->IsEnabled());
    EXPECT_FALSE(page->GetSwitch(CN6ContainerEasy::kSwitchSingle)->IsEnabled());
}

// Notifications that carry an effective value are not shown on an empty
// part, nor for oscillator 2 outside Double mode: no control is redrawn.
// The same notifications on a part that plays in Double mode redraw their
// control (so each of them does reach the page).
TEST_F(EasyPageTest, EffectiveValueNotificationsRedrawNothingWhereTheyAreNotShown) {
    struct Note {
        const char* name;
        bool insertFx;  // an insert-effect routing id, else a program parameter
        long id;
        // 1 marks a control of oscillator 2, which is expected to redraw only in Double mode.
        // Insert effects carry 0, since they do not depend on the oscillator mode.
        int osc;
    };
    const Note notes[] = {
        {"VDF 1 cutoff", false, 77, 0},          {"VDF 2 cutoff", false, 102, 1},
        {"VDF 1 EG intensity", false, 82, 0},    {"VDF 2 EG intensity", false, 107, 1},
        {"oscillator 1 level", false, 127, 0},   {"oscillator 2 level", false, 148, 1},
        {"VDF 1 EG attack time", false, 86, 0},  {"VDF 2 EG decay time", false, 113, 1},
        {"VDF 2 EG release time", false, 117, 1}, {"VDA 1 EG release time", false, 139, 0},
        {"VDA 2 EG attack time", false, 154, 1}, {"VDA 2 EG decay time", false, 156, 1},
        {"effect 1 dry/wet", true, 2, 0},        {"effect 2 dry/wet", true, 4, 0},
    };
    struct Setup {
        const char* name;
        long oscMode;
        bool empty;
    };
    const Setup setups[] = {{"Double, part plays", kDouble, false}, {"empty part", kDouble, true},
                            {"Single", kSingle, false}};
    const long track = 2;
    for (const Setup& setup : setups) {
        // The page is built on a part that still has its program, and the part is cleared
        // afterwards, so the empty setup covers a page that has lost its program while open.
        MakePage(kMulti, setup.oscMode, track);
        if (setup.empty) {
            model->ClearPart(track, true);
            page->Refresh(false);
        }
        Tick(2);
        for (const Note& n : notes) {
            SCOPED_TRACE(std::string(setup.name) + ": " + n.name);
            // Clears what is pending, then lets one tick pass. If that tick alone drew something,
            // the check after the change could not tell whose drawing it saw, so the test stops
            // there.
            m_window.FlushUpdateRect();
            Tick();
            ASSERT_TRUE(m_window.GetUpdateRects().empty() && m_window.GetUpdateUnion().right == m_window.GetUpdateUnion().left)
                << "nothing drawn without a change";
            if (n.insertFx) {
                const long v = Fx(n.id);
                // Moves by 9 towards the middle, so the value always changes and stays in range:
                // 45 becomes 54 and 99 becomes 90. Setting an equal value might send no
                // notification at all.
                model->SetIFxRoutingParameter(track, n.id, 0, v < 50 ? v + 9 : v - 9, nullptr);
            } else {
                const long v = Param(n.id);
                SetParam(n.id, v < 50 ? v + 9 : v - 9);
            }
            Tick();
            const tagWynRect& u = m_window.GetUpdateUnion();
            // The window reports pending drawing as a list of rectangles and as a union, so both
            // have to be empty before nothing counts as redrawn.
            const bool redrawn = !m_window.GetUpdateRects().empty() || u.right > u.left;
            const bool shown = !setup.empty && (n.osc == 0 || setup.oscMode == kDouble);
            EXPECT_EQ(redrawn, shown);
        }
    }
}

// A notification redraws only the control it names, and never one that a
// cover or the empty-part veil hides: a change the page does not show (its
// notification ignored) is not drawn either when a neighbour's arrives.
TEST_F(EasyPageTest, ANotificationDrawsOnlyItsOwnControlAndNothingCoveredOrVeiled) {
    using Step = std::function<void()>;
    // A program parameter or an insert-effect routing parameter moved.
    const auto prog = [this](long id) -> Step {
        // The step outlives the call that builds it, so it captures the id by value. It reads the
        // parameter when it runs, after MakePage has reset the model.
        return [this, id] {
            const long v = Param(id);
            SetParam(id, v < 50 ? v + 9 : v - 9);
        };
    };
    const auto fx = [this](long id) -> Step {
        return [this, id] {
            const long v = Fx(id);
            // Ids from 9 up are on/off values and are flipped between 0 and 1. The balances below
            // them move by 9, as program parameters do.
            model->SetIFxRoutingParameter(Track(), id, 0, id >= 9 ? v ^ 1 : v < 50 ? v + 9 : v - 9, nullptr);
        };
    };
    const Step multisound2 = [this] {
        // Five further on, wrapping at 400, is sure to be a different multisound, so the change is
        // a real one.
        model->LoadMultiSoundFromGui(Track(), 1, (model->GetMultiSoundOsc2Offset(Track()) + 5) % 400);
    };
    const Step none = [] {};
    enum Drawn { kNothing, kKnob0, kKnob2, kBar0, kVdfGraph, kFilter, kSwitchFx1 };
    // In the rows with two changes, the first is one the page must not show and the second belongs
    // to a neighbour. The page may have taken in the first value without drawing it, and the
    // neighbour's redraw would then bring it to the screen. Rows with a single change use "none"
    // as their first step.
    const struct {
        const char* name;
        int mode;
        long oscMode;
        bool empty;
        Step first, then;
        Drawn drawn;  // the only control whose pixels may change
    } rows[] = {
        {"Single: EG INT 2, then EG INT 1", kProg, kSingle, false, prog(107), prog(82), kKnob0},
        {"Drums: EG INT 2, then EG INT 1", kProg, kDrums, false, prog(107), prog(82), kKnob0},
        {"Single: level 2, then level 1", kProg, kSingle, false, prog(148), prog(127), kBar0},
        {"Single: VDF 2 cutoff, then VDF 1 cutoff", kProg, kSingle, false, prog(102), prog(77), kFilter},
        {"Single: VDF 2 attack time, then VDF 1 attack level", kProg, kSingle, false, prog(111), prog(87), kVdfGraph},
        {"Double: a VDF EG level redraws its graph alone", kProg, kDouble, false, none, prog(112), kVdfGraph},
        {"Single: oscillator 2's multisound under its cover", kProg, kSingle, false, none, multisound2, kNothing},
        {"Multi, empty part: dry/wet 1, then effect 1 on/off", kMulti, kDouble, true, fx(2), fx(9), kNothing},
        {"Multi, empty part: an EG level", kMulti, kDouble, true, none, prog(87), kNothing},
        {"Multi, empty part: EG INT 1, then a VDA EG level", kMulti, kDouble, true, prog(82), prog(134), kNothing},
        {"Multi: dry/wet 1 redraws its greyed knob alone", kMulti, kDouble, false, none, fx(2), kKnob2},
        {"Program: effect 1 on/off redraws its switch alone", kProg, kSingle, false, none, fx(9), kSwitchFx1},
    };
    // The changes made on the editor's thread, and on another (the host's)
    // whose notifications the page records for its next tick.
    for (const bool otherThread : {false, true}) {
        for (const auto& r : rows) {
            SCOPED_TRACE(std::string(r.name) + (otherThread ? ", from another thread" : ""));
            const auto run = [&](const Step& step) {
                if (otherThread)
                    OnOtherThread(step);
                else
                    step();
            };
            // Track 2 applies to the Multi rows only; Program mode keeps its single part.
            MakePage(r.mode, r.oscMode, 2);
            if (r.empty) {
                model->ClearPart(Track(), true);
                page->Refresh(false);
            }
            Tick(2);
            // The picture is taken before the flush, because PagePixels updates the window first.
            // That leaves both the pixels and the pending rectangles clean when the first step
            // runs.
            const std::vector<uint32_t> before = PagePixels();
            m_window.FlushUpdateRect();
            run(r.first);
            Tick();
            run(r.then);
            Tick();
            // Stays empty for kNothing. A rectangle with any area then fails the containment
            // check, and every changed pixel counts as outside.
            tagWynRect allowed{0, 0, 0, 0};
            switch (r.drawn) {
                case kKnob0: page->GetKnob(0)->GetFocusRect(&allowed); break;
                case kKnob2: page->GetKnob(2)->GetFocusRect(&allowed); break;
                case kBar0: page->GetBar(0)->GetFocusRect(&allowed); break;
                case kVdfGraph: page->GetEnvelope(0)->GetFocusRect(&allowed); break;
                case kFilter: page->GetFilterGraph()->GetFocusRect(&allowed); break;
                case kSwitchFx1: page->GetSwitch(CN6ContainerEasy::kSwitchFx1On)->GetFocusRect(&allowed); break;
                case kNothing: break;
            }
            // What was drawn, as the window was asked to show it.
            std::vector<tagWynRect> drawn = m_window.GetUpdateRects();
            const tagWynRect& u = m_window.GetUpdateUnion();
            if (u.right > u.left) drawn.push_back(u);
            for (const tagWynRect& d : drawn)
                EXPECT_TRUE(d.left >= allowed.left && d.right <= allowed.right && d.top >= allowed.top &&
                            d.bottom <= allowed.bottom)
                    << "drawn " << d.left << "," << d.top << " to " << d.right << "," << d.bottom;
            const std::vector<uint32_t> after = PagePixels();
            int outside = 0, inside = 0;
            const tagWynRect& p = page->GetRect();
            for (int y = p.top; y < p.bottom; ++y)
                for (int x = p.left; x < p.right; ++x) {
                    // The same row-by-row order in which PagePixels stores its values. The
                    // rectangle test below leaves out the right and bottom edges, as the loops do.
                    const size_t i = static_cast<size_t>((y - p.top) * (p.right - p.left) + (x - p.left));
                    if (before[i] == after[i]) continue;
                    const bool in = x >= allowed.left && x < allowed.right && y >= allowed.top && y < allowed.bottom;
                    (in ? inside : outside) += 1;
                }
            EXPECT_EQ(outside, 0) << "pixels drawn beyond the notified control";
            // Without this a page that ignored the notification altogether would pass, since it
            // draws nothing outside either.
            if (r.drawn != kNothing) {
                EXPECT_GT(inside, 0) << "the notified control shows its change";
            }
        }
    }
}

// ---- The graphs.

TEST_F(EasyPageTest, AttackPointDraggedTo150And77SetsLevel51AndTime38) {
    MakePage(kProg, kSingle, 0);
    // The fields are point, level and time. The graph's level 99 stands for parameter 0, so 150 -
    // 99 = 51, and time is halved to whole numbers, so 77 gives 38. The way back doubles 38 to 76,
    // and the odd step is lost.
    const tagEnvelopeValue v{1, 150, 77};
    page->OnWynCtrlPtrValueChanged(page->GetEnvelope(0), const_cast<tagEnvelopeValue*>(&v));
    EXPECT_EQ(Param(87), 51);
    EXPECT_EQ(Param(86), 38);
    // And the graph shows it back: level + 99, time x 2.
    EXPECT_EQ(page->GetEnvelope(0)->GetValue(1).level, 150);
    EXPECT_EQ(page->GetEnvelope(0)->GetValue(1).time, 76);
}

// The front curve uses points 0 to 5 and the shadow the same points plus 6. With oscillator 2 in
// front in the VDF graph, point 1 is its attack, while point 7 = 6 + 1 is the attack of oscillator
// 1. The VDA graph has oscillator 1 in front, which reverses the roles: point 11 = 6 + 5 is the
// release of oscillator 2.
TEST_F(EasyPageTest, PointMappingFrontAndShadow) {
    MakePage(kProg, kDouble, 0);
    model->SetCurEasyEditVdfEgNum(0, 1);
    model->SetCurEasyEditVdaEgNum(0, 0);
    model->SetCurEasyEditVdfCutoffResonanceNum(0, 1);
    // Lets the page take up the new selections first, as they decide which oscillator a point
    // belongs to.
    Tick();
    struct Row {
        int graph;  // 0 VDF, 1 VDA, 2 filter
        int point;
        int level, time;
        long timeId, levelId;
        long timeValue, levelValue;
    } rows[] = {
        {0, 1, 0, 37, 111, 112, 18, -99},   // front is osc 2; odd times round down
        {0, 7, 198, 198, 86, 87, 99, 99},   // the shadow is osc 1
        {0, 3, 99, 20, 115, 116, 10, 0},
        {1, 2, 40, 30, 135, 136, 30, 40},   // VDA: values as they are, front osc 1
        {1, 11, 70, 12, 160, -1, 12, 0},    // the shadow's release sets its time only
        // Filter: cutoff x 2; osc 2 in front. This edition keeps the
        // resonance at 0 whatever is dragged.
        {2, 0, 120, 100, 102, 104, 50, 0},
        {2, 1, 99, 198, 77, 79, 99, 0},
    };
    for (const Row& r : rows) {
        if (r.graph < 2) {
            const tagEnvelopeValue v{r.point, r.level, r.time};
            page->OnWynCtrlPtrValueChanged(page->GetEnvelope(r.graph), const_cast<tagEnvelopeValue*>(&v));
        } else {
            const CN6CtrlFilterGraph::tagFilterValue v{r.point, r.level, r.time};
            page->OnWynCtrlPtrValueChanged(page->GetFilterGraph(),
                                           const_cast<CN6CtrlFilterGraph::tagFilterValue*>(&v));
        }
        EXPECT_EQ(Param(r.timeId), r.timeValue) << r.graph << " " << r.point;
        // A levelId of -1 means that the point has no level parameter, so only its time is
        // checked.
        if (r.levelId >= 0) {
            EXPECT_EQ(Param(r.levelId), r.levelValue) << r.graph << " " << r.point;
        }
    }
    // A sustain level moves points 3 and 4 of the shadow together.
    SetParam(91, 50);
    // 50 + 99 = 149 for both ends of the sustain line, and its right end stays at time 198, the
    // edge of the scale.
    EXPECT_EQ(page->GetEnvelope(0)->GetValue(6 + 3).level, 149);
    EXPECT_EQ(page->GetEnvelope(0)->GetValue(6 + 4).level, 149);
    EXPECT_EQ(page->GetEnvelope(0)->GetValue(6 + 4).time, 198);
}

// With tool tips on a dragged point becomes its EG's selected point; with
// them off a drag sets the parameters and nothing else.
TEST_F(EasyPageTest, ADraggedPointIsSelectedOnlyWhileToolTipsAreOn) {
    MakePage(kProg, kDouble, 0);
    model->SetCurEasyEditVdfEgNum(0, 1);
    for (bool tips : {false, true}) {
        // Both selections start at 3, a point that neither drag touches, so any selection made by
        // a drag shows as a change.
        model->SetCurVdf1EgPointSelect(0, 3);
        model->SetCurVdf2EgPointSelect(0, 3);
        Tick();
        ToolTips(tips);
        ForgetToolTip();
        // Curve point 2 is oscillator 2's decay, shadow point 7 oscillator 1's attack.
        const tagEnvelopeValue decay{2, 120, 40}, attack{7, 120, 40};
        page->OnWynCtrlPtrValueChanged(page->GetEnvelope(0), const_cast<tagEnvelopeValue*>(&decay));
        page->OnWynCtrlPtrValueChanged(page->GetEnvelope(0), const_cast<tagEnvelopeValue*>(&attack));
        // The time 40 is halved to 20 whether tips are on or off; only the selection and the tip
        // depend on the setting.
        EXPECT_EQ(Param(113), 20) << "tips " << tips;
        EXPECT_EQ(Param(86), 20) << "tips " << tips;
        // Each EG keeps its own selection, counted one lower than the curve's points. Curve point
        // 2 selects 1 in EG 2, and shadow point 7, which is point 1 of its curve, selects 0 in EG
        // 1.
        EXPECT_EQ(model->GetCurVdf2EgPointSelect(0), tips ? 1 : 3) << "tips " << tips;
        EXPECT_EQ(model->GetCurVdf1EgPointSelect(0), tips ? 0 : 3) << "tips " << tips;
        // With tips off the position remains the (-1, -1) marker, so no tip was placed at all.
        EXPECT_EQ(ToolTipAt(), tips ? std::make_pair(574L, 81L) : std::make_pair(-1L, -1L));
        Tick();
        // The selectors show the front oscillator's selected point.
        const int shown = tips ? 1 : 3;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(page->GetSwitch(CN6ContainerEasy::kSwitchVdfPoint + k)->GetIntValue(), k == shown ? 1 : 0)
                << "tips " << tips << " switch " << k;
    }
}

// Command-click on a point resets its time and level together, on the shadow curve too. The
// defaults are read from the model first, and both values are then moved away so that the reset
// can be seen.
TEST_F(EasyPageTest, CommandClickOnAGraphPointResetsItsPair) {
    MakePage(kProg, kDouble, 0);
    model->SetCurEasyEditVdfEgNum(0, 0);
    Tick();
    model->SetProgInitializeParameter(0, 111, nullptr);
    model->SetProgInitializeParameter(0, 112, nullptr);
    const long time = Param(111), level = Param(112);
    SetParam(111, (time + 20) % 100);
    SetParam(112, level > 0 ? level - 30 : level + 30);
    CN6CtrlEnvelopeGraph* graph = page->GetEnvelope(0);
    // The shadow's attack point (osc 2 behind osc 1).
    const tagWynPoint p = graph->GetPosition(7);
    EXPECT_TRUE(page->OnWynCtrlMouseLButtonDown(graph, p.x, p.y, CN6ContainerBase::kModCommand));
    EXPECT_EQ(Param(111), time);
    EXPECT_EQ(Param(112), level);
    // Nowhere near a point: not handled, nothing reset.
    SetParam(111, (time + 20) % 100);
    // The return value tells whether the click was used. When it is false the parameters must be
    // left as they were.
    EXPECT_FALSE(page->OnWynCtrlMouseLButtonDown(graph, -50, -50, CN6ContainerBase::kModCommand));
    EXPECT_EQ(Param(111), (time + 20) % 100);
    // The filter point: cutoff to its default.
    model->SetProgInitializeParameter(0, 77, nullptr);
    const long cutoff = Param(77);
    SetParam(77, (cutoff + 30) % 100);
    // The cutoff moves the point, so the graph is brought up to date before its position is asked
    // for.
    Tick();
    const tagWynPoint f = page->GetFilterGraph()->GetPosition(0);
    EXPECT_TRUE(page->OnWynCtrlMouseLButtonDown(page->GetFilterGraph(), f.x, f.y, CN6ContainerBase::kModCommand));
    EXPECT_EQ(Param(77), cutoff);
}

// The graph shows twice the cutoff. It keeps 20 for the earlier 10 while the other thread's 40 is
// only recorded, and shows 80 after the tick.
TEST_F(EasyPageTest, GraphNotificationsFromAnotherThreadWaitForTheTick) {
    MakePage(kProg, kSingle, 0);
    SetParam(77, 10);
    OnOtherThread([&] { SetParam(77, 40); });
    CN6CtrlFilterGraph::tagFilterValue v{};
    page->GetFilterGraph()->GetFilterValue(&v, 0);
    EXPECT_EQ(v.cutoff, 20);
    Tick();
    page->GetFilterGraph()->GetFilterValue(&v, 0);
    EXPECT_EQ(v.cutoff, 80);
}

// ---- Linked editing.

TEST_F(EasyPageTest, LinkedEditsMoveBothOscillatorsUntilTheCaptureIsLost) {
    MakePage(kProg, kDouble, 0);
    model->SetCurEasyEditLink(0, 1);
    // With tool tips on a drag also shows its tip: that must not end the
    // linked edit half-way.
    ToolTips(true);
    Tick();
    // Parameters 86 and 111 are the attack times of oscillators 1 and 2. They start 40 apart, so
    // moving by the same amount can be told from copying the value.
    SetParam(86, 10);
    SetParam(111, 50);
    const auto drag = [&](int time) {
        const tagEnvelopeValue v{1, 99, time * 2};
        page->OnWynCtrlPtrValueChanged(page->GetEnvelope(0), const_cast<tagEnvelopeValue*>(&v));
    };
    // Ends any drag still in progress, so the next one takes its starting values from the two
    // settings above.
    page->OnWynCtrlMouseLostCapture(page->GetEnvelope(0));
    drag(30);
    EXPECT_EQ(Param(86), 30);
    // Oscillator 1 goes from 10 to 30, so oscillator 2 gets 50 + 20 = 70. The next drag asks for
    // 50 + 80 = 130 and stops at 99.
    EXPECT_EQ(Param(111), 70) << "the other oscillator moves by the same amount";
    drag(90);
    EXPECT_EQ(Param(111), 99) << "clamped";
    drag(10);
    // The offset is counted from the start of the drag, so returning to 10 restores 50. Counting
    // from the clamped 99 would give 19.
    EXPECT_EQ(Param(111), 50) << "within one drag the offset is kept beyond the clamp";
    drag(90);
    page->OnWynCtrlMouseLostCapture(page->GetEnvelope(0));
    drag(10);
    // The lost capture makes the clamped 99 the new start. Moving from 90 to 10 is -80, and 99 -
    // 80 = 19.
    EXPECT_EQ(Param(111), 19) << "a new drag starts from where the other oscillator stands";
    // Without the link only the dragged oscillator moves.
    model->SetCurEasyEditLink(0, 0);
    page->OnWynCtrlMouseLostCapture(page->GetEnvelope(0));
    drag(40);
    EXPECT_EQ(Param(86), 40);
    EXPECT_EQ(Param(111), 19);
}

// ---- The layout of each oscillator mode.

TEST_F(EasyPageTest, VisibilityAndCoverMatrix) {
    // "Shown" and "On" are separate because the modes differ in both. Single keeps browser 2,
    // field 3 and bar 1 visible but disabled, and Drums hides them. "On" is checked only for a
    // control that is shown, so for hidden ones the table's value says nothing.
    struct Row {
        long oscMode;
        bool knob1, browser1Shown, browser2Shown, browser2On, kitShown, selectShown, field2, field3, field3On,
            field4, bar1Shown, bar1On, link, shadow;
    } rows[] = {
        {kSingle, false, true, true, false, false, false, true, true, false, false, true, false, false, false},
        {kDouble, true, true, true, true, false, true, true, true, true, false, true, true, true, true},
        {kDrums, false, false, false, false, true, false, false, false, false, true, false, false, false, false},
    };
    using E = CN6ContainerEasy;
    for (const Row& r : rows) {
        MakePage(kProg, r.oscMode, 0);
        const std::string m = "osc mode " + std::to_string(r.oscMode);
        EXPECT_EQ(page->GetKnob(1)->IsEnabled(), r.knob1) << m;
        EXPECT_EQ(page->GetSwitch(E::kSwitchBrowser1)->IsShown(), r.browser1Shown) << m;
        EXPECT_EQ(page->GetSwitch(E::kSwitchBrowser2)->IsShown(), r.browser2Shown) << m;
        if (r.browser2Shown) {
            EXPECT_EQ(page->GetSwitch(E::kSwitchBrowser2)->IsEnabled(), r.browser2On) << m;
        }
        EXPECT_EQ(page->GetSwitch(E::kSwitchKitBrowser)->IsShown(), r.kitShown) << m;
        EXPECT_EQ(page->GetSwitch(E::kSwitchEdit1)->IsShown(), r.selectShown) << m;
        EXPECT_EQ(page->GetSwitch(E::kSwitchEdit2)->IsShown(), r.selectShown) << m;
        EXPECT_EQ(page->GetField(2)->IsShown(), r.field2) << m;
        EXPECT_EQ(page->GetField(3)->IsShown(), r.field3) << m;
        if (r.field3) {
            EXPECT_EQ(page->GetField(3)->IsEnabled(), r.field3On) << m;
        }
        EXPECT_EQ(page->GetField(4)->IsShown(), r.field4) << m;
        EXPECT_EQ(page->GetBar(1)->IsShown(), r.bar1Shown) << m;
        if (r.bar1Shown) {
            EXPECT_EQ(page->GetBar(1)->IsEnabled(), r.bar1On) << m;
        }
        EXPECT_EQ(page->GetSwitch(E::kSwitchLink)->IsEnabled(), r.link) << m;
        for (int s : {E::kSwitchVdf2, E::kSwitchVdfEg2, E::kSwitchVdaEg2})
            EXPECT_EQ(page->GetSwitch(s)->IsEnabled(), r.link) << m << " switch " << s;
        EXPECT_EQ(page->GetEnvelope(0)->m_bShowShadowPoints, r.shadow) << m;
        EXPECT_EQ(page->GetFilterGraph()->m_bShowShadowPoints, r.shadow) << m;
        // The graph has its own number bitmap only while shadow points are shown, which is in
        // Double mode.
        EXPECT_EQ(page->GetEnvelope(0)->m_pOwnNumberBmp != nullptr, r.shadow) << m;
        // This edition has no resonance: both switches always disabled.
        EXPECT_FALSE(page->GetSwitch(E::kSwitchReso1)->IsEnabled());
        EXPECT_FALSE(page->GetSwitch(E::kSwitchReso2)->IsEnabled());
        // The oscillator mode is also the index of its switch, so exactly one of the first three
        // is lit.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(page->GetSwitch(i)->GetIntValue(), i == r.oscMode ? 1 : 0) << m;
    }
}

// A change of mode redraws the layout of the new mode at the next tick,
// Drums -> Double included.
TEST_F(EasyPageTest, EveryOscModeChangeRefreshesTheLayout) {
    // The six ordered pairs of the three modes. Each is tried on a fresh page, because a refresh
    // may depend on the layout being left as well as on the new one.
    const long steps[][2] = {{kSingle, kDouble}, {kDouble, kSingle}, {kDrums, kDouble}, {kDouble, kDrums},
                             {kSingle, kDrums}, {kDrums, kSingle}};
    for (const auto& s : steps) {
        MakePage(kProg, s[0], 0);
        SetOscMode(0, s[1]);
        Tick();
        // The selector switch and knob 1 belong to Double and field 4 to Drums, so together they
        // tell the three layouts apart.
        EXPECT_EQ(page->GetSwitch(CN6ContainerEasy::kSwitchEdit1)->IsShown(), s[1] == kDouble) << s[0] << "->" << s[1];
        EXPECT_EQ(page->GetField(4)->IsShown(), s[1] == kDrums) << s[0] << "->" << s[1];
        EXPECT_EQ(page->GetKnob(1)->IsEnabled(), s[1] == kDouble) << s[0] << "->" << s[1];
    }
}

// Any track's change of oscillator mode closes an open browser; from
// another thread at the next tick.
TEST_F(EasyPageTest, AnOscModeChangeClosesTheBrowser) {
    MakePage(kMulti, kSingle, 0);
    Press(page->GetSwitch(CN6ContainerEasy::kSwitchBrowser1));
    ASSERT_EQ(model->GetShownBrowserType(), 2);
    // Track 4 is not the current track, and its change still closes the browser at once on the
    // editor's thread. -1 means that no browser is shown.
    SetOscMode(4, kDouble);
    EXPECT_EQ(model->GetShownBrowserType(), -1);
    Press(page->GetSwitch(CN6ContainerEasy::kSwitchBrowser1));
    ASSERT_EQ(model->GetShownBrowserType(), 2);
    OnOtherThread([&] { SetOscMode(0, kDouble); });
    // The change from the other thread is only recorded so far, so the browser stays open until
    // the tick.
    EXPECT_EQ(model->GetShownBrowserType(), 2);
    Tick();
    EXPECT_EQ(model->GetShownBrowserType(), -1);
}

// ---- Insert effects.

TEST_F(EasyPageTest, InsertEffectsLiveOnlyInProgramModeOnAPartWithAProgram) {
    struct Row {
        int mode;
        bool clear;
        bool live;
    } rows[] = {{kProg, false, true}, {kProg, true, false}, {kCombi, false, false}, {kMulti, false, false}};
    for (const Row& r : rows) {
        MakePage(r.mode, kSingle, 0);
        if (r.clear) {
            model->ClearPart(0, true);
            page->Refresh(true);
        }
        for (CWynControl* c : std::vector<CWynControl*>{page->GetKnob(2), page->GetKnob(3), page->GetSwitch(6),
                                                        page->GetSwitch(9), page->GetSwitch(11), page->GetField(0),
                                                        page->GetGhost(1)})
            EXPECT_EQ(c->IsEnabled(), r.live) << "mode " << r.mode << " clear " << r.clear;
    }
    MakePage(kProg, kSingle, 0);
    // Dry/wet: both balances, the knob's words.
    page->OnWynCtrlIntValueChanged(page->GetKnob(2), 100);
    // One knob drives two balances: knob 2 sets routing parameters 2 and 3, and knob 3 sets 4 and
    // 5. The ends of the range are shown as words, 0 as DRY and 100 as WET. Typed text arrives
    // through the pointer callback and accepts the same words.
    EXPECT_EQ(Fx(2), 100);
    EXPECT_EQ(Fx(3), 100);
    EXPECT_EQ(std::string(page->GetKnob(2)->GetValueText()), "WET");
    page->OnWynCtrlPtrValueChanged(page->GetKnob(3), const_cast<char*>("dry"));
    EXPECT_EQ(Fx(4), 0);
    EXPECT_EQ(Fx(5), 0);
    EXPECT_EQ(std::string(page->GetKnob(3)->GetValueText()), "DRY");
    // On/off toggles.
    const long on = Fx(9);
    Press(page->GetSwitch(6));
    EXPECT_EQ(Fx(9), on ^ 1);
    EXPECT_EQ(page->GetSwitch(6)->GetIntValue(), on ^ 1);
    // The type menu: the current type's item checked and under the pointer.
    model->SetIFxRoutingParameter(0, 0, 0, 19, nullptr);
    EXPECT_EQ(std::string(page->GetField(0)->GetPtrValue() ? static_cast<char*>(page->GetField(0)->GetPtrValue()) : ""),
              "Stereo Tremolo 2");
    ShownMenus().clear();
    // Picks the second entry of the submenu at item 4, which is type 11. The menu opens on item 8
    // because type 19, set above, is listed under that item.
    ClickMenu(X(G::kGhosts[0].x) + 10, Y(G::kGhosts[0].y) + 5, {4, 1});  // Delay > Cross Delay
    ASSERT_EQ(ShownMenus().size(), 1u);
    EXPECT_EQ(ShownMenus()[0].initial, 8);
    EXPECT_TRUE(ShownMenus()[0].checked[8]);
    EXPECT_FALSE(ShownMenus()[0].enabled[9]) << "Compressor";
    EXPECT_EQ(Fx(0), 11);
}

// A plain answer is the position of a top-level item. An answer from a submenu holds the submenu's
// number, counted from 1, in its upper 16 bits and the entry, counted from 0, in the lower ones:
// (1 << 16) + 5 is the sixth entry of the first submenu, type 6. Positions that are not a choice,
// such as the greyed item 9, give -1.
TEST_F(EasyPageTest, MenuAnswersAndArrowsWalkTheTypes) {
    EXPECT_EQ(CN6ContainerEasy::FxTypeOfMenuAnswer(0), 0);
    EXPECT_EQ(CN6ContainerEasy::FxTypeOfMenuAnswer(1), -1);
    EXPECT_EQ(CN6ContainerEasy::FxTypeOfMenuAnswer(2), -1);
    EXPECT_EQ(CN6ContainerEasy::FxTypeOfMenuAnswer(9), -1);
    EXPECT_EQ(CN6ContainerEasy::FxTypeOfMenuAnswer(15), 25);
    EXPECT_EQ(CN6ContainerEasy::FxTypeOfMenuAnswer(23), 33);
    EXPECT_EQ(CN6ContainerEasy::FxTypeOfMenuAnswer((1 << 16) + 5), 6);
    EXPECT_EQ(CN6ContainerEasy::FxTypeOfMenuAnswer((8 << 16) + 1), 27);
    EXPECT_EQ(CN6ContainerEasy::FxTypeOfMenuAnswer(-1), -1);
    // Indexed by type, giving the top-level item to check. Types in one submenu share its item, as
    // 1 to 6 share item 2. Type 34 belongs to item 9, which cannot be chosen from the menu but can
    // still be the current type.
    const int items[35] = {0, 2, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8,
                           10, 11, 12, 13, 14, 15, 17, 17, 18, 19, 20, 21, 22, 23, 9};
    for (int t = 0; t < 35; ++t) EXPECT_EQ(CN6ContainerEasy::GetFxTypeCurItem(t), items[t]) << t;

    // Switches 8 and 9 step effect 1 down and up, 10 and 11 effect 2. The walk stops at 0 and 33
    // without wrapping. Type 34 takes its place from the menu, between items 8 and 10, so its
    // neighbours are 19 and 20.
    struct Step {
        long from;
        int sw;
        long to;
    } steps[] = {{0, 8, 0}, {0, 9, 1}, {33, 9, 33}, {34, 8, 19}, {34, 9, 20}, {5, 10, 4}, {5, 11, 6}};
    for (const Step& s : steps) {
        const int effect = s.sw < 10 ? 0 : 1;
        model->SetIFxRoutingParameter(0, effect, 0, s.from, nullptr);
        Press(page->GetSwitch(s.sw));
        EXPECT_EQ(Fx(effect), s.to) << s.from << " switch " << s.sw;
    }
}

// Counts the ticks at which the type changes while the button is held. The first repeat comes
// after 39 ticks, then one every 23 up to tick 200, and after that the gaps are 10 or fewer. The
// list has 32 entries, the press and 31 repeats, which takes type 2 to 33.
TEST_F(EasyPageTest, HeldArrowRepeatsOnItsSchedule) {
    model->SetIFxRoutingParameter(0, 0, 0, 1, nullptr);
    CN6CtrlSwitch* down = page->GetSwitch(9);
    const int x = down->GetXPos() + 5, y = down->GetYPos() + 3;
    Press(x, y);
    ASSERT_TRUE(down->IsPressed());
    std::vector<int> steps{0};
    long type = Fx(0);
    ASSERT_EQ(type, 2) << "the press steps once";
    // Stops at the last type, and the limit of 300 ticks ends the loop if the repeat should stall.
    for (int call = 1; call <= 300 && type < 33; ++call) {
        Tick();
        if (Fx(0) != type) {
            steps.push_back(call);
            type = Fx(0);
        }
    }
    const std::vector<int> expected = {0, 39, 62, 85, 108, 131, 154, 177, 200, 210, 220, 223, 231, 241, 246, 251,
                                       252, 256, 260, 262, 265, 269, 272, 274, 278, 282, 283, 287, 291, 292, 293, 294};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(Fx(0), 33) << "and stops at the last type";
    Release(x, y);
    // After the release one tick must leave all four arrows' counters at 0, so that the next press
    // starts with the long first delay again.
    Tick();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(page->GetRepeatCounter(i), 0);
}

// ---- Life.

TEST_F(EasyPageTest, CreatedAndDestroyedInEveryModeAndTrack) {
    // The fixture's own page is registered too, so it goes before the baselines are taken.
    Drop(page);
    page = nullptr;
    const int32_t baseline = model->GetListenerCount();
    const int controls = m_layer.GetNumControls();
    for (int mode : {kCombi, kMulti, kProg})
        for (long osc : {kSingle, kDouble, kDrums})
            for (long track : {0L, 7L}) {
                // Program mode has one part only, so track 7 is skipped there. That leaves 15
                // combinations.
                if (mode == kProg && track) continue;
                model->SetMode(mode, true);
                if (mode != kProg) model->SetCurTrackNum(track);
                SetOscMode(model->GetCurTrackNum(), osc);
                auto p = std::make_unique<CN6ContainerEasy>();
                ASSERT_TRUE(p->Create(&m_layer, model.get()));
                // Exactly one registration per page: a second one would call the page twice for
                // each change, and one left over after Destroy would have the model call a page
                // that is gone.
                EXPECT_EQ(model->GetListenerCount(), baseline + 1);
                // A refresh and an idle pass run before the teardown, so a page that has been in
                // use is destroyed and not just a fresh one.
                p->Refresh(true);
                p->Idle(16);
                p->Destroy();
                EXPECT_EQ(model->GetListenerCount(), baseline) << mode << " " << osc << " " << track;
                EXPECT_EQ(m_layer.GetNumControls(), controls);
            }
}

// The page must undo whatever it had registered when Create fails. The fixture's page goes first,
// as it uses the bitmaps that are about to be taken away and would count in the baselines.
TEST_F(EasyPageTest, AFailedCreationLeavesNothingRegistered) {
    Drop(page);
    page = nullptr;
    const int32_t baseline = model->GetListenerCount();
    const int controls = m_layer.GetNumControls();
    // Without its bitmaps no control can be made.
    CN6ResourceManager::DestroyInstance();
    auto p = std::make_unique<CN6ContainerEasy>();
    EXPECT_FALSE(p->Create(&m_layer, model.get()));
    EXPECT_EQ(model->GetListenerCount(), baseline);
    EXPECT_EQ(m_layer.GetNumControls(), controls);
    EXPECT_EQ(p->GetKnob(0), nullptr);
    EXPECT_EQ(p->GetMenu(0), nullptr);
    // The resource manager is shared by the whole process, so it has to be made again for the
    // tests that follow.
    ASSERT_TRUE(CN6ResourceManager::CreateInstance());
}

// ---- Pictures.

TEST_F(EasyPageTest, PicturesOfEachOscillatorMode) {
    const struct {
        long osc;
        const char* name;
    } shots[] = {{kSingle, "easy_single"}, {kDouble, "easy_double"}, {kDrums, "easy_drums"}};
    for (const auto& s : shots) {
        MakePage(kProg, s.osc, 0);
        // Gives oscillator 2 values of its own and brings its VDF EG to the front, so the two
        // curves do not lie on top of each other in the picture.
        if (s.osc == kDouble) {
            model->SetCurEasyEditLink(0, 1);
            model->SetCurEasyEditVdfEgNum(0, 1);
            SetParam(111, 30);
            SetParam(112, 60);
            SetParam(102, 30);
        }
        // The selections reach the controls through a refresh at the next tick, so the picture has
        // to wait for it.
        Tick();
        Screenshot(s.name);
    }
}

}  // namespace
