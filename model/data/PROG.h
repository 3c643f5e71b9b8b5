// PROG: one program, 1,869 bytes: the 178-byte program core (oscillators,
// MGs, aftertouch and controller routing, the INSERT_FX block, two
// oscillator blocks of pitch EG, VDF and VDA, browser masks), the program's
// own DRUMKIT, and the bank and number that kit came from.
//
// Accessors are named after the program parameter they reach. Twin fields of
// the two oscillators take osc 0 or 1; MG fields take mg 0 (pitch), 1 (VDF)
// or 2 (VDA). Setters store what they are given: clamping is the caller's.
#pragma once

#include "model/data/DRUMKIT.h"
#include "model/data/INSERT_FX.h"

struct PROG {
    uint8_t b[1869];
};
static_assert(sizeof(PROG) == 1869 && alignof(PROG) == 1);

namespace ProgOfs {
inline constexpr std::size_t Name = 0;  // 12 characters and a NUL
inline constexpr std::size_t NameSize = 13;
inline constexpr std::size_t OscMode = 13;  // 0 single, 1 double, 2 drums
inline constexpr std::size_t AssignHold = 14;  // bit 0 assign (mono), bit 1 hold
inline constexpr std::size_t Osc1MsBank = 15;
inline constexpr std::size_t Osc1MsNumber = 16;
inline constexpr std::size_t Osc1Octave = 17;  // s8 -1..1
inline constexpr std::size_t Osc2MsBank = 18;
inline constexpr std::size_t Osc2MsNumber = 19;
inline constexpr std::size_t Osc2Octave = 20;    // s8 -1..1
inline constexpr std::size_t Osc2Interval = 21;  // s8 -12..12
inline constexpr std::size_t Osc2Detune = 22;    // s8 -50..50
inline constexpr std::size_t Osc2DelayStart = 23;
inline constexpr std::size_t PitchMg = 24;  // 7-byte MG blocks
inline constexpr std::size_t VdfMg = 31;
inline constexpr std::size_t VdaMg = 38;
inline constexpr std::size_t MgSize = 7;
inline constexpr std::size_t AfterTouchPitch = 45;         // s8
inline constexpr std::size_t AfterTouchPitchMg = 46;
inline constexpr std::size_t AfterTouchVdfCutoff = 47;     // s8
inline constexpr std::size_t AfterTouchVdfMg = 48;
inline constexpr std::size_t AfterTouchVdaMg = 49;         // note: before the amplitude byte
inline constexpr std::size_t AfterTouchVdaAmplitude = 50;  // s8
inline constexpr std::size_t PitchBend = 51;               // s8 -12..12
inline constexpr std::size_t VdfSweepInt = 52;             // s8
inline constexpr std::size_t ControlPitchMgInt = 53;
inline constexpr std::size_t ControlPitchMgFreq = 54;
inline constexpr std::size_t ControlVdfMgInt = 55;
inline constexpr std::size_t ControlVdfMgFreq = 56;
inline constexpr std::size_t ControlVdaMgInt = 57;
inline constexpr std::size_t ControlVdaMgFreq = 58;
inline constexpr std::size_t InsertFx = 59;  // INSERT_FX, 25 bytes
inline constexpr std::size_t Osc1Block = 84;  // oscillator blocks, 41 bytes each
inline constexpr std::size_t Osc2Block = 125;
inline constexpr std::size_t OscBlockSize = 41;
inline constexpr std::size_t InstCategory = 166;  // u16, low byte first
inline constexpr std::size_t Carried168 = 168;    // 2 bytes kept as stored
inline constexpr std::size_t Character = 170;     // u16, low byte first
inline constexpr std::size_t Carried172 = 172;    // 6 bytes kept as stored
inline constexpr std::size_t CoreSize = 178;
inline constexpr std::size_t DrumKit = 178;  // DRUMKIT, 1,689 bytes
inline constexpr std::size_t DrumKitBank = 1867;
inline constexpr std::size_t DrumKitNumber = 1868;
inline constexpr std::size_t Size = 1869;

constexpr std::size_t Mg(int mg) { return PitchMg + MgSize * static_cast<std::size_t>(mg); }
constexpr std::size_t OscBlock(int osc) { return osc ? Osc2Block : Osc1Block; }
}  // namespace ProgOfs

// Fields of an MG block, relative to its start.
namespace ProgMgOfs {
inline constexpr std::size_t Shape = 0;  // bits 0-2 waveform, bit 5 osc 1, bit 6 osc 2, bit 7 key sync
inline constexpr std::size_t Frequency = 1;
inline constexpr std::size_t Delay = 2;
inline constexpr std::size_t Intensity = 3;
inline constexpr std::size_t TempoSync = 4;
inline constexpr std::size_t BaseNote = 5;       // 0..9, index into the clocks-per-note table
inline constexpr std::size_t SyncFrequency = 6;  // 0..15
}  // namespace ProgMgOfs

// Fields of an oscillator block, relative to its start (84 or 125).
namespace ProgOscOfs {
inline constexpr std::size_t PitchEgStartLevel = 0;     // s8
inline constexpr std::size_t PitchEgAttackTime = 1;
inline constexpr std::size_t PitchEgAttackLevel = 2;    // s8
inline constexpr std::size_t PitchEgDecayTime = 3;
inline constexpr std::size_t PitchEgReleaseTime = 4;
inline constexpr std::size_t PitchEgReleaseLevel = 5;   // s8
inline constexpr std::size_t PitchEgTimeVelSens = 6;    // s8
inline constexpr std::size_t PitchEgLevelVelSens = 7;   // s8
inline constexpr std::size_t VdfCutoff = 8;             // sounding value
inline constexpr std::size_t VdfResonance = 9;          // bits 0-6 resonance, bit 7 set = off
inline constexpr std::size_t VdfKbdTrackCenter = 10;
inline constexpr std::size_t VdfCutoffKbdTrack = 11;    // s8
inline constexpr std::size_t VdfEgIntensity = 12;       // sounding value
inline constexpr std::size_t VdfEgTimeKbdTrack = 13;
inline constexpr std::size_t VdfEgTimeVelSens = 14;
inline constexpr std::size_t VdfEgIntensityVelSens = 15;  // s8
inline constexpr std::size_t VdfEgAttackTime = 16;      // sounding value
inline constexpr std::size_t VdfEgAttackLevel = 17;     // s8
inline constexpr std::size_t VdfEgDecayTime = 18;       // sounding value
inline constexpr std::size_t VdfEgBreakPoint = 19;      // s8
inline constexpr std::size_t VdfEgSlopeTime = 20;
inline constexpr std::size_t VdfEgSustainLevel = 21;    // s8
inline constexpr std::size_t VdfEgReleaseTime = 22;     // sounding value
inline constexpr std::size_t VdfEgReleaseLevel = 23;    // s8
inline constexpr std::size_t VdaOscLevel = 24;          // sounding value
inline constexpr std::size_t VdaKbdTrackCenter = 25;
inline constexpr std::size_t VdaAmpKbdTrackInt = 26;    // s8
inline constexpr std::size_t VdaAmpVelocitySens = 27;   // s8
inline constexpr std::size_t VdaEgTimeKbdTrack = 28;
inline constexpr std::size_t VdaEgTimeVelocitySens = 29;
inline constexpr std::size_t VdaEgAttackTime = 30;      // sounding value
inline constexpr std::size_t VdaEgAttackLevel = 31;
inline constexpr std::size_t VdaEgDecayTime = 32;       // sounding value
inline constexpr std::size_t VdaEgBreakPoint = 33;
inline constexpr std::size_t VdaEgSlopeTime = 34;
inline constexpr std::size_t VdaEgSustainLevel = 35;
inline constexpr std::size_t VdaEgReleaseTime = 36;     // sounding value
inline constexpr std::size_t VdfEgKbdTrackPolarity = 37;
inline constexpr std::size_t VdfEgVelSensPolarity = 38;
inline constexpr std::size_t VdaEgKbdTrackPolarity = 39;
inline constexpr std::size_t VdaEgVelSensPolarity = 40;
}  // namespace ProgOscOfs

namespace ProgOfs {
// Absolute offset of an oscillator-block field of oscillator osc (0 or 1).
constexpr std::size_t Osc(int osc, std::size_t field) { return OscBlock(osc) + field; }
// Absolute offset of an MG-block field of MG mg (0 pitch, 1 VDF, 2 VDA).
constexpr std::size_t MgField(int mg, std::size_t field) { return Mg(mg) + field; }
}  // namespace ProgOfs

// Polarity bytes: which one of the four an accessor addresses.
enum N6Polarity : int {
    kVdfEgKbdTrackPolarity = 0,
    kVdfEgVelSensPolarity = 1,
    kVdaEgKbdTrackPolarity = 2,
    kVdaEgVelSensPolarity = 3,
};
// EG time stages inside a polarity byte: bit k active, bit k + 4 sign.
enum N6EgStage : int { kEgAttackTime = 0, kEgDecayTime = 1, kEgSlopeTime = 2, kEgReleaseTime = 3 };

// --- Name and oscillators ---------------------------------------------------

constexpr void SetProgName(PROG& p, const char* text) { N6RecordBytes::SetName12(p.b, ProgOfs::Name, text); }
constexpr void GetProgName(const PROG& p, char* out13) { N6RecordBytes::GetName12(p.b, ProgOfs::Name, out13); }

N6REC_U8(ProgOscMode, PROG, ProgOfs::OscMode)
constexpr uint8_t ProgAssign(const PROG& p) { return p.b[ProgOfs::AssignHold] & 1u; }
constexpr uint8_t ProgHold(const PROG& p) { return (p.b[ProgOfs::AssignHold] >> 1) & 1u; }
// Both keep bits 4 and 6 and clear bits 2, 3, 5 and 7, as the program
// setters do.
constexpr void SetProgAssign(PROG& p, bool on)
{
    p.b[ProgOfs::AssignHold] = static_cast<uint8_t>((p.b[ProgOfs::AssignHold] & 0x52u) | (on ? 1u : 0u));
}
constexpr void SetProgHold(PROG& p, bool on)
{
    p.b[ProgOfs::AssignHold] = static_cast<uint8_t>((p.b[ProgOfs::AssignHold] & 0x51u) | (on ? 2u : 0u));
}
N6REC_U8(ProgOsc1MsBank, PROG, ProgOfs::Osc1MsBank)
N6REC_U8(ProgOsc1MsNumber, PROG, ProgOfs::Osc1MsNumber)
N6REC_S8(ProgOsc1Octave, PROG, ProgOfs::Osc1Octave)
N6REC_U8(ProgOsc2MsBank, PROG, ProgOfs::Osc2MsBank)
N6REC_U8(ProgOsc2MsNumber, PROG, ProgOfs::Osc2MsNumber)
N6REC_S8(ProgOsc2Octave, PROG, ProgOfs::Osc2Octave)
N6REC_S8(ProgOsc2Interval, PROG, ProgOfs::Osc2Interval)
N6REC_S8(ProgOsc2Detune, PROG, ProgOfs::Osc2Detune)
N6REC_U8(ProgOsc2DelayStart, PROG, ProgOfs::Osc2DelayStart)

// --- MGs (mg 0 pitch, 1 VDF, 2 VDA) ----------------------------------------

constexpr uint8_t ProgMgWaveForm(const PROG& p, int mg) { return N6RecordBytes::Bits(p.b, ProgOfs::Mg(mg), 0, 3); }
// Every write of the shape byte leaves bits 3-4 zero.
constexpr void SetProgMgWaveForm(PROG& p, int mg, uint8_t w)
{
    N6RecordBytes::SetBits(p.b, ProgOfs::Mg(mg), 0, 5, w & 7u);
}
// Value bit 0 -> oscillator 1 (shape bit 5), value bit 1 -> oscillator 2 (bit 6).
constexpr uint8_t ProgMgOscSelect(const PROG& p, int mg) { return N6RecordBytes::Bits(p.b, ProgOfs::Mg(mg), 5, 2); }
constexpr void SetProgMgOscSelect(PROG& p, int mg, uint8_t sel)
{
    N6RecordBytes::SetBits(p.b, ProgOfs::Mg(mg), 5, 2, sel & 3u);
    N6RecordBytes::SetBits(p.b, ProgOfs::Mg(mg), 3, 2, 0);
}
constexpr uint8_t ProgMgKeySync(const PROG& p, int mg) { return N6RecordBytes::Bit(p.b, ProgOfs::Mg(mg), 7); }
constexpr void SetProgMgKeySync(PROG& p, int mg, bool on)
{
    N6RecordBytes::SetBit(p.b, ProgOfs::Mg(mg), 7, on);
    N6RecordBytes::SetBits(p.b, ProgOfs::Mg(mg), 3, 2, 0);
}
#define N6REC_PROG_MG(Name, Field)                                                          \
    constexpr uint8_t ProgMg##Name(const PROG& p, int mg) { return p.b[ProgOfs::MgField(mg, Field)]; } \
    constexpr void SetProgMg##Name(PROG& p, int mg, uint8_t v) { p.b[ProgOfs::MgField(mg, Field)] = v; }
N6REC_PROG_MG(Frequency, ProgMgOfs::Frequency)
N6REC_PROG_MG(Delay, ProgMgOfs::Delay)
N6REC_PROG_MG(Intensity, ProgMgOfs::Intensity)
N6REC_PROG_MG(TempoSync, ProgMgOfs::TempoSync)
N6REC_PROG_MG(BaseNote, ProgMgOfs::BaseNote)
N6REC_PROG_MG(SyncFrequency, ProgMgOfs::SyncFrequency)
#undef N6REC_PROG_MG

// --- Aftertouch, pitch bend, sweep, controller ------------------------------

N6REC_S8(ProgAfterTouchPitch, PROG, ProgOfs::AfterTouchPitch)
N6REC_U8(ProgAfterTouchPitchMg, PROG, ProgOfs::AfterTouchPitchMg)
N6REC_S8(ProgAfterTouchVdfCutoff, PROG, ProgOfs::AfterTouchVdfCutoff)
N6REC_U8(ProgAfterTouchVdfMg, PROG, ProgOfs::AfterTouchVdfMg)
N6REC_U8(ProgAfterTouchVdaMg, PROG, ProgOfs::AfterTouchVdaMg)
N6REC_S8(ProgAfterTouchVdaAmplitude, PROG, ProgOfs::AfterTouchVdaAmplitude)
N6REC_S8(ProgPitchBend, PROG, ProgOfs::PitchBend)
N6REC_S8(ProgVdfSweepInt, PROG, ProgOfs::VdfSweepInt)
N6REC_U8(ProgControlPitchMgInt, PROG, ProgOfs::ControlPitchMgInt)
N6REC_U8(ProgControlPitchMgFreq, PROG, ProgOfs::ControlPitchMgFreq)
N6REC_U8(ProgControlVdfMgInt, PROG, ProgOfs::ControlVdfMgInt)
N6REC_U8(ProgControlVdfMgFreq, PROG, ProgOfs::ControlVdfMgFreq)
N6REC_U8(ProgControlVdaMgInt, PROG, ProgOfs::ControlVdaMgInt)
N6REC_U8(ProgControlVdaMgFreq, PROG, ProgOfs::ControlVdaMgFreq)

// --- Oscillator blocks (osc 0 or 1) -----------------------------------------

#define N6REC_PROG_OSC_U8(Name, Field)                                                         \
    constexpr uint8_t Prog##Name(const PROG& p, int osc) { return p.b[ProgOfs::Osc(osc, Field)]; } \
    constexpr void SetProg##Name(PROG& p, int osc, uint8_t v) { p.b[ProgOfs::Osc(osc, Field)] = v; }
#define N6REC_PROG_OSC_S8(Name, Field)                                                          \
    constexpr int8_t Prog##Name(const PROG& p, int osc)                                         \
    {                                                                                           \
        return static_cast<int8_t>(p.b[ProgOfs::Osc(osc, Field)]);                              \
    }                                                                                           \
    constexpr void SetProg##Name(PROG& p, int osc, int8_t v)                                    \
    {                                                                                           \
        p.b[ProgOfs::Osc(osc, Field)] = static_cast<uint8_t>(v);                                \
    }
N6REC_PROG_OSC_S8(PitchEgStartLevel, ProgOscOfs::PitchEgStartLevel)
N6REC_PROG_OSC_U8(PitchEgAttackTime, ProgOscOfs::PitchEgAttackTime)
N6REC_PROG_OSC_S8(PitchEgAttackLevel, ProgOscOfs::PitchEgAttackLevel)
N6REC_PROG_OSC_U8(PitchEgDecayTime, ProgOscOfs::PitchEgDecayTime)
N6REC_PROG_OSC_U8(PitchEgReleaseTime, ProgOscOfs::PitchEgReleaseTime)
N6REC_PROG_OSC_S8(PitchEgReleaseLevel, ProgOscOfs::PitchEgReleaseLevel)
N6REC_PROG_OSC_S8(PitchEgTimeVelSens, ProgOscOfs::PitchEgTimeVelSens)
N6REC_PROG_OSC_S8(PitchEgLevelVelSens, ProgOscOfs::PitchEgLevelVelSens)
N6REC_PROG_OSC_U8(VdfCutoff, ProgOscOfs::VdfCutoff)
N6REC_PROG_OSC_U8(VdfKbdTrackCenter, ProgOscOfs::VdfKbdTrackCenter)
N6REC_PROG_OSC_S8(VdfCutoffKbdTrack, ProgOscOfs::VdfCutoffKbdTrack)
N6REC_PROG_OSC_U8(VdfEgIntensity, ProgOscOfs::VdfEgIntensity)
N6REC_PROG_OSC_U8(VdfEgTimeKbdTrack, ProgOscOfs::VdfEgTimeKbdTrack)
N6REC_PROG_OSC_U8(VdfEgTimeVelSens, ProgOscOfs::VdfEgTimeVelSens)
N6REC_PROG_OSC_S8(VdfEgIntensityVelSens, ProgOscOfs::VdfEgIntensityVelSens)
N6REC_PROG_OSC_U8(VdfEgAttackTime, ProgOscOfs::VdfEgAttackTime)
N6REC_PROG_OSC_S8(VdfEgAttackLevel, ProgOscOfs::VdfEgAttackLevel)
N6REC_PROG_OSC_U8(VdfEgDecayTime, ProgOscOfs::VdfEgDecayTime)
N6REC_PROG_OSC_S8(VdfEgBreakPoint, ProgOscOfs::VdfEgBreakPoint)
N6REC_PROG_OSC_U8(VdfEgSlopeTime, ProgOscOfs::VdfEgSlopeTime)
N6REC_PROG_OSC_S8(VdfEgSustainLevel, ProgOscOfs::VdfEgSustainLevel)
N6REC_PROG_OSC_U8(VdfEgReleaseTime, ProgOscOfs::VdfEgReleaseTime)
N6REC_PROG_OSC_S8(VdfEgReleaseLevel, ProgOscOfs::VdfEgReleaseLevel)
N6REC_PROG_OSC_U8(VdaOscLevel, ProgOscOfs::VdaOscLevel)
N6REC_PROG_OSC_U8(VdaKbdTrackCenter, ProgOscOfs::VdaKbdTrackCenter)
N6REC_PROG_OSC_S8(VdaAmpKbdTrackInt, ProgOscOfs::VdaAmpKbdTrackInt)
N6REC_PROG_OSC_S8(VdaAmpVelocitySens, ProgOscOfs::VdaAmpVelocitySens)
N6REC_PROG_OSC_U8(VdaEgTimeKbdTrack, ProgOscOfs::VdaEgTimeKbdTrack)
N6REC_PROG_OSC_U8(VdaEgTimeVelocitySens, ProgOscOfs::VdaEgTimeVelocitySens)
N6REC_PROG_OSC_U8(VdaEgAttackTime, ProgOscOfs::VdaEgAttackTime)
N6REC_PROG_OSC_U8(VdaEgAttackLevel, ProgOscOfs::VdaEgAttackLevel)
N6REC_PROG_OSC_U8(VdaEgDecayTime, ProgOscOfs::VdaEgDecayTime)
N6REC_PROG_OSC_U8(VdaEgBreakPoint, ProgOscOfs::VdaEgBreakPoint)
N6REC_PROG_OSC_U8(VdaEgSlopeTime, ProgOscOfs::VdaEgSlopeTime)
N6REC_PROG_OSC_U8(VdaEgSustainLevel, ProgOscOfs::VdaEgSustainLevel)
N6REC_PROG_OSC_U8(VdaEgReleaseTime, ProgOscOfs::VdaEgReleaseTime)
#undef N6REC_PROG_OSC_U8
#undef N6REC_PROG_OSC_S8

// Resonance byte: bits 0-6 the resonance, bit 7 set = resonance switched off.
constexpr uint8_t ProgVdfResonanceByte(const PROG& p, int osc) { return p.b[ProgOfs::Osc(osc, ProgOscOfs::VdfResonance)]; }
constexpr void SetProgVdfResonanceByte(PROG& p, int osc, uint8_t v) { p.b[ProgOfs::Osc(osc, ProgOscOfs::VdfResonance)] = v; }
constexpr uint8_t ProgVdfResonance(const PROG& p, int osc)
{
    return N6RecordBytes::Bits(p.b, ProgOfs::Osc(osc, ProgOscOfs::VdfResonance), 0, 7);
}
constexpr void SetProgVdfResonance(PROG& p, int osc, uint8_t v)
{
    N6RecordBytes::SetBits(p.b, ProgOfs::Osc(osc, ProgOscOfs::VdfResonance), 0, 7, v);
}
// The switch is stored inverted: 1 (on) = bit 7 clear.
constexpr uint8_t ProgVdfResonanceSw(const PROG& p, int osc)
{
    return N6RecordBytes::Bit(p.b, ProgOfs::Osc(osc, ProgOscOfs::VdfResonance), 7) ? 0 : 1;
}
constexpr void SetProgVdfResonanceSw(PROG& p, int osc, bool on)
{
    N6RecordBytes::SetBit(p.b, ProgOfs::Osc(osc, ProgOscOfs::VdfResonance), 7, !on);
}

// Polarity of one EG time: 0 negative (bits k and k+4 set), 1 off (bit k
// clear), 2 positive (bit k set, bit k+4 clear). Any byte with bit k clear
// reads 1. Values outside 0..2 clear both bits.
constexpr std::size_t ProgPolarityOfs(int osc, int which)
{
    return ProgOfs::Osc(osc, ProgOscOfs::VdfEgKbdTrackPolarity + static_cast<std::size_t>(which));
}
constexpr uint8_t ProgEgPolarity(const PROG& p, int osc, int which, int stage)
{
    const std::size_t o = ProgPolarityOfs(osc, which);
    if (!N6RecordBytes::Bit(p.b, o, static_cast<unsigned>(stage)))
        return 1;
    return N6RecordBytes::Bit(p.b, o, static_cast<unsigned>(stage + 4)) ? 0 : 2;
}
constexpr void SetProgEgPolarity(PROG& p, int osc, int which, int stage, int value)
{
    const std::size_t o = ProgPolarityOfs(osc, which);
    const unsigned k = static_cast<unsigned>(stage);
    N6RecordBytes::SetBit(p.b, o, k, value == 0 || value == 2);
    N6RecordBytes::SetBit(p.b, o, k + 4, value == 0);
}

// --- Browser masks, drum kit ------------------------------------------------

constexpr uint16_t ProgInst(const PROG& p) { return N6RecordBytes::U16LE(p.b, ProgOfs::InstCategory); }
constexpr void SetProgInst(PROG& p, uint16_t mask) { N6RecordBytes::SetU16LE(p.b, ProgOfs::InstCategory, mask); }
constexpr uint16_t ProgCharacter(const PROG& p) { return N6RecordBytes::U16LE(p.b, ProgOfs::Character); }
constexpr void SetProgCharacter(PROG& p, uint16_t mask) { N6RecordBytes::SetU16LE(p.b, ProgOfs::Character, mask); }

N6REC_U8(ProgDrumKitBank, PROG, ProgOfs::DrumKitBank)
N6REC_U8(ProgDrumKitNumber, PROG, ProgOfs::DrumKitNumber)

// The records nested in a program.
inline INSERT_FX& ProgInsertFx(PROG& p) { return N6RecordBytes::At<INSERT_FX>(p.b, ProgOfs::InsertFx); }
inline const INSERT_FX& ProgInsertFx(const PROG& p) { return N6RecordBytes::At<INSERT_FX>(p.b, ProgOfs::InsertFx); }
inline DRUMKIT& ProgDrumKit(PROG& p) { return N6RecordBytes::At<DRUMKIT>(p.b, ProgOfs::DrumKit); }
inline const DRUMKIT& ProgDrumKit(const PROG& p) { return N6RecordBytes::At<DRUMKIT>(p.b, ProgOfs::DrumKit); }
