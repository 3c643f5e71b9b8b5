// The instrument switch: its release reaches the listener before the
// capture ends, moves and drags over it go to the listener, and the space
// bar is left to the owner.
#include <gtest/gtest.h>

#include "editor/controls/CN6CtrlSwitch.h"
#include "tests/editor/controls/SmallControlsTestSupport.h"
#include "toolkit/CWynDrag.h"

namespace {

using controltest::LoadResource;
using controltest::Log;

class InstrumentSwitchTest : public controltest::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        ASSERT_TRUE(LoadResource(m_strip, "BrowserSwitchCBCard_01"));
        const auto r = smallcontrolstest::CardSwitchRecord(40, 30, &m_strip, nullptr);
        ASSERT_TRUE(m_switch.CreateEx(&r, smallcontrolstest::Code("CdSw"), 0));
        m_layer.AddControl(&m_switch, false);
        m_switch.m_pListener = &m_listener;
        m_switch.Show(true);
    }
    // Window point -> screen point for the system drag entry.
    void SystemDrag(CWynWindow::SystemDrag kind, int x, int y) {
        int ox = 0, oy = 0;
        m_host->GetScreenOrigin(&ox, &oy);
        m_window.MacHandleSystemDrag(kind, {"/tmp/a.pcg"}, ox + x, oy + y, 0);
    }
    CWynBmp m_strip;
    CN6CtrlSwitch m_switch;
    smallcontrolstest::Listener m_listener;
};

TEST_F(InstrumentSwitchTest, ReleaseTable) {
    struct Case {
        int value;
        bool listenerTakesUp;
        Log press, release;
    } cases[] = {
        // The listener hears the release first, then the value without bit 31.
        {0, false, {"begin", "int *0"}, {"up 10,5", "int 0", "end"}},
        {1, false, {"begin", "int *1"}, {"up 10,5", "int 1", "end"}},
        // Taking the release does not keep the capture.
        {1, true, {"begin", "int *1"}, {"up 10,5", "int 1", "end"}},
    };
    for (const Case& c : cases) {
        m_switch.SetIntValue(c.value, false);
        m_listener.m_bTakeUp = c.listenerTakesUp;
        m_listener.log.clear();
        Press(50, 35);
        EXPECT_EQ(m_listener.log, c.press);
        EXPECT_TRUE(m_switch.HasCapture());
        m_listener.log.clear();
        Release(50, 35);
        EXPECT_EQ(m_listener.log, c.release);
        EXPECT_FALSE(m_switch.HasCapture());
        EXPECT_FALSE(m_switch.IsPressed());
    }
}

TEST_F(InstrumentSwitchTest, AReleaseWithoutTheCaptureIsTheListenersToTake) {
    for (bool takes : {false, true}) {
        m_listener.m_bTakeUp = takes;
        EXPECT_EQ(m_switch.OnWynMouseLButtonUp(nullptr, 3, 4, 0), takes);
    }
    EXPECT_EQ(m_listener.log, (Log{"up 3,4", "up 3,4"}));
    m_switch.m_pListener = nullptr;
    EXPECT_FALSE(m_switch.OnWynMouseLButtonUp(nullptr, 3, 4, 0));
}

TEST_F(InstrumentSwitchTest, MovesGoToTheListenerAndAreAlwaysTaken) {
    smallcontrolstest::Hover(m_window, m_host, 45, 33);
    EXPECT_EQ(m_listener.log, (Log{"move 5,3"}));
    m_switch.m_pListener = nullptr;
    EXPECT_TRUE(m_switch.OnWynMouseMove(nullptr, 1, 1, 0));
}

TEST_F(InstrumentSwitchTest, TheSpaceBarIsLeftToTheOwner) {
    // The toolkit's own switch reports a press for the space bar; the
    // instrument's does not.
    CWynCtrlSwitch plain;
    const auto r = smallcontrolstest::CardSwitchRecord(140, 30, &m_strip, nullptr);
    ASSERT_TRUE(plain.CreateEx(&r, 0, 1));
    m_layer.AddControl(&plain, false);
    plain.m_pListener = &m_listener;
    struct Case {
        CWynControl* target;
        Log log;
    } cases[] = {{&plain, {"focus", "int *0"}}, {&m_switch, {"focus"}}};
    for (const Case& c : cases) {
        m_listener.log.clear();
        c.target->SetFocus(0);
        Key(' ');
        EXPECT_EQ(m_listener.log, c.log);
        c.target->ReleaseFocus();
    }
    EXPECT_FALSE(m_switch.OnKeyChar(' '));
    m_layer.RemoveControl(&plain, false);
}

TEST_F(InstrumentSwitchTest, DragsOverItGoToTheListener) {
    CWynDrag::Initialize();
    struct Case {
        bool takes;
        Log log;
        int effect;
    } cases[] = {
        // Taken: the listener's effect is the drop's.
        {true, {"enter 10,5", "within 12,6", "drop 12,6"}, 2},
        // Refused: the layer is offered the drop and the control is told it left.
        {false, {"enter 10,5", "within 12,6", "drop 12,6", "leave"}, 0},
    };
    for (const Case& c : cases) {
        m_listener.m_bTakeDrag = c.takes;
        m_listener.log.clear();
        SystemDrag(CWynWindow::SystemDrag::kEnter, 50, 35);
        SystemDrag(CWynWindow::SystemDrag::kWithin, 52, 36);
        SystemDrag(CWynWindow::SystemDrag::kDrop, 52, 36);
        EXPECT_EQ(m_listener.log, c.log) << c.takes;
        EXPECT_EQ(m_window.GetDragEffect(), c.effect) << c.takes;
    }
    // Leaving the switch for elsewhere in the window.
    m_listener.m_bTakeDrag = true;
    m_listener.log.clear();
    SystemDrag(CWynWindow::SystemDrag::kEnter, 50, 35);
    SystemDrag(CWynWindow::SystemDrag::kWithin, 200, 150);
    EXPECT_EQ(m_listener.log, (Log{"enter 10,5", "leave"}));
    SystemDrag(CWynWindow::SystemDrag::kLeave, 200, 150);
    // Without a listener nothing is taken.
    m_switch.m_pListener = nullptr;
    int effect = 0;
    EXPECT_FALSE(m_switch.OnWynDragTrackingEnterWindow(nullptr, nullptr, 1, 1, 0, &effect));
    EXPECT_FALSE(m_switch.OnWynDragTrackingInWindow(nullptr, nullptr, 1, 1, 0, &effect));
    EXPECT_FALSE(m_switch.OnWynDragTrackingLeaveWindow(nullptr));
    EXPECT_FALSE(m_switch.OnWynDragReceive(nullptr, nullptr, 1, 1, 0, &effect));
    CWynDrag::Uninitialize();
}

}  // namespace
