#include "engine/fx/CN6fxFIXDLY1Dsp.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/fx/FxRig.h"

using fxtest::FxRig;
using fxtest::Peak;

namespace {

// Both equaliser stages at 0 dB pass half the signal within a few parts in
// 10^5; the output's factor 4 restores it.
constexpr float kFlatTolerance = 1e-4f;

}  // namespace

TEST(CN6fxFIXDLY1Dsp, EchoTimesInSamplesFromAnImpulse)
{
    struct Case {
        int leftMs, rightMs;
        long leftAt, rightAt;
    };
    const Case cases[] = { { 0, 10, 1, 313 }, { 100, 7, 3126, 219 }, { 500, 320, 15626, 10001 } };
    for (const Case& c : cases) {
        FxRig rig(10);
        rig.Wet(100);
        rig.Set(0, c.leftMs);
        rig.Set(4, c.rightMs);
        rig.Set(2, 0);  // no feedback: one echo
        rig.Set(3, 0);
        std::vector<float> L, R;
        rig.Impulse(L, R, 16000, 0.5f, 0.25f);
        EXPECT_EQ(Peak(L, 0, 16000), c.leftAt) << c.leftMs;
        EXPECT_EQ(Peak(R, 0, 16000), c.rightAt) << c.rightMs;
        // The echo is the stored, inverted copy of the input.
        EXPECT_NEAR(L[c.leftAt], -0.966796875f * 0.5f, kFlatTolerance);
        EXPECT_NEAR(R[c.rightAt], -0.966796875f * 0.25f, kFlatTolerance);
    }
}

TEST(CN6fxFIXDLY1Dsp, FeedbackDecayPerEcho)
{
    // Each echo is B^2 x feedback of the one before; negative feedback
    // alternates the sign.
    for (int fb : { 99, 50, -99 }) {
        FxRig rig(10);
        rig.Wet(100);
        rig.Set(0, 10);
        rig.Set(4, 10);
        rig.Set(2, fb);
        rig.Set(3, 0);
        std::vector<float> L, R;
        rig.Impulse(L, R, 1400, 0.5f, 0.0f);
        const float ratio = 0.966796875f * 0.966796875f * 0.01f * static_cast<float>(fb);
        EXPECT_NEAR(L[626] / L[313], ratio, 1e-4f) << fb;
        EXPECT_NEAR(L[939] / L[626], ratio, 1e-4f) << fb;
        EXPECT_EQ(R[313], 0.0f);
    }
}

TEST(CN6fxFIXDLY1Dsp, CrossDelayAlternatesSides)
{
    // A signal on the left only: the first echo on the right, the second on
    // the left; the stereo delay keeps every echo on the left.
    for (int type : { 10, 11 }) {
        FxRig rig(type);
        rig.Wet(100);
        rig.Set(0, 10);
        rig.Set(4, 20);
        rig.Set(2, 80);
        rig.Set(3, 0);
        std::vector<float> L, R;
        rig.Impulse(L, R, 3000, 0.5f, 0.0f);
        if (type == 10) {
            EXPECT_EQ(Peak(L, 1, 3000), 313);
            EXPECT_EQ(Peak(R, 0, 3000), 0);
            EXPECT_EQ(R[Peak(R, 0, 3000)], 0.0f);
        } else {
            // Left column -> right output after 625 + 1 samples, back to the
            // left output 313 samples later.
            EXPECT_EQ(Peak(R, 0, 3000), 626);
            EXPECT_EQ(Peak(L, 1, 3000), 626 + 313);
            EXPECT_EQ(L[313], 0.0f);
        }
    }
}

TEST(CN6fxFIXDLY1Dsp, SwitchOffGivesTheEqualisedInput)
{
    for (int type : { 10, 11 }) {
        FxRig rig(type);
        EXPECT_FLOAT_EQ(rig.dsp->GetParameterDefault(3), 0.3f);
        EXPECT_FLOAT_EQ(rig.dsp->GetParameterDefault(4), 1.0f);
        rig.dsp->SetParameter(3, 1.0f, 0);
        rig.dsp->SetParameter(5, 0.0f, 0);
        std::vector<float> L(256), R(256);
        for (int i = 0; i < 256; ++i) {
            L[i] = 0.5f * std::sin(0.1f * i);
            R[i] = 0.3f * std::cos(0.05f * i);
        }
        const std::vector<float> inL = L, inR = R;
        rig.Run(L, R);
        for (int i = 0; i < 256; ++i) {
            EXPECT_NEAR(L[i], inL[i], kFlatTolerance) << i;
            EXPECT_NEAR(R[i], inR[i], kFlatTolerance) << i;
        }
    }
}
