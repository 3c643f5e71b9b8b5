// The per-id program setters and getters: oscillators and drum keys, MGs,
// controllers, filters and amplifiers, and linked editing of both
// oscillators.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/fx/CN6fx.h"
#include "tests/model/params/ParamsTestSupport.h"

namespace {

using paramstest::Note;

// Listens beside the fixture's own recorder and covers the program callbacks. Its notes have the
// same tuple shape, so both can be compared with Note values.
class ProgRecorder : public CN6HostListener {
public:
    std::vector<Note> notes;
    // Callbacks with fewer figures leave b or c at 0, and the last two places are always 0, so
    // expected notes must be written with those zeros.
    void Add(const char* name, long a, long b = 0, long c = 0) { notes.emplace_back(name, a, b, c, 0, 0); }
    // The third figure is the mode before the change, which lets a test tell a real change from a
    // repeated setting.
    void OnN6HostProgParamOscModeChanged(int32_t t, int32_t v, int32_t old) override { Add("OscMode", t, v, old); }
    void OnN6HostProgParamAssignChanged(int32_t t, int32_t v) override { Add("Assign", t, v); }
    void OnN6HostProgParamInstLevelChanged(int32_t t, int32_t v) override { Add("InstLevel", t, v); }
    void OnN6HostProgParamPitchMgSwChanged(int32_t t, int32_t v) override { Add("PitchMgSw", t, v); }
    void OnN6HostProgParamPitchMgTempoSyncChanged(int32_t t, int32_t v) override { Add("PitchMgTempoSync", t, v); }
    void OnN6HostProgParamVdf1EgKbdTrackPolarityDecayTimeChanged(int32_t t, int32_t v) override {
        Add("Vdf1KbdPolDecay", t, v);
    }
    void OnN6HostProgParamVdf1ResonanceSwChanged(int32_t t, int32_t v) override { Add("Vdf1ResonanceSw", t, v); }
    void OnN6HostProgParamVdf1CutoffChanged(int32_t t, int32_t v, int32_t e) override { Add("Vdf1Cutoff", t, v, e); }
    void OnN6HostProgParamVdf2CutoffChanged(int32_t t, int32_t v, int32_t e) override { Add("Vdf2Cutoff", t, v, e); }
    void OnN6HostProgParamVda1OscLevelChanged(int32_t t, int32_t v, int32_t e) override { Add("Vda1OscLevel", t, v, e); }
    void OnN6HostProgParamVda2OscLevelChanged(int32_t t, int32_t v, int32_t e) override { Add("Vda2OscLevel", t, v, e); }
    void OnN6HostCurDrumSampleIndexChanged(int32_t t, int32_t k) override { Add("CurDrumKey", t, k); }
    size_t Count(const std::string& name) const {
        return static_cast<size_t>(std::count_if(notes.begin(), notes.end(),
                                                 [&](const Note& n) { return std::get<0>(n) == name; }));
    }
};

class ProgParamSettersTest : public paramstest::ParamModelTest {
protected:
    // The base SetUp provides the model, so the rate and the second listener can only follow it.
    void SetUp() override {
        ParamModelTest::SetUp();
        model->SetSampleRate(31250.0f);
        model->AddListener(&prec);
    }
    // Runs in the reverse order of SetUp: the listener must be taken off while the model is still
    // there.
    void TearDown() override {
        model->RemoveListener(&prec);
        ParamModelTest::TearDown();
    }
    PROG& Prog(int track) { return *model->GetTgProgDataPtr(track); }
    // The copy that is played. A setter has to reach both this and the record returned by Prog, so
    // several tests compare the two.
    PROG& Sounding(int track) { return CombiExProg(*model->GetSoundingBuffer(), track); }
    // The final true marks the change as coming from the editor, which is a condition for linked
    // editing. Tests that must move one oscillator alone call SetProgramParameter with false
    // instead.
    void Set(long track, long id, long sub, long value) { model->SetProgramParameter(track, id, sub, value, nullptr, true); }
    long Get(long track, long id, long sub = 0) { return model->GetProgramParameter(track, id, sub, nullptr); }
    // Writes the part's offset byte directly, without notifications. Negative offsets are stored
    // in two's complement: -30 becomes 0xE2. The record is looked up through the effective mode,
    // so after a mode change the offset has to be set again.
    void SetOffset(long track, std::size_t mainByte, int offset) {
        model->GetPartRecord(model->GetEffectiveMode(), track)->b[mainByte] = static_cast<uint8_t>(offset);
    }
    size_t SoundOffs(int timbre) const {
        return static_cast<size_t>(std::count(model->soundOffs.begin(), model->soundOffs.end(), timbre));
    }

    ProgRecorder prec;
};

// --- Oscillators ----------------------------------------------------------------------------

TEST_F(ProgParamSettersTest, OscModeSameValueSilencesNothing) {
    const long mode = Get(2, 0);
    model->soundOffs.clear();
    Set(2, 0, mode, 0);
    EXPECT_EQ(SoundOffs(2), 0u);
    // Nothing is silenced, but listeners are still told, with the new and the old mode equal.
    EXPECT_EQ(prec.notes.back(), Note("OscMode", 2, mode, mode, 0, 0));
}

TEST_F(ProgParamSettersTest, OscModeChangeSilencesConvertsBusesAndPushesTheInsertEffect) {
    struct Case {
        int mode;
        bool busConversion;
    };
    // Multi and Combi run the same steps; just the bus conversion differs, because there the bus
    // belongs to the combination's timbre.
    for (Case c : {Case{CN6Host::kModeMulti, false}, Case{CN6Host::kModeCombi, true}}) {
        model->SetMode(c.mode, false);
        const long t = 3;
        // A two-oscillator program with its easy-edit page on oscillator 2,
        // routed to bus 1, and an insert effect that routes a drum kit by 1.
        Set(t, 0, 1, 0);
        model->SetCurEasyEditVdfCutoffResonanceNum(t, 1);
        model->SetCurEasyEditVdfEgNum(t, 1);
        model->SetCurEasyEditVdaEgNum(t, 1);
        if (c.mode == CN6Host::kModeCombi) SetTimbreABOutBus(CombiTimbre(*model->GetCombiRecord(), t), 1);
        Prog(t).b[ProgOfs::InsertFx + 8] |= 0x10;
        TIMBRE& sounding = CombiExTimbre(*model->GetSoundingBuffer(), t);
        // A marker value: if it is still 5 after the change, no bus conversion touched this send.
        sounding.b[TimbreOfs::Send1] = 5;
        // Clearing both lists here leaves out the setup's own edits, so the single sound-off
        // expected below belongs to the mode change.
        model->soundOffs.clear();
        prec.notes.clear();

        Set(t, 0, 2, 0);  // to a drum kit

        EXPECT_EQ(SoundOffs(t), 1u) << c.mode;
        EXPECT_EQ(Prog(t).b[ProgOfs::OscMode], 2);
        EXPECT_EQ(Sounding(t).b[ProgOfs::OscMode], 2);
        // The three easy-edit pages were left on oscillator 2 and must fall back to the first, as
        // a drum kit has no second oscillator to show.
        EXPECT_EQ(model->GetCurEasyEditVdfCutoffResonanceNum(t), 0);
        EXPECT_EQ(model->GetCurEasyEditVdfEgNum(t), 0);
        EXPECT_EQ(model->GetCurEasyEditVdaEgNum(t), 0);
        EXPECT_EQ(sounding.b[TimbreOfs::Send1], c.busConversion ? 99 : 5) << c.mode;
        EXPECT_EQ(model->GetInsertFx(t)->GetRequestedRouting(), 1) << "drum routing pushed";
        EXPECT_EQ(prec.notes.back(), Note("OscMode", t, 2, 1, 0, 0));

        Set(t, 0, 0, 0);  // back to one oscillator: a series insert again
        EXPECT_EQ(model->GetInsertFx(t)->GetRequestedRouting(), 2);
    }
}

TEST_F(ProgParamSettersTest, AssignAndHoldByteRules) {
    const long t = 1;
    struct Case {
        long id, sub, value;
        uint8_t before;
        uint8_t after;
        size_t silenced;
    };
    // Worked through for two rows: 0xFF with sub 1 keeps bits 1, 4 and 6 and stores bit 0 as 1,
    // giving 0x53; bit 0 was set before, so nothing is silenced. 0xFD loses bits 2, 3, 5 and 7,
    // leaving 0x51, and the toggle sets bit 1, giving 0x53 with one sound-off.
    const Case cases[] = {
        {1, 5, 0, 0x00, 0x01, 1},   // sub 5 stores 1 and silences
        {1, -3, 9, 0x01, 0x00, 1},  // sub -3 stores 0
        {1, 0, 1, 0x00, 0x00, 0},   // only the sub slot counts; no change, no silence
        {1, 1, 0, 0xFF, 0x53, 0},   // bits 2, 3, 5 and 7 cleared, 1, 4 and 6 kept
        {2, 0, 0, 0x00, 0x02, 1},   // hold toggles whatever the slots
        {2, 7, 7, 0x02, 0x00, 1},
        {2, 0, 0, 0xFD, 0x53, 1},
    };
    for (const Case& c : cases) {
        // Written straight into the record so that the row starts from a known byte without a
        // setter silencing anything first.
        Prog(t).b[ProgOfs::AssignHold] = c.before;
        model->soundOffs.clear();
        Set(t, c.id, c.sub, c.value);
        EXPECT_EQ(Prog(t).b[ProgOfs::AssignHold], c.after) << c.id << " " << c.sub << " " << int(c.before);
        EXPECT_EQ(SoundOffs(t), c.silenced) << c.id << " " << c.sub;
    }
}

TEST_F(ProgParamSettersTest, DrumKeyFields) {
    const long t = 4;
    model->SetCurDrumSampleIndex(t, 200);
    EXPECT_EQ(model->GetCurDrumSampleIndex(t), 127);
    EXPECT_EQ(prec.notes.back(), Note("CurDrumKey", t, 127, 0, 0, 0));
    model->SetCurDrumSampleIndexString(t, "  -5x");
    // The text parses as -5, since the blanks are skipped and the x ends the number, and is then
    // raised to 0. A null string, further down, leaves the selection at 64.
    EXPECT_EQ(model->GetCurDrumSampleIndex(t), 0);
    model->SetCurDrumSampleIndexString(t, " +64");
    EXPECT_EQ(model->GetCurDrumSampleIndex(t), 64);
    model->SetCurDrumSampleIndexString(t, nullptr);
    EXPECT_EQ(model->GetCurDrumSampleIndex(t), 64);
    model->SetCurDrumSampleIndex(t, 127);

    // Key 127 is the last one in the kit, so a wrong key offset would land on other data and miss
    // these bytes.
    const std::size_t key = ProgOfs::DrumKit + DrumKitOfs::Key(127);
    // The upper four bits are set beforehand to show that the two note flags are changed without
    // disturbing the rest of the byte.
    Prog(t).b[key + DrumKeyOfs::NoteFlags] = 0xF0;
    struct Case {
        long id, value, read;
        std::size_t field;
        uint8_t stored;
    };
    // The rows build on one another: the flag byte goes 0xF0, 0xF2, 0xF3, 0xF1, so their order
    // matters. Level and tune are signed bytes, so -99 is stored as 0x9D and -120 as 0x88.
    const Case cases[] = {
        {11, -120, -99, DrumKeyOfs::InstLevel, 0x9D},
        {9, 300, 127, DrumKeyOfs::InstKey, 127},
        {10, -121, -120, DrumKeyOfs::InstTune, 0x88},
        {13, 101, 100, DrumKeyOfs::InstPan, 100},
        {18, 2, 1, DrumKeyOfs::BusSelect, 1},
        {19, 128, 127, DrumKeyOfs::DrumSampleGroup, 127},
        {16, 1, 1, DrumKeyOfs::NoteFlags, 0xF2},  // note on: bit 1 only
        {17, 5, 1, DrumKeyOfs::NoteFlags, 0xF3},  // note off: bit 0 only
        {16, 0, 0, DrumKeyOfs::NoteFlags, 0xF1},
    };
    for (const Case& c : cases) {
        Set(t, c.id, 0, c.value);
        EXPECT_EQ(Prog(t).b[key + c.field], c.stored) << c.id;
        EXPECT_EQ(Get(t, c.id), c.read) << c.id;
    }
    EXPECT_EQ(prec.Count("InstLevel"), 1u);
    // The selected key, not the id, says which key is read.
    model->SetCurDrumSampleIndex(t, 3);
    // Key 3 still has its own level, which shows that the edits above went to key 127 alone.
    EXPECT_NE(Get(t, 11), -99);
    // The index itself is never a program value.
    EXPECT_EQ(Get(t, 8), 0);
    const PROG before = Prog(t);
    prec.notes.clear();
    Set(t, 8, 9, 9);
    // Id 8 names the selection, which is editor state, so setting it must leave the whole program
    // unchanged and tell nobody.
    EXPECT_EQ(std::memcmp(before.b, Prog(t).b, sizeof(PROG)), 0);
    EXPECT_TRUE(prec.notes.empty());
}

TEST_F(ProgParamSettersTest, KeyboardChaseSelectsTheDrumKey) {
    const long t = model->GetCurTrackNum();
    // The channel is taken from the sounding buffer so that the note sent below really reaches
    // this track.
    const int ch = TimbreMidiCh(CombiExTimbre(*model->GetSoundingBuffer(), static_cast<int>(t)));
    model->SetCurDrumEditKbdChaseOnOff(t, 1);
    Set(t, 3, -1, 0);  // oscillator 1 an octave down
    model->MidiInProc(static_cast<uint8_t>(0x90 | ch), 60, 100, 0);
    model->DecodeEvents();
    // With one octave down, note 60 selects key 48, plus track parameter 16 and global parameter
    // 9. Those two are read, not taken to be 0, so the test holds for other defaults as well.
    EXPECT_EQ(model->GetCurDrumSampleIndex(t), 60 - 12 + model->GetTrackParameter(t, 16, 0, nullptr) +
                                                   model->GetGlobalParameter(9, 0, nullptr));
    model->SetCurDrumEditKbdChaseOnOff(t, 0);
    model->MidiInProc(static_cast<uint8_t>(0x90 | ch), 70, 100, 0);
    model->DecodeEvents();
    // With the chase off, the second note must not move the selection.
    EXPECT_NE(model->GetCurDrumSampleIndex(t), 70 - 12);
}

// --- MGs -------------------------------------------------------------------------------------

TEST_F(ProgParamSettersTest, MgShapeSwitchesAndSync) {
    const long t = 5;
    const std::size_t shape = ProgOfs::MgField(0, ProgMgOfs::Shape);
    Prog(t).b[shape] = 0x38;  // osc 1 bit and the two unused bits set
    Set(t, 22, 2, 0);         // OscSelect 2: oscillator 2 only
    // 0x38 has bits 3, 4 and 5 set. Choosing oscillator 2 clears all three and sets bit 6, hence
    // 0x40.
    EXPECT_EQ(Prog(t).b[shape], 0x40);
    EXPECT_EQ(Get(t, 22), 2);
    Prog(t).b[shape] |= 0x98;
    Set(t, 21, 9, 0);  // WaveForm clamps to 5, keeps bits 5-7, clears 3-4
    // The byte was 0xD8 before the call: its top three bits stay as 0xC0, bits 3 and 4 go, and the
    // clamped wave 5 fills the low bits.
    EXPECT_EQ(Prog(t).b[shape], 0xC5);
    EXPECT_EQ(Get(t, 21), 5);
    Set(t, 23, 0, 0);  // KeySync ignores both slots and toggles
    EXPECT_EQ(Get(t, 23), 0);
    Set(t, 23, 1, 1);
    EXPECT_EQ(Get(t, 23), 1);

    for (long sw : {20L, 38L}) {
        const long before = Get(t, sw);
        Set(t, sw, 1, 1);
        Set(t, sw, 1, 1);
        Set(t, sw, 0, 0);
        // Three calls with mixed arguments are an odd number of toggles, so id 20 ends inverted
        // whatever the arguments were. Id 38 always answers 0, so its state is checked in the
        // editor record below.
        EXPECT_EQ(Get(t, sw), sw == 20 ? 1 - before : 0) << sw;
    }
    EXPECT_EQ(prec.Count("PitchMgSw"), 3u);
    const tagN6ProgParam* edit = model->GetProgDataPtr(t);
    EXPECT_EQ(ProgParamMgSw(*edit, 2), 1) << "the VDA MG switch toggles though it reads 0";
}

TEST_F(ProgParamSettersTest, MgFrequencyFollowsTheTempoSyncByte) {
    const long t = 6;
    const std::size_t sync = ProgOfs::MgField(1, ProgMgOfs::TempoSync);
    // Sync is off to begin with, so id 35 goes to the free-running frequency with its limit of 99.
    // The multiplier byte is preset to 4 so that a stray write would be noticed.
    Prog(t).b[sync] = 0;
    Prog(t).b[ProgOfs::MgField(1, ProgMgOfs::SyncFrequency)] = 4;
    Set(t, 35, 0, 120);
    EXPECT_EQ(Prog(t).b[ProgOfs::MgField(1, ProgMgOfs::Frequency)], 99);
    EXPECT_EQ(Get(t, 35), 99);
    Set(t, 33, 0, 0);  // tempo sync on
    EXPECT_EQ(Prog(t).b[sync], 1);
    Set(t, 35, 0, 120);
    // The same id and value now land in the multiplier byte, whose limit is 15, while the
    // free-running 99 stays for when sync is turned off. The getter follows the same switch.
    EXPECT_EQ(Prog(t).b[ProgOfs::MgField(1, ProgMgOfs::SyncFrequency)], 15);
    EXPECT_EQ(Prog(t).b[ProgOfs::MgField(1, ProgMgOfs::Frequency)], 99);
    EXPECT_EQ(Get(t, 35), 15);
    Set(t, 34, 12, 0);  // base note clamps to 9
    EXPECT_EQ(Get(t, 34), 9);
    // Changing the base note must refresh the engine at once; base note 9 with byte 15 is one
    // thirty-second note.
    EXPECT_EQ(model->GetTG().GetMgPhaseCoef(1, t), int(660.0f * CN6Host::CalcMgPhaseCoef(9, 15, 120.0f, 31250.0f)));
    Prog(t).b[sync] = 7;  // any non-zero byte toggles to 0
    Set(t, 33, 1, 1);
    EXPECT_EQ(Get(t, 33), 0);
}

TEST_F(ProgParamSettersTest, TempoSyncUpdatesTheDurationEveryTime) {
    const long t = 2;
    Prog(t).b[ProgOfs::MgField(0, ProgMgOfs::BaseNote)] = 3;
    Prog(t).b[ProgOfs::MgField(0, ProgMgOfs::SyncFrequency)] = 15;
    const long before = Get(t, 24);
    owner.tempo = 120.0f;
    Set(t, 24, 0, 0);
    EXPECT_EQ(model->GetTG().GetMgPhaseCoef(0, t), int(660.0f * (65536.0f / 15625.0f)));
    owner.tempo = 240.0f;
    // The second call turns the switch back, yet it must still recompute with the new tempo. If
    // just one direction refreshed the engine, one of the two coefficients would be stale.
    Set(t, 24, 0, 0);
    EXPECT_EQ(model->GetTG().GetMgPhaseCoef(0, t), int(660.0f * (65536.0f / 7812.5f)));
    EXPECT_EQ(Get(t, 24), before);
    EXPECT_EQ(prec.Count("PitchMgTempoSync"), 2u);
}

// --- Plain values -------------------------------------------------------------------------------

TEST_F(ProgParamSettersTest, PlainValuesClampAndStoreTheirByte) {
    const long t = 0;
    struct Case {
        long id, sub, value, read;
        std::size_t byte;
        uint8_t stored;
    };
    // Most rows pass the number in value, but id 4 reads sub, where 2 is held to 1. Signed fields
    // store two's complement after clamping: a bend of -20 becomes -12, stored as 0xF4. Negative
    // input to an unsigned level, such as -5 for id 138, becomes 0.
    const Case cases[] = {
        {53, 0, 15, 12, ProgOfs::PitchBend, 12},
        {53, 0, -20, -12, ProgOfs::PitchBend, 0xF4},
        {51, 0, -50, -50, ProgOfs::AfterTouchVdaAmplitude, 0xCE},
        {52, 0, 70, 70, ProgOfs::AfterTouchVdaMg, 70},
        {60, 0, 7, 3, ProgOfs::ControlVdaMgFreq, 3},
        {47, 5, 0, 0, ProgOfs::AfterTouchPitch, 0},  // the sub slot is not read
        {64, 0, 120, 99, ProgOfs::Osc(0, ProgOscOfs::PitchEgDecayTime), 99},
        {74, 0, -100, -99, ProgOfs::Osc(1, ProgOscOfs::PitchEgReleaseLevel), 0x9D},
        {112, 0, -120, -99, 142, 0x9D},  // Vdf2EgAttackLevel
        {151, 0, -99, -99, 152, 0x9D},   // Vda2AmpVelocitySens
        {138, 0, -5, 0, 119, 0},         // Vda1EgSustainLevel: amplifier levels are unsigned
        {80, 0, 200, 127, 94, 127},      // Vdf1KbdTrackCenter
        {7, 0, 120, 99, ProgOfs::Osc2DelayStart, 99},
        {5, 0, -13, -12, ProgOfs::Osc2Interval, 0xF4},
        {4, 2, 0, 1, ProgOfs::Osc2Octave, 1},
        {27, 0, 100, 99, ProgOfs::MgField(0, ProgMgOfs::Delay), 99},
        {46, 0, -1, 0, ProgOfs::MgField(2, ProgMgOfs::Intensity), 0},
    };
    for (const Case& c : cases) {
        // Taken before the setter runs, so the row for id 51 can show that writing the amplitude
        // byte leaves the MG byte alone.
        const uint8_t neighbour = Prog(t).b[ProgOfs::AfterTouchVdaMg];
        Set(t, c.id, c.sub, c.value);
        EXPECT_EQ(Prog(t).b[c.byte], c.stored) << c.id;
        // An edit that reached the record but not the sounding copy would be saved yet not heard.
        EXPECT_EQ(Sounding(t).b[c.byte], c.stored) << c.id;
        EXPECT_EQ(Get(t, c.id), c.read) << c.id;
        if (c.id == 51) {
            EXPECT_EQ(Prog(t).b[ProgOfs::AfterTouchVdaMg], neighbour);
        }
    }
    // Plain filter and amplifier values are copied into the editor record.
    EXPECT_EQ(model->GetProgDataPtr(t)->b[1102], 127);
    EXPECT_EQ(model->GetProgDataPtr(t)->b[1171], 0x9D);
}

TEST_F(ProgParamSettersTest, PolarityEncodings) {
    const long t = 3;
    struct Case {
        long id;
        std::size_t progByte, editByte;
        uint8_t progBefore, editBefore;
        long value;
        uint8_t progAfter, editAfter;
        long read;
    };
    // Program and editor encode the same choice differently. In the program, 0 sets both bits and
    // 2 the lower one; in the editor, 0 sets the lower one and 2 both; 1 clears both in either. So
    // 0 turns 0xDD into 0xFF in the program and 0xDF in the editor, and neither byte can be copied
    // from the other.
    const Case cases[] = {
        // VDF 1 keyboard tracking, decay time: bits 1 and 5.
        {95, 121, 1132, 0x00, 0x00, 0, 0x22, 0x02, 0},
        {95, 121, 1132, 0xDD, 0xDD, 0, 0xFF, 0xDF, 0},
        {95, 121, 1132, 0xFF, 0xFF, 1, 0xDD, 0xDD, 1},
        {95, 121, 1132, 0x00, 0x00, 2, 0x02, 0x22, 2},
        {95, 121, 1132, 0x22, 0x5A, 3, 0x00, 0x5A, 1},  // out of range: program off, editor kept
        {95, 121, 1132, 0x22, 0x5A, -1, 0x00, 0x5A, 1},
        // VDA 1 velocity sensitivity, release time: bits 3 and 7.
        {147, 124, 1135, 0xFF, 0x00, 2, 0x7F, 0x88, 2},
        // VDF 2 velocity sensitivity, attack time: bits 0 and 4.
        {123, 163, 1185, 0x00, 0x00, 0, 0x11, 0x01, 0},
        // VDA 2 keyboard tracking, slope time: bits 2 and 6.
        {163, 164, 1186, 0x00, 0x00, 2, 0x04, 0x44, 2},
    };
    for (const Case& c : cases) {
        // Both bytes are preset directly because they may differ, and the bits outside the pair
        // must come through unchanged.
        Prog(t).b[c.progByte] = c.progBefore;
        model->GetProgDataPtr(t)->b[c.editByte] = c.editBefore;
        prec.notes.clear();
        Set(t, c.id, 0, c.value);
        EXPECT_EQ(Prog(t).b[c.progByte], c.progAfter) << c.id << " " << c.value;
        EXPECT_EQ(model->GetProgDataPtr(t)->b[c.editByte], c.editAfter) << c.id << " " << c.value;
        EXPECT_EQ(Get(t, c.id), c.read) << c.id << " " << c.value;
        if (c.id == 95) {
            // Listeners get the value as passed in, even when it is out of range: 3 is told as 3
            // although the getter then answers 1.
            EXPECT_EQ(prec.notes.back(), Note("Vdf1KbdPolDecay", t, c.value, 0, 0, 0));
        }
    }
}

TEST_F(ProgParamSettersTest, ResonanceEncodingAndSwitch) {
    const long t = 1;
    tagN6ProgParam* edit = model->GetProgDataPtr(t);
    PROG* prog = model->GetTgProgDataPtr(t);
    tagN6ProgOrgParam* org = model->GetOrgRecord(model->GetEffectiveMode(), t);
    // With no offset the entered and the effective resonance are the same, so both subs read 20
    // below.
    SetOffset(t, MainOfs::Resonance, 0);
    // Bit 7 set means switched off and the low seven bits hold the resonance, so turning the
    // filter's resonance off does not lose its value.
    prog->b[93] = 0x80 | 20;  // switched off, resonance 20
    org->b[4] = 0x80 | 20;
    EXPECT_EQ(Get(t, 78), 0);
    EXPECT_EQ(Get(t, 79, 1), 20);
    EXPECT_EQ(Get(t, 79, 0), 20);

    model->soundOffs.clear();
    // The setters of ids 78 and 79 are called directly with the editor and program records. Any
    // non-zero value means on, and only a real change silences the track.
    model->SetProgParamVdf1ResonanceSw(edit, prog, t, 78, 0, 0, nullptr);  // already off
    EXPECT_EQ(SoundOffs(t), 0u);
    model->SetProgParamVdf1ResonanceSw(edit, prog, t, 78, 0, 5, nullptr);  // on: bit 7 cleared
    EXPECT_EQ(SoundOffs(t), 1u);
    EXPECT_EQ(prog->b[93], 20);
    EXPECT_EQ(org->b[4], 20);
    EXPECT_EQ(Get(t, 78), 1);
    EXPECT_EQ(prec.notes.back(), Note("Vdf1ResonanceSw", t, 1, 0, 0, 0));

    // The resonance keeps the switch bit of both bytes.
    SetOffset(t, MainOfs::Resonance, 10);
    model->SetProgParamVdf1ResonanceSw(edit, prog, t, 78, 0, 0, nullptr);
    model->SetProgParamVdf1Resonance(edit, prog, t, 79, 0, 120, nullptr);
    // Entered 120 is held to 99, and adding the offset of 10 is held to 99 as well.
    EXPECT_EQ(prog->b[93], 0x80 | 99);
    EXPECT_EQ(org->b[4], 0x80 | 99);
    model->SetProgParamVdf1Resonance(edit, prog, t, 79, 0, 30, nullptr);
    // The program byte gets the effective 30 + 10, with the switch bit kept. Sub 0 returns the
    // entered 30 and sub 1 the effective 40.
    EXPECT_EQ(prog->b[93], 0x80 | 40);
    EXPECT_EQ(Get(t, 79, 0), 30);
    EXPECT_EQ(Get(t, 79, 1), 40);
}

TEST_F(ProgParamSettersTest, OffsettableValuesAndTheVdaBalanceRule) {
    const long t = 5;
    struct Case {
        long id;
        std::size_t mainByte;
        int offset;
        long org, effective;
        std::size_t byte;
        const char* note;
    };
    // Effective is entered plus offset, held to 0..99: 90 + 20 gives 99 and 10 - 30 gives 0. The
    // oscillator balance is added to oscillator 1 but subtracted from oscillator 2, so with 30 a
    // level of 80 becomes 99 on the first and 50 on the second.
    const Case cases[] = {
        {77, MainOfs::VdfCutoff, -30, 99, 69, 92, "Vdf1Cutoff"},  // 120 is clamped to 99 first
        {102, MainOfs::VdfCutoff, 20, 90, 99, 133, "Vdf2Cutoff"},
        {102, MainOfs::VdfCutoff, -30, 10, 0, 133, "Vdf2Cutoff"},
        {127, MainOfs::OscBalance, 30, 80, 99, 108, "Vda1OscLevel"},  // balance raises oscillator 1
        {148, MainOfs::OscBalance, 30, 80, 50, 149, "Vda2OscLevel"},  // and lowers oscillator 2
        {148, MainOfs::OscBalance, 30, 10, 0, 149, "Vda2OscLevel"},
        {139, MainOfs::ReleaseTime, -5, 40, 35, 120, nullptr},
        {111, MainOfs::AttackTime, 7, 40, 47, 141, nullptr},
    };
    for (const Case& c : cases) {
        SetOffset(t, c.mainByte, c.offset);
        // For id 77 the raw 120 goes in, so the offset of -30 must be applied to the clamped 99,
        // giving 69 and not 90.
        Set(t, c.id, 0, c.id == 77 ? 120 : c.org);
        EXPECT_EQ(Get(t, c.id, 0), c.org) << c.id;
        EXPECT_EQ(Get(t, c.id, 1), c.effective) << c.id;
        // The program holds the effective value; the entered one is kept apart, or it could not be
        // recovered once an offset had clamped it.
        EXPECT_EQ(Prog(t).b[c.byte], c.effective) << c.id;
        if (c.note) {
            EXPECT_EQ(prec.notes.back(), Note(c.note, t, c.org, c.effective, 0, 0)) << c.id;
        }
    }
    // In Global mode the org values of the mode before it answer.
    model->SetMode(CN6Host::kModeMulti, false);
    // Set after the mode change because the offset belongs to the part record of the mode in
    // force.
    SetOffset(t, MainOfs::VdfCutoff, 0);
    Set(t, 77, 0, 33);
    model->SetMode(CN6Host::kModeGlobal, false);
    EXPECT_EQ(Get(t, 77, 0), 33);
}

// --- Linked editing -----------------------------------------------------------------------------

class LinkedEditTest : public ProgParamSettersTest {
protected:
    static constexpr long kTrack = 2;
    // Meets the conditions for linking: page 4, link on, two oscillators. The cutoffs start at 50
    // and 90 through unlinked edits, and the offsets are 0, so entered and effective values agree
    // and the margin sums below are exact.
    void SetUp() override {
        ProgParamSettersTest::SetUp();
        for (std::size_t b : {MainOfs::VdfCutoff, MainOfs::AttackTime, MainOfs::ReleaseTime}) SetOffset(kTrack, b, 0);
        model->SetPage(4, false);
        model->SetCurEasyEditLink(kTrack, 1);
        model->SetProgramParameter(kTrack, 0, 1, 1, nullptr, false);  // two oscillators
        model->SetProgramParameter(kTrack, 77, 0, 50, nullptr, false);
        model->SetProgramParameter(kTrack, 102, 0, 90, nullptr, false);
    }
};

TEST_F(LinkedEditTest, TheOtherOscillatorMovesThroughItsMargin) {
    struct Step {
        long osc1;
        long osc2;
        long margin;
    };
    // The margin follows oscillator 1's change without a limit while the stored cutoff stops at
    // 99. From 50 to 70 the margin goes from 90 to 110; back at 60 it is 100, and at 50 it is 90
    // again. Without it the first step would have lost the distance of 40 for good.
    for (Step s : {Step{70, 99, 110}, Step{60, 99, 100}, Step{50, 90, 90}}) {
        Set(kTrack, 77, s.osc1, s.osc1);
        EXPECT_EQ(Get(kTrack, 77), s.osc1);
        EXPECT_EQ(Get(kTrack, 102), s.osc2) << s.osc1;
        EXPECT_EQ(model->GetProgParamMargin(1), s.margin) << s.osc1;
    }
}

TEST_F(LinkedEditTest, AnotherPointOrOscillatorReloadsTheMargins) {
    Set(kTrack, 77, 70, 70);  // osc 2 to 99, margin 110
    Set(kTrack, 79, 30, 30);  // resonance: ignored upstream
    EXPECT_EQ(model->GetProgParamMargin(1), 110);
    Set(kTrack, 102, 95, 95);  // osc 2's cutoff: margins reloaded (70, 99), osc 1 moves by -4
    // The reload sets margin 1 to the stored 99, dropping the old 110. Going to 95 is a step of
    // -4, so oscillator 1's margin goes from 70 to 66.
    EXPECT_EQ(model->GetProgParamMargin(0), 66);
    EXPECT_EQ(Get(kTrack, 77), 66);

    // Partners keep the margins: attack time then attack level.
    model->SetProgramParameter(kTrack, 86, 0, 10, nullptr, false);
    model->SetProgramParameter(kTrack, 111, 0, 95, nullptr, false);
    Set(kTrack, 86, 20, 20);
    // Oscillator 1 moved from 10 to 20, so the margin is 95 + 10 = 105 and the stored attack time
    // stops at 99.
    EXPECT_EQ(Get(kTrack, 111), 99);
    EXPECT_EQ(model->GetProgParamMargin(1), 105);
    Set(kTrack, 87, 0, 0);
    EXPECT_EQ(model->GetProgParamMargin(1), 105) << "partner edit keeps the margins";
    Set(kTrack, 88, 49, 49);
    EXPECT_EQ(model->GetProgParamMargin(1), Get(kTrack, 113)) << "another group reloads";

    // The amplifier release time has no partner; two edits in a row keep it.
    model->SetProgramParameter(kTrack, 139, 0, 90, nullptr, false);
    model->SetProgramParameter(kTrack, 160, 0, 95, nullptr, false);
    Set(kTrack, 139, 99, 99);
    Set(kTrack, 139, 90, 90);
    // Up by 9 and down by 9: the margin goes from 95 to 104 and back to 95. A reload between the
    // two edits would have started from the clamped 99 and ended at 90.
    EXPECT_EQ(Get(kTrack, 160), 95);
    EXPECT_EQ(model->GetProgParamMargin(1), 95);
}

TEST_F(LinkedEditTest, NothingIsLinkedOutsideItsConditions) {
    struct Case {
        const char* what;
        long oscMode;
        int page;
        long link;
        bool fromEditor;
    };
    // Each case breaks a single condition and meets the others, so a failure names the condition
    // that was not honoured.
    for (Case c : {Case{"host", 1, 4, 1, false}, Case{"one oscillator", 0, 4, 1, true},
                   Case{"drum kit", 2, 4, 1, true}, Case{"other page", 1, 3, 1, true},
                   Case{"link off", 1, 4, 0, true}}) {
        model->SetProgramParameter(kTrack, 0, c.oscMode, c.oscMode, nullptr, false);
        model->SetPage(c.page, false);
        model->SetCurEasyEditLink(kTrack, c.link);
        // Puts oscillator 2 back to 90 before the step from 50 to 70. If the edit were linked, the
        // value would become 99.
        model->SetProgramParameter(kTrack, 102, 0, 90, nullptr, false);
        model->SetProgramParameter(kTrack, 77, 0, 70, nullptr, c.fromEditor);
        EXPECT_EQ(Get(kTrack, 102), 90) << c.what;
        // Returns oscillator 1 to 50, unlinked, so the next case makes the same step.
        model->SetProgramParameter(kTrack, 77, 0, 50, nullptr, false);
    }
    // An unlinked id changes only itself.
    model->SetProgramParameter(kTrack, 0, 1, 1, nullptr, false);
    // The conditions are met again here, so just the choice of id can keep the second oscillator
    // still.
    model->SetPage(4, false);
    model->SetCurEasyEditLink(kTrack, 1);
    const long other = Get(kTrack, 105);
    Set(kTrack, 80, 64, 64);
    EXPECT_EQ(Get(kTrack, 105), other);
}

TEST_F(LinkedEditTest, ModeChangeResetsTheMarginsOfTheCurrentTrack) {
    Set(kTrack, 77, 70, 70);
    // Confirms that the margin has run past the stored 99; otherwise the reset below could pass
    // without having done anything.
    ASSERT_EQ(model->GetProgParamMargin(1), 110);
    model->SetMode(CN6Host::kModeMulti, false);
    // Asked for after the mode change, because the current track need not be the one edited above.
    const long cur = model->GetCurTrackNum();
    EXPECT_EQ(model->GetProgParamMargin(0), Get(cur, 77));
    EXPECT_EQ(model->GetProgParamMargin(1), Get(cur, 102));
}

}  // namespace
