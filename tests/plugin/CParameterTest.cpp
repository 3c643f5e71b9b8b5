/*
 * Checks the static conversions between a normalised float and a stepped integer, mostly with
 * tables of inputs and expected results. RegulateFromInt and QuantizeToInt form an exact pair,
 * Quantize is a separate plain truncation, and Regulate and SwitchOn cover continuous ranges and
 * on/off values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plugin/CParameter.h"

namespace {

// The field steps counts the values, so results run from min to min + steps - 1; 101 steps from
// -50 end at 50.
struct QuantizeCase {
    float x;
    int steps;
    int min;
    int expected;
};

TEST(CParameterTest, QuantizeToIntTable)
{
    const float inf = std::numeric_limits<float>::infinity();
    // Input outside 0 to 1, infinities included, lands on the nearer end, and NaN gives the
    // minimum. Half of 100 steps is 49 here, where Quantize gives 50.
    const QuantizeCase cases[] = {
        {0.5f, 100, 0, 49},  {0.5f, 101, -50, 0}, {1.0f, 100, 0, 99},
        {0.0f, 100, 0, 0},   {0.0f, 101, -50, -50}, {0.0f, 2, 0, 0},
        {1.5f, 100, 0, 99},  {inf, 101, -50, 50},   {-0.25f, 100, 7, 7},
        {-inf, 2, 0, 0},     {std::nanf(""), 100, 3, 3},
        // A two-step switch turns on only from 0.625.
        {0.5f, 2, 0, 0},     {0.6f, 2, 0, 0},       {0.6249f, 2, 0, 0},
        {0.625f, 2, 0, 1},   {0.7f, 2, 0, 1},       {1.0f, 2, 0, 1},
    };
    for (const QuantizeCase& c : cases)
        EXPECT_EQ(CParameter::QuantizeToInt(c.x, c.steps, c.min), c.expected)
            << "x=" << c.x << " steps=" << c.steps << " min=" << c.min;
}

TEST(CParameterTest, QuantizeTruncatesWithoutOffset)
{
    // The float is multiplied by the number of steps and cut: 0.999 * 100 = 99.9 gives 99. 1.0 *
    // 101 would be one too many and is held at 100.
    const QuantizeCase cases[] = {
        {0.5f, 100, 0, 50}, {1.0f, 101, 0, 100}, {0.0f, 101, 0, 0},
        {0.999f, 100, 0, 99}, {2.0f, 11, -5, 5}, {-1.0f, 11, -5, -5},
        {0.5f, 2, 0, 1}, {0.4999f, 2, 0, 0}, {1e30f, 100, 0, 99},
    };
    for (const QuantizeCase& c : cases)
        EXPECT_EQ(CParameter::Quantize(c.x, c.steps, c.min), c.expected)
            << "x=" << c.x << " steps=" << c.steps << " min=" << c.min;
}

TEST(CParameterTest, RoundTripIsExact)
{
    const int mins[] = {0, -50, 1, 37};
    for (int steps : {2, 100, 101}) {
        for (int min : mins) {
            // Covers each value of the range, so no two integers may share a float that reads back
            // as the same step.
            for (int v = min; v < min + steps; ++v) {
                const float x = CParameter::RegulateFromInt(v, steps, min);
                EXPECT_GE(x, 0.0f);
                EXPECT_LE(x, 1.0f);
                EXPECT_EQ(CParameter::QuantizeToInt(x, steps, min), v)
                    << "steps=" << steps << " min=" << min;
            }
            EXPECT_EQ(CParameter::RegulateFromInt(min, steps, min), 0.0f);
            EXPECT_EQ(CParameter::RegulateFromInt(min + steps - 1, steps, min), 1.0f);
        }
    }
}

TEST(CParameterTest, RegulateFromIntClampsAndRegulateDoesNot)
{
    EXPECT_EQ(CParameter::RegulateFromInt(-5, 100, 0), 0.0f);
    EXPECT_EQ(CParameter::RegulateFromInt(105, 100, 0), 1.0f);
    EXPECT_EQ(CParameter::RegulateFromInt(-55, 101, -50), 0.0f);
    EXPECT_EQ(CParameter::RegulateFromInt(56, 101, -50), 1.0f);
    // Zero lies 50 steps above -50 out of 100 intervals, hence exactly 0.5.
    EXPECT_EQ(CParameter::RegulateFromInt(0, 101, -50), 0.5f);
    EXPECT_EQ(CParameter::RegulateFromInt(1, 2, 0), 1.0f);

    EXPECT_FLOAT_EQ(CParameter::Regulate(30.0f, 0.0f, 100.0f), 0.3f);
    EXPECT_EQ(CParameter::Regulate(100.0f, 0.0f, 100.0f), 1.0f);
    // Regulate is a bare (value - low) / (high - low), so a caller that needs 0 to 1 has to limit
    // the result itself.
    EXPECT_FLOAT_EQ(CParameter::Regulate(150.0f, 0.0f, 100.0f), 1.5f);
    EXPECT_FLOAT_EQ(CParameter::Regulate(-12.0f, -12.0f, 12.0f), 0.0f);
    EXPECT_FLOAT_EQ(CParameter::Regulate(-24.0f, -12.0f, 12.0f), -0.5f);
}

TEST(CParameterTest, SwitchOnFromOneHalf)
{
    // The threshold differs from that of a two-step QuantizeToInt: 0.6 is on here but still 0
    // there.
    EXPECT_FALSE(CParameter::SwitchOn(0.4999f));
    EXPECT_TRUE(CParameter::SwitchOn(0.5f));
    EXPECT_TRUE(CParameter::SwitchOn(1.0f));
    EXPECT_FALSE(CParameter::SwitchOn(0.0f));
    EXPECT_FALSE(CParameter::SwitchOn(-1.0f));
}

}  // namespace
