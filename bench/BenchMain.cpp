// The one entry of n6vx-bench; the other files in this folder register
// benchmarks, but for BenchConsoleOptions, which decides whether the console
// report is coloured. On the console a realtime factor reads as one: a plain
// number of seconds of audio per second of work ("realtime=163.2x"), not a rate.
#include <benchmark/benchmark.h>

#include "bench/BenchConsoleOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

}  // namespace

int main(int argc, char** argv) {
    // Read before the library takes its flags out of the command line.
    const BenchConsoleOptions shown = BenchConsoleOptions::Decide(
        std::vector<std::string>(argv + 1, argv + argc), std::getenv("BENCHMARK_COLOR"),
        std::getenv("BENCHMARK_COUNTERS_TABULAR"), BenchConsoleOptions::ColourTerminal());
    benchmark::Initialize(&argc, argv);
    // A wrong command line exits 2, as every other command does.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    // Another format asked for (json, csv) keeps the library's own reporter.
    bool console = true;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_format=", 19) == 0) console = std::strcmp(argv[i] + 19, "console") == 0;
    if (console) {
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
