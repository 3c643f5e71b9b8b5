// The knob: its lit arc, speed-scaled drags on a fake clock, keys and typed
// entry, driven through a headless window.
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "tests/editor/controls/ControlsTestSupport.h"
#include "toolkit/CWynEditTextEngine.h"

namespace {

using controltest::Log;
using controltest::LoadResource;
using toolkittest::FakeNow;

constexpr float kStart = 3.92699f, kEnd = -0.785398f, kMargin = 0.0523599f;

class KnobTest : public controltest::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        ASSERT_TRUE(LoadResource(m_cover, "KnobCoverBigUnsigned3Char"));
        ASSERT_TRUE(LoadResource(m_meter, "KnobMeterBigUnsigned"));
        ASSERT_TRUE(LoadResource(m_font, "TextW6H9"));
    }
    void Make(int lo, int hi, int origin, int value) {
        const auto r = controlstest::KnobRecord(20, 20, lo, hi, origin, &m_cover, &m_meter, &m_font);
        ASSERT_TRUE(m_knob.CreateEx(&r, 1, 0));
        Place(m_knob);
        m_knob.SetIntValue(value, false);
        m_rec.log.clear();
    }
    // Window point of the dial's centre and of the value text.
    static constexpr int kDialX = 37, kDialY = 37, kTextX = 32, kTextY = 61;
    CWynBmp m_cover, m_meter, m_font;
    CPaxCtrlKnob m_knob;
};

TEST_F(KnobTest, LitArcTable) {
    struct Case {
        int lo, hi, origin, value;
        float wantLo, wantHi;
    } cases[] = {
        // Full range on an unipolar knob.
        {0, 99, 0, 99, kStart, kEnd},
        // At the origin: a sliver of twice the margin centred on A(origin).
        {0, 99, 0, 0, kStart + kMargin, kStart - kMargin},
        {-50, 50, 0, 0, (kStart + kEnd) / 2 + kMargin, (kStart + kEnd) / 2 - kMargin},
        // Below a bipolar origin the arc runs from the value up to the origin.
        {-50, 50, 0, -50, kStart, (kStart + kEnd) / 2},
        {-50, 50, 0, 25, (kStart + kEnd) / 2, kStart + (kEnd - kStart) * 0.75f},
    };
    for (const Case& c : cases) {
        CPaxCtrlKnob k;
        auto r = controlstest::KnobRecord(0, 0, c.lo, c.hi, c.origin, &m_cover, &m_meter, &m_font);
        ASSERT_TRUE(k.CreateEx(&r, 0, 0));
        k.SetIntValue(c.value, false);
        float lo = 0, hi = 0;
        ASSERT_TRUE(k.LitArc(&lo, &hi));
        EXPECT_NEAR(lo, c.wantLo, 1e-4) << c.lo << ".." << c.hi << " v " << c.value;
        EXPECT_NEAR(hi, c.wantHi, 1e-4) << c.lo << ".." << c.hi << " v " << c.value;
    }
    // An empty range lights nothing and divides by nothing.
    CPaxCtrlKnob k;
    auto r = controlstest::KnobRecord(0, 0, 5, 5, 5, &m_cover, &m_meter, &m_font);
    ASSERT_TRUE(k.CreateEx(&r, 0, 0));
    float lo = 0, hi = 0;
    EXPECT_FALSE(k.LitArc(&lo, &hi));
    EXPECT_EQ(k.ValueToAngle(5), kStart);
}

TEST_F(KnobTest, DragSpeedFactorTable) {
    struct Case {
        int moves;
        uint64_t apartMs;
        int mods;
        Log want;
    } cases[] = {
        // Quick moves: one value per pixel.
        {10, 50, 0, {"begin", "int 51", "int 52", "int 53", "int 54", "int 55", "int 56", "int 57",
                     "int 58", "int 59", "int 60", "end"}},
        // 200 ms apart: 50 / 200 per pixel, 2.5 in all.
        {10, 200, 0, {"begin", "int 51", "int 52", "end"}},
        // 2 s apart: 50 / 1600 per pixel, one value after 32 pixels.
        {32, 2000, 0, {"begin", "int 51", "end"}},
        // Shift: the fine rate, 0.1 per pixel.
        {5, 50, 1, {"begin", "end"}},
        {15, 50, 1, {"begin", "int 51", "end"}},
    };
    Make(0, 99, 0, 50);
    for (const Case& c : cases) {
        m_rec.log.clear();
        Press(kDialX, kDialY);
        for (int i = 1; i <= c.moves; ++i) {
            FakeNow() += c.apartMs;
            Drag(kDialX, kDialY - i, c.mods);
        }
        Release(kDialX, kDialY - c.moves);
        EXPECT_EQ(m_rec.log, c.want) << c.moves << " moves " << c.apartMs << " ms apart";
    }
}

TEST_F(KnobTest, OvershootUnwindsBeforeTheValueMoves) {
    Make(0, 10, 0, 8);
    Press(kDialX, kDialY);
    for (int i = 1; i <= 6; ++i) Drag(kDialX, kDialY - i);   // 9, 10, then 11..14 held at 10
    for (int i = 5; i >= 1; --i) Drag(kDialX, kDialY - i);   // back down: 13, 12, 11, 10, 9
    EXPECT_EQ(m_rec.log, (Log{"begin", "int 9", "int 10", "int 9"}));
}

TEST_F(KnobTest, PressesOutsideAndConsumedPresses) {
    Make(0, 99, 0, 50);
    Press(20 + 34, 20 + 44);  // right of the text, below the dial
    Release(20 + 34, 20 + 44);
    EXPECT_TRUE(m_rec.log.empty());
    m_rec.m_bTakeDown = true;
    Press(kDialX, kDialY);
    Drag(kDialX, kDialY - 5);
    Release(kDialX, kDialY - 5);
    EXPECT_TRUE(m_rec.log.empty());
}

TEST_F(KnobTest, ArrowKeysStepWithinTheRange) {
    Make(0, 99, 0, 99);
    m_knob.SetFocus(0);
    m_rec.log.clear();
    Key(30, 126);  // up at the maximum: nothing
    Key(31, 125);  // down
    m_knob.SetIntValue(0, false);
    Key(28, 123);  // left at the minimum: nothing
    Key(29, 124);
    EXPECT_EQ(m_rec.log, (Log{"int 98", "int 1"}));
}

TEST_F(KnobTest, TypedEntryTable) {
    struct Case {
        const char* shown;  // the page's value text
        const char* typed;
        int endKey, endVirtual;
        Log want;
    } cases[] = {
        {"+05", "-12", 13, 76, {"text -12", "lost focus"}},
        {"\x04" "7", "", 13, 76, {"text -7", "lost focus"}},  // the pages' sign glyphs
        {"\x02" "3", "", 13, 76, {"text +3", "lost focus"}},
        {"+05", "-12", 27, 53, {"lost focus"}},  // Escape drops the edit
    };
    Make(-64, 63, 0, 5);
    for (const Case& c : cases) {
        m_knob.SetPtrValue(c.shown, false);
        Press(kTextX, kTextY, 0, 1);
        Release(kTextX, kTextY);
        Press(kTextX, kTextY, 0, 2);
        Release(kTextX, kTextY);
        ASSERT_TRUE(m_knob.IsEditing());
        EXPECT_STREQ(m_knob.GetEngine()->GetTextPtr(), c.shown);
        // All selected: typing replaces it.
        EXPECT_EQ(m_knob.GetEngine()->GetSelectionEnd(), static_cast<int>(std::strlen(c.shown)));
        EXPECT_EQ(m_knob.GetFocusPart(), 1);
        m_rec.log.clear();
        for (const char* p = c.typed; *p; ++p) Key(*p);
        Key(c.endKey, c.endVirtual);
        EXPECT_EQ(m_rec.log, c.want) << c.typed;
        EXPECT_FALSE(m_knob.IsEditing());
        EXPECT_STREQ(m_knob.GetValueText(), c.shown);
    }
}

TEST_F(KnobTest, ValueTextIsCutToItsCount) {
    Make(0, 99, 0, 0);
    m_knob.SetPtrValue("12345", false);
    EXPECT_STREQ(m_knob.GetValueText(), "123");
}

}  // namespace
