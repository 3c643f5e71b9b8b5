// tagN6ProgParam: the editor record beside every track's program, 1,208
// bytes. The program setters copy into it the values they store in PROG; of
// it only the three MG switches are ever read, since PROG has no place for
// them. It is never stored in a file, chunk or clipboard payload.
//
// Layout: the general fields in the order of the program ids from byte 0,
// then two oscillator blocks of 52 bytes at 1,092 and 1,144 whose fields sit
// at the same place as in PROG's 41-byte oscillator block (polarity bytes
// three bytes further on). Unlisted bytes are unused and zero.
#pragma once

#include "model/data/N6RecordBytes.h"

struct tagN6ProgParam {
    uint8_t b[1208];
};
static_assert(sizeof(tagN6ProgParam) == 1208 && alignof(tagN6ProgParam) == 1);

namespace ProgParamOfs {
inline constexpr std::size_t AssignHold = 0;  // bit 0 assign, bit 1 hold
inline constexpr std::size_t Osc1Octave = 1;
inline constexpr std::size_t Osc2Octave = 2;
inline constexpr std::size_t Osc2Interval = 3;
inline constexpr std::size_t Osc2Detune = 4;
inline constexpr std::size_t Osc2DelayStart = 5;
// MG flags bytes: bits 0-2 waveform, bit 3 MG switch, bit 6 key sync, bit 7
// tempo sync (the VDA MG has no tempo sync).
inline constexpr std::size_t PitchMgFlags = 6;
inline constexpr std::size_t PitchMgFrequency = 7;
inline constexpr std::size_t PitchMgDelay = 8;
inline constexpr std::size_t PitchMgIntensity = 9;
inline constexpr std::size_t VdfMgFlags = 10;
inline constexpr std::size_t VdfMgBaseNote = 11;
inline constexpr std::size_t VdfMgFrequency = 12;
inline constexpr std::size_t VdfMgDelay = 13;
inline constexpr std::size_t VdfMgIntensity = 14;
inline constexpr std::size_t VdaMgFlags = 15;
inline constexpr std::size_t VdaMgFrequency = 16;
inline constexpr std::size_t VdaMgDelay = 17;
inline constexpr std::size_t VdaMgIntensity = 18;
inline constexpr std::size_t AfterTouchPitch = 19;
inline constexpr std::size_t AfterTouchPitchMg = 20;
inline constexpr std::size_t AfterTouchVdfCutoff = 21;
inline constexpr std::size_t AfterTouchVdfMg = 22;
inline constexpr std::size_t AfterTouchVdaAmplitude = 23;
inline constexpr std::size_t AfterTouchVdaMg = 24;
inline constexpr std::size_t PitchBend = 25;
inline constexpr std::size_t VdfSweepInt = 26;
inline constexpr std::size_t ControlPitchMgInt = 27;
inline constexpr std::size_t ControlPitchMgFreq = 28;
inline constexpr std::size_t ControlVdfMgInt = 29;
inline constexpr std::size_t ControlVdfMgFreq = 30;
inline constexpr std::size_t ControlVdaMgInt = 31;
inline constexpr std::size_t ControlVdaMgFreq = 32;
inline constexpr std::size_t Osc1Block = 1092;
inline constexpr std::size_t Osc2Block = 1144;
inline constexpr std::size_t OscBlockSize = 52;
inline constexpr std::size_t Size = 1208;

inline constexpr unsigned MgSwitchBit = 3;
inline constexpr unsigned MgKeySyncBit = 6;
inline constexpr unsigned MgTempoSyncBit = 7;

constexpr std::size_t MgFlags(int mg) { return mg == 0 ? PitchMgFlags : mg == 1 ? VdfMgFlags : VdaMgFlags; }
constexpr std::size_t OscBlock(int osc) { return osc ? Osc2Block : Osc1Block; }
}  // namespace ProgParamOfs

// Fields of an editor oscillator block, relative to its start.
namespace ProgParamOscOfs {
inline constexpr std::size_t PitchEgStartLevel = 0;
inline constexpr std::size_t PitchEgAttackTime = 1;
inline constexpr std::size_t PitchEgAttackLevel = 2;
inline constexpr std::size_t PitchEgDecayTime = 3;
inline constexpr std::size_t PitchEgReleaseTime = 4;
inline constexpr std::size_t PitchEgReleaseLevel = 5;
inline constexpr std::size_t PitchEgTimeVelSens = 6;
inline constexpr std::size_t PitchEgLevelVelSens = 7;
inline constexpr std::size_t VdfKbdTrackCenter = 10;
inline constexpr std::size_t VdfCutoffKbdTrack = 11;
inline constexpr std::size_t VdfEgTimeKbdTrack = 13;
inline constexpr std::size_t VdfEgTimeVelSens = 14;
inline constexpr std::size_t VdfEgIntensityVelSens = 15;
inline constexpr std::size_t VdfEgAttackLevel = 17;
inline constexpr std::size_t VdfEgDecayTime = 18;
inline constexpr std::size_t VdfEgBreakPoint = 19;
inline constexpr std::size_t VdfEgSlopeTime = 20;
inline constexpr std::size_t VdfEgSustainLevel = 21;
inline constexpr std::size_t VdfEgReleaseLevel = 23;
inline constexpr std::size_t VdaKbdTrackCenter = 25;
inline constexpr std::size_t VdaAmpKbdTrackInt = 26;
inline constexpr std::size_t VdaAmpVelocitySens = 27;
inline constexpr std::size_t VdaEgTimeKbdTrack = 28;
inline constexpr std::size_t VdaEgTimeVelocitySens = 29;
inline constexpr std::size_t VdaEgAttackLevel = 31;
inline constexpr std::size_t VdaEgDecayTime = 32;
inline constexpr std::size_t VdaEgBreakPoint = 33;
inline constexpr std::size_t VdaEgSlopeTime = 34;
inline constexpr std::size_t VdaEgSustainLevel = 35;
inline constexpr std::size_t VdfEgKbdTrackPolarity = 40;
inline constexpr std::size_t VdfEgVelSensPolarity = 41;
inline constexpr std::size_t VdaEgKbdTrackPolarity = 42;
inline constexpr std::size_t VdaEgVelSensPolarity = 43;
}  // namespace ProgParamOscOfs

namespace ProgParamOfs {
constexpr std::size_t Osc(int osc, std::size_t field) { return OscBlock(osc) + field; }
}  // namespace ProgParamOfs

// The oscillator block as a unit (the default template is one).
struct tagN6ProgOscParam {
    uint8_t b[52];
};
static_assert(sizeof(tagN6ProgOscParam) == ProgParamOfs::OscBlockSize && alignof(tagN6ProgOscParam) == 1);

// MG switch (mg 0 pitch, 1 VDF, 2 VDA).
constexpr uint8_t ProgParamMgSw(const tagN6ProgParam& e, int mg)
{
    return N6RecordBytes::Bit(e.b, ProgParamOfs::MgFlags(mg), ProgParamOfs::MgSwitchBit);
}
constexpr void SetProgParamMgSw(tagN6ProgParam& e, int mg, bool on)
{
    N6RecordBytes::SetBit(e.b, ProgParamOfs::MgFlags(mg), ProgParamOfs::MgSwitchBit, on);
}

// Editor polarity encoding (differs from PROG's): 0 -> bit k set, bit k+4
// clear; 1 -> both clear; 2 -> both set. Other values leave the byte alone.
constexpr void SetProgParamEgPolarity(tagN6ProgParam& e, int osc, int which, int stage, int value)
{
    if (value < 0 || value > 2)
        return;
    const std::size_t o = ProgParamOfs::Osc(osc, ProgParamOscOfs::VdfEgKbdTrackPolarity + static_cast<std::size_t>(which));
    const unsigned k = static_cast<unsigned>(stage);
    N6RecordBytes::SetBit(e.b, o, k, value != 1);
    N6RecordBytes::SetBit(e.b, o, k + 4, value == 2);
}
