// The one entry of n6vx-bench; the other files in this folder register
// benchmarks, but for BenchConsoleOptions, which decides whether the console
// report is coloured, and BenchAgainst, which runs this build beside another
// (--against). On the console a realtime factor reads as one: a plain
// number of seconds of audio per second of work ("realtime=163.2x"), not a rate.
#include <benchmark/benchmark.h>

#include "bench/BenchAgainst.h"
#include "bench/BenchConsoleOptions.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

class RealtimeConsoleReporter : public benchmark::ConsoleReporter {
public:
    explicit RealtimeConsoleReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        std::vector<Run> shown = reports;
        for (Run& run : shown) {
            auto it = run.counters.find("realtime");
            if (it == run.counters.end()) continue;
            // The counter has already been divided by the run's time.
            char text[48];
            std::snprintf(text, sizeof text, "realtime=%.1fx", static_cast<double>(it->second.value));
            run.report_label = run.report_label.empty() ? text : run.report_label + " " + text;
            run.counters.erase(it);
        }
        ConsoleReporter::ReportRuns(shown);
    }
};

// This program's own path, for running it again beside another build.
std::string OwnPath(const char* argv0) {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, size_t(n)) : std::string(argv0);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    BenchAgainst against;
    std::string why;
    if (!against.Take(&args, &why)) {
        std::fprintf(stderr, "n6vx-bench: %s\n", why.c_str());
        return 2;
    }
    // With --against, the help and the check of the other flags are this
    // program's own, run again without it.
    if (against.Asked()) return against.Run(OwnPath(argv[0]), args);
    for (const std::string& a : args)
        if (a == "--help")
            std::printf("n6vx-bench [--against=OTHER_N6VX_BENCH [--against_rounds=N]] [the flags below]\n"
                        "  --against runs the benchmarks of this program and of OTHER (another build's\n"
                        "  n6vx-bench) in turns on one core, N rounds (5), and prints their processor\n"
                        "  times and this/other; without --benchmark_filter it runs the voice renderers,\n"
                        "  the converter and the full load (%s)\n\n",
                        BenchAgainst::kDefaultFilter);
    // Read before the library takes its flags out of the command line.
    const BenchConsoleOptions shown = BenchConsoleOptions::Decide(
        std::vector<std::string>(argv + 1, argv + argc), std::getenv("BENCHMARK_FORMAT"),
        std::getenv("BENCHMARK_COLOR"), std::getenv("BENCHMARK_COUNTERS_TABULAR"),
        BenchConsoleOptions::ColourTerminal());
    benchmark::Initialize(&argc, argv);
    // A wrong command line exits 2, as every other command does.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    // Another format asked for (json, csv) keeps the library's own reporter.
    if (shown.console) {
        int options = 0;
        if (shown.color) options |= benchmark::ConsoleReporter::OO_Color;
        if (shown.tabular) options |= benchmark::ConsoleReporter::OO_Tabular;
        RealtimeConsoleReporter reporter(static_cast<benchmark::ConsoleReporter::OutputOptions>(options));
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
