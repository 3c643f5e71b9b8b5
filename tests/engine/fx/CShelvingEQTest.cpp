/*
 * Checks the coefficients CShelvingEQ computes for low and high shelves. Make turns them into a
 * first-order stage, whose gains at DC and Nyquist the first two tests compare; the last test
 * looks at the raw coefficients over a grid of gains and frequencies.
 */
#include "engine/fx/CShelvingEQ.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Magnitude of the stage y = (x + z x_prev) s + p y_prev at DC and Nyquist.
struct Stage {
    float z, p, s;
    // At DC the previous samples equal the current ones; at Nyquist they have the opposite sign,
    // which flips the signs of z and p.
    double Dc() const { return s * (1.0 + z) / (1.0 - p); }
    double Nyquist() const { return s * (1.0 - z) / (1.0 + p); }
};

Stage Make(bool low, int gain, int freq)
{
    float c0, c1, c2;
    if (low)
        CShelvingEQ::CalculateLEQCoeffs(&c0, &c1, &c2, gain, freq);
    else
        CShelvingEQ::CalculateHEQCoeffs(&c0, &c1, &c2, gain, freq);
    // With c0 held to 0.998046875, p stays below 0.965 in magnitude, so neither denominator in
    // Stage reaches zero.
    return { c1, c0 * -0.966796875f, c2 + 1.0f };
}

}  // namespace

TEST(CShelvingEQ, FlatAtZeroDecibels)
{
    // 0 dB: the stage's shape is flat within the 65534/65536 of the gain table.
    for (bool low : { true, false }) {
        float c0, c1, c2;
        if (low)
            CShelvingEQ::CalculateLEQCoeffs(&c0, &c1, &c2, 0, 17);
        else
            CShelvingEQ::CalculateHEQCoeffs(&c0, &c1, &c2, 0, 17);
        EXPECT_EQ(c1, -0.8167724609375f);
        const Stage st = Make(low, 0, 17);
        // The ratio cancels s, so the overall level of the stage does not count.
        EXPECT_NEAR(st.Dc() / st.Nyquist(), 1.0, 2.0 / 65536.0 + 1e-6) << low;
    }
}

TEST(CShelvingEQ, TwelveDecibelsBoostAndCut)
{
    // About 3.981, which is 12 dB. Cuts are divided the other way round, so all four ratios aim at
    // this value.
    const double g12 = 65536.0 / 16462.0;
    const Stage lowBoost = Make(true, 12, 17), lowCut = Make(true, -12, 17);
    const Stage highBoost = Make(false, 12, 17), highCut = Make(false, -12, 17);
    EXPECT_NEAR(lowBoost.Dc() / lowBoost.Nyquist(), g12, 0.01 * g12);
    EXPECT_NEAR(lowCut.Nyquist() / lowCut.Dc(), g12, 0.01 * g12);
    EXPECT_NEAR(highBoost.Nyquist() / highBoost.Dc(), g12, 0.01 * g12);
    EXPECT_NEAR(highCut.Dc() / highCut.Nyquist(), g12, 0.01 * g12);
}

TEST(CShelvingEQ, CoefficientsClampedAtEveryIndex)
{
    // The grid runs past the 12 dB used above and into negative frequency indices, so the limit
    // has to hold there too.
    for (int freq = -2; freq < 32; ++freq)
        for (int gain = -14; gain <= 14; ++gain)
            for (bool low : { true, false }) {
                float c[3];
                if (low)
                    CShelvingEQ::CalculateLEQCoeffs(&c[0], &c[1], &c[2], gain, freq);
                else
                    CShelvingEQ::CalculateHEQCoeffs(&c[0], &c[1], &c[2], gain, freq);
                for (float v : c) {
                    ASSERT_TRUE(std::isfinite(v));
                    ASSERT_LE(std::fabs(v), 0.998046875f) << freq << " " << gain;
                }
            }
}
