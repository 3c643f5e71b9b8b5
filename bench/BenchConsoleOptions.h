// Whether the benchmarks report on the console and how that report looks,
// decided from the same flags and environment variables as Google
// Benchmark's own reporters: --benchmark_format (BENCHMARK_FORMAT; "console",
// the default, else json or csv, which the library's own reporter writes),
// --benchmark_color (BENCHMARK_COLOR; "auto", the default, colours only a
// terminal) and --benchmark_counters_tabular (BENCHMARK_COUNTERS_TABULAR).
// A reporter of our own starts from the library's defaults, which colour
// every output, a file or pipe too.
#pragma once

#include <string>
#include <vector>

struct BenchConsoleOptions {
    bool console = true;  // the console report, ours; else the library's own in the format asked for
    bool color = false;
    bool tabular = false;

    // `args`: the command line before the library takes its flags out; the
    // last value of a flag counts.
    static BenchConsoleOptions Decide(const std::vector<std::string>& args, const char* envFormat,
                                      const char* envColor, const char* envTabular, bool colourTerminal);
    // Standard output is a terminal that shows colour.
    static bool ColourTerminal();
};
