// The one entry of n6vx-bench; every other file in this folder only registers
// benchmarks.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
