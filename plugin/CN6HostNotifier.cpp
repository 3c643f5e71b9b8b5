/*
 * Turns changes in the host into calls on CN6HostListener. Each Post method passes a pointer to
 * one listener method, with its own arguments unchanged and in the same order, to one of two
 * senders. NotifyN6Played carries notes, incoming MIDI and zone hits; NotifyN6 carries the rest,
 * mostly parameter changes. The Post bodies keep no state, check no ranges and take no lock, so
 * the caller must update its data and validate values itself.
 */
#include "plugin/CN6HostNotifier.h"

// The owner goes straight to the CPaxHost base; this class keeps no pointer of its own here.
CN6HostNotifier::CN6HostNotifier(CPaxHostOwner* owner) : CPaxHost(owner) {}

// Defaulted here and not in the header, so the compiler generates the destructor in this source
// file.
CN6HostNotifier::~CN6HostNotifier() = default;

// The general form, with three numbers and an untyped pointer. It names a different listener
// method from the PostGlobalParam... calls for single parameters, so posting one does not post the
// other.
void CN6HostNotifier::PostGlobalParam(int32_t arg0, int32_t arg1, int32_t arg2, void* arg3) {
    NotifyN6(&CN6HostListener::OnN6HostGlobalParamChanged, arg0, arg1, arg2, arg3);
}

// Carries no track or index, since the volume applies to the whole instrument.
void CN6HostNotifier::PostMasterVolume(int32_t volume) {
    NotifyN6(&CN6HostListener::OnN6HostMasterVolumeChanged, volume);
}

// Goes through NotifyN6Played. The first argument is a full 32-bit number and the other three are
// single bytes, so anything wider than eight bits is cut before it gets here.
void CN6HostNotifier::PostMidiIn(int32_t arg0, uint8_t arg1, uint8_t arg2, uint8_t arg3) {
    NotifyN6Played(&CN6HostListener::OnN6HostMidiIn, arg0, arg1, arg2, arg3);
}

// A velocity of 0 is passed on as a note on. MIDI treats that as a note off, so a caller that
// wants the off handler must call PostNoteOff itself.
void CN6HostNotifier::PostNoteOn(uint8_t note, uint8_t velocity) {
    NotifyN6Played(&CN6HostListener::OnN6HostNoteOn, note, velocity);
}

// The mode change calls this for keys 0 to 127 with velocity 0, so a listener has to expect note
// offs for keys that were never on.
void CN6HostNotifier::PostNoteOff(uint8_t note, uint8_t velocity) {
    NotifyN6Played(&CN6HostListener::OnN6HostNoteOff, note, velocity);
}

// Has no arguments; the event itself is the message. In MIDI, all sound off cuts the sound at
// once, while all notes off lets the releases run, which is why the two have separate handlers.
void CN6HostNotifier::PostAllSoundOff() {
    NotifyN6Played(&CN6HostListener::OnN6HostAllSoundOff);
}

// Like a single note off, this travels through NotifyN6Played, so it takes the same route as the
// notes it ends.
void CN6HostNotifier::PostAllNoteOff() {
    NotifyN6Played(&CN6HostListener::OnN6HostAllNoteOff);
}

// Uses NotifyN6, not the sender used for notes. MIDI data bytes end at 127, but the type allows
// 255 and nothing here limits the value.
void CN6HostNotifier::PostControlChange(uint8_t controller, uint8_t value) {
    NotifyN6(&CN6HostListener::OnN6HostControlChange, controller, value);
}

// The controller number is passed along with the value, so the handler need not assume controller
// 1. Posting this does not also post PostControlChange.
void CN6HostNotifier::PostControlModulationWheel(uint8_t controller, uint8_t value) {
    NotifyN6(&CN6HostListener::OnN6HostControlModulationWheel, controller, value);
}

// The low byte comes first, as in the MIDI message. The position is msb * 128 + lsb, so (0, 64) is
// the centre at 8192, while the swapped (64, 0) would mean 64, almost fully down.
void CN6HostNotifier::PostPitchBend(uint8_t lsb, uint8_t msb) {
    NotifyN6(&CN6HostListener::OnN6HostPitchBend, lsb, msb);
}

// The state travels as an int32_t and is not reduced to 0 or 1 here.
void CN6HostNotifier::PostCurPreviewOnOff(int32_t on) {
    NotifyN6(&CN6HostListener::OnN6HostCurPreviewOnOffChanged, on);
}

// Reports which phrase is chosen, separately from whether the preview is running.
void CN6HostNotifier::PostPreviewType(int32_t phrase) {
    NotifyN6(&CN6HostListener::OnN6HostPreviewTypeChanged, phrase);
}

// The card index and the combi index have separate handlers. If both change, both must be posted.
void CN6HostNotifier::PostCurCombiCardIndex(int32_t arg0) {
    NotifyN6(&CN6HostListener::OnN6HostCurCombiCardIndexChanged, arg0);
}

void CN6HostNotifier::PostCurCombiIndex(int32_t arg0) {
    NotifyN6(&CN6HostListener::OnN6HostCurCombiIndexChanged, arg0);
}

// Takes a plain char*, so a string literal or const text will not compile here. PostCombiName
// takes const text together with a number.
void CN6HostNotifier::PostCurCombiName(char* arg0) {
    NotifyN6(&CN6HostListener::OnN6HostCurCombiNameChanged, arg0);
}

// Concerns the current selection. The sample index stored as a program parameter is posted by
// PostProgParamDrumSampleIndex.
void CN6HostNotifier::PostCurDrumSampleIndex(int32_t arg0, int32_t arg1) {
    NotifyN6(&CN6HostListener::OnN6HostCurDrumSampleIndexChanged, arg0, arg1);
}

// The second of two drum editing posts that carry a pair of numbers; both numbers go to the
// handler as they are.
void CN6HostNotifier::PostCurDrumEditKbdChaseOnOff(int32_t arg0, int32_t arg1) {
    NotifyN6(&CN6HostListener::OnN6HostCurDrumEditKbdChaseOnOffChanged, arg0, arg1);
}

// Carries one number and no track, as the master effects are shared by all tracks.
void CN6HostNotifier::PostCurMFxNum(int32_t arg0) {
    NotifyN6(&CN6HostListener::OnN6HostCurMFxNumChanged, arg0);
}

// Also a single number, although the host's GetCurIFxNum is asked per track. A listener that needs
// the track has to get it elsewhere.
void CN6HostNotifier::PostCurIFxNum(int32_t arg0) {
    NotifyN6(&CN6HostListener::OnN6HostCurIFxNumChanged, arg0);
}

// First of six posts for the selected envelope point: pitch, VDF and VDA, each for oscillator 1
// and then 2. They report an editing selection, not a change to the envelope values.
void CN6HostNotifier::PostCurPitch1EgPointSelect(int32_t arg0, int32_t arg1) {
    NotifyN6(&CN6HostListener::OnN6HostCurPitch1EgPointSelectChanged, arg0, arg1);
}

void CN6HostNotifier::PostCurVdf1EgPointSelect(int32_t arg0, int32_t arg1) {
    NotifyN6(&CN6HostListener::OnN6HostCurVdf1EgPointSelectChanged, arg0, arg1);
}

void CN6HostNotifier::PostCurVda1EgPointSelect(int32_t arg0, int32_t arg1) {
    NotifyN6(&CN6HostListener::OnN6HostCurVda1EgPointSelectChanged, arg0, arg1);
}

// The oscillator 2 half starts here. The two halves differ only in the digit of the handler name,
// so a wrong digit would compile and reach the wrong handler.
void CN6HostNotifier::PostCurPitch2EgPointSelect(int32_t arg0, int32_t arg1) {
    NotifyN6(&CN6HostListener::OnN6HostCurPitch2EgPointSelectChanged, arg0, arg1);
}

void CN6HostNotifier::PostCurVdf2EgPointSelect(int32_t arg0, int32_t arg1) {
    NotifyN6(&CN6HostListener::OnN6HostCurVdf2EgPointSelectChanged, arg0, arg1);
}

void CN6HostNotifier::PostCurVda2EgPointSelect(int32_t arg0, int32_t arg1) {
    NotifyN6(&CN6HostListener::OnN6HostCurVda2EgPointSelectChanged, arg0, arg1);
}

// Reports one link with two numbers. The two posts that follow cover all links at once and need
// only one.
void CN6HostNotifier::PostCurPerformanceLink(int32_t arg0, int32_t arg1) {
    NotifyN6(&CN6HostListener::OnN6HostCurPerformanceLinkChanged, arg0, arg1);
}

// On and off are told apart by the handler, not by an argument. The single number must not be read
// as the new state.
void CN6HostNotifier::PostCurPerformanceLinkAllOn(int32_t arg0) {
    NotifyN6(&CN6HostListener::OnN6HostCurPerformanceLinkAllOnChanged, arg0);
}

void CN6HostNotifier::PostCurPerformanceLinkAllOff(int32_t arg0) {
    NotifyN6(&CN6HostListener::OnN6HostCurPerformanceLinkAllOffChanged, arg0);
}

// Separate from the link posts above, so changing a table does not tell listeners anything about
// its link.
void CN6HostNotifier::PostCurPerformanceTable(int32_t arg0, int32_t arg1) {
    NotifyN6(&CN6HostListener::OnN6HostCurPerformanceTableChanged, arg0, arg1);
}

// The link state is something the host looks up per track through its mode row, so the answer
// depends on the mode in force.
void CN6HostNotifier::PostCurEasyEditLink(int32_t arg0, int32_t arg1) {
    NotifyN6(&CN6HostListener::OnN6HostCurEasyEditLinkChanged, arg0, arg1);
}

// Cutoff and resonance share one selection and therefore one post, while the VDF and VDA envelopes
// have one each.
void CN6HostNotifier::PostCurEasyEditVdfCutoffResonanceNum(int32_t arg0, int32_t arg1) {
    NotifyN6(&CN6HostListener::OnN6HostCurEasyEditVdfCutoffResonanceNumChanged, arg0, arg1);
}

void CN6HostNotifier::PostCurEasyEditVdfEgNum(int32_t arg0, int32_t arg1) {
    NotifyN6(&CN6HostListener::OnN6HostCurEasyEditVdfEgNumChanged, arg0, arg1);
}

void CN6HostNotifier::PostCurEasyEditVdaEgNum(int32_t arg0, int32_t arg1) {
    NotifyN6(&CN6HostListener::OnN6HostCurEasyEditVdaEgNumChanged, arg0, arg1);
}

// Without arguments, this stands for everything being cleared. PostClearPart carries a number and
// covers a single part.
void CN6HostNotifier::PostClearAll() {
    NotifyN6(&CN6HostListener::OnN6HostClearAll);
}

void CN6HostNotifier::PostClearPart(int32_t arg0) {
    NotifyN6(&CN6HostListener::OnN6HostClearPart, arg0);
}

// Start of the single global parameters. They take only the new value, because no track is
// involved; PostGlobalParamMicroTune is the exception and adds an index.
void CN6HostNotifier::PostGlobalParamPitchBendValid(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostGlobalParamPitchBendValidChanged, value);
}

// The global bend range. The setting stored in a program is posted by PostProgParamPitchBend, and
// the movement of the wheel by PostPitchBend.
void CN6HostNotifier::PostGlobalParamPitchBendRange(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostGlobalParamPitchBendRangeChanged, value);
}

// First of four independent filter switches: control change, program change, aftertouch and
// exclusive. Changing several takes one post for each.
void CN6HostNotifier::PostGlobalParamFilterControl(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostGlobalParamFilterControlChanged, value);
}

void CN6HostNotifier::PostGlobalParamFilterProgram(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostGlobalParamFilterProgramChanged, value);
}

void CN6HostNotifier::PostGlobalParamFilterAfterTouch(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostGlobalParamFilterAfterTouchChanged, value);
}

void CN6HostNotifier::PostGlobalParamFilterExclusive(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostGlobalParamFilterExclusiveChanged, value);
}

// The value is passed as given. When Program mode is entered the host masks its stored channel to
// 0 to 15, so a value of 16 would reach listeners as 16 while the host used 0.
void CN6HostNotifier::PostGlobalParamGlobalCh(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostGlobalParamGlobalChChanged, value);
}

void CN6HostNotifier::PostGlobalParamMaxVoices(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostGlobalParamMaxVoicesChanged, value);
}

// The value is a signed 32-bit number, so a negative tuning arrives with its sign intact.
void CN6HostNotifier::PostGlobalParamMasterTune(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostGlobalParamMasterTuneChanged, value);
}

void CN6HostNotifier::PostGlobalParamKeyTranspose(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostGlobalParamKeyTransposeChanged, value);
}

// Scale type, micro tuning and root key are posted separately, so loading a complete scale needs
// several calls.
void CN6HostNotifier::PostGlobalParamScaleType(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostGlobalParamScaleTypeChanged, value);
}

// The index comes first and then the value. Each call covers one entry, so a whole table needs a
// call per entry.
void CN6HostNotifier::PostGlobalParamMicroTune(int32_t index, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostGlobalParamMicroTuneChanged, index, value);
}

void CN6HostNotifier::PostGlobalParamRootKey(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostGlobalParamRootKeyChanged, value);
}

// Output gain and output number have the same signature and similar names. Exchanging their
// handlers would compile and go unnoticed.
void CN6HostNotifier::PostGlobalParamOutputGain(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostGlobalParamOutputGainChanged, value);
}

void CN6HostNotifier::PostGlobalParamOutputNum(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostGlobalParamOutputNumChanged, value);
}

// The on/off posts in this group use int32_t and pass the number unchanged: 2 arrives as 2, not as
// 1.
void CN6HostNotifier::PostGlobalParamAutomationOnOff(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostGlobalParamAutomationOnOffChanged, value);
}

void CN6HostNotifier::PostGlobalParamKeyFocusOnOff(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostGlobalParamKeyFocusOnOffChanged, value);
}

void CN6HostNotifier::PostGlobalParamToolTipOnOff(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostGlobalParamToolTipOnOffChanged, value);
}

// Switches the insert effects as a global setting. The switch of a single track goes out through
// PostTrackParamIfxSwitch.
void CN6HostNotifier::PostGlobalParamInsertFxOnOff(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostGlobalParamInsertFxOnOffChanged, value);
}

void CN6HostNotifier::PostGlobalParamMasterFxOnOff(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostGlobalParamMasterFxOnOffChanged, value);
}

// Announces only this one value. Other settings that change along with it need their own posts.
void CN6HostNotifier::PostGlobalParamDefaultSetting(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostGlobalParamDefaultSettingChanged, value);
}

// The name is a plain char* and the pointer itself is handed on. This method neither copies nor
// frees the text, so the buffer stays the caller's concern.
void CN6HostNotifier::PostTrackProgramName(int32_t track, char* name) {
    NotifyN6(&CN6HostListener::OnN6HostTrackProgramNameChanged, track, name);
}

// First of the per-track values, which share the order track, then value. Both are int32_t, so
// swapped arguments compile without a warning and would address the wrong track.
void CN6HostNotifier::PostTrackParamLevel(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamLevelChanged, track, value);
}

void CN6HostNotifier::PostTrackParamPan(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamPanChanged, track, value);
}

// The A/B and C/D buses are separate parameters with separate handlers. A routing change that
// touches both needs two posts.
void CN6HostNotifier::PostTrackParamABOutBus(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamABOutBusChanged, track, value);
}

void CN6HostNotifier::PostTrackParamCDOutBus(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamCDOutBusChanged, track, value);
}

// Solo and mute are independent here: posting one does not post the other, even if the caller
// derives one from the other.
void CN6HostNotifier::PostTrackParamSolo(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamSoloChanged, track, value);
}

void CN6HostNotifier::PostTrackParamMute(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamMuteChanged, track, value);
}

void CN6HostNotifier::PostTrackParamIfxSwitch(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamIfxSwitchChanged, track, value);
}

// The window limits go out one at a time, and nothing here checks that the top lies above the
// bottom. When both limits move, listeners may see a mixed state between the two calls.
void CN6HostNotifier::PostTrackParamKeyWindowTop(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamKeyWindowTopChanged, track, value);
}

void CN6HostNotifier::PostTrackParamKeyWindowBottom(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamKeyWindowBottomChanged, track, value);
}

// Same shape as the key window, but the value is a velocity. PostNoteOnInVelWindowTop has a
// similar name and reports a played velocity instead of a limit.
void CN6HostNotifier::PostTrackParamVelWindowTop(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamVelWindowTopChanged, track, value);
}

void CN6HostNotifier::PostTrackParamVelWindowBottom(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamVelWindowBottomChanged, track, value);
}

// Reports a setting of the track, not a program change message. The doubled ChangeChanged in the
// handler name is correct: the parameter name already ends in Change.
void CN6HostNotifier::PostTrackParamProgramChange(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamProgramChangeChanged, track, value);
}

void CN6HostNotifier::PostTrackParamAfterTouch(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamAfterTouchChanged, track, value);
}

// The doubled ending appears here as well. The controller messages themselves go through
// PostControlChange.
void CN6HostNotifier::PostTrackParamControlChange(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamControlChangeChanged, track, value);
}

void CN6HostNotifier::PostTrackParamDamperPedal(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamDamperPedalChanged, track, value);
}

// The channel of one track. The channel of the whole instrument is posted by
// PostGlobalParamGlobalCh, and neither call triggers the other.
void CN6HostNotifier::PostTrackParamMidiCh(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamMidiChChanged, track, value);
}

// Transpose and detune are signed, so a downward shift arrives as a negative number.
void CN6HostNotifier::PostTrackParamTranspose(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamTransposeChanged, track, value);
}

void CN6HostNotifier::PostTrackParamDetune(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamDetuneChanged, track, value);
}

void CN6HostNotifier::PostTrackParamOscBalance(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamOscBalanceChanged, track, value);
}

// One value for the track as a whole, without an oscillator digit and without an effective value.
// The program's own cutoffs go out through PostProgParamVdf1Cutoff and PostProgParamVdf2Cutoff.
void CN6HostNotifier::PostTrackParamVdfCutoff(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamVdfCutoffChanged, track, value);
}

void CN6HostNotifier::PostTrackParamResonance(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamResonanceChanged, track, value);
}

void CN6HostNotifier::PostTrackParamVdfEgIntensity(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamVdfEgIntensityChanged, track, value);
}

// These three time values also describe the whole track; the single envelope times of the program
// have their own posts further down.
void CN6HostNotifier::PostTrackParamAttackTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamAttackTimeChanged, track, value);
}

void CN6HostNotifier::PostTrackParamDecayTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamDecayTimeChanged, track, value);
}

void CN6HostNotifier::PostTrackParamReleaseTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamReleaseTimeChanged, track, value);
}

void CN6HostNotifier::PostTrackParamDryEffectBalance(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamDryEffectBalanceChanged, track, value);
}

// Each effect send has its own handler, so the number of the send is not among the arguments.
void CN6HostNotifier::PostTrackParamSend1(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamSend1Changed, track, value);
}

void CN6HostNotifier::PostTrackParamSend2(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostTrackParamSend2Changed, track, value);
}

// The new mode comes before the old one. A change from 0 to 1 on track 2 is posted as (2, 1, 0),
// and reversing the last two would tell listeners the opposite.
void CN6HostNotifier::PostProgParamOscMode(int32_t track, int32_t newMode, int32_t oldMode) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamOscModeChanged, track, newMode, oldMode);
}

// From here on, most program parameters use the plain track and value form. The track says whose
// program changed, not which oscillator; the oscillator is part of the method name.
void CN6HostNotifier::PostProgParamAssign(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamAssignChanged, track, value);
}

void CN6HostNotifier::PostProgParamHold(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamHoldChanged, track, value);
}

void CN6HostNotifier::PostProgParamOsc1Octave(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamOsc1OctaveChanged, track, value);
}

void CN6HostNotifier::PostProgParamOsc2Octave(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamOsc2OctaveChanged, track, value);
}

// Interval, detune and delay start exist only for oscillator 2 in this set. Oscillator 1 has just
// the octave.
void CN6HostNotifier::PostProgParamOsc2Interval(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamOsc2IntervalChanged, track, value);
}

void CN6HostNotifier::PostProgParamOsc2Detune(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamOsc2DetuneChanged, track, value);
}

void CN6HostNotifier::PostProgParamOsc2DelayStart(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamOsc2DelayStartChanged, track, value);
}

// The index stored in the program of the given track. The editor's selection travels separately
// through PostCurDrumSampleIndex.
void CN6HostNotifier::PostProgParamDrumSampleIndex(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamDrumSampleIndexChanged, track, value);
}

// The instrument posts carry a track and a value but not which drum instrument was edited. A
// handler that needs it has to look up the current selection.
void CN6HostNotifier::PostProgParamInstKey(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamInstKeyChanged, track, value);
}

void CN6HostNotifier::PostProgParamInstTune(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamInstTuneChanged, track, value);
}

void CN6HostNotifier::PostProgParamInstLevel(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamInstLevelChanged, track, value);
}

void CN6HostNotifier::PostProgParamInstDecay(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamInstDecayChanged, track, value);
}

// Belongs to one drum instrument, unlike PostTrackParamPan, which covers a whole track.
void CN6HostNotifier::PostProgParamInstPan(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamInstPanChanged, track, value);
}

void CN6HostNotifier::PostProgParamInstCutoff(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamInstCutoffChanged, track, value);
}

void CN6HostNotifier::PostProgParamInstResonance(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamInstResonanceChanged, track, value);
}

// Despite the name this is a program parameter and takes the NotifyN6 route. Real notes go through
// PostNoteOn.
void CN6HostNotifier::PostProgParamInstNoteOn(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamInstNoteOnChanged, track, value);
}

void CN6HostNotifier::PostProgParamInstNoteOff(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamInstNoteOffChanged, track, value);
}

// A routing stored in the program; the track's own buses have separate posts.
void CN6HostNotifier::PostProgParamBusSelect(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamBusSelectChanged, track, value);
}

void CN6HostNotifier::PostProgParamDrumSampleGroup(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamDrumSampleGroupChanged, track, value);
}

// Start of the pitch MG group. The cutoff and VDA groups repeat the same nine parameters in the
// same order, so a parameter added to one probably concerns all three.
void CN6HostNotifier::PostProgParamPitchMgSw(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamPitchMgSwChanged, track, value);
}

void CN6HostNotifier::PostProgParamPitchMgWaveForm(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamPitchMgWaveFormChanged, track, value);
}

void CN6HostNotifier::PostProgParamPitchMgOscSelect(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamPitchMgOscSelectChanged, track, value);
}

void CN6HostNotifier::PostProgParamPitchMgKeySync(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamPitchMgKeySyncChanged, track, value);
}

// Only announces the switch. The durations of tempo-synchronised MGs are worked out by the host,
// which refreshes them on a mode change with UpdateAllMgDurations.
void CN6HostNotifier::PostProgParamPitchMgTempoSync(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamPitchMgTempoSyncChanged, track, value);
}

void CN6HostNotifier::PostProgParamPitchMgBaseNote(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamPitchMgBaseNoteChanged, track, value);
}

// The frequency has its own post, apart from the tempo sync switch and the base note, so a handler
// that shows the rate has to listen to all three.
void CN6HostNotifier::PostProgParamPitchMgFrequency(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamPitchMgFrequencyChanged, track, value);
}

void CN6HostNotifier::PostProgParamPitchMgDelay(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamPitchMgDelayChanged, track, value);
}

void CN6HostNotifier::PostProgParamPitchMgIntensity(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamPitchMgIntensityChanged, track, value);
}

// This group says Cutoff where the aftertouch and controller posts say VdfMg. Searching for one
// spelling finds only part of the related calls.
void CN6HostNotifier::PostProgParamCutoffMgSw(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamCutoffMgSwChanged, track, value);
}

void CN6HostNotifier::PostProgParamCutoffMgWaveForm(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamCutoffMgWaveFormChanged, track, value);
}

void CN6HostNotifier::PostProgParamCutoffMgOscSelect(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamCutoffMgOscSelectChanged, track, value);
}

void CN6HostNotifier::PostProgParamCutoffMgKeySync(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamCutoffMgKeySyncChanged, track, value);
}

// Tempo sync is posted per MG, so switching it here says nothing about the pitch or VDA MG of the
// same track.
void CN6HostNotifier::PostProgParamCutoffMgTempoSync(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamCutoffMgTempoSyncChanged, track, value);
}

void CN6HostNotifier::PostProgParamCutoffMgBaseNote(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamCutoffMgBaseNoteChanged, track, value);
}

void CN6HostNotifier::PostProgParamCutoffMgFrequency(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamCutoffMgFrequencyChanged, track, value);
}

void CN6HostNotifier::PostProgParamCutoffMgDelay(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamCutoffMgDelayChanged, track, value);
}

void CN6HostNotifier::PostProgParamCutoffMgIntensity(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamCutoffMgIntensityChanged, track, value);
}

// Third MG group. All of its handlers have the same signature as those of the other two, so a
// copied line with the wrong group name would still compile.
void CN6HostNotifier::PostProgParamVdaMgSw(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdaMgSwChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdaMgWaveForm(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdaMgWaveFormChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdaMgOscSelect(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdaMgOscSelectChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdaMgKeySync(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdaMgKeySyncChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdaMgTempoSync(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdaMgTempoSyncChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdaMgBaseNote(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdaMgBaseNoteChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdaMgFrequency(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdaMgFrequencyChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdaMgDelay(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdaMgDelayChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdaMgIntensity(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdaMgIntensityChanged, track, value);
}

// The six aftertouch posts form pairs for pitch, VDF and VDA: first the direct effect, then the
// effect on the matching MG. They report stored amounts, not the pressure being played.
void CN6HostNotifier::PostProgParamAfterTouchPitch(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamAfterTouchPitchChanged, track, value);
}

void CN6HostNotifier::PostProgParamAfterTouchPitchMg(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamAfterTouchPitchMgChanged, track, value);
}

void CN6HostNotifier::PostProgParamAfterTouchVdfCutoff(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamAfterTouchVdfCutoffChanged, track, value);
}

void CN6HostNotifier::PostProgParamAfterTouchVdfMg(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamAfterTouchVdfMgChanged, track, value);
}

void CN6HostNotifier::PostProgParamAfterTouchVdaAmplitude(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamAfterTouchVdaAmplitudeChanged, track, value);
}

void CN6HostNotifier::PostProgParamAfterTouchVdaMg(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamAfterTouchVdaMgChanged, track, value);
}

// The bend amount stored in the program. The wheel position is posted by PostPitchBend as two
// bytes and without a track.
void CN6HostNotifier::PostProgParamPitchBend(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamPitchBendChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdfSweepInt(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdfSweepIntChanged, track, value);
}

// Intensity and frequency are posted separately for each of the three MGs, so a controller setting
// that changes both needs two calls.
void CN6HostNotifier::PostProgParamControlPitchMgInt(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamControlPitchMgIntChanged, track, value);
}

void CN6HostNotifier::PostProgParamControlPitchMgFreq(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamControlPitchMgFreqChanged, track, value);
}

void CN6HostNotifier::PostProgParamControlVdfMgInt(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamControlVdfMgIntChanged, track, value);
}

void CN6HostNotifier::PostProgParamControlVdfMgFreq(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamControlVdfMgFreqChanged, track, value);
}

void CN6HostNotifier::PostProgParamControlVdaMgInt(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamControlVdaMgIntChanged, track, value);
}

void CN6HostNotifier::PostProgParamControlVdaMgFreq(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamControlVdaMgFreqChanged, track, value);
}

// The pitch envelope has eight parameters per oscillator. It has no break point, slope or sustain
// post, unlike the VDF and VDA envelopes below.
void CN6HostNotifier::PostProgParamOsc1PitchEgStartLevel(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamOsc1PitchEgStartLevelChanged, track, value);
}

void CN6HostNotifier::PostProgParamOsc1PitchEgAttackTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamOsc1PitchEgAttackTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamOsc1PitchEgAttackLevel(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamOsc1PitchEgAttackLevelChanged, track, value);
}

void CN6HostNotifier::PostProgParamOsc1PitchEgDecayTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamOsc1PitchEgDecayTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamOsc1PitchEgReleaseTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamOsc1PitchEgReleaseTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamOsc1PitchEgReleaseLevel(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamOsc1PitchEgReleaseLevelChanged, track, value);
}

// Velocity acts on the times and on the levels through two separate amounts, each with its own
// post.
void CN6HostNotifier::PostProgParamOsc1PitchEgTimeVelocitySens(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamOsc1PitchEgTimeVelocitySensChanged, track, value);
}

void CN6HostNotifier::PostProgParamOsc1PitchEgLevelVelocitySens(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamOsc1PitchEgLevelVelocitySensChanged, track, value);
}

// Oscillator 2 repeats the eight pitch envelope posts in the same order.
void CN6HostNotifier::PostProgParamOsc2PitchEgStartLevel(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamOsc2PitchEgStartLevelChanged, track, value);
}

void CN6HostNotifier::PostProgParamOsc2PitchEgAttackTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamOsc2PitchEgAttackTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamOsc2PitchEgAttackLevel(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamOsc2PitchEgAttackLevelChanged, track, value);
}

void CN6HostNotifier::PostProgParamOsc2PitchEgDecayTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamOsc2PitchEgDecayTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamOsc2PitchEgReleaseTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamOsc2PitchEgReleaseTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamOsc2PitchEgReleaseLevel(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamOsc2PitchEgReleaseLevelChanged, track, value);
}

void CN6HostNotifier::PostProgParamOsc2PitchEgTimeVelocitySens(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamOsc2PitchEgTimeVelocitySensChanged, track, value);
}

void CN6HostNotifier::PostProgParamOsc2PitchEgLevelVelocitySens(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamOsc2PitchEgLevelVelocitySensChanged, track, value);
}

// Carries two results: the value and then the effective value. The 20 posts of this form match
// bytes 0 to 19 of the org setters in CN6Host; the four insert effect balances in bytes 20 to 23
// have none. Both numbers come from the caller, and nothing here derives one from the other.
void CN6HostNotifier::PostProgParamVdf1Cutoff(int32_t track, int32_t value, int32_t effectiveValue) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf1CutoffChanged, track, value, effectiveValue);
}

// The switch has only a plain value. The resonance amount is the one that carries an effective
// value.
void CN6HostNotifier::PostProgParamVdf1ResonanceSw(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf1ResonanceSwChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdf1Resonance(int32_t track, int32_t value, int32_t effectiveValue) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf1ResonanceChanged, track, value, effectiveValue);
}

// The centre is a stored parameter. PostNoteOnInVdf1KbdTrackCenter reports a note played while
// this value is being dealt with, through another handler.
void CN6HostNotifier::PostProgParamVdf1KbdTrackCenter(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf1KbdTrackCenterChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdf1CutoffKbdTrack(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf1CutoffKbdTrackChanged, track, value);
}

// The intensity takes an effective value, but its velocity sensitivity, posted separately below,
// does not.
void CN6HostNotifier::PostProgParamVdf1EgIntensity(int32_t track, int32_t value, int32_t effectiveValue) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf1EgIntensityChanged, track, value, effectiveValue);
}

// The overall amount of key tracking on the envelope times. Its direction is posted for each stage
// by the KbdTrackPolarity calls.
void CN6HostNotifier::PostProgParamVdf1EgTimeKbdTrack(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf1EgTimeKbdTrackChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdf1EgTimeVelSens(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf1EgTimeVelSensChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdf1EgIntensityVelSens(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf1EgIntensityVelSensChanged, track, value);
}

// Attack, decay and release times carry an effective value, while the levels and the slope time do
// not. A handler for the slope therefore takes two arguments, not three.
void CN6HostNotifier::PostProgParamVdf1EgAttackTime(int32_t track, int32_t value, int32_t effectiveValue) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf1EgAttackTimeChanged, track, value, effectiveValue);
}

void CN6HostNotifier::PostProgParamVdf1EgAttackLevel(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf1EgAttackLevelChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdf1EgDecayTime(int32_t track, int32_t value, int32_t effectiveValue) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf1EgDecayTimeChanged, track, value, effectiveValue);
}

void CN6HostNotifier::PostProgParamVdf1EgBreakPoint(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf1EgBreakPointChanged, track, value);
}

// Slope is the one envelope time without an effective value, and there is no org setter for it
// either.
void CN6HostNotifier::PostProgParamVdf1EgSlopeTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf1EgSlopeTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdf1EgSustainLevel(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf1EgSustainLevelChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdf1EgReleaseTime(int32_t track, int32_t value, int32_t effectiveValue) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf1EgReleaseTimeChanged, track, value, effectiveValue);
}

// Release level exists for the VDF envelopes but has no counterpart among the VDA posts.
void CN6HostNotifier::PostProgParamVdf1EgReleaseLevel(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf1EgReleaseLevelChanged, track, value);
}

// Four polarity posts follow for key tracking, one each for attack, decay, slope and release. The
// stage is part of the method name and not an argument.
void CN6HostNotifier::PostProgParamVdf1EgKbdTrackPolarityAttackTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf1EgKbdTrackPolarityAttackTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdf1EgKbdTrackPolarityDecayTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf1EgKbdTrackPolarityDecayTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdf1EgKbdTrackPolaritySlopeTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf1EgKbdTrackPolaritySlopeTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdf1EgKbdTrackPolarityReleaseTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf1EgKbdTrackPolarityReleaseTimeChanged, track, value);
}

// The same four stages again, this time for velocity sensitivity. The two sets differ only by
// KbdTrack and VelSens in the handler name.
void CN6HostNotifier::PostProgParamVdf1EgVelSensPolarityAttackTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf1EgVelSensPolarityAttackTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdf1EgVelSensPolarityDecayTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf1EgVelSensPolarityDecayTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdf1EgVelSensPolaritySlopeTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf1EgVelSensPolaritySlopeTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdf1EgVelSensPolarityReleaseTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf1EgVelSensPolarityReleaseTimeChanged, track, value);
}

// Filter 2 repeats the filter 1 posts in the same order and with the same signatures. In a copied
// line the digit must be changed in both the method and the handler, because the compiler will not
// notice a mismatch.
void CN6HostNotifier::PostProgParamVdf2Cutoff(int32_t track, int32_t value, int32_t effectiveValue) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf2CutoffChanged, track, value, effectiveValue);
}

void CN6HostNotifier::PostProgParamVdf2ResonanceSw(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf2ResonanceSwChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdf2Resonance(int32_t track, int32_t value, int32_t effectiveValue) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf2ResonanceChanged, track, value, effectiveValue);
}

void CN6HostNotifier::PostProgParamVdf2KbdTrackCenter(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf2KbdTrackCenterChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdf2CutoffKbdTrack(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf2CutoffKbdTrackChanged, track, value);
}

// Its org counterpart sits in byte 7, directly after the byte 6 of filter 1. The org bytes
// alternate between the two oscillators, while the posts here are grouped by filter.
void CN6HostNotifier::PostProgParamVdf2EgIntensity(int32_t track, int32_t value, int32_t effectiveValue) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf2EgIntensityChanged, track, value, effectiveValue);
}

void CN6HostNotifier::PostProgParamVdf2EgTimeKbdTrack(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf2EgTimeKbdTrackChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdf2EgTimeVelSens(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf2EgTimeVelSensChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdf2EgIntensityVelSens(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf2EgIntensityVelSensChanged, track, value);
}

// Takes three arguments like its filter 1 twin; leaving out the effective value here would make
// the two filters disagree.
void CN6HostNotifier::PostProgParamVdf2EgAttackTime(int32_t track, int32_t value, int32_t effectiveValue) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf2EgAttackTimeChanged, track, value, effectiveValue);
}

void CN6HostNotifier::PostProgParamVdf2EgAttackLevel(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf2EgAttackLevelChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdf2EgDecayTime(int32_t track, int32_t value, int32_t effectiveValue) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf2EgDecayTimeChanged, track, value, effectiveValue);
}

void CN6HostNotifier::PostProgParamVdf2EgBreakPoint(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf2EgBreakPointChanged, track, value);
}

// As with filter 1, only the plain value is passed.
void CN6HostNotifier::PostProgParamVdf2EgSlopeTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf2EgSlopeTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdf2EgSustainLevel(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf2EgSustainLevelChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdf2EgReleaseTime(int32_t track, int32_t value, int32_t effectiveValue) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf2EgReleaseTimeChanged, track, value, effectiveValue);
}

void CN6HostNotifier::PostProgParamVdf2EgReleaseLevel(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf2EgReleaseLevelChanged, track, value);
}

// Polarity of key tracking for filter 2. A change that flips all four stages needs four calls.
void CN6HostNotifier::PostProgParamVdf2EgKbdTrackPolarityAttackTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf2EgKbdTrackPolarityAttackTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdf2EgKbdTrackPolarityDecayTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf2EgKbdTrackPolarityDecayTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdf2EgKbdTrackPolaritySlopeTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf2EgKbdTrackPolaritySlopeTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdf2EgKbdTrackPolarityReleaseTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf2EgKbdTrackPolarityReleaseTimeChanged, track, value);
}

// Velocity polarity for filter 2, independent of the key tracking polarity above it.
void CN6HostNotifier::PostProgParamVdf2EgVelSensPolarityAttackTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf2EgVelSensPolarityAttackTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdf2EgVelSensPolarityDecayTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf2EgVelSensPolarityDecayTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdf2EgVelSensPolaritySlopeTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf2EgVelSensPolaritySlopeTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVdf2EgVelSensPolarityReleaseTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVdf2EgVelSensPolarityReleaseTimeChanged, track, value);
}

// The oscillator level is the only VDA parameter outside the envelope times that carries an
// effective value. It matches org byte 0, and oscillator 2 matches byte 1.
void CN6HostNotifier::PostProgParamVda1OscLevel(int32_t track, int32_t value, int32_t effectiveValue) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda1OscLevelChanged, track, value, effectiveValue);
}

void CN6HostNotifier::PostProgParamVda1KbdTrackCenter(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda1KbdTrackCenterChanged, track, value);
}

// Key tracking and velocity affect the amplitude through these two posts, and the envelope times
// through the two after them.
void CN6HostNotifier::PostProgParamVda1AmpKbdTrackInt(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda1AmpKbdTrackIntChanged, track, value);
}

void CN6HostNotifier::PostProgParamVda1AmpVelocitySens(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda1AmpVelocitySensChanged, track, value);
}

void CN6HostNotifier::PostProgParamVda1EgTimeKbdTrack(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda1EgTimeKbdTrackChanged, track, value);
}

void CN6HostNotifier::PostProgParamVda1EgTimeVelocitySens(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda1EgTimeVelocitySensChanged, track, value);
}

// Matches org byte 10. The VDA times sit after the two VDF times of the same stage in that record.
void CN6HostNotifier::PostProgParamVda1EgAttackTime(int32_t track, int32_t value, int32_t effectiveValue) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda1EgAttackTimeChanged, track, value, effectiveValue);
}

void CN6HostNotifier::PostProgParamVda1EgAttackLevel(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda1EgAttackLevelChanged, track, value);
}

void CN6HostNotifier::PostProgParamVda1EgDecayTime(int32_t track, int32_t value, int32_t effectiveValue) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda1EgDecayTimeChanged, track, value, effectiveValue);
}

void CN6HostNotifier::PostProgParamVda1EgBreakPoint(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda1EgBreakPointChanged, track, value);
}

// Follows the VDF pattern: slope time is sent without an effective value.
void CN6HostNotifier::PostProgParamVda1EgSlopeTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda1EgSlopeTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVda1EgSustainLevel(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda1EgSustainLevelChanged, track, value);
}

// Last step of the VDA envelope posts. The polarity group comes straight after it, as there is no
// release level to send.
void CN6HostNotifier::PostProgParamVda1EgReleaseTime(int32_t track, int32_t value, int32_t effectiveValue) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda1EgReleaseTimeChanged, track, value, effectiveValue);
}

// The polarity stages are the same four as for the VDF, so the VDA has eight polarity posts per
// oscillator as well.
void CN6HostNotifier::PostProgParamVda1EgKbdTrackPolarityAttackTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda1EgKbdTrackPolarityAttackTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVda1EgKbdTrackPolarityDecayTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda1EgKbdTrackPolarityDecayTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVda1EgKbdTrackPolaritySlopeTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda1EgKbdTrackPolaritySlopeTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVda1EgKbdTrackPolarityReleaseTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda1EgKbdTrackPolarityReleaseTimeChanged, track, value);
}

// Velocity polarity starts here. Its handlers take the same two integers as the key tracking ones.
void CN6HostNotifier::PostProgParamVda1EgVelSensPolarityAttackTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda1EgVelSensPolarityAttackTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVda1EgVelSensPolarityDecayTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda1EgVelSensPolarityDecayTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVda1EgVelSensPolaritySlopeTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda1EgVelSensPolaritySlopeTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVda1EgVelSensPolarityReleaseTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda1EgVelSensPolarityReleaseTimeChanged, track, value);
}

// Oscillator 2 repeats the VDA 1 posts. Together the two oscillators account for eight of the
// posts with an effective value; the two filters have the other twelve.
void CN6HostNotifier::PostProgParamVda2OscLevel(int32_t track, int32_t value, int32_t effectiveValue) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda2OscLevelChanged, track, value, effectiveValue);
}

void CN6HostNotifier::PostProgParamVda2KbdTrackCenter(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda2KbdTrackCenterChanged, track, value);
}

void CN6HostNotifier::PostProgParamVda2AmpKbdTrackInt(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda2AmpKbdTrackIntChanged, track, value);
}

void CN6HostNotifier::PostProgParamVda2AmpVelocitySens(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda2AmpVelocitySensChanged, track, value);
}

void CN6HostNotifier::PostProgParamVda2EgTimeKbdTrack(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda2EgTimeKbdTrackChanged, track, value);
}

void CN6HostNotifier::PostProgParamVda2EgTimeVelocitySens(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda2EgTimeVelocitySensChanged, track, value);
}

// Matches org byte 11, next to byte 10 of oscillator 1.
void CN6HostNotifier::PostProgParamVda2EgAttackTime(int32_t track, int32_t value, int32_t effectiveValue) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda2EgAttackTimeChanged, track, value, effectiveValue);
}

void CN6HostNotifier::PostProgParamVda2EgAttackLevel(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda2EgAttackLevelChanged, track, value);
}

void CN6HostNotifier::PostProgParamVda2EgDecayTime(int32_t track, int32_t value, int32_t effectiveValue) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda2EgDecayTimeChanged, track, value, effectiveValue);
}

void CN6HostNotifier::PostProgParamVda2EgBreakPoint(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda2EgBreakPointChanged, track, value);
}

void CN6HostNotifier::PostProgParamVda2EgSlopeTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda2EgSlopeTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVda2EgSustainLevel(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda2EgSustainLevelChanged, track, value);
}

// Matches org byte 19, the last one that has an effective value among these posts.
void CN6HostNotifier::PostProgParamVda2EgReleaseTime(int32_t track, int32_t value, int32_t effectiveValue) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda2EgReleaseTimeChanged, track, value, effectiveValue);
}

// The track argument still names the part and not the oscillator; that this is VDA 2 is told only
// by the handler.
void CN6HostNotifier::PostProgParamVda2EgKbdTrackPolarityAttackTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda2EgKbdTrackPolarityAttackTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVda2EgKbdTrackPolarityDecayTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda2EgKbdTrackPolarityDecayTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVda2EgKbdTrackPolaritySlopeTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda2EgKbdTrackPolaritySlopeTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVda2EgKbdTrackPolarityReleaseTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda2EgKbdTrackPolarityReleaseTimeChanged, track, value);
}

// Final polarity set of the program parameters, again one call for each stage.
void CN6HostNotifier::PostProgParamVda2EgVelSensPolarityAttackTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda2EgVelSensPolarityAttackTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVda2EgVelSensPolarityDecayTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda2EgVelSensPolarityDecayTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVda2EgVelSensPolaritySlopeTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda2EgVelSensPolaritySlopeTimeChanged, track, value);
}

void CN6HostNotifier::PostProgParamVda2EgVelSensPolarityReleaseTime(int32_t track, int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostProgParamVda2EgVelSensPolarityReleaseTimeChanged, track, value);
}

// The general form for master effect routing, with three numbers and an untyped pointer. The
// eleven posts after it each cover one routing parameter and call other handlers.
void CN6HostNotifier::PostMFxRoutingParameter(int32_t arg0, int32_t arg1, int32_t arg2, void* arg3) {
    NotifyN6(&CN6HostListener::OnN6HostMFxRoutingParameterChanged, arg0, arg1, arg2, arg3);
}

// The single routing posts carry no track, because one master effect section serves them all.
// Which effect is meant is told by the digit in the name.
void CN6HostNotifier::PostMFxRoutingParamFx1No(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostMFxRoutingParamFx1NoChanged, value);
}

void CN6HostNotifier::PostMFxRoutingParamFx2No(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostMFxRoutingParamFx2NoChanged, value);
}

// Pan posts exist only for 3 and 4 in this set.
void CN6HostNotifier::PostMFxRoutingParamPan3(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostMFxRoutingParamPan3Changed, value);
}

void CN6HostNotifier::PostMFxRoutingParamPan4(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostMFxRoutingParamPan4Changed, value);
}

// The switch of effect 1 is separate from its number, so turning it off does not tell listeners
// that another effect was chosen.
void CN6HostNotifier::PostMFxRoutingParamFx1Sw(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostMFxRoutingParamFx1SwChanged, value);
}

void CN6HostNotifier::PostMFxRoutingParamFx2Sw(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostMFxRoutingParamFx2SwChanged, value);
}

void CN6HostNotifier::PostMFxRoutingParamPlacement(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostMFxRoutingParamPlacementChanged, value);
}

// Destination and level of each return are separate, which makes four posts for the two returns.
void CN6HostNotifier::PostMFxRoutingParamReturn1Dest(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostMFxRoutingParamReturn1DestChanged, value);
}

void CN6HostNotifier::PostMFxRoutingParamReturn2Dest(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostMFxRoutingParamReturn2DestChanged, value);
}

void CN6HostNotifier::PostMFxRoutingParamReturn1Level(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostMFxRoutingParamReturn1LevelChanged, value);
}

void CN6HostNotifier::PostMFxRoutingParamReturn2Level(int32_t value) {
    NotifyN6(&CN6HostListener::OnN6HostMFxRoutingParamReturn2LevelChanged, value);
}

// Takes five numbers before the pointer, two more than the master effect version. Inserts have no
// posts for single routing parameters here, so this general form is the one that reports them.
void CN6HostNotifier::PostIFxRoutingParameter(int32_t arg0, int32_t arg1, int32_t arg2, int32_t arg3, int32_t arg4, void* arg5) {
    NotifyN6(&CN6HostListener::OnN6HostIFxRoutingParameterChanged, arg0, arg1, arg2, arg3, arg4, arg5);
}

// Four numbers and a pointer, against five and a pointer for PostIFxParameter. The two calls are
// therefore not interchangeable.
void CN6HostNotifier::PostMFxParameter(int32_t arg0, int32_t arg1, int32_t arg2, int32_t arg3, void* arg4) {
    NotifyN6(&CN6HostListener::OnN6HostMFxParameterChanged, arg0, arg1, arg2, arg3, arg4);
}

// The numbers all have the same type, so only their order tells the handler what each one stands
// for.
void CN6HostNotifier::PostIFxParameter(int32_t arg0, int32_t arg1, int32_t arg2, int32_t arg3, int32_t arg4, void* arg5) {
    NotifyN6(&CN6HostListener::OnN6HostIFxParameterChanged, arg0, arg1, arg2, arg3, arg4, arg5);
}

// Selecting a track can also mean a different oscillator mode, so both modes travel with the
// track: new first, then old, as in PostProgParamOscMode.
void CN6HostNotifier::PostCurTrackNum(int32_t track, int32_t newOscMode, int32_t oldOscMode) {
    NotifyN6(&CN6HostListener::OnN6HostCurTrackNumChanged, track, newOscMode, oldOscMode);
}

// From here the names are const char*, so literals and read-only text are accepted. Only the
// pointer is passed on by this method.
void CN6HostNotifier::PostDrumKitName(int32_t arg0, int32_t arg1, const char* arg2) {
    NotifyN6(&CN6HostListener::OnN6HostDrumKitNameChanged, arg0, arg1, arg2);
}

void CN6HostNotifier::PostDrumSample(int32_t arg0, const char* arg1) {
    NotifyN6(&CN6HostListener::OnN6HostDrumSampleChanged, arg0, arg1);
}

// Reports two numbers without a name. The name has its own post, so a listener that shows both
// must handle both.
void CN6HostNotifier::PostCombination(int32_t arg0, int32_t arg1) {
    NotifyN6(&CN6HostListener::OnN6HostCombinationChanged, arg0, arg1);
}

void CN6HostNotifier::PostCombiName(int32_t arg0, const char* arg1) {
    NotifyN6(&CN6HostListener::OnN6HostCombiNameChanged, arg0, arg1);
}

// Has no number at all, unlike PostCombiName, so the handler cannot tell from the arguments which
// combi is meant.
void CN6HostNotifier::PostCombiInstName(const char* arg0) {
    NotifyN6(&CN6HostListener::OnN6HostCombiInstNameChanged, arg0);
}

// Three numbers, one more than PostCombination.
void CN6HostNotifier::PostProgram(int32_t arg0, int32_t arg1, int32_t arg2) {
    NotifyN6(&CN6HostListener::OnN6HostProgramChanged, arg0, arg1, arg2);
}

void CN6HostNotifier::PostProgName(int32_t arg0, int32_t arg1, const char* arg2) {
    NotifyN6(&CN6HostListener::OnN6HostProgNameChanged, arg0, arg1, arg2);
}

// One number and the text, where PostProgName has two numbers. The shorter list keeps the compiler
// from accepting one handler in place of the other.
void CN6HostNotifier::PostProgInstName(int32_t arg0, const char* arg1) {
    NotifyN6(&CN6HostListener::OnN6HostProgInstNameChanged, arg0, arg1);
}

// The oscillator is chosen by the handler, so both multisound posts have the same arguments. Drum
// sounds use a third handler of the same shape.
void CN6HostNotifier::PostOsc1MultisoundName(int32_t arg0, int32_t arg1, const char* arg2) {
    NotifyN6(&CN6HostListener::OnN6HostOsc1MultisoundNameChanged, arg0, arg1, arg2);
}

void CN6HostNotifier::PostOsc2MultisoundName(int32_t arg0, int32_t arg1, const char* arg2) {
    NotifyN6(&CN6HostListener::OnN6HostOsc2MultisoundNameChanged, arg0, arg1, arg2);
}

void CN6HostNotifier::PostDrumSoundName(int32_t arg0, int32_t arg1, const char* arg2) {
    NotifyN6(&CN6HostListener::OnN6HostDrumSoundNameChanged, arg0, arg1, arg2);
}

// Tells only which track received something, not what. The bytes themselves go out through
// PostMidiIn, and both use NotifyN6Played.
void CN6HostNotifier::PostMidiMessageReceived(int32_t track) {
    NotifyN6Played(&CN6HostListener::OnN6HostMidiMessageReceived, track);
}

// Uses NotifyN6, although its neighbours for received MIDI use the other sender.
void CN6HostNotifier::PostMidiTest(int32_t arg0) {
    NotifyN6(&CN6HostListener::OnN6HostMidiTest, arg0);
}

// Reports a note together with the track whose zone is concerned. On and off are separate
// handlers, so a listener that marks a zone must handle both or the mark will stay.
void CN6HostNotifier::PostKeyZoneOnReceived(int32_t track, int32_t note) {
    NotifyN6Played(&CN6HostListener::OnN6HostKeyZoneOnReceived, track, note);
}

void CN6HostNotifier::PostKeyZoneOffReceived(int32_t track, int32_t note) {
    NotifyN6Played(&CN6HostListener::OnN6HostKeyZoneOffReceived, track, note);
}

// The second number is a velocity here, not a note. The types are the same, so only the handler
// tells the two kinds of zone event apart.
void CN6HostNotifier::PostVelocityZoneOnReceived(int32_t track, int32_t velocity) {
    NotifyN6Played(&CN6HostListener::OnN6HostVelocityZoneOnReceived, track, velocity);
}

void CN6HostNotifier::PostVelocityZoneOffReceived(int32_t track, int32_t velocity) {
    NotifyN6Played(&CN6HostListener::OnN6HostVelocityZoneOffReceived, track, velocity);
}

// The handler name has no Changed ending, unlike those of the other track parameters. Adding it
// for uniformity would name a different method.
void CN6HostNotifier::PostSetTrackParamCC(int32_t arg0, int32_t arg1, int32_t arg2) {
    NotifyN6(&CN6HostListener::OnN6HostSetTrackParamCC, arg0, arg1, arg2);
}

// The number is passed on without being interpreted, so its meaning rests with the caller and the
// listener.
void CN6HostNotifier::PostMessageReceived(int32_t message) {
    NotifyN6(&CN6HostListener::OnN6HostMessageReceived, message);
}

// Layer type and data type are two separate posts with the same two-number form.
void CN6HostNotifier::PostBrowserLayerType(int32_t arg0, int32_t arg1) {
    NotifyN6(&CN6HostListener::OnN6HostBrowserLayerTypeChanged, arg0, arg1);
}

void CN6HostNotifier::PostBrowserDataType(int32_t arg0, int32_t arg1) {
    NotifyN6(&CN6HostListener::OnN6HostBrowserDataTypeChanged, arg0, arg1);
}

// The only post in this class that uses bool; the other switches pass an int32_t.
void CN6HostNotifier::PostPreviewSolo(bool arg0) {
    NotifyN6(&CN6HostListener::OnN6HostPreviewSoloChanged, arg0);
}

// Carries a played note, yet uses NotifyN6 and a handler ending in Changed. It belongs to the key
// window parameter, whose stored limit is posted by PostTrackParamKeyWindowTop.
void CN6HostNotifier::PostNoteOnInKeyWindowTop(int32_t track, int32_t note) {
    NotifyN6(&CN6HostListener::OnN6HostNoteOnInKeyWindowTopChanged, track, note);
}

void CN6HostNotifier::PostNoteOnInKeyWindowBottom(int32_t track, int32_t note) {
    NotifyN6(&CN6HostListener::OnN6HostNoteOnInKeyWindowBottomChanged, track, note);
}

// For the velocity window the second number is the velocity of the note and not its key.
void CN6HostNotifier::PostNoteOnInVelWindowTop(int32_t track, int32_t velocity) {
    NotifyN6(&CN6HostListener::OnN6HostNoteOnInVelWindowTopChanged, track, velocity);
}

void CN6HostNotifier::PostNoteOnInVelWindowBottom(int32_t track, int32_t velocity) {
    NotifyN6(&CN6HostListener::OnN6HostNoteOnInVelWindowBottomChanged, track, velocity);
}

// The key tracking centres have four such posts, for both filters and both VDAs. One note that
// concerns several centres needs one call for each.
void CN6HostNotifier::PostNoteOnInVdf1KbdTrackCenter(int32_t track, int32_t note) {
    NotifyN6(&CN6HostListener::OnN6HostNoteOnInVdf1KbdTrackCenterChanged, track, note);
}

void CN6HostNotifier::PostNoteOnInVdf2KbdTrackCenter(int32_t track, int32_t note) {
    NotifyN6(&CN6HostListener::OnN6HostNoteOnInVdf2KbdTrackCenterChanged, track, note);
}

void CN6HostNotifier::PostNoteOnInVda1KbdTrackCenter(int32_t track, int32_t note) {
    NotifyN6(&CN6HostListener::OnN6HostNoteOnInVda1KbdTrackCenterChanged, track, note);
}

void CN6HostNotifier::PostNoteOnInVda2KbdTrackCenter(int32_t track, int32_t note) {
    NotifyN6(&CN6HostListener::OnN6HostNoteOnInVda2KbdTrackCenterChanged, track, note);
}

// A single number with no track, as it does not depend on the selected part.
void CN6HostNotifier::PostAboutCardType(int32_t arg0) {
    NotifyN6(&CN6HostListener::OnN6HostAboutCardTypeChanged, arg0);
}

// Passes two numbers and no text, despite the word Name. A listener has to find the wording
// itself.
void CN6HostNotifier::PostLightingParamName(int32_t arg0, int32_t arg1) {
    NotifyN6(&CN6HostListener::OnN6HostLightingParamNameChanged, arg0, arg1);
}
