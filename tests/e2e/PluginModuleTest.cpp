// The built plug-in, loaded the way a Linux VST 2 host loads it: dlopen, the
// exported entry, the AEffect record and nothing else.
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "compat/vst/VstAbi.h"
#include "tests/support/OneMidiEvent.h"
#include "tests/support/TestEnv.h"

namespace {

using Entry = vst::AEffect* (*)(vst::HostCallback);

intptr_t HostCallback(vst::AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
    switch (opcode) {
    case vst::audioMasterVersion:
        return 2400;
    case vst::audioMasterGetProductString:
        if (ptr) std::snprintf(static_cast<char*>(ptr), vst::kMaxProductStrLen, "%s", "e2e host");
        return 1;
    default:
        return 0;
    }
}

class PluginModule : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("N6VX_RESOURCES");
        // Kept loaded to the end of the program: the plug-in's process-wide
        // state stays reachable for the leak check between the tests.
        m_module = dlopen(n6test::PluginPath().c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        ASSERT_NE(m_module, nullptr) << dlerror();
        m_entry = reinterpret_cast<Entry>(dlsym(m_module, "VSTPluginMain"));
        ASSERT_NE(m_entry, nullptr);
    }
    void TearDown() override {
        unsetenv("N6VX_RESOURCES");
        if (m_module) dlclose(m_module);
    }

    vst::AEffect* Create() { return m_entry(&HostCallback); }
    static intptr_t Dispatch(vst::AEffect* e, int32_t op, int32_t index = 0, intptr_t value = 0,
                             void* ptr = nullptr, float opt = 0.0f) {
        return e->dispatcher(e, op, index, value, ptr, opt);
    }

    void* m_module = nullptr;
    Entry m_entry = nullptr;
};

TEST_F(PluginModule, BothEntryNamesMakeTheInstrument) {
    for (const char* name : {"VSTPluginMain", "main"}) {
        auto entry = reinterpret_cast<Entry>(dlsym(m_module, name));
        ASSERT_NE(entry, nullptr) << name;
        vst::AEffect* e = entry(&HostCallback);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->magic, vst::kEffectMagic);
        EXPECT_EQ(e->uniqueID, vst::fourCC('Q', 'V', 'R', 'T'));
        EXPECT_EQ(e->numInputs, 0);
        EXPECT_EQ(e->numOutputs, 4);
        EXPECT_EQ(e->numParams, 121);
        EXPECT_EQ(e->numPrograms, 100);
        EXPECT_EQ(e->flags & 0x131, 0x131);
        Dispatch(e, vst::effClose);
    }
}

// Peak of the first output pair over `blocks` host blocks of 256 frames.
float RenderPeak(vst::AEffect* e, int blocks) {
    constexpr int kFrames = 256;
    std::vector<float> channels(static_cast<size_t>(e->numOutputs) * kFrames);
    std::vector<float*> outs(static_cast<size_t>(e->numOutputs));
    for (int c = 0; c < e->numOutputs; ++c) outs[static_cast<size_t>(c)] = channels.data() + c * kFrames;
    float peak = 0.0f;
    for (int b = 0; b < blocks; ++b) {
        e->processReplacing(e, nullptr, outs.data(), kFrames);
        for (int i = 0; i < 2 * kFrames; ++i) peak = std::max(peak, std::fabs(channels[static_cast<size_t>(i)]));
    }
    return peak;
}

void StartAudio(vst::AEffect* e) {
    e->dispatcher(e, vst::effSetSampleRate, 0, 0, nullptr, 44100.0f);
    e->dispatcher(e, vst::effSetBlockSize, 0, 256, nullptr, 0.0f);
    e->dispatcher(e, vst::effMainsChanged, 0, 1, nullptr, 0.0f);
}

TEST_F(PluginModule, EveryCallMakesAnIndependentInstance) {
    vst::AEffect* first = Create();
    ASSERT_NE(first, nullptr);
    vst::AEffect* second = Create();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    EXPECT_NE(first->object, second->object);

    // State of its own: parameters and programs.
    const float before = second->getParameter(second, 0);
    first->setParameter(first, 0, before > 0.5f ? 0.1f : 0.9f);
    EXPECT_EQ(second->getParameter(second, 0), before);
    Dispatch(first, vst::effSetProgram, 0, 7);
    EXPECT_EQ(Dispatch(first, vst::effGetProgram), 7);
    EXPECT_EQ(Dispatch(second, vst::effGetProgram), 0);

    // Sound of its own: a note played on one instance is not heard in the other.
    StartAudio(first);
    StartAudio(second);
    n6test::OneMidiEvent note(0x90, 60, 110);
    Dispatch(first, vst::effProcessEvents, 0, 0, note.List());
    EXPECT_GT(RenderPeak(first, 40), 0.001f);
    EXPECT_EQ(RenderPeak(second, 40), 0.0f);

    // Closing one leaves the other working, the shared data included.
    Dispatch(first, vst::effClose);
    n6test::OneMidiEvent again(0x90, 64, 110);
    Dispatch(second, vst::effProcessEvents, 0, 0, again.List());
    EXPECT_GT(RenderPeak(second, 40), 0.001f);
    vst::AEffect* third = Create();
    ASSERT_NE(third, nullptr);
    Dispatch(third, vst::effClose);
    Dispatch(second, vst::effClose);
}

TEST_F(PluginModule, InstancesMadeAndClosedOnSeveralThreadsAtOnce) {
    constexpr int kThreads = 4;
    std::vector<std::thread> threads;
    std::atomic<int> made{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < 2; ++round) {
                vst::AEffect* e = Create();
                if (!e) continue;
                ++made;
                StartAudio(e);
                RenderPeak(e, 2);
                e->dispatcher(e, vst::effClose, 0, 0, nullptr, 0.0f);
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(made.load(), 2 * kThreads);
}

// Loading, using and unloading the module again and again, as a plug-in
// scanner does, leaves nothing behind (the leak checker of the sanitizer
// build sees what an unloaded module kept).
TEST(PluginModuleCycles, LoadCreateCloseUnloadLeavesNothing) {
    // Another test of this process may hold the module; then no unload can be seen here
    // (ctest runs each test alone, where it can).
    if (void* held = dlopen(n6test::PluginPath().c_str(), RTLD_NOW | RTLD_NOLOAD)) {
        dlclose(held);
        GTEST_SKIP() << "the module is held by another test of this process";
    }
    for (int cycle = 0; cycle < 3; ++cycle) {
        void* module = dlopen(n6test::PluginPath().c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr) << dlerror();
        auto entry = reinterpret_cast<Entry>(dlsym(module, "VSTPluginMain"));
        ASSERT_NE(entry, nullptr);
        vst::AEffect* e = entry(&HostCallback);
        ASSERT_NE(e, nullptr);
        e->dispatcher(e, vst::effClose, 0, 0, nullptr, 0.0f);
        ASSERT_EQ(dlclose(module), 0);
        // Really gone: nothing of it pins it in memory.
        EXPECT_EQ(dlopen(n6test::PluginPath().c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
    }
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

TEST_F(PluginModule, AMissingBitmapRefusesTheInstanceCleanly) {
    namespace fs = std::filesystem;
    std::string resources = n6test::BundlePath() + "/Contents/Resources";
    std::string copy = n6test::MakeTempDir("resources");
    fs::copy(resources, copy, fs::copy_options::recursive);
    ASSERT_TRUE(fs::remove(fs::path(copy) / "SwitchTrackNum5.png"));
    setenv("N6VX_RESOURCES", copy.c_str(), 1);
    EXPECT_EQ(Create(), nullptr);
    EXPECT_EQ(Create(), nullptr);  // nothing was left behind to refuse it
    unsetenv("N6VX_RESOURCES");
    vst::AEffect* e = Create();
    ASSERT_NE(e, nullptr);
    Dispatch(e, vst::effClose);
}

// The sample data outlives the instances of the process, but another or a
// changed file is read again: a damaged or missing one is named on standard
// error and the instrument plays silence, as it did with nothing kept.
TEST_F(PluginModule, ADamagedOrMissingSampleFileIsNamedAndTheInstrumentIsSilent) {
    namespace fs = std::filesystem;
    const std::string resources = n6test::BundlePath() + "/Contents/Resources";
    auto play = [&]() {
        vst::AEffect* e = Create();
        if (!e) return -1.0f;
        StartAudio(e);
        n6test::OneMidiEvent note(0x90, 60, 110);
        Dispatch(e, vst::effProcessEvents, 0, 0, note.List());
        const float peak = RenderPeak(e, 40);
        Dispatch(e, vst::effClose);
        return peak;
    };
    EXPECT_GT(play(), 0.001f) << "the bundle's data";
    for (const char* kind : {"damaged", "missing"}) {
        const std::string copy = n6test::MakeTempDir("samples");
        fs::copy(resources, copy, fs::copy_options::recursive);
        const std::string path = copy + "/n6vx.dat";
        if (std::string(kind) == "missing") {
            fs::remove(path);
        } else {
            std::string bytes = n6test::ReadFile(path);
            bytes[bytes.size() / 3] = static_cast<char>(bytes[bytes.size() / 3] ^ 0x10);
            n6test::WriteFile(path, bytes);
        }
        setenv("N6VX_RESOURCES", copy.c_str(), 1);
        testing::internal::CaptureStderr();
        EXPECT_EQ(play(), 0.0f) << kind;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(path), std::string::npos) << kind << ": " << said;
        EXPECT_NE(said.find("refused"), std::string::npos) << kind << ": " << said;
    }
    unsetenv("N6VX_RESOURCES");
    EXPECT_GT(play(), 0.001f) << "the bundle's data again";
}

TEST_F(PluginModule, PresetDataOfTheRightSizeButWrongContentIsRefusedLikeAMissingFile) {
    namespace fs = std::filesystem;
    const std::string resources = n6test::BundlePath() + "/Contents/Resources";
    for (const char* file : {"preset_prog.bin", "preset_combi.bin", "preset_drumkit.bin"}) {
        const std::string copy = n6test::MakeTempDir("presets");
        fs::copy(resources, copy, fs::copy_options::recursive);
        const std::string path = copy + "/" + file;
        std::string bytes = n6test::ReadFile(path);
        uint32_t r = 99;
        for (char& c : bytes) c = static_cast<char>((r = r * 1664525u + 1013904223u) >> 24);
        n6test::WriteFile(path, bytes);
        setenv("N6VX_RESOURCES", copy.c_str(), 1);
        testing::internal::CaptureStderr();
        EXPECT_EQ(Create(), nullptr) << file;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("preset data refused: " + path + ": "), std::string::npos) << file << ": " << said;
        // Cut short: refused, and the file is named.
        n6test::WriteFile(path, bytes.substr(0, bytes.size() / 2));
        testing::internal::CaptureStderr();
        EXPECT_EQ(Create(), nullptr) << file;
        const std::string cut = testing::internal::GetCapturedStderr();
        EXPECT_NE(cut.find("preset data refused: " + path + " is "), std::string::npos) << file << ": " << cut;
        // Missing altogether: the same answer, and the file is named.
        fs::remove(path);
        testing::internal::CaptureStderr();
        EXPECT_EQ(Create(), nullptr) << file;
        const std::string missing = testing::internal::GetCapturedStderr();
        EXPECT_NE(missing.find(file), std::string::npos) << missing;
    }
    unsetenv("N6VX_RESOURCES");
    vst::AEffect* e = Create();
    ASSERT_NE(e, nullptr);
    Dispatch(e, vst::effClose);
}

TEST_F(PluginModule, ProgramNamesAreDistinctAndCarryNoPaddingBlanks) {
    vst::AEffect* e = Create();
    ASSERT_NE(e, nullptr);
    std::set<std::string> names;
    for (int32_t i = 0; i < e->numPrograms; ++i) {
        char text[64] = {};
        ASSERT_EQ(Dispatch(e, vst::effGetProgramNameIndexed, i, 0, text), 1);
        const std::string name = text;
        EXPECT_FALSE(name.empty()) << i;
        EXPECT_NE(name.back(), ' ') << i << " '" << name << "'";
        names.insert(name);
        Dispatch(e, vst::effSetProgram, 0, i);
        char current[64] = {};
        Dispatch(e, vst::effGetProgramName, 0, 0, current);
        EXPECT_EQ(std::string(current), name) << i;
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(e->numPrograms));
    Dispatch(e, vst::effClose);
}

// Runs a string opcode into a buffer of exactly `size` bytes with canaries
// after it; returns the text.
std::string Ask(vst::AEffect* e, int32_t opcode, int32_t index, int size) {
    constexpr unsigned char kCanary = 0xC3;
    std::vector<unsigned char> buf(static_cast<size_t>(size) + 64, kCanary);
    e->dispatcher(e, opcode, index, 0, buf.data(), 0.0f);
    for (size_t i = static_cast<size_t>(size); i < buf.size(); ++i) {
        if (buf[i] != kCanary) {
            ADD_FAILURE() << "opcode " << opcode << " index " << index << " wrote past " << size;
            break;
        }
    }
    const void* end = std::memchr(buf.data(), 0, static_cast<size_t>(size));
    EXPECT_NE(end, nullptr) << "opcode " << opcode << " index " << index;
    return end ? std::string(reinterpret_cast<const char*>(buf.data())) : std::string();
}

TEST_F(PluginModule, StringsFitTheClassicBuffers) {
    vst::AEffect* e = Create();
    ASSERT_NE(e, nullptr);
    std::set<std::string> shortNames, fullNames;
    for (int32_t i = 0; i < e->numParams; ++i) {
        const std::string name = Ask(e, vst::effGetParamName, i, 8);
        EXPECT_FALSE(name.empty()) << i;
        shortNames.insert(name);
        Ask(e, vst::effGetParamLabel, i, 8);
        Ask(e, vst::effGetParamDisplay, i, 8);
        // The full name travels in the parameter properties' 64-byte label.
        vst::VstParameterProperties props;
        std::memset(&props, 0xC3, sizeof props);
        ASSERT_EQ(Dispatch(e, vst::effGetParameterProperties, i, 0, &props), 1) << i;
        ASSERT_NE(std::memchr(props.label, 0, sizeof props.label), nullptr) << i;
        ASSERT_NE(std::memchr(props.shortLabel, 0, sizeof props.shortLabel), nullptr) << i;
        EXPECT_EQ(std::string(props.shortLabel), name) << i;
        fullNames.insert(props.label);
    }
    // A host shows every parameter under a name of its own, short or full.
    EXPECT_EQ(shortNames.size(), static_cast<size_t>(e->numParams));
    EXPECT_EQ(fullNames.size(), static_cast<size_t>(e->numParams));
    EXPECT_EQ(fullNames.count("TRACK3 VDF CUTOFF"), 1u);
    EXPECT_EQ(shortNames.count("3Cutoff"), 1u);
    vst::VstParameterProperties none{};
    EXPECT_EQ(Dispatch(e, vst::effGetParameterProperties, e->numParams, 0, &none), 0);
    EXPECT_EQ(Dispatch(e, vst::effGetParameterProperties, 0, 0, nullptr), 0);
    for (int32_t i = 0; i < e->numPrograms; ++i)
        EXPECT_FALSE(Ask(e, vst::effGetProgramNameIndexed, i, 24).empty()) << i;
    Ask(e, vst::effGetProgramName, 0, 24);
    EXPECT_EQ(Ask(e, vst::effGetEffectName, 0, 32), "N6 Vx");
    EXPECT_EQ(Ask(e, vst::effGetVendorString, 0, 64), "VELTOR");
    EXPECT_EQ(Ask(e, vst::effGetProductString, 0, 64), "N6 Vx");
    Dispatch(e, vst::effClose);
}

TEST_F(PluginModule, CallsInAnyOrderASessionAndCloseWithTheEditorOpen) {
    // A scanner: chunk, rectangle and mains off before anything else, then close.
    vst::AEffect* e = Create();
    ASSERT_NE(e, nullptr);
    void* chunk = nullptr;
    EXPECT_GT(Dispatch(e, vst::effGetChunk, 0, 0, &chunk), 32);
    EXPECT_NE(chunk, nullptr);
    vst::ERect* rect = nullptr;
    EXPECT_EQ(Dispatch(e, vst::effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_GT(rect->right, 0);
    EXPECT_GT(rect->bottom, 0);
    Dispatch(e, vst::effMainsChanged, 0, 0);
    Dispatch(e, vst::effEditClose);
    Dispatch(e, vst::effClose);

    // A session: events and audio before and after resume, blocks larger
    // than announced, several editors, and close with the editor open.
    e = Create();
    ASSERT_NE(e, nullptr);
    Dispatch(e, vst::effOpen);
    Dispatch(e, vst::effSetProgram, 0, 5);
    constexpr int kFrames = 1000;
    std::vector<float> channels(4 * kFrames, 7.0f);
    float* outs[4];
    for (int c = 0; c < 4; ++c) outs[c] = channels.data() + c * kFrames;
    e->processReplacing(e, nullptr, outs, 64);  // before any rate or resume
    Dispatch(e, vst::effSetSampleRate, 0, 0, nullptr, 44100.0f);
    Dispatch(e, vst::effSetBlockSize, 0, 512);
    Dispatch(e, vst::effMainsChanged, 0, 1);
    n6test::OneMidiEvent note(0x90, 60, 100, 10);
    EXPECT_EQ(Dispatch(e, vst::effProcessEvents, 0, 0, note.List()), 1);
    std::fill(channels.begin(), channels.end(), 7.0f);
    e->processReplacing(e, nullptr, outs, kFrames);  // more than announced
    bool bounded = true;
    for (float v : channels) bounded = bounded && std::isfinite(v) && v >= -1.0f && v <= 1.0f;
    EXPECT_TRUE(bounded);
    EXPECT_NE(channels[0], 7.0f);  // every output replaced
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Dispatch(e, vst::effEditOpen, 0, 0x3a00001 + i), 0);  // parent id in value: no window
        // No such X11 window (or no display at all): no editor, audio goes on.
        EXPECT_EQ(Dispatch(e, vst::effEditOpen, 0, 0, reinterpret_cast<void*>(0x3a00001 + i)), 0);
        Dispatch(e, vst::effEditIdle);
        Dispatch(e, vst::effEditClose);
    }
    EXPECT_EQ(Dispatch(e, vst::effEditOpen, 0, 0, reinterpret_cast<void*>(0x3a00009)), 0);
    Dispatch(e, vst::effMainsChanged, 0, 0);
    Dispatch(e, vst::effClose);
}

}  // namespace
