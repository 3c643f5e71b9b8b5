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
#include "model/data/CN6AllDataCodec.h"
#include "model/data/CN6BankCatalogue.h"
#include "model/data/COMBI.h"
#include "model/data/tagN6AllData.h"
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

// A fresh instance of the built plug-in, opened and switched on as hosts do;
// null (with the failure recorded) when the module gives none.
vst::AEffect* OpenInstance(float rate, int32_t blockSize) {
    void* module = dlopen(n6test::PluginPath().c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!module) {
        ADD_FAILURE() << dlerror();
        return nullptr;
    }
    auto entry = reinterpret_cast<Entry>(dlsym(module, "VSTPluginMain"));
    vst::AEffect* e = entry ? entry(&HostCallback) : nullptr;
    if (!e) {
        ADD_FAILURE() << "no instance";
        return nullptr;
    }
    Dispatch(e, vst::effOpen);
    Dispatch(e, vst::effSetSampleRate, 0, 0, nullptr, rate);
    Dispatch(e, vst::effSetBlockSize, 0, blockSize);
    Dispatch(e, vst::effMainsChanged, 0, 1);
    return e;
}

void CloseInstance(vst::AEffect* e) {
    Dispatch(e, vst::effMainsChanged, 0, 0);
    Dispatch(e, vst::effClose);
}

// The host's audio thread: blocks of every output of one instance.
class BlockRenderer {
public:
    BlockRenderer(vst::AEffect* e, int frames)
        : m_e(e), m_frames(frames), m_buf(static_cast<size_t>(e->numOutputs) * static_cast<size_t>(frames)),
          m_outs(static_cast<size_t>(e->numOutputs)) {
        for (size_t c = 0; c < m_outs.size(); ++c) m_outs[c] = m_buf.data() + c * static_cast<size_t>(frames);
    }
    // One block; false when a sample is not finite or beyond full scale.
    bool Render() {
        m_e->processReplacing(m_e, nullptr, m_outs.data(), m_frames);
        for (float v : m_buf)
            if (!std::isfinite(v) || v < -1.0f || v > 1.0f) return false;
        return true;
    }

private:
    vst::AEffect* m_e;
    int m_frames;
    std::vector<float> m_buf;
    std::vector<float*> m_outs;
};

TEST(ThreadStress, RenderingWhileTheHostAutomatesAndAsks) {
    vst::AEffect* e = OpenInstance(48000.0f, 256);
    ASSERT_NE(e, nullptr);

    std::atomic<bool> stop{false};
    std::atomic<long> blocks{0};
    std::atomic<bool> sane{true};

    std::thread audio([&] {
        constexpr int kFrames = 256;
        BlockRenderer renderer(e, kFrames);
        int step = 0;
        while (!stop.load()) {
            const int key = 48 + (step * 7) % 24;
            n6test::OneMidiEvent on(0x90, key, 100, step % kFrames);
            n6test::OneMidiEvent off(0x80, 48 + ((step + 20) * 7) % 24, 0, (step * 3) % kFrames);
            Dispatch(e, vst::effProcessEvents, 0, 0, on.List());
            Dispatch(e, vst::effProcessEvents, 0, 0, off.List());
            if (!renderer.Render()) sane = false;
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
    CloseInstance(e);
}

// The user banks a bank chunk carries (every combination, program and kit
// slot), or nothing when the chunk does not inflate.
std::vector<uint8_t> UserBanksOf(const std::vector<char>& chunk) {
    std::vector<uint8_t> image(AllDataOfs::Size);
    if (!CN6AllDataCodec::Decompress(reinterpret_cast<const uint8_t*>(chunk.data()), chunk.size(), image.data()))
        return {};
    return std::vector<uint8_t>(image.begin() + AllDataOfs::UserCombis, image.begin() + AllDataOfs::ModeBlock);
}

// The same bank with every combination of the first user bank renamed.
std::vector<char> RenamedBank(const std::vector<char>& chunk, const char* name) {
    std::vector<uint8_t> image(AllDataOfs::Size);
    std::vector<uint8_t> out;
    if (!CN6AllDataCodec::Decompress(reinterpret_cast<const uint8_t*>(chunk.data()), chunk.size(), image.data()))
        return {};
    for (int i = 0; i < CN6BankCatalogue::kUserCombiCount; ++i)
        SetCombiName(*reinterpret_cast<COMBI*>(image.data() + AllDataOfs::UserCombis + i * sizeof(COMBI)), name);
    if (!CN6AllDataCodec::Compress(image.data(), image.size(), &out)) return {};
    return std::vector<char>(out.begin(), out.end());
}

// Loads with nothing between them from two host threads at once, beside the
// audio thread: programs, program chunks, and bank chunks whose user banks
// differ. Two bank appliers meet, so one builds its banks in place while the
// other swaps staged ones in. When all is quiet the user banks are wholly
// those of one bank: a torn mixture would show here.
TEST(ThreadStress, LoadsBackToBackBesideTheAudioThread) {
    vst::AEffect* e = OpenInstance(44100.0f, 512);
    ASSERT_NE(e, nullptr);

    auto saved = [&](bool program) {
        void* data = nullptr;
        const intptr_t size = Dispatch(e, vst::effGetChunk, program ? 1 : 0, 0, &data);
        return size > 0 && data ? std::vector<char>(static_cast<const char*>(data), static_cast<const char*>(data) + size)
                                : std::vector<char>();
    };
    const std::vector<char> program = saved(true);
    const std::vector<char> banks[2] = {saved(false), RenamedBank(saved(false), "Stress")};
    ASSERT_FALSE(program.empty());
    ASSERT_FALSE(banks[0].empty());
    ASSERT_FALSE(banks[1].empty());
    // What each bank's user banks are once applied, with nothing else running.
    std::vector<uint8_t> settled[2];
    for (int i = 0; i < 2; ++i) {
        std::vector<char> copy = banks[i];
        ASSERT_EQ(1, Dispatch(e, vst::effSetChunk, 0, static_cast<intptr_t>(copy.size()), copy.data()));
        settled[i] = UserBanksOf(saved(false));
    }
    ASSERT_FALSE(settled[0].empty());
    ASSERT_NE(settled[0], settled[1]);

    std::atomic<bool> stop{false};
    std::atomic<long> blocks{0};
    std::atomic<long> loads{0};
    std::atomic<bool> sane{true};
    std::atomic<bool> applied{true};

    std::thread audio([&] {
        constexpr int kFrames = 512;
        BlockRenderer renderer(e, kFrames);
        for (int step = 0; !stop.load(); ++step) {
            n6test::OneMidiEvent on(0x90, 48 + step % 24, 100, step % kFrames);
            n6test::OneMidiEvent off(0x80, 48 + (step + 23) % 24, 0, 0);
            Dispatch(e, vst::effProcessEvents, 0, 0, off.List());
            Dispatch(e, vst::effProcessEvents, 0, 0, on.List());
            if (!renderer.Render()) sane = false;
            ++blocks;
        }
    });

    auto host = [&](int which) {
        std::mt19937 random(static_cast<unsigned>(which + 3));
        std::vector<char> b = banks[which], p = program;  // a host may hand over its own copy each time
        while (!stop.load()) {
            Dispatch(e, vst::effSetProgram, 0, static_cast<intptr_t>(random() % 100));
            if (Dispatch(e, vst::effSetChunk, 0, static_cast<intptr_t>(b.size()), b.data()) != 1) applied = false;
            Dispatch(e, vst::effSetProgram, 0, static_cast<intptr_t>(random() % 100));
            if (Dispatch(e, vst::effSetChunk, 1, static_cast<intptr_t>(p.size()), p.data()) != 1) applied = false;
            ++loads;
        }
    };
    std::thread first(host, 0);
    std::thread second(host, 1);

    std::this_thread::sleep_for(kRunTime);
    while (blocks.load() <= 10 || loads.load() <= 10) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    stop = true;
    audio.join();
    first.join();
    second.join();

    EXPECT_TRUE(sane.load());
    EXPECT_TRUE(applied.load());
    const std::vector<uint8_t> now = UserBanksOf(saved(false));
    EXPECT_TRUE(now == settled[0] || now == settled[1]);
    CloseInstance(e);
}

}  // namespace
