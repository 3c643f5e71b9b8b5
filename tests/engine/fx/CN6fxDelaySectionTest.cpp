/*
 * Checks the delay section without any effect around it: first the static conversions from
 * parameter value to length, feedback and damping coefficients, then the running line. The caller
 * owns the line buffer and the position, and passes both to each per-sample call.
 */
#include "engine/fx/CN6fxDelaySection.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CN6fxDelaySection, DerivedValues)
{
    struct Case {
        int q;
        int32_t samples;
        float feedback;
    };
    // Length is the whole part of 31.25 x q, plus one; feedback is 9.9 x q / 1024. So q = 10 gives
    // 313 and 99/1024, while q = 500 would give 4.83 and is held at 511/512.
    const Case cases[] = {
        { 0, 1, 0.0f }, { 10, 313, 0.0966796875f }, { 99, 3094, 0.957128882f }, { -99, 1, -0.957128882f },
        { 500, 15626, 0.998046875f },  // feedback clamped
    };
    for (const Case& c : cases) {
        if (c.q >= 0) {
            EXPECT_EQ(CN6fxDelaySection::Samples(c.q), c.samples) << c.q;
        }
        EXPECT_NEAR(CN6fxDelaySection::Feedback(c.q), c.feedback, 1e-7f) << c.q;
    }
    // High damp 0: no smoothing, the line stores -0.966796875 x v.
    EXPECT_EQ(CN6fxDelaySection::DampA(0), 0.0f);
    EXPECT_EQ(CN6fxDelaySection::DampB(0), -990.0f / 1024.0f);
    EXPECT_EQ(CN6fxDelaySection::DampA(1), 0.001953125f);
    EXPECT_EQ(CN6fxDelaySection::DampB(1), -0.9609375f);
    EXPECT_EQ(CN6fxDelaySection::DampA(50), 0.16015625f);
    EXPECT_EQ(CN6fxDelaySection::DampB(50), -0.751953125f);
    EXPECT_EQ(CN6fxDelaySection::DampA(99), 0.318359375f);
    EXPECT_EQ(CN6fxDelaySection::DampB(99), -0.541015625f);
    EXPECT_EQ(CN6fxDelaySection::DampA(150), CN6fxDelaySection::DampA(99));
}

TEST(CN6fxDelaySection, EchoesKeepTheInputSignAndDecayByTheFeedback)
{
    tagN6fxDelaySection s;
    s.iLength = CN6fxDelaySection::Samples(2);  // 63 samples
    s.fFeedback = CN6fxDelaySection::Feedback(50);
    s.fDampA = CN6fxDelaySection::DampA(0);
    s.fDampB = CN6fxDelaySection::DampB(0);
    std::vector<float> line(CN6fxDelaySection::kLineLength, 0.0f);
    std::vector<float> d(200);
    uint32_t pos = 0;
    // The position must drop by one per sample. It goes below zero on the second call, where
    // unsigned arithmetic wraps it.
    for (int i = 0; i < 200; ++i) d[i] = CN6fxDelaySection::Run(s, line.data(), pos--, i == 0 ? 0.5f : 0.0f);
    // The wet signal is the stored, inverted copy; each echo is B^2 x fb of
    // the one before.
    EXPECT_NEAR(d[63], -0.966796875f * 0.5f, 1e-6f);
    // Feedback(50) is about 0.4834, so the ratio is about 0.4518: the first echo of -0.4834 is
    // followed by one near -0.2184.
    EXPECT_NEAR(d[126] / d[63], 0.966796875f * 0.966796875f * s.fFeedback, 1e-5f);
    for (int i = 0; i < 200; ++i)
        if (i != 63 && i != 126 && i != 189) {
            EXPECT_EQ(d[i], 0.0f) << i;
        }
}
