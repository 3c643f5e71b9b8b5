// Effect processors at full load: every slot of all ten processors runs a
// reverb on a signal that never lets it sleep. Reported as realtime factors
// (seconds of audio rendered per second of wall time).
#include "engine/fx/CN6fx.h"
#include "engine/fx/CN6fx001Dsp.h"
#include "engine/fx/CN6fx004Dsp.h"

#include "bench/BenchRig.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kFrames = 32;
constexpr double kBlockSeconds = kFrames / 31250.0;
constexpr int kProcessors = 10;  // one master, nine insert

struct Rig {
    std::unique_ptr<CN6fx> fx[kProcessors];
    float in[kProcessors][4][kFrames];
    float out[kProcessors][4][kFrames];
    float* pin[kProcessors][4];
    float* pout[kProcessors][4];
    unsigned seed = 1;

    explicit Rig(int count)
    {
        for (int p = 0; p < count; ++p) {
            fx[p] = std::make_unique<CN6fx>();
            // Master: parallel; inserts: series insert as for non-drum programs.
            fx[p]->SetParameter(2, 8, p == 0 ? 0 : 2, 0);
            fx[p]->SetParameter(2, 0, 1 + p % 6, 0);
            fx[p]->SetParameter(2, 1, 1 + (p + 3) % 6, 0);
            fx[p]->SetParameter(2, 6, 129, 0);
            fx[p]->SetParameter(2, 7, 229, 0);
            for (int c = 0; c < 4; ++c) {
                pin[p][c] = in[p][c];
                pout[p][c] = out[p][c];
            }
            Fill(p);
            for (int i = 0; i < 40; ++i) fx[p]->processReplacing(pin[p], pout[p], kFrames, 1);
            for (int slot = 0; slot < 2; ++slot) {
                fx[p]->SetParameter(slot, 5, 1, 0);
                fx[p]->SetParameter(slot, 3, 50, 0);
                fx[p]->SetParameter(slot, 20, 90, 0);  // long reverb time
            }
        }
    }
    void Fill(int p)
    {
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i < kFrames; ++i) {
                seed = seed * 1664525u + 1013904223u;
                in[p][c][i] = (static_cast<int>(seed >> 9) - (1 << 22)) * (0.25f / (1 << 22));
            }
    }
};

// Times the first processor of the rig block by block.
void MeasureFirst(benchmark::State& state, Rig& rig)
{
    for (auto _ : state) {
        rig.fx[0]->processReplacing(rig.pin[0], rig.pout[0], kFrames, 1);
        benchmark::DoNotOptimize(rig.out[0][0][0]);
    }
    state.counters["realtime"] =
        n6bench::RealtimeCounter(kBlockSeconds * static_cast<double>(state.iterations()));
}

void BM_OneProcessorReverbs(benchmark::State& state)
{
    Rig rig(1);
    MeasureFirst(state, rig);
}
BENCHMARK(BM_OneProcessorReverbs);

// Both slots of the rig's first processor on one type in one routing: the
// type and routing changes complete, `setup` runs for each slot, then the
// effects fill up.
template <class Setup>
void PrepareType(Rig& rig, int type, int routing, Setup setup)
{
    rig.fx[0]->SetParameter(2, 8, static_cast<float>(routing), 0);
    rig.fx[0]->SetParameter(2, 0, static_cast<float>(type), 0);
    rig.fx[0]->SetParameter(2, 1, static_cast<float>(type), 0);
    for (int i = 0; i < 100; ++i) rig.fx[0]->processReplacing(rig.pin[0], rig.pout[0], kFrames, 1);
    for (int slot = 0; slot < 2; ++slot) setup(*rig.fx[0], slot);
    for (int i = 0; i < 100; ++i) rig.fx[0]->processReplacing(rig.pin[0], rig.pout[0], kFrames, 1);
}

// One processor with the same reverb type in both slots, in each routing:
// the cost of each reverb type at full load.
void BM_OneProcessorReverbType(benchmark::State& state)
{
    Rig rig(1);
    PrepareType(rig, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), [](CN6fx& fx, int slot) {
        fx.SetParameter(slot, 5, 1, 0);
        fx.SetParameter(slot, 20, 90, 0);
    });
    MeasureFirst(state, rig);
}
BENCHMARK(BM_OneProcessorReverbType)->ArgNames({"type", "routing"})->ArgsProduct({{1, 2, 3, 4, 5, 6}, {0, 2}});

// The same for every other type, every parameter at the type's defaults,
// switched on and half wet.
void BM_OneProcessorEffectType(benchmark::State& state)
{
    Rig rig(1);
    PrepareType(rig, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), [](CN6fx& fx, int slot) {
        fx.SetParameter(slot, 5, 1, 0);
        fx.SetParameter(slot, 3, 50, 0);
        fx.SetParameter(slot, 4, 50, 0);
    });
    MeasureFirst(state, rig);
}
BENCHMARK(BM_OneProcessorEffectType)
    ->ArgNames({"type", "routing"})
    ->ArgsProduct({{7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                    31, 32, 33, 34},
                   {0, 2}});

void BM_TenProcessorsReverbsWholeBlock(benchmark::State& state)
{
    Rig rig(kProcessors);
    for (auto _ : state) {
        for (int p = 0; p < kProcessors; ++p) rig.fx[p]->processReplacing(rig.pin[p], rig.pout[p], kFrames, 1);
        benchmark::DoNotOptimize(rig.out[kProcessors - 1][0][0]);
    }
    state.counters["realtime"] =
        n6bench::RealtimeCounter(kBlockSeconds * static_cast<double>(state.iterations()));
    // The same work shared out: what each of the ten processors manages.
    state.counters["realtime_per_processor"] =
        n6bench::RealtimeCounter(kProcessors * kBlockSeconds * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TenProcessorsReverbsWholeBlock);

// The same ten processors as the instrument runs them: the nine inserts as
// one batch (their reverbs side by side), then the master.
void BM_TenProcessorsReverbsBatched(benchmark::State& state)
{
    Rig rig(kProcessors);
    CN6fx* fx[kProcessors - 1];
    float** in[kProcessors - 1];
    float** out[kProcessors - 1];
    int on[kProcessors - 1];
    for (int p = 1; p < kProcessors; ++p) {
        fx[p - 1] = rig.fx[p].get();
        in[p - 1] = rig.pin[p];
        out[p - 1] = rig.pout[p];
        on[p - 1] = 1;
    }
    for (auto _ : state) {
        CN6fx::ProcessBatch(fx, in, out, on, kProcessors - 1, kFrames);
        rig.fx[0]->processReplacing(rig.pin[0], rig.pout[0], kFrames, 1);
        benchmark::DoNotOptimize(rig.out[kProcessors - 1][0][0]);
    }
    state.counters["realtime"] =
        n6bench::RealtimeCounter(kBlockSeconds * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TenProcessorsReverbsBatched);

}  // namespace

namespace {

// The processor's own cost (levels, mix, silence detection) around two
// pass-through slots.
void BM_OneProcessorNoEffect(benchmark::State& state)
{
    Rig rig(1);
    rig.fx[0]->SetParameter(2, 0, 0, 0);
    rig.fx[0]->SetParameter(2, 1, 0, 0);
    rig.fx[0]->processReplacing(rig.pin[0], rig.pout[0], kFrames, 1);
    MeasureFirst(state, rig);
}
BENCHMARK(BM_OneProcessorNoEffect);

}  // namespace

namespace {

// Reverb algorithms alone, `count` of them run together as the processors'
// batch runs them (count 1: one reverb on its own), on the scalar routine
// (route 0) or the vector forms (route 1). "realtime" counts the audio of
// one reverb, "per_reverb" that of all of them.
void BM_ReverbAlgorithms(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const bool reference = state.range(1) == 0;
    struct One {
        tagZ6idDspRam* ram = CN6fxDsp::AllocDspRam();
        std::unique_ptr<CN6fxDsp> dsp;
        float buf[2][kFrames] = {};
        float* ch[2] = { buf[0], buf[1] };
        ~One()
        {
            dsp.reset();
            CN6fxDsp::FreeDspRam(ram);
        }
    };
    std::vector<std::unique_ptr<One>> all;
    std::vector<tagN6fxJob> jobs;
    unsigned seed = 5;
    for (int k = 0; k < count; ++k) {
        auto one = std::make_unique<One>();
        if (k % 2) one->dsp = std::make_unique<CN6fx004Dsp>(one->ram, 1);
        else one->dsp = std::make_unique<CN6fx001Dsp>(one->ram, 1);
        CN6fxDsp& d = *one->dsp;
        d.SetRam(one->ram);
        d.Reset();
        d.OnFxChanged();
        for (int i = 3; i < 28; ++i) d.SetParameter(i, d.GetParameterDefault(i), 0);
        d.SetParameter(5, 1.0f, 0);
        d.SetParameter(20, d.RegulateParameter(20, 90), 0);
        jobs.push_back({ one->dsp.get(), one->ch, one->ch, kFrames, 0 });
        all.push_back(std::move(one));
    }
    // A second of noise, fed in block by block.
    std::vector<float> noise(31250 + kFrames);
    for (float& x : noise) {
        seed = seed * 1664525u + 1013904223u;
        x = (static_cast<int>(seed >> 9) - (1 << 22)) * (0.25f / (1 << 22));
    }
    size_t at = 0;
    CN6fxDsp::UseReferenceRoutines(reference);
    for (auto _ : state) {
        for (auto& one : all)
            for (int c = 0; c < 2; ++c) std::memcpy(one->buf[c], &noise[(at + 7 * c) % 31250], sizeof one->buf[c]);
        at = (at + kFrames) % 31250;
        CN6fxDsp::ProcessJobs(jobs.data(), count);
        benchmark::DoNotOptimize(all[0]->buf[0][0]);
    }
    CN6fxDsp::UseReferenceRoutines(false);
    state.counters["realtime"] = n6bench::RealtimeCounter(kBlockSeconds * static_cast<double>(state.iterations()));
    state.counters["per_reverb"] =
        n6bench::RealtimeCounter(count * kBlockSeconds * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ReverbAlgorithms)->ArgNames({ "count", "route" })->ArgsProduct({ { 1, 2, 4, 8 }, { 0, 1 } });

}  // namespace
