/*
 * Checks a wheel control whose value runs over a range, is dragged vertically and is shown as one
 * frame of a strip. Make builds and places the wheel, then a test sets values directly or sends a
 * press, drags and a release. The results are read from the wheel itself and from the recorder's
 * log of begin, value and end reports.
 */
#include "toolkit/CWynCtrlWheel.h"

#include <gtest/gtest.h>

#include "tests/toolkit/ControlTestSupport.h"

namespace {

using controltest::ControlTest;
using controltest::Log;

class WheelTest : public ControlTest {
protected:
    void Make(bool spring, int value) {
        m_strip.Create(10, 20 * 128);
        // Zeroes the fields not set below, so they never hold leftover values.
        tagWynCtrlWheelParam p{};
        p.x = 30;
        p.y = 30;
        p.bmp = &m_strip;
        p.frames = 128;
        p.minValue = 0;
        p.maxValue = 1270;
        p.dragStep = 10;
        p.restValue = 640;
        p.spring = spring;
        ASSERT_TRUE(m_wheel.Create(&p, 0, 0));
        m_wheel.SetIntValue(value, false);
        Place(m_wheel);
    }
    CWynBmp m_strip;
    CWynCtrlWheel m_wheel;
};

TEST_F(WheelTest, FrameOfTheValue) {
    Make(false, 0);
    EXPECT_EQ(m_wheel.GetHeight(), 20);
    // The 1270 units spread over frames 0 to 127, ten to a frame, so 640 shows frame 64. Values
    // outside the range are clamped first: 5000 becomes 1270.
    const std::pair<int, int> rows[] = {{640, 64}, {1270, 127}, {0, 0}, {5000, 127}, {-3, 0}, {10, 1}};
    for (auto [value, frame] : rows) {
        m_wheel.SetIntValue(value, true);
        EXPECT_EQ(m_wheel.GetFrame(), frame) << value;
    }
}

TEST_F(WheelTest, DragsReportAndSpringsReturnToRest) {
    struct Row {
        const char* name;
        bool spring;
        int value, mods;
        std::vector<int> ys;  // pointer after the press at y 40
        // Up raises the value by 10 a pixel: 640 + 3 * 10 = 670. From 645, off the step, one pixel
        // goes only to the next multiple of 10.
        Log expected;
    } rows[] = {
        {"up three", false, 640, 0, {37}, {"begin", "int 670", "end"}},
        {"far down once", false, 640, 0, {140, 240}, {"begin", "int 0", "end"}},
        {"shift: one per pixel", false, 640, 1, {39, 38}, {"begin", "int 641", "int 642", "end"}},
        {"snap to the step first", false, 645, 0, {39}, {"begin", "int 650", "end"}},
        {"snap down", false, 645, 0, {41}, {"begin", "int 640", "end"}},
        {"spring, unchanged", true, 640, 0, {}, {"begin", "int 640", "end"}},
        {"spring after a drag", true, 640, 0, {30}, {"begin", "int 740", "int 640", "end"}},
        {"no spring, unchanged", false, 640, 0, {}, {"begin", "end"}},
    };
    for (const Row& r : rows) {
        Make(r.spring, r.value);
        Press(35, 40, r.mods);
        for (int y : r.ys) Drag(35, y, r.mods);
        Release(35, r.ys.empty() ? 40 : r.ys.back());
        EXPECT_EQ(m_rec.log, r.expected) << r.name;
        m_rec.log.clear();
        // One wheel serves all rows, so it is taken down before Make creates it again.
        m_wheel.Destroy();
    }
}

TEST_F(WheelTest, CommandPressResetsToTheDefault) {
    Make(false, 100);
    m_rec.m_iDefault = 640;
    Press(35, 40, 2);
    EXPECT_EQ(m_wheel.GetIntValue(), 640);
    Drag(35, 39, 2);
    Release(35, 39);
    // The reset to 640 is not logged as a value; the drag then starts from it, one pixel up giving
    // 650.
    EXPECT_EQ(m_rec.log, (Log{"begin", "int 650", "end"}));
}

}  // namespace
