#include "compat/vst/AudioEffect.h"

#include <chrono>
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

// How long effClose waits for the calls other threads are making into the
// object. They come out in milliseconds once the editor has closed; one
// that does not is waiting for the host, which may be waiting for the
// close: the close returns then, and the last call out takes the object
// down.
constexpr std::chrono::milliseconds kCloseWaitBound{1000};

}  // namespace

class AudioEffect::HostCall {
public:
    explicit HostCall(AudioEffect* effect) : m_pEffect(effect) {
        m_bIn = m_pEffect && m_pEffect->m_mHostCalls.Enter(m_mFrame);
    }
    ~HostCall() {
        // The object is not touched once the call is out: another thread's
        // close may take it down at once.
        if (m_bIn && m_pEffect->m_mHostCalls.Leave(m_mFrame)) delete m_pEffect;
    }
    HostCall(const HostCall&) = delete;
    HostCall& operator=(const HostCall&) = delete;

    bool IsIn() const { return m_bIn; }
    // effClose: the close ends the call itself.
    void Close() {
        if (!m_bIn) return;
        m_bIn = false;
        if (m_pEffect->CloseForHost(m_mFrame)) delete m_pEffect;
    }

private:
    AudioEffect* m_pEffect;
    CWynCallGate::Frame m_mFrame;
    bool m_bIn = false;
};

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
    // A host closing the object wants nothing more of it, and may hold a
    // mutex of its own around the close that its callbacks take: a thread
    // calling it from inside the object would keep the close waiting.
    if (!audioMaster || m_mHostCalls.IsClosing()) return 0;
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

bool AudioEffect::CloseForHost(CWynCallGate::Frame& frame) {
    if (m_mHostCalls.BeginClose()) {
        try {
            // The editor first: a menu or a drag of it, running inside
            // another thread's idle call, ends, and that call comes out.
            if (editor) editor->close();
            dispatcher(vst::effClose, 0, 0, nullptr, 0.0f);
        } catch (...) {
        }
        m_mHostCalls.AwaitOtherThreads(kCloseWaitBound);
        return m_mHostCalls.FinishClose(frame);
    }
    // A second close while the first is under way: that one finishes it.
    return m_mHostCalls.Leave(frame);
}

// The host may call in from C; nothing thrown may cross back into it.

intptr_t AudioEffect::DispatchEffectClass(vst::AEffect* e, int32_t opcode, int32_t index,
                                          intptr_t value, void* ptr, float opt) {
    HostCall call(FromEffect(e));
    if (!call.IsIn()) return 0;
    if (opcode == vst::effClose) {
        call.Close();
        return 1;
    }
    try {
        return FromEffect(e)->dispatcher(opcode, index, value, ptr, opt);
    } catch (...) {
        return 0;
    }
}

void AudioEffect::ProcessClass(vst::AEffect* e, float** inputs, float** outputs, int32_t frames) {
    if (frames <= 0 || !outputs) return;
    HostCall call(FromEffect(e));
    if (!call.IsIn()) return;
    try {
        FromEffect(e)->process(inputs, outputs, frames);
    } catch (...) {
    }
}

void AudioEffect::ProcessReplacingClass(vst::AEffect* e, float** inputs, float** outputs,
                                        int32_t frames) {
    if (frames <= 0 || !outputs) return;
    HostCall call(FromEffect(e));
    if (!call.IsIn()) return;
    try {
        FromEffect(e)->processReplacing(inputs, outputs, frames);
    } catch (...) {
    }
}

void AudioEffect::SetParameterClass(vst::AEffect* e, int32_t index, float value) {
    HostCall call(FromEffect(e));
    if (!call.IsIn()) return;
    AudioEffect* effect = FromEffect(e);
    if (!effect->IsParamIndex(index)) return;
    try {
        effect->setParameter(index, value);
    } catch (...) {
    }
}

float AudioEffect::GetParameterClass(vst::AEffect* e, int32_t index) {
    HostCall call(FromEffect(e));
    if (!call.IsIn()) return 0.0f;
    AudioEffect* effect = FromEffect(e);
    if (!effect->IsParamIndex(index)) return 0.0f;
    try {
        return effect->getParameter(index);
    } catch (...) {
        return 0.0f;
    }
}
