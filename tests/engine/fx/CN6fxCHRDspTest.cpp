/*
 * Runs chorus types 12 and 13 through a test rig and checks delay time, modulation, waveform
 * choice and the switched-off path, mostly on the audio that comes out. An impulse shows the fixed
 * delay directly. For the moving tap, a ramp is run once dry and once fully wet, and the
 * difference becomes a delay curve whose period, extremes and left-right correlation are then
 * measured.
 */
#include "engine/fx/CN6fxCHRDsp.h"
#include "engine/fx/CN6fxModTable.h"

#include <gtest/gtest.h>

#include "tests/engine/fx/FxRig.h"
#include "tests/engine/fx/FxSignal.h"

namespace {

using namespace fxtest;

// The tap's delay in samples at every frame, read from a ramp: the chorus
// reads a linear signal exactly, so the full-wet output lags the dry one by
// the tap's delay.
std::vector<double> TapDelay(int type, int depth, int speed, int wave, int ms, long frames, bool right)
{
    // Over the longest run used here, 120000 frames, the ramp climbs from -0.4 to about 0.56, so
    // it stays inside full scale.
    constexpr double kSlope = 8e-6;
    std::vector<float> out[2];
    for (int wet = 0; wet < 2; ++wet) {
        FxRig rig(type);
        rig.Wet(wet * 100);
        rig.Set(0, depth);
        rig.Set(1, speed);
        rig.Set(2, wave);
        rig.Set(4, ms);
        std::vector<float> L(static_cast<size_t>(frames)), R;
        for (long i = 0; i < frames; ++i) L[i] = static_cast<float>(kSlope * i - 0.4);
        R = L;
        rig.Run(L, R);
        out[wet] = right ? R : L;
    }
    std::vector<double> d(static_cast<size_t>(frames));
    // A lag of 313 samples appears as a difference of 313 x 8e-6 = 0.002504, which the division
    // turns back into 313.
    for (long i = 0; i < frames; ++i) d[i] = (out[0][i] - out[1][i]) / kSlope;
    return d;
}

}  // namespace

TEST(CN6fxCHRDsp, ImpulseTapLandsAtTheDelayTime)
{
    // The expected delays are the whole part of ms x 31.25, plus one: 7 ms is 218.75 samples,
    // giving 219, and 0 ms still gives 1.
    const struct { int ms; long samples; } cases[] = { { 0, 1 }, { 7, 219 }, { 10, 313 }, { 200, 6251 } };
    for (const auto& c : cases) {
        FxRig rig(13);
        rig.Wet(100);
        rig.Set(0, 0);
        rig.Set(4, c.ms);
        std::vector<float> L, R;
        rig.Impulse(L, R, 7000, 0.5f, 0.0f);
        for (long i = 0; i < c.samples; ++i) ASSERT_EQ(L[i], 0.0f) << c.ms << " ms, frame " << i;
        EXPECT_EQ(Peak(L, 0, 7000), c.samples) << c.ms << " ms";
        EXPECT_NEAR(L[c.samples], 0.5f * 0.25f * 4.0f, 0.02f) << c.ms << " ms";
        EXPECT_EQ(CN6fxCHRDsp::DelaySamples(c.ms), c.samples);
    }
}

TEST(CN6fxCHRDsp, ModulationPeriodAndDepthFollowTheParameters)
{
    const long frames = 120000;
    for (int speed : { 30, 66, 120 }) {
        const std::vector<double> d = TapDelay(13, 99, speed, 1, 10, frames, false);
        const double expected = static_cast<double>(CN6fxModTable::kCycle) / CN6fxModTable::Increment(speed);
        EXPECT_NEAR(CrossingPeriod(d, 2000), expected, 0.01 * expected) << "speed " << speed;
        // Triangle, depth 99: from the base delay up by 99 x 2.56 x 63/64 samples.
        double lo = 1e9, hi = -1e9;
        // Starting 2000 frames in, beyond the longest delay of about 562 samples, keeps out
        // readings taken from before the ramp began.
        for (long i = 2000; i < frames; ++i) {
            lo = std::min(lo, d[i]);
            hi = std::max(hi, d[i]);
        }
        EXPECT_NEAR(lo, 313.0, 0.5) << speed;
        EXPECT_NEAR(hi, 313.0 + 253.44 * 63.0 / 64.0, 0.5) << speed;
    }
}

TEST(CN6fxCHRDsp, RightLfoHalfACycleBehindOnType12Only)
{
    for (int type : { 12, 13 }) {
        const std::vector<double> l = TapDelay(type, 99, 66, 1, 10, 60000, false);
        const std::vector<double> r = TapDelay(type, 99, 66, 1, 10, 60000, true);
        // A triangle shifted by half a cycle is its own mirror image, so the two delay curves
        // correlate near -1 on type 12 and near +1 where both sides move together.
        const double corr = Correlation(l, r, 2000);
        if (type == 12)
            EXPECT_LT(corr, -0.95);
        else
            EXPECT_GT(corr, 0.999);
    }
}

TEST(CN6fxCHRDsp, WaveformChoice)
{
    const int expected[8] = { 0, 258, 0, 258, 0, 0, 0, 0 };
    for (int v = 0; v < 8; ++v) EXPECT_EQ(CN6fxCHRDsp::WaveOffset(v), expected[v]) << v;
}

TEST(CN6fxCHRDsp, SwitchedOffOutputIsFourTimesTheShelvedInput)
{
    FxRig rig(12);
    rig.Wet(100);
    rig.dsp->SetParameter(5, 0.0f, 0);
    std::vector<float> L = Sine(440.0, 0.3, 4096), R = Sine(2000.0, 0.3, 4096);
    const std::vector<float> inL = L, inR = R;
    rig.Run(L, R);
    // Flat shelving stages carry a quarter each way round: unity overall.
    for (size_t i = 100; i < L.size(); ++i) {
        ASSERT_NEAR(L[i], inL[i], 2e-3f) << i;
        ASSERT_NEAR(R[i], inR[i], 2e-3f) << i;
    }
}
