/*
 * Checks a six-tap modulated delay, three taps per side, all fed by the sum of both inputs.
 * Impulses locate the taps while they stand still, and a sine shows that depth moves them. The
 * switched-off path is tested with constant input.
 */
#include "engine/fx/CN6fx024Dsp.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/fx/FxRig.h"

using fxtest::FxRig;

TEST(CN6fx024Dsp, DepthZeroLeavesSixFixedTaps)
{
    FxRig rig(24);
    rig.Wet(100);
    rig.Set(0, 0);
    rig.Set(6, 0);
    rig.Set(7, 0);
    std::vector<float> L, R;
    rig.Impulse(L, R, 600, 0.125f, 0.125f);
    // The sum (0.25) through two flat stages (0.25) times 4: 0.25 per tap.
    for (int at : { 312, 466, 469 }) EXPECT_NEAR(L[at], 0.25f, 1e-4f) << at;
    for (int at : { 372, 406, 529 }) EXPECT_NEAR(R[at], 0.25f, 1e-4f) << at;
    for (int i = 0; i < 312; ++i) ASSERT_EQ(L[i], 0.0f) << i;
    for (int i = 0; i < 372; ++i) ASSERT_EQ(R[i], 0.0f) << i;
    // Frame 400 lies between the left taps at 312 and 466, so nothing may sound there.
    EXPECT_LT(std::fabs(L[400]), 1e-4f);
}

TEST(CN6fx024Dsp, DepthSweepsTheTaps)
{
    // A steady sine: with depth the taps move and the output wavers against
    // the fixed-tap output.
    auto render = [](int depth) {
        FxRig rig(24);
        rig.Wet(100);
        rig.Set(0, depth);
        rig.Set(6, 0);
        rig.Set(7, 0);
        std::vector<float> L(40000), R(40000);
        for (size_t i = 0; i < L.size(); ++i) L[i] = R[i] = 0.1f * std::sin(0.05f * static_cast<float>(i));
        rig.Run(L, R);
        return L;
    };
    const std::vector<float> still = render(0), moving = render(99);
    double diff = 0.0;
    // Only the last 10,000 frames count, long after the taps have filled; the two renders differ
    // in nothing but depth.
    for (size_t i = 30000; i < 40000; ++i) diff = std::max(diff, std::fabs(double(still[i]) - moving[i]));
    EXPECT_GT(diff, 0.05);
}

TEST(CN6fx024Dsp, SwitchOffPassesTheInput)
{
    FxRig rig(24);
    EXPECT_FLOAT_EQ(rig.dsp->GetParameterDefault(3), 0.5f);
    rig.dsp->SetParameter(5, 0.0f, 0);
    // Different levels and signs on the two sides would reveal any mixing or swapping of channels.
    std::vector<float> L(64, 0.5f), R(64, -0.25f);
    rig.Run(L, R);
    for (int i = 0; i < 64; ++i) {
        EXPECT_FLOAT_EQ(L[i], 0.5f);
        EXPECT_FLOAT_EQ(R[i], -0.25f);
    }
}
