// What every host scan pays, each run in a fresh process: loading the
// module (dlopen), the first instance (entry and open) and, after it closed,
// a second one in the same process. Targets on a quiet machine: dlopen
// under 10 ms, a first instance under 15 ms. The time shown is wall clock;
// "cpu_ms" is the probe's processor time, steadier on a busy machine.
#include <benchmark/benchmark.h>

#include "bench/BenchProbe.h"

namespace {

void BM_LoadModule(benchmark::State& state) {
    n6bench::RunProbeIterations(state, {"load", N6VX_BENCH_PLUGIN}, {}, "dlopen_ms", {"dlopen_cpu_ms"});
}
BENCHMARK(BM_LoadModule)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LoadFirstInstance(benchmark::State& state) {
    n6bench::RunProbeIterations(state, {"load", N6VX_BENCH_PLUGIN}, {}, "first_instance_ms",
                                {"first_instance_cpu_ms", "second_instance_ms", "close_ms", "dlclose_ms"});
}
BENCHMARK(BM_LoadFirstInstance)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
