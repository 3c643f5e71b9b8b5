// The instrument's voice load alone: one timbre holding a chord of 8, 16 or
// 32 notes (one voice each), every effect bypassed, rendered through the
// model and the sample-rate converter at 48 kHz. "realtime" is seconds of
// host audio per second of work on one core; the target is 60 or more at 32
// voices.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/tg/CN6TG.h"
#include "model/data/COMBI_EX.h"
#include "model/data/tagN6GlobalParam.h"
#include "plugin/CFsConvListener.h"
#include "plugin/CFsConverter.h"
#include "plugin/CN6Host.h"
#include "plugin/CPaxHostOwner.h"

namespace {

struct VoiceBenchOwner : CPaxHostOwner {
    void PaxHostOwnerSetParameterAutomated(long, float, long) override {}
    void PaxHostOwnerBeginEdit(long) override {}
    void PaxHostOwnerEndEdit(long) override {}
    float GetTempo() override { return 120.0f; }
    void EnableOutputChannel(long, bool) override {}
    bool IsHostStandalone() override { return false; }
    bool IsHostAUWrapper() override { return false; }
    bool IsHostRTASWrapper() override { return false; }
};

struct VoiceBenchListener : CFsConvListener {
    CN6Host* model = nullptr;
    void OnFsConvProcessReplacing(float** in, float** out, long frames) override {
        model->VstProcessReplacing(in, out, frames);
    }
    void OnFsConvProcess(float** in, float** out, long frames) override { model->VstProcess(in, out, frames); }
    void OnFsConvSetBlockSize(long frames) override { model->SetBlockSize(frames); }
    void OnFsConvMidiEvent(unsigned long message, long time) override {
        model->MidiInProc(uint8_t(message >> 24), uint8_t(message >> 16), uint8_t(message >> 8), time);
    }
};

// One oscillator on a sampled sound that holds its notes at full level.
void HeldProgram(PROG& p, int multisound) {
    std::memset(p.b, 0, sizeof p.b);
    SetProgOscMode(p, 0);
    SetProgOsc1MsNumber(p, uint8_t(multisound));
    SetProgVdfCutoff(p, 0, 80);
    SetProgVdfKbdTrackCenter(p, 0, 60);
    SetProgVdaOscLevel(p, 0, 99);
    SetProgVdaKbdTrackCenter(p, 0, 60);
    SetProgVdaEgAttackLevel(p, 0, 99);
    SetProgVdaEgBreakPoint(p, 0, 99);
    SetProgVdaEgSustainLevel(p, 0, 99);
    SetProgVdaEgReleaseTime(p, 0, 30);
}

void BM_VoicesThroughConverter(benchmark::State& state) {
    const int voices = int(state.range(0));
    const float rate = 48000.0f;
    const long block = 512;
    setenv("N6VX_RESOURCES", N6VX_BENCH_BUNDLE "/Contents/Resources", 1);
    VoiceBenchOwner owner;
    auto model = std::make_unique<CN6Host>(&owner);
    if (!model->IsReady() || !CN6TG::IsPcmDataLoaded()) {
        state.SkipWithError("no preset or sample data in the bundle");
        unsetenv("N6VX_RESOURCES");
        return;
    }
    VoiceBenchListener listener;
    listener.model = model.get();
    CFsConverter conv(&listener);
    conv.Reset();
    model->SetSampleRate(float(CFsConverter::kEngineRate));
    model->SetBlockSize(CFsConverter::kEngineBlock);
    conv.SetNumProcessedChannels(4);
    conv.setSampleRate(rate);
    conv.setBlockSize(block);
    model->Resume();

    tagN6GlobalParam& g = *model->GetGlobalParam();
    SetGlobalMaxVoices(g, 32);
    SetGlobalInsertFxOnOff(g, 1);  // bypassed
    SetGlobalMasterFxOnOff(g, 1);
    model->GetTG().UpdateVoiceNum();
    COMBI_EX& s = *model->GetSoundingBuffer();
    for (int t = 0; t < CN6Host::kTimbres; ++t) SetTimbreOff(CombiExTimbre(s, t), t != 0);
    TIMBRE& tb = CombiExTimbre(s, 0);
    SetTimbreMidiCh(tb, 0);
    SetTimbreLevel(tb, 99);
    SetTimbreKeyWindowTop(tb, 127);
    SetTimbreKeyWindowBottom(tb, 0);
    SetTimbreVelWindowTop(tb, 127);
    SetTimbreVelWindowBottom(tb, 1);
    SetTimbreABOutBus(tb, 1);
    SetTimbreSend1(tb, 0);
    SetTimbreSend2(tb, 0);
    HeldProgram(CombiExProg(s, 0), 16);  // strings: a long looped sample
    for (int n = 0; n < voices; ++n) model->MidiInProc(0x90, uint8_t(36 + 2 * n), 100, 0);

    std::vector<std::vector<float>> out(4, std::vector<float>(size_t(block)));
    float* ptr[4] = {out[0].data(), out[1].data(), out[2].data(), out[3].data()};
    for (int i = 0; i < 20; ++i) conv.processReplacing(nullptr, ptr, block);
    for (auto _ : state) {
        conv.processReplacing(nullptr, ptr, block);
        benchmark::DoNotOptimize(out[0][0]);
        benchmark::ClobberMemory();
    }
    state.counters["voices"] = model->GetTG().GetActiveVoiceCount();
    state.counters["realtime"] =
        benchmark::Counter(double(state.iterations()) * double(block) / double(rate), benchmark::Counter::kIsRate);
    unsetenv("N6VX_RESOURCES");
}
BENCHMARK(BM_VoicesThroughConverter)->ArgName("voices")->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
