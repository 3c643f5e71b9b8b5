/*
 * Serves the opcodes that VST 2 added to the basic set and sends the plug-in's own questions to
 * the host through CallHost. For answers that are texts or records, the dispatcher has a virtual
 * fill a zeroed local copy, then writes a terminated, bounded result into the host's memory.
 * Opcodes without a case here go on to AudioEffect::dispatcher. The name and pin getters defined
 * here decline, so a derived class overrides those it supports.
 */
#include "compat/vst/AudioEffectX.h"

#include <cstring>

AudioEffectX::AudioEffectX(vst::HostCallback master, int32_t programs, int32_t params)
    : AudioEffect(master, programs, params) {}

AudioEffectX::~AudioEffectX() = default;

bool AudioEffectX::getProgramNameIndexed(int32_t category, int32_t index, char* text) {
    (void)category; (void)index; (void)text;
    return false;
}

bool AudioEffectX::getInputProperties(int32_t index, vst::VstPinProperties* properties) {
    (void)index; (void)properties;
    return false;
}

bool AudioEffectX::getOutputProperties(int32_t index, vst::VstPinProperties* properties) {
    (void)index; (void)properties;
    return false;
}

// Derived from the same flag that isSynth sets, so the record's flags and this answer agree: after
// isSynth(true) it returns 2, otherwise 0.
int32_t AudioEffectX::getPlugCategory() {
    return (cEffect.flags & vst::kFlagIsSynth) ? vst::kPlugCategSynth : 0;
}

intptr_t AudioEffectX::vendorSpecific(int32_t lArg, intptr_t lArg2, void* ptr, float opt) {
    (void)lArg; (void)lArg2; (void)ptr; (void)opt;
    return 0;
}

void AudioEffectX::isSynth(bool state) {
    SetFlag(vst::kFlagIsSynth, state);
}

void AudioEffectX::wantEvents(int32_t filter) {
    CallHost(vst::audioMasterWantMidi, 0, filter);
}

// The host answers with an address carried in an intptr_t. A 0 answer, which CallHost also gives
// without a host, becomes a null pointer, so callers must test the result before reading it.
vst::VstTimeInfo* AudioEffectX::getTimeInfo(int32_t filter) {
    return reinterpret_cast<vst::VstTimeInfo*>(CallHost(vst::audioMasterGetTime, 0, filter));
}

bool AudioEffectX::getHostProductString(char* text) {
    if (!text) return false;
    // Emptied first, so the caller has a valid string even when no host writes to it.
    text[0] = 0;
    bool ok = CallHost(vst::audioMasterGetProductString, 0, 0, text) != 0;
    // Ends the text at byte 63 in case the host filled the buffer without a terminator; this write
    // is why text must have 64 bytes.
    text[vst::kMaxProductStrLen - 1] = 0;
    return ok;
}

// Same contract as getHostProductString: the buffer must hold kMaxVendorStrLen (64) bytes, because
// the last one is written even when the host gives no name.
bool AudioEffectX::getHostVendorString(char* text) {
    if (!text) return false;
    text[0] = 0;
    bool ok = CallHost(vst::audioMasterGetVendorString, 0, 0, text) != 0;
    text[vst::kMaxVendorStrLen - 1] = 0;
    return ok;
}

int32_t AudioEffectX::getHostVendorVersion() {
    return static_cast<int32_t>(CallHost(vst::audioMasterGetVendorVersion));
}

bool AudioEffectX::beginEdit(int32_t index) {
    return CallHost(vst::audioMasterBeginEdit, index) != 0;
}

bool AudioEffectX::endEdit(int32_t index) {
    return CallHost(vst::audioMasterEndEdit, index) != 0;
}

bool AudioEffectX::updateDisplay() {
    return CallHost(vst::audioMasterUpdateDisplay) != 0;
}

bool AudioEffectX::ioChanged() {
    return CallHost(vst::audioMasterIOChanged) != 0;
}

// The width travels in the index argument and the height in the value argument.
bool AudioEffectX::sizeWindow(int32_t width, int32_t height) {
    return CallHost(vst::audioMasterSizeWindow, width, height) != 0;
}

intptr_t AudioEffectX::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    char scratch[kScratchSize];
    // Zeroed so that an override that returns true without writing yields an empty text.
    std::memset(scratch, 0, sizeof(scratch));
    switch (opcode) {
    case vst::effProcessEvents:
        return ptr ? processEvents(static_cast<vst::VstEvents*>(ptr)) : 0;
    case vst::effCanBeAutomated:
        // The range test runs first, so an override never sees an index outside the parameter
        // list.
        return IsParamIndex(index) && canParameterBeAutomated(index) ? 1 : 0;
    case vst::effString2Parameter:
        if (!IsParamIndex(index)) return 0;
        if (ptr) CopyToHost(scratch, static_cast<const char*>(ptr), kScratchSize);
        // A null pointer stays null instead of becoming an empty text, so overrides must accept
        // null. Otherwise they get a private copy of at most 255 characters, which they may
        // modify.
        return string2parameter(index, ptr ? scratch : nullptr) ? 1 : 0;
    case vst::effGetProgramNameIndexed: {
        if (!ptr) return 0;
        // The category arrives in value and the program in index; an index out of range fails
        // without calling the override.
        bool ok = index >= 0 && index < numPrograms &&
                  getProgramNameIndexed(static_cast<int32_t>(value), index, scratch);
        // Guards the copy below against an override that used all 256 bytes without a terminator.
        scratch[kScratchSize - 1] = 0;
        CopyToHost(static_cast<char*>(ptr), ok ? scratch : "", vst::kMaxProgNameLen);
        return ok ? 1 : 0;
    }
    case vst::effGetInputProperties:
    case vst::effGetOutputProperties: {
        if (!ptr) return 0;
        vst::VstPinProperties pin;
        std::memset(&pin, 0, sizeof(pin));
        bool ok = opcode == vst::effGetInputProperties ? getInputProperties(index, &pin)
                                                       : getOutputProperties(index, &pin);
        // On refusal the host's record keeps its old content, whereas a refused name request
        // empties the host's text.
        if (!ok) return 0;
        pin.label[vst::kMaxLabelLen - 1] = 0;
        pin.shortLabel[vst::kMaxShortLabelLen - 1] = 0;
        std::memcpy(ptr, &pin, sizeof(pin));
        return 1;
    }
    case vst::effGetPlugCategory:
        return getPlugCategory();
    case vst::effSetBypass:
        return setBypass(value != 0) ? 1 : 0;
    case vst::effGetEffectName:
    case vst::effGetVendorString:
    case vst::effGetProductString: {
        if (!ptr) return 0;
        bool ok;
        int size;
        if (opcode == vst::effGetEffectName) {
            ok = getEffectName(scratch);
            size = vst::kMaxEffectNameLen;
        } else if (opcode == vst::effGetVendorString) {
            ok = getVendorString(scratch);
            size = vst::kMaxVendorStrLen;
        } else {
            ok = getProductString(scratch);
            size = vst::kMaxProductStrLen;
        }
        scratch[kScratchSize - 1] = 0;
        CopyToHost(static_cast<char*>(ptr), ok ? scratch : "", size);
        return ok ? 1 : 0;
    }
    case vst::effGetVendorVersion:
        return getVendorVersion();
    case vst::effVendorSpecific:
        // Passed through as received, null pointer included, so the override does its own checks.
        return vendorSpecific(index, value, ptr, opt);
    case vst::effCanDo:
        if (!ptr) return 0;
        // canDo takes a writable char*, so it works on a copy and the host's string stays
        // unchanged.
        CopyToHost(scratch, static_cast<const char*>(ptr), kScratchSize);
        return canDo(scratch);
    case vst::effGetTailSize:
        return getGetTailSize();
    case vst::effGetParameterProperties: {
        if (!ptr || !IsParamIndex(index)) return 0;
        // Filled in a copy so that the host's record only ever receives
        // terminated texts within their fields.
        vst::VstParameterProperties properties{};
        if (!getParameterProperties(index, &properties)) return 0;
        properties.label[sizeof properties.label - 1] = 0;
        properties.shortLabel[sizeof properties.shortLabel - 1] = 0;
        properties.categoryLabel[sizeof properties.categoryLabel - 1] = 0;
        std::memcpy(ptr, &properties, sizeof properties);
        return 1;
    }
    case vst::effGetVstVersion:
        return getVstVersion();
    case vst::effBeginSetProgram:
        return beginSetProgram() ? 1 : 0;
    case vst::effEndSetProgram:
        return endSetProgram() ? 1 : 0;
    case vst::effStartProcess:
        return startProcess();
    case vst::effStopProcess:
        return stopProcess();
    case vst::effGetNumMidiInputChannels:
        return getNumMidiInputChannels();
    case vst::effGetNumMidiOutputChannels:
        return getNumMidiOutputChannels();
    default:
        // The original arguments go on, not the scratch buffer; effOpen and effClose take this
        // path too.
        return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}
