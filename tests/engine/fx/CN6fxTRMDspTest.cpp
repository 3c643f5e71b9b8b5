/*
 * Feeds a steady level through the tremolo and checks the gain that comes out: its range, its
 * period and the relation of the two channels. GainCurve sets up the effect on a fresh rig and
 * turns the output into one gain per frame, which the first three tests measure. The last test
 * drives a rig itself, with sines, to check the switched-off path.
 */
#include "engine/fx/CN6fxTRMDsp.h"
#include "engine/fx/CN6fxModTable.h"

#include <gtest/gtest.h>

#include "tests/engine/fx/FxRig.h"
#include "tests/engine/fx/FxSignal.h"

namespace {

using namespace fxtest;

// The tremolo's gain at every frame, read from a steady input (flat shelving
// stages pass it at unity).
std::vector<double> GainCurve(int type, int depth, int shape, int wave, int speed, long frames, bool right = false)
{
    FxRig rig(type);
    rig.Wet(100);
    rig.Set(0, depth);
    rig.Set(1, speed);
    rig.Set(2, wave);
    rig.Set(3, shape);
    std::vector<float> L(static_cast<size_t>(frames), 0.5f), R = L;
    rig.Run(L, R);
    const std::vector<float>& out = right ? R : L;
    std::vector<double> g(out.size());
    // Dividing by the input level gives the gain: an output of 0.25 becomes 0.5.
    for (size_t i = 0; i < out.size(); ++i) g[i] = out[i] / 0.5;
    return g;
}

}  // namespace

TEST(CN6fxTRMDsp, DepthAndShapeSetTheGainRange)
{
    constexpr double kTop = 0.966796875;
    const struct {
        const char* what;
        int depth, shape, wave;
        double min, max, highShare;  // highShare: part of the cycle within 1 % of the top
    } cases[] = {
        { "no depth", 0, 0, 1, kTop, kTop, 1.0 },
        { "triangle, full depth", 99, 0, 1, kTop * (1.0 - 0.99 * 63.0 / 64.0), kTop, 0.0 },
        { "half depth", 50, 0, 1, kTop * (1.0 - 0.5 * 63.0 / 64.0), kTop, 0.0 },
        // The shape lifts the curve into its limit: the dip reaches 1 %.
        { "shape 99", 99, 99, 0, kTop * 0.01, kTop, 0.0 },
        // A negative shape holds the curve at 0 around the humps.
        { "shape -99", 99, -99, 0, kTop * (1.0 - 0.99 * (511.0 / 512.0 - 0.2784 / 512.0)), kTop, 0.1 },
    };
    for (const auto& c : cases) {
        const long frames = 40000;
        const std::vector<double> g = GainCurve(19, c.depth, c.shape, c.wave, 66, frames);
        // The first 2000 frames are left out so that the start cannot set the extremes. For the
        // full-depth triangle the expected low is 0.9668 * (1 - 0.99 * 63 / 64), about 0.0246.
        const auto [lo, hi] = std::minmax_element(g.begin() + 2000, g.end());
        EXPECT_NEAR(*lo, c.min, 0.003) << c.what;
        EXPECT_NEAR(*hi, c.max, 0.003) << c.what;
        long high = 0;
        for (long i = 2000; i < frames; ++i) high += g[i] > 0.99 * kTop;
        // A highShare of 0.0 passes with any count; 0.1 asks for at least 3800 of the 38000 frames
        // measured.
        EXPECT_GE(static_cast<double>(high) / (frames - 2000), c.highShare) << c.what;
    }
}

TEST(CN6fxTRMDsp, PeriodFollowsTheRate)
{
    for (int speed : { 50, 109, 160 }) {
        const double expected = static_cast<double>(CN6fxModTable::kCycle) / CN6fxModTable::Increment(speed);
        const std::vector<double> g = GainCurve(19, 80, 0, 1, speed, static_cast<long>(4 * expected) + 2000);
        EXPECT_NEAR(CrossingPeriod(g, 2000), expected, 0.01 * expected) << "speed " << speed;
    }
}

TEST(CN6fxTRMDsp, Type18SwingsLeftAndRightHalfACycleApart)
{
    for (int type : { 18, 19 }) {
        const std::vector<double> l = GainCurve(type, 99, 0, 1, 66, 40000, false);
        const std::vector<double> r = GainCurve(type, 99, 0, 1, 66, 40000, true);
        // Half a cycle turns a triangle into its mirror image, so the correlation comes close to
        // -1. Type 19 must give both sides exactly the same gain.
        if (type == 18)
            EXPECT_LT(Correlation(l, r, 2000), -0.95);
        else
            EXPECT_EQ(l, r);
    }
}

TEST(CN6fxTRMDsp, SwitchedOffOutputIsFourTimesTheShelvedInput)
{
    FxRig rig(18);
    rig.Wet(100);
    rig.Set(0, 99);
    rig.dsp->SetParameter(5, 0.0f, 0);
    std::vector<float> L = Sine(440.0, 0.3, 4096), R = Sine(2000.0, 0.3, 4096);
    // Run overwrites L and R, so the input is kept for the comparison. The different tones make
    // swapped channels fail.
    const std::vector<float> inL = L, inR = R;
    rig.Run(L, R);
    for (size_t i = 100; i < L.size(); ++i) {
        ASSERT_NEAR(L[i], inL[i], 2e-3f) << i;
        ASSERT_NEAR(R[i], inR[i], 2e-3f) << i;
    }
}
