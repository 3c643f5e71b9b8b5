/*
 * Checks a reverb-like effect whose right output carries reflections from 25 taps and a chain of
 * allpasses, while the left stays separate. Delay lengths are read straight from the effect's
 * memory block; timing, level and switching off are judged from the audio.
 */
#include "engine/fx/CN6fx028Dsp.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/fx/FxRig.h"

using fxtest::FxRig;

namespace {

// Views the rig's memory in place, so values follow later Set calls; the reference must not
// outlive the rig.
const tagN6fx028Ram& Block(const FxRig& rig) { return *reinterpret_cast<const tagN6fx028Ram*>(rig.ram->abPerType); }

}  // namespace

TEST(CN6fx028Dsp, TapAndAllpassDelays)
{
    struct Case {
        int time, preDelay;
        int32_t first, last;
        int32_t allpass[4];
    };
    // At 31.25 samples per ms, a pre-delay of 100 gives 3125 + 1 = 3126, and 0 gives 1. A quarter
    // of the time gives a quarter of the allpass lengths, rounded up: 173 / 4 becomes 44.
    const Case cases[] = {
        { 40, 100, 3126, 15457, { 332, 173, 67, 72 } },
        { 10, 0, 1, 3083, { 83, 44, 17, 18 } },
    };
    for (const Case& c : cases) {
        FxRig rig(28);
        rig.Set(4, c.time);
        rig.Set(5, c.preDelay);
        EXPECT_EQ(Block(rig).aiTapDelay[0], c.first) << c.time;
        EXPECT_EQ(Block(rig).aiTapDelay[24], c.last) << c.time;
        for (int k = 0; k < 4; ++k) EXPECT_EQ(Block(rig).ad[k], c.allpass[k]) << c.time << " lane " << k;
    }
}

TEST(CN6fx028Dsp, ReflectionsOnTheRightFromTheFirstTap)
{
    FxRig rig(28);
    rig.Wet(100);
    rig.Set(4, 20);
    rig.Set(5, 10);  // tap 0 at 313 samples
    std::vector<float> L, R;
    rig.Impulse(L, R, 8000, 0.0f, 0.5f);
    for (int i = 0; i < 313; ++i) ASSERT_EQ(R[i], 0.0f) << i;
    // 0.25 x 0.5 x the first tap gain, through the empty allpass chain
    // (k0 x k1 x k3).
    EXPECT_NEAR(R[313], 0.125f * 0.64935f * (-0.7f) * (-0.7f) * (-0.7f), 1e-6f);
    // Sums magnitudes, so reflections of opposite sign cannot cancel.
    double late = 0.0;
    for (int i = 5000; i < 8000; ++i) late += std::fabs(R[i]);
    EXPECT_GT(late, 1e-3);
    for (float v : L) ASSERT_EQ(v, 0.0f);
}

TEST(CN6fx028Dsp, SwitchOffLeftAtOnceRightAfterTheLinesEmpty)
{
    FxRig rig(28);
    rig.Wet(100);
    rig.Set(4, 10);
    rig.Set(5, 0);
    std::vector<float> L, R;
    // Only 64 frames run here, while the last tap lies at 3083, so reflections are still on their
    // way when the switch goes off.
    rig.Impulse(L, R, 64, 0.5f, 0.5f);
    rig.dsp->SetParameter(5, 0.0f, 0);
    std::vector<float> L2(32, 0.25f), R2(32, 0.25f);
    rig.Run(L2, R2);
    for (int i = 0; i < 32; ++i) EXPECT_FLOAT_EQ(L2[i], 0.25f) << i;
    // The right output still carries the reflections leaving the lines.
    bool differs = false;
    for (int i = 0; i < 32; ++i) differs = differs || std::fabs(R2[i] - 0.25f) > 1e-6f;
    EXPECT_TRUE(differs);
}
