/*
 * Checks a push switch and a slide switch that draw themselves from a vertical strip of frames.
 * The plain tests call the controls directly and read back values, frames and pixels. The fixture
 * tests place a control, send it mouse and key events, and compare the log of what it reported. A
 * control is created from a parameter struct that points to its strip, and only then given a value
 * or placed. Event points depend on the control's corner, so moving a control means moving its
 * points too.
 */
#include "toolkit/CWynCtrlSwitch.h"

#include <gtest/gtest.h>

#include "tests/toolkit/ControlTestSupport.h"
#include "toolkit/CWynCtrlSlideSwitch.h"
#include "toolkit/CWynOffscreenContext.h"

namespace {

using controltest::ControlTest;
using controltest::Log;

// A strip of n frames of w x h, frame k filled with 0xFF0000kk.
void Strip(CWynBmp& b, int w, int h, int n) {
    // The frames lie one below the other, so the control's height is the strip's height divided by
    // the number of frames.
    b.Create(w, h * n);
    for (int k = 0; k < n; ++k) b.FillRect(0, k * h, w, (k + 1) * h, 0xFF000000u | k);
}

// Without the one-frame flag a state owns two frames, released then pressed, so the frame is value
// * 2, plus 1 while pressed: value 1 released gives 2, value 0 pressed gives 1. With the flag the
// frame is the value itself. A disabled switch shows the extra last frame if it has one, here 2 *
// 2 = 4, and otherwise its usual frame at half alpha.
TEST(SwitchTest, FramesFollowStatesFlagsAndTheDisabledLook) {
    struct Row {
        int states;
        bool one, disabledFrame;
        int value;
        bool pressed, enabled;
        int frames, frame;
        uint32_t pixel;  // what the switch leaves in its cleared rect
    } rows[] = {
        {2, false, true, 1, false, true, 5, 2, 0xFF000002},
        {2, false, true, 1, true, true, 5, 1, 0xFF000001},  // pressed from outside: value 0
        {2, false, true, 0, false, false, 5, 4, 0xFF000004},  // the disabled frame, opaque
        {3, true, false, 2, false, false, 3, 2, 0x80000001},  // frame 2 at alpha 0.5 on a cleared rect
        {3, true, false, 1, true, true, 3, 0, 0xFF000000},    // a negative value stores the minimum
        {1, false, false, 0, true, true, 2, 1, 0xFF000001},
    };
    for (const Row& r : rows) {
        CWynBmp strip;
        Strip(strip, 4, 3, r.states * (r.one ? 1 : 2) + (r.disabledFrame ? 1 : 0));
        CWynCtrlSwitch s;
        tagWynCtrlSwitchParamEx p{2, 2, 0, 0, &strip, nullptr, 0, 0, r.states, r.one, r.disabledFrame};
        ASSERT_TRUE(s.CreateEx(&p, 1, 0));
        EXPECT_EQ(s.GetNumFrames(), r.frames);
        EXPECT_EQ(s.GetHeight(), 3);
        s.SetIntValue(r.value, true);
        // The top bit makes the int negative, which means pressed and also drops the value to the
        // minimum: 0x80000001 replaces the 1 stored above with 0.
        if (r.pressed) s.SetIntValue(static_cast<int>(0x80000000u | r.value), true);
        if (!r.enabled) s.Disable();
        EXPECT_EQ(s.GetCurrentFrame(), r.frame);
        CWynOffscreenContext ctx(10, 10);
        // The backdrop is opaque so that the clearing shows: a half-transparent frame laid
        // straight over it would read back with alpha 0xFF, not 0x80.
        ctx.SetBrushColor(0xFF000000);
        ctx.FillRect(0, 0, 10, 10);
        s.Show();
        s.Draw(&ctx);
        EXPECT_EQ(ctx.GetBitmap()->GetPixel(3, 3), r.pixel) << r.states << " " << r.value;
    }
}

TEST(SwitchTest, SetIntValueClampsAndNegativeShowsPressed) {
    CWynBmp strip;
    Strip(strip, 4, 3, 6);
    CWynCtrlSwitch s;
    tagWynCtrlSwitchParamEx p{0, 0, 0, 0, &strip, nullptr, 0, 0, 3, 0, 0};
    EXPECT_FALSE(s.CreateEx(nullptr, 0, 0));
    tagWynCtrlSwitchParamEx none = p;
    none.bmp = nullptr;
    EXPECT_FALSE(s.CreateEx(&none, 0, 0));
    none = p;
    none.states = 0;
    EXPECT_FALSE(s.CreateEx(&none, 0, 0));
    // The same switch was refused above for missing parameters; a failed attempt must leave it
    // able to be created.
    ASSERT_TRUE(s.CreateEx(&p, 0, 0));
    // Three states give the range 0 to 2, and the call returns the value it stored, not the one
    // asked for.
    EXPECT_EQ(s.SetIntValue(5, true), 2);
    EXPECT_EQ(s.GetIntValue(), 2);
    EXPECT_FALSE(s.IsPressed());
    EXPECT_EQ(s.SetIntValue(-1, true), 0);
    EXPECT_TRUE(s.IsPressed());
    EXPECT_EQ(s.GetIntValue(), 0);
    s.SetIntValue(1, true);
    EXPECT_FALSE(s.IsPressed());
}

class SwitchControlTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        Strip(m_strip, 20, 10, 4);
        // Two states of two frames use up the 4 frames. The switch covers x 10 to 29 and y 10 to
        // 19, so (15, 15) hits it and (100, 100) misses.
        tagWynCtrlSwitchParamEx p{10, 10, 0, 0, &m_strip, nullptr, 0, 0, 2, 0, 0};
        ASSERT_TRUE(m_switch.CreateEx(&p, 1, 0));
        m_switch.SetIntValue(1, false);
        Place(m_switch);
    }
    // Declared before the switch so that it is destroyed after it: the switch was created with a
    // pointer to this bitmap.
    CWynBmp m_strip;
    CWynCtrlSwitch m_switch;
};

TEST_F(SwitchControlTest, ClickReportsPressThenReleaseAndNeverSetsItsValue) {
    Press(15, 15);
    EXPECT_TRUE(m_switch.IsPressed());
    EXPECT_EQ(CWynMouse::GetInstance()->GetCapture(), &m_switch);
    Drag(100, 100);  // the capture holder hears moves anywhere
    Release(100, 100);
    EXPECT_FALSE(m_switch.IsPressed());
    EXPECT_EQ(m_switch.GetIntValue(), 1);
    EXPECT_EQ(m_rec.log, (Log{"begin", "int *1", "int 1", "end"}));
    // A double click is a second press.
    m_rec.log.clear();
    Press(15, 15, 0, 2);
    Release(15, 15);
    EXPECT_EQ(m_rec.log, (Log{"begin", "int *1", "int 1", "end"}));
}

TEST_F(SwitchControlTest, ConsumedPressCapturesNothingAndDisabledIgnoresClicks) {
    m_rec.m_bTakeDown = true;
    Press(15, 15);
    EXPECT_EQ(CWynMouse::GetInstance()->GetCapture(), nullptr);
    EXPECT_TRUE(m_rec.log.empty());
    m_rec.m_bTakeDown = false;
    m_switch.Disable();
    Press(15, 15);
    EXPECT_TRUE(m_rec.log.empty());
    RightPress(15, 15);  // disabled controls get no routing at all
    EXPECT_TRUE(m_rec.log.empty());
    m_switch.Enable();
    // The listener gets the point relative to the control's corner at (10, 10): 16 - 10 = 6 and 17
    // - 10 = 7.
    RightPress(16, 17);
    EXPECT_EQ(m_rec.log, (Log{"rdown 6,7"}));
}

TEST_F(SwitchControlTest, SpaceReportsAPressOnceAndNothingWhileClicked) {
    m_switch.m_bFocusOnClick = true;
    Press(15, 15);
    EXPECT_TRUE(m_switch.IsFocused());
    Key(' ');  // held by the mouse: nothing
    Release(15, 15);
    m_rec.log.clear();
    // Unlike a click, the key gives a single pressed report, with no begin, release or end around
    // it.
    Key(' ');
    EXPECT_EQ(m_rec.log, (Log{"int *1"}));
    m_switch.m_bSpaceKey = false;
    Key(' ');
    EXPECT_EQ(m_rec.log.size(), 1u);
}

TEST(SlideSwitchTest, PositionFromY) {
    CWynBmp strip;
    Strip(strip, 8, 40, 4);
    CWynCtrlSlideSwitch s;
    tagWynCtrlSlideSwitchParam p{0, 0, 0, 0, &strip, nullptr, 0, 0, 4, 0};
    ASSERT_TRUE(s.Create(&p, 0, 0));
    EXPECT_EQ(s.GetHeight(), 40);
    // The 40 pixels split into 4 bands of 10 with the highest position on top: y 25 is in band 2,
    // so 3 - 2 = 1. A y above or below the control takes the nearest end.
    const std::pair<int, int> rows[] = {{0, 3},  {9, 3},  {10, 2}, {19, 2}, {25, 1},
                                        {30, 0}, {39, 0}, {50, 0}, {-15, 3}};
    for (auto [y, position] : rows) EXPECT_EQ(s.PositionAt(y), position) << y;
    tagWynCtrlSlideSwitchParam zero = p;
    zero.positions = 0;
    CWynCtrlSlideSwitch bad;
    EXPECT_FALSE(bad.Create(&zero, 0, 0));
}

TEST_F(ControlTest, SlideSwitchReportsPositionsWhileHeld) {
    CWynBmp strip;
    Strip(strip, 8, 40, 4);
    CWynCtrlSlideSwitch s;
    tagWynCtrlSlideSwitchParam p{50, 20, 0, 0, &strip, nullptr, 0, 0, 4, 0};
    ASSERT_TRUE(s.Create(&p, 0, 0));
    Place(s);
    s.SetIntValue(3, false);
    Press(52, 22);  // position 3: no change, nothing reported
    Drag(52, 45);   // y 25: 1
    // With 1 stored, the next move to y 48 (28 inside the control) is no change of position and
    // adds nothing to the log.
    s.SetIntValue(1, false);
    Drag(52, 48);   // still 1
    Drag(52, 100);  // 0
    Release(52, 100);
    Drag(52, 20);   // not held: nothing
    EXPECT_EQ(m_rec.log, (Log{"begin", "int 1", "int 0", "end"}));
}

}  // namespace
