// The bank chunk a host asks for at every save and autosave, through the
// plug-in's public interface: asked again with nothing changed since (the
// target is under 1 ms), and after one parameter change, which compresses
// the whole state anew.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "tools/host/VstHost.h"

namespace {

struct LoadedPlugin {
    n6host::VstHost host;
    bool ok = false;
    LoadedPlugin() {
        std::string why;
        ok = host.Load(N6VX_BENCH_PLUGIN, &why);
        if (ok) host.Dispatch(vst::effOpen);
    }
    intptr_t BankChunk() {
        void* data = nullptr;
        const intptr_t size = host.Dispatch(vst::effGetChunk, 0, 0, &data);
        benchmark::DoNotOptimize(data);
        return data ? size : 0;
    }
};

void BM_BankChunkUnchanged(benchmark::State& state) {
    LoadedPlugin plugin;
    if (!plugin.ok || plugin.BankChunk() <= 0) {
        state.SkipWithError("no bank chunk");
        return;
    }
    for (auto _ : state) plugin.BankChunk();
    state.counters["chunk_bytes"] = double(plugin.BankChunk());
}
BENCHMARK(BM_BankChunkUnchanged)->Unit(benchmark::kMicrosecond);

void BM_BankChunkAfterChange(benchmark::State& state) {
    LoadedPlugin plugin;
    if (!plugin.ok || plugin.BankChunk() <= 0) {
        state.SkipWithError("no bank chunk");
        return;
    }
    vst::AEffect* e = plugin.host.Effect();
    int step = 0;
    for (auto _ : state) {
        // The master volume, a different value each round.
        e->setParameter(e, 0, float(step++ % 100) / 100.0f);
        plugin.BankChunk();
    }
}
BENCHMARK(BM_BankChunkAfterChange)->Unit(benchmark::kMillisecond);

}  // namespace
