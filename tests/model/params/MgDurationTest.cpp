/*
 * Checks the phase step that tempo-synced MGs run with, from the arithmetic up to the value the
 * engine holds. CalcMgPhaseCoef turns a base note, a multiplier byte, a tempo and a sample rate
 * into a step per sample; the Update methods read the two bytes from a program and pass the result
 * on to the engine, where the tests read it back. The expected figures rest on the 31250 Hz rate
 * that SetUp gives the model. The last test turns to the margins kept for linked editing.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/model/params/ParamsTestSupport.h"

namespace {

class MgDurationTest : public paramstest::ParamModelTest {
protected:
    // The base SetUp has to run first, because it provides the model that the next line uses.
    void SetUp() override {
        ParamModelTest::SetUp();
        model->SetSampleRate(31250.0f);
    }
    PROG& Prog(int track) { return *model->GetTgProgDataPtr(track); }
    static void SetMg(PROG& p, int mg, uint8_t base, uint8_t n) {
        p.b[ProgOfs::MgField(mg, ProgMgOfs::BaseNote)] = base;
        p.b[ProgOfs::MgField(mg, ProgMgOfs::SyncFrequency)] = n;
    }
};

TEST(MgPhaseCoef, Figures) {
    struct Case {
        long base, n;
        float tempo, coef;
    };
    // A cycle spans 65536 steps. A quarter note at 120 lasts 0.5 s, or 15625 samples at 31250 Hz,
    // giving 4.194 per sample. Multiplier byte 15 means one base note and byte 0 means sixteen:
    // sixteen whole notes last 32 s, or 1000000 samples, giving 0.065536.
    const Case cases[] = {
        {3, 15, 120.0f, 65536.0f / 15625.0f},  // a quarter note at 120: 4.194
        {0, 0, 120.0f, 0.065536f},             // sixteen whole notes
        {3, 15, 240.0f, 65536.0f / 7812.5f},   // twice the tempo, twice the step
        {9, 15, 120.0f, 65536.0f / 1953.125f}, // thirty-second
        // Bytes outside the table: nearest entry, never a zero-length cycle.
        {12, 15, 120.0f, 65536.0f / 1953.125f},
        {3, 16, 120.0f, 65536.0f / 15625.0f},
        {3, 200, 120.0f, 65536.0f / 15625.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CN6Host::CalcMgPhaseCoef(c.base, c.n, c.tempo, 31250.0f), c.coef, c.coef * 1e-6f)
            << c.base << " " << c.n << " " << c.tempo;
    EXPECT_NEAR(CN6Host::CalcMgPhaseCoef(3, 15, 120.0f, 31250.0f), 4.194f, 0.0005f);
    EXPECT_FLOAT_EQ(CN6Host::CalcMgPhaseCoef(0, 0, 120.0f, 31250.0f), 0.065536f);
}

TEST_F(MgDurationTest, EachMgReachesItsOwnCoefficient) {
    // The three MGs get different bytes, so a coefficient delivered to the wrong one would show.
    SetMg(Prog(2), 0, 3, 15);
    SetMg(Prog(2), 1, 0, 0);
    SetMg(Prog(2), 2, 5, 14);
    model->UpdatePitchMgDuration(2, 120.0f, 0);
    model->UpdateCutoffMgDuration(2, 120.0f, 0);
    model->UpdateVdaMgDuration(2, 120.0f, 0);
    const CN6TG& tg = model->GetTG();
    // The engine keeps the step per 660-sample control tick.
    EXPECT_EQ(tg.GetMgPhaseCoef(0, 2), int(660.0f * (65536.0f / 15625.0f)));
    EXPECT_EQ(tg.GetMgPhaseCoef(1, 2), int(660.0f * 0.065536f));
    EXPECT_EQ(tg.GetMgPhaseCoef(2, 2), int(660.0f * CN6Host::CalcMgPhaseCoef(5, 14, 120.0f, 31250.0f)));
}

TEST_F(MgDurationTest, TimbresOutsideTheRangesAreClamped) {
    // From the sounding buffer timbre 8 is the audition program; from the
    // mode's records it is track 7.
    SetMg(CombiExProg(*model->GetSoundingBuffer(), 8), 0, 3, 15);
    SetMg(Prog(7), 0, 0, 0);
    // The last argument chooses the source: 1 reads the sounding buffer, where 9 is clamped to 8,
    // and 0 reads the mode's records, where 8 is clamped to 7.
    model->UpdatePitchMgDuration(9, 120.0f, 1);
    EXPECT_EQ(model->GetTG().GetMgPhaseCoef(0, 8), int(660.0f * (65536.0f / 15625.0f)));
    model->UpdatePitchMgDuration(8, 120.0f, 0);
    EXPECT_EQ(model->GetTG().GetMgPhaseCoef(0, 7), int(660.0f * 0.065536f));
}

TEST_F(MgDurationTest, AnUnusableTempoChangesNothing) {
    SetMg(Prog(1), 0, 3, 15);
    model->UpdatePitchMgDuration(1, 120.0f, 0);
    const int before = model->GetTG().GetMgPhaseCoef(0, 1);
    // NaN needs its own guard, since any ordered comparison with it is false and a plain test for
    // tempo <= 0 would let it through.
    for (float bad : {0.0f, -120.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        model->UpdatePitchMgDuration(1, bad, 0);
        EXPECT_EQ(model->GetTG().GetMgPhaseCoef(0, 1), before) << bad;
    }
}

TEST_F(MgDurationTest, ModeChangeFollowsTheNewPrograms) {
    owner.tempo = 240.0f;
    SetMg(MultiProg(*model->GetMultiRecord(), 4), 2, 3, 15);
    // No Update call follows: the mode change itself must push the coefficients, using the owner's
    // tempo. At 240 a quarter note is 7812.5 samples, so the engine holds 5536.
    model->SetMode(CN6Host::kModeMulti, false);
    EXPECT_EQ(model->GetTG().GetMgPhaseCoef(2, 4), int(660.0f * (65536.0f / 7812.5f)));
}

TEST_F(MgDurationTest, MarginsReloadFromTheLastEditedGroup) {
    const int mode = model->GetEffectiveMode();
    model->GetPartRecord(mode, 3)->b[MainOfs::VdfCutoff] = 0;
    model->SetProgramParameter(3, 77, 0, 40, nullptr, false);
    model->SetProgramParameter(3, 102, 0, 80, nullptr, false);
    // The last edit was id 102, a cutoff, so margin 0 reloads from oscillator 1's cutoff, id 77,
    // and margin 1 from id 102.
    model->ResetProgParamMargin(3);
    EXPECT_EQ(model->GetProgParamMargin(0), 40);
    EXPECT_EQ(model->GetProgParamMargin(1), 80);
    // A last edit in no group leaves the margins alone.
    model->SetProgramParameter(3, 6, 0, 5, nullptr, false);
    model->SetProgramParameter(3, 77, 0, 10, nullptr, false);
    model->SetProgramParameter(3, 6, 0, 5, nullptr, false);
    model->ResetProgParamMargin(3);
    // Id 77 now holds 10, but the last edit was id 6, which is in no group, so the reset leaves
    // the earlier 40 in place.
    EXPECT_EQ(model->GetProgParamMargin(0), 40);
}

}  // namespace
