// What every listener of the instrument model hears: one member per event,
// each with an empty body, so a listener overrides only what it uses.
// Members 0-2 come from CPaxHostListener; members 3-304 follow here. The
// order is fixed: listeners throughout the editor are written against it.
#pragma once

#include <cstdint>

#include "plugin/CPaxHostListener.h"

class CN6HostListener : public CPaxHostListener {
public:
    // 3: Global change, master volume and MIDI.
    virtual void OnN6HostGlobalParamChanged(int32_t, int32_t, int32_t, void*) {}
    virtual void OnN6HostMasterVolumeChanged(int32_t /*volume*/) {}
    virtual void OnN6HostMidiIn(int32_t, uint8_t, uint8_t, uint8_t) {}
    virtual void OnN6HostNoteOn(uint8_t /*note*/, uint8_t /*velocity*/) {}
    virtual void OnN6HostNoteOff(uint8_t /*note*/, uint8_t /*velocity*/) {}
    virtual void OnN6HostAllSoundOff() {}
    virtual void OnN6HostAllNoteOff() {}
    virtual void OnN6HostControlChange(uint8_t /*controller*/, uint8_t /*value*/) {}
    virtual void OnN6HostControlModulationWheel(uint8_t /*controller*/, uint8_t /*value*/) {}
    virtual void OnN6HostPitchBend(uint8_t /*lsb*/, uint8_t /*msb*/) {}

    // 13: Editor selections, audition phrase and clearing.
    virtual void OnN6HostCurPreviewOnOffChanged(int32_t /*on*/) {}
    virtual void OnN6HostPreviewTypeChanged(int32_t /*phrase*/) {}
    virtual void OnN6HostCurCombiCardIndexChanged(int32_t) {}
    virtual void OnN6HostCurCombiIndexChanged(int32_t) {}
    virtual void OnN6HostCurCombiNameChanged(char*) {}
    virtual void OnN6HostCurDrumSampleIndexChanged(int32_t, int32_t) {}
    virtual void OnN6HostCurDrumEditKbdChaseOnOffChanged(int32_t, int32_t) {}
    virtual void OnN6HostCurMFxNumChanged(int32_t) {}
    virtual void OnN6HostCurIFxNumChanged(int32_t) {}
    virtual void OnN6HostCurPitch1EgPointSelectChanged(int32_t, int32_t) {}
    virtual void OnN6HostCurVdf1EgPointSelectChanged(int32_t, int32_t) {}
    virtual void OnN6HostCurVda1EgPointSelectChanged(int32_t, int32_t) {}
    virtual void OnN6HostCurPitch2EgPointSelectChanged(int32_t, int32_t) {}
    virtual void OnN6HostCurVdf2EgPointSelectChanged(int32_t, int32_t) {}
    virtual void OnN6HostCurVda2EgPointSelectChanged(int32_t, int32_t) {}
    virtual void OnN6HostCurPerformanceLinkChanged(int32_t, int32_t) {}
    virtual void OnN6HostCurPerformanceLinkAllOnChanged(int32_t) {}
    virtual void OnN6HostCurPerformanceLinkAllOffChanged(int32_t) {}
    virtual void OnN6HostCurPerformanceTableChanged(int32_t, int32_t) {}
    virtual void OnN6HostCurEasyEditLinkChanged(int32_t, int32_t) {}
    virtual void OnN6HostCurEasyEditVdfCutoffResonanceNumChanged(int32_t, int32_t) {}
    virtual void OnN6HostCurEasyEditVdfEgNumChanged(int32_t, int32_t) {}
    virtual void OnN6HostCurEasyEditVdaEgNumChanged(int32_t, int32_t) {}
    virtual void OnN6HostClearAll() {}
    virtual void OnN6HostClearPart(int32_t) {}

    // 38: Global parameters, in global parameter id order (member = id + 38).
    virtual void OnN6HostGlobalParamPitchBendValidChanged(int32_t /*value*/) {}
    virtual void OnN6HostGlobalParamPitchBendRangeChanged(int32_t /*value*/) {}
    virtual void OnN6HostGlobalParamFilterControlChanged(int32_t /*value*/) {}
    virtual void OnN6HostGlobalParamFilterProgramChanged(int32_t /*value*/) {}
    virtual void OnN6HostGlobalParamFilterAfterTouchChanged(int32_t /*value*/) {}
    virtual void OnN6HostGlobalParamFilterExclusiveChanged(int32_t /*value*/) {}
    virtual void OnN6HostGlobalParamGlobalChChanged(int32_t /*value*/) {}
    virtual void OnN6HostGlobalParamMaxVoicesChanged(int32_t /*value*/) {}
    virtual void OnN6HostGlobalParamMasterTuneChanged(int32_t /*value*/) {}
    virtual void OnN6HostGlobalParamKeyTransposeChanged(int32_t /*value*/) {}
    virtual void OnN6HostGlobalParamScaleTypeChanged(int32_t /*value*/) {}
    virtual void OnN6HostGlobalParamMicroTuneChanged(int32_t /*index*/, int32_t /*value*/) {}
    virtual void OnN6HostGlobalParamRootKeyChanged(int32_t /*value*/) {}
    virtual void OnN6HostGlobalParamOutputGainChanged(int32_t /*value*/) {}
    virtual void OnN6HostGlobalParamOutputNumChanged(int32_t /*value*/) {}
    virtual void OnN6HostGlobalParamAutomationOnOffChanged(int32_t /*value*/) {}
    virtual void OnN6HostGlobalParamKeyFocusOnOffChanged(int32_t /*value*/) {}
    virtual void OnN6HostGlobalParamToolTipOnOffChanged(int32_t /*value*/) {}
    virtual void OnN6HostGlobalParamInsertFxOnOffChanged(int32_t /*value*/) {}
    virtual void OnN6HostGlobalParamMasterFxOnOffChanged(int32_t /*value*/) {}
    virtual void OnN6HostGlobalParamDefaultSettingChanged(int32_t /*value*/) {}

    // 59: Track program name and track parameters.
    virtual void OnN6HostTrackProgramNameChanged(int32_t /*track*/, char* /*name*/) {}
    virtual void OnN6HostTrackParamLevelChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostTrackParamPanChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostTrackParamABOutBusChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostTrackParamCDOutBusChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostTrackParamSoloChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostTrackParamMuteChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostTrackParamIfxSwitchChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostTrackParamKeyWindowTopChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostTrackParamKeyWindowBottomChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostTrackParamVelWindowTopChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostTrackParamVelWindowBottomChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostTrackParamProgramChangeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostTrackParamAfterTouchChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostTrackParamControlChangeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostTrackParamDamperPedalChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostTrackParamMidiChChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostTrackParamTransposeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostTrackParamDetuneChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostTrackParamOscBalanceChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostTrackParamVdfCutoffChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostTrackParamResonanceChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostTrackParamVdfEgIntensityChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostTrackParamAttackTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostTrackParamDecayTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostTrackParamReleaseTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostTrackParamDryEffectBalanceChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostTrackParamSend1Changed(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostTrackParamSend2Changed(int32_t /*track*/, int32_t /*value*/) {}

    // 88: Program parameters, in program parameter id order (member = id + 88).
    virtual void OnN6HostProgParamOscModeChanged(int32_t /*track*/, int32_t /*newMode*/, int32_t /*oldMode*/) {}
    virtual void OnN6HostProgParamAssignChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamHoldChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamOsc1OctaveChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamOsc2OctaveChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamOsc2IntervalChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamOsc2DetuneChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamOsc2DelayStartChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamDrumSampleIndexChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamInstKeyChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamInstTuneChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamInstLevelChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamInstDecayChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamInstPanChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamInstCutoffChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamInstResonanceChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamInstNoteOnChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamInstNoteOffChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamBusSelectChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamDrumSampleGroupChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamPitchMgSwChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamPitchMgWaveFormChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamPitchMgOscSelectChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamPitchMgKeySyncChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamPitchMgTempoSyncChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamPitchMgBaseNoteChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamPitchMgFrequencyChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamPitchMgDelayChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamPitchMgIntensityChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamCutoffMgSwChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamCutoffMgWaveFormChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamCutoffMgOscSelectChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamCutoffMgKeySyncChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamCutoffMgTempoSyncChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamCutoffMgBaseNoteChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamCutoffMgFrequencyChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamCutoffMgDelayChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamCutoffMgIntensityChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdaMgSwChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdaMgWaveFormChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdaMgOscSelectChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdaMgKeySyncChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdaMgTempoSyncChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdaMgBaseNoteChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdaMgFrequencyChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdaMgDelayChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdaMgIntensityChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamAfterTouchPitchChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamAfterTouchPitchMgChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamAfterTouchVdfCutoffChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamAfterTouchVdfMgChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamAfterTouchVdaAmplitudeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamAfterTouchVdaMgChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamPitchBendChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdfSweepIntChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamControlPitchMgIntChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamControlPitchMgFreqChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamControlVdfMgIntChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamControlVdfMgFreqChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamControlVdaMgIntChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamControlVdaMgFreqChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamOsc1PitchEgStartLevelChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamOsc1PitchEgAttackTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamOsc1PitchEgAttackLevelChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamOsc1PitchEgDecayTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamOsc1PitchEgReleaseTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamOsc1PitchEgReleaseLevelChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamOsc1PitchEgTimeVelocitySensChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamOsc1PitchEgLevelVelocitySensChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamOsc2PitchEgStartLevelChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamOsc2PitchEgAttackTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamOsc2PitchEgAttackLevelChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamOsc2PitchEgDecayTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamOsc2PitchEgReleaseTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamOsc2PitchEgReleaseLevelChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamOsc2PitchEgTimeVelocitySensChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamOsc2PitchEgLevelVelocitySensChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf1CutoffChanged(int32_t /*track*/, int32_t /*value*/, int32_t /*effectiveValue*/) {}
    virtual void OnN6HostProgParamVdf1ResonanceSwChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf1ResonanceChanged(int32_t /*track*/, int32_t /*value*/, int32_t /*effectiveValue*/) {}
    virtual void OnN6HostProgParamVdf1KbdTrackCenterChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf1CutoffKbdTrackChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf1EgIntensityChanged(int32_t /*track*/, int32_t /*value*/, int32_t /*effectiveValue*/) {}
    virtual void OnN6HostProgParamVdf1EgTimeKbdTrackChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf1EgTimeVelSensChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf1EgIntensityVelSensChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf1EgAttackTimeChanged(int32_t /*track*/, int32_t /*value*/, int32_t /*effectiveValue*/) {}
    virtual void OnN6HostProgParamVdf1EgAttackLevelChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf1EgDecayTimeChanged(int32_t /*track*/, int32_t /*value*/, int32_t /*effectiveValue*/) {}
    virtual void OnN6HostProgParamVdf1EgBreakPointChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf1EgSlopeTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf1EgSustainLevelChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf1EgReleaseTimeChanged(int32_t /*track*/, int32_t /*value*/, int32_t /*effectiveValue*/) {}
    virtual void OnN6HostProgParamVdf1EgReleaseLevelChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf1EgKbdTrackPolarityAttackTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf1EgKbdTrackPolarityDecayTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf1EgKbdTrackPolaritySlopeTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf1EgKbdTrackPolarityReleaseTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf1EgVelSensPolarityAttackTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf1EgVelSensPolarityDecayTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf1EgVelSensPolaritySlopeTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf1EgVelSensPolarityReleaseTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf2CutoffChanged(int32_t /*track*/, int32_t /*value*/, int32_t /*effectiveValue*/) {}
    virtual void OnN6HostProgParamVdf2ResonanceSwChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf2ResonanceChanged(int32_t /*track*/, int32_t /*value*/, int32_t /*effectiveValue*/) {}
    virtual void OnN6HostProgParamVdf2KbdTrackCenterChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf2CutoffKbdTrackChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf2EgIntensityChanged(int32_t /*track*/, int32_t /*value*/, int32_t /*effectiveValue*/) {}
    virtual void OnN6HostProgParamVdf2EgTimeKbdTrackChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf2EgTimeVelSensChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf2EgIntensityVelSensChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf2EgAttackTimeChanged(int32_t /*track*/, int32_t /*value*/, int32_t /*effectiveValue*/) {}
    virtual void OnN6HostProgParamVdf2EgAttackLevelChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf2EgDecayTimeChanged(int32_t /*track*/, int32_t /*value*/, int32_t /*effectiveValue*/) {}
    virtual void OnN6HostProgParamVdf2EgBreakPointChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf2EgSlopeTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf2EgSustainLevelChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf2EgReleaseTimeChanged(int32_t /*track*/, int32_t /*value*/, int32_t /*effectiveValue*/) {}
    virtual void OnN6HostProgParamVdf2EgReleaseLevelChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf2EgKbdTrackPolarityAttackTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf2EgKbdTrackPolarityDecayTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf2EgKbdTrackPolaritySlopeTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf2EgKbdTrackPolarityReleaseTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf2EgVelSensPolarityAttackTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf2EgVelSensPolarityDecayTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf2EgVelSensPolaritySlopeTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVdf2EgVelSensPolarityReleaseTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda1OscLevelChanged(int32_t /*track*/, int32_t /*value*/, int32_t /*effectiveValue*/) {}
    virtual void OnN6HostProgParamVda1KbdTrackCenterChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda1AmpKbdTrackIntChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda1AmpVelocitySensChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda1EgTimeKbdTrackChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda1EgTimeVelocitySensChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda1EgAttackTimeChanged(int32_t /*track*/, int32_t /*value*/, int32_t /*effectiveValue*/) {}
    virtual void OnN6HostProgParamVda1EgAttackLevelChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda1EgDecayTimeChanged(int32_t /*track*/, int32_t /*value*/, int32_t /*effectiveValue*/) {}
    virtual void OnN6HostProgParamVda1EgBreakPointChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda1EgSlopeTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda1EgSustainLevelChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda1EgReleaseTimeChanged(int32_t /*track*/, int32_t /*value*/, int32_t /*effectiveValue*/) {}
    virtual void OnN6HostProgParamVda1EgKbdTrackPolarityAttackTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda1EgKbdTrackPolarityDecayTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda1EgKbdTrackPolaritySlopeTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda1EgKbdTrackPolarityReleaseTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda1EgVelSensPolarityAttackTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda1EgVelSensPolarityDecayTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda1EgVelSensPolaritySlopeTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda1EgVelSensPolarityReleaseTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda2OscLevelChanged(int32_t /*track*/, int32_t /*value*/, int32_t /*effectiveValue*/) {}
    virtual void OnN6HostProgParamVda2KbdTrackCenterChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda2AmpKbdTrackIntChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda2AmpVelocitySensChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda2EgTimeKbdTrackChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda2EgTimeVelocitySensChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda2EgAttackTimeChanged(int32_t /*track*/, int32_t /*value*/, int32_t /*effectiveValue*/) {}
    virtual void OnN6HostProgParamVda2EgAttackLevelChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda2EgDecayTimeChanged(int32_t /*track*/, int32_t /*value*/, int32_t /*effectiveValue*/) {}
    virtual void OnN6HostProgParamVda2EgBreakPointChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda2EgSlopeTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda2EgSustainLevelChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda2EgReleaseTimeChanged(int32_t /*track*/, int32_t /*value*/, int32_t /*effectiveValue*/) {}
    virtual void OnN6HostProgParamVda2EgKbdTrackPolarityAttackTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda2EgKbdTrackPolarityDecayTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda2EgKbdTrackPolaritySlopeTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda2EgKbdTrackPolarityReleaseTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda2EgVelSensPolarityAttackTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda2EgVelSensPolarityDecayTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda2EgVelSensPolaritySlopeTimeChanged(int32_t /*track*/, int32_t /*value*/) {}
    virtual void OnN6HostProgParamVda2EgVelSensPolarityReleaseTimeChanged(int32_t /*track*/, int32_t /*value*/) {}

    // 257: Effect routing and effect parameters.
    virtual void OnN6HostMFxRoutingParameterChanged(int32_t, int32_t, int32_t, void*) {}
    virtual void OnN6HostMFxRoutingParamFx1NoChanged(int32_t /*value*/) {}
    virtual void OnN6HostMFxRoutingParamFx2NoChanged(int32_t /*value*/) {}
    virtual void OnN6HostMFxRoutingParamPan3Changed(int32_t /*value*/) {}
    virtual void OnN6HostMFxRoutingParamPan4Changed(int32_t /*value*/) {}
    virtual void OnN6HostMFxRoutingParamFx1SwChanged(int32_t /*value*/) {}
    virtual void OnN6HostMFxRoutingParamFx2SwChanged(int32_t /*value*/) {}
    virtual void OnN6HostMFxRoutingParamPlacementChanged(int32_t /*value*/) {}
    virtual void OnN6HostMFxRoutingParamReturn1DestChanged(int32_t /*value*/) {}
    virtual void OnN6HostMFxRoutingParamReturn2DestChanged(int32_t /*value*/) {}
    virtual void OnN6HostMFxRoutingParamReturn1LevelChanged(int32_t /*value*/) {}
    virtual void OnN6HostMFxRoutingParamReturn2LevelChanged(int32_t /*value*/) {}
    virtual void OnN6HostIFxRoutingParameterChanged(int32_t, int32_t, int32_t, int32_t, int32_t, void*) {}
    virtual void OnN6HostMFxParameterChanged(int32_t, int32_t, int32_t, int32_t, void*) {}
    virtual void OnN6HostIFxParameterChanged(int32_t, int32_t, int32_t, int32_t, int32_t, void*) {}

    // 272: Current track, names and loads.
    virtual void OnN6HostCurTrackNumChanged(int32_t /*track*/, int32_t /*newOscMode*/, int32_t /*oldOscMode*/) {}
    virtual void OnN6HostDrumKitNameChanged(int32_t, int32_t, const char*) {}
    virtual void OnN6HostDrumSampleChanged(int32_t, const char*) {}
    virtual void OnN6HostCombinationChanged(int32_t, int32_t) {}
    virtual void OnN6HostCombiNameChanged(int32_t, const char*) {}
    virtual void OnN6HostCombiInstNameChanged(const char*) {}
    virtual void OnN6HostProgramChanged(int32_t, int32_t, int32_t) {}
    virtual void OnN6HostProgNameChanged(int32_t, int32_t, const char*) {}
    virtual void OnN6HostProgInstNameChanged(int32_t, const char*) {}
    virtual void OnN6HostOsc1MultisoundNameChanged(int32_t, int32_t, const char*) {}
    virtual void OnN6HostOsc2MultisoundNameChanged(int32_t, int32_t, const char*) {}
    virtual void OnN6HostDrumSoundNameChanged(int32_t, int32_t, const char*) {}

    // 284: MIDI reception, learn, messages, browser, note capture, about card and lighting.
    virtual void OnN6HostMidiMessageReceived(int32_t /*track*/) {}
    virtual void OnN6HostMidiTest(int32_t) {}
    virtual void OnN6HostKeyZoneOnReceived(int32_t /*track*/, int32_t /*note*/) {}
    virtual void OnN6HostKeyZoneOffReceived(int32_t /*track*/, int32_t /*note*/) {}
    virtual void OnN6HostVelocityZoneOnReceived(int32_t /*track*/, int32_t /*velocity*/) {}
    virtual void OnN6HostVelocityZoneOffReceived(int32_t /*track*/, int32_t /*velocity*/) {}
    virtual void OnN6HostSetTrackParamCC(int32_t, int32_t, int32_t) {}
    virtual void OnN6HostMessageReceived(int32_t /*message*/) {}
    virtual void OnN6HostBrowserLayerTypeChanged(int32_t, int32_t) {}
    virtual void OnN6HostBrowserDataTypeChanged(int32_t, int32_t) {}
    virtual void OnN6HostPreviewSoloChanged(bool) {}
    virtual void OnN6HostNoteOnInKeyWindowTopChanged(int32_t /*track*/, int32_t /*note*/) {}
    virtual void OnN6HostNoteOnInKeyWindowBottomChanged(int32_t /*track*/, int32_t /*note*/) {}
    virtual void OnN6HostNoteOnInVelWindowTopChanged(int32_t /*track*/, int32_t /*velocity*/) {}
    virtual void OnN6HostNoteOnInVelWindowBottomChanged(int32_t /*track*/, int32_t /*velocity*/) {}
    virtual void OnN6HostNoteOnInVdf1KbdTrackCenterChanged(int32_t /*track*/, int32_t /*note*/) {}
    virtual void OnN6HostNoteOnInVdf2KbdTrackCenterChanged(int32_t /*track*/, int32_t /*note*/) {}
    virtual void OnN6HostNoteOnInVda1KbdTrackCenterChanged(int32_t /*track*/, int32_t /*note*/) {}
    virtual void OnN6HostNoteOnInVda2KbdTrackCenterChanged(int32_t /*track*/, int32_t /*note*/) {}
    virtual void OnN6HostAboutCardTypeChanged(int32_t) {}
    virtual void OnN6HostLightingParamNameChanged(int32_t, int32_t) {}
};
