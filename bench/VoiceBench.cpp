// The instrument's voice load alone: one timbre holding a chord of 8, 16 or
// 32 notes (one voice each), every effect bypassed, rendered through the
// model and the sample-rate converter at 48 kHz. "realtime" is seconds of
// host audio per second of work on one core; the target is 60 or more at 32
// voices. The fixed cost beside the voices is measured apart.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/BenchRig.h"
#include "engine/tg/CN6TG.h"
#include "model/data/COMBI_EX.h"
#include "model/data/tagN6GlobalParam.h"

namespace {

// One timbre holding a chord of `voices` notes, every effect bypassed.
bool SetUpChord(n6bench::BenchRig& rig, int voices) {
    if (!rig.Ready()) return false;
    CN6Host* model = &rig.Model();
    tagN6GlobalParam& g = *model->GetGlobalParam();
    SetGlobalMaxVoices(g, 32);
    SetGlobalInsertFxOnOff(g, 1);  // bypassed
    SetGlobalMasterFxOnOff(g, 1);
    model->GetTG().UpdateVoiceNum();
    COMBI_EX& s = *model->GetSoundingBuffer();
    for (int t = 0; t < CN6Host::kTimbres; ++t) SetTimbreOff(CombiExTimbre(s, t), t != 0);
    TIMBRE& tb = CombiExTimbre(s, 0);
    n6bench::PlayingTimbre(tb, 0);
    SetTimbreABOutBus(tb, 1);
    SetTimbreSend1(tb, 0);
    SetTimbreSend2(tb, 0);
    n6bench::HeldProgram(CombiExProg(s, 0), 16, 80);  // strings: a long looped sample
    for (int n = 0; n < voices; ++n) model->MidiInProc(0x90, uint8_t(36 + 2 * n), 100, 0);
    return true;
}

void BM_VoicesThroughConverter(benchmark::State& state) {
    const int voices = int(state.range(0));
    n6bench::BenchRig rig(48000.0f, 512);
    if (!SetUpChord(rig, voices)) {
        state.SkipWithError("no preset or sample data in the bundle");
        return;
    }
    for (int i = 0; i < 20; ++i) rig.Process();
    for (auto _ : state) rig.ProcessObserved();
    rig.ReportCounters(state);
}
BENCHMARK(BM_VoicesThroughConverter)->ArgName("voices")->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

// What a block costs beyond its voices with every effect off: each
// iteration times one host block through the model and the converter, then
// the tone generator alone rendering as much audio for the same chord.
// "fixed_ms_per_s" (the first less the second) is the work per second of
// audio that no voice asks for: converter, mixing, bypassed processors.
void BM_FixedCostEffectsOff(benchmark::State& state) {
    const int voices = int(state.range(0));
    constexpr float kRate = 48000.0f;
    constexpr long kBlock = 512;
    n6bench::BenchRig rig(kRate, kBlock);
    if (!SetUpChord(rig, voices)) {
        state.SkipWithError("no preset or sample data in the bundle");
        return;
    }
    CN6TG& tg = rig.Model().GetTG();
    std::vector<std::vector<float>> buffers(CN6TG::kOutputs, std::vector<float>(32));
    std::vector<float*> outs;
    for (auto& b : buffers) outs.push_back(b.data());
    for (int i = 0; i < 20; ++i) rig.Process();

    using Clock = std::chrono::steady_clock;
    const double blockSeconds = double(kBlock) / double(kRate);
    const double engineSamples = blockSeconds * CFsConverter::kEngineRate;
    double whole = 0.0, alone = 0.0, owed = 0.0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        rig.ProcessObserved();
        const Clock::time_point t1 = Clock::now();
        // The engine samples this host block asked for, in whole engine blocks.
        owed += engineSamples;
        for (; owed >= 32.0; owed -= 32.0) tg.ProcessReplacing(nullptr, outs.data(), 32);
        benchmark::DoNotOptimize(buffers[0].data());
        const Clock::time_point t2 = Clock::now();
        whole += std::chrono::duration<double>(t1 - t0).count();
        alone += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    }
    const double audio = double(state.iterations()) * blockSeconds;
    state.counters["voices"] = tg.GetActiveVoiceCount();
    state.counters["whole_ms_per_s"] = 1000.0 * whole / audio;
    state.counters["voices_ms_per_s"] = 1000.0 * alone / audio;
    state.counters["fixed_ms_per_s"] = 1000.0 * (whole - alone) / audio;
}
BENCHMARK(BM_FixedCostEffectsOff)->ArgName("voices")->Arg(0)->Arg(8)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
