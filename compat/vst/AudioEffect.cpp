#include "compat/vst/AudioEffect.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "compat/vst/AEffEditor.h"
#include "platform/CWynHostGate.h"

namespace {

// Deprecated "draw the editor" opcode; some hosts still send it.
constexpr int32_t kEffEditDraw = 16;

AudioEffect* FromEffect(vst::AEffect* e) {
    return e ? static_cast<AudioEffect*>(e->object) : nullptr;
}

}  // namespace

AudioEffect::AudioEffect(vst::HostCallback master, int32_t programs, int32_t params)
    : audioMaster(master),
      editor(nullptr),
      sampleRate(44100.0f),
      blockSize(1024),
      numPrograms(programs),
      numParams(params),
      curProgram(0) {
    std::memset(&cEffect, 0, sizeof(cEffect));
    cEffect.magic = vst::kEffectMagic;
    cEffect.dispatcher = &DispatchEffectClass;
    cEffect.process = &ProcessClass;
    cEffect.setParameter = &SetParameterClass;
    cEffect.getParameter = &GetParameterClass;
    cEffect.numPrograms = programs;
    cEffect.numParams = params;
    cEffect.numInputs = 0;
    cEffect.numOutputs = 2;
    cEffect.ioRatio = 1.0f;
    cEffect.object = this;
    cEffect.version = 1;
    cEffect.processReplacing = &ProcessReplacingClass;
}

AudioEffect::~AudioEffect() {
    delete editor;
    editor = nullptr;
}

void AudioEffect::setEditor(AEffEditor* e) {
    editor = e;
    SetFlag(vst::kFlagHasEditor, e != nullptr);
}

void AudioEffect::SetFlag(int32_t flag, bool state) {
    if (state)
        cEffect.flags |= flag;
    else
        cEffect.flags &= ~flag;
}

int32_t AudioEffect::getChunk(void** data, bool isPreset) {
    (void)isPreset;
    if (data) *data = nullptr;
    return 0;
}

int32_t AudioEffect::setChunk(void* data, int32_t byteSize, bool isPreset) {
    (void)data; (void)byteSize; (void)isPreset;
    return 0;
}

void AudioEffect::setParameterAutomated(int32_t index, float value) {
    setParameter(index, value);
    CallHost(vst::audioMasterAutomate, index, 0, nullptr, value);
}

void AudioEffect::process(float** inputs, float** outputs, int32_t frames) {
    (void)inputs; (void)outputs; (void)frames;
}

void AudioEffect::processReplacing(float** inputs, float** outputs, int32_t frames) {
    (void)inputs; (void)outputs; (void)frames;
}

intptr_t AudioEffect::CallHost(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    if (!audioMaster) return 0;
#ifdef N6VX_CHECK_HOST_CALLS
    // The checking builds stop at a call that could hang a host whose
    // callbacks lock (the lock order, plugin/CN6Host.h): every test run
    // checks every path it takes.
    if (CWynHostGate::HeldByCallingThread() > 0) {
        std::fprintf(stderr, "n6vx: the host was called (opcode %d) holding a lock a host's thread may wait for\n",
                     static_cast<int>(opcode));
        std::abort();
    }
#endif
    return audioMaster(&cEffect, opcode, index, value, ptr, opt);
}

int32_t AudioEffect::getMasterVersion() {
    return static_cast<int32_t>(CallHost(vst::audioMasterVersion));
}

void AudioEffect::masterIdle() {
    CallHost(vst::audioMasterIdle);
}

void AudioEffect::CopyToHost(char* dst, const char* src, int size) {
    if (!dst || size <= 0) return;
    int n = 0;
    if (src) {
        while (n < size - 1 && src[n]) ++n;
        std::memcpy(dst, src, static_cast<size_t>(n));
    }
    dst[n] = 0;
}

intptr_t AudioEffect::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    char scratch[kScratchSize];
    std::memset(scratch, 0, sizeof(scratch));
    switch (opcode) {
    case vst::effOpen:
        open();
        return 0;
    case vst::effClose:
        close();
        return 1;
    case vst::effSetProgram:
        if (value >= 0 && value < numPrograms) setProgram(static_cast<int32_t>(value));
        return 0;
    case vst::effGetProgram:
        return getProgram();
    case vst::effSetProgramName:
        if (!ptr) return 0;
        CopyToHost(scratch, static_cast<const char*>(ptr), vst::kMaxProgNameLen);
        setProgramName(scratch);
        return 0;
    case vst::effGetProgramName:
        if (!ptr) return 0;
        getProgramName(scratch);
        scratch[kScratchSize - 1] = 0;
        CopyToHost(static_cast<char*>(ptr), scratch, vst::kMaxProgNameLen);
        return 0;
    case vst::effGetParamLabel:
    case vst::effGetParamDisplay:
    case vst::effGetParamName:
        if (!ptr) return 0;
        if (IsParamIndex(index)) {
            if (opcode == vst::effGetParamLabel)
                getParameterLabel(index, scratch);
            else if (opcode == vst::effGetParamDisplay)
                getParameterDisplay(index, scratch);
            else
                getParameterName(index, scratch);
            scratch[kScratchSize - 1] = 0;
        }
        CopyToHost(static_cast<char*>(ptr), scratch, vst::kMaxParamStrLen);
        return 0;
    case vst::effSetSampleRate:
        setSampleRate(opt);
        return 0;
    case vst::effSetBlockSize:
        setBlockSize(static_cast<int32_t>(value));
        return 0;
    case vst::effMainsChanged:
        if (value)
            resume();
        else
            suspend();
        return 0;
    case vst::effEditGetRect:
        if (!ptr) return 0;
        *static_cast<vst::ERect**>(ptr) = nullptr;
        return editor && editor->getRect(static_cast<vst::ERect**>(ptr)) ? 1 : 0;
    case vst::effEditOpen:
        return editor && editor->open(ptr) ? 1 : 0;
    case vst::effEditClose:
        if (editor) editor->close();
        return 0;
    case kEffEditDraw:
        if (editor) editor->draw(static_cast<vst::ERect*>(ptr));
        return 0;
    case vst::effEditIdle:
        if (editor) editor->idle();
        return 0;
    case vst::effEditSleep:
        if (editor) editor->sleep();
        return 0;
    case vst::effSetEditKnobMode:
        return editor && editor->setKnobMode(static_cast<int>(value)) ? 1 : 0;
    case vst::effGetChunk:
        if (!ptr) return 0;
        *static_cast<void**>(ptr) = nullptr;
        return getChunk(static_cast<void**>(ptr), index != 0);
    case vst::effSetChunk:
        if (!ptr || value <= 0 || value > INT32_MAX) return 0;
        return setChunk(ptr, static_cast<int32_t>(value), index != 0);
    default:
        return 0;
    }
}

// The host may call in from C; nothing thrown may cross back into it.

intptr_t AudioEffect::DispatchEffectClass(vst::AEffect* e, int32_t opcode, int32_t index,
                                          intptr_t value, void* ptr, float opt) {
    AudioEffect* effect = FromEffect(e);
    if (!effect) return 0;
    try {
        if (opcode == vst::effClose) {
            effect->dispatcher(opcode, index, value, ptr, opt);
            delete effect;
            return 1;
        }
        return effect->dispatcher(opcode, index, value, ptr, opt);
    } catch (...) {
        return 0;
    }
}

void AudioEffect::ProcessClass(vst::AEffect* e, float** inputs, float** outputs, int32_t frames) {
    AudioEffect* effect = FromEffect(e);
    if (!effect || frames <= 0 || !outputs) return;
    try {
        effect->process(inputs, outputs, frames);
    } catch (...) {
    }
}

void AudioEffect::ProcessReplacingClass(vst::AEffect* e, float** inputs, float** outputs,
                                        int32_t frames) {
    AudioEffect* effect = FromEffect(e);
    if (!effect || frames <= 0 || !outputs) return;
    try {
        effect->processReplacing(inputs, outputs, frames);
    } catch (...) {
    }
}

void AudioEffect::SetParameterClass(vst::AEffect* e, int32_t index, float value) {
    AudioEffect* effect = FromEffect(e);
    if (!effect || !effect->IsParamIndex(index)) return;
    try {
        effect->setParameter(index, value);
    } catch (...) {
    }
}

float AudioEffect::GetParameterClass(vst::AEffect* e, int32_t index) {
    AudioEffect* effect = FromEffect(e);
    if (!effect || !effect->IsParamIndex(index)) return 0.0f;
    try {
        return effect->getParameter(index);
    } catch (...) {
        return 0.0f;
    }
}
