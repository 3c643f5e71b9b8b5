/*
 * Loads a VST 2 plug-in from a shared library and wraps its opcodes in typed calls. Requests go
 * out through Dispatch and audio through Process, while the plug-in's own calls arrive at the
 * static Callback, which finds the host object and hands over to Answer. Answer logs each call
 * under a mutex and replies from the state the setters keep: rate, block size, time info and the
 * processing flag. Load comes first, since without an effect Dispatch just returns 0, and Unload
 * closes the effect before it releases the library holding its code.
 */
#include "tools/host/VstHost.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>

namespace n6host {
namespace {

// The host whose plug-in is being created: during the entry call the effect
// does not exist yet (or its user field is not set), so callbacks find their
// host here.
thread_local VstHost* tLoadingHost = nullptr;

// Cuts the text to fit and always terminates it: with size 8, "Synthesizer" becomes "Synthes" and
// a zero byte.
void CopyString(void* dest, const std::string& text, size_t size) {
    if (!dest || size == 0) return;
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(dest, text.data(), n);
    static_cast<char*>(dest)[n] = '\0';
}

}  // namespace

VstHost::VstHost() {
    const char* env = std::getenv("N6VX_HOST_PRODUCT");
    // A variable that is set but empty counts as unset. Plug-ins receive this name when they ask
    // for the host's product string.
    product_ = env && *env ? env : kDefaultProduct;
    timeInfo_.sampleRate = sampleRate_;
    timeInfo_.tempo = 120.0;
    timeInfo_.timeSigNumerator = 4;
    timeInfo_.timeSigDenominator = 4;
    timeInfo_.flags = vst::kVstTempoValid | vst::kVstPpqPosValid | vst::kVstTimeSigValid;
}

VstHost::~VstHost() { Unload(); }

// Drops a plug-in loaded earlier, even if the new one then fails to load. The effect keeps a raw
// pointer to this object, so the host must stay at its address until Unload.
bool VstHost::Load(const std::string& modulePath, std::string* error) {
    Unload();
    // A bare name would make dlopen search the system's library folders.
    std::string path = modulePath.find('/') == std::string::npos ? "./" + modulePath : modulePath;
    // Clears an older error, so that the text read after a failed dlopen belongs to that call.
    dlerror();
    // RTLD_NOW makes an unresolved function fail here, with an error text, instead of at its first
    // call during a render. RTLD_LOCAL keeps the plug-in's symbols from resolving references in
    // libraries loaded later.
    int mode = RTLD_NOW | RTLD_LOCAL;
#if defined(__SANITIZE_ADDRESS__)
    // Keep the module mapped after dlclose so that leak reports at exit can
    // still name the plug-in's functions.
    mode |= RTLD_NODELETE;
#endif
    void* module = dlopen(path.c_str(), mode);
    if (!module) {
        const char* why = dlerror();
        if (error) *error = "cannot load " + modulePath + ": " + (why ? why : "unknown error");
        return false;
    }
    using Entry = vst::AEffect* (*)(vst::HostCallback);
    // In order of preference; "main" is the entry name of older plug-ins.
    const char* names[] = {"VSTPluginMain", "main"};
    Entry entry = nullptr;
    for (const char* name : names) {
        if (void* sym = dlsym(module, name)) {
            entry = reinterpret_cast<Entry>(sym);
            entryName_ = name;
            break;
        }
    }
    if (!entry) {
        dlclose(module);
        if (error) *error = modulePath + " is not a VST 2 plug-in: it exports neither VSTPluginMain nor main";
        return false;
    }
    modulePath_ = modulePath;
    const size_t slash = path.rfind('/');
    // `path` contains a slash by now, so rfind finds one: "synth.so" became "./synth.so" and gives
    // ".", while "/synth.so" gives "/". This is set before the entry call because the plug-in may
    // already ask for its directory there.
    moduleDir_ = slash == 0 ? "/" : path.substr(0, slash);
    tLoadingHost = this;
    vst::AEffect* effect = entry(&VstHost::Callback);
    tLoadingHost = nullptr;
    if (!effect) {
        dlclose(module);
        if (error) *error = "the plug-in " + modulePath + " declined to create an instance (its entry returned null)";
        return false;
    }
    if (effect->magic != vst::kEffectMagic || !effect->dispatcher) {
        // Not ours to close: without a valid record there is no safe way to.
        dlclose(module);
        if (error) *error = "the plug-in " + modulePath + " returned a record without the VST magic";
        return false;
    }
    module_ = module;
    effect_ = effect;
    // Must precede effOpen: tLoadingHost is null again, so callbacks made while opening find the
    // host through this field.
    effect_->user = this;
    Dispatch(vst::effOpen);
    return true;
}

// Can be called with nothing loaded, as Load and the destructor may do. effClose lets the plug-in
// free its effect record, so effect_ is not used after it, and dlclose has to wait because the
// effect's functions live in the module.
void VstHost::Unload() {
    if (effect_) {
        if (processing_) StopProcess();
        Dispatch(vst::effClose);
        effect_ = nullptr;
    }
    if (module_) {
        dlclose(module_);
        module_ = nullptr;
    }
    entryName_.clear();
}

intptr_t VstHost::Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    if (!effect_) return 0;
    return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

// Finds out whether the plug-in writes past the size it was expected to respect. The buffer has
// 256 extra bytes filled with 0xA5, and a changed one sets `overran`. With bufferSize 8, a name of
// 8 characters plus its terminator changes byte 8, so it counts as an overrun and is still
// returned whole.
StringAnswer VstHost::QueryString(int32_t opcode, int32_t index, intptr_t value, size_t bufferSize) {
    constexpr size_t kGuard = 256;
    constexpr unsigned char kFill = 0xA5;
    constexpr size_t kMaxBuffer = 1 << 20;
    if (bufferSize > kMaxBuffer) bufferSize = kMaxBuffer;
    std::vector<unsigned char> buf(bufferSize + kGuard, kFill);
    std::fill_n(buf.begin(), bufferSize, static_cast<unsigned char>(0));
    StringAnswer answer;
    answer.result = Dispatch(opcode, index, value, buf.data(), 0.0f);
    for (size_t i = bufferSize; i < buf.size(); ++i) {
        if (buf[i] != kFill) {
            answer.overran = true;
            break;
        }
    }
    // Without an overrun the text ends at bufferSize even if the plug-in wrote no terminator.
    const size_t limit = answer.overran ? buf.size() : bufferSize;
    size_t n = 0;
    while (n < limit && buf[n] != 0) ++n;
    answer.text.assign(reinterpret_cast<const char*>(buf.data()), n);
    return answer;
}

// Probing uses roomy buffers, as most hosts do; QueryString checks the
// classic sizes when that matters.
std::string VstHost::EffectName() { return QueryString(vst::effGetEffectName, 0, 0, 256).text; }
std::string VstHost::VendorString() { return QueryString(vst::effGetVendorString, 0, 0, 256).text; }
std::string VstHost::ProductOfPlugin() { return QueryString(vst::effGetProductString, 0, 0, 256).text; }
// Like most hosts: the full name of the parameter properties when the
// plug-in gives one, else the classic name.
std::string VstHost::ParamName(int32_t index) {
    vst::VstParameterProperties properties{};
    if (Dispatch(vst::effGetParameterProperties, index, 0, &properties) == 1) {
        // Terminates the label whatever the plug-in wrote, before it is read as a string.
        properties.label[sizeof properties.label - 1] = 0;
        if (properties.label[0]) return properties.label;
    }
    return ParamShortName(index);
}

std::string VstHost::ParamShortName(int32_t index) {
    return QueryString(vst::effGetParamName, index, 0, 256).text;
}

// `ok` tells whether the plug-in returned nonzero; the text is handed back either way.
std::string VstHost::ProgramNameIndexed(int32_t index, bool* ok) {
    StringAnswer a = QueryString(vst::effGetProgramNameIndexed, index, 0, 256);
    if (ok) *ok = a.result != 0;
    return a.text;
}

// Returns the plug-in's answer unchanged, so a negative "no" stays distinct from 0.
intptr_t VstHost::CanDo(const std::string& what) {
    std::string copy = what;  // the dispatcher takes a non-const pointer
    return Dispatch(vst::effCanDo, 0, 0, copy.data());
}

// The plug-in supplies a pointer to its own rectangle, which is read but not freed. When it
// supplies none, width and height keep their old values.
bool VstHost::EditorRect(int* width, int* height) {
    vst::ERect* rect = nullptr;
    Dispatch(vst::effEditGetRect, 0, 0, &rect);
    if (!rect) return false;
    *width = rect->right - rect->left;
    *height = rect->bottom - rect->top;
    return true;
}

bool VstHost::OutputProperties(int32_t index, vst::VstPinProperties* props) {
    return PinProperties(vst::effGetOutputProperties, index, props);
}

bool VstHost::InputProperties(int32_t index, vst::VstPinProperties* props) {
    return PinProperties(vst::effGetInputProperties, index, props);
}

// The plug-in's labels are terminated here whatever it wrote.
bool VstHost::PinProperties(int32_t opcode, int32_t index, vst::VstPinProperties* props) {
    // Cleared first, so a plug-in that ignores the opcode leaves zeros instead of the caller's old
    // data.
    std::memset(props, 0, sizeof *props);
    const bool ok = Dispatch(opcode, index, 0, props) != 0;
    props->label[sizeof props->label - 1] = '\0';
    props->shortLabel[sizeof props->shortLabel - 1] = '\0';
    return ok;
}

// Keeps the rate for the callbacks as well as sending it, as SetBlockSize does with its value.
// Load does not send either again, so a plug-in loaded afterwards is told only if the setter is
// called once more.
void VstHost::SetSampleRate(double rate) {
    sampleRate_ = rate;
    timeInfo_.sampleRate = rate;
    Dispatch(vst::effSetSampleRate, 0, 0, nullptr, static_cast<float>(rate));
}

void VstHost::SetBlockSize(int32_t frames) {
    blockSize_ = frames;
    Dispatch(vst::effSetBlockSize, 0, frames);
}

void VstHost::MainsChanged(bool on) { Dispatch(vst::effMainsChanged, 0, on ? 1 : 0); }

// The flag goes up before the call, and in StopProcess comes down after it, so a callback made
// during either sees the host as processing.
void VstHost::StartProcess() {
    processing_ = true;
    Dispatch(vst::effStartProcess);
}

void VstHost::StopProcess() {
    Dispatch(vst::effStopProcess);
    processing_ = false;
}

void VstHost::SetProgram(int32_t program) {
    Dispatch(vst::effBeginSetProgram);
    Dispatch(vst::effSetProgram, 0, program);
    Dispatch(vst::effEndSetProgram);
}

// The chunk's memory belongs to the plug-in, so it is copied at once. On false, `out` is left as
// it was.
bool VstHost::GetChunk(bool onlyProgram, std::vector<uint8_t>* out) {
    void* data = nullptr;
    const intptr_t size = Dispatch(vst::effGetChunk, onlyProgram ? 1 : 0, 0, &data);
    if (size <= 0 || !data) return false;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    out->assign(bytes, bytes + size);
    return true;
}

bool VstHost::SetChunk(bool onlyProgram, const std::vector<uint8_t>& data) {
    // The plug-in may keep reading the data during the call only; a copy
    // guards the caller's buffer against a plug-in that writes into it.
    std::vector<uint8_t> copy(data);
    return Dispatch(vst::effSetChunk, onlyProgram ? 1 : 0, static_cast<intptr_t>(copy.size()), copy.data()) != 0;
}

intptr_t VstHost::ProcessEvents(vst::VstEvents* events) { return Dispatch(vst::effProcessEvents, 0, 0, events); }

// Prefers processReplacing, which overwrites the outputs. The older process adds to them, so on
// that path the caller has to clear them beforehand.
void VstHost::Process(float** inputs, float** outputs, int32_t frames) {
    if (!effect_) return;
    const bool was = processing_;
    processing_ = true;
    if ((effect_->flags & vst::kFlagCanReplacing) && effect_->processReplacing) {
        effect_->processReplacing(effect_, inputs, outputs, frames);
    } else if (effect_->process) {
        effect_->process(effect_, inputs, outputs, frames);
    }
    // Restored rather than cleared: between StartProcess and StopProcess it must stay true, or
    // Unload would leave out the stop call.
    processing_ = was;
}

// Returns a copy, so the caller can walk the list while callbacks from other threads add to it.
std::vector<HostCall> VstHost::Calls() const {
    std::lock_guard<std::mutex> lock(callsMutex_);
    return calls_;
}

std::vector<HostCall> VstHost::CallsWithOpcode(int32_t opcode) const {
    std::lock_guard<std::mutex> lock(callsMutex_);
    std::vector<HostCall> out;
    for (const HostCall& c : calls_) {
        if (c.opcode == opcode) out.push_back(c);
    }
    return out;
}

// The log also survives Unload and Load; clear it before an action to see just the calls that
// action causes.
void VstHost::ClearCalls() {
    std::lock_guard<std::mutex> lock(callsMutex_);
    calls_.clear();
}

// Static because the plug-in takes a plain function pointer. The magic is checked before `user` is
// read as a host; if that yields none, the host loading on this thread is used.
intptr_t VstHost::Callback(vst::AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                           float opt) {
    VstHost* host = nullptr;
    if (effect && effect->magic == vst::kEffectMagic && effect->user) host = static_cast<VstHost*>(effect->user);
    if (!host) host = tLoadingHost;
    if (!host) {
        // A callback we cannot place: answer only what needs no state.
        return opcode == vst::audioMasterVersion ? vst::kVstVersion : 0;
    }
    return host->Answer(opcode, index, value, ptr, opt);
}

intptr_t VstHost::Answer(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    {
        std::lock_guard<std::mutex> lock(callsMutex_);
        calls_.push_back({opcode, index, value, opt, std::this_thread::get_id()});
    }
    switch (opcode) {
        case vst::audioMasterAutomate: return 0;
        case vst::audioMasterVersion: return hostVersion_;
        // During the entry call effect_ is still null, so the plug-in gets 0.
        case vst::audioMasterCurrentId: return effect_ ? effect_->uniqueID : 0;
        case vst::audioMasterIdle: return 0;
        case vst::audioMasterWantMidi: return 1;
        // Hands out the address of the host's own record, so a plug-in that keeps the pointer sees
        // later changes.
        case vst::audioMasterGetTime: return reinterpret_cast<intptr_t>(&timeInfo_);
        case vst::audioMasterIOChanged: return 0;  // buffers are fixed for a render
        case vst::audioMasterSizeWindow: return 1;
        // The fraction is lost here: 22050.5 is reported as 22050. The time info carries the full
        // value.
        case vst::audioMasterGetSampleRate: return static_cast<intptr_t>(sampleRate_);
        case vst::audioMasterGetBlockSize: return blockSize_;
        case vst::audioMasterGetCurrentProcessLevel: return processing_ ? 2 : 1;
        case vst::audioMasterGetVendorString: CopyString(ptr, kVendor, vst::kMaxVendorStrLen); return 1;
        case vst::audioMasterGetProductString: CopyString(ptr, product_, vst::kMaxProductStrLen); return 1;
        case vst::audioMasterGetVendorVersion: return kVendorVersion;
        case vst::audioMasterCanDo: {
            if (!ptr) return 0;
            const char* what = static_cast<const char*>(ptr);
            static const char* const kYes[] = {"sendVstEvents", "sendVstMidiEvent", "sendVstTimeInfo",
                                               "sizeWindow", "startStopProcess"};
            for (const char* yes : kYes) {
                // The names are all shorter than 64 characters, so the terminator is compared too
                // and "sizeWindowX" gets 0.
                if (std::strncmp(what, yes, 64) == 0) return 1;
            }
            return 0;
        }
        // Points into moduleDir_, so it holds only until a later Load assigns a new directory.
        case vst::audioMasterGetDirectory: return reinterpret_cast<intptr_t>(moduleDir_.c_str());
        case vst::audioMasterUpdateDisplay: return 1;
        case vst::audioMasterBeginEdit: return 1;
        case vst::audioMasterEndEdit: return 1;
        default: return 0;
    }
}

}  // namespace n6host
