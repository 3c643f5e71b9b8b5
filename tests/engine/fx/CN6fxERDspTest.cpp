/*
 * Checks the multi-tap reflection effects of types 7 to 9, each on a fresh FxRig. One test reads
 * the computed tap and all-pass delays straight from the per-type work memory. The next sends an
 * impulse through to show that sound starts at the first tap and to compare the types' levels. The
 * last switches the effect off and expects the input back.
 */
#include "engine/fx/CN6fxERDsp.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/fx/FxRig.h"

using fxtest::FxRig;

namespace {

// The reference points into the rig's own memory, so it must not outlive the rig, and the cast
// only fits rigs of types 7 to 9.
const tagN6fxERRam& Block(const FxRig& rig) { return *reinterpret_cast<const tagN6fxERRam*>(rig.ram->abPerType); }

}  // namespace

TEST(CN6fxERDsp, TapAndAllpassDelaysFromTimeAndPreDelay)
{
    struct Case {
        int time, preDelay;
        int32_t firstTap, lastTap;
        int32_t allpass[4];
    };
    const Case cases[] = {
        { 80, 200, 6251, 30913, { 663, 346, 133, 144 } },
        { 1, 0, 1, 309, { 9, 5, 2, 2 } },
        { 17, 30, 938, 6179, { 141, 74, 29, 31 } },
    };
    for (int type = 7; type <= 9; ++type) {
        for (const Case& c : cases) {
            FxRig rig(type);
            rig.Set(0, c.time);
            rig.Set(1, c.preDelay);
            const tagN6fxERRam& b = Block(rig);
            EXPECT_EQ(b.aiTapDelay[0], c.firstTap) << type << " " << c.time;
            EXPECT_EQ(b.aiTapDelay[24], c.lastTap) << type << " " << c.time;
            for (int k = 0; k < 25; ++k) {
                // The cast truncates before the 1 is added: with time 17 and pre-delay 30, tap 0
                // works out at 30 x 31.25 = 937.5, so 937 + 1 = 938.
                const int32_t expect = static_cast<int32_t>(
                    (static_cast<float>(c.time) * CN6fxERDsp::sm_afPreDelayTable[k] + static_cast<float>(c.preDelay))
                    * 31.25f) + 1;
                EXPECT_EQ(b.aiTapDelay[k], expect) << k;
                if (k) {
                    EXPECT_GE(b.aiTapDelay[k], b.aiTapDelay[k - 1]) << k;
                }
            }
            for (int k = 0; k < 4; ++k) EXPECT_EQ(b.ad[k], c.allpass[k]) << k;
        }
    }
    // The reflection time never goes below 1.
    FxRig rig(7);
    rig.Set(0, -20);
    EXPECT_EQ(rig.dsp->QuantizeParameter(20, rig.dsp->GetParameter(20)), 1);
}

TEST(CN6fxERDsp, ImpulseSilentUntilTheFirstTapThenTheLeafsGains)
{
    // Wet only: nothing before tap 0 (the pre-delay), then the first
    // reflection at a level set by the leaf's first tap gain.
    float first[10] = {};
    for (int type = 7; type <= 9; ++type) {
        FxRig rig(type);
        rig.Wet(100);
        rig.Set(0, 20);
        rig.Set(1, 10);  // 10 ms: tap 0 at 313 samples
        std::vector<float> L, R;
        rig.Impulse(L, R, 4096, 0.5f, 0.5f);
        for (int i = 0; i < 313; ++i) {
            ASSERT_EQ(L[i], 0.0f) << type << " " << i;
            ASSERT_EQ(R[i], 0.0f) << type << " " << i;
        }
        // Kept by type for the ratios after the loop, which cancel the impulse level and any
        // scaling the types share.
        first[type] = L[313];
        EXPECT_NE(R[313], 0.0f);
        // Reflections keep arriving across the pattern (tap 24 at 313 + 6,165).
        double late = 0.0;
        // This window ends before the last tap at 6,478, so its energy must come from the
        // pattern's middle taps.
        for (int i = 3000; i < 4096; ++i) late += std::fabs(L[i]) + std::fabs(R[i]);
        EXPECT_GT(late, 0.01) << type;
    }
    // Type 9's first taps are nearly silent, type 7's are near 0.65.
    EXPECT_NEAR(first[9] / first[7], 0.0065 / 0.64935, 1e-3);
    EXPECT_NEAR(first[8] / first[7], 1.0, 1e-3);
}

TEST(CN6fxERDsp, SwitchOffPassesTheInputAndBalanceDefaultsAnswer)
{
    FxRig rig(8);
    EXPECT_FLOAT_EQ(rig.dsp->GetParameterDefault(3), 0.4f);
    EXPECT_FLOAT_EQ(rig.dsp->GetParameterDefault(4), 0.4f);
    rig.dsp->SetParameter(3, 1.0f, 0);
    rig.dsp->SetParameter(5, 0.0f, 0);
    std::vector<float> L(64), R(64);
    for (int i = 0; i < 64; ++i) {
        L[i] = 0.5f * std::sin(0.1f * i);
        R[i] = -0.25f;
    }
    // Run overwrites its buffers, so the input is copied first.
    const std::vector<float> inL = L, inR = R;
    rig.Run(L, R);
    for (int i = 0; i < 64; ++i) {
        // 6e-8 is about one float step for values between 0.5 and 1, which leaves room for
        // rounding only.
        EXPECT_NEAR(L[i], inL[i], 6e-8f) << i;
        EXPECT_NEAR(R[i], inR[i], 6e-8f) << i;
    }
}
