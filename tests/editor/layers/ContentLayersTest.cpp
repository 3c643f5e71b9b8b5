// The right, left and Global layers in the real editor, opened headless
// over the real model: tabs and pages, strips per mode, the Global
// settings and their check boxes, and notifications from other threads.
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "editor/controls/CN6CtrlEnvelopeGraph.h"
#include "editor/controls/CN6CtrlFilterGraph.h"
#include "editor/controls/CN6CtrlGhost.h"
#include "editor/controls/CPaxControlContainer.h"
#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/layers/CN6GlobalLayer.h"
#include "editor/layers/CN6LayerManager.h"
#include "editor/layers/CN6LeftLayer.h"
#include "editor/layers/CN6RightLayer.h"
#include "editor/layers/N6LayerLayout.h"
#include "editor/layers/N6LayerPages.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6ResourceManager.h"
#include "plugin/N6BitmapGeometry.h"
#include "tests/editor/layers/EditorHarness.h"
#include "tests/support/EffectCalls.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/ReferenceImage.h"
#include "tests/support/TestEnv.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynCtrlButton.h"
#include "toolkit/CWynCtrlCharEditText.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/WynMessageBox.h"

namespace {

using namespace n6layout;

// The model's mode numbers, as plain ints so that they go to SetMode and compare with GetMode and
// GetStripMode without casts.
enum : int { kCombi = 0, kMulti = 1, kProg = 2, kGlobal = 3 };

// Opens the whole editor for each test and drives it by window coordinates. The accessors ask the
// layer manager again on each call, because a change to or from Global mode replaces the right
// layer; a layer pointer must not be kept across such a change. Helpers that change something run
// ticks afterwards, since the layers take up changes at a tick.
class ContentLayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so the bodies can use the layers
        // without checking that the editor opened.
        ASSERT_TRUE(m_h.Open());
        Tick(3);
    }
    CN6Host* Model() { return m_h.Model(); }
    CN6LayerManager* Manager() { return m_h.Manager(); }
    CN6RightLayer* Right() { return Manager()->GetRightLayer(); }
    CN6LeftLayer* Left() { return Manager()->GetLeftLayer(); }
    // The Global layer stands in the right layer's place, so this is null in the other modes.
    // Tests switch to kGlobal before they use it.
    CN6GlobalLayer* Global() { return dynamic_cast<CN6GlobalLayer*>(Manager()->GetRightLayer()); }
    void Tick(int n = 1) { m_h.Tick(n); }
    void SetMode(int mode) {
        Model()->SetMode(mode, false);
        Tick(3);
    }
    // A left click at window coordinates, then the ticks that apply it.
    void Click(int x, int y, int modifiers = 0) {
        m_h.Move(x, y);
        m_h.Click(x, y, modifiers);
        Tick(3);
    }
    // The centre of a control in window coordinates.
    static void Centre(CWynControl* c, CWynWindowLayer* layer, int* x, int* y) {
        // Control rectangles are relative to their layer, so the layer's corner is added. A layer
        // at left 300 with a control from 20 to 40 gives x = 300 + 30 = 330.
        tagWynRect lr{}, cr{};
        layer->GetRect(&lr);
        c->GetRect(&cr);
        *x = lr.left + (cr.left + cr.right) / 2;
        *y = lr.top + (cr.top + cr.bottom) / 2;
    }
    void ClickControl(CWynControl* c, CWynWindowLayer* layer, int modifiers = 0) {
        int x = 0, y = 0;
        Centre(c, layer, &x, &y);
        Click(x, y, modifiers);
    }
    // The pan knob of strip k of the left layer.
    CWynControl* StripPanKnob(int k) {
        // Finds the knob by kind and height: its top must lie within the strip. The bottom is
        // exclusive, so a knob at the very top of the next strip does not count. If several match,
        // the last in control order is returned, and null if none does.
        const tagWynRect strip = Left()->GetStrip(k)->GetRect();
        CWynControl* knob = nullptr;
        for (int i = 0; i < Left()->GetNumControls(); ++i) {
            CWynControl* c = Left()->GetControlByIndex(i);
            if (c->GetId() == n6layout::Kind("knob") && c->GetYPos() >= strip.top && c->GetYPos() < strip.bottom)
                knob = c;
        }
        return knob;
    }
    // A point on a strip knob's dial (right of its value text), in window
    // coordinates.
    static void OnDial(CWynControl* knob, int* x, int* y) {
        // Three quarters of the way across: 30 pixels in for a knob 40 wide. Only y gets an
        // offset, the height of the upper strip, because the left layer starts at the window's
        // left edge.
        tagWynRect kr{};
        knob->GetRect(&kr);
        *x = kr.left + (kr.right - kr.left) * 3 / 4;
        *y = kN6UpperHeight + (kr.top + kr.bottom) / 2;
    }
    // The right layer's control of this kind and index.
    CWynControl* RightControl(int kind, int index) {
        // Kind and index together name a control on the built page, so that page has to be showing
        // first. Null if there is no such control; callers assert on it.
        for (int i = 0; i < Right()->GetNumControls(); ++i) {
            CWynControl* c = Right()->GetControlByIndex(i);
            if (c && c->GetId() == kind && c->GetSubId() == index) return c;
        }
        return nullptr;
    }
    long GlobalParam(long id, long sub = 0) { return Model()->GetGlobalParameter(id, sub, nullptr); }
    size_t Menus() const { return m_h.ShownMenus().size(); }
    // The window's picture inside a layer's rectangle.
    void Shot(CWynWindowLayer* layer, CWynBmp* out) {
        tagWynRect r{};
        layer->GetRect(&r);
        // The layer's corner becomes (0, 0) of the picture, so positions from the layout tables
        // can be used on it directly.
        out->Create(r.right - r.left, r.bottom - r.top);
        const CWynBmp& image = m_h.Image();
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) out->SetPixel(x - r.left, y - r.top, image.GetPixel(x, y));
    }

    // gtest makes a new fixture for each test, so menus, alerts and edits recorded by the harness
    // start empty each time.
    edtest::EditorHarness m_h;
};

// ---- Right layer.

TEST_F(ContentLayersTest, InsertFxTabWorksOnlyInProgramMode) {
    CWynCtrlSwitch* insertFx = nullptr;
    for (int mode : {kCombi, kMulti}) {
        SetMode(mode);
        // Fetched again after each mode change, as the switch of the earlier mode may no longer be
        // the one on show.
        insertFx = Right()->GetTabSwitch(5);
        ASSERT_NE(insertFx, nullptr);
        EXPECT_FALSE(insertFx->IsEnabled()) << mode;
        // Clicking the disabled tab must leave the page alone, so the page is compared with itself
        // and not with a fixed number.
        const int before = Model()->GetPage();
        ClickControl(insertFx, Right());
        EXPECT_EQ(Model()->GetPage(), before) << mode;
    }
    SetMode(kProg);
    insertFx = Right()->GetTabSwitch(5);
    EXPECT_TRUE(insertFx->IsEnabled());
    ClickControl(insertFx, Right());
    EXPECT_EQ(Model()->GetPage(), 9);
    Tick(2);
    EXPECT_EQ(Right()->GetBuiltPage(), 9);
    EXPECT_EQ(insertFx->GetIntValue(), 1);
}

TEST_F(ContentLayersTest, TabClickSelectsItsPageAndClosesTheBrowserRequest) {
    SetMode(kProg);
    // A browser is open before the first click, so the -1 below shows that choosing a tab closed
    // it; in the later rounds it must stay closed.
    Model()->ShowBrowserLayer(1, nullptr);
    Tick(2);
    ASSERT_EQ(Model()->GetShownBrowserType(), 1);
    const int pages[] = {5, 4, 8, 6, 7};
    for (int page : pages) {
        ClickControl(Right()->GetTabSwitch(CN6RightLayer::TabOfPage(page)), Right());
        EXPECT_EQ(Model()->GetShownBrowserType(), -1) << page;
        EXPECT_EQ(Model()->GetPage(), page);
        EXPECT_EQ(Right()->GetBuiltPage(), page);
        // Checks all the tabs and not just the clicked one, so a tab left lit from the page before
        // is caught.
        for (int t = 0; t < CN6RightLayer::kTabCount; ++t)
            EXPECT_EQ(Right()->GetTabSwitch(t)->GetIntValue(), t == CN6RightLayer::TabOfPage(page) ? 1 : 0) << page;
    }
}

// Steps the oscillator mode through 0, 1, 2 and 0, single, double, drums and single again, and
// counts rebuilds. Single and double share the same five planned pages, so going between them must
// not rebuild; drums plans four, so entering and leaving it costs one rebuild each.
TEST_F(ContentLayersTest, OscModeSingleToDoubleKeepsThePagesAndDrumsRebuildsThem) {
    SetMode(kProg);
    ClickControl(Right()->GetTabSwitch(1), Right());
    ASSERT_EQ(Right()->GetBuiltPage(), 5);
    const long track = Model()->GetCurTrackNum();
    Model()->SetProgramParameter(track, 0, 0, 0, nullptr, true);
    Tick(3);
    ASSERT_EQ(Right()->GetNumPlannedPages(), 5);
    // Taken after the mode has been set to 0 and ticked, so a rebuild caused by that setting is
    // not counted below.
    const int rebuilds = Right()->GetRebuildCount();
    Model()->SetProgramParameter(track, 0, 1, 0, nullptr, true);
    Tick(3);
    EXPECT_EQ(Right()->GetRebuildCount(), rebuilds);
    EXPECT_EQ(Right()->GetNumPlannedPages(), 5);
    Model()->SetProgramParameter(track, 0, 2, 0, nullptr, true);
    Tick(3);
    EXPECT_EQ(Right()->GetRebuildCount(), rebuilds + 1);
    ASSERT_EQ(Right()->GetNumPlannedPages(), 4);
    EXPECT_EQ(Right()->GetPlannedPage(0).kind, N6PageKind::kOscBasic);
    EXPECT_EQ(Right()->GetPlannedPage(2).kind, N6PageKind::kOscDrums);
    EXPECT_EQ(Right()->GetPlannedPage(3).kind, N6PageKind::kDrumKitEdit);
    // Back from drums: the oscillator pages again.
    Model()->SetProgramParameter(track, 0, 0, 0, nullptr, true);
    Tick(3);
    EXPECT_EQ(Right()->GetRebuildCount(), rebuilds + 2);
    EXPECT_EQ(Right()->GetNumPlannedPages(), 5);
}

TEST_F(ContentLayersTest, StaleRebuildRequestsAreDroppedAndNeverEmptyAList) {
    SetMode(kCombi);
    // Page 6 (Vdf) shown: performance-table and routing news is for other pages.
    Model()->SetPage(6, false);
    Tick(3);
    ASSERT_EQ(Right()->GetBuiltPage(), 6);
    const int rebuilds = Right()->GetRebuildCount();
    const int planned = Right()->GetNumPlannedPages();
    // The listener methods are called directly, with the model unchanged, to stand for news that
    // arrives when its page is not showing. Neither the rebuild count nor the page list may move.
    Right()->OnN6HostCurPerformanceTableChanged(Model()->GetCurTrackNum(), 1);
    Right()->OnN6HostMFxRoutingParameterChanged(0, 0, 12, nullptr);
    Right()->OnN6HostIFxRoutingParameterChanged(0, 0, 0, 12, 0, nullptr);
    Right()->OnN6HostMessageReceived(3);
    Tick(3);
    EXPECT_EQ(Right()->GetRebuildCount(), rebuilds);
    EXPECT_EQ(Right()->GetNumPlannedPages(), planned);
    // A page whose list is empty (Main in Program mode) loses nothing either.
    SetMode(kProg);
    Model()->SetPage(4, false);
    Tick(3);
    const int easy = Right()->GetRebuildCount();
    Right()->OnN6HostCurPerformanceTableChanged(Model()->GetCurTrackNum(), 1);
    Right()->OnN6HostCurMFxNumChanged(1);
    Tick(3);
    EXPECT_EQ(Right()->GetRebuildCount(), easy);
    EXPECT_EQ(Right()->GetNumPlannedPages(), 1);
}

// Sends notifications whose values contradict the model. The layer may do nothing on the calling
// thread, and at the tick it must show what the model holds, not what the notification carried.
TEST_F(ContentLayersTest, NotificationsFromAnotherThreadWaitForTheNextTick) {
    SetMode(kProg);
    Tick(2);
    CWynCtrlSwitch* preview = Right()->GetSwitch(0);
    const int shown = preview->GetIntValue();
    const int rebuilds = Right()->GetRebuildCount();
    std::thread audio([&] {
        // The opposite of what is shown, while the model keeps its value. A layer that trusted the
        // argument would end up on the wrong state.
        Right()->OnN6HostCurPreviewOnOffChanged(shown ^ 1);
        Right()->OnN6HostProgParamOscModeChanged(0, 2, 0);
        Right()->OnN6HostCurTrackNumChanged(0, 2, 0);
    });
    // Joining first means that the notifications have all been delivered before the checks, and
    // that the test thread does not read the layer while they run.
    audio.join();
    // Nothing drawn or rebuilt off the editor thread.
    EXPECT_EQ(preview->GetIntValue(), shown);
    EXPECT_EQ(Right()->GetRebuildCount(), rebuilds);
    Tick(2);
    EXPECT_EQ(preview->GetIntValue(), Model()->GetCurPreviewOnOff() ? 1 : 0);
}

TEST_F(ContentLayersTest, PhraseMenuChangesThePhraseUnlessItIsTheCurrentOne) {
    SetMode(kProg);
    CWynCtrlSwitch* phrase = Right()->GetSwitch(1);
    // The menu's captions without their padding.
    auto caption = [](long i) {
        std::string c = CN6RightLayer::sm_acPreviewMenuItemText[i];
        // Cuts after the last character that is not a blank: five letters and three blanks give
        // index 4, and so a length of 5.
        return c.substr(0, c.find_last_not_of(' ') + 1);
    };
    const long current = Model()->GetCurPreviewType();
    m_h.AnswerMenu(caption(current));
    ClickControl(phrase, Right());
    EXPECT_EQ(Menus(), 1u);
    EXPECT_EQ(Model()->GetCurPreviewType(), current);
    // Two further on, wrapped at the count, so the index stays valid and differs from the current
    // phrase as long as there are more than two.
    const long other = (current + 2) % CN6RightLayer::kPhraseCount;
    m_h.AnswerMenu(caption(other));
    ClickControl(phrase, Right());
    EXPECT_EQ(Model()->GetCurPreviewType(), other);
    Tick(2);
    // The switch packs two things into one value: the phrase times two, plus one while the preview
    // is on. Phrase 3 with the preview on is 7.
    EXPECT_EQ(phrase->GetIntValue(), other * 2 + (Model()->GetCurPreviewOnOff() ? 1 : 0));
}

// ---- Left layer.

TEST_F(ContentLayersTest, LeftLayerPerMode) {
    struct Row {
        int mode;
        bool tabsEnabled;
        int stripMode;
        int strips;
    };
    const Row rows[] = {{kCombi, true, kCombi, 8}, {kMulti, true, kMulti, 8}, {kProg, false, kProg, 1}};
    // Starting from Global, where the left layer is hidden, makes the first row a real mode change
    // too, so it also costs exactly one rebuild.
    SetMode(kGlobal);
    for (const Row& r : rows) {
        const int rebuilds = Left()->GetRebuildCount();
        SetMode(r.mode);
        EXPECT_TRUE(Left()->IsShow()) << r.mode;
        EXPECT_EQ(Left()->GetStripMode(), r.stripMode) << r.mode;
        EXPECT_EQ(Left()->GetNumStrips(), r.strips) << r.mode;
        // Every mode change builds the strips again (Combination -> Multi too).
        EXPECT_EQ(Left()->GetRebuildCount(), rebuilds + 1) << r.mode;
        for (int t = 0; t < CN6LeftLayer::kTabCount; ++t) {
            EXPECT_EQ(Left()->GetTabSwitch(t)->IsEnabled(), r.tabsEnabled) << r.mode;
            if (!r.tabsEnabled) {
                // In Program mode the tabs are disabled but all of them show as pressed, unlike
                // the other modes, where one at a time is lit.
                EXPECT_EQ(Left()->GetTabSwitch(t)->GetIntValue(), 1) << r.mode;
            }
        }
    }
    // Program mode: the tabs are inert.
    const int page = Model()->GetPage();
    ClickControl(Left()->GetTabSwitch(1), Left());
    EXPECT_EQ(Model()->GetPage(), page);
    SetMode(kGlobal);
    EXPECT_FALSE(Left()->IsShow());
}

TEST_F(ContentLayersTest, BackgroundPressInsideAStripSelectsItsTrack) {
    SetMode(kCombi);
    ASSERT_EQ(Left()->GetNumStrips(), 8);
    // The rectangle is copied, so it can still be used for the press in Program mode, after the
    // eight strips have been replaced by one.
    const tagWynRect strip = Left()->GetStrip(3)->GetRect();
    // Starts from another track, so that the 3 below can only come from the press.
    Model()->SetCurTrackNum(0);
    Tick(2);
    // The layer hears presses its strips' controls leave.
    EXPECT_FALSE(Left()->OnWynMouseLButtonDown(CWynMouse::GetInstance(), strip.right - 2, strip.bottom - 2, 0));
    EXPECT_EQ(Model()->GetCurTrackNum(), 3);
    // Outside every strip: no change.
    Left()->OnWynMouseLButtonDown(CWynMouse::GetInstance(), 2, 2, 0);
    EXPECT_EQ(Model()->GetCurTrackNum(), 3);
    SetMode(kProg);
    const long track = Model()->GetCurTrackNum();
    // The same point as before, but in Program mode a press on the background must not change the
    // track.
    Left()->OnWynMouseLButtonDown(CWynMouse::GetInstance(), strip.right - 2, strip.bottom - 2, 0);
    EXPECT_EQ(Model()->GetCurTrackNum(), track);
}

TEST_F(ContentLayersTest, DraggingAStripsPanKnobSetsItsTracksPan) {
    SetMode(kCombi);
    ASSERT_EQ(Left()->GetNumStrips(), 8);
    CWynControl* knob = StripPanKnob(3);
    ASSERT_NE(knob, nullptr);
    const long before = Model()->GetTrackParameter(3, 1, 0, nullptr);
    int x = 0, y = 0;
    OnDial(knob, &x, &y);
    m_h.Move(x, y);
    // Drags away from the nearer end of the range, so the value has room to change. A pan of 64
    // gives y + 20, downwards; a pan of 30 gives y - 20, upwards.
    m_h.Drag(x, y, x, y - 20 * (before > 50 ? -1 : 1), 20, 0, true);
    Tick(3);
    EXPECT_NE(Model()->GetTrackParameter(3, 1, 0, nullptr), before);
    // The knob must follow the model after the ticks, whatever value the drag came to.
    EXPECT_EQ(knob->GetIntValue(), Model()->GetTrackParameter(3, 1, 0, nullptr));
}

// A strip's pan knob (Combination mode) or a VDF envelope point (Program
// mode) held and moved while the host replaces the state (chooses another
// program, or loads a bank): the gesture ends at the editor's next tick,
// though the hand holds still, and the state stays exactly as the host set
// it however the hand goes on.
TEST_F(ContentLayersTest, AGestureHeldWhileTheHostReplacesTheStateEndsThere) {
    enum Held { kPanKnob, kEnvelopePoint, kFilterPoint };
    const struct {
        const char* name;
        Held held;
        bool bank;  // else a program chosen
    } rows[] = {
        {"a pan knob, a program chosen", kPanKnob, false},
        {"a pan knob, a bank loaded", kPanKnob, true},
        {"an envelope point, a program chosen", kEnvelopePoint, false},
        {"an envelope point, a bank loaded", kEnvelopePoint, true},
        {"a filter point, a program chosen", kFilterPoint, false},
    };
    vst::AEffect* e = m_h.Effect();
    // The whole of the model's data as a string, copied at once and by size, so zero bytes inside
    // do not cut it short. Comparing two of these shows any change in the data, not just in the
    // value under the hand.
    const auto state = [this] {
        void* image = nullptr;
        const long size = Model()->GetAllData(&image);
        return std::string(static_cast<const char*>(image), static_cast<size_t>(size));
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Where the hand presses, and which way it goes (away from the ends).
        int x = 0, y = 0, wayX = 0, wayY = 0;
        if (row.held == kPanKnob) {
            SetMode(kCombi);
            CWynControl* knob = StripPanKnob(3);
            ASSERT_NE(knob, nullptr);
            OnDial(knob, &x, &y);
            // One pixel per step, away from the nearer end as in the drag test: down when the pan
            // is above 50, otherwise up.
            wayY = Model()->GetTrackParameter(3, 1, 0, nullptr) > 50 ? 1 : -1;
        } else if (row.held == kEnvelopePoint) {
            SetMode(kProg);
            ClickControl(Right()->GetTabSwitch(CN6RightLayer::TabOfPage(6)), Right());
            ASSERT_EQ(Right()->GetBuiltPage(), 6);
            auto* graph = dynamic_cast<CN6CtrlEnvelopeGraph*>(RightControl(Kind("enve"), 0));
            ASSERT_NE(graph, nullptr);
            tagWynRect lr{};
            Right()->GetRect(&lr);
            // Three offsets add up to window coordinates: the layer's corner, the graph's place in
            // the layer and the point's place in the graph.
            x = lr.left + graph->GetXPos() + graph->GetPosition(2).x;
            y = lr.top + graph->GetYPos() + graph->GetPosition(2).y;
            // Both axes move towards the middle. A time above 50 goes left, and a level above 50
            // goes down, since y grows downwards.
            wayX = graph->GetValue(2).time > 50 ? -1 : 1;
            wayY = graph->GetValue(2).level > 50 ? 1 : -1;
        } else {
            SetMode(kProg);
            ClickControl(Right()->GetTabSwitch(CN6RightLayer::TabOfPage(4)), Right());
            ASSERT_EQ(Right()->GetBuiltPage(), 4);
            auto* graph = dynamic_cast<CN6CtrlFilterGraph*>(RightControl(Kind("figr"), 0));
            ASSERT_NE(graph, nullptr);
            // A point of the graph: the first place within it that picks one.
            tagWynRect lr{}, gr{};
            Right()->GetRect(&lr);
            graph->GetRect(&gr);
            // Scans row by row until the graph names a point. x doubles as the "not found yet"
            // mark: a hit adds at least 3 to it, so it cannot stay 0, and both loops stop.
            for (int py = 0; py < gr.bottom - gr.top && x == 0; ++py)
                for (int px = 0; px < gr.right - gr.left && x == 0; ++px) {
                    const tagWynPoint p{px, py};
                    if (graph->GetPointNumberFromPosition(&p) < 0) continue;
                    // The scan stops at the first pixel that picks the point, on the rim of its
                    // area; three pixels right and down take the press further in.
                    x = lr.left + gr.left + px + 3;
                    y = lr.top + gr.top + py + 3;
                }
            ASSERT_NE(x, 0) << "no point on the filter graph";
            wayX = 1;
        }
        // Saved before the hand touches anything, so loading it in the middle of the gesture also
        // takes back what the gesture had changed.
        std::vector<char> bank = n6test::SavedChunk(e, false);
        const std::string before = state();
        m_h.Move(x, y);
        m_h.Press(x, y);
        Tick(1);
        for (int i = 1; i <= 4; ++i) {
            m_h.Move(x + wayX * i, y + wayY * i, 0, true);
            Tick(1);
        }
        // Without a change by now the rest would prove nothing, because a gesture that never took
        // hold cannot go on either.
        ASSERT_NE(state(), before) << "the hand changed nothing";
        if (row.bank)
            ASSERT_EQ(n6test::Dispatch(e, vst::effSetChunk, 0, static_cast<intptr_t>(bank.size()), bank.data()), 1);
        else
            n6test::Dispatch(e, vst::effSetProgram, 0, (n6test::Dispatch(e, vst::effGetProgram) + 7) % 100);
        // The reference for the end of the row: the state just after the host replaced it and
        // before another tick or move.
        const std::string set = state();
        // The hand holds still; a host that heard an edit begin hears it end.
        Tick(1);
        EXPECT_EQ(CWynMouse::GetInstance()->GetCapture(), nullptr) << "the gesture waits for the hand to move";
        // Compares the counts over all the rows so far, so an edit begun in any of them and never
        // ended shows here.
        EXPECT_EQ(m_h.EndEdits().size(), m_h.BeginEdits().size());
        // Goes on from step 5, where the first moves left off, with the button still held. These
        // moves and the release must not reach the model.
        for (int i = 5; i <= 12; ++i) {
            m_h.Move(x + wayX * i, y + wayY * i, 0, true);
            Tick(1);
        }
        m_h.Release(x + wayX * 12, y + wayY * 12);
        Tick(2);
        EXPECT_TRUE(state() == set) << "the gesture went on in the state the host set";
    }
}

TEST_F(ContentLayersTest, AStripThatCannotBeMadeLeavesNothingBehind) {
    SetMode(kCombi);
    // Counts controls and listeners before and after, because a strip that gives up halfway could
    // leave either behind in the layer or the model.
    const int controls = Left()->GetNumControls();
    const int32_t listeners = Model()->GetListenerCount();
    // Track 8 does not exist: the strip refuses its creation.
    EXPECT_EQ(N6CreateStrip(kCombi, 8, Left(), Model()), nullptr);
    EXPECT_EQ(N6CreateStrip(kGlobal, 0, Left(), Model()), nullptr);
    EXPECT_EQ(Left()->GetNumControls(), controls);
    EXPECT_EQ(Model()->GetListenerCount(), listeners);
    // A strip made and dropped again gives back what it took.
    {
        // The pointer owns the strip, so the end of this block destroys it. While it lives it adds
        // controls to the layer and exactly one listener to the model, and both counts must then
        // return to where they were.
        N6PagePtr strip = N6CreateStrip(kCombi, 2, Left(), Model());
        ASSERT_NE(strip, nullptr);
        EXPECT_GT(Left()->GetNumControls(), controls);
        EXPECT_EQ(Model()->GetListenerCount(), listeners + 1);
    }
    EXPECT_EQ(Left()->GetNumControls(), controls);
    EXPECT_EQ(Model()->GetListenerCount(), listeners);
    // The right layer builds a page's rows and a tab click replaces them.
    SetMode(kProg);
    Model()->SetPage(8, false);
    Tick(3);
    // Planned and built pages are counted separately: the plan says what belongs on the page, and
    // GetNumPages what was actually made.
    EXPECT_EQ(Right()->GetNumPlannedPages(), 2);
    EXPECT_EQ(Right()->GetNumPages(), 2);
    ClickControl(Right()->GetTabSwitch(CN6RightLayer::TabOfPage(6)), Right());
    EXPECT_EQ(Right()->GetBuiltPage(), 6);
    EXPECT_EQ(Right()->GetNumPages(), 3);
}

TEST_F(ContentLayersTest, ModeChangesGiveBackEveryListener) {
    SetMode(kCombi);
    const int32_t listeners = Model()->GetListenerCount();
    // Passes through all four modes, entering Global from two different ones, and ends in the mode
    // it started from, since only then can the two counts be compared.
    for (int mode : {kMulti, kProg, kGlobal, kCombi, kGlobal, kProg, kCombi}) {
        SetMode(mode);
        Tick(2);
    }
    EXPECT_EQ(Model()->GetListenerCount(), listeners);
}

TEST_F(ContentLayersTest, LeftTabsSelectPagesOneToThree) {
    SetMode(kMulti);
    for (int page = 1; page <= 3; ++page) {
        // Tabs count from 0 and their pages from 1, so tab 0 leads to page 1. The right layer has
        // to build the same page that the left tab selected.
        ClickControl(Left()->GetTabSwitch(page - 1), Left());
        EXPECT_EQ(Model()->GetPage(), page);
        EXPECT_EQ(Right()->GetBuiltPage(), page);
        for (int t = 0; t < CN6LeftLayer::kTabCount; ++t)
            EXPECT_EQ(Left()->GetTabSwitch(t)->GetIntValue(), t == page - 1 ? 1 : 0);
    }
}

// ---- Global layer.

TEST_F(ContentLayersTest, GlobalModeReplacesTheRightLayerAndSwitchesReachTheModel) {
    SetMode(kGlobal);
    CN6GlobalLayer* global = Global();
    ASSERT_NE(global, nullptr);
    struct Row {
        int sw;
        long param;
    };
    // Plain, inverted (filters, effects off) and the layer's own switches.
    const Row rows[] = {{0, 0}, {1, 2}, {3, 4}, {6, 17}, {7, 18}, {8, 19}};
    for (const Row& r : rows) {
        const long before = GlobalParam(r.param);
        ClickControl(global->GetGlobalSwitch(r.sw), global);
        EXPECT_EQ(GlobalParam(r.param), before ? 0 : 1) << r.sw;
        // For these four the switch shows the opposite of the parameter. With parameter 2 at 0,
        // (false != true) makes the switch read 1; with parameter 0 at 0, (false != false) makes
        // it read 0.
        const bool inverted = r.param == 2 || r.param == 4 || r.param == 18 || r.param == 19;
        EXPECT_EQ(global->GetGlobalSwitch(r.sw)->GetIntValue(), (GlobalParam(r.param) != 0) != inverted ? 1 : 0) << r.sw;
    }
    // Command-click resets nothing and is taken.
    const long tips = GlobalParam(17);
    ClickControl(global->GetGlobalSwitch(6), global, 2);
    EXPECT_EQ(GlobalParam(17), tips);
}

// The receive filters and the effect switches are check boxes: a rim of one
// colour set off from the panel and from the well inside it, checked or not,
// and their names a few pixels clear of them.
TEST_F(ContentLayersTest, GlobalCheckBoxesReadAsBoxesWithTheirNamesClear) {
    SetMode(kGlobal);
    CN6GlobalLayer* global = Global();
    ASSERT_NE(global, nullptr);
    const struct {
        int sw;
        const char* name;
    } boxes[] = {{1, "CONTROL CHG"}, {2, "PROGRAM CHG"}, {3, "AFTERTOUCH"}, {7, "INSERT"}, {8, "MASTER"}};
    // Two rounds, because the clicks at the end of the first flip every box. Each box is thus
    // looked at both checked and unchecked, whichever way it started.
    for (int round = 0; round < 2; ++round) {
        Tick(3);
        CWynBmp shot;
        Shot(global, &shot);
        for (const auto& b : boxes) {
            const n6layout::SwitchRow& row = n6layout::kGlobalSwitches[b.sw];
            ASSERT_EQ(row.bitmap, n6layout::kGlobalCheckBoxBitmap);
            tagN6BitmapGeometry g{};
            ASSERT_TRUE(N6GetBitmapGeometry(CN6ResourceManager::sm_asBmpName[row.bitmap], &g));
            const int x = row.x, y = row.y, size = g.width;
            const bool checked = global->GetGlobalSwitch(b.sw)->GetIntValue() != 0;
            SCOPED_TRACE(std::string(b.name) + (checked ? " checked" : " unchecked"));
            // Keeps the low 24 bits only, so a difference in the top byte does not count as a
            // difference in colour.
            const auto pixel = [&shot](int px, int py) { return shot.GetPixel(px, py) & 0xFFFFFF; };
            // The box's outer ring, each pixel with the step that leads out.
            struct Edge {
                int px, py, ox, oy;
            };
            std::vector<Edge> ring;
            // One pixel on each of the four sides per step; the corners come up twice, which does
            // no harm. The last two numbers of an edge point away from the box.
            for (int k = 0; k < size; ++k)
                ring.insert(ring.end(), {{x + k, y, 0, -1}, {x + k, y + size - 1, 0, 1}, {x, y + k, -1, 0},
                                         {x + size - 1, y + k, 1, 0}});
            const uint32_t rim = pixel(x, y);
            for (const Edge& e : ring) {
                EXPECT_EQ(pixel(e.px, e.py), rim) << e.px << "," << e.py;
                // The rim's colour is checked all the way round, but the contrast only at the
                // middle of the sides, away from the corners.
                if (e.px != x + size / 2 && e.py != y + size / 2) continue;
                // Looks three pixels outwards for the panel and, below, one pixel inwards for the
                // well.
                EXPECT_TRUE(n6test::Contrasts(rim, pixel(e.px + 3 * e.ox, e.py + 3 * e.oy)))
                    << "against the panel at " << e.px << "," << e.py;
                EXPECT_TRUE(n6test::Contrasts(rim, pixel(e.px - e.ox, e.py - e.oy)))
                    << "against its well at " << e.px << "," << e.py;
            }
            std::string why;
            // The name is looked for from the box's right edge on, in an area 90 wide and 16 high
            // that starts two pixels above the box.
            EXPECT_TRUE(n6test::TextReadsClear(shot, {x + size, y - 2, 90, 16}, b.name, 2, &why)) << why;
        }
        // The other state of every box.
        for (const auto& b : boxes) ClickControl(global->GetGlobalSwitch(b.sw), global);
    }
}

// The Global panel's sections keep their frames whole, and the user
// scale's boxes stand inside Tuning's with each note's name clear of its box.
TEST_F(ContentLayersTest, GlobalSectionsKeepTheirFramesAndTheUserScaleReadsClear) {
    SetMode(kGlobal);
    CN6GlobalLayer* global = Global();
    ASSERT_NE(global, nullptr);
    Tick(3);
    CWynBmp shot;
    Shot(global, &shot);
    // Below the heading, each frame's edge columns (its shade on the left,
    // its last column on the right) run unbroken down to the bottom.
    for (const n6layout::Section& s : n6layout::kGlobalSections) {
        SCOPED_TRACE(s.title);
        // The three columns at the left edge and the last one at the right.
        for (const int x : {s.x + 0, s.x + 1, s.x + 2, s.x + s.w - 1}) {
            // The first pixel under the heading sets the colour for its column, and each pixel of
            // another colour down to three above the bottom counts as a break. Anything drawn
            // across a frame therefore shows up as a number above 0.
            const uint32_t edge = shot.GetPixel(x, s.y + 16);
            int broken = 0;
            for (int y = s.y + 16; y < s.y + s.h - 3; ++y) broken += shot.GetPixel(x, y) != edge;
            EXPECT_EQ(broken, 0) << "column " << x;
        }
    }
    static const char* const kNotes[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    for (int n = 0; n < 12; ++n) {
        // The twelve note boxes follow one another from index 4, starting with C.
        const n6layout::BoxRow& box = n6layout::kGlobalBoxes[4 + n];
        // A natural's name is one letter, so its second character is the terminating zero and this
        // is false.
        const bool sharp = kNotes[n][1] == '#';
        const int w = n6layout::BoxWidth(box);
        std::string why;
        // Sharps have their names above the box and naturals below, so the area searched starts 16
        // above or 8 below the box's y. It reaches six pixels past the box on either side.
        EXPECT_TRUE(n6test::TextReadsClear(shot, {box.x - 6, sharp ? box.y - 16 : box.y + 8, w + 12, 18}, kNotes[n], 1,
                                           &why))
            << why;
    }
}

TEST_F(ContentLayersTest, ScaleTypeEnablesTheKeyAndTheUserScale) {
    SetMode(kGlobal);
    CN6GlobalLayer* global = Global();
    struct Row {
        long type;
        bool key, notes;
    };
    // Types 0 and 1 take neither key nor notes, 2 and 3 the key only, 4 and 15 both. The last row
    // returns to 0 to check that the controls are switched off again as well as on.
    const Row rows[] = {{0, false, false}, {1, false, false}, {2, true, false}, {3, true, false},
                        {4, true, true},   {15, true, true},  {0, false, false}};
    for (const Row& r : rows) {
        Model()->SetGlobalParameter(10, r.type, 0, nullptr);
        Tick(2);
        ASSERT_EQ(GlobalParam(10), r.type);
        EXPECT_EQ(global->GetBox(3)->IsEnabled(), r.key) << r.type;
        EXPECT_EQ(global->GetGhost(2)->IsEnabled(), r.key) << r.type;
        for (int b = 4; b <= 15; ++b) EXPECT_EQ(global->GetBox(b)->IsEnabled(), r.notes) << r.type << " box " << b;
    }
    // The key popup opens from type 2 on.
    Model()->SetGlobalParameter(10, 2, 0, nullptr);
    Tick(2);
    m_h.AnswerMenu("G");
    ClickControl(global->GetGhost(2), global);
    EXPECT_EQ(Menus(), 1u);
    // Keys count in semitones from C = 0, so G is 7. The box pads a one-letter name with a blank.
    EXPECT_EQ(GlobalParam(12), 7);
    EXPECT_STREQ(global->GetBoxText(3), "G ");
}

TEST_F(ContentLayersTest, MasterTuneTypedAsHertz) {
    // The parameter holds hundredths of a hertz: 440.5 becomes 44050. Digits beyond the second
    // decimal fall away, so 440.004 gives 44000, and blanks around the number are ignored.
    const std::pair<const char*, long> cases[] = {
        {"440.5", 44050}, {"440.004", 44000}, {"440", 44000}, {" 442.25 ", 44225}, {"0", 0},
    };
    for (auto [text, value] : cases) {
        long v = -1;
        ASSERT_TRUE(CN6GlobalLayer::ParseMasterTune(text, &v)) << text;
        EXPECT_EQ(v, value) << text;
    }
    for (const char* bad : {"", "abc", "4.4.0", "-1", "440x"}) {
        long v = -1;
        EXPECT_FALSE(CN6GlobalLayer::ParseMasterTune(bad, &v)) << bad;
    }
    // Typed into the box: double click, the text, Return.
    SetMode(kGlobal);
    CN6GlobalLayer* global = Global();
    int x = 0, y = 0;
    Centre(global->GetBox(1), global, &x, &y);
    m_h.DoubleClick(x, y);
    Tick(2);
    ASSERT_TRUE(global->GetBox(1)->IsInEdit());
    // More backspaces than a text such as "440.00" has characters, so the box is empty before the
    // new number is typed.
    for (int i = 0; i < 8; ++i) m_h.Key(8, 51);  // backspace
    m_h.Type("440.5");
    m_h.Key(13, 36);
    Tick(3);
    EXPECT_EQ(GlobalParam(8), 44050);
    // The box writes the value back with two decimals, not as it was typed.
    EXPECT_STREQ(global->GetBoxText(1), "440.50");
}

TEST_F(ContentLayersTest, PopupsLimitVoicesAndWarnAboutStereoOutputs) {
    SetMode(kGlobal);
    CN6GlobalLayer* global = Global();
    // Voices: 64 and more cannot be chosen.
    const long voices = GlobalParam(7);
    for (const char* many : {"64", "128", "256"}) {
        // The entries are offered to the scripted menu by name, and the parameter must keep its
        // value after each attempt.
        m_h.AnswerMenu(many);
        ClickControl(global->GetGhost(3), global);
        EXPECT_EQ(GlobalParam(7), voices) << many;
    }
    m_h.AnswerMenu("16");
    ClickControl(global->GetGhost(3), global);
    // The parameter holds the number of the menu choice, not the voice count: "16" is choice 1,
    // while the box shows it as three digits.
    EXPECT_EQ(GlobalParam(7), 1);
    EXPECT_STREQ(global->GetBoxText(16), "016");
    // Stereo outputs: a new choice tells the user it needs a restart.
    if (Model()->IsOutputNumChangeable()) {
        const long outputs = GlobalParam(14);
        // The menu counts outputs from 1 and the parameter from 0, so this picks the choice
        // already in force, which must bring up no message.
        m_h.AnswerMenu(std::to_string(outputs + 1));
        ClickControl(global->GetGhost(5), global);
        EXPECT_TRUE(m_h.ShownAlerts().empty());
        const long wanted = outputs == 0 ? 1 : 0;
        m_h.AnswerMenu(std::to_string(wanted + 1));
        ClickControl(global->GetGhost(5), global);
        EXPECT_EQ(GlobalParam(14), wanted);
        ASSERT_EQ(m_h.ShownAlerts().size(), 1u);
        EXPECT_EQ(m_h.ShownAlerts()[0], "Stereo Outputs: This setting will work after restarting this plugin.");
    } else {
        EXPECT_FALSE(global->GetGhost(5)->IsEnabled());
        EXPECT_FALSE(global->GetBox(18)->IsEnabled());
    }
}

// The question stays up while the editor ticks on and takes no clicks; the
// answer, given at once or later, acts at the tick that hears it: "No"
// saves nothing, "Yes" writes the defaults.
TEST_F(ContentLayersTest, SaveDefaultsAsksFirstAndSavesOnlyOnYes) {
    SetMode(kGlobal);
    CN6GlobalLayer* global = Global();
    // With the stored preferences removed, any text found later must have been written by this
    // test.
    n6test::RemovePreferences();
    m_h.AnswerAlert(2);
    ClickControl(global->GetButton(), global);
    Tick(2);
    ASSERT_EQ(m_h.ShownAlerts().size(), 1u);
    EXPECT_EQ(m_h.ShownAlerts()[0], "Save Default: Do you want to save this setting as the default ?");
    EXPECT_EQ(n6test::SavedPreferences(), "");
    EXPECT_EQ(WynAlertCount(), 0);
    // Answered later: up meanwhile, the editor ticking and taking no click.
    m_h.AnswerAlert(kWynAlertLater);
    ClickControl(global->GetButton(), global);
    Tick(3);
    EXPECT_EQ(WynAlertCount(), 1);
    // Tool switch 6 serves as a probe: its parameter must hold while the question is up and change
    // once the question is gone.
    const long tips = GlobalParam(17);
    ClickControl(global->GetGlobalSwitch(6), global);
    EXPECT_EQ(GlobalParam(17), tips) << "a click while the question is up";
    EXPECT_EQ(n6test::SavedPreferences(), "");
    // Answers "Yes" from outside a tick. The call only records the answer; the save follows in the
    // Tick(1) below.
    ASSERT_TRUE(WynAnswerAlert(1));
    EXPECT_EQ(n6test::SavedPreferences(), "") << "saved at the next tick, not inside the answer";
    Tick(1);
    EXPECT_EQ(WynAlertCount(), 0);
    EXPECT_NE(n6test::SavedPreferences(), "");
    ClickControl(global->GetGlobalSwitch(6), global);
    EXPECT_NE(GlobalParam(17), tips) << "clicks are taken again";
}

// The editor closes while the question is up: the question goes with it,
// unanswered, and nothing it would have done is done then or later (its
// answer never reaches the editor that is gone); opened again, the editor
// asks anew.
TEST_F(ContentLayersTest, SaveDefaultsQuestionGoesUnansweredWithTheEditor) {
    SetMode(kGlobal);
    n6test::RemovePreferences();
    m_h.AnswerAlert(kWynAlertLater);
    ClickControl(Global()->GetButton(), Global());
    ASSERT_EQ(WynAlertCount(), 1);
    // Closes with the question still open; the alert count of 0 shows that it did not outlive the
    // editor.
    m_h.Close();
    EXPECT_EQ(WynAlertCount(), 0);
    EXPECT_FALSE(WynAnswerAlert(1)) << "nothing waits for an answer";
    ASSERT_TRUE(m_h.Open());
    Tick(3);
    EXPECT_EQ(n6test::SavedPreferences(), "");
    m_h.AnswerAlert(1);
    ClickControl(Global()->GetButton(), Global());
    // Two, because the harness keeps its record over the closing: the question that went
    // unanswered and the new one. The ticks inside ClickControl are enough for the "Yes" to be
    // heard and the defaults saved.
    EXPECT_EQ(m_h.ShownAlerts().size(), 2u);
    EXPECT_NE(n6test::SavedPreferences(), "");
}

TEST_F(ContentLayersTest, GlobalChangesFromAnotherThreadShowAtTheNextTick) {
    SetMode(kGlobal);
    CN6GlobalLayer* global = Global();
    const long range = GlobalParam(1);
    // Always differs from the current value, so the knob has something to show, and is a single
    // digit, which the expected text below relies on.
    const long wanted = range == 5 ? 7 : 5;
    std::thread host([&] { Model()->SetGlobalParameter(1, 0, wanted, nullptr); });
    host.join();
    ASSERT_EQ(GlobalParam(1), wanted);
    // The model has the new value already, but the knob keeps the old one until the editor's own
    // thread ticks.
    EXPECT_EQ(global->GetKnob(0)->GetIntValue(), range);
    Tick(1);
    EXPECT_EQ(global->GetKnob(0)->GetIntValue(), wanted);
    const char expected[] = {2, '0', static_cast<char>('0' + wanted), 0};
    EXPECT_STREQ(global->GetKnob(0)->GetValueText(), expected);
}

TEST_F(ContentLayersTest, NotifyingAfterTheLayersAreGoneIsHarmless) {
    SetMode(kGlobal);
    SetMode(kProg);  // the Global layer is destroyed
    Model()->SetGlobalParameter(17, 0, 0, nullptr);
    Model()->SetProgramParameter(0, 0, 2, 0, nullptr, true);
    Tick(2);
    // Taken before closing and used after it: the model outlives the editor, and its notifications
    // must no longer reach any layer.
    CN6Host* model = Model();
    m_h.Close();
    model->SetGlobalParameter(17, 0, 0, nullptr);
    model->SetProgramParameter(0, 0, 1, 0, nullptr, true);
    model->SetMode(kCombi, false);
    model->SetPage(2, false);
    // Nothing is compared; getting this far without a crash is the result.
    SUCCEED();
}

// ---- Pictures.

TEST_F(ContentLayersTest, LayerScreenshotsMatchTheirReferences) {
    struct Row {
        int mode;
        const char* name;
    };
    const Row rows[] = {{kCombi, "left-combination"}, {kMulti, "left-multi"}, {kProg, "left-program"}, {kGlobal, "global"}};
    for (const Row& r : rows) {
        SetMode(r.mode);
        Tick(3);
        // The cast gives both branches a common type, as the two layer classes are unrelated
        // pointer types to the conditional operator. Global mode hides the left layer, so there
        // the picture is taken of the Global layer.
        CWynWindowLayer* layer = r.mode == kGlobal ? static_cast<CWynWindowLayer*>(Global()) : Left();
        ASSERT_NE(layer, nullptr);
        CWynBmp shot;
        Shot(layer, &shot);
        std::string why;
        EXPECT_TRUE(n6test::MatchesReference(shot, std::string("tests/editor/layers/reference/") + r.name + ".png", &why))
            << why;
    }
}

}  // namespace
