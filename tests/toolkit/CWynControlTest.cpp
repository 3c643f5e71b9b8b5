/*
 * Exercises the base control, first alone and then inside the fixture's layer: creation,
 * visibility, redraw bookkeeping, focus marking, drag speed, key routing and mouse capture. Probe
 * counts or stores the calls that reach its own hooks, while the fixture's recorder logs what the
 * listener is told, so a test can tell which of the two took an event. A control has to be created
 * before it can be shown or moved, and placed in the layer before input reaches it. Each Probe
 * that joins the layer is removed or destroyed before its test ends, because the layer outlives
 * it.
 */
#include "toolkit/CWynControl.h"

#include <gtest/gtest.h>

#include "tests/toolkit/ControlTestSupport.h"
#include "toolkit/CWynOffscreenContext.h"

namespace {

using controltest::ControlTest;
using controltest::Log;

// A control that counts its draws and erases and logs its own key hook.
class Probe : public CWynControl {
public:
    // The base drawing still runs after the count, whereas Erase replaces the base version and
    // paints nothing.
    void Draw(CWynDrawContext* ctx) override {
        ++draws;
        CWynControl::Draw(ctx);
    }
    void Erase(CWynDrawContext*) override { ++erases; }
    // Returning true marks the key as used; a key that the listener takes first does not get here.
    bool OnKeyDown(int key, int, int) override {
        own.push_back(key);
        return true;
    }
    bool OnWynMouseLButtonDown(CWynMouse*, int x, int y, int) override {
        downs.push_back({x, y});
        return true;
    }
    bool OnWynMouseMove(CWynMouse*, int x, int y, int) override {
        moves.push_back({x, y});
        return true;
    }
    int draws = 0, erases = 0;
    std::vector<int> own;
    std::vector<tagWynPoint> downs, moves;
};

TEST_F(ControlTest, ConstructedControlsDoNothingUntilCreated) {
    Probe p;
    EXPECT_FALSE(p.IsEnabled());
    EXPECT_FALSE(p.Move(1, 1, true));
    p.Show(true);
    EXPECT_FALSE(p.IsShown());
    ASSERT_TRUE(p.Create({10, 10, 30, 20}, 7, 3));
    EXPECT_TRUE(p.IsEnabled());
    EXPECT_EQ(p.GetId(), 7);
    EXPECT_EQ(p.GetSubId(), 3);
    EXPECT_FALSE(p.Move(5, 5, true));  // no parent yet: moved, but false
    EXPECT_EQ(p.GetXPos(), 5);
    // The rectangle is left, top, right, bottom, so {10, 10, 30, 20} is 20 wide and 10 high, and a
    // move keeps that size.
    EXPECT_EQ(p.GetWidth(), 20);
}

TEST_F(ControlTest, ShowHideAndUpdateDrawOrEraseOnce) {
    Probe p;
    p.Create({10, 10, 30, 20}, 0, 0);
    m_layer.AddControl(&p, false);
    // Hide on a hidden control: no erase pending; Update does nothing.
    p.Hide(false);
    EXPECT_FALSE(p.IsErasePending());
    p.Update(false, false);
    EXPECT_EQ(p.draws + p.erases, 0);
    // Shown, never drawn: the constructor left it dirty.
    p.Show(false);
    p.Update(false, false);
    EXPECT_EQ(p.draws, 1);
    // The first Update used up the dirty mark, so a second one has nothing to draw; passing true
    // below forces a draw of a clean control.
    p.Update(false, false);
    EXPECT_EQ(p.draws, 1);
    p.Update(true, false);
    EXPECT_EQ(p.draws, 2);
    p.Hide(false);
    EXPECT_TRUE(p.IsErasePending());
    // The first of these two calls carries out the pending erase and clears it, which keeps the
    // count at one.
    p.Update(false, false);
    p.Update(false, false);
    EXPECT_EQ(p.erases, 1);
    m_layer.RemoveControl(&p, false);
}

TEST_F(ControlTest, FocusMarginNeverNegativeAndFollowsTheRect) {
    Probe p;
    p.Create({10, 10, 30, 20}, 0, 0);
    // A negative margin is clamped to 0, which makes the focus rectangle equal to the control's
    // own.
    p.SetFocusMergin(-5);
    EXPECT_EQ(p.GetFocusMergin(), 0);
    tagWynRect f;
    p.GetFocusRect(&f);
    EXPECT_EQ(f.left, 10);
    EXPECT_EQ(f.bottom, 20);
    p.SetFocusMergin(2);
    m_layer.AddControl(&p, false);
    p.Move(40, 50, false);
    p.GetFocusRect(&f);
    // The 20 x 10 control now covers 40..60 by 50..60, and the margin of 2 widens each side: left
    // 40 - 2 = 38, bottom 60 + 2 = 62.
    EXPECT_EQ(f.left, 38);
    EXPECT_EQ(f.top, 48);
    EXPECT_EQ(f.right, 62);
    EXPECT_EQ(f.bottom, 62);
    m_layer.RemoveControl(&p, false);
}

// Rings at distances 1..m, alpha 255 x (i + 1) / m; margin 0 draws corners.
TEST(ControlFocusTest, RingsFadeInwardAndCornersMarkAMarginOfZero) {
    struct Row {
        int margin;
        // The colour's own alpha takes the place of 255 in the fade: 0x80 is 128, so a margin of 2
        // gives 128 x 1 / 2 = 64, then 128.
        uint32_t colour;
        std::vector<uint32_t> alphas;  // ring 1 (inner) outward
    } rows[] = {{3, 0xFF00FF00, {85, 170, 255}},
                {2, 0x8000FF00, {64, 128}},
                {1, 0xFFBDFF00, {255}}};
    for (const Row& r : rows) {
        CWynOffscreenContext ctx(40, 40);
        CWynControl c;
        c.Create({10, 10, 20, 20}, 0, 0);
        c.Show();
        c.SetFocusColor(r.colour);
        c.SetFocusMergin(r.margin);
        c.DrawFocus(&ctx);
        for (int i = 0; i < r.margin; ++i) {
            // Right and bottom edges are exclusive, so the control covers pixels 10 to 19. Ring 1
            // is therefore column 9 on the left and row 20 below, and further rings move away from
            // there.
            const uint32_t px = ctx.GetBitmap()->GetPixel(9 - i, 15);
            EXPECT_EQ(px >> 24, r.alphas[i]) << r.margin << " ring " << i;
            EXPECT_EQ(px & 0xFFFFFF, r.colour & 0xFFFFFF);
            EXPECT_EQ(ctx.GetBitmap()->GetPixel(15, 20 + i) >> 24, r.alphas[i]);
        }
        EXPECT_EQ(ctx.GetBitmap()->GetPixel(10, 15), 0u);  // nothing inside
    }
    CWynOffscreenContext ctx(40, 40);
    CWynControl c;
    c.Create({10, 10, 20, 20}, 0, 0);
    c.Show();
    c.DrawFocus(&ctx);
    const CWynBmp* b = ctx.GetBitmap();
    // With no margin set, each corner mark runs 4 pixels along its edges: 10 to 13 from one end
    // and 16 to 19 from the other. Pixel 14 is the first one left blank.
    for (auto [x, y] : {std::pair{10, 10}, {13, 10}, {10, 13}, {19, 10}, {16, 10}, {19, 19},
                        {16, 19}, {19, 16}, {10, 19}})
        EXPECT_EQ(b->GetPixel(x, y), 0xFFBDFF00u) << x << "," << y;
    EXPECT_EQ(b->GetPixel(14, 10), 0u);
    EXPECT_EQ(b->GetPixel(10, 14), 0u);
    // A focus colour of 0 draws nothing, not even the corners.
    c.SetFocusColor(0);
    CWynOffscreenContext none(40, 40);
    c.DrawFocus(&none);
    EXPECT_EQ(none.GetBitmap()->GetPixel(10, 10), 0u);
}

// The drag speed factor on the toolkit clock.
TEST_F(ControlTest, MouseDeltaRatioFollowsTheTimeBetweenCalls) {
    CWynControl c;
    struct Step {
        uint64_t advance;
        int delta, mods;
        float expected;
    } steps[] = {
        {0, 0, 0, 1.0f},          // first call at 1000 ms after 0: 1000 ms -> 0.05
        {50, 0, 0, 1.0f},         // within 100 ms
        {100, 0, 0, 1.0f},        // exactly 100 ms: not more than 100
        {2000, 0, 0, 0.03125f},   // capped at 1600 ms
        {200, 0, 0, 0.25f},
        {101, 0, 0, 50.0f / 101},
        {3000, 10, 1, 1.0f},      // Shift: a tenth, the time still taken
        {200, 10, 0, 2.5f},       // 200 ms after the Shift call
    };
    // Starting from the current fake time makes the first step measure 0 ms, hence a ratio of 1.
    c.SetLastTime(static_cast<uint32_t>(toolkittest::FakeNow()));
    for (const Step& s : steps) {
        toolkittest::FakeNow() += s.advance;
        // Above 100 ms the ratio is 50 / elapsed, so 200 ms gives 0.25 and the 1600 ms cap gives
        // 0.03125. Each call restarts the measurement: had the Shift call not done so, the last
        // row would see 3200 ms, capped, and return 0.3125 instead of 10 x 0.25 = 2.5.
        const float got = s.delta ? c.GetMouseDelta(s.delta, s.mods) : c.GetMouseDeltaRatio();
        EXPECT_FLOAT_EQ(got, s.expected) << s.advance;
    }
}

TEST_F(ControlTest, KeysGoToTheListenerFirst) {
    Probe p;
    p.Create({10, 10, 30, 20}, 0, 0);
    Place(p);
    p.SetFocus(0);
    EXPECT_TRUE(p.IsFocused());
    EXPECT_EQ(p.GetFocusPart(), 0);
    m_rec.m_bTakeKeys = true;
    Key(28, 123);
    EXPECT_TRUE(p.own.empty());
    m_rec.m_bTakeKeys = false;
    Key(29, 124);
    EXPECT_EQ(p.own, std::vector<int>{29});
    p.ReleaseFocus();
    EXPECT_FALSE(p.IsFocused());
    EXPECT_EQ(p.GetFocusPart(), -1);
    // Key 29 has no entry because the recorder did not take it; it went to the control's own hook
    // instead.
    EXPECT_EQ(m_rec.log, (Log{"focus", "listener key 28", "lost focus"}));
    m_layer.RemoveControl(&p, false);
}

TEST_F(ControlTest, DisabledCaptureHolderTakesMovesButNoPresses) {
    Probe p;
    p.Create({10, 10, 30, 20}, 0, 0);
    Place(p);
    p.CaptureMouse();
    p.Disable();
    Press(15, 15);
    EXPECT_TRUE(p.downs.empty());
    Drag(25, 12);
    ASSERT_EQ(p.moves.size(), 1u);
    // Hooks receive positions relative to the control's top left corner at (10, 10), so window
    // point (25, 12) arrives as (15, 2).
    EXPECT_EQ(p.moves[0].x, 15);
    EXPECT_EQ(p.moves[0].y, 2);
    p.Enable();
    Press(11, 19);
    ASSERT_EQ(p.downs.size(), 1u);
    EXPECT_EQ(p.downs[0].x, 1);
    p.ReleaseMouse();
    // Destroy lets go of the layer, the focus and the capture.
    p.SetFocus(0);
    p.CaptureMouse();
    p.Destroy();
    EXPECT_EQ(m_layer.GetNumControls(), 0);
    // The mouse object is shared by all controls, so a capture left behind would point at a Probe
    // that no longer exists.
    EXPECT_EQ(CWynMouse::GetInstance()->GetCapture(), nullptr);
    EXPECT_FALSE(p.IsCreated());
}

}  // namespace
