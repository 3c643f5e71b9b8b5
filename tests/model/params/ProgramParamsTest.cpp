/*
 * Exercises setting and reading a track's program parameters on the model. An edit goes in through
 * SetProgramParameter or its text form, and the tests then look for it in the program record, in
 * the copy held by the sounding buffer, in the last-edit id and track, and in the notes collected
 * by rec. The usual path clamps the value, stores it as a byte and copies the program to the
 * sounding buffer. The other tests cover departures from that path: ids that do nothing, ids that
 * only copy, running auditions, and modes that redirect the edit to another record.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/model/params/ParamsTestSupport.h"

namespace {

class ProgramParamsTest : public paramstest::ParamModelTest {
protected:
    // The stored program that edits go to. Writing through this reference bypasses the setter, so
    // the sounding copy stays as it was until a later edit copies the program.
    PROG& Prog(int track) { return *model->GetTgProgDataPtr(track); }
    PROG& Sounding(int track) { return CombiExProg(*model->GetSoundingBuffer(), track); }
};

// Setting these four ids has to be a complete no-op: no stored byte, no sounding byte, no note,
// and no change of the last edit. The earlier edit of id 6 on track 1 gives the last-edit fields
// known values, so an overwrite by track 2 would show.
TEST_F(ProgramParamsTest, ResonanceIdsChangeNothing) {
    model->SetProgramParameter(1, 6, 0, 7, nullptr, true);  // something to be the last edit
    const PROG before = Prog(2);
    const COMBI_EX sounding = *model->GetSoundingBuffer();
    rec.notes.clear();
    for (long id : {78L, 79L, 103L, 104L}) {
        model->SetProgramParameter(2, id, 0, 0, nullptr, true);
        model->SetProgramParameter(2, id, 1, 55, nullptr, true);
    }
    EXPECT_EQ(std::memcmp(before.b, Prog(2).b, sizeof(PROG)), 0);
    EXPECT_EQ(std::memcmp(sounding.b, model->GetSoundingBuffer()->b, sizeof(COMBI_EX)), 0);
    EXPECT_TRUE(rec.notes.empty());
    EXPECT_EQ(model->GetLastProgParamId(), 6);
    EXPECT_EQ(model->GetLastProgParamTrack(), 1);
    // Reading them still gives what the program holds.
    EXPECT_EQ(model->GetProgramParameter(2, 79, 1, nullptr), Prog(2).b[93] & 0x7F);
    // Id 78 reads the top bit of byte 93 inverted: bit set gives 0, bit clear gives 1. Id 79 reads
    // the lower seven bits of the same byte.
    EXPECT_EQ(model->GetProgramParameter(2, 78, 0, nullptr), (Prog(2).b[93] & 0x80) ? 0 : 1);
}

TEST_F(ProgramParamsTest, IdOutsideTheTableCopiesAndRecordsOnly) {
    Prog(3).b[ProgOfs::Osc2Detune] = 17;  // an edit not yet in the sounding buffer
    // Confirms that the two copies differ first; otherwise the comparison after the edit would
    // pass even if nothing had been copied.
    ASSERT_NE(Sounding(3).b[ProgOfs::Osc2Detune], 17);
    // An id with no parameter behind it stores no value, yet it still copies the whole program to
    // the sounding buffer and becomes the last edit. That is how the pending 17 gets there.
    model->SetProgramParameter(3, 170, 0, 5, nullptr, true);
    EXPECT_EQ(std::memcmp(Prog(3).b, Sounding(3).b, sizeof(PROG)), 0);
    EXPECT_EQ(model->GetLastProgParamId(), 170);
    EXPECT_EQ(model->GetLastProgParamTrack(), 3);
    EXPECT_EQ(model->GetProgramParameter(3, 170, 0, nullptr), 0);
    EXPECT_EQ(model->GetProgramParameter(3, -1, 0, nullptr), 0);
}

TEST_F(ProgramParamsTest, ValuesAreClampedStoredSoundedAndTold) {
    struct Case {
        long id, sub, value;
        long read;
        size_t byte;
        uint8_t stored;
    };
    // The new value may arrive in the third argument or in the second, depending on the id. Id 6
    // with sub 80 and value -80 ends at -50, so it takes the value; id 3 with sub -4 and value 9
    // ends at -1, so it takes the sub. Negative results are stored as two's complement bytes: -50
    // becomes 256 - 50 = 206.
    const Case cases[] = {
        {6, 0, 80, 50, ProgOfs::Osc2Detune, 50},          // value slot, clamped
        {6, 80, -80, -50, ProgOfs::Osc2Detune, 206},      // signed byte
        {3, -4, 9, -1, ProgOfs::Osc1Octave, 255},         // sub slot
        {0, 1, 2, 1, ProgOfs::OscMode, 1},                // sub slot
        {7, 0, 120, 99, ProgOfs::Osc2DelayStart, 99},
        {53, 0, -20, -12, ProgOfs::PitchBend, 244},
        {64, 0, 30, 30, ProgOfs::Osc(0, ProgOscOfs::PitchEgDecayTime), 30},
    };
    for (const Case& c : cases) {
        model->SetProgramParameter(4, c.id, c.sub, c.value, nullptr, true);
        EXPECT_EQ(model->GetProgramParameter(4, c.id, 0, nullptr), c.read) << c.id;
        EXPECT_EQ(Prog(4).b[c.byte], c.stored) << c.id;
        EXPECT_EQ(Sounding(4).b[c.byte], c.stored) << c.id;
        EXPECT_EQ(model->GetLastProgParamId(), c.id);
    }
    // The newest note still belongs to the second row, so the five edits after it must not have
    // added a note to rec.
    EXPECT_EQ(rec.notes.back(), paramstest::Note("Osc2Detune", 4, -50, 0, 0, 0) ) << "last detune edit";
}

TEST_F(ProgramParamsTest, TogglesInvertWhateverTheValue) {
    const long hold = model->GetProgramParameter(0, 2, 0, nullptr);
    // The same value 1 is passed both times, yet the state flips and then flips back. A caller
    // can't use this id to force a given state; it has to read the state first.
    model->SetProgramParameter(0, 2, 1, 1, nullptr, true);
    EXPECT_EQ(model->GetProgramParameter(0, 2, 0, nullptr), 1 - hold);
    model->SetProgramParameter(0, 2, 1, 1, nullptr, true);
    EXPECT_EQ(model->GetProgramParameter(0, 2, 0, nullptr), hold);
    EXPECT_EQ(rec.Count("Hold"), 2u);
}

TEST_F(ProgramParamsTest, OffsettableIdsKeepOrgAndEffectiveValues) {
    struct Case {
        int offset;
        long org;
        long effective;
    };
    // The effective value is org plus the part's offset, limited to 0..99: 60 + 50 = 110 gives 99,
    // 60 - 20 gives 40, and 10 - 50 gives 0. Reading with sub 0 returns org and sub 1 the
    // effective value, so clamping loses nothing of org.
    for (Case c : {Case{50, 60, 99}, Case{-20, 60, 40}, Case{0, 60, 60}, Case{-50, 10, 0}}) {
        const int mode = model->GetEffectiveMode();
        // The offset is a signed byte, so -20 is stored as 236. It is written straight into the
        // part record, and the program edit that follows has to pick it up.
        model->GetPartRecord(mode, 5)->b[MainOfs::VdfCutoff] = static_cast<uint8_t>(c.offset);
        model->SetProgramParameter(5, 77, 0, c.org, nullptr, true);
        EXPECT_EQ(model->GetProgramParameter(5, 77, 0, nullptr), c.org) << c.offset;
        EXPECT_EQ(model->GetProgramParameter(5, 77, 1, nullptr), c.effective) << c.offset;
        EXPECT_EQ(Sounding(5).b[ProgOfs::Osc(0, ProgOscOfs::VdfCutoff)], c.effective);
        EXPECT_EQ(rec.notes.back(), paramstest::Note("Vdf1Cutoff", 5, c.org, c.effective, 0, 0));
    }
}

TEST_F(ProgramParamsTest, AuditionsProtectWhatTheyPlay) {
    const long cur = model->GetCurTrackNum();
    const long other = (cur + 1) % 8;
    // Both tracks start from a known 0. The later attempts use 11 and 12, so a value read back
    // shows which edit got through.
    model->SetProgramParameter(cur, 6, 0, 0, nullptr, true);
    model->SetProgramParameter(other, 6, 0, 0, nullptr, true);

    model->SetPreviewRunning(0, true);  // a combination sounds: every track is protected
    model->SetProgramParameter(cur, 6, 0, 11, nullptr, true);
    model->SetProgramParameter(other, 6, 0, 11, nullptr, true);
    EXPECT_EQ(model->GetProgramParameter(cur, 6, 0, nullptr), 0);
    EXPECT_EQ(model->GetProgramParameter(other, 6, 0, nullptr), 0);
    model->SetPreviewRunning(0, false);

    model->SetPreviewRunning(1, true);  // a program sounds on the current track only
    model->SetProgramParameter(cur, 6, 0, 12, nullptr, true);
    model->SetProgramParameter(other, 6, 0, 12, nullptr, true);
    EXPECT_EQ(model->GetProgramParameter(cur, 6, 0, nullptr), 0);
    EXPECT_EQ(model->GetProgramParameter(other, 6, 0, nullptr), 12);
    model->SetPreviewRunning(1, false);
}

TEST_F(ProgramParamsTest, ProgramModeAddressesTheOneProgram) {
    model->SetMode(CN6Host::kModeProg, false);
    ASSERT_EQ(model->GetEffectiveMode(), CN6Host::kModeProg);
    model->SetProgramParameter(6, 6, 0, 21, nullptr, true);
    // In Program mode the track number doesn't select a record: an edit made for track 6 is read
    // back through track 2.
    EXPECT_EQ(static_cast<int8_t>(ProgModeProg(*model->GetProgModeRecord()).b[ProgOfs::Osc2Detune]), 21);
    EXPECT_EQ(model->GetProgramParameter(2, 6, 0, nullptr), 21);
    // The copy goes to the sounding program of the track number given.
    EXPECT_EQ(static_cast<int8_t>(Sounding(6).b[ProgOfs::Osc2Detune]), 21);
}

TEST_F(ProgramParamsTest, GlobalModeWorksOnTheModeBeforeIt) {
    model->SetMode(CN6Host::kModeMulti, false);
    model->SetMode(CN6Host::kModeGlobal, false);
    ASSERT_EQ(model->GetEffectiveMode(), CN6Host::kModeMulti);
    // Snapshot of the combination, to prove that none of the three edits below lands there while
    // Global mode stands on top of Multi mode.
    const COMBI combi = *model->GetCombiRecord();
    model->SetProgramParameter(2, 6, 0, -33, nullptr, true);
    model->SetMFxRoutingParameter(13, 0, 77, nullptr);
    model->SetIFxParameter(2, 0, 0, 0, 0, nullptr);
    EXPECT_EQ(static_cast<int8_t>(MultiProg(*model->GetMultiRecord(), 2).b[ProgOfs::Osc2Detune]), -33);
    EXPECT_EQ(MultiMasterFx(*model->GetMultiRecord()).b[MasterFxOfs::Return1Level], 77);
    EXPECT_EQ(std::memcmp(combi.b, model->GetCombiRecord()->b, sizeof(COMBI)), 0);
    EXPECT_EQ(model->GetProgramParameter(2, 6, 0, nullptr), -33);
}

TEST_F(ProgramParamsTest, TypedEntry) {
    struct Case {
        const char* text;
        long id, read;
    };
    // Parsing skips leading blanks, accepts a sign and stops at the first character that is not a
    // digit, so "  -7 cents" gives -7. Text without a number gives 0, and the result is still
    // clamped: "999" becomes 99.
    for (Case c : {Case{"  -7 cents", 6, -7}, Case{"+12", 5, 12}, Case{"x", 7, 0}, Case{"1", 3, 1}, Case{"999", 7, 99}}) {
        model->SetProgramParameterString(1, c.id, c.text, nullptr);
        EXPECT_EQ(model->GetProgramParameter(1, c.id, 0, nullptr), c.read) << c.text;
    }
    // Null text is ignored rather than read as 0, so the -7 from the first row remains.
    model->SetProgramParameterString(1, 6, nullptr, nullptr);
    EXPECT_EQ(model->GetProgramParameter(1, 6, 0, nullptr), -7);
}

}  // namespace
