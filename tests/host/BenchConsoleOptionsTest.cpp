// How ./n6vx bench shows its report: colour only where the flags or the
// environment ask for it, or on a terminal when they leave it to "auto".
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
        const BenchConsoleOptions o = BenchConsoleOptions::Decide(c.args, c.envColor, c.envTabular, c.terminal);
        std::string what;
        for (const std::string& a : c.args) what += a + " ";
        what += std::string("color env ") + (c.envColor ? c.envColor : "-") + ", tabular env " +
                (c.envTabular ? c.envTabular : "-") + (c.terminal ? ", a terminal" : ", not a terminal");
        EXPECT_EQ(o.color, c.color) << what;
        EXPECT_EQ(o.tabular, c.tabular) << what;
    }
}

}  // namespace
