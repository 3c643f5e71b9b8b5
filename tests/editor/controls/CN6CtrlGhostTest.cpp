// The invisible click area: press and release reported through one value,
// presses a listener takes, the disabled area, focus, and that it never
// draws over what its layer shows.
#include <gtest/gtest.h>

#include "editor/controls/CN6CtrlGhost.h"
#include "tests/editor/controls/SmallControlsTestSupport.h"

namespace {

using controltest::Log;

// Places one 49 by 74 click area at 40,30 on the test layer and checks it from two sides. Presses
// and moves sent through the window show what the listener logs and whether press state, capture
// and focus follow. Handlers called directly show the returned value, meaning whether the event
// was taken. Later tests check that the layer's pixels stay as they were and that the control can
// be created again after being destroyed.
class GhostTest : public controltest::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        const tagN6CtrlGhostParam p{40, 30, 49, 74};
        // A failed assertion in SetUp makes gtest skip the test body, so no test runs against an
        // area that was not created.
        ASSERT_TRUE(m_ghost.Create(&p, smallcontrolstest::Code("gn6c"), 4));
        m_layer.AddControl(&m_ghost, false);
        m_ghost.m_pListener = &m_listener;
        m_ghost.Show(true);
    }
    CN6CtrlGhost m_ghost;
    smallcontrolstest::Listener m_listener;
};

TEST_F(GhostTest, PressAndReleaseTable) {
    struct Case {
        int value;
        bool doubleClick;
        Log press, release;
    } cases[] = {
        {0, false, {"begin", "int *0"}, {"int 0", "end"}},
        {7, false, {"begin", "int *7"}, {"int 7", "end"}},
        // A double click presses the same way.
        {3, true, {"begin", "int *3"}, {"int 3", "end"}},
    };
    for (const Case& c : cases) {
        m_ghost.SetIntValue(c.value, false);
        // Cleared after the value is set, so the comparison covers the press alone.
        m_listener.log.clear();
        // The last argument is the click count. Both counts must give the same log: for value 7,
        // "int *7" on the press and plain "int 7" on the release.
        Press(50, 40, 0, c.doubleClick ? 2 : 1);
        EXPECT_EQ(m_listener.log, c.press) << c.value;
        EXPECT_TRUE(m_ghost.IsPressed());
        EXPECT_TRUE(m_ghost.HasCapture());
        m_listener.log.clear();
        Release(50, 40);
        EXPECT_EQ(m_listener.log, c.release) << c.value;
        EXPECT_FALSE(m_ghost.IsPressed());
        EXPECT_FALSE(m_ghost.HasCapture());
    }
}

TEST_F(GhostTest, AListenerThatTakesThePressGetsNoValueAndNothingIsCaptured) {
    m_listener.m_bTakeDown = true;
    Press(50, 40);
    // An empty log means that not even "begin" was reported.
    EXPECT_TRUE(m_listener.log.empty());
    EXPECT_FALSE(m_ghost.HasCapture());
    EXPECT_FALSE(m_ghost.IsPressed());
}

TEST_F(GhostTest, RightPressesAndMovesGoToTheListener) {
    smallcontrolstest::Hover(m_window, m_host, 45, 35);
    RightPress(60, 50);
    // Listener points are relative to the area's corner at 40,30: window 45,35 becomes 5,5 and
    // 60,50 becomes 20,20.
    EXPECT_EQ(m_listener.log, (Log{"move 5,5", "rdown 20,20"}));
    // Without a listener a move is not taken, a right press is.
    m_ghost.m_pListener = nullptr;
    EXPECT_FALSE(m_ghost.OnWynMouseMove(nullptr, 1, 1, 0));
    EXPECT_TRUE(m_ghost.OnWynMouseRButtonDown(nullptr, 1, 1, 0));
}

TEST_F(GhostTest, DisabledIgnoresEverythingButStillTakesRightPresses) {
    m_ghost.Disable(false);
    struct Case {
        const char* what;
        bool result;
    } cases[] = {{"down", false}, {"double", false}, {"up", false}, {"move", false}, {"rdown", true}};
    for (const Case& c : cases) {
        const std::string w = c.what;
        bool r = false;
        if (w == "down") r = m_ghost.OnWynMouseLButtonDown(nullptr, 5, 5, 0);
        if (w == "double") r = m_ghost.OnWynMouseLButtonDoubleClick(nullptr, 5, 5, 0);
        if (w == "up") r = m_ghost.OnWynMouseLButtonUp(nullptr, 5, 5, 0);
        if (w == "move") r = m_ghost.OnWynMouseMove(nullptr, 5, 5, 0);
        if (w == "rdown") r = m_ghost.OnWynMouseRButtonDown(nullptr, 5, 5, 0);
        EXPECT_EQ(r, c.result) << c.what;
    }
    EXPECT_TRUE(m_listener.log.empty());
    EXPECT_FALSE(m_ghost.HasCapture());
    // A release it does not hold the capture for is not its own either.
    m_ghost.Enable(false);
    // The area is enabled again first, so the refusal can only come from the missing capture.
    EXPECT_FALSE(m_ghost.OnWynMouseLButtonUp(nullptr, 5, 5, 0));
}

TEST_F(GhostTest, APressTakesOrReleasesTheKeyFocus) {
    // Another control holds the key focus; a plain press ends it.
    CWynControl other;
    // Starts at x 200, well right of the area's last column 88, so the press at 50,40 cannot land
    // on it.
    other.Create({200, 10, 220, 20}, 0, 0);
    m_layer.AddControl(&other, false);
    other.SetFocus(0);
    ASSERT_TRUE(other.IsFocused());
    Press(50, 40);
    Release(50, 40);
    EXPECT_FALSE(other.IsFocused());
    EXPECT_FALSE(m_ghost.IsFocused());
    // With focus on click the area takes it.
    m_ghost.SetFocusOnClick(true);
    Press(50, 40);
    Release(50, 40);
    EXPECT_TRUE(m_ghost.IsFocused());
    // The layer outlives this local control, so it must be taken off before the test returns.
    m_layer.RemoveControl(&other, false);
}

TEST_F(GhostTest, DrawsNothingOverItsLayer) {
    CWynOffscreenContext* off = m_layer.GetOffscreen();
    off->SetBrushColor(0xFF336699);
    off->FillRect(0, 0, 320, 200);
    Press(50, 40);
    // Drawn while still pressed, so the held state is covered as well as the released one.
    m_ghost.Update(true, false);
    Release(50, 40);
    m_ghost.Idle(17);
    // Samples a grid inside the area, x 40 to 85 and y 30 to 100.
    for (int y = 30; y < 104; y += 7)
        for (int x = 40; x < 89; x += 5) ASSERT_EQ(off->GetBitmap()->GetPixel(x, y), 0xFF336699u);
}

TEST_F(GhostTest, DestroyReturnsToTheInitialRecord) {
    EXPECT_EQ(m_ghost.GetParam().width, 49);
    EXPECT_EQ(m_ghost.GetId(), smallcontrolstest::Code("gn6c"));
    EXPECT_EQ(m_ghost.GetSubId(), 4);
    m_ghost.Destroy();
    EXPECT_FALSE(m_ghost.IsCreated());
    const tagN6CtrlGhostParam& p = m_ghost.GetParam();
    // The reset size is 1 by 1, not empty.
    EXPECT_EQ((std::vector<int>{p.x, p.y, p.width, p.height}), (std::vector<int>{0, 0, 1, 1}));
    // A null record is refused, and the refusal must not block the valid Create that follows.
    EXPECT_FALSE(m_ghost.Create(nullptr, 0, 0));
    const tagN6CtrlGhostParam again{1, 2, 3, 4};
    ASSERT_TRUE(m_ghost.Create(&again, 0, 0));
    EXPECT_TRUE(m_ghost.IsEnabled());
    EXPECT_EQ(m_ghost.GetWidth(), 3);
}

}  // namespace
