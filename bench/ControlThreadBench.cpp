// The audio thread beside a busy host: the built plug-in, loaded as a host
// loads it, renders 512-frame blocks at 44.1 kHz in real time while a second
// thread changes programs and restores bank and program chunks through the
// dispatcher back to back, or saves chunks back to back. Every block is timed
// (its events and its rendering); the counters give the worst block, the 99th
// percentile and the blocks over their budget, in milliseconds. The target:
// the worst block within a quarter of the budget (2.9 ms) on a quiet machine. The audio
// thread runs at real-time priority, as hosts run theirs, where the system
// allows it ("rt" is 1 then). The quiet case runs the same blocks with no
// control thread, for comparison.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "bench/RealtimePriority.h"
#include "compat/vst/VstAbi.h"
#include "tests/support/EffectCalls.h"
#include "tests/support/OneMidiEvent.h"

namespace {

using n6bench::RealtimePriority;
using n6test::Dispatch;
using n6test::OpenAndSwitchOn;
using n6test::OneMidiEvent;
using n6test::SavedChunk;
using Clock = std::chrono::steady_clock;
using Entry = vst::AEffect* (*)(vst::HostCallback);

constexpr int kFrames = 512;
constexpr float kRate = 44100.0f;
constexpr int kBlocks = 1500;
constexpr double kBudgetMs = 1000.0 * kFrames / kRate;

intptr_t HostCallback(vst::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == vst::audioMasterVersion ? 2400 : 0;
}

void BM_BlocksBesideControlThread(benchmark::State& state) {
    // 0: no control thread; 1: program changes and chunk restores; 2: the
    // host saving chunks back to back (bank chunks, now and then a program
    // chunk), as hosts do for their undo history and autosave.
    const bool control = state.range(0) != 0;
    const bool saves = state.range(0) == 2;
    void* module = dlopen(N6VX_BENCH_PLUGIN, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!module) {
        state.SkipWithError("the plug-in does not load");
        return;
    }
    auto entry = reinterpret_cast<Entry>(dlsym(module, "VSTPluginMain"));
    vst::AEffect* e = entry ? entry(&HostCallback) : nullptr;
    if (!e) {
        state.SkipWithError("the plug-in makes no instance");
        return;
    }
    OpenAndSwitchOn(e, kRate, kFrames);

    const std::vector<char> bank = SavedChunk(e, false);
    const std::vector<char> program = SavedChunk(e, true);
    std::vector<float> buf(static_cast<size_t>(e->numOutputs) * kFrames);
    std::vector<float*> outs(static_cast<size_t>(e->numOutputs));
    for (int c = 0; c < e->numOutputs; ++c) outs[static_cast<size_t>(c)] = buf.data() + c * kFrames;
    std::vector<double> times(kBlocks);

    for (auto _ : state) {
        std::atomic<bool> stop{false};
        std::atomic<long> changes{0};
        std::thread host;
        if (saves)
            host = std::thread([&] {
                for (long i = 0; !stop.load(std::memory_order_relaxed); ++i) {
                    void* data = nullptr;
                    Dispatch(e, vst::effGetChunk, i % 4 == 3 ? 1 : 0, 0, &data);
                    changes.fetch_add(1, std::memory_order_relaxed);
                }
            });
        else if (control)
            host = std::thread([&] {
                for (long i = 0; !stop.load(std::memory_order_relaxed); ++i) {
                    Dispatch(e, vst::effSetProgram, 0, static_cast<intptr_t>((i * 37) % 100));
                    if (i % 4 == 1 && !bank.empty())
                        Dispatch(e, vst::effSetChunk, 0, static_cast<intptr_t>(bank.size()),
                                 const_cast<char*>(bank.data()));
                    if (i % 4 == 3 && !program.empty())
                        Dispatch(e, vst::effSetChunk, 1, static_cast<intptr_t>(program.size()),
                                 const_cast<char*>(program.data()));
                    changes.fetch_add(1, std::memory_order_relaxed);
                }
            });

        // The host's audio thread: one block per period, a note held and
        // moved now and then so voices sound through the loads.
        RealtimePriority priority;
        auto due = Clock::now();
        for (int b = 0; b < kBlocks; ++b) {
            std::this_thread::sleep_until(due);
            due += std::chrono::microseconds(static_cast<long>(kBudgetMs * 1000.0));
            const int key = 48 + (b / 8) % 24;
            OneMidiEvent on(0x90, key, 100);
            OneMidiEvent off(0x80, 48 + (b / 8 + 23) % 24, 0);
            const auto start = Clock::now();
            if (b % 8 == 0) {
                Dispatch(e, vst::effProcessEvents, 0, 0, off.List());
                Dispatch(e, vst::effProcessEvents, 0, 0, on.List());
            }
            e->processReplacing(e, nullptr, outs.data(), kFrames);
            times[static_cast<size_t>(b)] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            benchmark::DoNotOptimize(buf[0]);
        }
        stop = true;
        if (host.joinable()) host.join();

        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        state.counters["worst_ms"] = sorted.back();
        state.counters["worst_at"] = static_cast<double>(std::max_element(times.begin(), times.end()) - times.begin());
        state.counters["p99_ms"] = sorted[static_cast<size_t>(kBlocks * 99 / 100)];
        state.counters["budget_ms"] = kBudgetMs;
        state.counters["over_budget"] = static_cast<double>(
            std::count_if(times.begin(), times.end(), [](double t) { return t > kBudgetMs; }));
        state.counters["over_quarter"] = static_cast<double>(
            std::count_if(times.begin(), times.end(), [](double t) { return t > kBudgetMs / 4.0; }));
        state.counters["host_calls"] = static_cast<double>(changes.load());
        state.counters["rt"] = priority.On() ? 1 : 0;
    }

    Dispatch(e, vst::effMainsChanged, 0, 0);
    Dispatch(e, vst::effClose);
}
BENCHMARK(BM_BlocksBesideControlThread)
    ->ArgName("control")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
