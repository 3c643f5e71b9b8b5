// One instance driven the way real hosts drive it: one thread renders with a
// stream of notes while others automate parameters, change programs, ask
// for display texts and names, and save and restore the chunk. The thread
// sanitizer build runs this to find data races; any build checks that the
// instrument keeps sounding sanely through it.
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "compat/vst/VstAbi.h"
#include "tests/support/OneMidiEvent.h"
#include "tests/support/TestEnv.h"

namespace {

using Entry = vst::AEffect* (*)(vst::HostCallback);

intptr_t HostCallback(vst::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == vst::audioMasterVersion ? 2400 : 0;
}

intptr_t Dispatch(vst::AEffect* e, int32_t op, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                  float opt = 0.0f) {
    return e->dispatcher(e, op, index, value, ptr, opt);
}

// How long the threads run: long enough for every pair of calls to meet.
constexpr auto kRunTime = std::chrono::milliseconds(1500);

TEST(ThreadStress, RenderingWhileTheHostAutomatesAndAsks) {
    void* module = dlopen(n6test::PluginPath().c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    ASSERT_NE(module, nullptr) << dlerror();
    auto entry = reinterpret_cast<Entry>(dlsym(module, "VSTPluginMain"));
    ASSERT_NE(entry, nullptr);
    vst::AEffect* e = entry(&HostCallback);
    ASSERT_NE(e, nullptr);
    Dispatch(e, vst::effOpen);
    Dispatch(e, vst::effSetSampleRate, 0, 0, nullptr, 48000.0f);
    Dispatch(e, vst::effSetBlockSize, 0, 256);
    Dispatch(e, vst::effMainsChanged, 0, 1);

    std::atomic<bool> stop{false};
    std::atomic<long> blocks{0};
    std::atomic<bool> sane{true};

    std::thread audio([&] {
        constexpr int kFrames = 256;
        std::vector<float> buf(static_cast<size_t>(e->numOutputs) * kFrames);
        std::vector<float*> outs(static_cast<size_t>(e->numOutputs));
        for (int c = 0; c < e->numOutputs; ++c) outs[static_cast<size_t>(c)] = buf.data() + c * kFrames;
        int step = 0;
        while (!stop.load()) {
            const int key = 48 + (step * 7) % 24;
            n6test::OneMidiEvent on(0x90, key, 100, step % kFrames);
            n6test::OneMidiEvent off(0x80, 48 + ((step + 20) * 7) % 24, 0, (step * 3) % kFrames);
            Dispatch(e, vst::effProcessEvents, 0, 0, on.List());
            Dispatch(e, vst::effProcessEvents, 0, 0, off.List());
            e->processReplacing(e, nullptr, outs.data(), kFrames);
            for (float v : buf)
                if (!std::isfinite(v) || v < -1.0f || v > 1.0f) sane = false;
            ++step;
            ++blocks;
        }
    });

    std::thread automation([&] {
        std::mt19937 random(1);
        char text[256];
        while (!stop.load()) {
            const int32_t index = static_cast<int32_t>(random() % static_cast<unsigned>(e->numParams));
            e->setParameter(e, index, static_cast<float>(random() % 1001) / 1000.0f);
            e->getParameter(e, index);
            Dispatch(e, vst::effGetParamDisplay, index, 0, text);
            Dispatch(e, vst::effGetParamName, index, 0, text);
        }
    });

    std::thread programs([&] {
        std::mt19937 random(2);
        char text[256];
        while (!stop.load()) {
            Dispatch(e, vst::effSetProgram, 0, static_cast<intptr_t>(random() % 100));
            Dispatch(e, vst::effGetProgram);
            Dispatch(e, vst::effGetProgramName, 0, 0, text);
            Dispatch(e, vst::effGetProgramNameIndexed, static_cast<int32_t>(random() % 100), 0, text);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });

    std::thread chunks([&] {
        while (!stop.load()) {
            void* data = nullptr;
            const intptr_t size = Dispatch(e, vst::effGetChunk, 0, 0, &data);
            if (size > 0 && data) {
                std::vector<char> copy(static_cast<const char*>(data), static_cast<const char*>(data) + size);
                Dispatch(e, vst::effSetChunk, 0, size, copy.data());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });

    std::this_thread::sleep_for(kRunTime);
    // A slow machine gets more time rather than fewer blocks.
    while (blocks.load() <= 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    stop = true;
    audio.join();
    automation.join();
    programs.join();
    chunks.join();

    EXPECT_GT(blocks.load(), 10);
    EXPECT_TRUE(sane.load());
    Dispatch(e, vst::effMainsChanged, 0, 0);
    Dispatch(e, vst::effClose);
}

// Loads with nothing between them: programs and both kinds of chunk from two
// host threads at once, beside the audio thread. Two appliers meet, so one
// builds its banks in place while the other swaps staged ones in. Afterwards
// the saved bank, applied once more, must save back byte for byte: no torn
// bank survives the crossfire.
TEST(ThreadStress, LoadsBackToBackBesideTheAudioThread) {
    void* module = dlopen(n6test::PluginPath().c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    ASSERT_NE(module, nullptr) << dlerror();
    auto entry = reinterpret_cast<Entry>(dlsym(module, "VSTPluginMain"));
    ASSERT_NE(entry, nullptr);
    vst::AEffect* e = entry(&HostCallback);
    ASSERT_NE(e, nullptr);
    Dispatch(e, vst::effOpen);
    Dispatch(e, vst::effSetSampleRate, 0, 0, nullptr, 44100.0f);
    Dispatch(e, vst::effSetBlockSize, 0, 512);
    Dispatch(e, vst::effMainsChanged, 0, 1);

    auto saved = [&](bool program) {
        void* data = nullptr;
        const intptr_t size = Dispatch(e, vst::effGetChunk, program ? 1 : 0, 0, &data);
        return size > 0 && data ? std::vector<char>(static_cast<const char*>(data), static_cast<const char*>(data) + size)
                                : std::vector<char>();
    };
    const std::vector<char> bank = saved(false);
    const std::vector<char> program = saved(true);
    ASSERT_FALSE(bank.empty());
    ASSERT_FALSE(program.empty());

    std::atomic<bool> stop{false};
    std::atomic<long> blocks{0};
    std::atomic<long> loads{0};
    std::atomic<bool> sane{true};
    std::atomic<bool> applied{true};

    std::thread audio([&] {
        constexpr int kFrames = 512;
        std::vector<float> buf(static_cast<size_t>(e->numOutputs) * kFrames);
        std::vector<float*> outs(static_cast<size_t>(e->numOutputs));
        for (int c = 0; c < e->numOutputs; ++c) outs[static_cast<size_t>(c)] = buf.data() + c * kFrames;
        for (int step = 0; !stop.load(); ++step) {
            n6test::OneMidiEvent on(0x90, 48 + step % 24, 100, step % kFrames);
            n6test::OneMidiEvent off(0x80, 48 + (step + 23) % 24, 0, 0);
            Dispatch(e, vst::effProcessEvents, 0, 0, off.List());
            Dispatch(e, vst::effProcessEvents, 0, 0, on.List());
            e->processReplacing(e, nullptr, outs.data(), kFrames);
            for (float v : buf)
                if (!std::isfinite(v) || v < -1.0f || v > 1.0f) sane = false;
            ++blocks;
        }
    });

    auto host = [&](unsigned seed) {
        std::mt19937 random(seed);
        std::vector<char> b = bank, p = program;  // a host may hand over its own copy each time
        while (!stop.load()) {
            Dispatch(e, vst::effSetProgram, 0, static_cast<intptr_t>(random() % 100));
            if (Dispatch(e, vst::effSetChunk, 0, static_cast<intptr_t>(b.size()), b.data()) != 1) applied = false;
            Dispatch(e, vst::effSetProgram, 0, static_cast<intptr_t>(random() % 100));
            if (Dispatch(e, vst::effSetChunk, 1, static_cast<intptr_t>(p.size()), p.data()) != 1) applied = false;
            ++loads;
        }
    };
    std::thread first(host, 3u);
    std::thread second(host, 4u);

    std::this_thread::sleep_for(kRunTime);
    while (blocks.load() <= 10 || loads.load() <= 10) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    stop = true;
    audio.join();
    first.join();
    second.join();

    EXPECT_TRUE(sane.load());
    EXPECT_TRUE(applied.load());
    std::vector<char> again = bank;
    ASSERT_EQ(1, Dispatch(e, vst::effSetChunk, 0, static_cast<intptr_t>(again.size()), again.data()));
    EXPECT_TRUE(saved(false) == bank);
    Dispatch(e, vst::effMainsChanged, 0, 0);
    Dispatch(e, vst::effClose);
}

}  // namespace
