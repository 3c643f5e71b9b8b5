// The editor opens, idles and closes on the host's window thread while the
// audio thread renders with a program change in every block (each one loads
// a program and asks the editor to refresh) and a third thread automates
// parameters and restores chunks. The thread sanitizer build reports any
// race; any build catches a use of a closed editor.
#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "compat/vst/VstAbi.h"
#include "plugin/N6VstEntry.h"
#include "tests/plugin/SpineTestHost.h"
#include "tests/support/OneMidiEvent.h"
#include "toolkit/CWynHeadlessWindow.h"

namespace {

intptr_t Dispatch(vst::AEffect* e, int32_t op, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                  float opt = 0.0f) {
    return e->dispatcher(e, op, index, value, ptr, opt);
}

TEST(EditorThreadStress, OpeningAndClosingWhileProgramChangesLoad) {
    spinetest::ResetScript();
    spinetest::UseBundleResources();
    CWynHeadlessWindow::Install();
    auto* e = static_cast<vst::AEffect*>(T3317CreateEffectInstance(&spinetest::Callback));
    ASSERT_NE(e, nullptr);
    Dispatch(e, vst::effOpen);
    Dispatch(e, vst::effSetSampleRate, 0, 0, nullptr, 48000.0f);
    Dispatch(e, vst::effSetBlockSize, 0, 64);
    Dispatch(e, vst::effMainsChanged, 0, 1);

    std::atomic<bool> stop{false};
    std::atomic<long> blocks{0};
    std::atomic<bool> sane{true};

    std::thread audio([&] {
        constexpr int kFrames = 64;
        std::vector<float> buf(static_cast<size_t>(e->numOutputs) * kFrames);
        std::vector<float*> outs(static_cast<size_t>(e->numOutputs));
        for (int c = 0; c < e->numOutputs; ++c) outs[static_cast<size_t>(c)] = buf.data() + c * kFrames;
        int step = 0;
        while (!stop.load()) {
            n6test::OneMidiEvent program(0xC0, step % 100, 0, 0);
            n6test::OneMidiEvent note(step % 2 ? 0x80 : 0x90, 60, 100, 8);
            Dispatch(e, vst::effProcessEvents, 0, 0, program.List());
            Dispatch(e, vst::effProcessEvents, 0, 0, note.List());
            e->processReplacing(e, nullptr, outs.data(), kFrames);
            for (float v : buf)
                if (!std::isfinite(v)) sane = false;
            ++step;
            ++blocks;
        }
    });

    std::thread host([&] {
        std::mt19937 random(3);
        int round = 0;
        while (!stop.load()) {
            const int32_t index = static_cast<int32_t>(random() % static_cast<unsigned>(e->numParams));
            e->setParameter(e, index, static_cast<float>(random() % 1001) / 1000.0f);
            if (++round % 16 == 0) {
                void* data = nullptr;
                const intptr_t size = Dispatch(e, vst::effGetChunk, 0, 0, &data);
                if (size > 0 && data) {
                    std::vector<char> copy(static_cast<const char*>(data), static_cast<const char*>(data) + size);
                    Dispatch(e, vst::effSetChunk, 0, size, copy.data());
                }
            }
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    });

    // The window thread: open, a few idle passes (the first creates the
    // right-hand layer), close; the editor's timer runs off the system clock
    // here, so the host idles as long as it takes.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    int opens = 0;
    while (std::chrono::steady_clock::now() < end || opens < 6 || blocks.load() < 20) {
        ASSERT_EQ(Dispatch(e, vst::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(0x4400001))), 1);
        ++opens;
        for (int i = 0; i < 4; ++i) {
            Dispatch(e, vst::effEditIdle);
            std::this_thread::sleep_for(std::chrono::milliseconds(opens < 3 ? 180 : 17));
        }
        Dispatch(e, vst::effEditClose);
        // A close right after a load asked for a refresh.
        std::this_thread::yield();
    }
    stop = true;
    audio.join();
    host.join();
    EXPECT_TRUE(sane.load());
    EXPECT_GE(opens, 6);
    Dispatch(e, vst::effMainsChanged, 0, 0);
    Dispatch(e, vst::effClose);
    CWynHeadlessWindow::Uninstall();
}

}  // namespace
