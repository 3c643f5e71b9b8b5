/*
 * Checks types 26 and 27, which put a delay on the left channel and a reverb on the right. The
 * first tests set a parameter and read the derived tap positions and coefficients back from the
 * work block, or examine the reverb-time tables themselves. The later ones send an impulse through
 * the rig and judge each side by exact samples or by the energy left in a stretch of the tail.
 */
#include "engine/fx/CN6fx026Dsp.h"
#include "engine/fx/CN6fx027Dsp.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/fx/FxRig.h"

using fxtest::FxRig;

namespace {

const tagN6fxDlyRvbRam& Block(const FxRig& rig)
{
    return *reinterpret_cast<const tagN6fxDlyRvbRam*>(rig.ram->abPerType);
}

// Sums squares over the half-open range from..to without dividing by its length, so results
// compare directly just between ranges of equal size.
double Energy(const std::vector<float>& v, long from, long to)
{
    double e = 0.0;
    for (long i = from; i < to; ++i) e += double(v[i]) * v[i];
    return e;
}

}  // namespace

TEST(CN6fxDLYRVBDsp, PreDelayPlacesTheTaps)
{
    struct Case {
        int type, preDelay;
        int32_t early1, early2, feed;
    };
    const Case cases[] = {
        { 27, 0, 6, 359, 438 }, { 26, 0, 6, 359, 474 }, { 27, 150, 4693, 5046, 5125 }, { 26, 150, 4693, 5046, 5161 },
    };
    // A pre-delay moves the three taps by the same whole number of samples: 150 x 31.25 = 4687.5
    // is cut to 4687, so 6, 359 and 438 become 4693, 5046 and 5125.
    for (const Case& c : cases) {
        FxRig rig(c.type);
        rig.Set(7, c.preDelay);
        EXPECT_EQ(Block(rig).aiEarly[0], c.early1) << c.type;
        EXPECT_EQ(Block(rig).aiEarly[1], c.early2) << c.type;
        EXPECT_EQ(Block(rig).iFeed, c.feed) << c.type;
    }
}

TEST(CN6fxDLYRVBDsp, TablesAndDamping)
{
    struct Case {
        int type, time, row;
        float entry;
    };
    const Case cases[] = {
        { 27, 0, 0, -0.224609375f }, { 27, 24, 0, -0.91796875f }, { 27, 48, 0, -0.97265625f },
        { 27, 0, 3, 0.40625f },      { 27, 24, 3, 0.9609375f },   { 27, 48, 3, 0.99609375f },
        { 26, 0, 0, -0.029296875f }, { 26, 48, 0, -0.896484375f }, { 26, 97, 0, -0.9609375f },
        { 26, 0, 3, 0.1796875f },    { 26, 48, 3, 0.962890625f },  { 26, 97, 3, 0.998046875f },
    };
    for (const Case& c : cases) {
        FxRig rig(c.type);
        rig.Set(4, c.time);
        // The block holds the table entry with its sign reversed. Exact equality works because the
        // entries are multiples of 1/512, which a float represents without rounding.
        EXPECT_EQ(Block(rig).f[c.row], -c.entry) << c.type << " " << c.time << " " << c.row;
    }
    // Every table entry a multiple of 1/512, magnitudes rising, signs by row.
    for (const auto* t : { CN6fx026Dsp::sm_afRTTable026, CN6fx027Dsp::sm_afRTTable027 }) {
        for (int k = 0; k < 4; ++k) {
            for (int n = 0; n < CN6fxDLYRVBDsp::kRTEntries; ++n) {
                EXPECT_EQ(t[k][n] * 512.0f, std::floor(t[k][n] * 512.0f));
                EXPECT_EQ(t[k][n] < 0.0f, k == 0 || k == 2) << k << " " << n;
                EXPECT_LE(std::fabs(t[k][n]), 0.998046875f);
                if (n) {
                    EXPECT_GE(std::fabs(t[k][n]), std::fabs(t[k][n - 1])) << k << " " << n;
                }
            }
        }
    }
    // Value 0: every comb decays by 60 dB in about 0.2 s.
    const int32_t combs[4] = { 1378, 1204, 1003, 858 };
    for (int k = 0; k < 4; ++k) {
        // A 60 dB fall is a factor of 1000, three decades, and each trip round a comb multiplies
        // by the table entry. For comb 0, 3 x 1378 / (31250 x 0.6486) is about 0.204 s.
        const double seconds = 3.0 * combs[k] / (31250.0 * -std::log10(std::fabs(CN6fx027Dsp::sm_afRTTable027[k][0])));
        EXPECT_NEAR(seconds, 0.2, 0.02) << k;
    }
    FxRig rig(26);
    rig.Set(6, 0);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Block(rig).a[k], 0.0f);
        EXPECT_NEAR(Block(rig).b[k], -0.964909f, 1e-6f);
    }
    rig.Set(6, 99);
    EXPECT_NEAR(Block(rig).a[1], 0.867188f, 1e-6f);
    EXPECT_FLOAT_EQ(rig.dsp->GetParameterDefault(3), 0.3f);
    EXPECT_FLOAT_EQ(rig.dsp->GetParameterDefault(4), 0.4f);
}

TEST(CN6fxDLYRVBDsp, ReverbOnTheRightDelayOnTheLeft)
{
    for (int type : { 26, 27 }) {
        FxRig rig(type);
        rig.Wet(100);
        rig.Set(0, 10);  // left delay 313 samples
        rig.Set(2, 0);
        rig.Set(3, 0);
        rig.Set(7, 0);
        std::vector<float> L, R;
        rig.Impulse(L, R, 31250, 0.5f, 0.5f);
        // Right: fully wet, nothing before the first early tap.
        for (int i = 0; i < 6; ++i) ASSERT_EQ(R[i], 0.0f) << type << " " << i;
        EXPECT_NE(R[6], 0.0f);
        // Frame 500 lies past the early taps (6 and 359) and the feed taps (438 or 474), so this
        // energy is the reverberant tail and not a direct tap.
        EXPECT_GT(Energy(R, 500, 6000), 1e-4) << type;
        // Left: the delay section alone.
        EXPECT_EQ(L[0], 0.0f);
        EXPECT_FLOAT_EQ(L[313], -0.966796875f * 0.5f);
    }
}

TEST(CN6fxDLYRVBDsp, LongerReverbTimeLongerTail)
{
    for (int type : { 26, 27 }) {
        double late[2];
        int k = 0;
        for (int time : { 0, type == 26 ? 97 : 48 }) {
            FxRig rig(type);
            rig.Wet(100);
            rig.Set(4, time);
            // With no damping the high frequencies are not cut short, so the reverb time alone
            // decides how much is left in the second second.
            rig.Set(6, 0);
            std::vector<float> L, R;
            rig.Impulse(L, R, 2 * 31250, 0.0f, 0.5f);
            late[k++] = Energy(R, 31250, 2 * 31250);
        }
        EXPECT_LT(late[0], 1e-12) << type;
        EXPECT_GT(late[1], 1e-6) << type;
    }
}

TEST(CN6fxDLYRVBDsp, SwitchOffFeedsTheReverbSilence)
{
    FxRig rig(27);
    rig.Wet(100);
    rig.dsp->SetParameter(5, 0.0f, 0);
    std::vector<float> L, R;
    rig.Impulse(L, R, 4000, 0.5f, 0.5f);
    // With the switch off, the impulse comes through at its full 0.5 on both sides even though the
    // rig is set fully wet.
    EXPECT_FLOAT_EQ(L[0], 0.5f);
    EXPECT_FLOAT_EQ(R[0], 0.5f);
    for (int i = 1; i < 4000; ++i) {
        ASSERT_EQ(L[i], 0.0f) << i;
        ASSERT_EQ(R[i], 0.0f) << i;
    }
}
