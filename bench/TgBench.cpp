// The tone generator alone: a sustained chord of 8, 16 or 32 voices rendered
// in 32-sample engine blocks, with the portable renderer (renderer -1, the
// reference) and each block renderer this processor runs (0 SSE2, 1 AVX2,
// 2 AVX-512) side by side. "realtime" is seconds of audio per second;
// "per_voice_sample" the time per voice per engine sample.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/BenchRig.h"
#include "engine/tg/CN6TG.h"
#include "engine/tg/CN6TGVoiceRenderer.h"
#include "model/data/COMBI_EX.h"
#include "model/data/tagN6GlobalParam.h"

namespace {

// A held sound with a sine pitch MG on the oscillator.
void SetUpProgram(PROG& p, int multisound) {
    n6bench::HeldProgram(p, multisound, 70);
    p.b[ProgOfs::Mg(0)] = 0x24;  // sine pitch MG on the oscillator
    SetProgMgFrequency(p, 0, 40);
    SetProgMgIntensity(p, 0, 20);
}

void BM_ToneGeneratorChord(benchmark::State& state) {
    const int voices = int(state.range(0));
    const int renderer = int(state.range(1));
    if (renderer >= 0 && (!CN6TGVoiceRenderer::Available() || renderer > int(CN6TGVoiceRenderer::BestLevel()))) {
        state.SkipWithError("this block renderer does not run here");
        return;
    }
    CN6TG::SetPcmDataDirectory(N6VX_BENCH_BUNDLE "/Contents/Resources");
    auto sound = std::make_unique<COMBI_EX>();
    auto global = std::make_unique<tagN6GlobalParam>();
    std::memset(sound.get(), 0, sizeof(COMBI_EX));
    std::memset(global.get(), 0, sizeof(tagN6GlobalParam));
    global->b[GlobalOfs::Filter] = 0x0F;
    SetGlobalMaxVoices(*global, uint16_t(voices));
    SetGlobalMasterTune(*global, 44000);
    for (int t = 0; t < CN6TG::kTimbres; ++t) {
        TIMBRE& tb = CombiExTimbre(*sound, t);
        n6bench::PlayingTimbre(tb, t);
        SetTimbrePan(tb, 50);
        tb.b[TimbreOfs::Receive] = 0x0F;
        SetTimbreOff(tb, t >= 4);
        SetUpProgram(CombiExProg(*sound, t), t * 16);
    }
    CN6TG tg;
    tg.SetSampleRate(31250.0f);
    tg.SetDataPtr(sound.get(), global.get());
    tg.UpdateVoiceNum();
    tg.SetRenderer(renderer);
    if (!CN6TG::IsPcmDataLoaded()) {
        state.SkipWithError("no sample data in the bundle");
        return;
    }
    for (int v = 0; v < voices; ++v) tg.MidiEvents(uint8_t(0x90 | (v % 4)), uint8_t(36 + v * 2), 100, 0);
    std::vector<std::vector<float>> buffers(CN6TG::kOutputs, std::vector<float>(32));
    std::vector<float*> outs;
    for (auto& b : buffers) outs.push_back(b.data());
    for (int i = 0; i < 10; ++i) tg.ProcessReplacing(nullptr, outs.data(), 32);
    int64_t samples = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) tg.ProcessReplacing(nullptr, outs.data(), 32);
        samples += 3200;
        benchmark::DoNotOptimize(buffers[0].data());
    }
    state.counters["voices"] = tg.GetActiveVoiceCount();
    state.counters["realtime"] = n6bench::RealtimeCounter(double(samples) / 31250.0);
    state.counters["per_voice_sample"] = benchmark::Counter(double(samples) * tg.GetActiveVoiceCount(),
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    CN6TG::SetPcmDataDirectory(nullptr);
}
BENCHMARK(BM_ToneGeneratorChord)
    ->ArgNames({"voices", "renderer"})
    ->ArgsProduct({{8, 16, 32}, {-1, 0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
