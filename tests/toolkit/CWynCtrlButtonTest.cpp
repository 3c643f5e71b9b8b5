/*
 * Drives one two-state button through press, move and release, and checks that the listener hears
 * a value when the pointer is over the button at the release. The button captures the mouse at the
 * press, so moves outside still reach it and switch its pressed look off and on.
 */
#include "toolkit/CWynCtrlButton.h"

#include <gtest/gtest.h>

#include "tests/toolkit/ControlTestSupport.h"

namespace {

using controltest::ControlTest;
using controltest::Log;

TEST_F(ControlTest, ButtonClicksOnlyWhenReleasedOverItself) {
    CWynBmp bmp;
    bmp.Create(30, 4 * 10);
    CWynCtrlButton button;
    tagWynCtrlButtonParam p = CWynCtrlButton::sm_mInitParam;
    EXPECT_FALSE(button.Create(&p, 0, 0));  // no bitmap
    p.x = 40;
    p.y = 40;
    p.bmp = &bmp;
    p.states = 2;
    ASSERT_TRUE(button.Create(&p, 3, 0));
    // The bitmap stacks four frames, so the height is 40 / 4 = 10 and the button covers 40..70 by
    // 40..50.
    EXPECT_EQ(button.GetHeight(), 10);
    // Values are clamped to states - 1, here 1.
    EXPECT_EQ(button.SetIntValue(7, true), 1);
    Place(button);
    struct Row {
        const char* name;
        std::vector<std::pair<int, int>> path;  // moves after the press at (45, 45)
        std::vector<bool> pressed;             // after each move
        Log expected;
    } rows[] = {
        {"plain click", {}, {}, {"int 1"}},
        {"out and back", {{90, 90}, {50, 45}}, {false, true}, {"int 1"}},
        {"released outside", {{40, 39}}, {false}, {}},
        {"right edge is outside", {{70, 45}}, {false}, {}},
    };
    for (const Row& r : rows) {
        Press(45, 45);
        EXPECT_TRUE(button.IsPressed());
        EXPECT_EQ(button.GetFrame(), 3);
        // Starting at the press point lets a row with an empty path release where it pressed.
        int x = 45, y = 45;
        for (size_t i = 0; i < r.path.size(); ++i) {
            std::tie(x, y) = r.path[i];
            Drag(x, y);
            EXPECT_EQ(button.IsPressed(), r.pressed[i]) << r.name << " " << i;
        }
        Release(x, y);
        EXPECT_FALSE(button.IsPressed());
        EXPECT_EQ(m_rec.log, r.expected) << r.name;
        m_rec.log.clear();
    }
    // Capture lost while pressed: released, no click.
    Press(45, 45);
    CWynMouse::GetInstance()->ReleaseCapture();
    EXPECT_FALSE(button.IsPressed());
    EXPECT_TRUE(m_rec.log.empty());
    button.Destroy();
    EXPECT_FALSE(button.IsCreated());
}

}  // namespace
