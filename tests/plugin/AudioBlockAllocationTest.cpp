// The audio thread allocates nothing: MIDI input and rendered blocks of the
// real model, through the sample-rate converter as the plug-in runs them,
// are watched by a counting operator new for this test program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "plugin/CFsConvListener.h"
#include "plugin/CFsConverter.h"
#include "tests/engine/tg/AllocationCounter.h"
#include "tests/plugin/ModelTestSupport.h"
#include "tests/plugin/SpineTestHost.h"

namespace {

struct Listener : CFsConvListener {
    CN6Host* model = nullptr;
    void OnFsConvProcessReplacing(float** in, float** out, long n) override { model->VstProcessReplacing(in, out, n); }
    void OnFsConvProcess(float** in, float** out, long n) override { model->VstProcess(in, out, n); }
    void OnFsConvSetBlockSize(long n) override { model->SetBlockSize(n); }
    void OnFsConvMidiEvent(unsigned long m, long time) override {
        model->MidiInProc(uint8_t(m >> 24), uint8_t(m >> 16), uint8_t(m >> 8), time);
    }
};

TEST(AudioBlockAllocation, MidiAndRenderedBlocksAllocateNothing) {
    spinetest::UseBundleResources();
    modeltest::TestOwner owner;
    auto model = std::make_unique<CN6Host>(&owner);
    ASSERT_TRUE(model->IsReady());
    Listener listener;
    listener.model = model.get();
    CFsConverter conv(&listener);
    conv.Reset();
    model->SetSampleRate(31250.0f);
    model->SetBlockSize(CFsConverter::kEngineBlock);
    conv.SetNumProcessedChannels(4);
    conv.setSampleRate(44100.0f);
    conv.setBlockSize(512);
    model->Resume();
    std::vector<std::vector<float>> out(4, std::vector<float>(512));
    float* ptr[4] = {out[0].data(), out[1].data(), out[2].data(), out[3].data()};
    conv.processReplacing(nullptr, ptr, 512);  // first block outside the count

    std::vector<std::vector<float>> longOut(4, std::vector<float>(6000));
    float* longPtr[4] = {longOut[0].data(), longOut[1].data(), longOut[2].data(), longOut[3].data()};

    tgtest::StartCountingAllocations();
    // A chord with the damper, the wheel and a bend, held over many blocks
    // with the combination's effects running, then released.
    for (int n = 0; n < 16; ++n) model->MidiInProc(0x90, uint8_t(40 + 3 * n), 100, 0);
    model->MidiInProc(0xB0, 64, 127, 0);
    model->MidiInProc(0xB0, 1, 80, 0);
    model->MidiInProc(0xE0, 0, 80, 0);
    float peak = 0.0f;
    for (int b = 0; b < 100; ++b) {
        conv.processReplacing(nullptr, ptr, 512);
        for (float s : out[0]) peak = std::max(peak, std::abs(s));
        if (b == 50)
            for (int n = 0; n < 16; ++n) model->MidiInProc(0x80, uint8_t(40 + 3 * n), 0, 0);
    }
    model->MidiInProc(0xB0, 64, 0, 0);
    model->MidiInProc(0xB0, 123, 0, 0);
    for (int b = 0; b < 20; ++b) conv.processReplacing(nullptr, ptr, 512);
    // A host block far beyond the announced 512 frames.
    for (int n = 0; n < 8; ++n) model->MidiInProc(0x90, uint8_t(50 + 2 * n), 90, 0);
    conv.processReplacing(nullptr, longPtr, 6000);
    conv.processReplacing(nullptr, ptr, 512);
    EXPECT_EQ(tgtest::StopCountingAllocations(), 0);
    if (CN6TG::IsPcmDataLoaded()) {
        EXPECT_GT(peak, 0.001f);
    }
}

}  // namespace

