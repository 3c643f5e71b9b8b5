// The MIDI light: creation, the fade's frames tick by tick on the toolkit's
// fake clock, the disabled look, and what it draws.
#include <vector>

#include <gtest/gtest.h>

#include "tests/editor/controls/SmallControlsTestSupport.h"

namespace {

using controltest::LoadResource;
using smallcontrolstest::FlashRecord;
using smallcontrolstest::Ticker;

class FlashTest : public controltest::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        ASSERT_TRUE(LoadResource(m_strip, "SwitchTrackNum1"));
        ASSERT_TRUE(LoadResource(m_back, "ContainerBackTrackCombi"));
    }
    void Make(int frameTime = 20) {
        auto r = FlashRecord(11, 11, &m_strip, &m_back);
        r.frameTime = frameTime;
        ASSERT_TRUE(m_flash.Create(&r, smallcontrolstest::Code("miin"), 0));
        Place(m_flash);
        m_flash.Enable(false);
    }
    CWynBmp m_strip, m_back;
    CPaxCtrlFlash m_flash;
};

TEST_F(FlashTest, CreationTable) {
    struct Case {
        bool frames, back;
        int count, time;
        bool ok;
    } cases[] = {{true, true, 5, 20, true},  {false, true, 5, 20, false},
                 {true, false, 5, 20, false}, {true, true, 0, 20, false},
                 {true, true, 5, 0, false},  {true, true, 5, -20, false}};
    for (const Case& c : cases) {
        auto r = FlashRecord(11, 11, c.frames ? &m_strip : nullptr, c.back ? &m_back : nullptr);
        r.frameCount = c.count;
        r.frameTime = c.time;
        CPaxCtrlFlash f;
        EXPECT_EQ(f.Create(&r, 0, 0), c.ok) << c.frames << c.back << " " << c.count << " " << c.time;
        EXPECT_EQ(f.IsCreated(), c.ok);
    }
    CPaxCtrlFlash f;
    EXPECT_FALSE(f.Create(nullptr, 0, 0));
    // The size comes from the strip of 6 frames; the table is kept.
    const auto r = FlashRecord(11, 11, &m_strip, &m_back);
    ASSERT_TRUE(f.Create(&r, smallcontrolstest::Code("miin"), 3));
    tagWynRect rect{};
    f.GetRect(&rect);
    EXPECT_EQ(rect.left, 11);
    EXPECT_EQ(rect.top, 11);
    EXPECT_EQ(f.GetWidth(), m_strip.GetWidth());
    EXPECT_EQ(f.GetHeight(), m_strip.GetHeight() / 6);
    EXPECT_EQ(f.GetMinIntValue(), 0);
    EXPECT_EQ(f.GetMaxIntValue(), 5);
    EXPECT_EQ(f.GetFrameTable(), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(f.GetSubId(), 3);
    // Created dark: disabled, showing the extra last frame.
    EXPECT_FALSE(f.IsEnabled());
    EXPECT_EQ(f.GetShownFrame(), 5);
    f.Destroy();
    EXPECT_FALSE(f.IsCreated());
    EXPECT_TRUE(f.GetFrameTable().empty());
}

TEST_F(FlashTest, FadeTable) {
    struct Case {
        int value, frameTime, tickMs;
        std::vector<int> frames;  // shown after each tick
    } cases[] = {
        // Frame v - 1 at the next tick, then down to frame 0 over v frame times.
        {4, 20, 20, {3, 2, 1, 0, 0}},
        {4, 20, 17, {3, 3, 2, 1, 0, 0}},
        // The owner's MIDI message: the maximum lights the top frame for 100 ms.
        {5, 20, 17, {4, 4, 3, 2, 1, 0, 0}},
        // Clamped to the frame count.
        {9, 20, 20, {4, 3, 2, 1, 0}},
        {-3, 20, 20, {0, 0}},
        // 0 leaves the countdown at -1: frame 0, and it stays there.
        {0, 20, 17, {0, 0, 0}},
        // A tick longer than the whole fade.
        {5, 20, 500, {4, 0}},
    };
    for (const Case& c : cases) {
        CPaxCtrlFlash f;
        auto r = FlashRecord(11, 11, &m_strip, &m_back);
        r.frameTime = c.frameTime;
        ASSERT_TRUE(f.Create(&r, 0, 0));
        f.Enable(false);
        EXPECT_EQ(f.SetIntValue(c.value, true), std::clamp(c.value, 0, 5));
        // The light keeps no value of its own.
        EXPECT_EQ(f.GetIntValue(), 0);
        Ticker ticker;
        std::vector<int> got;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            ticker.Tick(f, c.tickMs);
            got.push_back(f.GetShownFrame());
        }
        EXPECT_EQ(got, c.frames) << "value " << c.value << ", ticks of " << c.tickMs;
    }
}

TEST_F(FlashTest, ZeroLeavesTheCountdownNegativeUntilTheNextValue) {
    Make();
    m_flash.SetIntValue(0, true);
    EXPECT_EQ(m_flash.GetCountdown(), -1);
    Ticker ticker;
    for (int i = 0; i < 5; ++i) ticker.Tick(m_flash, 17);
    EXPECT_EQ(m_flash.GetShownFrame(), 0);
    EXPECT_EQ(m_flash.GetCountdown(), -1);
    m_flash.SetIntValue(2, true);
    EXPECT_EQ(m_flash.GetCountdown(), 39);
}

TEST_F(FlashTest, ASecondValueRestartsTheFade) {
    Make();
    Ticker ticker;
    m_flash.SetIntValue(4, true);
    ticker.Tick(m_flash, 20);
    ticker.Tick(m_flash, 20);
    ticker.Tick(m_flash, 20);
    EXPECT_EQ(m_flash.GetShownFrame(), 1);
    // 40 ms after the first (two ticks in), again from frame 3.
    m_flash.SetIntValue(4, true);
    ticker.Tick(m_flash, 20);
    EXPECT_EQ(m_flash.GetShownFrame(), 3);
}

TEST_F(FlashTest, DisabledShowsTheLastFrameWhateverTheValue) {
    Make();
    Ticker ticker;
    m_flash.Disable(true);
    EXPECT_EQ(m_flash.GetShownFrame(), 5);
    m_flash.SetIntValue(5, true);
    for (int i = 0; i < 3; ++i) {
        ticker.Tick(m_flash, 17);
        EXPECT_EQ(m_flash.GetShownFrame(), 5);
    }
    // The fade ran on meanwhile: enabling shows where it stands (99 - 51 ms).
    m_flash.Enable(true);
    EXPECT_EQ(m_flash.GetShownFrame(), 48 / 20);
}

TEST_F(FlashTest, DrawsItsFrameOverTheBackground) {
    Make();
    Ticker ticker;
    const CWynBmp* layer = m_layer.GetOffscreen()->GetBitmap();
    // Each shown frame lands pixel for pixel on the layer (opaque strip).
    auto matches = [&](int frame) {
        const int w = m_strip.GetWidth(), h = m_strip.GetHeight() / 6;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (layer->GetPixel(11 + x, 11 + y) != m_strip.GetPixel(x, frame * h + y) &&
                    (m_strip.GetPixel(x, frame * h + y) >> 24) == 0xFF)
                    return false;
        return true;
    };
    m_flash.SetIntValue(5, true);
    ticker.Tick(m_flash, 20);
    EXPECT_TRUE(matches(4));
    ticker.Tick(m_flash, 20);
    EXPECT_TRUE(matches(3));
    EXPECT_FALSE(matches(4));
    m_flash.Disable(true);
    ticker.Tick(m_flash, 20);
    EXPECT_TRUE(matches(5));
}

}  // namespace
