// Delay/Phaser (32) and Delay/Tremolo (33).
#include "engine/fx/CN6fx032Dsp.h"
#include "engine/fx/CN6fx033Dsp.h"
#include "engine/fx/CN6fxModTable.h"

#include <gtest/gtest.h>

#include "tests/engine/fx/FxRig.h"
#include "tests/engine/fx/FxSignal.h"

namespace {

using namespace fxtest;

}  // namespace

// Both types share the left delay, so one loop covers them; only the sign of the echo differs.
// Type 32 gives about -0.483 for a 0.5 impulse, type 33 gives +0.483.
TEST(CN6fx032Dsp, LeftDelayLandsAtTheDelayTimeWithTheTypesSign)
{
    for (int type : { 32, 33 }) {
        for (int ms : { 0, 250, 500 }) {
            FxRig rig(type);
            rig.Wet(100);
            rig.Set(0, ms);
            rig.Set(2, 0);
            rig.Set(3, 0);
            std::vector<float> L, R;
            rig.Impulse(L, R, 16000, 0.5f, 0.0f);
            const long at = CN6fxDelaySection::Samples(ms);
            // The line holds the input times the damping input gain (-0.966796875
            // at high damp 0); type 33 turns it back.
            const float expected = (type == 32 ? -0.5f : 0.5f) * 0.966796875f;
            for (long i = 0; i < at; ++i) ASSERT_EQ(L[i], 0.0f) << type << " " << ms << " " << i;
            EXPECT_NEAR(L[at], expected, 1e-6f) << type << " " << ms;
            // The right input is silent, so any sound here would have leaked from the left delay.
            for (float x : R) ASSERT_EQ(x, 0.0f);
        }
    }
    EXPECT_EQ(CN6fxDelaySection::Samples(500), 15626);
}

TEST(CN6fx032Dsp, RightPhaserSweepsWithItsRate)
{
    for (int speed : { 40, 100 }) {
        // Length of one sweep in samples: the table's cycle divided by the step taken per sample.
        const double expected = static_cast<double>(CN6fxModTable::kCycle) / CN6fxModTable::Increment(speed);
        FxRig rig(32);
        // The right side is half wet, so the phased signal beats against the dry one and the level
        // rises and falls with the sweep.
        rig.Wet(100, 50);
        rig.Set(4, 99);
        rig.Set(5, speed);
        rig.Set(6, 0);
        // Five sweeps give the period estimate several cycles to work with.
        const long frames = static_cast<long>(5 * expected);
        std::vector<float> L(frames, 0.0f), R = Sine(1500.0, 0.3, frames);
        rig.Run(L, R);
        EXPECT_NEAR(EnvelopePeriod(BlockEnvelope(R), expected), expected, 0.02 * expected) << speed;
    }
}

// The input is a constant 0.5, so dividing the right output by 0.5 yields the tremolo gain curve
// itself.
TEST(CN6fx032Dsp, RightTremoloFollowsDepthShapeAndRate)
{
    constexpr double kTop = 0.966796875;
    // Lowest gain expected per case. Depth 0 stays at the top value; depth 99 with shape 0 gives
    // 0.9668 x (1 - 0.9881), about 0.0115, and shape 99 reaches 0.9668 x 0.01, about 0.0097.
    const struct { int depth, shape; double min; } cases[] = {
        { 0, 0, kTop }, { 99, 0, kTop * (1.0 - 0.99 * 511.0 / 512.0) }, { 99, 99, kTop * 0.01 },
    };
    for (const auto& c : cases) {
        FxRig rig(33);
        rig.Wet(100);
        rig.Set(4, c.depth);
        rig.Set(5, 66);
        rig.Set(7, c.shape);
        const long frames = 40000;
        std::vector<float> L(frames, 0.0f), R(frames, 0.5f);
        rig.Run(L, R);
        std::vector<double> g(R.begin(), R.end());
        for (double& x : g) x /= 0.5;
        // The first 100 frames are left out so that the start does not count as a minimum or
        // maximum.
        const auto [lo, hi] = std::minmax_element(g.begin() + 100, g.end());
        EXPECT_NEAR(*lo, c.min, 0.003) << c.depth << " " << c.shape;
        EXPECT_NEAR(*hi, kTop, 0.003) << c.depth << " " << c.shape;
        // At depth 0 the curve is flat and has no crossings, so a period can be measured only with
        // depth.
        if (c.depth) {
            const double expected = static_cast<double>(CN6fxModTable::kCycle) / CN6fxModTable::Increment(66);
            EXPECT_NEAR(CrossingPeriod(g, 100), expected, 0.01 * expected);
        }
    }
}

TEST(CN6fx032Dsp, BalancesAreTheTypesOwnAndReadBack)
{
    for (int type : { 32, 33 }) {
        FxRig rig(type);
        // Defaults must be read before Wet, which overwrites both balances. The left default is
        // the same for both types, the right one is not.
        EXPECT_NEAR(rig.dsp->GetParameterDefault(3), 0.3f, 1e-6f);
        EXPECT_NEAR(rig.dsp->GetParameterDefault(4), type == 32 ? 0.75f : 1.0f, 1e-6f);
        rig.Wet(50, 0);
        EXPECT_NEAR(rig.dsp->GetParameter(3), 0.5f, 1e-6f);
        EXPECT_NEAR(rig.dsp->GetParameter(4), 0.0f, 1e-6f);
        // Right balance 0: the right output is the input; the left one mixes.
        std::vector<float> L = Sine(300.0, 0.5, 4096), R = Sine(700.0, 0.5, 4096);
        // Run writes its result over L and R, so the inputs are copied first.
        const std::vector<float> inL = L, inR = R;
        rig.Run(L, R);
        for (size_t i = 0; i < R.size(); ++i) ASSERT_NEAR(R[i], inR[i], 6e-8f) << type;
        // At balance 0.5 the left output is half the dry input until the first echo arrives.
        EXPECT_NEAR(L[100], 0.5f * inL[100], 1e-6f) << type;  // the delay has not answered yet
    }
}
