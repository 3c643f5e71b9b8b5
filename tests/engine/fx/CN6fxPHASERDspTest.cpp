/*
 * Compares the phasers of types 16 and 17 with a mathematical model and with their own sweep
 * timing. With the sweep held still, the measured level and phase of a sine must match the formula
 * for three all-pass sections inside a feedback loop. With the sweep running, the output's level
 * over time gives the modulation period and shows whether left and right move together. A final
 * test switches the effect off and expects the input back.
 */
#include "engine/fx/CN6fxPHASERDsp.h"
#include "engine/fx/CN6fxModTable.h"

#include <gtest/gtest.h>

#include <complex>

#include "tests/engine/fx/FxRig.h"
#include "tests/engine/fx/FxSignal.h"

namespace {

using namespace fxtest;
using cd = std::complex<double>;

// Response at `hz` of three sections of coefficient a with feedback fb
// around them: each section is K (a + z^-1) / (1 - K a z^-1).
cd Expected(double a, double fb, double hz)
{
    constexpr double K = -0.966796875;
    const cd z1 = std::polar(1.0, -2.0 * M_PI * hz / kRate);
    const cd h = K * (a + z1) / (1.0 - K * a * z1);
    const cd h3 = h * h * h;
    // The loop holds one extra sample of delay, hence z1 next to fb; without feedback this is just
    // the three sections in series.
    return h3 / (1.0 - fb * z1 * h3);
}

// Measured response at `hz`, full wet, the sweep standing still.
cd Measured(int type, int manual, int feedback, double hz)
{
    FxRig rig(type);
    rig.Wet(100);
    // Zero depth keeps the coefficient constant, without which no single frequency response would
    // exist.
    rig.Set(0, 0);
    rig.Set(4, manual);
    rig.Set(3, feedback);
    const long frames = 16384;
    std::vector<float> L = Sine(hz, 0.1, frames), R = L;
    const std::vector<float> in = L;
    rig.Run(L, R);
    const long period = static_cast<long>(kRate / hz);
    // At most the last 8,000 frames are analysed, which leaves at least 8,384 for the start-up
    // transient to fade.
    const long n = (8000 / period) * period;
    // Dividing by the input's bin over the same frames cancels the sine's own level and phase.
    return Bin(L, frames - n, n, hz) / Bin(in, frames - n, n, hz);
}

// Block-by-block level of a sine through the phaser.
std::vector<double> Envelope(int type, int speed, bool right, long frames)
{
    FxRig rig(type);
    // An equal mix matters: the wet path alone is nearly flat in level, while adding the dry
    // signal makes notches whose movement changes the sine's level.
    rig.Wet(50);
    rig.Set(0, 99);
    rig.Set(1, speed);
    rig.Set(3, 0);
    rig.Set(4, 50);
    std::vector<float> L = Sine(1500.0, 0.3, frames), R = L;
    rig.Run(L, R);
    const std::vector<float>& out = right ? R : L;
    std::vector<double> env;
    for (long at = 0; at + 64 <= frames; at += 64) {
        double e = 0.0;
        for (long i = at; i < at + 64; ++i) e += out[i] * out[i];
        env.push_back(std::sqrt(e / 64.0));
    }
    return env;
}

// The lag (in samples) of the highest autocorrelation between 0.6 and 1.4
// times `guess`.
double EnvelopePeriod(const std::vector<double>& env, double guess)
{
    // Lags count blocks of 64 frames. The range leaves out lag 0, where any signal matches itself
    // best, and twice the period, which would match as well. The envelope must be longer than the
    // largest lag.
    const long lo = static_cast<long>(0.6 * guess / 64), hi = static_cast<long>(1.4 * guess / 64);
    double mean = 0.0;
    for (double v : env) mean += v;
    mean /= static_cast<double>(env.size());
    long best = lo;
    double bestC = -1e300;
    for (long lag = lo; lag <= hi; ++lag) {
        double c = 0.0;
        for (size_t i = 0; i + lag < env.size(); ++i) c += (env[i] - mean) * (env[i + lag] - mean);
        // Longer lags have fewer pairs to sum, so the average is compared instead of the total.
        c /= static_cast<double>(env.size() - lag);
        if (c > bestC) {
            bestC = c;
            best = lag;
        }
    }
    return 64.0 * static_cast<double>(best);
}

}  // namespace

TEST(CN6fxPHASERDsp, FixedCoefficientGivesTheAllPassResponse)
{
    // Manual 99 and depth 0: every section at a = -0.495.
    for (int feedback : { 0, -99, 50, 99 }) {
        const double fb = CN6fxPHASERDsp::FeedbackGain(feedback);
        for (double hz : { 100.0, 1000.0, 3000.0, 7000.0, 12000.0 }) {
            const cd m = Measured(17, 99, feedback, hz);
            const cd e = Expected(-0.495, fb, hz);
            EXPECT_NEAR(Db(std::abs(m)), Db(std::abs(e)), 0.05) << "feedback " << feedback << " at " << hz;
            // The angle of the quotient is used because two separate angles near plus and minus pi
            // could differ by a whole turn while agreeing.
            EXPECT_NEAR(std::arg(m / e), 0.0, 0.01) << "feedback " << feedback << " at " << hz;
        }
    }
    EXPECT_NEAR(CN6fxPHASERDsp::FeedbackGain(-99), -0.99 * 0.934696197509765625, 1e-6);
    EXPECT_EQ(CN6fxPHASERDsp::FeedbackGain(0), 0.0f);
}

TEST(CN6fxPHASERDsp, ModulationPeriodFollowsTheRate)
{
    for (int speed : { 40, 66, 120 }) {
        const double expected = static_cast<double>(CN6fxModTable::kCycle) / CN6fxModTable::Increment(speed);
        const std::vector<double> env = Envelope(17, speed, false, static_cast<long>(5 * expected));
        // Speed 120 has increment 171, a period of about 6,132 samples, so 2% is 123 samples,
        // nearly two blocks of the envelope's resolution.
        EXPECT_NEAR(EnvelopePeriod(env, expected), expected, 0.02 * expected) << "speed " << speed;
    }
}

TEST(CN6fxPHASERDsp, Type16MirrorsTheRightSweep)
{
    const long frames = 40000;
    const std::vector<double> l16 = Envelope(16, 66, false, frames), r16 = Envelope(16, 66, true, frames);
    const std::vector<double> l17 = Envelope(17, 66, false, frames), r17 = Envelope(17, 66, true, frames);
    // Each call renders a new rig with the same input, so the two sides can be compared exactly.
    EXPECT_EQ(l17, r17);
    EXPECT_LT(Correlation(l16, r16, 10), 0.5);
}

TEST(CN6fxPHASERDsp, SwitchedOffOutputIsTheInput)
{
    FxRig rig(16);
    rig.Wet(100);
    rig.dsp->SetParameter(5, 0.0f, 0);
    // Different sines on each side would also reveal swapped or mixed channels.
    std::vector<float> L = Sine(440.0, 0.6, 2048), R = Sine(2000.0, 0.3, 2048);
    const std::vector<float> inL = L, inR = R;
    rig.Run(L, R);
    for (size_t i = 0; i < L.size(); ++i) {
        ASSERT_NEAR(L[i], inL[i], 6e-8f) << i;
        ASSERT_NEAR(R[i], inR[i], 6e-8f) << i;
    }
}
