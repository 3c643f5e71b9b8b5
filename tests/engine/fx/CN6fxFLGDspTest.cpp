#include "engine/fx/CN6fxFLGDsp.h"
#include "engine/fx/CN6fxModTable.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/fx/FxRig.h"

using fxtest::FxRig;

namespace {

constexpr float kSlope = 1.0e-5f;

void Ramp(FxRig& rig, long frames, std::vector<float>& L, std::vector<float>& R)
{
    L.resize(frames);
    R.resize(frames);
    for (long i = 0; i < frames; ++i) L[i] = R[i] = kSlope * static_cast<float>(i);
    rig.Run(L, R);
}

// Feeds a slow ramp (exactly interpolated by the three-point read) and
// returns the delay each output sample was read at: n - out / slope. The
// flat equalisers' gain at low frequencies (a few parts in 10^5 above 1) is
// measured first on the same type without modulation.
void SweptDelays(FxRig& rig, long frames, std::vector<double>& dL, std::vector<double>& dR)
{
    FxRig still(rig.type);
    still.Wet(100);
    still.Set(0, 0);
    still.Set(3, 0);
    still.Set(4, 0);
    std::vector<float> L, R;
    Ramp(still, frames, L, R);
    const double gain = L[frames - 1] / (kSlope * static_cast<double>(frames - 2));
    Ramp(rig, frames, L, R);
    dL.resize(frames);
    dR.resize(frames);
    for (long i = 0; i < frames; ++i) {
        dL[i] = static_cast<double>(i) - L[i] / (kSlope * gain);
        dR[i] = static_cast<double>(i) - R[i] / (kSlope * gain);
    }
}

// The modulation in samples at sample i of a fresh flanger.
double Modulation(int speed, int shape, int depth, long i, uint32_t lag)
{
    const uint32_t phase = static_cast<uint32_t>(i + 1) * static_cast<uint32_t>(CN6fxModTable::Increment(speed));
    const uint32_t step = (CN6fxModTable::Step(phase) + lag) & 127u;
    const float t = CN6fxModTable::Fraction(phase);
    const CN6fxModTable::tagShape& s = CN6fxModTable::Shape(shape);
    const float m = (CN6fxModTable::Read(s.iOffset, step, t)
                     + s.fCoefficient * CN6fxModTable::Read(CN6fxModTable::kTwoHump, step, t))
                  * (static_cast<float>(depth) * 0.01f * 256.0f);
    return m;
}

}  // namespace

TEST(CN6fxFLGDsp, SweepFollowsTheOscillatorAtTheSpeedsRate)
{
    // Stereo flanger, wet only, no feedback, flat equalisers: each output is
    // the input read base + modulation samples back. The right oscillator
    // lags half a cycle.
    struct Case {
        int speed, shape, depth, delayMs;
    };
    const Case cases[] = { { 100, 6, 99, 0 }, { 150, 3, 50, 10 }, { 216, 0, 20, 50 } };
    for (const Case& c : cases) {
        FxRig rig(14);
        rig.Wet(100);
        rig.Set(0, c.depth);
        rig.Set(1, c.speed);
        rig.Set(2, c.shape);
        rig.Set(3, 0);
        rig.Set(4, c.delayMs);
        const long frames = 12000;
        std::vector<double> dL, dR;
        SweptDelays(rig, frames, dL, dR);
        const double base = static_cast<double>(static_cast<int>(31.25f * c.delayMs) + 1);
        for (long i = 2000; i < frames; i += 37) {
            ASSERT_NEAR(dL[i], base + Modulation(c.speed, c.shape, c.depth, i, 0), 0.05) << c.speed << " " << i;
            ASSERT_NEAR(dR[i], base + Modulation(c.speed, c.shape, c.depth, i, 64), 0.05) << c.speed << " " << i;
        }
    }
}

TEST(CN6fxFLGDsp, NotchSweepPeriodFromTheRate)
{
    // Speed 100 is increment 104: one sweep every 2^20 / 104 samples.
    FxRig rig(15);
    rig.Wet(100);
    rig.Set(0, 99);
    rig.Set(1, 100);
    rig.Set(3, 0);
    const long period = (1L << 20) / 104;  // 10,082
    std::vector<double> dL, dR;
    SweptDelays(rig, 3 * period + 2000, dL, dR);
    for (long i = 1000; i < period + 1000; i += 101) ASSERT_NEAR(dL[i], dL[i + period], 0.1) << i;
    // The cross flanger's oscillators run in phase.
    for (long i = 1000; i < 2000; i += 7) ASSERT_NEAR(dL[i], dR[i], 1e-3) << i;
    // Depth 99 sweeps about 253 samples.
    double lo = 1e9, hi = -1e9;
    for (long i = 1000; i < 1000 + period; ++i) {
        lo = std::min(lo, dL[i]);
        hi = std::max(hi, dL[i]);
    }
    EXPECT_GT(hi - lo, 150.0);
    EXPECT_LT(hi - lo, 253.5);
}

TEST(CN6fxFLGDsp, CrossFlangerReadsTheOtherChannel)
{
    // A signal on the left only: the cross flanger's wet signal is on the
    // right, the stereo flanger's on the left.
    for (int type : { 14, 15 }) {
        FxRig rig(type);
        rig.Wet(100);
        rig.Set(0, 0);
        rig.Set(3, 0);
        rig.Set(4, 1);  // 32 samples
        std::vector<float> L, R;
        rig.Impulse(L, R, 64, 0.5f, 0.0f);
        const std::vector<float>& wet = type == 14 ? L : R;
        const std::vector<float>& dry = type == 14 ? R : L;
        EXPECT_NEAR(wet[32], 0.5f, 1e-4f) << type;
        for (int i = 0; i < 64; ++i) EXPECT_EQ(dry[i], 0.0f) << type << " " << i;
    }
}

TEST(CN6fxFLGDsp, FeedbackAndDepthValues)
{
    FxRig rig(14);
    const tagN6fxFlgRam& b = *reinterpret_cast<const tagN6fxFlgRam*>(rig.ram->abPerType);
    rig.Set(3, 99);
    EXPECT_NEAR(b.fFeedback[0], 0.99f * 0.966796875f * 0.966796875f, 1e-6f);
    rig.Set(3, -99);
    EXPECT_NEAR(b.fFeedback[1], -0.925349f, 1e-6f);
    rig.Set(0, 99);
    EXPECT_FLOAT_EQ(b.fDepth[0], 253.44f);
    rig.Set(1, 0);
    EXPECT_EQ(b.iIncrement, 1);
    rig.Set(1, 216);
    EXPECT_EQ(b.iIncrement, 1007);
    rig.Set(2, 3);
    EXPECT_EQ(b.iWave, CN6fxModTable::kTriangle);
    EXPECT_EQ(b.fCoef[0], -0.4375f);
    rig.Set(2, 4);
    EXPECT_EQ(b.iWave, CN6fxModTable::kSmooth);
    EXPECT_EQ(b.fCoef[1], -0.1875f);
    EXPECT_EQ(b.iRightOffset, 64);
    FxRig cross(15);
    EXPECT_EQ(reinterpret_cast<const tagN6fxFlgRam*>(cross.ram->abPerType)->iRightOffset, 0);
    EXPECT_FLOAT_EQ(cross.dsp->GetParameterDefault(3), 0.75f);
    EXPECT_FLOAT_EQ(rig.dsp->GetParameterDefault(3), 0.6f);
}
