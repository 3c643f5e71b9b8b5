// The editor as a host on X shows it, each run in a fresh process with an
// X server of the benchmarks' own:
// - the first open: the open call and the host's next idle (the time
//   shown); "first_screen_cpu_ms" adds the editor's first passes, which
//   build what the first screen shows; "editor_rss_mib" is the memory it
//   added once settled;
// - the editor at rest, idled at 60 Hz for 5 s: "idle_core_percent" of one
//   core in the plug-in's process, "idle_call_core_percent" the part of it
//   spent inside the idle calls (the editor's own), "xserver_core_percent"
//   in the server,
//   "loop_core_percent" what the same loop costs with the editor closed and
//   "idle_call_floor_core_percent" what its idle calls, which then do
//   nothing, are charged (on a virtual machine waking is dear, and the
//   first call after it pays); the time shown is the process's processor
//   time over the 5 s.
// Targets on a quiet machine: first open under 50 ms and +12 MB, at rest
// under 0.2% of a core.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchProbe.h"

namespace {

void EditorProbe(benchmark::State& state, const char* seconds, const std::string& figure,
                 const std::vector<std::string>& counters) {
    const n6bench::BenchXServer& server = n6bench::XServer();
    if (server.display.empty()) {
        state.SkipWithError("no X server (Xvfb) to open the editor on");
        return;
    }
    n6bench::RunProbeIterations(state, {"editor", N6VX_BENCH_PLUGIN, seconds},
                                {"DISPLAY=" + server.display, "N6VX_PROBE_XSERVER_PID=" + std::to_string(server.pid)},
                                figure, counters);
}

void BM_EditorFirstOpenFreshProcess(benchmark::State& state) {
    EditorProbe(state, "0", "first_open_ms", {"first_open_cpu_ms", "first_screen_cpu_ms", "editor_rss_mib"});
}
BENCHMARK(BM_EditorFirstOpenFreshProcess)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EditorAtRestUnderX(benchmark::State& state) {
    EditorProbe(state, "5", "rest_cpu_ms", {"idle_core_percent", "idle_call_core_percent", "xserver_core_percent", "loop_core_percent",
                                             "idle_call_floor_core_percent"});
}
BENCHMARK(BM_EditorAtRestUnderX)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
