/*
 * Pins down the tables and lookups behind the modulation oscillators: four waveforms laid end to
 * end, the phase increment for each speed, the shape settings and the interpolated read. A speed
 * gives an increment, the accumulated phase splits into a step and a fraction, and the read blends
 * two neighbouring entries of the chosen waveform. Table values are compared exactly, so a changed
 * entry shows up here before it alters a sweep.
 */
#include "engine/fx/CN6fxModTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// Multiplying by 512, a power of two, is exact in float, so the tests can compare whole units
// without a tolerance.
float Entry(int offset, int step) { return CN6fxModTable::sm_afLfoTable[offset + step] * 512.0f; }

}  // namespace

TEST(CN6fxModTable, WaveformsAtTheirTellingSteps)
{
    struct Case {
        int offset, step;
        float units;  // of 1/512
    };
    const Case cases[] = {
        // smooth bell
        { 0, 0, 0 }, { 0, 1, 1 }, { 0, 2, 2 }, { 0, 3, 4 }, { 0, 4, 6 }, { 0, 5, 9 }, { 0, 6, 13 }, { 0, 7, 17 },
        { 0, 16, 79 }, { 0, 32, 262 }, { 0, 48, 441 }, { 0, 63, 511 }, { 0, 64, 511 },
        // two humps
        { 129, 0, 0 }, { 129, 1, 3 }, { 129, 2, 6 }, { 129, 3, 12 }, { 129, 4, 18 }, { 129, 5, 27 },
        { 129, 6, 39 }, { 129, 7, 51 }, { 129, 32, 507 }, { 129, 64, 1 },
        // triangle and ramp
        { 258, 1, 8 }, { 258, 63, 504 }, { 258, 64, 504 }, { 258, 127, 0 }, { 387, 1, 4 }, { 387, 127, 508 },
    };
    for (const Case& c : cases) EXPECT_EQ(Entry(c.offset, c.step), c.units) << c.offset << " step " << c.step;
}

// Each waveform has 128 steps plus a guard entry at index 128, which lets a read at step 127 fetch
// its right-hand neighbour without running into the next waveform.
TEST(CN6fxModTable, EveryEntryIsAStepOf512InRangeAndGuardsAreZero)
{
    for (int w = 0; w < CN6fxModTable::kWaveCount; ++w) {
        const int offset = w * CN6fxModTable::kWaveLength;
        EXPECT_EQ(Entry(offset, 128), 0.0f) << w;
        for (int k = 0; k < 128; ++k) {
            const float u = Entry(offset, k);
            EXPECT_EQ(u, std::floor(u)) << w << " " << k;
            EXPECT_GE(u, 0.0f);
            EXPECT_LE(u, 511.0f);
        }
    }
    for (int k = 0; k < 128; ++k) {
        // The triangle climbs 8 units a step to 504 at step 63, holds 504 at step 64 and falls
        // back to 0 at step 127.
        EXPECT_EQ(Entry(258, k), k < 64 ? 8.0f * k : 8.0f * (127 - k)) << k;
        EXPECT_EQ(Entry(387, k), 4.0f * k) << k;
        // Both smooth waveforms are symmetric about the middle of the cycle.
        EXPECT_EQ(Entry(0, k), Entry(0, 127 - k)) << k;
        EXPECT_EQ(Entry(129, k), Entry(129, 127 - k)) << k;
    }
}

TEST(CN6fxModTable, IncrementsFollowTheSpeedScale)
{
    // The nominal speed x 2^20 / 31250, rounded, except 18 entries one higher.
    const std::map<int, int> higher = {
        { 71, 73 }, { 72, 74 }, { 73, 75 }, { 74, 76 }, { 121, 175 }, { 135, 222 }, { 149, 269 }, { 163, 316 },
        { 166, 326 }, { 177, 363 }, { 180, 373 }, { 191, 410 }, { 194, 420 }, { 197, 430 }, { 201, 504 },
        { 203, 571 }, { 210, 806 }, { 212, 873 },
    };
    for (int i = 0; i < CN6fxModTable::kSpeedCount; ++i) {
        // Three straight pieces: steps of 0.03 up to 3 at index 99, steps of 0.1 up to 13 at index
        // 199, then whole steps. Index 216 gives 30, and 30 x 1048576 / 31250 = 1006.6 rounds to
        // 1007.
        const double f = i <= 99 ? 0.03 * (i + 1) : (i <= 199 ? 3.0 + 0.1 * (i - 99) : 13.0 + (i - 199));
        const int exact = static_cast<int>(std::floor(f * 1048576.0 / 31250.0 + 0.5));
        const auto it = higher.find(i);
        // The map holds the full table value, not a correction to add to the rounded one.
        EXPECT_EQ(CN6fxModTable::sm_aiLfoOffsetTable[i], it == higher.end() ? exact : it->second) << i;
    }
    EXPECT_EQ(CN6fxModTable::Increment(0), 1);
    EXPECT_EQ(CN6fxModTable::Increment(99), 101);
    EXPECT_EQ(CN6fxModTable::Increment(199), 436);
    EXPECT_EQ(CN6fxModTable::Increment(216), 1007);
    // Speeds outside the table take the nearest end entry.
    EXPECT_EQ(CN6fxModTable::Increment(-3), 1);
    EXPECT_EQ(CN6fxModTable::Increment(500), 1007);
}

TEST(CN6fxModTable, ShapeMapping)
{
    const CN6fxModTable::tagShape expect[8] = {
        { 0, -0.3125f }, { 258, -0.375f }, { 0, -0.25f }, { 258, -0.4375f },
        { 0, -0.1875f }, { 0, -0.15625f }, { 0, -0.125f }, { 258, -0.09375f },
    };
    for (int s = 0; s < 8; ++s) {
        EXPECT_EQ(CN6fxModTable::Shape(s).iOffset, expect[s].iOffset) << s;
        EXPECT_EQ(CN6fxModTable::Shape(s).fCoefficient, expect[s].fCoefficient) << s;
    }
    // Comparing addresses proves that an out-of-range shape lands on the end entry itself, not
    // just on one with equal values.
    EXPECT_EQ(&CN6fxModTable::Shape(-1), &CN6fxModTable::Shape(0));
    EXPECT_EQ(&CN6fxModTable::Shape(9), &CN6fxModTable::Shape(7));
}

TEST(CN6fxModTable, ReadInterpolatesBetweenSteps)
{
    // Step 16 and a half of the triangle: between 128/512 and 136/512.
    const uint32_t phase = (16u << 13) + 4096u;
    EXPECT_EQ(CN6fxModTable::Step(phase), 16u);
    EXPECT_EQ(CN6fxModTable::Fraction(phase), 0.5f);
    EXPECT_EQ(CN6fxModTable::Read(CN6fxModTable::kTriangle, phase), 132.0f / 512.0f);
    // Step 127 interpolates towards the guard, the cycle's start.
    const uint32_t last = (127u << 13) + 4096u;
    // Halfway between 508 at step 127 and the guard's 0 is 254.
    EXPECT_EQ(CN6fxModTable::Read(CN6fxModTable::kRamp, last), 254.0f / 512.0f);
    // The step wraps every 2^20 phase units.
    EXPECT_EQ(CN6fxModTable::Step(CN6fxModTable::kCycle + (3u << 13)), 3u);
}
