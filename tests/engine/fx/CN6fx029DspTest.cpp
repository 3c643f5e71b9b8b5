/*
 * Checks a dual delay whose left and right lines have their own time, feedback and wet/dry
 * balance. Impulses measure where echoes land and how fast they decay; further checks cover
 * switching off, drying out and balance changes inside a block. The wet signal comes out inverted
 * and scaled by 0.966796875, so the expected echoes carry that factor.
 */
#include "engine/fx/CN6fx029Dsp.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/fx/FxRig.h"

using fxtest::FxRig;
using fxtest::Peak;

TEST(CN6fx029Dsp, TwoIndependentLinesWithTheirOwnBalances)
{
    FxRig rig(29);
    rig.Wet(100, 50);
    rig.Set(0, 10);   // left 313 samples
    rig.Set(2, 0);
    rig.Set(3, 0);
    rig.Set(4, 500);  // right 15,626 samples
    rig.Set(6, 0);
    rig.Set(7, 0);
    std::vector<float> L, R;
    rig.Impulse(L, R, 16000, 0.5f, 0.5f);
    // The search starts at frame 1 to skip any dry impulse at 0. 10 ms is 312.5 samples and lands
    // at 313.
    EXPECT_EQ(Peak(L, 1, 16000), 313);
    EXPECT_FLOAT_EQ(L[313], -0.966796875f * 0.5f);
    // Right: half wet, so the dry impulse at 0 is halved and the echo too.
    EXPECT_FLOAT_EQ(R[0], 0.25f);
    EXPECT_EQ(Peak(R, 1, 16000), 15626);
    EXPECT_FLOAT_EQ(R[15626], 0.5f * -0.966796875f * 0.5f);
}

TEST(CN6fx029Dsp, FeedbackDecayPerEcho)
{
    for (int fb : { 99, -99, 40 }) {
        FxRig rig(29);
        rig.Wet(100);
        rig.Set(0, 2);  // 63 samples
        rig.Set(2, fb);
        rig.Set(3, 0);
        std::vector<float> L, R;
        rig.Impulse(L, R, 256, 0.5f, 0.0f);
        // One trip through the loop multiplies the echo by this; feedback 99 gives about 0.895,
        // and -99 the same size with the sign flipping at every echo.
        const float ratio = 0.966796875f * 0.966796875f * (0.01f * static_cast<float>(fb) * 0.966796875f);
        EXPECT_NEAR(L[126] / L[63], ratio, 1e-5f) << fb;
        EXPECT_NEAR(L[189] / L[126], ratio, 1e-5f) << fb;
    }
}

TEST(CN6fx029Dsp, BalancesAreTheTypesOwnAndDryOutDropsOnlyTheLeft)
{
    FxRig rig(29);
    EXPECT_FLOAT_EQ(rig.dsp->GetParameterDefault(3), 0.3f);
    EXPECT_FLOAT_EQ(rig.dsp->GetParameterDefault(4), 0.3f);
    rig.Wet(80, 60);
    EXPECT_FLOAT_EQ(rig.dsp->GetParameter(3), 0.8f);
    EXPECT_FLOAT_EQ(rig.dsp->GetParameter(4), 0.6f);
    rig.Set(0, 0);
    rig.Set(4, 0);
    rig.Set(7, 0);
    // Takes the left balance from 0.8 to 0 but leaves the right at 0.6, so the right still gives
    // 0.4 x 0.5 = 0.2 dry at frame 0.
    rig.dsp->DryOutEffect();
    std::vector<float> L, R;
    rig.Impulse(L, R, 8, 0.5f, 0.5f);
    EXPECT_EQ(L[0], 0.5f);  // left balance 0: the input alone
    EXPECT_EQ(L[1], 0.0f);
    EXPECT_FLOAT_EQ(R[0], 0.4f * 0.5f);
    // A delay time of 0 still costs one sample, hence the echo at frame 1.
    EXPECT_FLOAT_EQ(R[1], 0.6f * -0.966796875f * 0.5f);
}

TEST(CN6fx029Dsp, SwitchOffPassesTheInputWhileTheLinesRun)
{
    FxRig rig(29);
    rig.Wet(100);
    rig.Set(0, 1);  // 32 samples
    rig.Set(2, 0);
    rig.Set(3, 0);
    rig.dsp->SetParameter(5, 0.0f, 0);
    std::vector<float> L, R;
    // The block is exactly as long as the delay, so the echo falls on the first frame of the next
    // block.
    rig.Impulse(L, R, 32, 0.5f, 0.25f);
    // The output passes the denormal guard, which rounds to a 2^-30 grid.
    EXPECT_FLOAT_EQ(L[0], 0.5f);
    EXPECT_FLOAT_EQ(R[0], 0.25f);
    for (int i = 1; i < 32; ++i) EXPECT_EQ(L[i], 0.0f);
    // Switched on again, the echo of the impulse is still in the line.
    rig.dsp->SetParameter(5, 1.0f, 0);
    std::vector<float> L2(32, 0.0f), R2(32, 0.0f);
    rig.Run(L2, R2);
    EXPECT_FLOAT_EQ(L2[0], -0.966796875f * 0.5f);
}

TEST(CN6fx029Dsp, BalanceChangeLandsAtItsSample)
{
    FxRig rig(29);
    rig.Wet(0);
    std::vector<float> L(32, 0.5f), R(32, 0.5f);
    rig.dsp->SetParameter(4, 1.0f, 7);  // right fully wet from sample 7
    float* ch[2] = { L.data(), R.data() };
    // Called directly, with the same buffers as input and output, so the change at sample 7 falls
    // inside one block of 32.
    rig.dsp->processReplacing(ch, ch, 32, 0);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(R[i], 0.5f) << i;
    for (int i = 7; i < 32; ++i) EXPECT_NE(R[i], 0.5f) << i;
}
