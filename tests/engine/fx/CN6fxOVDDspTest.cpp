#include "engine/fx/CN6fxOVDDsp.h"

#include <gtest/gtest.h>

#include "tests/engine/fx/FxRig.h"
#include "tests/engine/fx/FxSignal.h"

namespace {

using namespace fxtest;

struct Harmonics {
    double h[6];  // amplitudes of harmonics 1..5 (index 0 unused)
};

// A 250 Hz sine on both inputs through the overdrive, full wet.
Harmonics Measure(int drive, int level, double amp, bool right = false)
{
    FxRig rig(21);
    rig.Wet(100);
    rig.Set(2, drive);
    rig.Set(3, level);
    const long frames = 12500;
    std::vector<float> L = Sine(250.0, amp, frames), R = L;
    rig.Run(L, R);
    Harmonics m = {};
    for (int k = 1; k <= 5; ++k) m.h[k] = Amplitude(right ? R : L, frames - 6250, 6250, 250.0 * k);
    return m;
}

}  // namespace

TEST(CN6fxOVDDsp, DriveSetsTheHarmonicsAndOnlyOddOnes)
{
    double last = 0.0;
    for (int drive : { 0, 40, 80, 100 }) {
        const Harmonics m = Measure(drive, 50, 0.05);
        const double third = m.h[3] / m.h[1];
        EXPECT_GT(third, last) << "drive " << drive;
        last = third;
        // The curve is odd: no even harmonics.
        EXPECT_LT(m.h[2] / m.h[1], 1e-3) << "drive " << drive;
        EXPECT_LT(m.h[4] / m.h[1], 1e-3) << "drive " << drive;
    }
    EXPECT_GT(last, 0.1);  // full drive: the third harmonic within 20 dB of the fundamental
}

TEST(CN6fxOVDDsp, LevelScalesTheOutput)
{
    const double ref = Measure(80, 40, 0.3).h[1];
    for (int level : { 10, 20, 80 }) EXPECT_NEAR(Measure(80, level, 0.3).h[1] / ref, level / 40.0, 0.01) << level;
    FxRig rig(21);
    rig.Wet(100);
    rig.Set(3, 0);
    std::vector<float> L = Sine(250.0, 0.5, 2048), R = L;
    rig.Run(L, R);
    for (float x : L) ASSERT_EQ(x, 0.0f);
}

TEST(CN6fxOVDDsp, DriveAndLevelMapping)
{
    // Drive gain (1 + v x 0.01 x 0.998046875)^4; level v / 100.
    const struct { int value; float drive; } cases[] = { { 0, 1.0f }, { 50, 5.04933f }, { 100, 15.93759f } };
    for (const auto& c : cases) {
        FxRig rig(21);
        rig.Set(2, c.value);
        rig.Set(3, c.value);
        const tagN6fxOvdRam& r = *reinterpret_cast<const tagN6fxOvdRam*>(rig.ram->abPerType);
        EXPECT_NEAR(r.fDrive, c.drive, 1e-4f) << c.value;
        EXPECT_NEAR(r.fLevel, std::min(c.value / 100.0f, 0.998046875f), 1e-6f) << c.value;
    }
}

TEST(CN6fxOVDDsp, OneChannelDrivesBothThroughTheSpreadTaps)
{
    FxRig rig(21);
    rig.Wet(100);
    rig.Set(2, 0);
    rig.Set(3, 90);
    std::vector<float> L, R;
    rig.Impulse(L, R, 600, 0.3f, 0.0f);
    // The dry shaped sample sounds at once on both sides; its copies follow
    // 200 samples later on the left and 83 on the right.
    EXPECT_GT(std::fabs(R[0]), 0.1f);
    EXPECT_NEAR(L[0], R[0], 0.35f);
    EXPECT_EQ(Peak(L, 20, 600), 200);
    EXPECT_EQ(Peak(R, 20, 600), 83);
    EXPECT_NEAR(L[200] / R[83], 1.0f, 1e-6f);
}

TEST(CN6fxOVDDsp, SwitchedOffOutputIsTheInputBelowFullScale)
{
    FxRig rig(21);
    rig.Wet(100);
    rig.dsp->SetParameter(5, 0.0f, 0);
    std::vector<float> L = Sine(440.0, 1.2, 1024), R = Sine(1000.0, 0.3, 1024);
    const std::vector<float> inL = L, inR = R;
    rig.Run(L, R);
    for (size_t i = 0; i < L.size(); ++i) {
        ASSERT_NEAR(L[i], std::clamp(inL[i], -1.0f, 0.9999981f), 6e-8f) << i;
        ASSERT_NEAR(R[i], inR[i], 6e-8f) << i;
    }
}
