// A scripted VST host callback for tests of the plug-in object in process:
// the product string, the version and the time information it answers, and
// a record of the automation calls it received.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "compat/vst/VstAbi.h"
#include "tests/support/TestEnv.h"

namespace spinetest {

struct HostScript {
    std::string product = "Spine Test Host";
    intptr_t version = 2400;
    bool hasTimeInfo = true;
    vst::VstTimeInfo timeInfo{};
    std::vector<int32_t> automatedIndex;
    std::vector<float> automatedValue;
    std::vector<int32_t> beginEdits;
    std::vector<int32_t> endEdits;
    int wantMidiCalls = 0;
    int updateDisplayCalls = 0;
    int32_t lastTimeFilter = 0;
};

inline HostScript& Script() {
    static HostScript script;
    return script;
}

inline void ResetScript() {
    Script() = HostScript();
    Script().timeInfo.tempo = 120.0;
    Script().timeInfo.flags = vst::kVstTempoValid;
}

inline intptr_t Callback(vst::AEffect*, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                         float opt) {
    HostScript& s = Script();
    switch (opcode) {
    case vst::audioMasterVersion:
        return s.version;
    case vst::audioMasterAutomate:
        s.automatedIndex.push_back(index);
        s.automatedValue.push_back(opt);
        return 1;
    case vst::audioMasterBeginEdit:
        s.beginEdits.push_back(index);
        return 1;
    case vst::audioMasterEndEdit:
        s.endEdits.push_back(index);
        return 1;
    case vst::audioMasterWantMidi:
        ++s.wantMidiCalls;
        return 1;
    case vst::audioMasterUpdateDisplay:
        ++s.updateDisplayCalls;
        return 1;
    case vst::audioMasterGetTime:
        s.lastTimeFilter = static_cast<int32_t>(value);
        return s.hasTimeInfo ? reinterpret_cast<intptr_t>(&s.timeInfo) : 0;
    case vst::audioMasterGetProductString:
        if (!ptr || s.product.empty()) return 0;
        std::snprintf(static_cast<char*>(ptr), vst::kMaxProductStrLen, "%s", s.product.c_str());
        return 1;
    default:
        return 0;
    }
}

inline std::string BundleResources() { return n6test::BundlePath() + "/Contents/Resources"; }

// Points the plug-in at the built bundle's resources.
inline void UseBundleResources() { setenv("N6VX_RESOURCES", BundleResources().c_str(), 1); }

// A resource folder holding links to every file of the bundle's resources
// but the one named.
inline std::string ResourcesWithout(const std::string& missing) {
    namespace fs = std::filesystem;
    std::string dir = n6test::MakeTempDir("res");
    for (const auto& entry : fs::directory_iterator(BundleResources())) {
        if (entry.path().filename() == missing) continue;
        fs::create_symlink(entry.path(), fs::path(dir) / entry.path().filename());
    }
    return dir;
}

}  // namespace spinetest
