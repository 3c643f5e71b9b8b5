// The model's notifiers: one per member of CN6HostListener, named after it
// (Post + the member's name without "OnN6Host" and "Changed"). Each calls its
// member on every registered listener, last registered first, synchronously
// on the calling thread, and returns after the last one (see
// CPaxHost::ForEachListener for how the list is walked safely).
#pragma once

#include <cstdint>

#include "plugin/CN6HostListener.h"
#include "plugin/CPaxHost.h"

// Turns one typed call into the matching call on the listeners that CPaxHost holds; the class
// declares no data of its own. The public methods are the typed front. The protected templates
// carry a call onward and differ only in the stateMayChange flag, and both end in
// NotifyN6Listeners, which walks the base's list and picks out the CN6HostListener objects. Since
// the whole walk happens inside the call, a pointer argument has to stay valid only until the
// method returns, unless a listener keeps it. For the same reason, a slow listener holds up the
// caller.
class CN6HostNotifier : public CPaxHost {
public:
    // Explicit, so a CPaxHostOwner pointer does not silently turn into a temporary notifier with a
    // listener list of its own where a notifier is expected.
    explicit CN6HostNotifier(CPaxHostOwner* owner);
    // The override compiles only because the base destructor is virtual, so deleting a notifier
    // through a CPaxHost pointer runs this destructor too.
    ~CN6HostNotifier() override;

    using CPaxHost::PostMidiIn;

    // 3: Global change, master volume and MIDI.
    void PostGlobalParam(int32_t arg0, int32_t arg1, int32_t arg2, void* arg3);
    void PostMasterVolume(int32_t volume);
    // Declaring this name here would hide the base's PostMidiIn overloads from callers holding a
    // CN6HostNotifier; the using-declaration above keeps them visible. Removing it could break
    // such calls, or make them convert their arguments to fit this four-argument form.
    void PostMidiIn(int32_t arg0, uint8_t arg1, uint8_t arg2, uint8_t arg3);
    // Note first, velocity second, both uint8_t, so swapped arguments compile without complaint.
    // In MIDI a note-on with velocity 0 also means note-off, yet here the two events have separate
    // notifiers.
    void PostNoteOn(uint8_t note, uint8_t velocity);
    void PostNoteOff(uint8_t note, uint8_t velocity);
    void PostAllSoundOff();
    // Not interchangeable with PostAllSoundOff: in MIDI, all notes off releases the held notes and
    // lets their release phase sound, while all sound off silences them at once.
    void PostAllNoteOff();
    void PostControlChange(uint8_t controller, uint8_t value);
    // Still carries the controller number, with the same signature as PostControlChange, so the
    // compiler cannot tell when one is called in place of the other.
    void PostControlModulationWheel(uint8_t controller, uint8_t value);
    // The low byte comes first, as in the MIDI message. Each byte holds seven bits and the bend is
    // msb * 128 + lsb, so lsb 0 with msb 64 gives 8192, the centre. Swapped, the same bytes would
    // give 64, almost fully down.
    void PostPitchBend(uint8_t lsb, uint8_t msb);

    // 13: Editor selections, audition phrase and clearing.
    void PostCurPreviewOnOff(int32_t on);
    void PostPreviewType(int32_t phrase);
    void PostCurCombiCardIndex(int32_t arg0);
    void PostCurCombiIndex(int32_t arg0);
    // The text is passed as a non-const pointer, so a string literal will not bind to it. The
    // listeners called in turn receive the same address, so one that wrote to the buffer would
    // change what the later ones read.
    void PostCurCombiName(char* arg0);
    void PostCurDrumSampleIndex(int32_t arg0, int32_t arg1);
    void PostCurDrumEditKbdChaseOnOff(int32_t arg0, int32_t arg1);
    void PostCurMFxNum(int32_t arg0);
    void PostCurIFxNum(int32_t arg0);
    // The envelope selections run pitch, VDF, VDA for 1 and then the same for 2. The program
    // parameters are ordered differently: both pitch envelopes, then both VDFs, then both VDAs. An
    // offset worked out in one group does not carry over to the other.
    void PostCurPitch1EgPointSelect(int32_t arg0, int32_t arg1);
    void PostCurVdf1EgPointSelect(int32_t arg0, int32_t arg1);
    void PostCurVda1EgPointSelect(int32_t arg0, int32_t arg1);
    void PostCurPitch2EgPointSelect(int32_t arg0, int32_t arg1);
    void PostCurVdf2EgPointSelect(int32_t arg0, int32_t arg1);
    void PostCurVda2EgPointSelect(int32_t arg0, int32_t arg1);
    void PostCurPerformanceLink(int32_t arg0, int32_t arg1);
    // The all-on and all-off forms drop the second argument that PostCurPerformanceLink takes, so
    // one call stands for the whole set and a listener should not expect a separate call for each
    // link.
    void PostCurPerformanceLinkAllOn(int32_t arg0);
    void PostCurPerformanceLinkAllOff(int32_t arg0);
    void PostCurPerformanceTable(int32_t arg0, int32_t arg1);
    void PostCurEasyEditLink(int32_t arg0, int32_t arg1);
    void PostCurEasyEditVdfCutoffResonanceNum(int32_t arg0, int32_t arg1);
    void PostCurEasyEditVdfEgNum(int32_t arg0, int32_t arg1);
    void PostCurEasyEditVdaEgNum(int32_t arg0, int32_t arg1);
    void PostClearAll();
    // Takes one argument where PostClearAll takes none; a listener that handles only one of the
    // two will not hear of the other.
    void PostClearPart(int32_t arg0);

    // 38: Global parameters, in global parameter id order (member = id + 38).
    void PostGlobalParamPitchBendValid(int32_t value);
    void PostGlobalParamPitchBendRange(int32_t value);
    void PostGlobalParamFilterControl(int32_t value);
    void PostGlobalParamFilterProgram(int32_t value);
    void PostGlobalParamFilterAfterTouch(int32_t value);
    void PostGlobalParamFilterExclusive(int32_t value);
    void PostGlobalParamGlobalCh(int32_t value);
    void PostGlobalParamMaxVoices(int32_t value);
    void PostGlobalParamMasterTune(int32_t value);
    void PostGlobalParamKeyTranspose(int32_t value);
    void PostGlobalParamScaleType(int32_t value);
    // The one global parameter here with an index in front of its value, so it cannot share a
    // handler written for the single-value form. Its id is 11, which makes it member 11 + 38 = 49.
    void PostGlobalParamMicroTune(int32_t index, int32_t value);
    void PostGlobalParamRootKey(int32_t value);
    void PostGlobalParamOutputGain(int32_t value);
    void PostGlobalParamOutputNum(int32_t value);
    void PostGlobalParamAutomationOnOff(int32_t value);
    void PostGlobalParamKeyFocusOnOff(int32_t value);
    void PostGlobalParamToolTipOnOff(int32_t value);
    void PostGlobalParamInsertFxOnOff(int32_t value);
    void PostGlobalParamMasterFxOnOff(int32_t value);
    // Id 20, so member 20 + 38 = 58, directly before the track group at 59. A global parameter
    // added anywhere in this group shifts the numbers of the groups that follow.
    void PostGlobalParamDefaultSetting(int32_t value);

    // 59: Track program name and track parameters.
    void PostTrackProgramName(int32_t track, char* name);
    // From here to the end of the group the arguments are track, then value. Both are int32_t, so
    // a swapped pair compiles and reaches the listeners as a change to the wrong track.
    void PostTrackParamLevel(int32_t track, int32_t value);
    void PostTrackParamPan(int32_t track, int32_t value);
    void PostTrackParamABOutBus(int32_t track, int32_t value);
    void PostTrackParamCDOutBus(int32_t track, int32_t value);
    void PostTrackParamSolo(int32_t track, int32_t value);
    void PostTrackParamMute(int32_t track, int32_t value);
    void PostTrackParamIfxSwitch(int32_t track, int32_t value);
    // Top comes before bottom for both the key and the velocity window, which is easy to reverse
    // when filling in a table by position. Each edge is posted by itself, so between two calls a
    // listener may hold a new top with an old bottom.
    void PostTrackParamKeyWindowTop(int32_t track, int32_t value);
    void PostTrackParamKeyWindowBottom(int32_t track, int32_t value);
    void PostTrackParamVelWindowTop(int32_t track, int32_t value);
    void PostTrackParamVelWindowBottom(int32_t track, int32_t value);
    void PostTrackParamProgramChange(int32_t track, int32_t value);
    void PostTrackParamAfterTouch(int32_t track, int32_t value);
    void PostTrackParamControlChange(int32_t track, int32_t value);
    void PostTrackParamDamperPedal(int32_t track, int32_t value);
    void PostTrackParamMidiCh(int32_t track, int32_t value);
    void PostTrackParamTranspose(int32_t track, int32_t value);
    void PostTrackParamDetune(int32_t track, int32_t value);
    void PostTrackParamOscBalance(int32_t track, int32_t value);
    void PostTrackParamVdfCutoff(int32_t track, int32_t value);
    void PostTrackParamResonance(int32_t track, int32_t value);
    void PostTrackParamVdfEgIntensity(int32_t track, int32_t value);
    void PostTrackParamAttackTime(int32_t track, int32_t value);
    void PostTrackParamDecayTime(int32_t track, int32_t value);
    void PostTrackParamReleaseTime(int32_t track, int32_t value);
    void PostTrackParamDryEffectBalance(int32_t track, int32_t value);
    void PostTrackParamSend1(int32_t track, int32_t value);
    void PostTrackParamSend2(int32_t track, int32_t value);

    // 88: Program parameters, in program parameter id order (member = id + 88).
    void PostProgParamOscMode(int32_t track, int32_t newMode, int32_t oldMode);
    // Id 1, member 89. Order matters in this group because the id alone gives the member: a
    // notifier inserted or moved here without the same change in the ids would make later ids
    // point at their neighbours.
    void PostProgParamAssign(int32_t track, int32_t value);
    void PostProgParamHold(int32_t track, int32_t value);
    void PostProgParamOsc1Octave(int32_t track, int32_t value);
    void PostProgParamOsc2Octave(int32_t track, int32_t value);
    void PostProgParamOsc2Interval(int32_t track, int32_t value);
    void PostProgParamOsc2Detune(int32_t track, int32_t value);
    void PostProgParamOsc2DelayStart(int32_t track, int32_t value);
    // This notifier and the Inst ones after it carry only a track and a value. A listener that
    // must know which drum sample an Inst value belongs to has to learn that some other way.
    void PostProgParamDrumSampleIndex(int32_t track, int32_t value);
    void PostProgParamInstKey(int32_t track, int32_t value);
    void PostProgParamInstTune(int32_t track, int32_t value);
    void PostProgParamInstLevel(int32_t track, int32_t value);
    void PostProgParamInstDecay(int32_t track, int32_t value);
    void PostProgParamInstPan(int32_t track, int32_t value);
    void PostProgParamInstCutoff(int32_t track, int32_t value);
    void PostProgParamInstResonance(int32_t track, int32_t value);
    void PostProgParamInstNoteOn(int32_t track, int32_t value);
    void PostProgParamInstNoteOff(int32_t track, int32_t value);
    void PostProgParamBusSelect(int32_t track, int32_t value);
    void PostProgParamDrumSampleGroup(int32_t track, int32_t value);
    // First of three blocks of nine with the same inner order: pitch from id 20, cutoff from 29,
    // VDA from 38. The same setting in the next block is therefore 9 ids on; the frequency, for
    // example, is 26, 35 and 44.
    void PostProgParamPitchMgSw(int32_t track, int32_t value);
    void PostProgParamPitchMgWaveForm(int32_t track, int32_t value);
    void PostProgParamPitchMgOscSelect(int32_t track, int32_t value);
    void PostProgParamPitchMgKeySync(int32_t track, int32_t value);
    void PostProgParamPitchMgTempoSync(int32_t track, int32_t value);
    void PostProgParamPitchMgBaseNote(int32_t track, int32_t value);
    void PostProgParamPitchMgFrequency(int32_t track, int32_t value);
    void PostProgParamPitchMgDelay(int32_t track, int32_t value);
    void PostProgParamPitchMgIntensity(int32_t track, int32_t value);
    void PostProgParamCutoffMgSw(int32_t track, int32_t value);
    void PostProgParamCutoffMgWaveForm(int32_t track, int32_t value);
    void PostProgParamCutoffMgOscSelect(int32_t track, int32_t value);
    void PostProgParamCutoffMgKeySync(int32_t track, int32_t value);
    void PostProgParamCutoffMgTempoSync(int32_t track, int32_t value);
    void PostProgParamCutoffMgBaseNote(int32_t track, int32_t value);
    void PostProgParamCutoffMgFrequency(int32_t track, int32_t value);
    void PostProgParamCutoffMgDelay(int32_t track, int32_t value);
    void PostProgParamCutoffMgIntensity(int32_t track, int32_t value);
    void PostProgParamVdaMgSw(int32_t track, int32_t value);
    void PostProgParamVdaMgWaveForm(int32_t track, int32_t value);
    void PostProgParamVdaMgOscSelect(int32_t track, int32_t value);
    void PostProgParamVdaMgKeySync(int32_t track, int32_t value);
    void PostProgParamVdaMgTempoSync(int32_t track, int32_t value);
    void PostProgParamVdaMgBaseNote(int32_t track, int32_t value);
    void PostProgParamVdaMgFrequency(int32_t track, int32_t value);
    void PostProgParamVdaMgDelay(int32_t track, int32_t value);
    void PostProgParamVdaMgIntensity(int32_t track, int32_t value);
    void PostProgParamAfterTouchPitch(int32_t track, int32_t value);
    void PostProgParamAfterTouchPitchMg(int32_t track, int32_t value);
    void PostProgParamAfterTouchVdfCutoff(int32_t track, int32_t value);
    void PostProgParamAfterTouchVdfMg(int32_t track, int32_t value);
    void PostProgParamAfterTouchVdaAmplitude(int32_t track, int32_t value);
    void PostProgParamAfterTouchVdaMg(int32_t track, int32_t value);
    void PostProgParamPitchBend(int32_t track, int32_t value);
    void PostProgParamVdfSweepInt(int32_t track, int32_t value);
    void PostProgParamControlPitchMgInt(int32_t track, int32_t value);
    void PostProgParamControlPitchMgFreq(int32_t track, int32_t value);
    void PostProgParamControlVdfMgInt(int32_t track, int32_t value);
    void PostProgParamControlVdfMgFreq(int32_t track, int32_t value);
    void PostProgParamControlVdaMgInt(int32_t track, int32_t value);
    void PostProgParamControlVdaMgFreq(int32_t track, int32_t value);
    // Two blocks of eight with the same inner order, oscillator 1 from id 61 and oscillator 2 from
    // id 69. Adding 8 to an oscillator 1 id gives its oscillator 2 counterpart: attack time is 62
    // and 70.
    void PostProgParamOsc1PitchEgStartLevel(int32_t track, int32_t value);
    void PostProgParamOsc1PitchEgAttackTime(int32_t track, int32_t value);
    void PostProgParamOsc1PitchEgAttackLevel(int32_t track, int32_t value);
    void PostProgParamOsc1PitchEgDecayTime(int32_t track, int32_t value);
    void PostProgParamOsc1PitchEgReleaseTime(int32_t track, int32_t value);
    void PostProgParamOsc1PitchEgReleaseLevel(int32_t track, int32_t value);
    void PostProgParamOsc1PitchEgTimeVelocitySens(int32_t track, int32_t value);
    void PostProgParamOsc1PitchEgLevelVelocitySens(int32_t track, int32_t value);
    void PostProgParamOsc2PitchEgStartLevel(int32_t track, int32_t value);
    void PostProgParamOsc2PitchEgAttackTime(int32_t track, int32_t value);
    void PostProgParamOsc2PitchEgAttackLevel(int32_t track, int32_t value);
    void PostProgParamOsc2PitchEgDecayTime(int32_t track, int32_t value);
    void PostProgParamOsc2PitchEgReleaseTime(int32_t track, int32_t value);
    void PostProgParamOsc2PitchEgReleaseLevel(int32_t track, int32_t value);
    void PostProgParamOsc2PitchEgTimeVelocitySens(int32_t track, int32_t value);
    void PostProgParamOsc2PitchEgLevelVelocitySens(int32_t track, int32_t value);
    // Some VDF and VDA parameters pass a third argument, effectiveValue, after value, so a
    // listener gets both in one call and need not work out the second. Both are int32_t, so the
    // order has to be kept by hand. A handler for the two-argument form does not match these
    // members.
    void PostProgParamVdf1Cutoff(int32_t track, int32_t value, int32_t effectiveValue);
    void PostProgParamVdf1ResonanceSw(int32_t track, int32_t value);
    void PostProgParamVdf1Resonance(int32_t track, int32_t value, int32_t effectiveValue);
    void PostProgParamVdf1KbdTrackCenter(int32_t track, int32_t value);
    void PostProgParamVdf1CutoffKbdTrack(int32_t track, int32_t value);
    void PostProgParamVdf1EgIntensity(int32_t track, int32_t value, int32_t effectiveValue);
    void PostProgParamVdf1EgTimeKbdTrack(int32_t track, int32_t value);
    void PostProgParamVdf1EgTimeVelSens(int32_t track, int32_t value);
    void PostProgParamVdf1EgIntensityVelSens(int32_t track, int32_t value);
    void PostProgParamVdf1EgAttackTime(int32_t track, int32_t value, int32_t effectiveValue);
    void PostProgParamVdf1EgAttackLevel(int32_t track, int32_t value);
    void PostProgParamVdf1EgDecayTime(int32_t track, int32_t value, int32_t effectiveValue);
    void PostProgParamVdf1EgBreakPoint(int32_t track, int32_t value);
    void PostProgParamVdf1EgSlopeTime(int32_t track, int32_t value);
    void PostProgParamVdf1EgSustainLevel(int32_t track, int32_t value);
    void PostProgParamVdf1EgReleaseTime(int32_t track, int32_t value, int32_t effectiveValue);
    void PostProgParamVdf1EgReleaseLevel(int32_t track, int32_t value);
    // The polarity entries cover attack, decay, slope and release times only; levels and the break
    // point have none. The four keyboard tracking entries come first, then four for velocity in
    // the same order.
    void PostProgParamVdf1EgKbdTrackPolarityAttackTime(int32_t track, int32_t value);
    void PostProgParamVdf1EgKbdTrackPolarityDecayTime(int32_t track, int32_t value);
    void PostProgParamVdf1EgKbdTrackPolaritySlopeTime(int32_t track, int32_t value);
    void PostProgParamVdf1EgKbdTrackPolarityReleaseTime(int32_t track, int32_t value);
    void PostProgParamVdf1EgVelSensPolarityAttackTime(int32_t track, int32_t value);
    void PostProgParamVdf1EgVelSensPolarityDecayTime(int32_t track, int32_t value);
    void PostProgParamVdf1EgVelSensPolaritySlopeTime(int32_t track, int32_t value);
    void PostProgParamVdf1EgVelSensPolarityReleaseTime(int32_t track, int32_t value);
    // Repeats the 25 entries of VDF 1 in the same order, three-argument forms included, so each id
    // is 25 higher: cutoff is 77 for VDF 1 and 102 here.
    void PostProgParamVdf2Cutoff(int32_t track, int32_t value, int32_t effectiveValue);
    void PostProgParamVdf2ResonanceSw(int32_t track, int32_t value);
    void PostProgParamVdf2Resonance(int32_t track, int32_t value, int32_t effectiveValue);
    void PostProgParamVdf2KbdTrackCenter(int32_t track, int32_t value);
    void PostProgParamVdf2CutoffKbdTrack(int32_t track, int32_t value);
    void PostProgParamVdf2EgIntensity(int32_t track, int32_t value, int32_t effectiveValue);
    void PostProgParamVdf2EgTimeKbdTrack(int32_t track, int32_t value);
    void PostProgParamVdf2EgTimeVelSens(int32_t track, int32_t value);
    void PostProgParamVdf2EgIntensityVelSens(int32_t track, int32_t value);
    void PostProgParamVdf2EgAttackTime(int32_t track, int32_t value, int32_t effectiveValue);
    void PostProgParamVdf2EgAttackLevel(int32_t track, int32_t value);
    void PostProgParamVdf2EgDecayTime(int32_t track, int32_t value, int32_t effectiveValue);
    void PostProgParamVdf2EgBreakPoint(int32_t track, int32_t value);
    void PostProgParamVdf2EgSlopeTime(int32_t track, int32_t value);
    void PostProgParamVdf2EgSustainLevel(int32_t track, int32_t value);
    void PostProgParamVdf2EgReleaseTime(int32_t track, int32_t value, int32_t effectiveValue);
    void PostProgParamVdf2EgReleaseLevel(int32_t track, int32_t value);
    void PostProgParamVdf2EgKbdTrackPolarityAttackTime(int32_t track, int32_t value);
    void PostProgParamVdf2EgKbdTrackPolarityDecayTime(int32_t track, int32_t value);
    void PostProgParamVdf2EgKbdTrackPolaritySlopeTime(int32_t track, int32_t value);
    void PostProgParamVdf2EgKbdTrackPolarityReleaseTime(int32_t track, int32_t value);
    void PostProgParamVdf2EgVelSensPolarityAttackTime(int32_t track, int32_t value);
    void PostProgParamVdf2EgVelSensPolarityDecayTime(int32_t track, int32_t value);
    void PostProgParamVdf2EgVelSensPolaritySlopeTime(int32_t track, int32_t value);
    void PostProgParamVdf2EgVelSensPolarityReleaseTime(int32_t track, int32_t value);
    // Starts at id 127. The VDA block has 21 entries against the VDF's 25, and unlike the VDF it
    // has no release level after the release time, so offsets from the VDF block do not fit here.
    void PostProgParamVda1OscLevel(int32_t track, int32_t value, int32_t effectiveValue);
    void PostProgParamVda1KbdTrackCenter(int32_t track, int32_t value);
    void PostProgParamVda1AmpKbdTrackInt(int32_t track, int32_t value);
    void PostProgParamVda1AmpVelocitySens(int32_t track, int32_t value);
    void PostProgParamVda1EgTimeKbdTrack(int32_t track, int32_t value);
    void PostProgParamVda1EgTimeVelocitySens(int32_t track, int32_t value);
    void PostProgParamVda1EgAttackTime(int32_t track, int32_t value, int32_t effectiveValue);
    void PostProgParamVda1EgAttackLevel(int32_t track, int32_t value);
    void PostProgParamVda1EgDecayTime(int32_t track, int32_t value, int32_t effectiveValue);
    void PostProgParamVda1EgBreakPoint(int32_t track, int32_t value);
    void PostProgParamVda1EgSlopeTime(int32_t track, int32_t value);
    void PostProgParamVda1EgSustainLevel(int32_t track, int32_t value);
    void PostProgParamVda1EgReleaseTime(int32_t track, int32_t value, int32_t effectiveValue);
    void PostProgParamVda1EgKbdTrackPolarityAttackTime(int32_t track, int32_t value);
    void PostProgParamVda1EgKbdTrackPolarityDecayTime(int32_t track, int32_t value);
    void PostProgParamVda1EgKbdTrackPolaritySlopeTime(int32_t track, int32_t value);
    void PostProgParamVda1EgKbdTrackPolarityReleaseTime(int32_t track, int32_t value);
    void PostProgParamVda1EgVelSensPolarityAttackTime(int32_t track, int32_t value);
    void PostProgParamVda1EgVelSensPolarityDecayTime(int32_t track, int32_t value);
    void PostProgParamVda1EgVelSensPolaritySlopeTime(int32_t track, int32_t value);
    void PostProgParamVda1EgVelSensPolarityReleaseTime(int32_t track, int32_t value);
    // Same 21 entries as VDA 1, each id 21 higher: the level is 127 there and 148 here.
    void PostProgParamVda2OscLevel(int32_t track, int32_t value, int32_t effectiveValue);
    void PostProgParamVda2KbdTrackCenter(int32_t track, int32_t value);
    void PostProgParamVda2AmpKbdTrackInt(int32_t track, int32_t value);
    void PostProgParamVda2AmpVelocitySens(int32_t track, int32_t value);
    void PostProgParamVda2EgTimeKbdTrack(int32_t track, int32_t value);
    void PostProgParamVda2EgTimeVelocitySens(int32_t track, int32_t value);
    void PostProgParamVda2EgAttackTime(int32_t track, int32_t value, int32_t effectiveValue);
    void PostProgParamVda2EgAttackLevel(int32_t track, int32_t value);
    void PostProgParamVda2EgDecayTime(int32_t track, int32_t value, int32_t effectiveValue);
    void PostProgParamVda2EgBreakPoint(int32_t track, int32_t value);
    void PostProgParamVda2EgSlopeTime(int32_t track, int32_t value);
    void PostProgParamVda2EgSustainLevel(int32_t track, int32_t value);
    void PostProgParamVda2EgReleaseTime(int32_t track, int32_t value, int32_t effectiveValue);
    void PostProgParamVda2EgKbdTrackPolarityAttackTime(int32_t track, int32_t value);
    void PostProgParamVda2EgKbdTrackPolarityDecayTime(int32_t track, int32_t value);
    void PostProgParamVda2EgKbdTrackPolaritySlopeTime(int32_t track, int32_t value);
    void PostProgParamVda2EgKbdTrackPolarityReleaseTime(int32_t track, int32_t value);
    void PostProgParamVda2EgVelSensPolarityAttackTime(int32_t track, int32_t value);
    void PostProgParamVda2EgVelSensPolarityDecayTime(int32_t track, int32_t value);
    void PostProgParamVda2EgVelSensPolaritySlopeTime(int32_t track, int32_t value);
    // The last program parameter, id 168 and member 168 + 88 = 256; the effect group follows at
    // 257.
    void PostProgParamVda2EgVelSensPolarityReleaseTime(int32_t track, int32_t value);

    // 257: Effect routing and effect parameters.
    void PostMFxRoutingParameter(int32_t arg0, int32_t arg1, int32_t arg2, void* arg3);
    // This and the ten notifiers after it pass a bare value for one named routing setting, with no
    // track or effect number. PostMFxRoutingParameter is the general form, with three integers and
    // an untyped pointer.
    void PostMFxRoutingParamFx1No(int32_t value);
    void PostMFxRoutingParamFx2No(int32_t value);
    void PostMFxRoutingParamPan3(int32_t value);
    void PostMFxRoutingParamPan4(int32_t value);
    void PostMFxRoutingParamFx1Sw(int32_t value);
    void PostMFxRoutingParamFx2Sw(int32_t value);
    void PostMFxRoutingParamPlacement(int32_t value);
    void PostMFxRoutingParamReturn1Dest(int32_t value);
    void PostMFxRoutingParamReturn2Dest(int32_t value);
    void PostMFxRoutingParamReturn1Level(int32_t value);
    void PostMFxRoutingParamReturn2Level(int32_t value);
    // Takes two more integers than its MFx counterpart, and PostIFxParameter takes one more than
    // PostMFxParameter, so handlers cannot be shared between the two kinds. The last argument is a
    // void pointer: the compiler checks nothing about what it points to, so poster and listener
    // must agree on the type.
    void PostIFxRoutingParameter(int32_t arg0, int32_t arg1, int32_t arg2, int32_t arg3, int32_t arg4, void* arg5);
    void PostMFxParameter(int32_t arg0, int32_t arg1, int32_t arg2, int32_t arg3, void* arg4);
    void PostIFxParameter(int32_t arg0, int32_t arg1, int32_t arg2, int32_t arg3, int32_t arg4, void* arg5);

    // 272: Current track, names and loads.
    void PostCurTrackNum(int32_t track, int32_t newOscMode, int32_t oldOscMode);
    // The names in this group are const, so literals can be passed and listeners may not write to
    // the text. Only the address is handed on, so a listener that needs the name later should copy
    // it.
    void PostDrumKitName(int32_t arg0, int32_t arg1, const char* arg2);
    void PostDrumSample(int32_t arg0, const char* arg1);
    void PostCombination(int32_t arg0, int32_t arg1);
    void PostCombiName(int32_t arg0, const char* arg1);
    void PostCombiInstName(const char* arg0);
    void PostProgram(int32_t arg0, int32_t arg1, int32_t arg2);
    void PostProgName(int32_t arg0, int32_t arg1, const char* arg2);
    void PostProgInstName(int32_t arg0, const char* arg1);
    void PostOsc1MultisoundName(int32_t arg0, int32_t arg1, const char* arg2);
    void PostOsc2MultisoundName(int32_t arg0, int32_t arg1, const char* arg2);
    void PostDrumSoundName(int32_t arg0, int32_t arg1, const char* arg2);

    // 284: MIDI reception, learn, messages, browser, note capture, about card and lighting.
    void PostMidiMessageReceived(int32_t track);
    void PostMidiTest(int32_t arg0);
    // On and off are separate notifications with the same arguments, so a listener that lights
    // something on the first needs the second to clear it. The velocity pair below works alike but
    // carries a velocity in place of the note.
    void PostKeyZoneOnReceived(int32_t track, int32_t note);
    void PostKeyZoneOffReceived(int32_t track, int32_t note);
    void PostVelocityZoneOnReceived(int32_t track, int32_t velocity);
    void PostVelocityZoneOffReceived(int32_t track, int32_t velocity);
    void PostSetTrackParamCC(int32_t arg0, int32_t arg1, int32_t arg2);
    // Easily confused with PostMidiMessageReceived: the integer here is a message, there it is a
    // track.
    void PostMessageReceived(int32_t message);
    void PostBrowserLayerType(int32_t arg0, int32_t arg1);
    void PostBrowserDataType(int32_t arg0, int32_t arg1);
    // The only notifier that takes a bool; an integer passed to it collapses to true or false, so
    // 2 arrives as true.
    void PostPreviewSolo(bool arg0);
    // The PostNoteOnIn notifiers are named after the parameter concerned, but they report a played
    // note or velocity, not a new parameter value. The parameter's own change has its own
    // notifier, here PostTrackParamKeyWindowTop. The two velocity window forms carry a velocity;
    // the others carry a note.
    void PostNoteOnInKeyWindowTop(int32_t track, int32_t note);
    void PostNoteOnInKeyWindowBottom(int32_t track, int32_t note);
    void PostNoteOnInVelWindowTop(int32_t track, int32_t velocity);
    void PostNoteOnInVelWindowBottom(int32_t track, int32_t velocity);
    void PostNoteOnInVdf1KbdTrackCenter(int32_t track, int32_t note);
    void PostNoteOnInVdf2KbdTrackCenter(int32_t track, int32_t note);
    void PostNoteOnInVda1KbdTrackCenter(int32_t track, int32_t note);
    void PostNoteOnInVda2KbdTrackCenter(int32_t track, int32_t note);
    void PostAboutCardType(int32_t arg0);
    // Member 304, the end of the numbering, so a notifier added after this one leaves the existing
    // numbers as they are.
    void PostLightingParamName(int32_t arg0, int32_t arg1);

protected:
    // Calls member(args...) on every registered CN6HostListener, last
    // registered first; listeners of other kinds are passed over.
    template <class... P, class... A>
    void NotifyN6(void (CN6HostListener::*member)(P...), A... args) {
        // True marks the call as one that may alter what a host saves. When adding a notifier,
        // choose this path for edits and the Played one for performance events; the listeners get
        // the same call either way, and only the flag given to ForEachListener differs.
        NotifyN6Listeners(true, member, args...);
    }
    // The same for what is played: it changes nothing a host saves.
    template <class... P, class... A>
    void NotifyN6Played(void (CN6HostListener::*member)(P...), A... args) {
        // Using the true path here would report a possible change of saved state for something
        // merely played, such as a note.
        NotifyN6Listeners(false, member, args...);
    }

private:
    // The member's parameter types and the argument types are deduced as separate packs, so they
    // need not be identical. With a single pack, int arguments for a uint8_t member would fail to
    // deduce. Conversion happens at the member call, so 300 passed to a uint8_t parameter arrives
    // as 44. The member must return void and be non-const, and a wrong number of arguments does
    // not compile.
    template <class... P, class... A>
    void NotifyN6Listeners(bool stateMayChange, void (CN6HostListener::*member)(P...), A... args) {
        // The lambda captures member and args by reference, which is sound because the walk
        // finishes before this function returns. If the calls were ever queued or moved to another
        // thread, the captures would have to become copies, and the text behind pointer arguments
        // would need copying as well.
        ForEachListener(
            [&](CPaxHostListener* listener) {
                // The list holds base pointers, so the kind is tested at run time; dynamic_cast
                // yields null for another kind and that listener is skipped. This needs run-time
                // type information enabled in the build. The arguments are passed as they are, not
                // forwarded or moved, because the same ones go to the next listener and must still
                // be intact.
                if (auto* n6 = dynamic_cast<CN6HostListener*>(listener)) (n6->*member)(args...);
            },
            stateMayChange);
    }
};
