// Voice start and block-rate control: scales, envelopes, modulation
// generators.
#include <gtest/gtest.h>

#include <set>

#include "engine/tg/CN6TGTables.h"
#include "tests/engine/tg/TgFixture.h"

namespace {

using tgtest::TgTest;

// Plays notes on the fixture's tone generator and checks what voice start and the control ticks
// leave in lane 0 of voice block 0, or how many lanes still sound. Settings are written before the
// key goes down, and results are read after rendering. Tests that look into the block through
// Block0() first assert that lane 0 is active, so a note that never started fails there and not on
// stale values.
class TgVoiceTest : public TgTest {
protected:
    const CN6TG::VOICE_PARAM* Block0() const { return tg->GetVoiceBlock(0); }
};

TEST_F(TgVoiceTest, ScaleOffsets) {
    const struct {
        const char* name;
        // The expected scale degree is (key + transpose - root) mod 12: key 65 with root 2 gives
        // 3, and key 61 with transpose -13 gives 48, so 0.
        int type, root, transpose, key;
        // A user entry selects table index entry + 100, held at 0 from below: 50 reads index 150,
        // while -128 would give -28 and reads 0.
        int userEntry;  // written to every entry of the user row
        int offset;
    } cases[] = {
        {"equal", 0, 0, 0, 60, 0, 0},
        {"pure major, a semitone above the root", 2, 0, 0, 61, 0, -30},
        {"pure major, root D", 2, 2, 0, 65, 0, 15},
        {"pure minor, negative transpose", 3, 0, -13, 61, 0, 0},
        {"pure minor, root out of range taken as B", 3, 200, 0, 59, 0, 0},
        {"user row 5", 5, 0, 0, 64, 50, CN6TGTables::c99to128TBL[150]},
        {"user entry out of range", 9, 0, 0, 64, -128, CN6TGTables::c99to128TBL[0]},
        {"scale type out of range is the last user row", 200, 0, 0, 64, 20, CN6TGTables::c99to128TBL[120]},
    };
    for (const auto& c : cases) {
        // Googletest calls SetUp() once per test, so the loop repeats it to give each case a fresh
        // start.
        SetUp();
        SetGlobalScaleType(global, uint8_t(c.type));
        SetGlobalRootKey(global, uint8_t(c.root));
        SetGlobalKeyTranspose(global, int8_t(c.transpose));
        for (int row = 4; row < 16; ++row)
            for (int pc = 0; pc < 12; ++pc) SetGlobalMicroTune(global, row, pc, int8_t(c.userEntry));
        On(c.key);
        Render(64);
        ASSERT_TRUE(tg->IsLaneActive(0)) << c.name;
        EXPECT_EQ(Block0()->scaleOffset[0], c.offset) << c.name;
    }
}

TEST_F(TgVoiceTest, EqualTemperamentKey60PlaysAtTheBasePitch) {
    On(60);
    Render(64);
    ASSERT_TRUE(tg->IsLaneActive(0));
    EXPECT_EQ(Block0()->pitchWord[0], Block0()->basePitch[0]);
}

TEST_F(TgVoiceTest, RandomScaleStaysWithinItsRange) {
    SetGlobalScaleType(global, 1);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int r = tg->RandomScale();
        EXPECT_GE(r, -16);
        EXPECT_LE(r, 15);
        seen.insert(r);
    }
    // The range holds 32 values; asking for more than 10 of them in 200 draws catches a generator
    // that sticks.
    EXPECT_GT(seen.size(), size_t(10));
}

TEST_F(TgVoiceTest, AttackTimeZeroStartsAtTheAttackLevel) {
    for (int attack : {0, 40}) {
        SetUp();
        SetProgVdaEgAttackTime(Prog(0), 0, uint8_t(attack));
        On(60);
        Render(32);
        ASSERT_TRUE(tg->IsLaneActive(0));
        if (attack == 0) {
            EXPECT_EQ(Block0()->vdaEg.out[0], 99 * 330);
            EXPECT_GT(Block0()->amp[0], 0.9f);
        } else {
            EXPECT_EQ(Block0()->vdaEg.out[0], 0);
            EXPECT_EQ(Block0()->amp[0], 0.0f);
        }
    }
}

TEST_F(TgVoiceTest, SustainZeroEndsANonMonoVoiceWhileTheKeyIsHeld) {
    for (bool mono : {false, true}) {
        SetUp();
        SetProgAssign(Prog(0), mono);
        SetProgVdaEgSustainLevel(Prog(0), 0, 0);
        // Short decay and slope times bring the envelope down to the zero sustain level well
        // within the render below.
        SetProgVdaEgDecayTime(Prog(0), 0, 5);
        SetProgVdaEgSlopeTime(Prog(0), 0, 5);
        On(60);
        Render(31250);
        EXPECT_EQ(SoundingLanes(), 0) << mono;
        EXPECT_EQ(tg->GetActiveVoiceCount(), mono ? 1 : 0) << "a mono voice keeps its node until released";
    }
}

TEST_F(TgVoiceTest, RandomWaveChangesOncePerPeriod) {
    PROG& p = Prog(0);
    p.b[ProgOfs::Mg(0)] = 0x20 | 5;  // random wave on oscillator 1
    SetProgMgFrequency(p, 0, 50);    // 4,096 per tick: 16 ticks per period
    On(60);
    Render(64);
    ASSERT_TRUE(tg->IsLaneActive(0));
    int changes = 0;
    int last = Block0()->pitchMg.held[0];
    for (int tick = 0; tick < 160; ++tick) {
        Render(CN6TG::kControlPeriod);
        if (Block0()->pitchMg.held[0] != last) ++changes;
        last = Block0()->pitchMg.held[0];
    }
    // 160 ticks at 16 per period make 10 draws. The lower bound leaves room for a draw equal to
    // the one before, which the loop cannot see as a change.
    EXPECT_GE(changes, 8);
    EXPECT_LE(changes, 10);
}

TEST_F(TgVoiceTest, TempoSyncedMgWithALargeCoefficientNeverMultiplies) {
    PROG& p = Prog(0);
    p.b[ProgOfs::Mg(0)] = 0x20 | 4;
    SetProgMgTempoSync(p, 0, 1);
    SetProgControlPitchMgFreq(p, 3);  // the controller would multiply by up to 8
    const float value = 40000.0f / 660.0f;
    // Repeats the float product and truncation, as rounding could give 39999 instead of 40000.
    const int coef = int(660.0f * value);
    ASSERT_GT(coef, 32767);
    tg->SetPitchMgPhaseCoef(0, value);
    CC(1, 127);
    On(60);
    std::vector<float*> outs(CN6TG::kOutputs, nullptr);
    // One-sample blocks bring the phase to exactly one step; a multiplied coefficient would
    // already show here.
    for (int i = 0; i < 33; ++i) tg->ProcessReplacing(nullptr, outs.data(), 1);
    ASSERT_TRUE(tg->IsLaneActive(0));
    EXPECT_EQ(Block0()->pitchMg.phase[0], coef);
    tg->ProcessReplacing(nullptr, outs.data(), CN6TG::kControlPeriod);
    // The phase wraps at 16 bits: with 40000, two steps make 80000, which leaves 14464.
    EXPECT_EQ(Block0()->pitchMg.phase[0], (2 * coef) & 0xFFFF);
}

TEST_F(TgVoiceTest, ReleaseFollowsTheReleaseTime) {
    const struct {
        int release;
        long within;  // samples
    } cases[] = {{0, 3000}, {20, 4 * 31250}};
    for (const auto& c : cases) {
        SetUp();
        SetProgVdaEgReleaseTime(Prog(0), 0, uint8_t(c.release));
        On(60);
        Render(640);
        Off(60);
        // The long release must still sound 2000 samples after key-off; release 0 goes straight to
        // the silence check.
        Render(c.release ? 2000 : 0);
        if (c.release) {
            EXPECT_EQ(SoundingLanes(), 1) << "still releasing";
        }
        EXPECT_TRUE(RendersToSilence(c.within)) << c.release;
    }
}

}  // namespace
