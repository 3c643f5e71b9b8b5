// The program parameter dispatch tables: the setter and getter of every
// program parameter id, one row per id. Every row names the descriptor-driven
// stand-in until the per-id setters exist; then only the row changes.
#include "plugin/CN6Host.h"

const CN6Host::tagProgParamRow CN6Host::sm_amProgParamDispatch[kProgParamCount] = {
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 0 OscMode
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 1 Assign
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 2 Hold
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 3 Osc1Octave
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 4 Osc2Octave
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 5 Osc2Interval
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 6 Osc2Detune
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 7 Osc2DelayStart
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 8 DrumSampleIndex
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 9 InstKey
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 10 InstTune
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 11 InstLevel
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 12 InstDecay
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 13 InstPan
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 14 InstCutoff
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 15 InstResonance
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 16 InstNoteOn
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 17 InstNoteOff
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 18 BusSelect
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 19 DrumSampleGroup
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 20 PitchMgSw
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 21 PitchMgWaveForm
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 22 PitchMgOscSelect
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 23 PitchMgKeySync
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 24 PitchMgTempoSync
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 25 PitchMgBaseNote
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 26 PitchMgFrequency
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 27 PitchMgDelay
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 28 PitchMgIntensity
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 29 CutoffMgSw
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 30 CutoffMgWaveForm
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 31 CutoffMgOscSelect
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 32 CutoffMgKeySync
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 33 CutoffMgTempoSync
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 34 CutoffMgBaseNote
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 35 CutoffMgFrequency
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 36 CutoffMgDelay
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 37 CutoffMgIntensity
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 38 VdaMgSw
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 39 VdaMgWaveForm
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 40 VdaMgOscSelect
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 41 VdaMgKeySync
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 42 VdaMgTempoSync
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 43 VdaMgBaseNote
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 44 VdaMgFrequency
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 45 VdaMgDelay
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 46 VdaMgIntensity
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 47 AfterTouchPitch
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 48 AfterTouchPitchMg
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 49 AfterTouchVdfCutoff
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 50 AfterTouchVdfMg
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 51 AfterTouchVdaAmplitude
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 52 AfterTouchVdaMg
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 53 PitchBend
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 54 VdfSweepInt
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 55 ControlPitchMgInt
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 56 ControlPitchMgFreq
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 57 ControlVdfMgInt
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 58 ControlVdfMgFreq
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 59 ControlVdaMgInt
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 60 ControlVdaMgFreq
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 61 Osc1PitchEgStartLevel
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 62 Osc1PitchEgAttackTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 63 Osc1PitchEgAttackLevel
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 64 Osc1PitchEgDecayTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 65 Osc1PitchEgReleaseTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 66 Osc1PitchEgReleaseLevel
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 67 Osc1PitchEgTimeVelocitySens
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 68 Osc1PitchEgLevelVelocitySens
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 69 Osc2PitchEgStartLevel
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 70 Osc2PitchEgAttackTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 71 Osc2PitchEgAttackLevel
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 72 Osc2PitchEgDecayTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 73 Osc2PitchEgReleaseTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 74 Osc2PitchEgReleaseLevel
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 75 Osc2PitchEgTimeVelocitySens
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 76 Osc2PitchEgLevelVelocitySens
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 77 Vdf1Cutoff
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 78 Vdf1ResonanceSw
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 79 Vdf1Resonance
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 80 Vdf1KbdTrackCenter
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 81 Vdf1CutoffKbdTrack
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 82 Vdf1EgIntensity
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 83 Vdf1EgTimeKbdTrack
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 84 Vdf1EgTimeVelSens
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 85 Vdf1EgIntensityVelSens
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 86 Vdf1EgAttackTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 87 Vdf1EgAttackLevel
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 88 Vdf1EgDecayTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 89 Vdf1EgBreakPoint
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 90 Vdf1EgSlopeTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 91 Vdf1EgSustainLevel
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 92 Vdf1EgReleaseTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 93 Vdf1EgReleaseLevel
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 94 Vdf1EgKbdTrackPolarityAttackTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 95 Vdf1EgKbdTrackPolarityDecayTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 96 Vdf1EgKbdTrackPolaritySlopeTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 97 Vdf1EgKbdTrackPolarityReleaseTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 98 Vdf1EgVelSensPolarityAttackTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 99 Vdf1EgVelSensPolarityDecayTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 100 Vdf1EgVelSensPolaritySlopeTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 101 Vdf1EgVelSensPolarityReleaseTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 102 Vdf2Cutoff
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 103 Vdf2ResonanceSw
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 104 Vdf2Resonance
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 105 Vdf2KbdTrackCenter
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 106 Vdf2CutoffKbdTrack
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 107 Vdf2EgIntensity
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 108 Vdf2EgTimeKbdTrack
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 109 Vdf2EgTimeVelSens
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 110 Vdf2EgIntensityVelSens
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 111 Vdf2EgAttackTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 112 Vdf2EgAttackLevel
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 113 Vdf2EgDecayTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 114 Vdf2EgBreakPoint
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 115 Vdf2EgSlopeTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 116 Vdf2EgSustainLevel
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 117 Vdf2EgReleaseTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 118 Vdf2EgReleaseLevel
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 119 Vdf2EgKbdTrackPolarityAttackTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 120 Vdf2EgKbdTrackPolarityDecayTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 121 Vdf2EgKbdTrackPolaritySlopeTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 122 Vdf2EgKbdTrackPolarityReleaseTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 123 Vdf2EgVelSensPolarityAttackTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 124 Vdf2EgVelSensPolarityDecayTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 125 Vdf2EgVelSensPolaritySlopeTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 126 Vdf2EgVelSensPolarityReleaseTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 127 Vda1OscLevel
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 128 Vda1KbdTrackCenter
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 129 Vda1AmpKbdTrackInt
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 130 Vda1AmpVelocitySens
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 131 Vda1EgTimeKbdTrack
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 132 Vda1EgTimeVelocitySens
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 133 Vda1EgAttackTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 134 Vda1EgAttackLevel
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 135 Vda1EgDecayTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 136 Vda1EgBreakPoint
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 137 Vda1EgSlopeTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 138 Vda1EgSustainLevel
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 139 Vda1EgReleaseTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 140 Vda1EgKbdTrackPolarityAttackTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 141 Vda1EgKbdTrackPolarityDecayTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 142 Vda1EgKbdTrackPolaritySlopeTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 143 Vda1EgKbdTrackPolarityReleaseTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 144 Vda1EgVelSensPolarityAttackTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 145 Vda1EgVelSensPolarityDecayTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 146 Vda1EgVelSensPolaritySlopeTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 147 Vda1EgVelSensPolarityReleaseTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 148 Vda2OscLevel
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 149 Vda2KbdTrackCenter
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 150 Vda2AmpKbdTrackInt
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 151 Vda2AmpVelocitySens
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 152 Vda2EgTimeKbdTrack
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 153 Vda2EgTimeVelocitySens
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 154 Vda2EgAttackTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 155 Vda2EgAttackLevel
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 156 Vda2EgDecayTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 157 Vda2EgBreakPoint
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 158 Vda2EgSlopeTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 159 Vda2EgSustainLevel
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 160 Vda2EgReleaseTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 161 Vda2EgKbdTrackPolarityAttackTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 162 Vda2EgKbdTrackPolarityDecayTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 163 Vda2EgKbdTrackPolaritySlopeTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 164 Vda2EgKbdTrackPolarityReleaseTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 165 Vda2EgVelSensPolarityAttackTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 166 Vda2EgVelSensPolarityDecayTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 167 Vda2EgVelSensPolaritySlopeTime
    {&CN6Host::SetProgParamStandIn, &CN6Host::GetProgParamStandIn},  // 168 Vda2EgVelSensPolarityReleaseTime
};

// Where the stand-in keeps each id and which notifier tells of it: a
// two-argument notifier (track, value) or, for the oscillator mode and the
// offsettable ids, a three-argument one.
const CN6Host::tagProgParamStandIn CN6Host::sm_amProgParamStandIn[kProgParamCount] = {
    {kPlaceOscMode, 13, 0, nullptr, &CN6HostNotifier::PostProgParamOscMode},  // 0
    {kPlaceProg, 14, 0, &CN6HostNotifier::PostProgParamAssign, nullptr},  // 1
    {kPlaceProg, 14, 0, &CN6HostNotifier::PostProgParamHold, nullptr},  // 2
    {kPlaceProg, 17, 0, &CN6HostNotifier::PostProgParamOsc1Octave, nullptr},  // 3
    {kPlaceProg, 20, 0, &CN6HostNotifier::PostProgParamOsc2Octave, nullptr},  // 4
    {kPlaceProg, 21, 0, &CN6HostNotifier::PostProgParamOsc2Interval, nullptr},  // 5
    {kPlaceProg, 22, 0, &CN6HostNotifier::PostProgParamOsc2Detune, nullptr},  // 6
    {kPlaceProg, 23, 0, &CN6HostNotifier::PostProgParamOsc2DelayStart, nullptr},  // 7
    {kPlaceNone, 0, 0, nullptr, nullptr},  // 8
    {kPlaceDrumKey, 3, 0, &CN6HostNotifier::PostProgParamInstKey, nullptr},  // 9
    {kPlaceDrumKey, 7, 0, &CN6HostNotifier::PostProgParamInstTune, nullptr},  // 10
    {kPlaceDrumKey, 8, 0, &CN6HostNotifier::PostProgParamInstLevel, nullptr},  // 11
    {kPlaceDrumKey, 9, 0, &CN6HostNotifier::PostProgParamInstDecay, nullptr},  // 12
    {kPlaceDrumKey, 6, 0, &CN6HostNotifier::PostProgParamInstPan, nullptr},  // 13
    {kPlaceDrumKey, 10, 0, &CN6HostNotifier::PostProgParamInstCutoff, nullptr},  // 14
    {kPlaceDrumKey, 11, 0, &CN6HostNotifier::PostProgParamInstResonance, nullptr},  // 15
    {kPlaceDrumKey, 4, 0, &CN6HostNotifier::PostProgParamInstNoteOn, nullptr},  // 16
    {kPlaceDrumKey, 4, 0, &CN6HostNotifier::PostProgParamInstNoteOff, nullptr},  // 17
    {kPlaceDrumKey, 5, 0, &CN6HostNotifier::PostProgParamBusSelect, nullptr},  // 18
    {kPlaceDrumKey, 12, 0, &CN6HostNotifier::PostProgParamDrumSampleGroup, nullptr},  // 19
    {kPlaceMgSwitch, 0, 0, &CN6HostNotifier::PostProgParamPitchMgSw, nullptr},  // 20
    {kPlaceProg, 24, 0, &CN6HostNotifier::PostProgParamPitchMgWaveForm, nullptr},  // 21
    {kPlaceProg, 24, 0, &CN6HostNotifier::PostProgParamPitchMgOscSelect, nullptr},  // 22
    {kPlaceProg, 24, 0, &CN6HostNotifier::PostProgParamPitchMgKeySync, nullptr},  // 23
    {kPlaceProg, 28, 0, &CN6HostNotifier::PostProgParamPitchMgTempoSync, nullptr},  // 24
    {kPlaceProg, 29, 0, &CN6HostNotifier::PostProgParamPitchMgBaseNote, nullptr},  // 25
    {kPlaceMgFrequency, 24, 0, &CN6HostNotifier::PostProgParamPitchMgFrequency, nullptr},  // 26
    {kPlaceProg, 26, 0, &CN6HostNotifier::PostProgParamPitchMgDelay, nullptr},  // 27
    {kPlaceProg, 27, 0, &CN6HostNotifier::PostProgParamPitchMgIntensity, nullptr},  // 28
    {kPlaceMgSwitch, 0, 1, &CN6HostNotifier::PostProgParamCutoffMgSw, nullptr},  // 29
    {kPlaceProg, 31, 0, &CN6HostNotifier::PostProgParamCutoffMgWaveForm, nullptr},  // 30
    {kPlaceProg, 31, 0, &CN6HostNotifier::PostProgParamCutoffMgOscSelect, nullptr},  // 31
    {kPlaceProg, 31, 0, &CN6HostNotifier::PostProgParamCutoffMgKeySync, nullptr},  // 32
    {kPlaceProg, 35, 0, &CN6HostNotifier::PostProgParamCutoffMgTempoSync, nullptr},  // 33
    {kPlaceProg, 36, 0, &CN6HostNotifier::PostProgParamCutoffMgBaseNote, nullptr},  // 34
    {kPlaceMgFrequency, 31, 0, &CN6HostNotifier::PostProgParamCutoffMgFrequency, nullptr},  // 35
    {kPlaceProg, 33, 0, &CN6HostNotifier::PostProgParamCutoffMgDelay, nullptr},  // 36
    {kPlaceProg, 34, 0, &CN6HostNotifier::PostProgParamCutoffMgIntensity, nullptr},  // 37
    {kPlaceMgSwitch, 0, 2, &CN6HostNotifier::PostProgParamVdaMgSw, nullptr},  // 38
    {kPlaceProg, 38, 0, &CN6HostNotifier::PostProgParamVdaMgWaveForm, nullptr},  // 39
    {kPlaceProg, 38, 0, &CN6HostNotifier::PostProgParamVdaMgOscSelect, nullptr},  // 40
    {kPlaceProg, 38, 0, &CN6HostNotifier::PostProgParamVdaMgKeySync, nullptr},  // 41
    {kPlaceProg, 42, 0, &CN6HostNotifier::PostProgParamVdaMgTempoSync, nullptr},  // 42
    {kPlaceProg, 43, 0, &CN6HostNotifier::PostProgParamVdaMgBaseNote, nullptr},  // 43
    {kPlaceMgFrequency, 38, 0, &CN6HostNotifier::PostProgParamVdaMgFrequency, nullptr},  // 44
    {kPlaceProg, 40, 0, &CN6HostNotifier::PostProgParamVdaMgDelay, nullptr},  // 45
    {kPlaceProg, 41, 0, &CN6HostNotifier::PostProgParamVdaMgIntensity, nullptr},  // 46
    {kPlaceProg, 45, 0, &CN6HostNotifier::PostProgParamAfterTouchPitch, nullptr},  // 47
    {kPlaceProg, 46, 0, &CN6HostNotifier::PostProgParamAfterTouchPitchMg, nullptr},  // 48
    {kPlaceProg, 47, 0, &CN6HostNotifier::PostProgParamAfterTouchVdfCutoff, nullptr},  // 49
    {kPlaceProg, 48, 0, &CN6HostNotifier::PostProgParamAfterTouchVdfMg, nullptr},  // 50
    {kPlaceProg, 50, 0, &CN6HostNotifier::PostProgParamAfterTouchVdaAmplitude, nullptr},  // 51
    {kPlaceProg, 49, 0, &CN6HostNotifier::PostProgParamAfterTouchVdaMg, nullptr},  // 52
    {kPlaceProg, 51, 0, &CN6HostNotifier::PostProgParamPitchBend, nullptr},  // 53
    {kPlaceProg, 52, 0, &CN6HostNotifier::PostProgParamVdfSweepInt, nullptr},  // 54
    {kPlaceProg, 53, 0, &CN6HostNotifier::PostProgParamControlPitchMgInt, nullptr},  // 55
    {kPlaceProg, 54, 0, &CN6HostNotifier::PostProgParamControlPitchMgFreq, nullptr},  // 56
    {kPlaceProg, 55, 0, &CN6HostNotifier::PostProgParamControlVdfMgInt, nullptr},  // 57
    {kPlaceProg, 56, 0, &CN6HostNotifier::PostProgParamControlVdfMgFreq, nullptr},  // 58
    {kPlaceProg, 57, 0, &CN6HostNotifier::PostProgParamControlVdaMgInt, nullptr},  // 59
    {kPlaceProg, 58, 0, &CN6HostNotifier::PostProgParamControlVdaMgFreq, nullptr},  // 60
    {kPlaceProg, 84, 0, &CN6HostNotifier::PostProgParamOsc1PitchEgStartLevel, nullptr},  // 61
    {kPlaceProg, 85, 0, &CN6HostNotifier::PostProgParamOsc1PitchEgAttackTime, nullptr},  // 62
    {kPlaceProg, 86, 0, &CN6HostNotifier::PostProgParamOsc1PitchEgAttackLevel, nullptr},  // 63
    {kPlaceProg, 87, 0, &CN6HostNotifier::PostProgParamOsc1PitchEgDecayTime, nullptr},  // 64
    {kPlaceProg, 88, 0, &CN6HostNotifier::PostProgParamOsc1PitchEgReleaseTime, nullptr},  // 65
    {kPlaceProg, 89, 0, &CN6HostNotifier::PostProgParamOsc1PitchEgReleaseLevel, nullptr},  // 66
    {kPlaceProg, 90, 0, &CN6HostNotifier::PostProgParamOsc1PitchEgTimeVelocitySens, nullptr},  // 67
    {kPlaceProg, 91, 0, &CN6HostNotifier::PostProgParamOsc1PitchEgLevelVelocitySens, nullptr},  // 68
    {kPlaceProg, 125, 0, &CN6HostNotifier::PostProgParamOsc2PitchEgStartLevel, nullptr},  // 69
    {kPlaceProg, 126, 0, &CN6HostNotifier::PostProgParamOsc2PitchEgAttackTime, nullptr},  // 70
    {kPlaceProg, 127, 0, &CN6HostNotifier::PostProgParamOsc2PitchEgAttackLevel, nullptr},  // 71
    {kPlaceProg, 128, 0, &CN6HostNotifier::PostProgParamOsc2PitchEgDecayTime, nullptr},  // 72
    {kPlaceProg, 129, 0, &CN6HostNotifier::PostProgParamOsc2PitchEgReleaseTime, nullptr},  // 73
    {kPlaceProg, 130, 0, &CN6HostNotifier::PostProgParamOsc2PitchEgReleaseLevel, nullptr},  // 74
    {kPlaceProg, 131, 0, &CN6HostNotifier::PostProgParamOsc2PitchEgTimeVelocitySens, nullptr},  // 75
    {kPlaceProg, 132, 0, &CN6HostNotifier::PostProgParamOsc2PitchEgLevelVelocitySens, nullptr},  // 76
    {kPlaceProg, 92, 0, nullptr, &CN6HostNotifier::PostProgParamVdf1Cutoff},  // 77
    {kPlaceResonanceSw, 93, 0, &CN6HostNotifier::PostProgParamVdf1ResonanceSw, nullptr},  // 78
    {kPlaceResonance, 93, 0, nullptr, &CN6HostNotifier::PostProgParamVdf1Resonance},  // 79
    {kPlaceProg, 94, 0, &CN6HostNotifier::PostProgParamVdf1KbdTrackCenter, nullptr},  // 80
    {kPlaceProg, 95, 0, &CN6HostNotifier::PostProgParamVdf1CutoffKbdTrack, nullptr},  // 81
    {kPlaceProg, 96, 0, nullptr, &CN6HostNotifier::PostProgParamVdf1EgIntensity},  // 82
    {kPlaceProg, 97, 0, &CN6HostNotifier::PostProgParamVdf1EgTimeKbdTrack, nullptr},  // 83
    {kPlaceProg, 98, 0, &CN6HostNotifier::PostProgParamVdf1EgTimeVelSens, nullptr},  // 84
    {kPlaceProg, 99, 0, &CN6HostNotifier::PostProgParamVdf1EgIntensityVelSens, nullptr},  // 85
    {kPlaceProg, 100, 0, nullptr, &CN6HostNotifier::PostProgParamVdf1EgAttackTime},  // 86
    {kPlaceProg, 101, 0, &CN6HostNotifier::PostProgParamVdf1EgAttackLevel, nullptr},  // 87
    {kPlaceProg, 102, 0, nullptr, &CN6HostNotifier::PostProgParamVdf1EgDecayTime},  // 88
    {kPlaceProg, 103, 0, &CN6HostNotifier::PostProgParamVdf1EgBreakPoint, nullptr},  // 89
    {kPlaceProg, 104, 0, &CN6HostNotifier::PostProgParamVdf1EgSlopeTime, nullptr},  // 90
    {kPlaceProg, 105, 0, &CN6HostNotifier::PostProgParamVdf1EgSustainLevel, nullptr},  // 91
    {kPlaceProg, 106, 0, nullptr, &CN6HostNotifier::PostProgParamVdf1EgReleaseTime},  // 92
    {kPlaceProg, 107, 0, &CN6HostNotifier::PostProgParamVdf1EgReleaseLevel, nullptr},  // 93
    {kPlacePolarity, 121, 0, &CN6HostNotifier::PostProgParamVdf1EgKbdTrackPolarityAttackTime, nullptr},  // 94
    {kPlacePolarity, 121, 1, &CN6HostNotifier::PostProgParamVdf1EgKbdTrackPolarityDecayTime, nullptr},  // 95
    {kPlacePolarity, 121, 2, &CN6HostNotifier::PostProgParamVdf1EgKbdTrackPolaritySlopeTime, nullptr},  // 96
    {kPlacePolarity, 121, 3, &CN6HostNotifier::PostProgParamVdf1EgKbdTrackPolarityReleaseTime, nullptr},  // 97
    {kPlacePolarity, 122, 0, &CN6HostNotifier::PostProgParamVdf1EgVelSensPolarityAttackTime, nullptr},  // 98
    {kPlacePolarity, 122, 1, &CN6HostNotifier::PostProgParamVdf1EgVelSensPolarityDecayTime, nullptr},  // 99
    {kPlacePolarity, 122, 2, &CN6HostNotifier::PostProgParamVdf1EgVelSensPolaritySlopeTime, nullptr},  // 100
    {kPlacePolarity, 122, 3, &CN6HostNotifier::PostProgParamVdf1EgVelSensPolarityReleaseTime, nullptr},  // 101
    {kPlaceProg, 133, 0, nullptr, &CN6HostNotifier::PostProgParamVdf2Cutoff},  // 102
    {kPlaceResonanceSw, 134, 0, &CN6HostNotifier::PostProgParamVdf2ResonanceSw, nullptr},  // 103
    {kPlaceResonance, 134, 0, nullptr, &CN6HostNotifier::PostProgParamVdf2Resonance},  // 104
    {kPlaceProg, 135, 0, &CN6HostNotifier::PostProgParamVdf2KbdTrackCenter, nullptr},  // 105
    {kPlaceProg, 136, 0, &CN6HostNotifier::PostProgParamVdf2CutoffKbdTrack, nullptr},  // 106
    {kPlaceProg, 137, 0, nullptr, &CN6HostNotifier::PostProgParamVdf2EgIntensity},  // 107
    {kPlaceProg, 138, 0, &CN6HostNotifier::PostProgParamVdf2EgTimeKbdTrack, nullptr},  // 108
    {kPlaceProg, 139, 0, &CN6HostNotifier::PostProgParamVdf2EgTimeVelSens, nullptr},  // 109
    {kPlaceProg, 140, 0, &CN6HostNotifier::PostProgParamVdf2EgIntensityVelSens, nullptr},  // 110
    {kPlaceProg, 141, 0, nullptr, &CN6HostNotifier::PostProgParamVdf2EgAttackTime},  // 111
    {kPlaceProg, 142, 0, &CN6HostNotifier::PostProgParamVdf2EgAttackLevel, nullptr},  // 112
    {kPlaceProg, 143, 0, nullptr, &CN6HostNotifier::PostProgParamVdf2EgDecayTime},  // 113
    {kPlaceProg, 144, 0, &CN6HostNotifier::PostProgParamVdf2EgBreakPoint, nullptr},  // 114
    {kPlaceProg, 145, 0, &CN6HostNotifier::PostProgParamVdf2EgSlopeTime, nullptr},  // 115
    {kPlaceProg, 146, 0, &CN6HostNotifier::PostProgParamVdf2EgSustainLevel, nullptr},  // 116
    {kPlaceProg, 147, 0, nullptr, &CN6HostNotifier::PostProgParamVdf2EgReleaseTime},  // 117
    {kPlaceProg, 148, 0, &CN6HostNotifier::PostProgParamVdf2EgReleaseLevel, nullptr},  // 118
    {kPlacePolarity, 162, 0, &CN6HostNotifier::PostProgParamVdf2EgKbdTrackPolarityAttackTime, nullptr},  // 119
    {kPlacePolarity, 162, 1, &CN6HostNotifier::PostProgParamVdf2EgKbdTrackPolarityDecayTime, nullptr},  // 120
    {kPlacePolarity, 162, 2, &CN6HostNotifier::PostProgParamVdf2EgKbdTrackPolaritySlopeTime, nullptr},  // 121
    {kPlacePolarity, 162, 3, &CN6HostNotifier::PostProgParamVdf2EgKbdTrackPolarityReleaseTime, nullptr},  // 122
    {kPlacePolarity, 163, 0, &CN6HostNotifier::PostProgParamVdf2EgVelSensPolarityAttackTime, nullptr},  // 123
    {kPlacePolarity, 163, 1, &CN6HostNotifier::PostProgParamVdf2EgVelSensPolarityDecayTime, nullptr},  // 124
    {kPlacePolarity, 163, 2, &CN6HostNotifier::PostProgParamVdf2EgVelSensPolaritySlopeTime, nullptr},  // 125
    {kPlacePolarity, 163, 3, &CN6HostNotifier::PostProgParamVdf2EgVelSensPolarityReleaseTime, nullptr},  // 126
    {kPlaceProg, 108, 0, nullptr, &CN6HostNotifier::PostProgParamVda1OscLevel},  // 127
    {kPlaceProg, 109, 0, &CN6HostNotifier::PostProgParamVda1KbdTrackCenter, nullptr},  // 128
    {kPlaceProg, 110, 0, &CN6HostNotifier::PostProgParamVda1AmpKbdTrackInt, nullptr},  // 129
    {kPlaceProg, 111, 0, &CN6HostNotifier::PostProgParamVda1AmpVelocitySens, nullptr},  // 130
    {kPlaceProg, 112, 0, &CN6HostNotifier::PostProgParamVda1EgTimeKbdTrack, nullptr},  // 131
    {kPlaceProg, 113, 0, &CN6HostNotifier::PostProgParamVda1EgTimeVelocitySens, nullptr},  // 132
    {kPlaceProg, 114, 0, nullptr, &CN6HostNotifier::PostProgParamVda1EgAttackTime},  // 133
    {kPlaceProg, 115, 0, &CN6HostNotifier::PostProgParamVda1EgAttackLevel, nullptr},  // 134
    {kPlaceProg, 116, 0, nullptr, &CN6HostNotifier::PostProgParamVda1EgDecayTime},  // 135
    {kPlaceProg, 117, 0, &CN6HostNotifier::PostProgParamVda1EgBreakPoint, nullptr},  // 136
    {kPlaceProg, 118, 0, &CN6HostNotifier::PostProgParamVda1EgSlopeTime, nullptr},  // 137
    {kPlaceProg, 119, 0, &CN6HostNotifier::PostProgParamVda1EgSustainLevel, nullptr},  // 138
    {kPlaceProg, 120, 0, nullptr, &CN6HostNotifier::PostProgParamVda1EgReleaseTime},  // 139
    {kPlacePolarity, 123, 0, &CN6HostNotifier::PostProgParamVda1EgKbdTrackPolarityAttackTime, nullptr},  // 140
    {kPlacePolarity, 123, 1, &CN6HostNotifier::PostProgParamVda1EgKbdTrackPolarityDecayTime, nullptr},  // 141
    {kPlacePolarity, 123, 2, &CN6HostNotifier::PostProgParamVda1EgKbdTrackPolaritySlopeTime, nullptr},  // 142
    {kPlacePolarity, 123, 3, &CN6HostNotifier::PostProgParamVda1EgKbdTrackPolarityReleaseTime, nullptr},  // 143
    {kPlacePolarity, 124, 0, &CN6HostNotifier::PostProgParamVda1EgVelSensPolarityAttackTime, nullptr},  // 144
    {kPlacePolarity, 124, 1, &CN6HostNotifier::PostProgParamVda1EgVelSensPolarityDecayTime, nullptr},  // 145
    {kPlacePolarity, 124, 2, &CN6HostNotifier::PostProgParamVda1EgVelSensPolaritySlopeTime, nullptr},  // 146
    {kPlacePolarity, 124, 3, &CN6HostNotifier::PostProgParamVda1EgVelSensPolarityReleaseTime, nullptr},  // 147
    {kPlaceProg, 149, 0, nullptr, &CN6HostNotifier::PostProgParamVda2OscLevel},  // 148
    {kPlaceProg, 150, 0, &CN6HostNotifier::PostProgParamVda2KbdTrackCenter, nullptr},  // 149
    {kPlaceProg, 151, 0, &CN6HostNotifier::PostProgParamVda2AmpKbdTrackInt, nullptr},  // 150
    {kPlaceProg, 152, 0, &CN6HostNotifier::PostProgParamVda2AmpVelocitySens, nullptr},  // 151
    {kPlaceProg, 153, 0, &CN6HostNotifier::PostProgParamVda2EgTimeKbdTrack, nullptr},  // 152
    {kPlaceProg, 154, 0, &CN6HostNotifier::PostProgParamVda2EgTimeVelocitySens, nullptr},  // 153
    {kPlaceProg, 155, 0, nullptr, &CN6HostNotifier::PostProgParamVda2EgAttackTime},  // 154
    {kPlaceProg, 156, 0, &CN6HostNotifier::PostProgParamVda2EgAttackLevel, nullptr},  // 155
    {kPlaceProg, 157, 0, nullptr, &CN6HostNotifier::PostProgParamVda2EgDecayTime},  // 156
    {kPlaceProg, 158, 0, &CN6HostNotifier::PostProgParamVda2EgBreakPoint, nullptr},  // 157
    {kPlaceProg, 159, 0, &CN6HostNotifier::PostProgParamVda2EgSlopeTime, nullptr},  // 158
    {kPlaceProg, 160, 0, &CN6HostNotifier::PostProgParamVda2EgSustainLevel, nullptr},  // 159
    {kPlaceProg, 161, 0, nullptr, &CN6HostNotifier::PostProgParamVda2EgReleaseTime},  // 160
    {kPlacePolarity, 164, 0, &CN6HostNotifier::PostProgParamVda2EgKbdTrackPolarityAttackTime, nullptr},  // 161
    {kPlacePolarity, 164, 1, &CN6HostNotifier::PostProgParamVda2EgKbdTrackPolarityDecayTime, nullptr},  // 162
    {kPlacePolarity, 164, 2, &CN6HostNotifier::PostProgParamVda2EgKbdTrackPolaritySlopeTime, nullptr},  // 163
    {kPlacePolarity, 164, 3, &CN6HostNotifier::PostProgParamVda2EgKbdTrackPolarityReleaseTime, nullptr},  // 164
    {kPlacePolarity, 165, 0, &CN6HostNotifier::PostProgParamVda2EgVelSensPolarityAttackTime, nullptr},  // 165
    {kPlacePolarity, 165, 1, &CN6HostNotifier::PostProgParamVda2EgVelSensPolarityDecayTime, nullptr},  // 166
    {kPlacePolarity, 165, 2, &CN6HostNotifier::PostProgParamVda2EgVelSensPolaritySlopeTime, nullptr},  // 167
    {kPlacePolarity, 165, 3, &CN6HostNotifier::PostProgParamVda2EgVelSensPolarityReleaseTime, nullptr},  // 168
};
