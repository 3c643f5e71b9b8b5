// How ./n6vx bench shows its report: its own console report unless another
// format is asked for, colour only where the flags or the environment ask
// for it, or on a terminal when they leave it to "auto".
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bench/BenchConsoleOptions.h"

namespace {

TEST(BenchConsole, ColourOnlyWhereAskedOrOnATerminal) {
    struct Case {
        std::vector<std::string> args;
        const char* envColor;
        const char* envTabular;
        bool terminal;
        bool color;
        bool tabular;
    } cases[] = {
        {{}, nullptr, nullptr, false, false, false},  // into a file or a pipe
        {{}, nullptr, nullptr, true, true, false},
        {{"--benchmark_color=false"}, nullptr, nullptr, true, false, false},
        {{"--benchmark_color=no"}, nullptr, nullptr, true, false, false},
        {{"--benchmark_color=0"}, nullptr, nullptr, true, false, false},
        {{"--benchmark_color=true"}, nullptr, nullptr, false, true, false},
        {{"--benchmark_color=auto"}, "true", nullptr, false, false, false},
        {{}, "false", nullptr, true, false, false},
        {{}, "yes", nullptr, false, true, false},
        // The last of a flag counts.
        {{"--benchmark_color=true", "--benchmark_filter=x", "--benchmark_color=false"}, nullptr, nullptr, true, false,
         false},
        {{"--benchmark_counters_tabular"}, nullptr, nullptr, false, false, true},
        {{"--benchmark_counters_tabular=true"}, nullptr, nullptr, false, false, true},
        {{"--benchmark_counters_tabular=false"}, nullptr, "true", false, false, false},
        {{}, nullptr, "1", false, false, true},
    };
    for (const Case& c : cases) {
        const BenchConsoleOptions o =
            BenchConsoleOptions::Decide(c.args, nullptr, c.envColor, c.envTabular, c.terminal);
        std::string what;
        for (const std::string& a : c.args) what += a + " ";
        what += std::string("color env ") + (c.envColor ? c.envColor : "-") + ", tabular env " +
                (c.envTabular ? c.envTabular : "-") + (c.terminal ? ", a terminal" : ", not a terminal");
        EXPECT_TRUE(o.console) << what;
        EXPECT_EQ(o.color, c.color) << what;
        EXPECT_EQ(o.tabular, c.tabular) << what;
    }
}

// JSON or CSV asked for, by flag or by BENCHMARK_FORMAT, goes to the
// library's own reporter; the flag is read before the library takes it out.
TEST(BenchConsole, AnotherFormatKeepsTheLibrarysReporter) {
    struct Case {
        std::vector<std::string> args;
        const char* envFormat;
        bool console;
    } cases[] = {
        {{}, nullptr, true},
        {{"--benchmark_format=console"}, nullptr, true},
        {{"--benchmark_format=json"}, nullptr, false},
        {{"--benchmark_filter=Fx", "--benchmark_format=csv"}, nullptr, false},
        {{}, "json", false},
        {{"--benchmark_format=console"}, "csv", true},
        // The last of a flag counts.
        {{"--benchmark_format=json", "--benchmark_format=console"}, nullptr, true},
        {{"--benchmark_format=console", "--benchmark_format=json"}, nullptr, false},
    };
    for (const Case& c : cases) {
        std::string what;
        for (const std::string& a : c.args) what += a + " ";
        what += std::string("format env ") + (c.envFormat ? c.envFormat : "-");
        EXPECT_EQ(BenchConsoleOptions::Decide(c.args, c.envFormat, nullptr, nullptr, true).console, c.console)
            << what;
    }
}

}  // namespace
