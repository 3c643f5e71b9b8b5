/*
 * Checks the modulated delay on the right channel of types 30 and 31, a chorus and a flanger that
 * share one parameter layout and one work block. Depth and feedback are first set to zero to
 * expose the base delay, then raised one at a time to show the repeats and the sweep. Audio
 * results are compared with the work block's coefficients and with the oscillator table read
 * independently.
 */
#include "engine/fx/CN6fx030Dsp.h"
#include "engine/fx/CN6fx031Dsp.h"
#include "engine/fx/CN6fxModTable.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/fx/FxRig.h"

using fxtest::FxRig;
using fxtest::Peak;

namespace {

// Views the raw per-type bytes of the rig's work memory as this family's block, so it is valid
// just for rigs built with type 30 or 31, and while that rig lives.
const tagN6fxDlyModRam& Block(const FxRig& rig)
{
    return *reinterpret_cast<const tagN6fxDlyModRam*>(rig.ram->abPerType);
}

}  // namespace

TEST(CN6fxDLYMODDsp, DepthZeroGivesTheFixedBaseDelay)
{
    struct Case {
        int type;
        long at;
    };
    for (const Case c : { Case{ 30, 937 }, Case{ 31, 125 } }) {
        FxRig rig(c.type);
        rig.Wet(100);
        rig.Set(4, 0);
        rig.Set(7, 0);
        std::vector<float> L, R;
        rig.Impulse(L, R, 2000, 0.0f, 0.5f);
        EXPECT_EQ(Peak(R, 0, 2000), c.at) << c.type;
        EXPECT_FLOAT_EQ(R[c.at], 0.5f) << c.type;
        EXPECT_EQ(R[c.at + 1], 0.0f);
    }
}

TEST(CN6fxDLYMODDsp, FlangerFeedbackRecirculatesChorusDoesNot)
{
    for (int type : { 30, 31 }) {
        FxRig rig(type);
        rig.Wet(100);
        rig.Set(4, 0);
        rig.Set(7, 99);
        std::vector<float> L, R;
        rig.Impulse(L, R, 2000, 0.0f, 0.5f);
        const long base = type == 30 ? 937 : 125;
        if (type == 31) {
            EXPECT_NEAR(Block(rig).fModFeedback, 0.925349f, 1e-6f);
            EXPECT_NEAR(R[2 * base] / R[base], 0.925349f, 1e-5f);
        } else {
            EXPECT_EQ(Block(rig).fModFeedback, 0.0f);
            // The second pass would land at frame 1874, inside the 2000 frames rendered, so the
            // exact zero does show that nothing was fed back.
            EXPECT_EQ(R[2 * base], 0.0f);
        }
    }
}

TEST(CN6fxDLYMODDsp, SweepFollowsTheOscillator)
{
    // A ramp on the right input read back through the swept line: the delay
    // at each sample is the base plus the oscillator times the depth.
    for (int type : { 30, 31 }) {
        FxRig rig(type);
        rig.Wet(100);
        rig.Set(4, 99);
        rig.Set(5, 120);
        rig.Set(6, type == 30 ? 3 : 0);
        rig.Set(7, 0);
        const long frames = 20000;
        const float slope = 1.0e-5f;
        std::vector<float> L(frames, 0.0f), R(frames);
        for (long i = 0; i < frames; ++i) R[i] = slope * static_cast<float>(i);
        rig.Run(L, R);
        const long base = type == 30 ? 937 : 125;
        const CN6fxModTable::tagShape& shape = CN6fxModTable::Shape(type == 30 ? 3 : 0);
        const uint32_t inc = static_cast<uint32_t>(CN6fxModTable::Increment(120));
        for (long i = 2000; i < frames; i += 53) {
            // The oscillator steps before the tap is read, so frame 0 already carries one
            // increment. The unsigned product may wrap, which is well defined.
            const uint32_t phase = static_cast<uint32_t>(i + 1) * inc;
            float w = CN6fxModTable::Read(shape.iOffset, phase);
            if (type == 31) w += shape.fCoefficient * CN6fxModTable::Read(CN6fxModTable::kTwoHump, phase);
            const double expect = base + static_cast<double>(w * 253.44f);
            // Dividing the output by the slope recovers the input frame it came from: 0.01 at
            // frame 2000 means frame 1000, a delay of 1000 samples.
            ASSERT_NEAR(static_cast<double>(i) - R[i] / slope, expect, 0.05) << type << " " << i;
        }
    }
}

TEST(CN6fxDLYMODDsp, BalancesAndShapeSwitch)
{
    FxRig chorus(30), flanger(31);
    EXPECT_FLOAT_EQ(chorus.dsp->GetParameterDefault(3), 0.3f);
    EXPECT_FLOAT_EQ(chorus.dsp->GetParameterDefault(4), 0.4f);
    EXPECT_FLOAT_EQ(flanger.dsp->GetParameterDefault(3), 0.3f);
    EXPECT_FLOAT_EQ(flanger.dsp->GetParameterDefault(4), 0.6f);
    // The page's switch: 0 the bell, 1 the triangle; 2-7 by the shape mapping.
    const int32_t expect[8] = { 0, 258, 0, 258, 0, 0, 0, 258 };
    for (int v = 0; v < 8; ++v) {
        chorus.Set(6, v);
        EXPECT_EQ(Block(chorus).iWave, expect[v]) << v;
    }
}
