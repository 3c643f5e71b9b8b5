// The Global layer's knobs and text boxes by hand in the real editor over
// the real model: typed knob values, dragged and typed boxes, which
// controls a double click opens for typing, the pointing hand and which
// controls take the keyboard focus.
#include <cstdio>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "editor/controls/CN6CtrlGhost.h"
#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/layers/CN6GlobalLayer.h"
#include "editor/layers/CN6LayerManager.h"
#include "plugin/CN6Host.h"
#include "tests/editor/layers/EditorHarness.h"
#include "toolkit/CWynCtrlButton.h"
#include "toolkit/CWynCtrlCharEditText.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynMouse.h"

namespace {

constexpr int kGlobalMode = 3;
constexpr long kPitchBendRange = 1, kMasterTune = 8, kKeyTranspose = 9, kScaleType = 10, kMicroTune = 11,
               kKeyFocus = 16;
constexpr int kBackspace = 8, kReturn = 13, kCursorArrow = 0, kCursorHand = 10;

class GlobalLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_h.Open());
        m_h.Tick(3);
        m_h.Model()->SetMode(kGlobalMode, false);
        m_h.Tick(3);
        global = dynamic_cast<CN6GlobalLayer*>(m_h.Manager()->GetRightLayer());
        ASSERT_NE(global, nullptr);
    }
    CN6Host* Model() { return m_h.Model(); }
    long Param(long id, long sub = 0) { return Model()->GetGlobalParameter(id, sub, nullptr); }
    void Set(long id, long sub, long value) {
        Model()->SetGlobalParameter(id, sub, value, nullptr);
        m_h.Tick(2);
    }
    // The centre of a control in window coordinates.
    void Centre(CWynControl* c, int* x, int* y) {
        tagWynRect lr{}, cr{};
        global->GetRect(&lr);
        c->GetRect(&cr);
        *x = lr.left + (cr.left + cr.right) / 2;
        *y = lr.top + (cr.top + cr.bottom) / 2;
    }
    void DoubleClick(CWynControl* c) {
        int x = 0, y = 0;
        Centre(c, &x, &y);
        m_h.Move(x, y);
        m_h.DoubleClick(x, y);
        m_h.Tick(2);
    }
    // Clears what the field shows, types text and presses Return.
    void TypeIn(const char* text) {
        for (int i = 0; i < 8; ++i) m_h.Key(kBackspace, 51);
        m_h.Type(text);
        m_h.Key(kReturn, 36);
        m_h.Tick(3);
    }
    // An upward drag of dy pixels from the control's centre.
    void DragUp(CWynControl* c, int dy) {
        int x = 0, y = 0;
        Centre(c, &x, &y);
        m_h.Move(x, y);
        m_h.Drag(x, y, x, y - dy, 8, 0, true);
        m_h.Tick(3);
    }
    int CursorOver(CWynControl* c) {
        int x = 0, y = 0;
        Centre(c, &x, &y);
        m_h.Move(x + 1, y);
        m_h.Move(x, y);
        m_h.Tick(1);
        return CWynMouse::GetInstance() ? CWynMouse::GetInstance()->GetCursorIndex() : -1;
    }

    edtest::EditorHarness m_h;
    CN6GlobalLayer* global = nullptr;
};

TEST_F(GlobalLayerTest, KnobsTakeTypedSignedValuesFromTheirGlyphText) {
    struct Case {
        int knob;
        long param;
        const char* typed;
        long value;
        const char* shown;  // the knob font's sign glyphs: 2 plus, 4 minus
    } cases[] = {
        {0, kPitchBendRange, "-7", -7, "\x04" "07"}, {0, kPitchBendRange, "+5", 5, "\x02" "05"},
        {0, kPitchBendRange, "12", 12, "\x02" "12"}, {1, kKeyTranspose, "-24", -24, "\x04" "24"},
        {1, kKeyTranspose, "3", 3, "\x02" "03"},
    };
    for (const Case& c : cases) {
        CPaxCtrlKnob* knob = global->GetKnob(c.knob);
        DoubleClick(knob);
        ASSERT_TRUE(knob->IsEditing()) << c.typed;
        TypeIn(c.typed);
        EXPECT_FALSE(knob->IsEditing()) << c.typed;
        EXPECT_EQ(Param(c.param), c.value) << c.typed;
        EXPECT_EQ(knob->GetIntValue(), c.value) << c.typed;
        EXPECT_EQ(std::string(knob->GetValueText()), c.shown) << c.typed;
    }
    // Text that is no number changes nothing.
    const long before = Param(kKeyTranspose);
    DoubleClick(global->GetKnob(1));
    TypeIn("+");
    EXPECT_EQ(Param(kKeyTranspose), before);
}

TEST_F(GlobalLayerTest, DraggedBoxesSendTheirParameterAndTheOthersOnlyShow) {
    Set(kScaleType, 4, 0);  // a user scale: the note boxes are in use
    Set(kMasterTune, 0, 44000);
    Set(kMicroTune, 3, 0);
    // The master tune in hundredths of a hertz from 420.00 on.
    DragUp(global->GetBox(1), 12);
    EXPECT_GT(Param(kMasterTune), 44000);
    char text[16];
    std::snprintf(text, sizeof text, "%3.2f", Param(kMasterTune) / 100.0);
    EXPECT_STREQ(global->GetBoxText(1), text);
    // A note's offset: the note's own sub slot.
    DragUp(global->GetBox(4 + 3), 12);
    EXPECT_GT(Param(kMicroTune, 3), 0);
    EXPECT_EQ(Param(kMicroTune, 2), 0);
    EXPECT_EQ(global->GetBox(4 + 3)->GetIntValue(), Param(kMicroTune, 3));
    // The MIDI channel box is set through its popup alone.
    const long channel = Param(6);
    DragUp(global->GetBox(0), 12);
    EXPECT_EQ(Param(6), channel);
    // Typed offsets: signed, the note's slot.
    DoubleClick(global->GetBox(4 + 11));
    ASSERT_TRUE(global->GetBox(4 + 11)->IsInEdit());
    TypeIn("-25");
    EXPECT_EQ(Param(kMicroTune, 11), -25);
    EXPECT_STREQ(global->GetBoxText(4 + 11), "-25");
}

TEST_F(GlobalLayerTest, DoubleClickOpensTypingOnlyInTheTuneAndUsedNoteBoxes) {
    struct Case {
        long scaleType;
        int box;
        bool typing;
    } cases[] = {
        {4, 1, true},   {0, 1, true},  {4, 4, true},  {15, 15, true}, {0, 4, false},
        {3, 10, false}, {4, 0, false}, {4, 2, false}, {4, 16, false}, {4, 17, false},
    };
    for (const Case& c : cases) {
        Set(kScaleType, c.scaleType, 0);
        CWynCtrlCharEditText* box = global->GetBox(c.box);
        DoubleClick(box);
        EXPECT_EQ(box->IsInEdit(), c.typing) << "box " << c.box << " scale " << c.scaleType;
        if (box->IsInEdit()) m_h.Key(27, 53);  // Escape
        m_h.Tick(2);
    }
}

TEST_F(GlobalLayerTest, ThePointingHandShowsOverWhatCanBeUsedNow) {
    struct Case {
        long scaleType;
        CWynControl* (*control)(CN6GlobalLayer*);
        int cursor;
        const char* what;
    } cases[] = {
        {0, [](CN6GlobalLayer* g) -> CWynControl* { return g->GetKnob(0); }, kCursorHand, "knob"},
        {0, [](CN6GlobalLayer* g) -> CWynControl* { return g->GetGlobalSwitch(1); }, kCursorHand, "switch"},
        {0, [](CN6GlobalLayer* g) -> CWynControl* { return g->GetButton(); }, kCursorHand, "button"},
        {0, [](CN6GlobalLayer* g) -> CWynControl* { return g->GetGhost(0); }, kCursorHand, "channel popup"},
        {0, [](CN6GlobalLayer* g) -> CWynControl* { return g->GetBox(1); }, kCursorHand, "tune box"},
        {0, [](CN6GlobalLayer* g) -> CWynControl* { return g->GetBox(16); }, kCursorHand, "voices box"},
        {1, [](CN6GlobalLayer* g) -> CWynControl* { return g->GetGhost(2); }, kCursorArrow, "key popup, equal"},
        {2, [](CN6GlobalLayer* g) -> CWynControl* { return g->GetGhost(2); }, kCursorHand, "key popup, pure"},
        {3, [](CN6GlobalLayer* g) -> CWynControl* { return g->GetBox(5); }, kCursorArrow, "note box, pure"},
        {4, [](CN6GlobalLayer* g) -> CWynControl* { return g->GetBox(5); }, kCursorHand, "note box, user"},
    };
    for (const Case& c : cases) {
        Set(kScaleType, c.scaleType, 0);
        EXPECT_EQ(CursorOver(c.control(global)), c.cursor) << c.what;
    }
}

// The setting reaches the controls through its notification only: a Global
// layer made while it is on starts its switches without focus on click
// (as every factory-made switch), and no refresh or other notification
// changes that; the notification gives it to knobs, switches, boxes and
// the button alike.
TEST_F(GlobalLayerTest, OnlyTheKeyFocusNotificationChangesFocusOnClick) {
    Set(kKeyFocus, 0, 1);
    Model()->SetMode(2, false);
    m_h.Tick(3);
    Model()->SetMode(kGlobalMode, false);
    m_h.Tick(3);
    global = dynamic_cast<CN6GlobalLayer*>(m_h.Manager()->GetRightLayer());
    ASSERT_NE(global, nullptr);
    struct Step {
        const char* what;
        std::function<void()> act;
        bool switches;
    };
    const Step steps[] = {
        {"made with the setting on", [] {}, false},
        {"refreshed", [&] { global->SetRefreshPending(true); m_h.Tick(2); }, false},
        {"another parameter notified", [&] { Set(kKeyTranspose, 0, 3); }, false},
        {"the setting notified", [&] { Set(kKeyFocus, 0, 0); Set(kKeyFocus, 0, 1); }, true},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_TRUE(global->GetKnob(0)->IsFocusSetOnClick()) << step.what;
        EXPECT_TRUE(global->GetBox(17)->IsFocusSetOnClick()) << step.what;
        for (int i = 0; i < 9; ++i) EXPECT_EQ(global->GetGlobalSwitch(i)->IsFocusSetOnClick(), step.switches) << step.what << ", switch " << i;
    }
}

TEST_F(GlobalLayerTest, KeyFocusSettingDecidesWhichControlsTakeTheKeyboard) {
    // The popups keep what they were made with.
    const bool ghost = global->GetGhost(1)->IsFocusSetOnClick();
    for (long on : {0L, 1L, 0L}) {
        Set(kKeyFocus, 0, on);
        ASSERT_EQ(Param(kKeyFocus), on);
        EXPECT_EQ(global->GetGlobalSwitch(5)->GetIntValue(), on);
        EXPECT_EQ(global->GetKnob(0)->IsFocusSetOnClick(), on != 0);
        EXPECT_EQ(global->GetKnob(1)->IsFocusSetOnClick(), on != 0);
        EXPECT_EQ(global->GetGlobalSwitch(8)->IsFocusSetOnClick(), on != 0);
        EXPECT_EQ(global->GetBox(17)->IsFocusSetOnClick(), on != 0);
        EXPECT_EQ(global->GetButton()->IsFocusSetOnClick(), on != 0);
        EXPECT_EQ(global->GetGhost(1)->IsFocusSetOnClick(), ghost);
    }
}

}  // namespace
