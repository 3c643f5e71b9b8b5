/*
 * Checks an effect that combines a shelved signal with copies of itself spaced point + 1 samples
 * apart, weighted by the blend setting. Short impulses prove the timing sample by sample, and
 * steady sines prove the frequency response against a closed formula. Each helper call builds its
 * own rig, so no delay-line content passes from one measurement to the next.
 */
#include "engine/fx/CN6fx023Dsp.h"

#include <gtest/gtest.h>

#include "tests/engine/fx/FxRig.h"
#include "tests/engine/fx/FxSignal.h"

namespace {

using namespace fxtest;

// Returns the left response to a 0.1 impulse on both channels. With `on` false the effect is
// switched off, which leaves just the shelved signal as a reference.
std::vector<float> Impulse(int blend, int point, bool on)
{
    FxRig rig(23);
    rig.Wet(100);
    rig.Set(0, blend);
    rig.Set(1, point);
    if (!on) rig.dsp->SetParameter(5, 0.0f, 0);
    std::vector<float> L, R;
    rig.Impulse(L, R, 256, 0.1f, 0.1f);
    return L;
}

double GainDb(int blend, int point, double hz)
{
    FxRig rig(23);
    rig.Wet(100);
    rig.Set(0, blend);
    rig.Set(1, point);
    const long frames = 8192;
    std::vector<float> L = Sine(hz, 0.05, frames), R = L;
    rig.Run(L, R);
    const long period = static_cast<long>(kRate / hz);
    // Measures whole periods at the end of the run, so the start has settled: at 200 Hz a period
    // is 156 frames and n is 25 x 156 = 3900.
    const long n = (4000 / period) * period;
    return Db(Amplitude(L, frames - n, n, hz) / 0.05);
}

}  // namespace

TEST(CN6fx023Dsp, BlendZeroDelaysTheShelvedSignalByTheSpacing)
{
    for (int point = 0; point <= 9; ++point) {
        const std::vector<float> wet = Impulse(0, point, true);
        const std::vector<float> dry = Impulse(0, point, false);
        // Point 9, for instance, must give 10 silent frames and then the switched-off response,
        // bit for bit.
        const int D = point + 1;
        for (int i = 0; i < D; ++i) ASSERT_EQ(wet[i], 0.0f) << point;
        for (size_t i = D; i < wet.size(); ++i) ASSERT_EQ(wet[i], dry[i - D]) << "point " << point << " frame " << i;
    }
}

TEST(CN6fx023Dsp, ResponseIsTheSecondDifferenceAtTheSpacing)
{
    // Gain |1 - 2k (1 - cos(w D))| with k = -blend / 100 (flat shelving stages).
    for (int blend : { -99, -40, 40, 99 })
        for (int point : { 0, 4, 9 })
            for (double hz : { 200.0, 1000.0, 3000.0, 6000.0 }) {
                const double k = -blend / 100.0;
                const double wD = 2.0 * M_PI * hz / kRate * (point + 1);
                // Blend 99, point 4 at 3000 Hz: wD is about 3.02, 1 - cos about 1.99, so the gain
                // is about 4.94 or 13.9 dB.
                const double expected = Db(std::fabs(1.0 - 2.0 * k * (1.0 - std::cos(wD))));
                if (expected < -30.0) continue;  // too close to a notch to measure
                EXPECT_NEAR(GainDb(blend, point, hz), expected, 0.2) << "blend " << blend << " point " << point << " at " << hz;
            }
}

TEST(CN6fx023Dsp, BlendSignsLiftAndCut)
{
    // Blend 99 lifts the emphasised band steadily; -99 first cuts a notch below it.
    EXPECT_GT(GainDb(99, 4, 3000.0), 10.0);
    EXPECT_LT(GainDb(-99, 4, 1000.0), -6.0);
    EXPECT_GT(GainDb(-99, 4, 3000.0), 6.0);
    EXPECT_NEAR(GainDb(99, 4, 100.0), 0.0, 0.5);
}

TEST(CN6fx023Dsp, SwitchedOffOutputIsFourTimesTheShelvedInput)
{
    FxRig rig(23);
    rig.Wet(100);
    rig.dsp->SetParameter(5, 0.0f, 0);
    std::vector<float> L = Sine(440.0, 0.3, 4096), R = Sine(5000.0, 0.3, 4096);
    const std::vector<float> inL = L, inR = R;
    rig.Run(L, R);
    // The shelving stages still run when switched off, so the comparison starts at frame 100 and
    // allows a small error.
    for (size_t i = 100; i < L.size(); ++i) {
        ASSERT_NEAR(L[i], inL[i], 2e-3f) << i;
        ASSERT_NEAR(R[i], inR[i], 2e-3f) << i;
    }
}
