// A host that quits while its audio thread still plays through the
// plug-in: exit() from another thread runs the process's static destructors
// while the tone generator renders. Nothing the render reads (the sample
// data, its tables) may go away under it: the process ends with the host's
// own status, not a crash.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/OneMidiEvent.h"
#include "tests/support/TestEnv.h"
#include "tools/host/VstHost.h"

namespace {

constexpr int kQuitStatus = 42;

// The host's life in a process of its own: the plug-in plays a run of
// notes block after block on an audio thread, and the host quits from
// another thread once some blocks have gone by.
[[noreturn]] void PlayAndQuit() {
    // A fault under the exit may also hang it (a sanitizer's report waiting
    // for the exiting thread's locks): that ends it too.
    alarm(20);
    auto* host = new n6host::VstHost;  // a host that quits closes nothing
    if (!host->Load(n6test::PluginPath(), nullptr)) std::_Exit(1);
    host->SetSampleRate(44100.0);
    host->SetBlockSize(256);
    host->MainsChanged(true);
    host->StartProcess();
    const int outputs = host->Effect()->numOutputs;
    std::atomic<int> blocks{0};
    std::thread([host, outputs, &blocks] {
        std::vector<std::vector<float>> buffers(static_cast<size_t>(outputs), std::vector<float>(256));
        std::vector<float*> out;
        for (auto& b : buffers) out.push_back(b.data());
        for (int key = 36;; key = key < 96 ? key + 7 : 36) {
            n6test::OneMidiEvent on(0x90, key, 100), off(0x80, key < 60 ? key + 36 : key - 24, 0);
            host->ProcessEvents(on.List());
            host->ProcessEvents(off.List());
            host->Process(nullptr, out.data(), 256);
            ++blocks;
        }
    }).detach();
    std::thread([&blocks] {
        while (blocks < 40) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::exit(kQuitStatus);
    }).join();
    std::_Exit(2);  // not reached
}

TEST(TgProcessExitTest, AHostThatQuitsWhileItsAudioThreadPlaysEndsWithItsOwnStatus) {
    // The sample data is read once here: each host below starts with it.
    {
        n6host::VstHost warm;
        std::string error;
        ASSERT_TRUE(warm.Load(n6test::PluginPath(), &error)) << error;
    }
    for (int run = 0; run < 4; ++run)
        EXPECT_EXIT(PlayAndQuit(), ::testing::ExitedWithCode(kQuitStatus), "") << "run " << run;
}

}  // namespace
