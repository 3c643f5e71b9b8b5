#include "engine/fx/CN6fx.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "plugin/CParameter.h"
#include "tests/support/ResidentPages.h"

namespace {

// Four input and four output channels of one engine block.
struct Block {
    float in[4][32] = {};
    float out[4][32] = {};
    float* pin[4] = { in[0], in[1], in[2], in[3] };
    float* pout[4] = { out[0], out[1], out[2], out[3] };

    void Fill(int ch, float v)
    {
        for (float& x : in[ch]) x = v;
    }
    void Silence() { std::memset(in, 0, sizeof in); }
    void Run(CN6fx& fx, int processing = 1) { fx.processReplacing(pin, pout, 32, processing); }
};

void Settle(CN6fx& fx, Block& b, int blocks)
{
    for (int i = 0; i < blocks; ++i) b.Run(fx);
}

}  // namespace

TEST(CN6fx, FreshProcessorFadesInWithMixOff)
{
    CN6fx fx;
    EXPECT_EQ(fx.GetInputLevel(0), 0.0f);
    EXPECT_EQ(fx.GetActiveRouting(), 0);
    EXPECT_EQ(fx.GetParameter(2, 6), 1);  // the shadow the routing request leaves
    Block b;
    b.Fill(0, 0.5f);
    b.Fill(2, 0.5f);
    b.Run(fx);
    EXPECT_GT(fx.GetInputLevel(0), 0.0f);
    EXPECT_LT(fx.GetInputLevel(0), 0.2f);
    Settle(fx, b, 100);
    EXPECT_NEAR(fx.GetInputLevel(0), 1.0f, 1e-3f);
    // Slot 2's output does not reach pair 1 while both mix channels are off.
    EXPECT_NEAR(b.out[0][31], 0.5f, 1e-3f);
    EXPECT_NEAR(b.out[1][31], 0.0f, 1e-6f);
}

TEST(CN6fx, TypeChangeCompletesAfterExactlyOneBlock)
{
    struct Case {
        const char* what;
        int from, to, requestValue;
        float input;
        int routing;
    };
    const Case cases[] = {
        { "silent, none to hall", 0, 1, 1, 0.0f, 0 },
        { "loud, hall to room", 1, 4, 4, 0.8f, 0 },
        { "loud, same type again", 5, 5, 5, 0.8f, 0 },
        { "value above the range selects 34", 0, 34, 40, 0.3f, 0 },
        { "series into master", 2, 12, 12, 0.5f, 1 },
        { "series insert", 6, 0, 0, 0.5f, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CN6fx fx;
        Block b;
        fx.SetParameter(2, 8, c.routing, 0);
        b.Run(fx);
        ASSERT_EQ(fx.GetActiveRouting(), c.routing);
        for (int slot = 0; slot < 2; ++slot) fx.SetParameter(2, slot, c.from, 0);
        b.Run(fx);
        ASSERT_EQ(fx.GetCurrentFxType(0), c.from);
        for (int ch = 0; ch < 4; ++ch) b.Fill(ch, c.input);
        Settle(fx, b, 10);

        fx.SetParameter(2, 0, c.requestValue, 0);
        EXPECT_TRUE(fx.GetFxInstance(0, c.from)->IsChanging());
        EXPECT_EQ(fx.GetCurrentFxType(0), c.from);
        // An edit made while the change is pending lands in the cache and wins.
        fx.SetParameter(0, 3, 77, 0);
        EXPECT_EQ(fx.GetParameter(0, 3), 77);
        b.Run(fx);
        EXPECT_EQ(fx.GetCurrentFxType(0), c.to);
        EXPECT_FALSE(fx.GetFxInstance(0, c.to)->IsChanging());
        EXPECT_EQ(fx.GetParameter(0, 3), 77);
        EXPECT_EQ(fx.GetCurrentFxType(1), c.from);
    }
}

TEST(CN6fx, RoutingChangeWaitsForTheInputFade)
{
    // From settled full level, 0.995 per sample needs 919 samples to fall
    // below 0.01: the change takes effect at the end of block 29.
    struct Case {
        int from, to;
    };
    for (const Case c : { Case{ 0, 1 }, Case{ 0, 2 }, Case{ 2, 0 }, Case{ 1, 2 } }) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        CN6fx fx;
        Block b;
        fx.SetParameter(2, 8, c.from, 0);
        b.Run(fx);
        ASSERT_EQ(fx.GetActiveRouting(), c.from);
        b.Fill(0, 0.5f);
        Settle(fx, b, 400);
        fx.SetParameter(2, 8, c.to, 0);
        int blocks = 0;
        while (fx.GetActiveRouting() != c.to && blocks < 100) {
            b.Run(fx);
            ++blocks;
        }
        EXPECT_EQ(blocks, 29);
        EXPECT_LE(fx.GetInputLevel(0), 0.01f);
    }
}

TEST(CN6fx, AfterAResetNothingFadesInBeforeTheFirstSound)
{
    // A processor is reset where audio starts, with nothing sounding through
    // it. Until something does, the routing and type changes asked for (a
    // load's, before or after the reset) skip their muted change-over, and
    // the levels stand where a running processor's settle: the first block
    // with sound passes it at full level from its first sample (processing
    // off, as most timbres play). From then on a change takes its time.
    struct Case {
        const char* what;
        int routing, type;
        bool askAfterReset;
        float left, right;  // out[0] and out[1] of input pair A at 0.5 and 0.25
    };
    const float full = 0.998046875f;  // a mix channel panned fully to one side
    const Case cases[] = {
        { "series insert, as a timbre's processor", 2, 0, false, 0.5f * full, 0.25f * full },
        { "parallel, a hall", 0, 1, false, 0.5f, 0.25f },
        { "series insert, asked for after the reset", 2, 0, true, 0.5f * full, 0.25f * full },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CN6fx fx;
        Block b;
        auto ask = [&] {
            fx.SetParameter(2, 8, c.routing, 0);
            fx.SetParameter(2, 0, c.type, 0);
            fx.SetParameter(2, 6, 129, 0);  // fully left
            fx.SetParameter(2, 7, 229, 0);  // fully right
        };
        if (!c.askAfterReset) ask();
        fx.Reset();
        b.Run(fx, 0);  // silence
        if (c.askAfterReset) ask();
        b.Fill(0, 0.5f);
        b.Fill(1, 0.25f);
        b.Run(fx, 0);
        EXPECT_EQ(fx.GetActiveRouting(), c.routing);
        EXPECT_EQ(fx.GetCurrentFxType(0), c.type);
        EXPECT_FALSE(fx.GetFxInstance(0, c.type)->IsChanging());
        EXPECT_NEAR(b.out[0][0], c.left, 1e-6f);
        EXPECT_NEAR(b.out[1][0], c.right, 1e-6f);
        EXPECT_NEAR(b.out[0][31], c.left, 1e-6f);
        // Sound has passed: a routing change now waits for its fade.
        fx.SetParameter(2, 8, c.routing == 2 ? 0 : 2, 0);
        b.Run(fx, 0);
        EXPECT_EQ(fx.GetActiveRouting(), c.routing);
    }
}

TEST(CN6fx, PanBytes)
{
    struct Case {
        int byte;
        float left, right;
    };
    const Case cases[] = {
        { 128, 0.0f, 0.0f },            // off
        { 0, 0.0f, 0.0f },              // off
        { 129, 0.998046875f, 0.0f },    // fully left
        { 229, 0.0f, 0.998046875f },    // fully right
        { 179, 0.498046875f, 0.5f },    // centre (mix value 51)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte);
        CN6fx fx;
        fx.SetParameter(2, 6, c.byte, 0);
        fx.SetParameter(2, 7, 128, 0);
        Block b;
        b.Fill(2, 0.5f);  // pair B left through slot 2 (no effect) into mix channel 0
        Settle(fx, b, 400);
        EXPECT_NEAR(b.out[0][31], 0.5f * c.left, 1e-4f);
        EXPECT_NEAR(b.out[1][31], 0.5f * c.right, 1e-4f);
        EXPECT_NEAR(fx.GetMixGain(0), c.left, 1e-4f);
        EXPECT_NEAR(fx.GetMixGain(1), c.right, 1e-4f);
    }
    EXPECT_EQ(CN6fxDsp::sm_afPanMixTable[50], 0.5f);
    EXPECT_EQ(CN6fxDsp::sm_afPanMixTable[100], 1.0f);
    EXPECT_EQ(CN6fxDsp::sm_afPanMixTable[101], 0.0f);
}

TEST(CN6fx, SleepsAfter500SilentBlocksAndWakesInTheFirstLoudOne)
{
    struct Case {
        const char* what;
        int type;
        int routing;
    };
    for (const Case c : { Case{ "pass-through, parallel", 0, 0 }, Case{ "hall, parallel", 1, 0 },
                          Case{ "hall, series", 1, 1 } }) {
        SCOPED_TRACE(c.what);
        CN6fx fx;
        Block b;
        fx.SetParameter(2, 8, c.routing, 0);
        fx.SetParameter(2, 0, c.type, 0);
        fx.SetParameter(2, 1, c.type, 0);
        b.Run(fx);
        fx.SetParameter(0, 5, 1, 0);
        fx.SetParameter(1, 5, 1, 0);
        // A burst, then silence until the tail has died.
        b.Fill(0, 0.5f);
        Settle(fx, b, 5);
        b.Silence();
        int blocks = 0;
        while (fx.IsFxBusActivated(0) && blocks < 100000) {
            b.Run(fx);
            ++blocks;
        }
        ASSERT_FALSE(fx.IsFxBusActivated(0));
        EXPECT_EQ(fx.GetSilenceCount(0), 500);
        if (c.type == 0) {
            EXPECT_EQ(blocks, 500);
        }
        // Asleep: the output is exact silence.
        b.Run(fx);
        for (int ch = 0; ch < 4; ++ch)
            for (float v : b.out[ch]) ASSERT_EQ(v, 0.0f);
        // One sample above 2^-15 wakes the effect in that same block.
        b.in[0][17] = 0.0001f;
        b.Run(fx);
        EXPECT_TRUE(fx.IsFxBusActivated(0));
        EXPECT_EQ(fx.GetSilenceCount(0), 0);
        // A value at 2^-15 is not signal.
        b.Silence();
        Settle(fx, b, 600);
        ASSERT_FALSE(fx.IsFxBusActivated(0));
        b.in[0][3] = 0.000030517578125f;
        b.Run(fx);
        EXPECT_FALSE(fx.IsFxBusActivated(0));
    }
}

TEST(CN6fx, ProcessingSwitchOffBypassesAndKeepsCounters)
{
    CN6fx fx;
    Block b;
    for (float& v : b.out[2]) v = 7.0f;
    b.Fill(0, 0.25f);
    b.Run(fx, 0);
    EXPECT_EQ(fx.GetSilenceCount(0), 0);
    EXPECT_EQ(fx.GetSilenceCount(1), 0);
    for (float v : b.out[2]) EXPECT_EQ(v, 7.0f);  // pair 2 left as it was
    b.Silence();
    for (int i = 0; i < 10; ++i) b.Run(fx, 0);
    EXPECT_EQ(fx.GetSilenceCount(0), 0);
}

TEST(CN6fx, HallOnTheMasterLeavesATail)
{
    // A burst through the hall keeps sounding after the input stops.
    CN6fx fx;
    Block b;
    fx.SetParameter(2, 0, 1, 0);
    b.Run(fx);
    fx.SetParameter(0, 5, 1, 0);
    fx.SetParameter(0, 3, 100, 0);
    for (int i = 0; i < 20; ++i) {
        for (int k = 0; k < 32; ++k) b.in[0][k] = b.in[1][k] = 0.5f * std::sin(0.3f * (i * 32 + k));
        b.Run(fx);
    }
    b.Silence();
    float tail = 0.0f;
    for (int i = 0; i < 200; ++i) {
        b.Run(fx);
        for (float v : b.out[0]) tail = std::max(tail, std::fabs(v));
    }
    EXPECT_GT(tail, 1e-3f);
    for (int ch = 0; ch < 4; ++ch)
        for (float v : b.out[ch]) EXPECT_TRUE(std::isfinite(v));
}

TEST(CN6fx, ParametersReadBack)
{
    CN6fx fx;
    fx.SetParameter(2, 6, 150, 0);
    EXPECT_EQ(fx.GetParameter(2, 6), 22);
    fx.setParameter(2, 0.5f);
    EXPECT_EQ(fx.GetParameter(2, 2), 50);
    EXPECT_EQ(fx.GetParameter(2, 11), 0);
    EXPECT_EQ(fx.getParameter(11), 0.0f);
    fx.SetMasterLevel(0.7f, 0);
    EXPECT_EQ(fx.GetMasterLevel(), 0.7f);
    char text[16];
    EXPECT_TRUE(fx.getEffectName(text));
    EXPECT_STREQ(text, "Z6ID");
    // Indices outside the interface are ignored.
    fx.SetParameter(0, 99, 1, 0);
    fx.SetParameter(5, 0, 1, 0);
    fx.setParameter(500, 1.0f);
    EXPECT_EQ(fx.GetParameter(0, 99), 0);
}

TEST(CN6fx, LongCallsRunAsConsecutiveBlocks)
{
    // 96 frames in one call sound as three calls of 32.
    CN6fx a, b;
    for (CN6fx* fx : { &a, &b }) {
        fx->SetParameter(2, 0, 4, 0);
        fx->SetParameter(2, 6, 150, 0);
        Block warm;
        warm.Run(*fx);
        fx->SetParameter(0, 5, 1, 0);
    }
    float in[4][96], outA[4][96], outB[4][96];
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < 96; ++i) in[c][i] = 0.3f * std::sin(0.05f * (i + 7 * c));
    float* pin[4] = { in[0], in[1], in[2], in[3] };
    float* pa[4] = { outA[0], outA[1], outA[2], outA[3] };
    a.processReplacing(pin, pa, 96, 1);
    for (int at = 0; at < 96; at += 32) {
        float* qin[4] = { in[0] + at, in[1] + at, in[2] + at, in[3] + at };
        float* qb[4] = { outB[0] + at, outB[1] + at, outB[2] + at, outB[3] + at };
        b.processReplacing(qin, qb, 32, 1);
    }
    EXPECT_EQ(std::memcmp(outA, outB, sizeof outA), 0);
}

TEST(CN6fx, ProcessingOffWithSilentInputSkipsTheSampleLoop)
{
    // Processing off and exact silence: the block's result is known (silence)
    // and comes without per-sample work, in every routing; anything else
    // still runs the routines.
    for (int routing : { 0, 1, 2 }) {
        SCOPED_TRACE(routing);
        CN6fx fx;
        Block b;
        fx.SetParameter(2, 8, routing, 0);
        b.Fill(0, 0.25f);
        Settle(fx, b, 400);  // levels settle, routing change done
        b.Silence();
        for (int ch = 0; ch < 4; ++ch)
            for (float& v : b.out[ch]) v = 7.0f;
        const long before = fx.GetQuietBlocks();
        b.Run(fx, 0);
        EXPECT_EQ(fx.GetQuietBlocks(), before + 1);
        for (int ch = 0; ch < 2; ++ch)
            for (float v : b.out[ch]) ASSERT_EQ(std::bit_cast<uint32_t>(v), 0u);
        for (int ch = 2; ch < 4; ++ch)
            for (float v : b.out[ch]) ASSERT_EQ(v, fx.GetActiveRouting() == 0 ? 7.0f : 0.0f);
        // One sample of signal, or processing on: the routines run.
        b.in[3][5] = 1e-30f;
        b.Run(fx, 0);
        EXPECT_EQ(fx.GetQuietBlocks(), before + 1);
        b.Silence();
        b.Run(fx, 1);
        EXPECT_EQ(fx.GetQuietBlocks(), before + 1);
    }
}

TEST(CN6fx, QuietBlocksGiveTheSameOutputAsTheRoutines)
{
    // Two processors alike, one fed +0 (skipped once settled), the other -0
    // (never skipped: its routines run): the same output block by block.
    for (int routing : { 0, 1, 2 }) {
        SCOPED_TRACE(routing);
        CN6fx a, c;
        Block ba, bc;
        for (CN6fx* fx : { &a, &c }) fx->SetParameter(2, 8, routing, 0);
        ba.Fill(0, 0.5f);
        bc.Fill(0, 0.5f);
        for (int i = 0; i < 300; ++i) {
            ba.Run(a);
            bc.Run(c);
        }
        ba.Silence();
        bc.Silence();
        bc.Fill(1, -0.0f);
        for (int i = 0; i < 50; ++i) {
            ba.Run(a, 0);
            bc.Run(c, 0);
            for (int ch = 0; ch < (a.GetActiveRouting() == 0 ? 2 : 4); ++ch)
                for (int k = 0; k < 32; ++k) ASSERT_EQ(ba.out[ch][k], bc.out[ch][k]) << i << " " << ch << " " << k;
        }
        EXPECT_GT(a.GetQuietBlocks(), 40);
        EXPECT_EQ(c.GetQuietBlocks(), 0);
    }
}

TEST(CN6fx, SlotMemoryComesInWhenATypeIsFirstAskedOrBeforeAudioStarts)
{
    // A slot's delay memory is not present until a type other than the
    // pass-through is asked of it; the request brings it in on the caller's
    // thread, so the change the next block completes faults nothing in.
    auto resident = [](CN6fx& fx, int slot) {
        const tagZ6idDspRam* ram = fx.GetFxInstance(slot, 0)->GetRam();
        const n6test::PageCount n = n6test::ResidentPages(ram->abDelay, sizeof ram->abDelay);
        return n.resident == n.total ? 1 : (n.resident <= 1 ? 0 : -1);
    };
    CN6fx fx;
    EXPECT_EQ(resident(fx, 0), 0);
    EXPECT_EQ(resident(fx, 1), 0);
    fx.SetParameter(2, 0, 0, 0);  // the pass-through uses none of it
    EXPECT_EQ(resident(fx, 0), 0);
    fx.SetParameter(2, 0, 1, 0);  // a reverb
    EXPECT_EQ(resident(fx, 0), 1);
    EXPECT_EQ(resident(fx, 1), 0);
    fx.setParameter(1, CParameter::Regulate(10.0f, 0.0f, 34.0f));  // the float interface alike
    EXPECT_EQ(resident(fx, 1), 1);

    CN6fx other;
    other.PrepareWorkMemory();
    EXPECT_EQ(resident(other, 0), 1);
    EXPECT_EQ(resident(other, 1), 1);
}
