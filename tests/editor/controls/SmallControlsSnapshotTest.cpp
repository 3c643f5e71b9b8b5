// The MIDI lights, the controller-number displays and the instrument
// switches on a panel of the instrument in their states, composited by the
// window and compared with committed pictures in
// tests/editor/controls/reference (a changed pixel fails and writes
// <name>.new.png beside the reference).
#include <string>

#include <gtest/gtest.h>

#include "editor/controls/CN6CtrlGhost.h"
#include "editor/controls/CN6CtrlSwitch.h"
#include "tests/editor/controls/SmallControlsTestSupport.h"

namespace {

using smallcontrolstest::Ticker;

class SmallControlsSnapshotTest : public controltest::PanelSnapshotTest {
protected:
    SmallControlsSnapshotTest() : PanelSnapshotTest("tests/editor/controls/reference/") {}
    void SetUp() override {
        PanelSnapshotTest::SetUp();
        Panel("LayerBackGlobal");
    }
};

TEST_F(SmallControlsSnapshotTest, FlashLights) {
    // Tracks 1-5 caught at each step of the fade after a MIDI message (top
    // frame down to dark), track 6 without a part (disabled), track 7 at
    // rest, track 8 just lit. Below: one light through its whole fade.
    CPaxCtrlFlash lights[8], fade[7];
    Ticker ticker;
    for (int i = 0; i < 8; ++i) {
        const std::string strip = "SwitchTrackNum" + std::to_string(i + 1);
        const auto r = smallcontrolstest::FlashRecord(22 + i * 36, 40, Bmp(strip.c_str()), &m_panel);
        ASSERT_TRUE(lights[i].Create(&r, smallcontrolstest::Code("miin"), i));
        Show(lights[i]);
        if (i != 5) lights[i].Enable(true);
    }
    for (int step = 0; step < 5; ++step) {
        lights[4 - step].SetIntValue(5, true);
        for (CPaxCtrlFlash& l : lights) ticker.Tick(l, 20);
    }
    lights[7].SetIntValue(5, true);
    lights[7].Idle(0);
    CWynBmp* strip = Bmp("SwitchTrackNum1");
    for (int i = 0; i < 7; ++i) {
        const auto r = smallcontrolstest::FlashRecord(22 + i * 40, 120, strip, &m_panel);
        ASSERT_TRUE(fade[i].Create(&r, smallcontrolstest::Code("miin"), 0));
        Show(fade[i]);
        fade[i].Enable(true);
        fade[i].SetIntValue(5, true);
        for (int t = 0; t <= i; ++t) ticker.Tick(fade[i], 17);
    }
    Snapshot("flash-lights");
}

TEST_F(SmallControlsSnapshotTest, ControllerNumberDisplays) {
    // Assigned numbers and "--" for none on the overlay's black surface;
    // the bottom row is being learnt: blinking, light phase then dark.
    CWynBmp* font = Bmp("TextCC");
    CWynBmp black;
    ASSERT_TRUE(black.Create(320, 200));
    black.FillRect(0, 0, 320, 200, 0xFF000000);
    CN6CtrlCCDisplay displays[8];
    const char* texts[8] = {"--", "07", "64", "95", "00", "13", "--", "--"};
    for (int i = 0; i < 8; ++i) {
        const int x = i < 6 ? 30 + i * 49 : 30 + (i - 6) * 49, y = i < 6 ? 60 : 120;
        const auto r = smallcontrolstest::LearnRecord(x, y, font, &black);
        ASSERT_TRUE(displays[i].Create(&r, smallcontrolstest::Code("male"), i));
        Show(displays[i]);
        displays[i].SetPtrValue(texts[i], true);
    }
    Ticker ticker;
    displays[6].SetIntValue(1, true);
    displays[7].SetIntValue(1, true);
    for (int t = 0; t < 16; ++t) ticker.Tick(displays[7], 17);
    ASSERT_EQ(displays[6].GetFillColor(), 0x50FFFFFFu);
    ASSERT_EQ(displays[7].GetFillColor(), 0xFF1A1A1Au);
    Snapshot("cc-displays");
}

TEST_F(SmallControlsSnapshotTest, InstrumentSwitchesAndAPressedGhost) {
    // Card switches off, on, disabled, off; two-state switches off and on;
    // an arrow push switch held down beside a released one. A ghost over
    // the panel's title was pressed and released and shows nothing.
    CN6CtrlSwitch cards[4], links[2], arrows[2];
    for (int i = 0; i < 4; ++i) {
        const std::string name = "BrowserSwitchCBCard_0" + std::to_string(i + 1);
        const auto r = smallcontrolstest::CardSwitchRecord(20 + i * 55, 40, Bmp(name.c_str()), &m_panel);
        ASSERT_TRUE(cards[i].CreateEx(&r, smallcontrolstest::Code("CdSw"), i));
        Show(cards[i]);
    }
    cards[1].SetIntValue(1, true);
    cards[2].Disable(true);
    for (int i = 0; i < 2; ++i) {
        const tagWynCtrlSwitchParamEx r{20 + i * 50, 90, 0, 0, Bmp("SwitchLink"), &m_panel, 20 + i * 50, 90, 2, 1, 0};
        ASSERT_TRUE(links[i].CreateEx(&r, smallcontrolstest::Code("swit"), i));
        Show(links[i]);
        links[i].SetIntValue(i, true);
    }
    // Arrow push switches: one state, released and pressed frames.
    for (int i = 0; i < 2; ++i) {
        const tagWynCtrlSwitchParamEx r{140 + i * 20, 92, 0, 0, Bmp(i ? "SwitchArrowDown" : "SwitchArrowUp"),
                                        &m_panel, 140 + i * 20, 92, 1, 0, 0};
        ASSERT_TRUE(arrows[i].CreateEx(&r, smallcontrolstest::Code("swit"), 2 + i));
        Show(arrows[i]);
    }
    CN6CtrlGhost ghost;
    const tagN6CtrlGhostParam g{0, 0, 120, 20};
    ASSERT_TRUE(ghost.Create(&g, smallcontrolstest::Code("ghos"), 0));
    Show(ghost);
    smallcontrolstest::Listener listener;
    ghost.m_pListener = &listener;
    Press(10, 10);
    ASSERT_TRUE(ghost.IsPressed());
    Release(10, 10);
    Press(145, 97);
    ASSERT_TRUE(arrows[0].IsPressed());
    Snapshot("instrument-switches");
    Release(145, 97);
}

}  // namespace
