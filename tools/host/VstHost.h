// A small VST 2 host: loads a plug-in module with dlopen, creates its effect
// through the exported entry (VSTPluginMain, else the legacy name main) and
// talks to it only through the AEffect record and its dispatcher. It answers
// the plug-in's callbacks and records them, so that callers can see the
// automation and edit gestures a plug-in reports.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "compat/vst/VstAbi.h"

namespace n6host {

struct HostCall {
    int32_t opcode;
    int32_t index;
    intptr_t value;
    float opt;
    std::thread::id thread;  // the thread the plug-in called from
};

// The answer of a string query together with whether the plug-in wrote past
// the buffer size it was given.
struct StringAnswer {
    intptr_t result = 0;
    std::string text;
    bool overran = false;
};

class VstHost {
public:
    static constexpr const char* kDefaultProduct = "n6vx-host";
    static constexpr const char* kVendor = "N6 Vx project";
    static constexpr int32_t kVendorVersion = 1;

    VstHost();
    ~VstHost();
    VstHost(const VstHost&) = delete;
    VstHost& operator=(const VstHost&) = delete;

    // Product string the host reports: N6VX_HOST_PRODUCT if set, else the default.
    void SetProductString(const std::string& product) { product_ = product; }
    const std::string& ProductString() const { return product_; }
    // Answer to audioMasterVersion (2400; 0 fakes a host too old for the plug-in).
    void SetHostVersion(intptr_t version) { hostVersion_ = version; }

    bool Load(const std::string& modulePath, std::string* error);
    void Unload();  // close the effect, then the module
    bool IsLoaded() const { return effect_ != nullptr; }
    vst::AEffect* Effect() const { return effect_; }
    const std::string& EntryName() const { return entryName_; }
    const std::string& ModulePath() const { return modulePath_; }

    intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f);

    // A string query with a buffer of exactly `bufferSize` bytes, guarded
    // behind its end so that a write past it is seen.
    StringAnswer QueryString(int32_t opcode, int32_t index, intptr_t value, size_t bufferSize);
    std::string EffectName();
    std::string VendorString();
    std::string ProductOfPlugin();
    std::string ParamName(int32_t index);
    std::string ParamShortName(int32_t index);
    std::string ProgramNameIndexed(int32_t index, bool* ok = nullptr);
    intptr_t CanDo(const std::string& what);
    bool EditorRect(int* width, int* height);
    bool OutputProperties(int32_t index, vst::VstPinProperties* props);
    bool InputProperties(int32_t index, vst::VstPinProperties* props);

    void SetSampleRate(double rate);
    void SetBlockSize(int32_t frames);
    void MainsChanged(bool on);
    void StartProcess();
    void StopProcess();
    void SetProgram(int32_t program);
    bool GetChunk(bool onlyProgram, std::vector<uint8_t>* out);
    bool SetChunk(bool onlyProgram, const std::vector<uint8_t>& data);
    intptr_t ProcessEvents(vst::VstEvents* events);
    // Replacing processing when the plug-in offers it, else the accumulating
    // call on the (caller-cleared) outputs.
    void Process(float** inputs, float** outputs, int32_t frames);

    double SampleRate() const { return sampleRate_; }
    int32_t BlockSize() const { return blockSize_; }

    // What audioMasterGetTime answers; the renderer keeps it current.
    vst::VstTimeInfo& TimeInfo() { return timeInfo_; }

    // Every callback the plug-in made, in order.
    std::vector<HostCall> Calls() const;
    std::vector<HostCall> CallsWithOpcode(int32_t opcode) const;
    void ClearCalls();

    // The callback handed to the plug-in's entry.
    static intptr_t Callback(vst::AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                             float opt);

private:
    bool PinProperties(int32_t opcode, int32_t index, vst::VstPinProperties* props);
    intptr_t Answer(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

    void* module_ = nullptr;
    vst::AEffect* effect_ = nullptr;
    std::string modulePath_;
    std::string moduleDir_;
    std::string entryName_;
    std::string product_;
    intptr_t hostVersion_ = vst::kVstVersion;
    double sampleRate_ = 44100.0;
    int32_t blockSize_ = 512;
    bool processing_ = false;
    vst::VstTimeInfo timeInfo_{};
    mutable std::mutex callsMutex_;
    std::vector<HostCall> calls_;
};

}  // namespace n6host
