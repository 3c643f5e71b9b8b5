// The descriptor tables of the parameter groups: one row per parameter id
// (kind, bit, width, record offset, minimum, maximum, default).
#include "plugin/CN6Host.h"

namespace {
constexpr tagN6ParamDesc U(int32_t lo, int32_t hi, int32_t def, int32_t ofs) { return {kN6ParamU8, 0, 8, ofs, lo, hi, def}; }
constexpr tagN6ParamDesc S(int32_t lo, int32_t hi, int32_t def, int32_t ofs) { return {kN6ParamS8, 0, 8, ofs, lo, hi, def}; }
// A switch in bit 0 of the byte; the default is the whole byte.
constexpr tagN6ParamDesc SW(int32_t def, int32_t ofs) { return {kN6ParamSpecial, 0, 8, ofs, 0, 7, def}; }
// A 16-bit value over this byte and the next; the default is the low byte,
// the next row's default the high byte.
constexpr tagN6ParamDesc W(int32_t def, int32_t ofs) { return {kN6ParamU16LE, 0, 8, ofs, 0, 255, def}; }
}  // namespace

// Track parameters: the track setters name their own fields, so only kind,
// range and default are read.
const tagN6ParamDesc CN6Host::sm_amTrackParamDesc[kTrackParamCount] = {
    {1, 0, 8, 0, 0, 99, 80},     // 0 Level
    {1, 0, 8, 0, 0, 100, 50},    // 1 Pan
    {1, 0, 8, 0, 0, 8, 1},       // 2 ABOutBus
    {1, 0, 8, 0, 0, 8, 2},       // 3 CDOutBus
    {5, 0, 1, 0, 0, 1, 0},       // 4 Mute
    {5, 0, 1, 0, 0, 1, 0},       // 5 Solo
    {5, 0, 1, 0, 0, 1, 0},       // 6 IfxSwitch
    {1, 0, 8, 0, 0, 127, 127},   // 7 KeyWindowTop
    {1, 0, 8, 0, 0, 127, 0},     // 8 KeyWindowBottom
    {1, 0, 8, 0, 1, 127, 127},   // 9 VelWindowTop
    {1, 0, 8, 0, 1, 127, 0},     // 10 VelWindowBottom (stored as 1)
    {5, 0, 4, 0, 0, 15, 0},      // 11 MidiCh
    {5, 0, 1, 0, 0, 1, 1},       // 12 ProgramChange
    {5, 0, 1, 0, 0, 1, 1},       // 13 AfterTouch
    {5, 0, 1, 0, 0, 1, 1},       // 14 ControlChange
    {5, 0, 1, 0, 0, 1, 1},       // 15 DamperPedal
    {0, 0, 8, 0, -24, 24, 0},    // 16 Transpose
    {0, 0, 8, 0, -50, 50, 0},    // 17 Detune
    {0, 0, 8, 0, -50, 50, 0},    // 18 OscBalance
    {0, 0, 8, 0, -50, 50, 0},    // 19 VdfCutoff
    {0, 0, 8, 0, -50, 50, 0},    // 20 Resonance
    {0, 0, 8, 0, -50, 50, 0},    // 21 VdfEgIntensity
    {0, 0, 8, 0, -50, 50, 0},    // 22 AttackTime
    {0, 0, 8, 0, -50, 50, 0},    // 23 DecayTime
    {0, 0, 8, 0, -50, 50, 0},    // 24 ReleaseTime
    {0, 0, 8, 0, -50, 50, 0},    // 25 DryEffectBalance
    {1, 0, 8, 0, 0, 99, 0},      // 26 Send1
    {1, 0, 8, 0, 0, 99, 0},      // 27 Send2
};

// Program parameters: offsets are 0 (the program setters name their own
// fields); minimum and maximum are the range each setter clamps to.
const tagN6ParamDesc CN6Host::sm_amProgParamDesc[kProgParamCount] = {
    {1, 0, 8, 0, 0, 2, 0},  // 0 OscMode
    {5, 0, 1, 0, 0, 1, 0},  // 1 Assign
    {5, 1, 1, 0, 0, 1, 0},  // 2 Hold
    {0, 0, 8, 0, -1, 1, 0},  // 3 Osc1Octave
    {0, 0, 8, 0, -1, 1, 0},  // 4 Osc2Octave
    {0, 0, 8, 0, -12, 12, 0},  // 5 Osc2Interval
    {0, 0, 8, 0, -50, 50, 0},  // 6 Osc2Detune
    {1, 0, 8, 0, 0, 99, 0},  // 7 Osc2DelayStart
    {8, 0, 8, 0, 0, 127, 0},  // 8 DrumSampleIndex
    {1, 0, 8, 0, 0, 127, 0},  // 9 InstKey
    {0, 0, 8, 0, -120, 120, 0},  // 10 InstTune
    {0, 0, 8, 0, -99, 99, 0},  // 11 InstLevel
    {0, 0, 8, 0, -99, 99, 0},  // 12 InstDecay
    {1, 0, 8, 0, 0, 100, 0},  // 13 InstPan
    {0, 0, 8, 0, -99, 99, 0},  // 14 InstCutoff
    {0, 0, 8, 0, -99, 99, 0},  // 15 InstResonance
    {1, 1, 8, 0, 0, 1, 1},  // 16 InstNoteOn
    {1, 0, 8, 0, 0, 1, 0},  // 17 InstNoteOff
    {1, 0, 8, 0, 0, 1, 0},  // 18 BusSelect
    {1, 0, 8, 0, 0, 127, 0},  // 19 DrumSampleGroup
    {1, 0, 8, 0, 0, 1, 0},  // 20 PitchMgSw
    {5, 0, 5, 0, 0, 5, 0},  // 21 PitchMgWaveForm
    {5, 5, 2, 0, 0, 3, 0},  // 22 PitchMgOscSelect
    {5, 7, 1, 0, 0, 1, 0},  // 23 PitchMgKeySync
    {1, 0, 8, 0, 0, 1, 0},  // 24 PitchMgTempoSync
    {1, 0, 8, 0, 0, 9, 0},  // 25 PitchMgBaseNote
    {1, 0, 8, 0, 0, 99, 0},  // 26 PitchMgFrequency
    {1, 0, 8, 0, 0, 99, 0},  // 27 PitchMgDelay
    {1, 0, 8, 0, 0, 99, 0},  // 28 PitchMgIntensity
    {1, 0, 8, 0, 0, 1, 0},  // 29 CutoffMgSw
    {5, 0, 5, 0, 0, 5, 0},  // 30 CutoffMgWaveForm
    {5, 5, 2, 0, 0, 3, 0},  // 31 CutoffMgOscSelect
    {5, 7, 1, 0, 0, 1, 0},  // 32 CutoffMgKeySync
    {1, 0, 8, 0, 0, 1, 0},  // 33 CutoffMgTempoSync
    {1, 0, 8, 0, 0, 9, 0},  // 34 CutoffMgBaseNote
    {1, 0, 8, 0, 0, 99, 0},  // 35 CutoffMgFrequency
    {1, 0, 8, 0, 0, 99, 0},  // 36 CutoffMgDelay
    {1, 0, 8, 0, 0, 99, 0},  // 37 CutoffMgIntensity
    {1, 0, 8, 0, 0, 1, 0},  // 38 VdaMgSw
    {5, 0, 5, 0, 0, 5, 0},  // 39 VdaMgWaveForm
    {5, 5, 2, 0, 0, 3, 0},  // 40 VdaMgOscSelect
    {5, 7, 1, 0, 0, 1, 0},  // 41 VdaMgKeySync
    {1, 0, 8, 0, 0, 1, 0},  // 42 VdaMgTempoSync
    {1, 0, 8, 0, 0, 9, 0},  // 43 VdaMgBaseNote
    {1, 0, 8, 0, 0, 99, 0},  // 44 VdaMgFrequency
    {1, 0, 8, 0, 0, 99, 0},  // 45 VdaMgDelay
    {1, 0, 8, 0, 0, 99, 0},  // 46 VdaMgIntensity
    {0, 0, 8, 0, -12, 12, 0},  // 47 AfterTouchPitch
    {1, 0, 8, 0, 0, 99, 0},  // 48 AfterTouchPitchMg
    {0, 0, 8, 0, -99, 99, 0},  // 49 AfterTouchVdfCutoff
    {1, 0, 8, 0, 0, 99, 0},  // 50 AfterTouchVdfMg
    {0, 0, 8, 0, -99, 99, 0},  // 51 AfterTouchVdaAmplitude
    {1, 0, 8, 0, 0, 99, 0},  // 52 AfterTouchVdaMg
    {0, 0, 8, 0, -12, 12, 0},  // 53 PitchBend
    {0, 0, 8, 0, -99, 99, 0},  // 54 VdfSweepInt
    {1, 0, 8, 0, 0, 99, 0},  // 55 ControlPitchMgInt
    {1, 0, 8, 0, 0, 3, 0},  // 56 ControlPitchMgFreq
    {1, 0, 8, 0, 0, 99, 0},  // 57 ControlVdfMgInt
    {1, 0, 8, 0, 0, 3, 0},  // 58 ControlVdfMgFreq
    {1, 0, 8, 0, 0, 99, 0},  // 59 ControlVdaMgInt
    {1, 0, 8, 0, 0, 3, 0},  // 60 ControlVdaMgFreq
    {0, 0, 8, 0, -99, 99, 0},  // 61 Osc1PitchEgStartLevel
    {1, 0, 8, 0, 0, 99, 0},  // 62 Osc1PitchEgAttackTime
    {0, 0, 8, 0, -99, 99, 0},  // 63 Osc1PitchEgAttackLevel
    {1, 0, 8, 0, 0, 99, 49},  // 64 Osc1PitchEgDecayTime
    {1, 0, 8, 0, 0, 99, 0},  // 65 Osc1PitchEgReleaseTime
    {0, 0, 8, 0, -99, 99, 0},  // 66 Osc1PitchEgReleaseLevel
    {0, 0, 8, 0, -99, 99, 0},  // 67 Osc1PitchEgTimeVelocitySens
    {0, 0, 8, 0, -99, 99, 0},  // 68 Osc1PitchEgLevelVelocitySens
    {0, 0, 8, 0, -99, 99, 0},  // 69 Osc2PitchEgStartLevel
    {1, 0, 8, 0, 0, 99, 0},  // 70 Osc2PitchEgAttackTime
    {0, 0, 8, 0, -99, 99, 0},  // 71 Osc2PitchEgAttackLevel
    {1, 0, 8, 0, 0, 99, 49},  // 72 Osc2PitchEgDecayTime
    {1, 0, 8, 0, 0, 99, 0},  // 73 Osc2PitchEgReleaseTime
    {0, 0, 8, 0, -99, 99, 0},  // 74 Osc2PitchEgReleaseLevel
    {0, 0, 8, 0, -99, 99, 0},  // 75 Osc2PitchEgTimeVelocitySens
    {0, 0, 8, 0, -99, 99, 0},  // 76 Osc2PitchEgLevelVelocitySens
    {1, 0, 8, 0, 0, 99, 99},  // 77 Vdf1Cutoff
    {1, 0, 8, 0, 0, 1, 1},  // 78 Vdf1ResonanceSw
    {1, 0, 8, 0, 0, 99, 0},  // 79 Vdf1Resonance
    {1, 0, 8, 0, 0, 127, 0},  // 80 Vdf1KbdTrackCenter
    {0, 0, 8, 0, -99, 99, 0},  // 81 Vdf1CutoffKbdTrack
    {1, 0, 8, 0, 0, 99, 0},  // 82 Vdf1EgIntensity
    {1, 0, 8, 0, 0, 99, 0},  // 83 Vdf1EgTimeKbdTrack
    {1, 0, 8, 0, 0, 99, 0},  // 84 Vdf1EgTimeVelSens
    {0, 0, 8, 0, -99, 99, 0},  // 85 Vdf1EgIntensityVelSens
    {1, 0, 8, 0, 0, 99, 0},  // 86 Vdf1EgAttackTime
    {0, 0, 8, 0, -99, 99, 0},  // 87 Vdf1EgAttackLevel
    {1, 0, 8, 0, 0, 99, 49},  // 88 Vdf1EgDecayTime
    {0, 0, 8, 0, -99, 99, 0},  // 89 Vdf1EgBreakPoint
    {1, 0, 8, 0, 0, 99, 0},  // 90 Vdf1EgSlopeTime
    {0, 0, 8, 0, -99, 99, 0},  // 91 Vdf1EgSustainLevel
    {1, 0, 8, 0, 0, 99, 0},  // 92 Vdf1EgReleaseTime
    {0, 0, 8, 0, -99, 99, 0},  // 93 Vdf1EgReleaseLevel
    {8, 0, 8, 0, 0, 2, 1},  // 94 Vdf1EgKbdTrackPolarityAttackTime
    {8, 0, 8, 0, 0, 2, 1},  // 95 Vdf1EgKbdTrackPolarityDecayTime
    {8, 0, 8, 0, 0, 2, 1},  // 96 Vdf1EgKbdTrackPolaritySlopeTime
    {8, 0, 8, 0, 0, 2, 1},  // 97 Vdf1EgKbdTrackPolarityReleaseTime
    {8, 0, 8, 0, 0, 2, 1},  // 98 Vdf1EgVelSensPolarityAttackTime
    {8, 0, 8, 0, 0, 2, 1},  // 99 Vdf1EgVelSensPolarityDecayTime
    {8, 0, 8, 0, 0, 2, 1},  // 100 Vdf1EgVelSensPolaritySlopeTime
    {8, 0, 8, 0, 0, 2, 1},  // 101 Vdf1EgVelSensPolarityReleaseTime
    {1, 0, 8, 0, 0, 99, 99},  // 102 Vdf2Cutoff
    {1, 0, 8, 0, 0, 1, 1},  // 103 Vdf2ResonanceSw
    {1, 0, 8, 0, 0, 99, 0},  // 104 Vdf2Resonance
    {1, 0, 8, 0, 0, 127, 0},  // 105 Vdf2KbdTrackCenter
    {0, 0, 8, 0, -99, 99, 0},  // 106 Vdf2CutoffKbdTrack
    {1, 0, 8, 0, 0, 99, 0},  // 107 Vdf2EgIntensity
    {1, 0, 8, 0, 0, 99, 0},  // 108 Vdf2EgTimeKbdTrack
    {1, 0, 8, 0, 0, 99, 0},  // 109 Vdf2EgTimeVelSens
    {0, 0, 8, 0, -99, 99, 0},  // 110 Vdf2EgIntensityVelSens
    {1, 0, 8, 0, 0, 99, 0},  // 111 Vdf2EgAttackTime
    {0, 0, 8, 0, -99, 99, 0},  // 112 Vdf2EgAttackLevel
    {1, 0, 8, 0, 0, 99, 49},  // 113 Vdf2EgDecayTime
    {0, 0, 8, 0, -99, 99, 0},  // 114 Vdf2EgBreakPoint
    {1, 0, 8, 0, 0, 99, 0},  // 115 Vdf2EgSlopeTime
    {0, 0, 8, 0, -99, 99, 0},  // 116 Vdf2EgSustainLevel
    {1, 0, 8, 0, 0, 99, 0},  // 117 Vdf2EgReleaseTime
    {0, 0, 8, 0, -99, 99, 0},  // 118 Vdf2EgReleaseLevel
    {8, 0, 8, 0, 0, 2, 1},  // 119 Vdf2EgKbdTrackPolarityAttackTime
    {8, 0, 8, 0, 0, 2, 1},  // 120 Vdf2EgKbdTrackPolarityDecayTime
    {8, 0, 8, 0, 0, 2, 1},  // 121 Vdf2EgKbdTrackPolaritySlopeTime
    {8, 0, 8, 0, 0, 2, 1},  // 122 Vdf2EgKbdTrackPolarityReleaseTime
    {8, 0, 8, 0, 0, 2, 1},  // 123 Vdf2EgVelSensPolarityAttackTime
    {8, 0, 8, 0, 0, 2, 1},  // 124 Vdf2EgVelSensPolarityDecayTime
    {8, 0, 8, 0, 0, 2, 1},  // 125 Vdf2EgVelSensPolaritySlopeTime
    {8, 0, 8, 0, 0, 2, 1},  // 126 Vdf2EgVelSensPolarityReleaseTime
    {1, 0, 8, 0, 0, 99, 99},  // 127 Vda1OscLevel
    {1, 0, 8, 0, 0, 127, 0},  // 128 Vda1KbdTrackCenter
    {0, 0, 8, 0, -99, 99, 0},  // 129 Vda1AmpKbdTrackInt
    {0, 0, 8, 0, -99, 99, 0},  // 130 Vda1AmpVelocitySens
    {1, 0, 8, 0, 0, 99, 0},  // 131 Vda1EgTimeKbdTrack
    {1, 0, 8, 0, 0, 99, 0},  // 132 Vda1EgTimeVelocitySens
    {1, 0, 8, 0, 0, 99, 0},  // 133 Vda1EgAttackTime
    {1, 0, 8, 0, 0, 99, 99},  // 134 Vda1EgAttackLevel
    {1, 0, 8, 0, 0, 99, 49},  // 135 Vda1EgDecayTime
    {1, 0, 8, 0, 0, 99, 99},  // 136 Vda1EgBreakPoint
    {1, 0, 8, 0, 0, 99, 0},  // 137 Vda1EgSlopeTime
    {1, 0, 8, 0, 0, 99, 99},  // 138 Vda1EgSustainLevel
    {1, 0, 8, 0, 0, 99, 0},  // 139 Vda1EgReleaseTime
    {8, 0, 8, 0, 0, 2, 1},  // 140 Vda1EgKbdTrackPolarityAttackTime
    {8, 0, 8, 0, 0, 2, 1},  // 141 Vda1EgKbdTrackPolarityDecayTime
    {8, 0, 8, 0, 0, 2, 1},  // 142 Vda1EgKbdTrackPolaritySlopeTime
    {8, 0, 8, 0, 0, 2, 1},  // 143 Vda1EgKbdTrackPolarityReleaseTime
    {8, 0, 8, 0, 0, 2, 1},  // 144 Vda1EgVelSensPolarityAttackTime
    {8, 0, 8, 0, 0, 2, 1},  // 145 Vda1EgVelSensPolarityDecayTime
    {8, 0, 8, 0, 0, 2, 1},  // 146 Vda1EgVelSensPolaritySlopeTime
    {8, 0, 8, 0, 0, 2, 1},  // 147 Vda1EgVelSensPolarityReleaseTime
    {1, 0, 8, 0, 0, 99, 99},  // 148 Vda2OscLevel
    {1, 0, 8, 0, 0, 127, 0},  // 149 Vda2KbdTrackCenter
    {0, 0, 8, 0, -99, 99, 0},  // 150 Vda2AmpKbdTrackInt
    {0, 0, 8, 0, -99, 99, 0},  // 151 Vda2AmpVelocitySens
    {1, 0, 8, 0, 0, 99, 0},  // 152 Vda2EgTimeKbdTrack
    {1, 0, 8, 0, 0, 99, 0},  // 153 Vda2EgTimeVelocitySens
    {1, 0, 8, 0, 0, 99, 0},  // 154 Vda2EgAttackTime
    {1, 0, 8, 0, 0, 99, 99},  // 155 Vda2EgAttackLevel
    {1, 0, 8, 0, 0, 99, 49},  // 156 Vda2EgDecayTime
    {1, 0, 8, 0, 0, 99, 99},  // 157 Vda2EgBreakPoint
    {1, 0, 8, 0, 0, 99, 0},  // 158 Vda2EgSlopeTime
    {1, 0, 8, 0, 0, 99, 99},  // 159 Vda2EgSustainLevel
    {1, 0, 8, 0, 0, 99, 0},  // 160 Vda2EgReleaseTime
    {8, 0, 8, 0, 0, 2, 1},  // 161 Vda2EgKbdTrackPolarityAttackTime
    {8, 0, 8, 0, 0, 2, 1},  // 162 Vda2EgKbdTrackPolarityDecayTime
    {8, 0, 8, 0, 0, 2, 1},  // 163 Vda2EgKbdTrackPolaritySlopeTime
    {8, 0, 8, 0, 0, 2, 1},  // 164 Vda2EgKbdTrackPolarityReleaseTime
    {8, 0, 8, 0, 0, 2, 1},  // 165 Vda2EgVelSensPolarityAttackTime
    {8, 0, 8, 0, 0, 2, 1},  // 166 Vda2EgVelSensPolarityDecayTime
    {8, 0, 8, 0, 0, 2, 1},  // 167 Vda2EgVelSensPolaritySlopeTime
    {8, 0, 8, 0, 0, 2, 1},  // 168 Vda2EgVelSensPolarityReleaseTime
};

// Master-effect routing, offsets into MASTER_FX.
const tagN6ParamDesc CN6Host::sm_amMFxRoutingParamDesc[kMFxRoutingParamCount] = {
    {1, 0, 8, 0, 0, 34, 0},      // 0 Fx1No
    {1, 0, 8, 1, 0, 34, 0},      // 1 Fx2No
    {8, 0, 8, 2, 0, 100, 50},    // 2 Fx1BalanceL
    {8, 0, 8, 3, 0, 100, 50},    // 3 Fx1BalanceR
    {8, 0, 8, 4, 0, 100, 50},    // 4 Fx2BalanceL
    {8, 0, 8, 5, 0, 100, 50},    // 5 Fx2BalanceR
    {8, 0, 8, 6, 0, 229, 179},   // 6 Pan3 (bit 7 switch, bits 0-6 pan 1..101)
    {8, 0, 8, 7, 0, 229, 179},   // 7 Pan4
    {5, 4, 1, 8, 0, 1, 0},       // 8 Placement
    {8, 0, 2, 0, 0, 1, 0},       // 9 Fx1Sw
    {8, 0, 2, 0, 0, 1, 0},       // 10 Fx2Sw
    {1, 0, 8, 25, 0, 7, 0},      // 11 Return1Dest
    {1, 0, 8, 26, 0, 7, 0},      // 12 Return2Dest
    {1, 0, 8, 27, 0, 99, 0},     // 13 Return1Level
    {1, 0, 8, 28, 0, 99, 0},     // 14 Return2Level
};

// Insert-effect routing: the first eleven rows of the master table, offsets
// into INSERT_FX.
const tagN6ParamDesc CN6Host::sm_amIFxRoutingParamDesc[kIFxRoutingParamCount] = {
    {1, 0, 8, 0, 0, 34, 0},      // 0 Fx1No
    {1, 0, 8, 1, 0, 34, 0},      // 1 Fx2No
    {8, 0, 8, 2, 0, 100, 50},    // 2 Fx1BalanceL
    {8, 0, 8, 3, 0, 100, 50},    // 3 Fx1BalanceR
    {8, 0, 8, 4, 0, 100, 50},    // 4 Fx2BalanceL
    {8, 0, 8, 5, 0, 100, 50},    // 5 Fx2BalanceR
    {8, 0, 8, 6, 0, 229, 179},   // 6 Pan3
    {8, 0, 8, 7, 0, 229, 179},   // 7 Pan4
    {5, 4, 1, 8, 0, 1, 0},       // 8 Placement
    {8, 0, 2, 0, 0, 1, 0},       // 9 Fx1Sw
    {8, 0, 2, 0, 0, 1, 0},       // 10 Fx2Sw
};

// Effect parameters by type and index; offsets into the 8-byte parameter
// block. A parameter a type lacks is an unsigned row of range 0..0.
const tagN6ParamDesc CN6Host::sm_amFxParamDesc[kFxTypeCount][kFxParamCount] = {
    // 0 No Effect
    {U(0, 0, 0, 0), U(0, 0, 0, 1), U(0, 0, 0, 2), U(0, 0, 0, 3),
     U(0, 0, 0, 4), U(0, 0, 0, 5), U(0, 0, 0, 6), U(0, 0, 0, 7)},
    // 1 Hall
    {U(0, 97, 33, 0), U(0, 0, 0, 1), U(0, 99, 40, 2), U(0, 200, 55, 3),
     U(0, 99, 46, 4), U(0, 0, 0, 5), S(-12, 12, 0, 6), S(-12, 12, -5, 7)},
    // 2 Ensemble Hall
    {U(0, 97, 26, 0), U(0, 0, 0, 1), U(0, 99, 40, 2), U(0, 200, 30, 3),
     U(0, 99, 46, 4), U(0, 0, 0, 5), S(-12, 12, 0, 6), S(-12, 12, -3, 7)},
    // 3 Concert Hall
    {U(0, 97, 36, 0), U(0, 0, 0, 1), U(0, 99, 40, 2), U(0, 200, 120, 3),
     U(0, 99, 46, 4), U(0, 0, 0, 5), S(-12, 12, -2, 6), S(-12, 12, 0, 7)},
    // 4 Room
    {U(0, 47, 3, 0), U(0, 0, 0, 1), U(0, 99, 10, 2), U(0, 200, 22, 3),
     U(0, 99, 76, 4), U(0, 0, 0, 5), S(-12, 12, 0, 6), S(-12, 12, 1, 7)},
    // 5 Large Room
    {U(0, 47, 13, 0), U(0, 0, 0, 1), U(0, 99, 30, 2), U(0, 200, 30, 3),
     U(0, 99, 76, 4), U(0, 0, 0, 5), S(-12, 12, 4, 6), S(-12, 12, 2, 7)},
    // 6 Live Stage
    {U(0, 47, 18, 0), U(0, 0, 0, 1), U(0, 99, 20, 2), U(0, 200, 20, 3),
     U(0, 99, 60, 4), U(0, 0, 0, 5), S(-12, 12, 0, 6), S(-12, 12, 3, 7)},
    // 7 Early Ref 1
    {U(0, 70, 7, 0), U(0, 200, 30, 1), U(0, 0, 0, 2), U(0, 0, 0, 3),
     U(0, 0, 0, 4), U(0, 0, 0, 5), S(-12, 12, 0, 6), S(-12, 12, 0, 7)},
    // 8 Early Ref 2
    {U(0, 70, 10, 0), U(0, 200, 20, 1), U(0, 0, 0, 2), U(0, 0, 0, 3),
     U(0, 0, 0, 4), U(0, 0, 0, 5), S(-12, 12, 0, 6), S(-12, 12, 0, 7)},
    // 9 Early Ref 3
    {U(0, 70, 9, 0), U(0, 200, 10, 1), U(0, 0, 0, 2), U(0, 0, 0, 3),
     U(0, 0, 0, 4), U(0, 0, 0, 5), S(-12, 12, 0, 6), S(-12, 12, 0, 7)},
    // 10 Stereo Delay
    {W(250, 0), U(0, 245, 0, 1), S(-99, 99, 50, 2), U(0, 99, 10, 3),
     W(4, 4), U(0, 245, 1, 5), S(-12, 12, 0, 6), S(-12, 12, 0, 7)},
    // 11 Cross Delay
    {W(180, 0), U(0, 245, 0, 1), S(-99, 99, 80, 2), U(0, 99, 10, 3),
     W(104, 4), U(0, 245, 1, 5), S(-12, 12, 0, 6), S(-12, 12, 0, 7)},
    // 12 Stereo Chorus 1
    {U(0, 99, 60, 0), U(0, 216, 9, 1), SW(3, 2), U(0, 0, 0, 3),
     U(0, 200, 10, 4), U(0, 0, 0, 5), S(-12, 12, 0, 6), S(-12, 12, 0, 7)},
    // 13 Stereo Chorus 2
    {U(0, 99, 20, 0), U(0, 216, 79, 1), SW(2, 2), U(0, 0, 0, 3),
     U(0, 200, 5, 4), U(0, 0, 0, 5), S(-12, 12, 0, 6), S(-12, 12, 0, 7)},
    // 14 Stereo Flanger
    {U(0, 99, 70, 0), U(0, 216, 5, 1), SW(6, 2), S(-99, 99, -75, 3),
     U(0, 50, 0, 4), U(0, 0, 0, 5), S(-12, 12, 0, 6), S(-12, 12, 0, 7)},
    // 15 Cross Flanger
    {U(0, 99, 37, 0), U(0, 216, 6, 1), SW(6, 2), S(-99, 99, 80, 3),
     U(0, 50, 25, 4), U(0, 0, 0, 5), S(-12, 12, 0, 6), S(-12, 12, 0, 7)},
    // 16 Phaser 1
    {U(0, 99, 60, 0), U(0, 216, 22, 1), SW(0, 2), S(-99, 99, -75, 3),
     U(0, 99, 99, 4), U(0, 0, 0, 5), U(0, 0, 0, 6), U(0, 0, 0, 7)},
    // 17 Phaser 2
    {U(0, 99, 69, 0), U(0, 216, 18, 1), SW(3, 2), S(-99, 99, 87, 3),
     U(0, 99, 99, 4), U(0, 0, 0, 5), U(0, 0, 0, 6), U(0, 0, 0, 7)},
    // 18 Stereo Tremolo 1
    {U(0, 99, 80, 0), U(0, 216, 52, 1), SW(0, 2), S(-99, 99, 99, 3),
     U(0, 0, 0, 4), U(0, 0, 0, 5), S(-12, 12, 0, 6), S(-12, 12, 0, 7)},
    // 19 Stereo Tremolo 2
    {U(0, 99, 63, 0), U(0, 216, 109, 1), SW(3, 2), S(-99, 99, 0, 3),
     U(0, 0, 0, 4), U(0, 0, 0, 5), S(-12, 12, 0, 6), S(-12, 12, 0, 7)},
    // 20 Equalizer
    {U(0, 2, 0, 0), S(-12, 12, 0, 1), U(0, 0, 0, 2), U(0, 0, 0, 3),
     U(0, 2, 1, 4), U(0, 2, 1, 5), S(-12, 12, 0, 6), S(-12, 12, 0, 7)},
    // 21 Over Drive
    {U(0, 2, 0, 0), S(-12, 12, 0, 1), U(0, 100, 80, 2), U(0, 100, 15, 3),
     U(0, 0, 0, 4), U(0, 0, 0, 5), S(-12, 12, 0, 6), S(-12, 12, 0, 7)},
    // 22 Distortion
    {U(0, 0, 0, 0), U(0, 0, 0, 1), U(0, 100, 80, 2), U(0, 100, 20, 3),
     U(0, 0, 0, 4), U(0, 0, 0, 5), U(0, 0, 0, 6), S(-12, 12, 0, 7)},
    // 23 Exciter
    {S(-99, 99, 99, 0), U(0, 9, 4, 1), U(0, 0, 0, 2), U(0, 0, 0, 3),
     U(0, 0, 0, 4), U(0, 0, 0, 5), S(-12, 12, 0, 6), S(-12, 12, 0, 7)},
    // 24 Ensemble
    {U(0, 99, 80, 0), U(0, 0, 0, 1), U(0, 0, 0, 2), U(0, 0, 0, 3),
     U(0, 0, 0, 4), U(0, 0, 0, 5), S(-12, 12, 0, 6), S(-12, 12, 0, 7)},
    // 25 Rotary Speaker
    {U(0, 99, 62, 0), U(0, 0, 0, 1), S(-10, 10, 5, 2), U(0, 0, 0, 3),
     U(0, 0, 0, 4), U(0, 0, 0, 5), U(0, 0, 0, 6), U(0, 0, 0, 7)},
    // 26 Delay/Hall
    {W(250, 0), U(0, 245, 0, 1), S(-99, 99, 50, 2), U(0, 99, 10, 3),
     U(0, 97, 33, 4), U(0, 0, 0, 5), U(0, 99, 40, 6), U(0, 150, 55, 7)},
    // 27 Delay/Room
    {W(250, 0), U(0, 245, 0, 1), S(-99, 99, 50, 2), U(0, 99, 10, 3),
     U(0, 47, 13, 4), U(0, 0, 0, 5), U(0, 99, 30, 6), U(0, 150, 30, 7)},
    // 28 Delay/Early Ref
    {W(250, 0), U(0, 245, 0, 1), S(-99, 99, 50, 2), U(0, 99, 10, 3),
     U(0, 30, 10, 4), U(0, 100, 30, 5), U(0, 0, 0, 6), U(0, 0, 0, 7)},
    // 29 Delay/Delay
    {W(250, 0), U(0, 245, 0, 1), S(-99, 99, 50, 2), U(0, 99, 10, 3),
     W(4, 4), U(0, 245, 1, 5), S(-99, 99, 50, 6), U(0, 99, 10, 7)},
    // 30 Delay/Chorus
    {W(250, 0), U(0, 245, 0, 1), S(-99, 99, 50, 2), U(0, 99, 10, 3),
     U(0, 99, 60, 4), U(0, 216, 9, 5), SW(1, 6), S(-99, 99, 0, 7)},
    // 31 Delay/Flanger
    {W(250, 0), U(0, 245, 0, 1), S(-99, 99, 50, 2), U(0, 99, 10, 3),
     U(0, 99, 70, 4), U(0, 216, 5, 5), SW(4, 6), S(-99, 99, -75, 7)},
    // 32 Delay/Phaser
    {W(250, 0), U(0, 245, 0, 1), S(-99, 99, 50, 2), U(0, 99, 10, 3),
     U(0, 99, 60, 4), U(0, 216, 22, 5), S(-99, 99, -75, 6), U(0, 0, 0, 7)},
    // 33 Delay/Tremolo
    {W(250, 0), U(0, 245, 0, 1), S(-99, 99, 50, 2), U(0, 99, 10, 3),
     U(0, 99, 80, 4), U(0, 216, 52, 5), U(0, 0, 0, 6), S(-99, 99, 0, 7)},
    // 34 Compressor
    {U(0, 1, 1, 0), U(0, 99, 49, 1), U(0, 255, 130, 2), U(0, 100, 100, 3),
     S(-15, 15, 0, 4), S(-15, 15, 0, 5), U(0, 100, 35, 6), U(0, 0, 0, 7)},
};

// Balances (L, R) a slot is given when its effect type is chosen.
const uint8_t CN6Host::sm_aiInitDryEffectBalance[kFxTypeCount][2] = {
    {0, 0},                                            // 0
    {40, 40}, {40, 40}, {40, 40}, {60, 60}, {40, 40},  // 1-5
    {40, 40}, {40, 40}, {40, 40}, {40, 40},            // 6-9
    {30, 30}, {30, 30},                                // 10, 11
    {40, 40}, {40, 40},                                // 12, 13
    {60, 60}, {75, 75}, {75, 75}, {40, 40},            // 14-17
    {100, 100}, {100, 100}, {100, 100}, {100, 100},    // 18-21
    {100, 100}, {100, 100}, {50, 100}, {100, 100},     // 22-25
    {30, 40}, {30, 40}, {30, 40}, {30, 30},            // 26-29
    {30, 40}, {30, 60}, {30, 75}, {30, 100},           // 30-33
    {100, 100},                                        // 34
};
