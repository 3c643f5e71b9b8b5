// The editing operations rewrite records and the sounding buffer on the
// editor's thread while the host keeps rendering: one thread plays notes
// block after block while another copies between modes, initialises,
// pastes, writes user slots and returns to the power-on state. The thread
// sanitizer build finds any rewrite the audio block can see half done; any
// build checks that the output stays finite.
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/CN6Host.h"
#include "tests/plugin/ModelTestSupport.h"
#include "tests/plugin/SpineTestHost.h"

namespace {

TEST(EditOperationsStress, EditingWhileRendering) {
    spinetest::UseBundleResources();
    modeltest::TestOwner owner;
    CN6Host model(&owner);
    ASSERT_TRUE(model.IsReady());
    model.SetBlockSize(64);
    model.Resume();

    std::atomic<bool> stop{false};
    std::atomic<bool> sane{true};
    std::atomic<long> blocks{0};
    std::thread audio([&] {
        std::vector<float> buf(4 * 64);
        float* out[4] = {buf.data(), buf.data() + 64, buf.data() + 128, buf.data() + 192};
        int step = 0;
        while (!stop.load()) {
            const uint8_t note = static_cast<uint8_t>(48 + step % 24);
            model.MidiInFromOwner(static_cast<uint8_t>(0x90 | (step % 3)), note, 100, 0);
            model.VstProcessReplacing(nullptr, out, 64);
            model.MidiInFromOwner(static_cast<uint8_t>(0x80 | (step % 3)), note, 0, 0);
            for (float v : buf)
                if (!std::isfinite(v)) sane = false;
            ++step;
            ++blocks;
        }
    });

    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    // Every operation runs at least twice however slow the machine is; time only adds rounds.
    int round = 0;
    while (std::chrono::steady_clock::now() < end || blocks.load() < 20 || round < 24) {
        const long t = round % 8;
        switch (round % 12) {
        case 0: model.CopyFromCombiToMulti(); break;
        case 1: model.SetMode(CN6Host::kModeMulti, false); model.CopyFromProg(t); break;
        case 2: model.InitializePart(t); break;
        case 3: model.Copy(t); model.Paste((t + 3) % 8); break;
        case 4: model.SetMode(CN6Host::kModeCombi, false); model.CopyFromMultiToCombi(); break;
        case 5: model.InitializeAll(); break;
        case 6: model.InitializeProg(t); model.ClearProg((t + 1) % 8); break;
        case 7: model.WriteProgram(t, 22, round % 50); model.WriteCombination(23, round % 50); break;
        case 8: model.ApplyPerformanceToProgEdit(t); model.SetProgInitializeParameter(t, 135, nullptr); break;
        case 9: model.SetMFxRoutingInitParameter(2, 0, nullptr); model.SetIFxInitParameter(t, 0, 4, nullptr); break;
        case 10: model.LoadCombination(0, round % 20); break;
        default: if (round % 36 == 11) model.SetPreLoadData(); break;
        }
        ++round;
    }
    stop = true;
    audio.join();
    EXPECT_TRUE(sane.load());
    EXPECT_GT(round, 12);
}

}  // namespace
