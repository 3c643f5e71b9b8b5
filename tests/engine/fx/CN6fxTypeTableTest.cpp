/*
 * Holds the expected names, ranges and defaults of effect types 1 to 34 and compares them with
 * what the type table, a CN6fx and its effect instances report. The first test asks each type's
 * instance directly, without switching a slot to it. The second sends values through SetParameter,
 * so it runs one block to complete the type change before it sends its edits.
 */
#include "engine/fx/CN6fx.h"
#include "engine/fx/CN6fxTypeTable.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The rows of kRows are filled in by position, so the order of these fields must not change
// without them.
struct TypeRow {
    int type;
    const char* name;
    // Each triple is lowest value, highest value, default, and entry p belongs to parameter 20 +
    // p. Hall's first triple { 2, 99, 35 } therefore describes parameter 20: 2 to 99, starting at
    // 35.
    int p[8][3];
    // Defaults of parameters 3 and 4, in hundredths.
    int balanceL, balanceR;
};

// The catalogue as the instrument documents it, checked through the
// processor's own answers rather than the table it is built from.
const TypeRow kRows[] = {
    { 1, "Hall", { { 2, 99, 35 }, { 0, 100, 50 }, { 0, 99, 40 }, { 0, 200, 55 }, { 0, 99, 46 }, { 0, 100, 50 }, { -12, 12, 0 }, { -12, 12, -5 } }, 40, 100 },
    { 2, "Ensemble Hall", { { 0, 97, 28 }, { 0, 100, 50 }, { 0, 99, 40 }, { 0, 200, 30 }, { 0, 99, 46 }, { 0, 100, 50 }, { -12, 12, 0 }, { -12, 12, -3 } }, 40, 100 },
    { 3, "Concert Hall", { { 0, 97, 38 }, { 100, 100, 50 }, { 0, 99, 40 }, { 0, 200, 120 }, { 0, 99, 46 }, { 0, 100, 50 }, { -12, 12, -2 }, { -12, 12, 0 } }, 40, 100 },
    { 4, "Room", { { 0, 97, 5 }, { 100, 100, 50 }, { 0, 99, 10 }, { 0, 200, 22 }, { 0, 99, 76 }, { 0, 100, 50 }, { -12, 12, 0 }, { -12, 12, 1 } }, 60, 100 },
    { 5, "Large Room", { { 0, 97, 15 }, { 100, 100, 50 }, { 0, 99, 30 }, { 0, 200, 30 }, { 0, 99, 76 }, { 0, 100, 50 }, { -12, 12, 4 }, { -12, 12, 2 } }, 40, 100 },
    { 6, "Live Stage", { { 0, 97, 20 }, { 100, 100, 50 }, { 0, 99, 20 }, { 0, 200, 20 }, { 0, 99, 60 }, { 0, 100, 50 }, { -12, 12, 0 }, { -12, 12, 3 } }, 40, 100 },
    { 7, "Early Ref 1", { { 1, 80, 17 }, { 0, 200, 30 }, { 0, 100, 50 }, { 0, 100, 50 }, { 0, 100, 50 }, { 0, 100, 50 }, { -12, 12, 0 }, { -12, 12, 0 } }, 40, 40 },
    { 8, "Early Ref 2", { { 1, 80, 20 }, { 0, 200, 20 }, { 0, 100, 50 }, { 0, 100, 50 }, { 0, 100, 50 }, { 0, 100, 50 }, { -12, 12, 0 }, { -12, 12, 0 } }, 40, 40 },
    { 9, "Early Ref 3", { { 1, 80, 19 }, { 0, 200, 10 }, { 0, 100, 50 }, { 0, 100, 50 }, { 0, 100, 50 }, { 0, 100, 50 }, { -12, 12, 0 }, { -12, 12, 0 } }, 40, 40 },
    { 10, "Stereo Delay", { { 0, 500, 250 }, { 0, 500, 0 }, { -99, 99, 50 }, { 0, 99, 10 }, { 0, 500, 260 }, { 0, 500, 0 }, { -12, 12, 0 }, { -12, 12, 0 } }, 30, 100 },
    { 11, "Cross Delay", { { 0, 500, 180 }, { 0, 500, 0 }, { -99, 99, 80 }, { 0, 99, 10 }, { 0, 500, 360 }, { 0, 500, 0 }, { -12, 12, 0 }, { -12, 12, 0 } }, 30, 100 },
    { 12, "Stereo Chorus 1", { { 0, 99, 60 }, { 0, 216, 15 }, { 0, 7, 3 }, { 0, 100, 0 }, { 0, 200, 10 }, { 0, 100, 0 }, { -12, 12, 0 }, { -12, 12, 0 } }, 40, 100 },
    { 13, "Stereo Chorus 2", { { 0, 99, 20 }, { 0, 216, 36 }, { 0, 7, 2 }, { 0, 100, 0 }, { 0, 200, 5 }, { 0, 100, 0 }, { -12, 12, 0 }, { -12, 12, 0 } }, 40, 100 },
    { 14, "Stereo Flanger", { { 0, 99, 70 }, { 0, 216, 5 }, { 0, 7, 6 }, { -99, 99, -75 }, { 0, 50, 0 }, { 0, 100, 0 }, { -12, 12, 0 }, { -12, 12, 0 } }, 60, 100 },
    { 15, "Cross Flanger", { { 0, 99, 37 }, { 0, 216, 5 }, { 0, 7, 6 }, { -99, 99, 80 }, { 0, 50, 0 }, { 0, 100, 0 }, { -12, 12, 0 }, { -12, 12, 0 } }, 75, 100 },
    { 16, "Phaser 1", { { 0, 99, 60 }, { 0, 216, 22 }, { 0, 7, 2 }, { -99, 99, -75 }, { 0, 99, 99 }, { 0, 100, 50 }, { 0, 100, 50 }, { 0, 100, 50 } }, 75, 100 },
    { 17, "Phaser 2", { { 0, 99, 69 }, { 0, 216, 18 }, { 0, 7, 1 }, { -99, 99, 87 }, { 0, 99, 99 }, { 0, 100, 50 }, { 0, 100, 50 }, { 0, 100, 50 } }, 40, 100 },
    { 18, "Stereo Tremolo 1", { { 0, 99, 80 }, { 0, 216, 52 }, { 0, 7, 2 }, { -99, 99, 99 }, { 0, 100, 0 }, { 0, 100, 0 }, { -12, 12, 0 }, { -12, 12, 0 } }, 100, 100 },
    { 19, "Stereo Tremolo 2", { { 0, 99, 63 }, { 0, 216, 109 }, { 0, 7, 1 }, { -99, 99, 0 }, { 0, 100, 0 }, { 0, 100, 0 }, { -12, 12, 0 }, { -12, 12, 0 } }, 100, 100 },
    { 20, "Equalizer", { { 0, 2, 0 }, { -12, 12, 0 }, { 0, 100, 50 }, { 0, 100, 50 }, { 0, 2, 1 }, { 0, 2, 1 }, { -12, 12, 0 }, { -12, 12, 0 } }, 100, 100 },
    { 21, "Over Drive", { { 0, 100, 0 }, { 0, 100, 0 }, { 0, 100, 80 }, { 0, 100, 15 }, { 0, 100, 0 }, { 0, 100, 0 }, { -12, 12, 0 }, { -12, 12, 0 } }, 100, 100 },
    { 22, "Distortion", { { 0, 100, 0 }, { 0, 100, 0 }, { 0, 100, 80 }, { 0, 100, 20 }, { 0, 100, 0 }, { 0, 100, 0 }, { 0, 100, 0 }, { -12, 12, 0 } }, 100, 100 },
    { 23, "Exciter", { { -99, 99, 80 }, { 0, 9, 4 }, { 0, 100, 50 }, { 0, 100, 50 }, { 0, 100, 50 }, { 0, 100, 50 }, { -12, 12, 0 }, { -12, 12, 0 } }, 100, 100 },
    { 24, "Ensemble", { { 0, 99, 80 }, { 0, 99, 0 }, { 0, 99, 0 }, { 0, 99, 0 }, { 0, 99, 0 }, { 0, 99, 0 }, { -12, 12, 0 }, { -12, 12, 0 } }, 50, 100 },
    { 25, "Rotary Speaker", { { 0, 99, 62 }, { 0, 10, 0 }, { -10, 10, 5 }, { 0, 10, 0 }, { 0, 10, 0 }, { 0, 10, 0 }, { 0, 10, 0 }, { 0, 1, 0 } }, 100, 100 },
    { 26, "Delay/Hall", { { 0, 500, 250 }, { 0, 100, 0 }, { -99, 99, 50 }, { 0, 99, 10 }, { 0, 97, 35 }, { 0, 100, 0 }, { 0, 99, 40 }, { 0, 150, 55 } }, 30, 40 },
    { 27, "Delay/Room", { { 0, 500, 250 }, { 0, 100, 0 }, { -99, 99, 50 }, { 0, 99, 10 }, { 0, 48, 15 }, { 0, 100, 0 }, { 0, 99, 30 }, { 0, 150, 30 } }, 30, 40 },
    { 28, "Delay/Early Ref", { { 0, 500, 250 }, { 0, 99, 0 }, { -99, 99, 50 }, { 0, 99, 10 }, { 10, 40, 20 }, { 0, 100, 30 }, { 0, 99, 0 }, { 0, 99, 0 } }, 30, 40 },
    { 29, "Delay/Delay", { { 0, 500, 250 }, { 0, 100, 0 }, { -99, 99, 50 }, { 0, 99, 10 }, { 0, 500, 260 }, { 0, 100, 0 }, { -99, 99, 50 }, { 0, 99, 10 } }, 30, 30 },
    { 30, "Delay/Chorus", { { 0, 500, 250 }, { 0, 100, 0 }, { -99, 99, 50 }, { 0, 99, 10 }, { 0, 99, 60 }, { 0, 216, 9 }, { 0, 7, 1 }, { -99, 99, 0 } }, 30, 40 },
    { 31, "Delay/Flanger", { { 0, 500, 250 }, { 0, 99, 0 }, { -99, 99, 50 }, { 0, 99, 10 }, { 0, 99, 70 }, { 0, 216, 5 }, { 0, 7, 4 }, { -99, 99, -75 } }, 30, 60 },
    { 32, "Delay/Phaser", { { 0, 500, 250 }, { 0, 10, 0 }, { -99, 99, 50 }, { 0, 99, 10 }, { 0, 99, 60 }, { 0, 216, 22 }, { -99, 99, -75 }, { 0, 99, 0 } }, 30, 75 },
    { 33, "Delay/Tremolo", { { 0, 500, 250 }, { 0, 99, 0 }, { -99, 99, 50 }, { 0, 99, 10 }, { 0, 99, 80 }, { 0, 216, 52 }, { 0, 99, 0 }, { -99, 99, 0 } }, 30, 100 },
    { 34, "Compressor", { { 0, 1, 0 }, { 0, 99, 49 }, { 0, 255, 2 }, { 0, 100, 100 }, { -15, 15, 0 }, { -15, 15, 0 }, { 0, 100, 35 }, { 0, 0, 0 } }, 100, 100 },
};

}  // namespace

TEST(CN6fxTypeTable, DefaultsAndRangesOfEveryType)
{
    CN6fx fx;
    // Type 0 has no row in kRows, so its name and two of its defaults are checked here.
    EXPECT_STREQ(CN6fxTypeTable::sm_acFxTypeName[0], "No Effect");
    EXPECT_EQ(fx.GetFxDefaultParameter(0, 3), 100);
    EXPECT_EQ(fx.GetFxDefaultParameter(0, 20), 0);
    for (const TypeRow& row : kRows) {
        SCOPED_TRACE(row.type);
        EXPECT_STREQ(CN6fxTypeTable::sm_acFxTypeName[row.type], row.name);
        EXPECT_EQ(fx.GetFxDefaultParameter(row.type, 3), row.balanceL);
        EXPECT_EQ(fx.GetFxDefaultParameter(row.type, 4), row.balanceR);
        // GetFxInstance takes the type as an argument, so no type request and no processed block
        // are needed to reach it.
        CN6fxDsp* dsp = fx.GetFxInstance(0, row.type);
        for (int p = 0; p < 8; ++p) {
            const int lo = row.p[p][0], hi = row.p[p][1], def = row.p[p][2];
            // A fixed triple reads back its one value whatever is sent.
            const int expectDefault = lo == hi ? lo : def;
            // Concert Hall's p1 { 100, 100, 50 } must report 100 and not the 50 in its row, while
            // Hall's p1 { 0, 100, 50 } reports 50.
            EXPECT_EQ(fx.GetFxDefaultParameter(row.type, 20 + p), expectDefault) << "p" << p;
            // Integer values outside the range clamp to it, inside they round-trip.
            EXPECT_EQ(dsp->QuantizeParameter(20 + p, dsp->RegulateParameter(20 + p, lo - 50)), lo) << "p" << p;
            // Each value passes through RegulateParameter and back through QuantizeParameter. For
            // Hall's p0, -48 must come back as 2 and 149 as 99.
            EXPECT_EQ(dsp->QuantizeParameter(20 + p, dsp->RegulateParameter(20 + p, hi + 50)), hi) << "p" << p;
            // The limits themselves are legal values: clamping must not pull them inward and the
            // conversion must not lose a step.
            EXPECT_EQ(dsp->QuantizeParameter(20 + p, dsp->RegulateParameter(20 + p, hi)), hi) << "p" << p;
            EXPECT_EQ(dsp->QuantizeParameter(20 + p, dsp->RegulateParameter(20 + p, lo)), lo) << "p" << p;
        }
    }
    // The instance gives the balance as a fraction where the processor gives hundredths: type 17's
    // 40 is 0.4 here, and type 15's 75 is 0.75.
    EXPECT_FLOAT_EQ(fx.GetFxInstance(0, 17)->GetParameterDefault(3), 0.4f);
    EXPECT_FLOAT_EQ(fx.GetFxInstance(0, 15)->GetParameterDefault(3), 0.75f);
}

// The three types differ in the lower limit of parameter 20 (2, 0 and 1), and one processor goes
// through them in turn. Limits left over from the preceding type would therefore give a wrong
// reading.
TEST(CN6fxTypeTable, SettingsThroughTheProcessorClamp)
{
    CN6fx fx;
    // Types 3 to 6: p1 always reads 100; type 1 p0 never below 2.
    for (int type : { 1, 3, 7 }) {
        // Group 2, index 0 asks slot 0 for the type; the edits further down address that slot's
        // own parameters as group 0.
        fx.SetParameter(2, 0, type, 0);
        float silence[32] = {};
        float* in[4] = { silence, silence, silence, silence };
        float o[4][32];
        float* out[4] = { o[0], o[1], o[2], o[3] };
        // The request only takes effect in a processed block; until then the slot still reports
        // the former type. Silent input is enough for that.
        fx.processReplacing(in, out, 32, 1);
        // The expected values below hold for this type alone, so the test stops here if the change
        // did not happen.
        ASSERT_EQ(fx.GetCurrentFxType(0), type);
        fx.SetParameter(0, 21, 0, 0);
        fx.SetParameter(0, 20, -5, 0);
        // 0 lies inside type 1's 0 to 100 and type 7's 0 to 200 and stays as sent; type 3's fixed
        // 100 replaces it.
        const int expect21 = type == 3 ? 100 : 0;
        // -5 lies below all three ranges and comes up to the lower limit: 2 to 99 gives 2, 1 to 80
        // gives 1, 0 to 97 gives 0.
        const int expect20 = type == 1 ? 2 : (type == 7 ? 1 : 0);
        EXPECT_EQ(fx.GetParameter(0, 21), expect21);
        EXPECT_EQ(fx.GetParameter(0, 20), expect20);
    }
}
