// Program, drum-kit and insert-effect records: every accessor writes exactly
// its documented bytes in the documented order.
#include "model/data/PROG.h"

#include "tests/model/data/RecordTestUtil.h"

using n6rectest::CheckFieldCases;
using n6rectest::FieldCase;
using n6rectest::ZeroRecord;

namespace {

// A row gives a name, a setter call, the matching getter, the value that getter must return, the
// byte offset in the record and the bytes expected from that offset on. Offsets and bytes are
// literals rather than taken from the accessors, so a setter and getter that agree with each other
// on a wrong byte still fail. When a field moves, its offset here has to be changed by hand.
TEST(ProgRecord, CoreFieldsLandOnTheirBytes)
{
    // Signed fields are stored as one byte in two's complement: -12 becomes 256 - 12 = 244 = 0xF4,
    // and -99 becomes 157 = 0x9D. Their getters must sign-extend, or -12 would come back as 244.
    // Assign and Hold share byte 14 as bits 0 and 1, which is why both rows name the same offset.
    CheckFieldCases<PROG>({
        {"OscMode", [](PROG& p) { SetProgOscMode(p, 2); }, [](const PROG& p) { return ProgOscMode(p); }, 2, 13, {2}},
        {"Assign", [](PROG& p) { SetProgAssign(p, true); }, [](const PROG& p) { return ProgAssign(p); }, 1, 14, {0x01}},
        {"Hold", [](PROG& p) { SetProgHold(p, true); }, [](const PROG& p) { return ProgHold(p); }, 1, 14, {0x02}},
        {"Osc1MsBank", [](PROG& p) { SetProgOsc1MsBank(p, 7); }, [](const PROG& p) { return ProgOsc1MsBank(p); }, 7, 15, {7}},
        {"Osc1MsNumber", [](PROG& p) { SetProgOsc1MsNumber(p, 98); }, [](const PROG& p) { return ProgOsc1MsNumber(p); }, 98, 16, {98}},
        {"Osc1Octave", [](PROG& p) { SetProgOsc1Octave(p, -1); }, [](const PROG& p) { return ProgOsc1Octave(p); }, -1, 17, {0xFF}},
        {"Osc2MsBank", [](PROG& p) { SetProgOsc2MsBank(p, 3); }, [](const PROG& p) { return ProgOsc2MsBank(p); }, 3, 18, {3}},
        {"Osc2MsNumber", [](PROG& p) { SetProgOsc2MsNumber(p, 44); }, [](const PROG& p) { return ProgOsc2MsNumber(p); }, 44, 19, {44}},
        {"Osc2Octave", [](PROG& p) { SetProgOsc2Octave(p, 1); }, [](const PROG& p) { return ProgOsc2Octave(p); }, 1, 20, {1}},
        {"Osc2Interval", [](PROG& p) { SetProgOsc2Interval(p, -12); }, [](const PROG& p) { return ProgOsc2Interval(p); }, -12, 21, {0xF4}},
        {"Osc2Detune", [](PROG& p) { SetProgOsc2Detune(p, -50); }, [](const PROG& p) { return ProgOsc2Detune(p); }, -50, 22, {0xCE}},
        {"Osc2DelayStart", [](PROG& p) { SetProgOsc2DelayStart(p, 99); }, [](const PROG& p) { return ProgOsc2DelayStart(p); }, 99, 23, {99}},
        {"AfterTouchPitch", [](PROG& p) { SetProgAfterTouchPitch(p, -12); }, [](const PROG& p) { return ProgAfterTouchPitch(p); }, -12, 45, {0xF4}},
        {"AfterTouchPitchMg", [](PROG& p) { SetProgAfterTouchPitchMg(p, 99); }, [](const PROG& p) { return ProgAfterTouchPitchMg(p); }, 99, 46, {99}},
        {"AfterTouchVdfCutoff", [](PROG& p) { SetProgAfterTouchVdfCutoff(p, -99); }, [](const PROG& p) { return ProgAfterTouchVdfCutoff(p); }, -99, 47, {0x9D}},
        {"AfterTouchVdfMg", [](PROG& p) { SetProgAfterTouchVdfMg(p, 12); }, [](const PROG& p) { return ProgAfterTouchVdfMg(p); }, 12, 48, {12}},
        {"AfterTouchVdaMg", [](PROG& p) { SetProgAfterTouchVdaMg(p, 13); }, [](const PROG& p) { return ProgAfterTouchVdaMg(p); }, 13, 49, {13}},
        {"AfterTouchVdaAmplitude", [](PROG& p) { SetProgAfterTouchVdaAmplitude(p, -50); }, [](const PROG& p) { return ProgAfterTouchVdaAmplitude(p); }, -50, 50, {0xCE}},
        {"PitchBend", [](PROG& p) { SetProgPitchBend(p, 12); }, [](const PROG& p) { return ProgPitchBend(p); }, 12, 51, {12}},
        {"VdfSweepInt", [](PROG& p) { SetProgVdfSweepInt(p, -1); }, [](const PROG& p) { return ProgVdfSweepInt(p); }, -1, 52, {0xFF}},
        {"ControlPitchMgInt", [](PROG& p) { SetProgControlPitchMgInt(p, 21); }, [](const PROG& p) { return ProgControlPitchMgInt(p); }, 21, 53, {21}},
        {"ControlPitchMgFreq", [](PROG& p) { SetProgControlPitchMgFreq(p, 3); }, [](const PROG& p) { return ProgControlPitchMgFreq(p); }, 3, 54, {3}},
        {"ControlVdfMgInt", [](PROG& p) { SetProgControlVdfMgInt(p, 22); }, [](const PROG& p) { return ProgControlVdfMgInt(p); }, 22, 55, {22}},
        {"ControlVdfMgFreq", [](PROG& p) { SetProgControlVdfMgFreq(p, 2); }, [](const PROG& p) { return ProgControlVdfMgFreq(p); }, 2, 56, {2}},
        {"ControlVdaMgInt", [](PROG& p) { SetProgControlVdaMgInt(p, 23); }, [](const PROG& p) { return ProgControlVdaMgInt(p); }, 23, 57, {23}},
        {"ControlVdaMgFreq", [](PROG& p) { SetProgControlVdaMgFreq(p, 1); }, [](const PROG& p) { return ProgControlVdaMgFreq(p); }, 1, 58, {1}},
        {"Inst mask low byte first", [](PROG& p) { SetProgInst(p, 0x0102); }, [](const PROG& p) { return ProgInst(p); }, 0x0102, 166, {0x02, 0x01}},
        {"Character mask low byte first", [](PROG& p) { SetProgCharacter(p, 0xBEEF); }, [](const PROG& p) { return ProgCharacter(p); }, 0xBEEF, 170, {0xEF, 0xBE}},
        {"DrumKitBank", [](PROG& p) { SetProgDrumKitBank(p, 22); }, [](const PROG& p) { return ProgDrumKitBank(p); }, 22, 1867, {22}},
        {"DrumKitNumber", [](PROG& p) { SetProgDrumKitNumber(p, 19); }, [](const PROG& p) { return ProgDrumKitNumber(p); }, 19, 1868, {19}},
    });
}

// The three MG blocks are 7 bytes long and start at 24 (pitch, index 0), 31 (VDF, index 1) and 38
// (VDA, index 2). A field's offset is 24 + 7 * index + its place in the block, so VDA Intensity,
// at place 3, lands on 24 + 14 + 3 = 41. Spreading the rows over the three indices checks the
// stride as well as the places.
TEST(ProgRecord, MgBlocksOfTheThreeMgs)
{
    // The first byte of a block is packed: the waveform sits in the low bits, OscSelect in bits 5
    // and 6, and KeySync in bit 7. OscSelect 3 therefore gives 3 << 5 = 0x60 and 2 gives 0x40. The
    // other six fields in the block have a byte of their own.
    CheckFieldCases<PROG>({
        {"pitch WaveForm", [](PROG& p) { SetProgMgWaveForm(p, 0, 5); }, [](const PROG& p) { return ProgMgWaveForm(p, 0); }, 5, 24, {5}},
        {"VDF OscSelect 3", [](PROG& p) { SetProgMgOscSelect(p, 1, 3); }, [](const PROG& p) { return ProgMgOscSelect(p, 1); }, 3, 31, {0x60}},
        {"VDA OscSelect 2", [](PROG& p) { SetProgMgOscSelect(p, 2, 2); }, [](const PROG& p) { return ProgMgOscSelect(p, 2); }, 2, 38, {0x40}},
        {"VDA KeySync", [](PROG& p) { SetProgMgKeySync(p, 2, true); }, [](const PROG& p) { return ProgMgKeySync(p, 2); }, 1, 38, {0x80}},
        {"pitch Frequency", [](PROG& p) { SetProgMgFrequency(p, 0, 77); }, [](const PROG& p) { return ProgMgFrequency(p, 0); }, 77, 25, {77}},
        {"VDF Delay", [](PROG& p) { SetProgMgDelay(p, 1, 66); }, [](const PROG& p) { return ProgMgDelay(p, 1); }, 66, 33, {66}},
        {"VDA Intensity", [](PROG& p) { SetProgMgIntensity(p, 2, 55); }, [](const PROG& p) { return ProgMgIntensity(p, 2); }, 55, 41, {55}},
        {"pitch TempoSync", [](PROG& p) { SetProgMgTempoSync(p, 0, 1); }, [](const PROG& p) { return ProgMgTempoSync(p, 0); }, 1, 28, {1}},
        {"VDF BaseNote", [](PROG& p) { SetProgMgBaseNote(p, 1, 9); }, [](const PROG& p) { return ProgMgBaseNote(p, 1); }, 9, 36, {9}},
        {"VDA SyncFrequency", [](PROG& p) { SetProgMgSyncFrequency(p, 2, 15); }, [](const PROG& p) { return ProgMgSyncFrequency(p, 2); }, 15, 44, {15}},
    });
}

// The second oscillator's block repeats the first one 41 bytes later: PitchEgStartLevel is at 84
// and 125, VdfCutoff at 92 and 133, VdaEgReleaseTime at 120 and 161. Testing fields near both ends
// of each block catches a wrong base as well as a wrong stride.
TEST(ProgRecord, OscillatorBlocksOfBothOscillators)
{
    // The resonance switch is stored inverted: off sets bit 7 of byte 93, so a zeroed byte reads
    // as on. The polarity bytes follow at 121 to 124 for osc1 and from 162 for osc2, in the order
    // VDF keyboard, VDF velocity, VDA keyboard, VDA velocity. Stage k owns bits k and k + 4:
    // polarity 0 sets both (attack gives 0x11, release 0x88), while 2 sets only bit k (decay gives
    // 0x02, slope 0x04).
    CheckFieldCases<PROG>({
        {"osc1 PitchEgStartLevel", [](PROG& p) { SetProgPitchEgStartLevel(p, 0, -99); }, [](const PROG& p) { return ProgPitchEgStartLevel(p, 0); }, -99, 84, {0x9D}},
        {"osc1 PitchEgDecayTime", [](PROG& p) { SetProgPitchEgDecayTime(p, 0, 49); }, [](const PROG& p) { return ProgPitchEgDecayTime(p, 0); }, 49, 87, {49}},
        {"osc1 PitchEgLevelVelSens", [](PROG& p) { SetProgPitchEgLevelVelSens(p, 0, -1); }, [](const PROG& p) { return ProgPitchEgLevelVelSens(p, 0); }, -1, 91, {0xFF}},
        {"osc1 VdfCutoff", [](PROG& p) { SetProgVdfCutoff(p, 0, 99); }, [](const PROG& p) { return ProgVdfCutoff(p, 0); }, 99, 92, {99}},
        {"osc1 VdfKbdTrackCenter", [](PROG& p) { SetProgVdfKbdTrackCenter(p, 0, 127); }, [](const PROG& p) { return ProgVdfKbdTrackCenter(p, 0); }, 127, 94, {127}},
        {"osc1 VdfEgIntensity", [](PROG& p) { SetProgVdfEgIntensity(p, 0, 9); }, [](const PROG& p) { return ProgVdfEgIntensity(p, 0); }, 9, 96, {9}},
        {"osc1 VdfEgAttackTime", [](PROG& p) { SetProgVdfEgAttackTime(p, 0, 10); }, [](const PROG& p) { return ProgVdfEgAttackTime(p, 0); }, 10, 100, {10}},
        {"osc1 VdfEgReleaseLevel", [](PROG& p) { SetProgVdfEgReleaseLevel(p, 0, -7); }, [](const PROG& p) { return ProgVdfEgReleaseLevel(p, 0); }, -7, 107, {0xF9}},
        {"osc1 VdaOscLevel", [](PROG& p) { SetProgVdaOscLevel(p, 0, 98); }, [](const PROG& p) { return ProgVdaOscLevel(p, 0); }, 98, 108, {98}},
        {"osc1 VdaAmpKbdTrackInt", [](PROG& p) { SetProgVdaAmpKbdTrackInt(p, 0, -3); }, [](const PROG& p) { return ProgVdaAmpKbdTrackInt(p, 0); }, -3, 110, {0xFD}},
        {"osc1 VdaEgSustainLevel", [](PROG& p) { SetProgVdaEgSustainLevel(p, 0, 99); }, [](const PROG& p) { return ProgVdaEgSustainLevel(p, 0); }, 99, 119, {99}},
        {"osc1 VdaEgReleaseTime", [](PROG& p) { SetProgVdaEgReleaseTime(p, 0, 5); }, [](const PROG& p) { return ProgVdaEgReleaseTime(p, 0); }, 5, 120, {5}},
        {"osc2 PitchEgStartLevel", [](PROG& p) { SetProgPitchEgStartLevel(p, 1, 1); }, [](const PROG& p) { return ProgPitchEgStartLevel(p, 1); }, 1, 125, {1}},
        {"osc2 PitchEgLevelVelSens", [](PROG& p) { SetProgPitchEgLevelVelSens(p, 1, 2); }, [](const PROG& p) { return ProgPitchEgLevelVelSens(p, 1); }, 2, 132, {2}},
        {"osc2 VdfCutoff", [](PROG& p) { SetProgVdfCutoff(p, 1, 50); }, [](const PROG& p) { return ProgVdfCutoff(p, 1); }, 50, 133, {50}},
        {"osc2 VdfResonance", [](PROG& p) { SetProgVdfResonance(p, 1, 40); }, [](const PROG& p) { return ProgVdfResonance(p, 1); }, 40, 134, {40}},
        {"osc2 VdfKbdTrackCenter", [](PROG& p) { SetProgVdfKbdTrackCenter(p, 1, 60); }, [](const PROG& p) { return ProgVdfKbdTrackCenter(p, 1); }, 60, 135, {60}},
        {"osc2 VdfEgReleaseLevel", [](PROG& p) { SetProgVdfEgReleaseLevel(p, 1, -5); }, [](const PROG& p) { return ProgVdfEgReleaseLevel(p, 1); }, -5, 148, {0xFB}},
        {"osc2 VdaOscLevel", [](PROG& p) { SetProgVdaOscLevel(p, 1, 77); }, [](const PROG& p) { return ProgVdaOscLevel(p, 1); }, 77, 149, {77}},
        {"osc2 VdaEgReleaseTime", [](PROG& p) { SetProgVdaEgReleaseTime(p, 1, 6); }, [](const PROG& p) { return ProgVdaEgReleaseTime(p, 1); }, 6, 161, {6}},
        {"osc1 resonance switched off", [](PROG& p) { SetProgVdfResonanceSw(p, 0, false); }, [](const PROG& p) { return ProgVdfResonanceSw(p, 0); }, 0, 93, {0x80}},
        {"osc1 VDF kbd polarity attack 0", [](PROG& p) { SetProgEgPolarity(p, 0, kVdfEgKbdTrackPolarity, kEgAttackTime, 0); },
         [](const PROG& p) { return ProgEgPolarity(p, 0, kVdfEgKbdTrackPolarity, kEgAttackTime); }, 0, 121, {0x11}},
        {"osc1 VDA vel polarity decay 2", [](PROG& p) { SetProgEgPolarity(p, 0, kVdaEgVelSensPolarity, kEgDecayTime, 2); },
         [](const PROG& p) { return ProgEgPolarity(p, 0, kVdaEgVelSensPolarity, kEgDecayTime); }, 2, 124, {0x02}},
        {"osc2 VDF vel polarity release 0", [](PROG& p) { SetProgEgPolarity(p, 1, kVdfEgVelSensPolarity, kEgReleaseTime, 0); },
         [](const PROG& p) { return ProgEgPolarity(p, 1, kVdfEgVelSensPolarity, kEgReleaseTime); }, 0, 163, {0x88}},
        {"osc2 VDA kbd polarity slope 2", [](PROG& p) { SetProgEgPolarity(p, 1, kVdaEgKbdTrackPolarity, kEgSlopeTime, 2); },
         [](const PROG& p) { return ProgEgPolarity(p, 1, kVdaEgKbdTrackPolarity, kEgSlopeTime); }, 2, 164, {0x04}},
    });
}

// ProgInsertFx and ProgDrumKit must return references into the program's own bytes, not copies.
// The rows write through the nested record and expect the change at an offset counted from the
// start of PROG, so a copy would leave those bytes at their old values.
TEST(ProgRecord, NestedInsertFxAndDrumKitAliasTheProgramBytes)
{
    // The four balances run from 61 to 64, two per effect, so index 3 is the second balance of
    // fx2. Each effect has 8 parameter bytes, starting at 68 and 76, which puts fx2 parameter 7 at
    // 76 + 7 = 83. The kit starts at 178 with a 13-byte name field followed by 13-byte keys, so
    // the tune of key 5 is at 178 + 13 + 5 * 13 + 7 = 263.
    CheckFieldCases<PROG>({
        {"fx2 type", [](PROG& p) { SetFxType(ProgInsertFx(p), 1, 34); }, [](const PROG& p) { return FxType(ProgInsertFx(p), 1); }, 34, 60, {34}},
        {"fx1 second balance", [](PROG& p) { SetFxBalance(ProgInsertFx(p), 1, 100); }, [](const PROG& p) { return FxBalance(ProgInsertFx(p), 1); }, 100, 62, {100}},
        {"fx2 second balance", [](PROG& p) { SetFxBalance(ProgInsertFx(p), 3, 7); }, [](const PROG& p) { return FxBalance(ProgInsertFx(p), 3); }, 7, 64, {7}},
        {"Pan3 on", [](PROG& p) { SetFxPanOn(ProgInsertFx(p), 0, true); }, [](const PROG& p) { return FxPanOn(ProgInsertFx(p), 0); }, 1, 65, {0x80}},
        {"Pan4 position 101", [](PROG& p) { SetFxPanPosition(ProgInsertFx(p), 1, 101); }, [](const PROG& p) { return FxPanPosition(ProgInsertFx(p), 1); }, 101, 66, {0x65}},
        {"fx1 on sets both bits", [](PROG& p) { SetFxOn(ProgInsertFx(p), 0, true); }, [](const PROG& p) { return FxOn(ProgInsertFx(p), 0); }, 1, 67, {0x03}},
        {"fx2 on sets both bits", [](PROG& p) { SetFxOn(ProgInsertFx(p), 1, true); }, [](const PROG& p) { return FxOn(ProgInsertFx(p), 1); }, 1, 67, {0x0C}},
        {"placement", [](PROG& p) { SetFxPlacement(ProgInsertFx(p), true); }, [](const PROG& p) { return FxPlacement(ProgInsertFx(p)); }, 1, 67, {0x10}},
        {"fx1 16-bit parameter 0", [](PROG& p) { SetFxParam16(ProgInsertFx(p), 0, 0, 500); }, [](const PROG& p) { return FxParam16(ProgInsertFx(p), 0, 0); }, 500, 68, {0xF4, 0x01}},
        {"fx2 parameter 7", [](PROG& p) { SetFxParamByte(ProgInsertFx(p), 1, 7, 0xAA); }, [](const PROG& p) { return FxParamByte(ProgInsertFx(p), 1, 7); }, 0xAA, 83, {0xAA}},
        {"kit name", [](PROG& p) { N6RecordBytes::SetName12(ProgDrumKit(p).b, DrumKitOfs::Name, "K"); }, [](const PROG& p) { return ProgDrumKit(p).b[0]; }, 'K', 178,
         {'K', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0}},
        {"kit key 5 tune", [](PROG& p) { SetDrumKeyInstTune(DrumKitKey(ProgDrumKit(p), 5), -120); },
         [](const PROG& p) { return DrumKeyInstTune(DrumKitKey(ProgDrumKit(p), 5)); }, -120, 178 + 13 + 65 + 7, {0x88}},
        {"kit mask", [](PROG& p) { SetDrumKitInst(ProgDrumKit(p), 0x8001); }, [](const PROG& p) { return DrumKitInst(ProgDrumKit(p)); }, 0x8001, 178 + 1677, {0x01, 0x80}},
    });
}

// A name takes 12 characters, filled up with spaces, plus a zero at byte 12. The stored bytes and
// the text handed out for display are checked separately, because the getter replaces some bytes
// that the record may hold.
TEST(ProgRecord, NameIsPaddedAndShownPrintable)
{
    // The record has to start out zeroed, since the check on byte 13 below relies on it.
    auto p = ZeroRecord<PROG>();
    SetProgName(*p, "Bass");
    EXPECT_EQ(0, std::memcmp(p->b, "Bass        \0", 13));
    // The longer name is cut after 12 characters, and it also has to overwrite the padding left by
    // "Bass".
    SetProgName(*p, "A name far too long");
    EXPECT_EQ(0, std::memcmp(p->b, "A name far t\0", 13));
    // Byte 13 is the oscillator mode, the first field after the name. It must still be zero, which
    // shows that the overlong name did not run past its 13 bytes.
    EXPECT_EQ(p->b[13], 0);

    // These bytes replace the "A", the space and the "n" at the front of the stored name. They are
    // written directly to place values in the record that SetProgName was not given.
    p->b[0] = 0x00;
    p->b[1] = 0xE9;
    p->b[2] = 0x7F;
    // Room for 12 characters and the terminating zero; a smaller buffer would be overrun by a
    // full-length name.
    char shown[13];
    GetProgName(*p, shown);
    // 0x00 and 0xE9 are shown as spaces, while 0x7F passes through unchanged. The literal is split
    // after \x7F because a hex escape takes in as many hex digits as follow, and the "a" of "ame"
    // is one.
    EXPECT_STREQ(shown, "  \x7F" "ame far t");
}

// Several fields share a byte with others, so a setter has to read the byte, change its own bits
// and write the rest back. The tests preset the byte with stray bits to show which of them
// survive.
TEST(ProgRecord, FlagSettersKeepTheOtherBits)
{
    auto p = ZeroRecord<PROG>();
    // Assign and hold keep bits 4 and 6 and clear bits 2, 3, 5 and 7.
    p->b[14] = 0xFC;
    // 0xFC with only bits 4 and 6 kept is 0x50, and the assign bit makes it 0x51. Hold was clear
    // before and stays clear.
    SetProgAssign(*p, true);
    EXPECT_EQ(p->b[14], 0x51);
    p->b[14] = 0xFD;
    // Bit 0 is set in 0xFD, so this also shows that changing Hold leaves Assign on: 0x50 plus bit
    // 0 is again 0x51.
    SetProgHold(*p, false);
    EXPECT_EQ(p->b[14], 0x51);

    // OscSelect 0 clears bits 5 and 6: the MG modulates neither oscillator.
    p->b[24] = 0xFF;
    // Starting from 0xFF the result is 0x87, so bits 3 and 4 are dropped along with the two select
    // bits. Only KeySync in bit 7 and the waveform in bits 0 to 2 remain, which the two getters
    // below confirm.
    SetProgMgOscSelect(*p, 0, 0);
    EXPECT_EQ(p->b[24], 0x87);
    EXPECT_EQ(ProgMgWaveForm(*p, 0), 7);
    EXPECT_EQ(ProgMgKeySync(*p, 0), 1);

    // Resonance value and switch share a byte without disturbing each other.
    p->b[93] = 0;
    // The value goes in first and the switch second, so the switch setter has to preserve 99. The
    // getter must then mask off bit 7, or it would not return 99 from 0x80 | 99.
    SetProgVdfResonance(*p, 0, 99);
    SetProgVdfResonanceSw(*p, 0, false);
    EXPECT_EQ(p->b[93], 0x80 | 99);
    EXPECT_EQ(ProgVdfResonance(*p, 0), 99);
    // Switching on clears bit 7, leaving the plain value 99 in the byte.
    SetProgVdfResonanceSw(*p, 0, true);
    EXPECT_EQ(p->b[93], 99);
    EXPECT_EQ(ProgVdfResonanceSw(*p, 0), 1);
}

TEST(ProgRecord, PolarityValuesRoundTripAndStrayBitsReadOff)
{
    auto p = ZeroRecord<PROG>();
    // The four stages share byte 164 here, one bit pair per stage. The values are written over
    // each other without a reset: going from 0 to 1 must clear bit k, and going on to 2 must set
    // bit k again while bit k + 4 ends up clear.
    for (int stage = 0; stage < 4; ++stage) {
        for (int v : {0, 1, 2}) {
            SetProgEgPolarity(*p, 1, kVdaEgKbdTrackPolarity, stage, v);
            EXPECT_EQ(ProgEgPolarity(*p, 1, kVdaEgKbdTrackPolarity, stage), v) << "stage " << stage;
        }
    }
    // Bit k clear with bit k + 4 set reads back as 1 (off).
    p->b[121] = 0x10;
    // Bit k decides whether a polarity is active at all, and bit k + 4 only tells 0 from 2. With
    // 0x10 the attack stage has just the upper bit, so the getter must not report 0 or 2.
    EXPECT_EQ(ProgEgPolarity(*p, 0, kVdfEgKbdTrackPolarity, kEgAttackTime), 1);
    // A value outside 0..2 clears the stage's two bits, leaving the others.
    p->b[122] = 0xFF;
    // The slope stage owns bits 2 and 6, together 0x44, so 0xFF becomes 0xFF - 0x44 = 0xBB. With
    // bit 2 clear the stage is left off.
    SetProgEgPolarity(*p, 0, kVdfEgVelSensPolarity, kEgSlopeTime, 3);
    EXPECT_EQ(p->b[122], 0xBB);
}

// Parameter numbers are byte positions within an effect's 8-byte block. A 16-bit parameter at
// position 0 also fills position 1, so the next free one is 2.
TEST(ProgRecord, SixteenBitEffectParametersAreLowByteFirst)
{
    // Effect type 10's defaults: 250 in parameter 0, 260 in parameter 4.
    auto p = ZeroRecord<PROG>();
    // This must stay a reference: the writes go through fx, but the comparison below reads the
    // bytes of p.
    INSERT_FX& fx = ProgInsertFx(*p);
    SetFxParam16(fx, 0, 0, 250);
    SetFxParamByte(fx, 0, 2, 50);
    SetFxParamByte(fx, 0, 3, 10);
    SetFxParam16(fx, 0, 4, 260);
    // 250 is 0x00FA, stored as 250, 0, and 260 is 0x0104, stored as 4, 1. Positions 6 and 7 are
    // not written and keep their zeros.
    const uint8_t want[8] = {250, 0, 50, 10, 4, 1, 0, 0};
    EXPECT_EQ(0, std::memcmp(p->b + 68, want, 8));
    // The first argument is the effect type and the second the parameter position. Width depends
    // on both: type 33 is 16-bit at position 0 but not at position 4.
    EXPECT_TRUE(FxParamIs16Bit(10, 0) && FxParamIs16Bit(10, 4) && FxParamIs16Bit(29, 4));
    EXPECT_TRUE(FxParamIs16Bit(33, 0) && !FxParamIs16Bit(33, 4) && !FxParamIs16Bit(9, 0) && !FxParamIs16Bit(34, 0));
    // The two-part check is made at its edges: 26 and 33 are in, and their neighbours 25 and 34
    // are out.
    EXPECT_TRUE(FxIsTwoPart(26) && FxIsTwoPart(33) && !FxIsTwoPart(25) && !FxIsTwoPart(34));
}

// Key n starts at 13 + 13 * n, after the name field, and the 128 keys end where the category mask
// begins: 13 + 13 * 128 = 1677. The last byte of key 127 is therefore 1676. Drum-sound numbers are
// stored high byte first (300 gives 0x01, 0x2C), unlike the category mask right after the keys, so
// the two must not share a helper that assumes one byte order.
TEST(DrumKitRecord, KeyFieldsLandOnTheirBytes)
{
    using DC = FieldCase<DRUMKIT>;
    // The return types are spelled out because a lambda without one would return the key by value,
    // and the setters need the key inside the kit. The const twin below serves the getters, which
    // receive a const kit.
    auto key = [](DRUMKIT& k, int n) -> DRUM_KEY& { return DrumKitKey(k, n); };
    auto ckey = [](const DRUMKIT& k, int n) -> const DRUM_KEY& { return DrumKitKey(k, n); };
    // The rows capture the two lambdas above by reference, so they may be called only while this
    // test is running. Note off is bit 0 and note on is bit 1 of the same key byte, hence 0x01 and
    // 0x02 at offset 13 + 13 + 4 = 30.
    CheckFieldCases<DRUMKIT>({
        DC{"key 0 drum-sound bank", [&](DRUMKIT& k) { SetDrumKeyDrumSoundBank(key(k, 0), 3); }, [&](const DRUMKIT& k) { return DrumKeyDrumSoundBank(ckey(k, 0)); }, 3, 13, {3}},
        DC{"key 0 drum-sound number, high byte first", [&](DRUMKIT& k) { SetDrumKeyDrumSoundNumber(key(k, 0), 300); },
           [&](const DRUMKIT& k) { return DrumKeyDrumSoundNumber(ckey(k, 0)); }, 300, 14, {0x01, 0x2C}},
        DC{"key 1 inst key", [&](DRUMKIT& k) { SetDrumKeyInstKey(key(k, 1), 36); }, [&](const DRUMKIT& k) { return DrumKeyInstKey(ckey(k, 1)); }, 36, 29, {36}},
        DC{"key 1 note on", [&](DRUMKIT& k) { SetDrumKeyInstNoteOn(key(k, 1), true); }, [&](const DRUMKIT& k) { return DrumKeyInstNoteOn(ckey(k, 1)); }, 1, 30, {0x02}},
        DC{"key 1 note off", [&](DRUMKIT& k) { SetDrumKeyInstNoteOff(key(k, 1), true); }, [&](const DRUMKIT& k) { return DrumKeyInstNoteOff(ckey(k, 1)); }, 1, 30, {0x01}},
        DC{"key 2 bus select", [&](DRUMKIT& k) { SetDrumKeyBusSelect(key(k, 2), 1); }, [&](const DRUMKIT& k) { return DrumKeyBusSelect(ckey(k, 2)); }, 1, 44, {1}},
        DC{"key 2 pan", [&](DRUMKIT& k) { SetDrumKeyInstPan(key(k, 2), 100); }, [&](const DRUMKIT& k) { return DrumKeyInstPan(ckey(k, 2)); }, 100, 45, {100}},
        DC{"key 64 level", [&](DRUMKIT& k) { SetDrumKeyInstLevel(key(k, 64), -99); }, [&](const DRUMKIT& k) { return DrumKeyInstLevel(ckey(k, 64)); }, -99, 13 + 13 * 64 + 8, {0x9D}},
        DC{"key 64 decay", [&](DRUMKIT& k) { SetDrumKeyInstDecay(key(k, 64), 99); }, [&](const DRUMKIT& k) { return DrumKeyInstDecay(ckey(k, 64)); }, 99, 13 + 13 * 64 + 9, {99}},
        DC{"key 64 cutoff", [&](DRUMKIT& k) { SetDrumKeyInstCutoff(key(k, 64), -1); }, [&](const DRUMKIT& k) { return DrumKeyInstCutoff(ckey(k, 64)); }, -1, 13 + 13 * 64 + 10, {0xFF}},
        DC{"key 64 resonance", [&](DRUMKIT& k) { SetDrumKeyInstResonance(key(k, 64), -2); }, [&](const DRUMKIT& k) { return DrumKeyInstResonance(ckey(k, 64)); }, -2, 13 + 13 * 64 + 11, {0xFE}},
        DC{"key 127 exclusive group", [&](DRUMKIT& k) { SetDrumKeyDrumSampleGroup(key(k, 127), 127); }, [&](const DRUMKIT& k) { return DrumKeyDrumSampleGroup(ckey(k, 127)); }, 127, 1676, {127}},
        DC{"category mask low byte first", [](DRUMKIT& k) { SetDrumKitInst(k, 0x0102); }, [](const DRUMKIT& k) { return DrumKitInst(k); }, 0x0102, 1677, {0x02, 0x01}},
    });
}

TEST(DrumKitRecord, NoteFlagSettersKeepTheOtherBits)
{
    auto kit = ZeroRecord<DRUMKIT>();
    DRUM_KEY& k = DrumKitKey(*kit, 9);
    // The upper four bits are preset so that a setter writing the whole byte would be noticed.
    // Unlike Assign and Hold in a program, these flag setters keep them in full.
    k.b[4] = 0xF0;
    SetDrumKeyInstNoteOn(k, true);
    SetDrumKeyInstNoteOff(k, true);
    EXPECT_EQ(k.b[4], 0xF3);
    // Clearing note on removes only bit 1: 0xF3 becomes 0xF1, with note off still set.
    SetDrumKeyInstNoteOn(k, false);
    EXPECT_EQ(k.b[4], 0xF1);
}

}  // namespace
