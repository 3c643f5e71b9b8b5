// The global parameter dispatch tables, one row per id.
#include "plugin/CN6Host.h"

// Maps a global parameter id to the member function that stores it. SetGlobalParameter uses the id
// directly as the row index, so a row's position is its id and the numbers at the right are only a
// reading aid. It checks the range but not the pointer: a row left out at the end would be null
// and still be called. Ids 21 and 22 take text and pass the parsed number on to ids 8 and 11.
const CN6Host::GlobalParamSetFn CN6Host::sm_amGlobalParamSetters[kGlobalParamSetterCount] = {
    &CN6Host::SetGlobalParamPitchBendValid,     // 0
    &CN6Host::SetGlobalParamPitchBendRange,     // 1
    &CN6Host::SetGlobalParamFilterControl,      // 2
    &CN6Host::SetGlobalParamFilterProgram,      // 3
    &CN6Host::SetGlobalParamFilterAfterTouch,   // 4
    &CN6Host::SetGlobalParamFilterExclusive,    // 5
    &CN6Host::SetGlobalParamGlobalCh,           // 6
    &CN6Host::SetGlobalParamMaxVoices,          // 7
    &CN6Host::SetGlobalParamMasterTune,         // 8
    &CN6Host::SetGlobalParamKeyTranspose,       // 9
    &CN6Host::SetGlobalParamScaleType,          // 10
    &CN6Host::SetGlobalParamMicroTune,          // 11
    &CN6Host::SetGlobalParamRootKey,            // 12
    &CN6Host::SetGlobalParamOutputGain,         // 13
    &CN6Host::SetGlobalParamOutputNum,          // 14
    &CN6Host::SetGlobalParamAutomationOnOff,    // 15
    &CN6Host::SetGlobalParamKeyFocusOnOff,      // 16
    &CN6Host::SetGlobalParamToolTipOnOff,       // 17
    &CN6Host::SetGlobalParamInsertFxOnOff,      // 18
    &CN6Host::SetGlobalParamMasterFxOnOff,      // 19
    &CN6Host::SetGlobalParamDefaultSetting,     // 20
    &CN6Host::SetGlobalParamMasterTuneString,   // 21
    &CN6Host::SetGlobalParamMicroTuneString,    // 22
};

// Rows 0 to 20 must stay in step with the setters, so that an id reads back what it wrote. The two
// text ids have no row here, and GetGlobalParameter answers 0 for them. Rows 5 and 20 are present
// to keep the positions right, though their getters just return 0.
const CN6Host::GlobalParamGetFn CN6Host::sm_amGlobalParamGetters[kGlobalParamGetterCount] = {
    &CN6Host::GetGlobalParamPitchBendValid,     // 0
    &CN6Host::GetGlobalParamPitchBendRange,     // 1
    &CN6Host::GetGlobalParamFilterControl,      // 2
    &CN6Host::GetGlobalParamFilterProgram,      // 3
    &CN6Host::GetGlobalParamFilterAfterTouch,   // 4
    &CN6Host::GetGlobalParamFilterExclusive,    // 5
    &CN6Host::GetGlobalParamGlobalCh,           // 6
    &CN6Host::GetGlobalParamMaxVoices,          // 7
    &CN6Host::GetGlobalParamMasterTune,         // 8
    &CN6Host::GetGlobalParamKeyTranspose,       // 9
    &CN6Host::GetGlobalParamScaleType,          // 10
    &CN6Host::GetGlobalParamMicroTune,          // 11
    &CN6Host::GetGlobalParamRootKey,            // 12
    &CN6Host::GetGlobalParamOutputGain,         // 13
    &CN6Host::GetGlobalParamOutputNum,          // 14
    &CN6Host::GetGlobalParamAutomationOnOff,    // 15
    &CN6Host::GetGlobalParamKeyFocusOnOff,      // 16
    &CN6Host::GetGlobalParamToolTipOnOff,       // 17
    &CN6Host::GetGlobalParamInsertFxOnOff,      // 18
    &CN6Host::GetGlobalParamMasterFxOnOff,      // 19
    &CN6Host::GetGlobalParamDefaultSetting,     // 20
};
