// The value bar: clicks and drags on the bar, drags and typed entry on the
// display, its lit span and its display text.
#include <gtest/gtest.h>

#include "tests/editor/controls/ControlsTestSupport.h"
#include "toolkit/CWynEditTextEngine.h"

namespace {

using controltest::Log;
using controltest::LoadResource;
using toolkittest::FakeNow;

class ValueBarTest : public controltest::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no bar is built on a
        // bitmap that did not load.
        ASSERT_TRUE(LoadResource(m_back, "LayerBackGlobal"));
        ASSERT_TRUE(LoadResource(m_bar, "ValueBarMeterUnsigned"));
        ASSERT_TRUE(LoadResource(m_font, "TextW6H9"));
    }
    void Make(int lo, int hi, bool isSigned, int value) {
        const auto r = controlstest::ValueBarRecord(kLeft, kTop, lo, hi, isSigned, &m_back, &m_bar, &m_font);
        ASSERT_TRUE(m_vb.CreateEx(&r, 1, 0));
        Place(m_vb);
        m_vb.SetIntValue(value, false);
        // Cleared last, so that a test sees only the reports its own input causes.
        m_rec.log.clear();
    }
    static constexpr int kLeft = 10, kTop = 10;
    // Window x of bar pixel i, and the bar's middle row.
    static int BarX(int i) { return kLeft + 3 + i; }
    static constexpr int kBarY = kTop + 6;
    static constexpr int kDisplayX = kLeft + 62, kDisplayY = kTop + 6;
    // The bitmaps come before m_vb so that they are destroyed after the bar that was given their
    // addresses.
    CWynBmp m_back, m_bar, m_font;
    CPaxCtrlValueBar m_vb;
};

// A click sets the value from the pixel alone, at two values per pixel for these ranges: pixel 25
// of 0..99 gives 50, and pixel 49 of -50..50 gives -50 + 98 = 48. The last pixel therefore stops
// just short of the maximum. Begin and end are logged even when the value does not change.
TEST_F(ValueBarTest, ClickTable) {
    struct Case {
        int lo, hi, value, offset;
        Log want;
    } cases[] = {
        {0, 99, 40, 0, {"begin", "int 0", "end"}},
        {0, 99, 40, 25, {"begin", "int 50", "end"}},
        {0, 99, 40, 49, {"begin", "int 98", "end"}},
        {0, 99, 50, 25, {"begin", "end"}},  // the current value: nothing reported
        {-50, 50, 0, 0, {"begin", "int " + controltest::Value(-50), "end"}},
        {-50, 50, 0, 49, {"begin", "int 48", "end"}},
        {7, 7, 7, 30, {"begin", "end"}},  // an empty range never divides by zero
    };
    for (const Case& c : cases) {
        CPaxCtrlValueBar vb;
        const auto r = controlstest::ValueBarRecord(kLeft, kTop, c.lo, c.hi, false, &m_back, &m_bar, &m_font);
        ASSERT_TRUE(vb.CreateEx(&r, 1, 0));
        Place(vb);
        vb.SetIntValue(c.value, false);
        m_rec.log.clear();
        Press(BarX(c.offset), kBarY);
        EXPECT_EQ(vb.GetPressMode(), 1);
        Release(BarX(c.offset), kBarY);
        EXPECT_EQ(m_rec.log, c.want) << c.lo << ".." << c.hi << " at " << c.offset;
        // The bar lives only for this pass of the loop, so it has to leave the layer before it is
        // destroyed.
        m_layer.RemoveControl(&vb, false);
    }
}

// The bar's 7 rows start at kTop + 3. Presses count from 2 rows above them to at least 3 rows
// below, so the margin is not the same on both sides. An unchanged value would still log begin and
// end, which makes a non-empty log a fair sign of a hit.
TEST_F(ValueBarTest, BarAreaReachesAboveAndBelow) {
    Make(0, 99, false, 10);
    struct Case {
        int y;
        bool on;
    } cases[] = {{kTop + 3 - 2, true}, {kTop + 3 - 3, false}, {kTop + 3 + 7 - 1 + 3, true}};
    for (const Case& c : cases) {
        m_rec.log.clear();
        Press(BarX(25), c.y);
        Release(BarX(25), c.y);
        EXPECT_EQ(!m_rec.log.empty(), c.on) << c.y;
    }
}

TEST_F(ValueBarTest, DragTable) {
    struct Case {
        int mods;
        uint64_t apartMs;
        int steps, dx;
        Log want;
    } cases[] = {
        // Fast: the value follows the pointer, two values per pixel.
        {0, 20, 3, 1, {"begin", "int 50", "int 52", "int 54", "int 56", "end"}},
        // Shift, k = 10: one value every 10 pixels whatever the speed.
        {1, 20, 2, 10, {"begin", "int 50", "int 51", "int 52", "end"}},
        {1, 500, 2, 10, {"begin", "int 50", "int 51", "int 52", "end"}},
    };
    // One bar serves all the cases. Each press logs "int 50" only because the value before it is
    // something else, so a new case must not leave the bar at 50.
    Make(0, 99, false, 0);
    for (const Case& c : cases) {
        m_rec.log.clear();
        Press(BarX(25), kBarY);
        int x = BarX(25);
        for (int i = 0; i < c.steps; ++i) {
            // The clock moves before the drag, so the bar sees apartMs between two pointer
            // positions.
            FakeNow() += c.apartMs;
            x += c.dx;
            Drag(x, kBarY, c.mods);
        }
        Release(x, kBarY);
        EXPECT_EQ(m_rec.log, c.want) << "mods " << c.mods << " apart " << c.apartMs;
    }
}

// Pressing the display changes nothing by itself, unlike a press on the bar. The value follows the
// distance from the press row, one per pixel here, so returning to that row gives 20 again.
TEST_F(ValueBarTest, DisplayDragGoesUpAndDown) {
    Make(0, 99, false, 20);
    Press(kDisplayX, kDisplayY);
    Drag(kDisplayX, kDisplayY - 1);
    Drag(kDisplayX, kDisplayY - 2);
    Drag(kDisplayX, kDisplayY);
    Release(kDisplayX, kDisplayY);
    EXPECT_EQ(m_rec.log, (Log{"begin", "int 21", "int 22", "int 20", "end"}));
}

// The sign takes one of the digits: 5 in three places is "+05" when signed, and zero gets a plus
// too. Unsigned values are padded with zeros to the full count.
TEST_F(ValueBarTest, DisplayTextTable) {
    struct Case {
        bool isSigned;
        int digits, value;
        const char* want;
    } cases[] = {{true, 3, 5, "+05"}, {true, 3, -12, "-12"}, {true, 3, 0, "+00"},
                 {false, 2, 7, "07"}, {false, 3, 99, "099"}};
    for (const Case& c : cases) {
        CPaxCtrlValueBar vb;
        auto r = controlstest::ValueBarRecord(0, 0, -99, 99, c.isSigned, &m_back, &m_bar, &m_font);
        r.digits = c.digits;
        ASSERT_TRUE(vb.CreateEx(&r, 1, 0));
        char text[32];
        vb.FormatValue(c.value, text, sizeof text);
        EXPECT_STREQ(text, c.want);
    }
}

// The span runs between the origin and the value, over 50 pixels. For 0..99, 33 * 50 / 99 is cut
// to 16. For -50..50 the origin is pixel 25, and -25 lights 12 pixels from 13. A signed bar adds
// the origin pixel itself, hence width 1 at zero and 26 at -50.
TEST_F(ValueBarTest, LitSpanTable) {
    struct Case {
        int lo, hi, value;
        bool isSigned;
        int start, width;
    } cases[] = {
        {0, 99, 0, false, 0, 0},      {0, 99, 99, false, 0, 50},   {0, 99, 33, false, 0, 16},
        {-50, 50, 0, true, 25, 1},    {-50, 50, 0, false, 25, 0},  {-50, 50, 50, false, 25, 25},
        {-50, 50, -50, true, 0, 26},  {-50, 50, -25, false, 13, 12},
        // An empty range: no scale, the signed bar still shows its origin line.
        {3, 3, 3, false, 0, 0},       {3, 3, 3, true, 0, 1},
    };
    for (const Case& c : cases) {
        CPaxCtrlValueBar vb;
        const auto r = controlstest::ValueBarRecord(0, 0, c.lo, c.hi, c.isSigned, &m_back, &m_bar, &m_font);
        ASSERT_TRUE(vb.CreateEx(&r, 1, 0));
        vb.SetIntValue(c.value, false);
        // Starting at -1 makes a LitSpan that writes nothing fail, even in the rows that expect 0.
        int start = -1, width = -1;
        vb.LitSpan(&start, &width);
        EXPECT_EQ(start, c.start) << c.lo << ".." << c.hi << " v " << c.value;
        EXPECT_EQ(width, c.width) << c.lo << ".." << c.hi << " v " << c.value;
    }
}

TEST_F(ValueBarTest, TypedEntryOnTheDisplay) {
    Make(-50, 50, true, -7);
    Press(kDisplayX, kDisplayY);
    Release(kDisplayX, kDisplayY);
    // A plain click on the display does not open the entry; the second press, with a click count
    // of 2, does.
    Press(kDisplayX, kDisplayY, 0, 2);
    Release(kDisplayX, kDisplayY);
    ASSERT_TRUE(m_vb.IsEditing());
    EXPECT_STREQ(m_vb.GetEngine()->GetTextPtr(), "-7");
    // The selection ends after both characters of "-7". Typing therefore replaces the old text,
    // and the later 1 and 2 commit as "12".
    EXPECT_EQ(m_vb.GetEngine()->GetSelectionEnd(), 2);
    m_rec.log.clear();
    Key(27, 53);  // Escape: nothing reported
    EXPECT_EQ(m_rec.log, (Log{"lost focus"}));
    EXPECT_FALSE(m_vb.IsEditing());
    Press(kDisplayX, kDisplayY);
    Release(kDisplayX, kDisplayY);
    Press(kDisplayX, kDisplayY, 0, 2);
    Release(kDisplayX, kDisplayY);
    m_rec.log.clear();
    Key('1');
    // Ctrl-S is no key of the text: the host's, and the entry stays open.
    Key(19, 0, kWynModCommand);
    EXPECT_EQ(m_host->GetPassedKeys(), std::vector<int>{19});
    EXPECT_TRUE(m_vb.IsEditing());
    Key('2');
    // The carriage return commits the entry, which is reported as text and not as an int value.
    Key(13, 76);
    EXPECT_EQ(m_rec.log, (Log{"text 12", "lost focus"}));
    EXPECT_EQ(m_host->GetPassedKeys(), std::vector<int>{19}) << "what the text used stays the editor's";
    EXPECT_FALSE(m_vb.IsEditing());
}

class KeepCapture : public controltest::Recorder {
public:
    // Returning true makes the bar keep its press mode after the release; with the plain Recorder
    // it goes back to 0.
    bool OnWynCtrlMouseLostCapture(CWynControl*) override { return true; }
};

TEST_F(ValueBarTest, ListenerKeepingThePressMode) {
    Make(0, 99, false, 0);
    KeepCapture keep;
    m_vb.m_pListener = &keep;
    Press(BarX(10), kBarY);
    Release(BarX(10), kBarY);
    EXPECT_EQ(m_vb.GetPressMode(), 1);
    // This also takes the bar off keep, a local that is destroyed before the fixture's m_vb. The
    // next press and release show that a kept mode does not stick.
    m_vb.m_pListener = &m_rec;
    Press(BarX(10), kBarY);
    Release(BarX(10), kBarY);
    EXPECT_EQ(m_vb.GetPressMode(), 0);
}

// The bar starts at its maximum, so the step up has nowhere to go and is not reported; only the
// step down logs 98. In the other order both keys would report.
TEST_F(ValueBarTest, ArrowKeys) {
    Make(0, 99, false, 99);
    m_vb.SetFocus(1024);
    m_rec.log.clear();
    Key(30, 126);
    Key(28, 123);
    EXPECT_EQ(m_rec.log, (Log{"int 98"}));
}

}  // namespace
