// The whole instrument under full load: the model with its tone generator
// playing a sustained 32-voice chord over eight timbres, every insert-effect
// processor and the master-effect processor running reverbs in both slots,
// and the sample-rate converter turning it into host audio. "realtime" is
// seconds of host audio per second of work; the target is 30 or more.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/fx/CN6fx.h"
#include "engine/tg/CN6TG.h"
#include "model/data/COMBI_EX.h"
#include "model/data/tagN6GlobalParam.h"
#include "plugin/CFsConvListener.h"
#include "plugin/CFsConverter.h"
#include "plugin/CN6Host.h"
#include "plugin/CPaxHostOwner.h"

namespace {

constexpr int kTimbres = 8;
constexpr int kNotesPerTimbre = 4;  // eight timbres on one channel: 32 voices

struct BenchOwner : CPaxHostOwner {
    void PaxHostOwnerSetParameterAutomated(long, float, long) override {}
    void PaxHostOwnerBeginEdit(long) override {}
    void PaxHostOwnerEndEdit(long) override {}
    float GetTempo() override { return 120.0f; }
    void EnableOutputChannel(long, bool) override {}
    bool IsHostStandalone() override { return false; }
    bool IsHostAUWrapper() override { return false; }
    bool IsHostRTASWrapper() override { return false; }
};

// The converter pulls engine blocks from the model, as the plug-in object
// does.
struct ModelListener : CFsConvListener {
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

// A one-oscillator program that holds its notes at full level.
void SustainedProgram(PROG& p, int multisound) {
    std::memset(p.b, 0, sizeof p.b);
    SetProgOscMode(p, 0);
    SetProgOsc1MsNumber(p, uint8_t(multisound));
    SetProgVdfCutoff(p, 0, 70);
    SetProgVdfKbdTrackCenter(p, 0, 60);
    SetProgVdaOscLevel(p, 0, 99);
    SetProgVdaKbdTrackCenter(p, 0, 60);
    SetProgVdaEgAttackLevel(p, 0, 99);
    SetProgVdaEgBreakPoint(p, 0, 99);
    SetProgVdaEgSustainLevel(p, 0, 99);
    SetProgVdaEgReleaseTime(p, 0, 30);
}

// Both slots of a processor on reverb types, switched on, with long times.
void ReverbsOn(CN6fx& fx, int routing, int first, int second) {
    fx.SetParameter(2, 8, routing, 0);
    fx.SetParameter(2, 0, first, 0);
    fx.SetParameter(2, 1, second, 0);
    fx.SetParameter(2, 6, 129, 0);
    fx.SetParameter(2, 7, 229, 0);
    for (int slot = 0; slot < 2; ++slot) {
        fx.SetParameter(slot, 5, 1, 0);
        fx.SetParameter(slot, 3, 50, 0);
        fx.SetParameter(slot, 4, 50, 0);
        fx.SetParameter(slot, 20, 90, 0);
    }
}

void BM_InstrumentFullLoad(benchmark::State& state) {
    const float rate = float(state.range(0));
    const long block = 512;
    setenv("N6VX_RESOURCES", N6VX_BENCH_BUNDLE "/Contents/Resources", 1);
    BenchOwner owner;
    auto model = std::make_unique<CN6Host>(&owner);
    if (!model->IsReady() || !CN6TG::IsPcmDataLoaded()) {
        state.SkipWithError("no preset or sample data in the bundle");
        return;
    }
    ModelListener listener;
    listener.model = model.get();
    CFsConverter conv(&listener);
    conv.Reset();
    model->SetSampleRate(float(CFsConverter::kEngineRate));
    model->SetBlockSize(CFsConverter::kEngineBlock);
    conv.SetNumProcessedChannels(4);
    conv.setSampleRate(rate);
    conv.setBlockSize(block);
    model->Resume();

    // Eight timbres on channel 0, each with its insert effect on, sending to
    // both buses; both master returns on output pair 1.
    SetGlobalMaxVoices(*model->GetGlobalParam(), 32);
    model->GetTG().UpdateVoiceNum();
    COMBI_EX& s = *model->GetSoundingBuffer();
    MASTER_FX& mfx = CombiExMasterFx(s);
    for (int r = 0; r < 2; ++r) {
        SetMasterFxReturnDest(mfx, r, 1);
        SetMasterFxReturnLevel(mfx, r, 80);
    }
    for (int t = 0; t < kTimbres; ++t) {
        TIMBRE& tb = CombiExTimbre(s, t);
        SetTimbreOff(tb, false);
        SetTimbreMidiCh(tb, 0);
        SetTimbreLevel(tb, 99);
        SetTimbrePan(tb, 50);
        SetTimbreKeyWindowTop(tb, 127);
        SetTimbreKeyWindowBottom(tb, 0);
        SetTimbreVelWindowTop(tb, 127);
        SetTimbreVelWindowBottom(tb, 1);
        SetTimbreABOutBus(tb, 1);
        SetTimbreCDOutBus(tb, 0);
        SetTimbreIfxSwitch(tb, 1);
        SetTimbreSend1(tb, 99);
        SetTimbreSend2(tb, 60);
        SetTimbreSend1Bus(tb, 0);
        SetTimbreSend2Bus(tb, 1);
        SustainedProgram(CombiExProg(s, t), (t * 16) % 100);
        ReverbsOn(*model->GetInsertFx(t), 2, 1 + t % 6, 1 + (t + 3) % 6);
    }
    ReverbsOn(*model->GetMasterFx(), 0, 1, 4);
    for (int n = 0; n < kNotesPerTimbre; ++n) model->MidiInProc(0x90, uint8_t(48 + 5 * n), 100, 0);

    std::vector<std::vector<float>> out(4, std::vector<float>(size_t(block)));
    float* ptr[4] = {out[0].data(), out[1].data(), out[2].data(), out[3].data()};
    // Let type and routing changes complete and every effect fill up.
    for (int i = 0; i < 100; ++i) conv.processReplacing(nullptr, ptr, block);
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
BENCHMARK(BM_InstrumentFullLoad)->ArgName("rate")->Arg(44100)->Arg(96000)->Unit(benchmark::kMillisecond);

}  // namespace
