// The scroll bar: its geometry, presses on each area, thumb drags and the
// auto-repeat driven by the owner's idle ticks.
#include <gtest/gtest.h>

#include "editor/controls/CPaxCtrlScrollBar.h"
#include "tests/toolkit/ControlTestSupport.h"

namespace {

using controltest::Log;
using controltest::LoadResource;

// Sets what the bar reports back into it, as the browser does.
class Follower : public controltest::Recorder {
public:
    // Logs the report first, then sets the value back. The log still holds one entry per step, so
    // SetIntValue here causes no second report.
    void OnWynCtrlIntValueChanged(CWynControl* c, int v) override {
        Recorder::OnWynCtrlIntValueChanged(c, v);
        c->SetIntValue(v, true);
    }
};

class ScrollBarTest : public controltest::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        ASSERT_TRUE(LoadResource(m_arrows, "BrowserScrollBarArrowCB"));
    }
    // Both shapes leave the track the length less two insets of 1 and two 11-px switches: 246
    // gives 222, and 150 gives 126.
    tagPaxCtrlScrollBarParam Record(int lo, int hi, int page, bool vertical = false) {
        tagPaxCtrlScrollBarParam r{};
        r.x = kLeft;
        r.y = kTop;
        r.width = vertical ? 13 : 246;
        r.height = vertical ? 150 : 13;
        r.arrows = &m_arrows;
        r.vertical = vertical;
        r.thumbColor = 0xFF8A93A3;
        r.minValue = lo;
        r.maxValue = hi;
        r.page = page;
        r.insetLeft = r.insetTop = r.insetRight = r.insetBottom = 1;
        return r;
    }
    // Returns void because ASSERT_TRUE needs it. With follow false, reports land in m_rec and
    // nothing sets them back into the bar.
    void Make(int lo, int hi, int page, int value, bool follow = true) {
        const auto r = Record(lo, hi, page);
        ASSERT_TRUE(m_bar.Create(&r, 1, 0));
        Place(m_bar);
        if (follow) m_bar.m_pListener = &m_follow;
        m_bar.SetIntValue(value, false);
    }
    Log& Heard() { return m_bar.m_pListener == &m_follow ? m_follow.log : m_rec.log; }
    static constexpr int kLeft = 20, kTop = 30, kRow = kTop + 6;
    // Declared ahead of m_bar, so the bitmap outlives the bar that was given its address.
    CWynBmp m_arrows;
    CPaxCtrlScrollBar m_bar;
    Follower m_follow;
};

// The expected thumbs fit track * page / (hi - lo + page), cut to a whole number and at least 10
// px: 222 * 10 / 110 gives 20, while page 1 would give 2 and gets 10. Travel is track less thumb,
// and positions start at 12, after the inset and the first switch, so value 50 of 0..100 lies at
// 12 + 106 = 118.
TEST_F(ScrollBarTest, GeometryTable) {
    struct Case {
        int lo, hi, page, value;
        bool vertical;
        int track, thumb, travel, position;
        bool canScroll;
    } cases[] = {
        // The browser's bar: 246 px, 11-px switches, insets of 1.
        {0, 100, 1, 50, false, 222, 10, 212, 118, true},
        {0, 100, 1, 0, false, 222, 10, 212, 12, true},
        {0, 100, 1, 100, false, 222, 10, 212, 224, true},
        {0, 100, 10, 0, false, 222, 20, 202, 12, true},
        // One value: the thumb fills the track, page 0 included.
        {5, 5, 1, 5, false, 222, 222, 0, 0, false},
        {5, 5, 0, 5, false, 222, 222, 0, 0, false},
        // No values at all.
        {5, 4, 1, 5, false, 222, 222, 0, 0, false},
        {0, 9, 3, 9, true, 126, 31, 95, 107, true},
    };
    for (const Case& c : cases) {
        CPaxCtrlScrollBar bar;
        const auto r = Record(c.lo, c.hi, c.page, c.vertical);
        ASSERT_TRUE(bar.Create(&r, 0, 0));
        bar.SetIntValue(c.value, false);
        EXPECT_EQ(bar.GetTrackLength(), c.track) << c.lo << ".." << c.hi << " page " << c.page;
        EXPECT_EQ(bar.GetThumbLength(), c.thumb) << c.lo << ".." << c.hi << " page " << c.page;
        EXPECT_EQ(bar.GetTravel(), c.travel) << c.lo << ".." << c.hi << " page " << c.page;
        EXPECT_EQ(bar.ValueToPosition(c.value), c.position) << c.lo << ".." << c.hi;
        EXPECT_EQ(bar.CanScroll(), c.canScroll) << c.lo << ".." << c.hi;
        // With no travel a position says nothing about the value, and 0 comes back even when the
        // range is 5..5.
        EXPECT_EQ(bar.PositionToValue(c.position), c.travel ? c.value : 0);
    }
}

// At value 50 with page 5 the thumb covers x 118 to 127, the track runs from 12 to 233 and the
// increment switch follows it.
TEST_F(ScrollBarTest, PressTable) {
    struct Case {
        int value, x;
        int mode;
        Log want;
    } cases[] = {
        {50, 5, CPaxCtrlScrollBar::kDecrement, {"int 49"}},
        {50, 240, CPaxCtrlScrollBar::kIncrement, {"int 51"}},
        {100, 240, CPaxCtrlScrollBar::kIncrement, {}},  // at the maximum: nothing more
        {50, 119, CPaxCtrlScrollBar::kThumb, {}},
        {50, 60, CPaxCtrlScrollBar::kPageBefore, {"int 45"}},
        {50, 200, CPaxCtrlScrollBar::kPageAfter, {"int 55"}},
    };
    Make(0, 100, 5, 0, false);
    for (const Case& c : cases) {
        m_bar.SetIntValue(c.value, false);
        m_rec.log.clear();
        Press(kLeft + c.x, kRow);
        // Read while the button is still down, because the release sets the mode back to 0.
        EXPECT_EQ(m_bar.GetPressMode(), c.mode) << c.x;
        Release(kLeft + c.x, kRow);
        EXPECT_EQ(m_rec.log, c.want) << c.x;
        EXPECT_EQ(m_bar.GetPressMode(), 0);
    }
}

TEST_F(ScrollBarTest, SingleValueBarOnlyCaptures) {
    Make(3, 3, 0, 3, false);
    Press(kLeft + 240, kRow);
    EXPECT_EQ(m_bar.GetPressMode(), 0);
    EXPECT_TRUE(m_bar.HasCapture());
    // 50 ticks of 17 ms make 850 ms, well past the 500 ms after which a held switch would repeat.
    for (int i = 0; i < 50; ++i) m_bar.OnIdle(17);
    Release(kLeft + 240, kRow);
    EXPECT_FALSE(m_bar.HasCapture());
    EXPECT_TRUE(m_rec.log.empty());
}

TEST_F(ScrollBarTest, HeldSwitchRepeatsAfter500MsThenEvery30) {
    Make(0, 1000, 1, 0, false);
    Press(kLeft + 240, kRow);
    std::vector<int> fired;
    for (int tick = 1; tick <= 40; ++tick) {
        // The press has already logged its own step before the loop, so only growth during a tick
        // counts as a repeat.
        const size_t before = m_rec.log.size();
        // Repeats fall due at 500, 530, 560 ms and so on, and each fires on the first tick at or
        // after its time: 510 ms is tick 30, 544 is tick 32, 561 is tick 33, and 680 is exactly
        // tick 40.
        m_bar.OnIdle(17);
        if (m_rec.log.size() > before) fired.push_back(tick);
    }
    Release(kLeft + 240, kRow);
    // 500 ms of 17-ms ticks end on the 30th; then 30 ms, less what overran.
    EXPECT_EQ(fired, (std::vector<int>{30, 32, 33, 35, 37, 39, 40}));
    const size_t held = m_rec.log.size();
    for (int i = 0; i < 40; ++i) m_bar.OnIdle(17);
    EXPECT_EQ(m_rec.log.size(), held);  // released: no more steps
}

// The thumb is 20 px long with a travel of 202. At 80 it covers x 173 to 192, still short of the
// pointer at 200; at 90 it covers 193 to 212, so the repeat ends there although 100 is the
// maximum.
TEST_F(ScrollBarTest, HeldPageAreaStopsUnderThePointer) {
    Make(0, 100, 10, 0);
    Press(kLeft + 200, kRow);
    for (int i = 0; i < 200; ++i) m_bar.OnIdle(17);
    Release(kLeft + 200, kRow);
    EXPECT_EQ(m_follow.log, (Log{"int 10", "int 20", "int 30", "int 40", "int 50", "int 60",
                                 "int 70", "int 80", "int 90"}));
}

// Each drag is measured from the press, not from the clamped thumb. The travel is 212, so 250 and
// 220 both mean 100 and the second reports nothing; 210 * 100 / 212 gives 99. Counting back from
// the clamped end would give a far lower value.
TEST_F(ScrollBarTest, ThumbDragClampsAndComesBackInsideTheTravel) {
    Make(0, 100, 1, 0);
    Press(kLeft + 15, kRow);
    Drag(kLeft + 15 + 250, kRow);  // far past the end
    Drag(kLeft + 15 + 220, kRow);  // still beyond the travel
    Drag(kLeft + 15 + 210, kRow);  // back inside
    Release(kLeft + 15 + 210, kRow);
    EXPECT_EQ(m_follow.log, (Log{"int 100", "int 99"}));
}

}  // namespace
