// The part dispatch tables: per mode, one setter and one getter per track
// parameter id (the Combination and Program getters stop before the sends).
#include "plugin/CN6Host.h"

// Maps a part parameter id to the member that stores or reads it, with the id itself as the array
// index. The dispatchers in CN6HostPartParams.cpp check the id, index the table of their mode and
// call the member found there. That member adds its mode and passes the id on to the shared
// PartSet or PartGet, which switch on it. Row order therefore has to follow the ids, and a new id
// needs a row in each table whose dispatcher lets it through.
const CN6Host::PartParamSetFn CN6Host::sm_amCombiPartParamSetters[kNumPartParams] = {
    &CN6Host::SetCombiPartParamLevel,  // 0
    &CN6Host::SetCombiPartParamPan,  // 1
    &CN6Host::SetCombiPartParamABOutBus,  // 2
    &CN6Host::SetCombiPartParamCDOutBus,  // 3
    &CN6Host::SetCombiPartParamMute,  // 4
    &CN6Host::SetCombiPartParamSolo,  // 5
    &CN6Host::SetCombiPartParamIfxSwitch,  // 6
    &CN6Host::SetCombiPartParamKeyWindowTop,  // 7
    &CN6Host::SetCombiPartParamKeyWindowBottom,  // 8
    &CN6Host::SetCombiPartParamVelWindowTop,  // 9
    &CN6Host::SetCombiPartParamVelWindowBottom,  // 10
    &CN6Host::SetCombiPartParamMidiCh,  // 11
    &CN6Host::SetCombiPartParamProgramChange,  // 12
    &CN6Host::SetCombiPartParamAfterTouch,  // 13
    &CN6Host::SetCombiPartParamControlChange,  // 14
    &CN6Host::SetCombiPartParamDamperPedal,  // 15
    &CN6Host::SetCombiPartParamTranspose,  // 16
    &CN6Host::SetCombiPartParamDetune,  // 17
    &CN6Host::SetCombiPartParamOscBalance,  // 18
    &CN6Host::SetCombiPartParamVdfCutoff,  // 19
    &CN6Host::SetCombiPartParamResonance,  // 20
    &CN6Host::SetCombiPartParamVdfEgIntensity,  // 21
    &CN6Host::SetCombiPartParamAttackTime,  // 22
    &CN6Host::SetCombiPartParamDecayTime,  // 23
    &CN6Host::SetCombiPartParamReleaseTime,  // 24
    &CN6Host::SetCombiPartParamDryEffectBalance,  // 25
    &CN6Host::SetCombiPartParamSend1,  // 26
    &CN6Host::SetCombiPartParamSend2,  // 27
};

// SetMultiPartParameter refuses ids 6, 20 and 25 before it indexes this table, yet their rows have
// to stay: without row 6, id 7 would pick the member meant for id 8, and the last element would be
// a null member pointer. The sends at 26 and 27 are accepted, and in this mode PartSet also posts
// their new value. PartSetMute comes back through the dispatcher to row 5 when a mute edit has to
// change the solo flag.
const CN6Host::PartParamSetFn CN6Host::sm_amMultiPartParamSetters[kNumPartParams] = {
    &CN6Host::SetMultiPartParamLevel,  // 0
    &CN6Host::SetMultiPartParamPan,  // 1
    &CN6Host::SetMultiPartParamABOutBus,  // 2
    &CN6Host::SetMultiPartParamCDOutBus,  // 3
    &CN6Host::SetMultiPartParamMute,  // 4
    &CN6Host::SetMultiPartParamSolo,  // 5
    &CN6Host::SetMultiPartParamIfxSwitch,  // 6
    &CN6Host::SetMultiPartParamKeyWindowTop,  // 7
    &CN6Host::SetMultiPartParamKeyWindowBottom,  // 8
    &CN6Host::SetMultiPartParamVelWindowTop,  // 9
    &CN6Host::SetMultiPartParamVelWindowBottom,  // 10
    &CN6Host::SetMultiPartParamMidiCh,  // 11
    &CN6Host::SetMultiPartParamProgramChange,  // 12
    &CN6Host::SetMultiPartParamAfterTouch,  // 13
    &CN6Host::SetMultiPartParamControlChange,  // 14
    &CN6Host::SetMultiPartParamDamperPedal,  // 15
    &CN6Host::SetMultiPartParamTranspose,  // 16
    &CN6Host::SetMultiPartParamDetune,  // 17
    &CN6Host::SetMultiPartParamOscBalance,  // 18
    &CN6Host::SetMultiPartParamVdfCutoff,  // 19
    &CN6Host::SetMultiPartParamResonance,  // 20
    &CN6Host::SetMultiPartParamVdfEgIntensity,  // 21
    &CN6Host::SetMultiPartParamAttackTime,  // 22
    &CN6Host::SetMultiPartParamDecayTime,  // 23
    &CN6Host::SetMultiPartParamReleaseTime,  // 24
    &CN6Host::SetMultiPartParamDryEffectBalance,  // 25
    &CN6Host::SetMultiPartParamSend1,  // 26
    &CN6Host::SetMultiPartParamSend2,  // 27
};

// Program mode has one part, so SetProgPartParameter lets only track 0 through to these rows. It
// also drops ids 4, 5, 20, 26 and 27, whose rows keep index and id equal up to the full
// kNumPartParams. While a program, drum kit, multisound or drum sound audition runs, it calls row
// 6 alone. Ids 18, 19 and 21 to 25 end in PartSetOffset, which writes the track's part record and
// not the timbre passed in.
const CN6Host::PartParamSetFn CN6Host::sm_amProgPartParamSetters[kNumPartParams] = {
    &CN6Host::SetProgPartParamLevel,  // 0
    &CN6Host::SetProgPartParamPan,  // 1
    &CN6Host::SetProgPartParamABOutBus,  // 2
    &CN6Host::SetProgPartParamCDOutBus,  // 3
    &CN6Host::SetProgPartParamMute,  // 4
    &CN6Host::SetProgPartParamSolo,  // 5
    &CN6Host::SetProgPartParamIfxSwitch,  // 6
    &CN6Host::SetProgPartParamKeyWindowTop,  // 7
    &CN6Host::SetProgPartParamKeyWindowBottom,  // 8
    &CN6Host::SetProgPartParamVelWindowTop,  // 9
    &CN6Host::SetProgPartParamVelWindowBottom,  // 10
    &CN6Host::SetProgPartParamMidiCh,  // 11
    &CN6Host::SetProgPartParamProgramChange,  // 12
    &CN6Host::SetProgPartParamAfterTouch,  // 13
    &CN6Host::SetProgPartParamControlChange,  // 14
    &CN6Host::SetProgPartParamDamperPedal,  // 15
    &CN6Host::SetProgPartParamTranspose,  // 16
    &CN6Host::SetProgPartParamDetune,  // 17
    &CN6Host::SetProgPartParamOscBalance,  // 18
    &CN6Host::SetProgPartParamVdfCutoff,  // 19
    &CN6Host::SetProgPartParamResonance,  // 20
    &CN6Host::SetProgPartParamVdfEgIntensity,  // 21
    &CN6Host::SetProgPartParamAttackTime,  // 22
    &CN6Host::SetProgPartParamDecayTime,  // 23
    &CN6Host::SetProgPartParamReleaseTime,  // 24
    &CN6Host::SetProgPartParamDryEffectBalance,  // 25
    &CN6Host::SetProgPartParamSend1,  // 26
    &CN6Host::SetProgPartParamSend2,  // 27
};

// The size 26 is repeated as a literal bound in GetCombiPartParameter, which returns 0 for ids 26
// and 27 without touching the table. Adding the sends here means raising that bound and the array
// size together; a higher bound alone would read past the end. Ids 6, 20 and 25, which the
// Combination setter drops, can still be read through their rows.
const CN6Host::PartParamGetFn CN6Host::sm_amCombiPartParamGetters[26] = {
    &CN6Host::GetCombiPartParamLevel,  // 0
    &CN6Host::GetCombiPartParamPan,  // 1
    &CN6Host::GetCombiPartParamABOutBus,  // 2
    &CN6Host::GetCombiPartParamCDOutBus,  // 3
    &CN6Host::GetCombiPartParamMute,  // 4
    &CN6Host::GetCombiPartParamSolo,  // 5
    &CN6Host::GetCombiPartParamIfxSwitch,  // 6
    &CN6Host::GetCombiPartParamKeyWindowTop,  // 7
    &CN6Host::GetCombiPartParamKeyWindowBottom,  // 8
    &CN6Host::GetCombiPartParamVelWindowTop,  // 9
    &CN6Host::GetCombiPartParamVelWindowBottom,  // 10
    &CN6Host::GetCombiPartParamMidiCh,  // 11
    &CN6Host::GetCombiPartParamProgramChange,  // 12
    &CN6Host::GetCombiPartParamAfterTouch,  // 13
    &CN6Host::GetCombiPartParamControlChange,  // 14
    &CN6Host::GetCombiPartParamDamperPedal,  // 15
    &CN6Host::GetCombiPartParamTranspose,  // 16
    &CN6Host::GetCombiPartParamDetune,  // 17
    &CN6Host::GetCombiPartParamOscBalance,  // 18
    &CN6Host::GetCombiPartParamVdfCutoff,  // 19
    &CN6Host::GetCombiPartParamResonance,  // 20
    &CN6Host::GetCombiPartParamVdfEgIntensity,  // 21
    &CN6Host::GetCombiPartParamAttackTime,  // 22
    &CN6Host::GetCombiPartParamDecayTime,  // 23
    &CN6Host::GetCombiPartParamReleaseTime,  // 24
    &CN6Host::GetCombiPartParamDryEffectBalance,  // 25
};

// The one getter table with kNumPartParams rows: the sends can be read back in Multi mode, and
// GetMultiPartParameter checks against the same constant. Getters take no timbre pointer; PartGet
// finds the record again from mode and track. Row 4 gives the effective mute, which depends on the
// solo flags of all eight tracks, and rows 18 to 25 give signed offsets from the part record.
const CN6Host::PartParamGetFn CN6Host::sm_amMultiPartParamGetters[kNumPartParams] = {
    &CN6Host::GetMultiPartParamLevel,  // 0
    &CN6Host::GetMultiPartParamPan,  // 1
    &CN6Host::GetMultiPartParamABOutBus,  // 2
    &CN6Host::GetMultiPartParamCDOutBus,  // 3
    &CN6Host::GetMultiPartParamMute,  // 4
    &CN6Host::GetMultiPartParamSolo,  // 5
    &CN6Host::GetMultiPartParamIfxSwitch,  // 6
    &CN6Host::GetMultiPartParamKeyWindowTop,  // 7
    &CN6Host::GetMultiPartParamKeyWindowBottom,  // 8
    &CN6Host::GetMultiPartParamVelWindowTop,  // 9
    &CN6Host::GetMultiPartParamVelWindowBottom,  // 10
    &CN6Host::GetMultiPartParamMidiCh,  // 11
    &CN6Host::GetMultiPartParamProgramChange,  // 12
    &CN6Host::GetMultiPartParamAfterTouch,  // 13
    &CN6Host::GetMultiPartParamControlChange,  // 14
    &CN6Host::GetMultiPartParamDamperPedal,  // 15
    &CN6Host::GetMultiPartParamTranspose,  // 16
    &CN6Host::GetMultiPartParamDetune,  // 17
    &CN6Host::GetMultiPartParamOscBalance,  // 18
    &CN6Host::GetMultiPartParamVdfCutoff,  // 19
    &CN6Host::GetMultiPartParamResonance,  // 20
    &CN6Host::GetMultiPartParamVdfEgIntensity,  // 21
    &CN6Host::GetMultiPartParamAttackTime,  // 22
    &CN6Host::GetMultiPartParamDecayTime,  // 23
    &CN6Host::GetMultiPartParamReleaseTime,  // 24
    &CN6Host::GetMultiPartParamDryEffectBalance,  // 25
    &CN6Host::GetMultiPartParamSend1,  // 26
    &CN6Host::GetMultiPartParamSend2,  // 27
};

// Ends at id 25 like the Combination table, and GetProgPartParameter guards it with its own
// literal 26, so a send id yields 0. That dispatcher passes the track on unchecked, which works
// because PartGet replaces it with 0 in Program mode before it indexes anything. Ids 4, 5 and 20
// are readable here although the setter side refuses them.
const CN6Host::PartParamGetFn CN6Host::sm_amProgPartParamGetters[26] = {
    &CN6Host::GetProgPartParamLevel,  // 0
    &CN6Host::GetProgPartParamPan,  // 1
    &CN6Host::GetProgPartParamABOutBus,  // 2
    &CN6Host::GetProgPartParamCDOutBus,  // 3
    &CN6Host::GetProgPartParamMute,  // 4
    &CN6Host::GetProgPartParamSolo,  // 5
    &CN6Host::GetProgPartParamIfxSwitch,  // 6
    &CN6Host::GetProgPartParamKeyWindowTop,  // 7
    &CN6Host::GetProgPartParamKeyWindowBottom,  // 8
    &CN6Host::GetProgPartParamVelWindowTop,  // 9
    &CN6Host::GetProgPartParamVelWindowBottom,  // 10
    &CN6Host::GetProgPartParamMidiCh,  // 11
    &CN6Host::GetProgPartParamProgramChange,  // 12
    &CN6Host::GetProgPartParamAfterTouch,  // 13
    &CN6Host::GetProgPartParamControlChange,  // 14
    &CN6Host::GetProgPartParamDamperPedal,  // 15
    &CN6Host::GetProgPartParamTranspose,  // 16
    &CN6Host::GetProgPartParamDetune,  // 17
    &CN6Host::GetProgPartParamOscBalance,  // 18
    &CN6Host::GetProgPartParamVdfCutoff,  // 19
    &CN6Host::GetProgPartParamResonance,  // 20
    &CN6Host::GetProgPartParamVdfEgIntensity,  // 21
    &CN6Host::GetProgPartParamAttackTime,  // 22
    &CN6Host::GetProgPartParamDecayTime,  // 23
    &CN6Host::GetProgPartParamReleaseTime,  // 24
    &CN6Host::GetProgPartParamDryEffectBalance,  // 25
};
