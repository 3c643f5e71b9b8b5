#include "engine/fx/CN6fx025Dsp.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/fx/FxRig.h"

using fxtest::FxRig;

namespace {

const tagN6fx025Ram& Block(const FxRig& rig) { return *reinterpret_cast<const tagN6fx025Ram*>(rig.ram->abPerType); }

// Runs silence until `done` holds; returns the samples it took (-1: never
// within `limit`).
template <class Done>
long RunUntil(FxRig& rig, long limit, Done done)
{
    std::vector<float> L(32), R(32);
    for (long at = 0; at < limit; at += 32) {
        if (done()) return at;
        std::fill(L.begin(), L.end(), 0.0f);
        std::fill(R.begin(), R.end(), 0.0f);
        rig.Run(L, R);
    }
    return -1;
}

}  // namespace

TEST(CN6fx025Dsp, SlowToFastRampsTheHornInASecondAndTheDrumInNine)
{
    FxRig rig(25);
    rig.Wet(100);
    rig.Set(2, 0);  // ratio 0: horn 24 slow, 221 fast
    rig.Set(7, 0);
    const tagN6fx025Ram& b = Block(rig);
    // From standstill up to the slow speeds.
    ASSERT_GE(RunUntil(rig, 40000, [&] { return b.uHornSpeed == 24 && b.uDrumSpeed == 25; }), 0);

    rig.Set(7, 1);
    EXPECT_EQ(b.uHornTarget, 221u);
    EXPECT_EQ(b.uDrumTarget, 256u);
    const long horn = RunUntil(rig, 400000, [&] { return b.uHornSpeed == 221; });
    // 197 steps of 162 samples, to within a step and a block.
    EXPECT_NEAR(horn, 197 * 162, 162 + 32);
    const long drum = RunUntil(rig, 400000, [&] { return b.uDrumSpeed == 256; }) + horn;
    EXPECT_NEAR(drum, 231 * 1219, 1219 + 32);

    // Back to slow: the horn slows down at the same pace.
    rig.Set(7, 0);
    const long back = RunUntil(rig, 400000, [&] { return b.uHornSpeed == 24; });
    EXPECT_NEAR(back, 197 * 162, 162 + 32);
}

TEST(CN6fx025Dsp, SpeedRatioSelectsTheHornTarget)
{
    FxRig rig(25);
    const tagN6fx025Ram& b = Block(rig);
    struct Case {
        int ratio, fast;
        uint32_t horn, drum;
    };
    const Case cases[] = { { -10, 0, 16, 25 }, { 10, 0, 33, 25 }, { -10, 1, 132, 256 }, { 10, 1, 310, 256 }, { 5, 1, 265, 256 } };
    for (const Case& c : cases) {
        rig.Set(7, c.fast);
        rig.Set(2, c.ratio);
        EXPECT_EQ(b.uHornTarget, c.horn) << c.ratio << " " << c.fast;
        EXPECT_EQ(b.uDrumTarget, c.drum) << c.ratio << " " << c.fast;
    }
    // 24 turns the rotor at 0.715 Hz, 221 at 6.59 Hz.
    EXPECT_NEAR(24 * 31250.0 / 1048576.0, 0.715, 1e-3);
    EXPECT_NEAR(221 * 31250.0 / 1048576.0, 6.59, 1e-2);
}

TEST(CN6fx025Dsp, DepthZeroIsAStaticPickupAndDepthModulates)
{
    // With depth 0 a steady sine comes out as a steady sine (same peak every
    // cycle once settled); with depth the horn wobbles it.
    auto spread = [](int depth) {
        FxRig rig(25);
        rig.Wet(100);
        rig.Set(0, depth);
        rig.Set(7, 1);
        const long frames = 120000;
        std::vector<float> L(frames), R(frames);
        for (long i = 0; i < frames; ++i) L[i] = R[i] = 0.3f * std::sin(2.0f * float(M_PI) * 2000.0f / 31250.0f * i);
        rig.Run(L, R);
        float lo = 10.0f, hi = 0.0f;
        for (long c = 0; c < 40; ++c) {
            float peak = 0.0f;
            for (long i = frames - 20000 + c * 500; i < frames - 20000 + (c + 1) * 500; ++i)
                peak = std::max(peak, std::fabs(L[i]));
            lo = std::min(lo, peak);
            hi = std::max(hi, peak);
        }
        return hi - lo;
    };
    EXPECT_LT(spread(0), 1e-3f);
    EXPECT_GT(spread(99), 0.02f);
}
