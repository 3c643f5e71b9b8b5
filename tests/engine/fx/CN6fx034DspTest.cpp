#include "engine/fx/CN6fx034Dsp.h"

#include <gtest/gtest.h>

#include "tests/engine/fx/FxRig.h"
#include "tests/engine/fx/FxSignal.h"

namespace {

using namespace fxtest;

const tagN6fxCompRam& State(const FxRig& rig) { return *reinterpret_cast<const tagN6fxCompRam*>(rig.ram->abPerType); }

// Steady gain g = f / (f + s (1 - f)) of the gain loop for envelope s.
double SteadyGain(int sensitivity, double s)
{
    const double f = (110 - sensitivity) * 0.001;
    return f / (f + s * (1.0 - f));
}

}  // namespace

TEST(CN6fx034Dsp, GainReductionAgainstLevelAndSensitivity)
{
    for (int sensitivity : { 0, 49, 99 }) {
        for (double level : { 0.02, 0.1, 0.4, 0.9 }) {
            FxRig rig(34);
            rig.Wet(100);
            rig.Set(1, sensitivity);
            std::vector<float> L(31250, static_cast<float>(level)), R = L;
            rig.Run(L, R);
            const tagN6fxCompRam& r = State(rig);
            EXPECT_NEAR(r.afGain[0], SteadyGain(sensitivity, level), 1e-3)
                << "sensitivity " << sensitivity << " level " << level;
            // The compressed output: level x gain x make-up x output level.
            const double out = std::min(1.0, level * r.afGain[0] * r.afMakeUp[0] * 0.35);
            EXPECT_NEAR(L.back(), out, 1e-3) << "sensitivity " << sensitivity << " level " << level;
        }
    }
    // Far above the threshold the output hardly grows: 0.1 to 0.9 (+19 dB in)
    // comes out less than 3 dB louder at the highest sensitivity.
    EXPECT_LT(Db(0.9 * SteadyGain(99, 0.9) / (0.1 * SteadyGain(99, 0.1))), 3.0);
}

TEST(CN6fx034Dsp, SensitivitySetsFloorAndMakeUp)
{
    const struct { int v; float floor, makeUp; } cases[] = {
        { 0, 0.110f, 0.080f * 64 }, { 49, 0.061f, 0.178f * 64 }, { 60, 0.050f, 0.20f * 64 },
        { 89, 0.021f, 0.49f * 64 }, { 90, 0.020f, 0.50f * 64 }, { 99, 0.011f, 0.95f * 64 },
    };
    for (const auto& c : cases) {
        FxRig rig(34);
        rig.Set(1, c.v);
        EXPECT_NEAR(State(rig).afFloor[1], c.floor, 1e-6f) << c.v;
        EXPECT_NEAR(State(rig).afMakeUp[1], c.makeUp, 1e-4f) << c.v;
    }
}

TEST(CN6fx034Dsp, AttackTimeCoversNinetyPercentOfAStep)
{
    const struct { int value; float ms; } cases[] = {
        { 0, 0.1f }, { 1, 1.0f }, { 10, 10.0f }, { 11, 13.0f }, { 40, 100.0f }, { 255, 745.0f },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CN6fx034Dsp::AttackTime(c.value), c.ms);
        if (c.ms < 5.0f || c.ms > 200.0f) continue;
        FxRig rig(34);
        rig.Wet(100);
        rig.Set(2, c.value);
        // A step to 0.5: the smoothed envelope passes 90 % of it after the attack time.
        const long frames = static_cast<long>(c.ms * 31.25f * 2.0f);
        long crossed = -1;
        for (long i = 0; i < frames && crossed < 0; ++i) {
            std::vector<float> l(1, 0.5f), r = l;
            rig.Run(l, r);
            if (State(rig).afSmooth[0] >= 0.45f) crossed = i + 1;
        }
        EXPECT_NEAR(crossed, c.ms * 31.25f, 0.02f * c.ms * 31.25f + 1.0f) << c.value;
    }
}

TEST(CN6fx034Dsp, ReleaseHoldsThePeakAndLetsTheGainRecover)
{
    FxRig rig(34);
    rig.Wet(100);
    rig.Set(1, 99);
    std::vector<float> L(15625, 0.8f), R = L;
    rig.Run(L, R);
    const float loud = State(rig).afGain[0];
    std::vector<float> q(3125, 0.0f), q2 = q;
    rig.Run(q, q2);
    // The held peak decays by 0.999755859375^(48000 / 31250) per sample.
    const double release = std::pow(0.999755859375, 48000.0 / 31250.0);
    EXPECT_NEAR(State(rig).afRelease[0], release, 1e-7);
    EXPECT_NEAR(State(rig).afPeak[0], 0.8 * std::pow(release, 3125.0), 0.01);
    const float after100ms = State(rig).afGain[0];
    std::vector<float> q3(31250, 0.0f), q4 = q3;
    rig.Run(q3, q4);
    EXPECT_GT(after100ms, loud);
    EXPECT_LT(after100ms, 0.5f);
    EXPECT_GT(State(rig).afGain[0], 0.99f);
    EXPECT_LE(State(rig).afLowest[0], loud);
}

TEST(CN6fx034Dsp, StereoLinkDucksBothChannels)
{
    for (int link : { 0, 1 }) {
        FxRig rig(34);
        rig.Wet(100);
        rig.Set(0, link);
        std::vector<float> L(15625, 0.8f), R(15625, 0.0f);
        rig.Run(L, R);
        const tagN6fxCompRam& r = State(rig);
        if (link) {
            // Both channels see |(L + R) / 2|.
            EXPECT_NEAR(r.afGain[0], SteadyGain(49, 0.4), 1e-3);
            EXPECT_NEAR(r.afGain[1], SteadyGain(49, 0.4), 1e-3);
        } else {
            EXPECT_NEAR(r.afGain[0], SteadyGain(49, 0.8), 1e-3);
            EXPECT_NEAR(r.afGain[1], 1.0, 1e-3);
        }
    }
}

TEST(CN6fx034Dsp, LookAheadAndGainAfterReset)
{
    FxRig rig(34);
    rig.Wet(100);
    const tagN6fxCompRam& r = State(rig);
    EXPECT_EQ(r.uLookAhead, 18u);
    // After a reset the gain rises from 0 in silence by the factor 1 - floor.
    std::vector<float> L(1, 0.0f), R(1, 0.0f);
    rig.Run(L, R);
    EXPECT_FLOAT_EQ(r.afGain[0], 0.061f);
    rig.Run(L, R);
    EXPECT_FLOAT_EQ(r.afGain[0], 0.061f + 0.061f * 0.939f);
    // The signal path runs 18 samples behind the detector, one more through
    // the high section.
    FxRig late(34);
    late.Wet(100);
    std::vector<float> l, rr;
    late.Impulse(l, rr, 64, 0.5f, 0.5f);
    for (int i = 1; i < 19; ++i) EXPECT_EQ(l[i], 0.0f) << i;
    EXPECT_NE(l[19], 0.0f);
}

TEST(CN6fx034Dsp, EqualizerGainsShapeThePathAndFlatPassesIt)
{
    const struct { int low, high; double hz, db; } cases[] = {
        { 0, 0, 100.0, 0.0 }, { 0, 0, 5000.0, 0.0 }, { 15, 0, 40.0, 15.0 }, { -15, 0, 40.0, -15.0 },
        { 0, 15, 14000.0, 15.0 }, { 0, -15, 14000.0, -15.0 },
    };
    for (const auto& c : cases) {
        FxRig rig(34);
        rig.Wet(100);
        rig.Set(1, 0);
        rig.Set(4, c.low);
        rig.Set(5, c.high);
        rig.Set(6, 10);
        const long frames = 31250;
        std::vector<float> L = Sine(c.hz, 0.001, frames), R = L;
        rig.Run(L, R);
        const long period = static_cast<long>(kRate / c.hz);
        const long n = (15000 / period) * period;
        // Far below the threshold the gain loop sits at unity: what remains
        // is the equalizer, the make-up and the output level.
        const tagN6fxCompRam& r = State(rig);
        const double got = Db(Amplitude(L, frames - n, n, c.hz) / (0.001 * r.afMakeUp[0] * 0.1));
        EXPECT_NEAR(got, c.db, 0.6) << c.low << " " << c.high << " at " << c.hz;
    }
}

TEST(CN6fx034Dsp, StoresTheGivenValues)
{
    FxRig rig(34);
    EXPECT_EQ(rig.dsp->SetParameter(22, 0.5f, 0), CN6fxTypeTable::Regulate(rig.Setting(2), 128));
    EXPECT_EQ(rig.dsp->GetParameter(22), 0.5f);
    EXPECT_EQ(rig.dsp->SetParameter(27, 0.3f, 0), 0.0f);  // the empty range gives 0, never NaN
    EXPECT_EQ(rig.dsp->GetParameter(27), 0.3f);
}
