#include "engine/fx/CN6fxDST2Dsp.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/fx/FxRig.h"

using fxtest::FxRig;

namespace {

constexpr long kWindow = 3125;  // 0.1 s: a 500 Hz sine fits 50 whole cycles
constexpr int kCycles = 50;

// Magnitude of harmonic h of the window's fundamental.
double Harmonic(const std::vector<float>& v, long from, int h)
{
    double re = 0.0, im = 0.0;
    for (long i = 0; i < kWindow; ++i) {
        const double a = 2.0 * M_PI * h * kCycles * static_cast<double>(i) / kWindow;
        re += v[from + i] * std::cos(a);
        im += v[from + i] * std::sin(a);
    }
    return 2.0 * std::hypot(re, im) / kWindow;
}

// The left output for a 500 Hz sine of `amp` on both inputs, fully wet.
std::vector<float> Distort(int drive, int level, float amp)
{
    FxRig rig(22);
    rig.Wet(100);
    rig.Set(2, drive);
    rig.Set(3, level);
    rig.Set(7, 0);
    const long frames = 2 * kWindow;
    std::vector<float> L(frames), R(frames);
    for (long i = 0; i < frames; ++i)
        L[i] = R[i] = amp * static_cast<float>(std::sin(2.0 * M_PI * kCycles * static_cast<double>(i) / kWindow));
    rig.Run(L, R);
    return L;
}

}  // namespace

TEST(CN6fxDST2Dsp, DriveGain)
{
    EXPECT_EQ(CN6fxDST2Dsp::DriveGain(0), 1.0f);
    EXPECT_NEAR(CN6fxDST2Dsp::DriveGain(100), 15.94f, 0.01f);
    EXPECT_NEAR(CN6fxDST2Dsp::DriveGain(50), std::pow(1.0f + 0.5f * 0.998046875f, 4.0f), 1e-4f);
}

TEST(CN6fxDST2Dsp, OddHarmonicsGrowWithTheDrive)
{
    // A symmetric curve: odd harmonics, no even ones; more drive, more of
    // them against the fundamental.
    double third[2];
    int k = 0;
    for (int drive : { 0, 100 }) {
        const std::vector<float> y = Distort(drive, 100, 0.005f);
        const double f1 = Harmonic(y, kWindow, 1);
        third[k++] = Harmonic(y, kWindow, 3) / f1;
        EXPECT_LT(Harmonic(y, kWindow, 2) / f1, 1e-3) << drive;
        EXPECT_GT(f1, 0.005) << drive;
    }
    EXPECT_LT(third[0], 0.05);
    EXPECT_GT(third[1], 0.1);
    EXPECT_GT(third[1], 3.0 * third[0]);
}

TEST(CN6fxDST2Dsp, OutputLevelCompensatesTheDrive)
{
    // Saturated, the output follows the level parameter and hardly the input.
    const double full = Harmonic(Distort(100, 100, 0.5f), kWindow, 1);
    const double half = Harmonic(Distort(100, 50, 0.5f), kWindow, 1);
    const double quieter = Harmonic(Distort(100, 100, 0.125f), kWindow, 1);
    EXPECT_NEAR(half / full, 0.5, 1e-3);
    EXPECT_NEAR(quieter / full, 1.0, 0.1);
    // The fundamental stays below the curve's ceiling of 0.999 x level after
    // the two halvings and the flat shelf.
    EXPECT_LT(full, 0.999 * 4.0 / M_PI * 0.25 + 0.01);
}

TEST(CN6fxDST2Dsp, ChannelsDifferOnlyByTheSpreadDelays)
{
    FxRig rig(22);
    rig.Wet(100);
    rig.Set(2, 0);
    rig.Set(3, 100);
    rig.Set(7, 0);
    std::vector<float> L, R;
    rig.Impulse(L, R, 400, 0.5f, 0.5f);
    ASSERT_NE(L[0], 0.0f);
    EXPECT_FLOAT_EQ(L[0], R[0]);
    EXPECT_NEAR(L[83], L[0], 0.01f * std::fabs(L[0]));
    EXPECT_LT(std::fabs(R[83]), 0.01f * std::fabs(L[0]));
    EXPECT_NEAR(R[200], R[0], 0.01f * std::fabs(R[0]));
    EXPECT_LT(std::fabs(L[200]), 0.01f * std::fabs(L[0]));
}

TEST(CN6fxDST2Dsp, SwitchOffPassesTheInputScaledByTheClampConstant)
{
    FxRig rig(22);
    EXPECT_FLOAT_EQ(rig.dsp->GetParameterDefault(3), 1.0f);
    EXPECT_FLOAT_EQ(rig.dsp->GetParameterDefault(4), 1.0f);
    rig.dsp->SetParameter(5, 0.0f, 0);
    std::vector<float> L(32, 0.5f), R(32, -0.25f);
    rig.Run(L, R);
    for (int i = 0; i < 32; ++i) {
        EXPECT_FLOAT_EQ(L[i], 0.5f * 0.9999980926513672f);
        EXPECT_FLOAT_EQ(R[i], -0.25f * 0.9999980926513672f);
    }
}
