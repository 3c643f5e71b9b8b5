// n6vx-bench --against: which arguments are its own, what it reads from the
// benchmark library's JSON report, and the round-by-round comparison.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bench/BenchAgainst.h"

namespace {

TEST(BenchAgainst, TakesItsOwnFlagsAndLeavesTheRestToBothPrograms) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string other;  // when ok
        int rounds;
        std::vector<std::string> rest;
        std::string why;  // part of the complaint when not ok
    } cases[] = {
        {{"--benchmark_filter=Fx"}, true, "", 5, {"--benchmark_filter=Fx"}, ""},
        {{"--against=/bin/sh", "--benchmark_min_time=0.1"}, true, "/bin/sh", 5, {"--benchmark_min_time=0.1"}, ""},
        {{"--against", "/bin/sh", "--against_rounds=12"}, true, "/bin/sh", 12, {}, ""},
        {{"--against"}, false, "", 0, {}, "needs another build's n6vx-bench"},
        {{"--against="}, false, "", 0, {}, "needs another build's n6vx-bench"},
        {{"--against", "", "--benchmark_filter=Fx"}, false, "", 0, {}, "needs another build's n6vx-bench"},
        {{"--against=/nonexistent/n6vx-bench"}, false, "", 0, {}, "is not a program that can run"},
        {{"--against=/bin/sh", "--against_rounds=0"}, false, "", 0, {}, "from 1 to 1000, not '0'"},
        {{"--against=/bin/sh", "--against_rounds=3x"}, false, "", 0, {}, "not '3x'"},
        {{"--against_rounds=3"}, false, "", 0, {}, "goes with --against"},
    };
    for (const Case& c : cases) {
        std::string what;
        for (const std::string& a : c.args) what += a + " ";
        std::vector<std::string> args = c.args;
        BenchAgainst against;
        std::string why;
        ASSERT_EQ(against.Take(&args, &why), c.ok) << what << why;
        if (!c.ok) {
            EXPECT_NE(why.find(c.why), std::string::npos) << what << why;
            continue;
        }
        EXPECT_EQ(against.Asked(), !c.other.empty()) << what;
        EXPECT_EQ(against.Other(), c.other) << what;
        EXPECT_EQ(against.Rounds(), c.rounds) << what;
        EXPECT_EQ(args, c.rest) << what;
    }
}

// The library's JSON report as n6vx-bench writes it with --benchmark_out
// (shortened): runs of two benchmarks in different units, an aggregate of
// repetitions, and a benchmark that could not run here.
const char kReport[] = R"({
  "context": {
    "caches": [
      {"type": "Data", "level": 1, "size": 49152, "num_sharing": 1}
    ],
    "library_build_type": "debug"
  },
  "benchmarks": [
    {
      "name": "BM_FsConverter/rate:44100/outputs:2",
      "run_name": "BM_FsConverter/rate:44100/outputs:2",
      "run_type": "iteration",
      "iterations": 7254,
      "real_time": 6.3582264957301768e+03,
      "cpu_time": 1.7611305486628057e+03,
      "time_unit": "ns",
      "realtime": 6.5923433859450579e+03
    },
    {
      "name": "BM_FsConverter/rate:44100/outputs:2_mean",
      "run_name": "BM_FsConverter/rate:44100/outputs:2",
      "run_type": "aggregate",
      "aggregate_name": "mean",
      "cpu_time": 1.7463560104769781e+03,
      "time_unit": "ns"
    },
    {
      "name": "BM_ToneGeneratorChord/voices:32/renderer:2",
      "run_name": "BM_ToneGeneratorChord/voices:32/renderer:2",
      "run_type": "iteration",
      "error_occurred": true,
      "error_message": "this block renderer does not run here {\"quoted\"}",
      "iterations": 0,
      "cpu_time": 0.0000000000000000e+00,
      "time_unit": "ms"
    },
    {
      "name": "BM_ToneGeneratorChord/voices:32/renderer:1",
      "run_name": "BM_ToneGeneratorChord/voices:32/renderer:1",
      "run_type": "iteration",
      "iterations": 131,
      "cpu_time": 4.2500000000000000e-01,
      "time_unit": "ms",
      "voices": 3.2000000000000000e+01
    }
  ]
}
)";

TEST(BenchAgainst, ReadsTheProcessorTimeOfEveryRunThatRan) {
    const BenchAgainst::Times times = BenchAgainst::ReadReport(kReport);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_EQ(times[0].first, "BM_FsConverter/rate:44100/outputs:2");
    EXPECT_DOUBLE_EQ(times[0].second, 1761.1305486628057);
    EXPECT_EQ(times[1].first, "BM_ToneGeneratorChord/voices:32/renderer:1");
    EXPECT_DOUBLE_EQ(times[1].second, 425000.0);
    EXPECT_TRUE(BenchAgainst::ReadReport("").empty());
    EXPECT_TRUE(BenchAgainst::ReadReport("{\"benchmarks\": [").empty());
}

TEST(BenchAgainst, ComparesTheBuildsRoundByRound) {
    // Two rounds; a round's repetitions count as their mean; a benchmark the
    // other build did not run has no ratio.
    const std::vector<BenchAgainst::Times> mine = {{{"A", 100}, {"B", 300}, {"B", 100}, {"C", 5}},
                                                   {{"A", 110}, {"B", 190}, {"C", 5}}};
    const std::vector<BenchAgainst::Times> theirs = {{{"A", 100}, {"B", 100}}, {{"A", 100}, {"B", 200}}};
    const std::string table = BenchAgainst::Table(mine, theirs);
    struct Row {
        const char* name;
        double median, lowest, highest, best;
    } rows[] = {{"A", 1.05, 1.0, 1.1, 1.0}, {"B", 1.475, 0.95, 2.0, 1.9}};
    for (const Row& r : rows) {
        const size_t at = table.find(std::string("\n") + r.name + " ");
        ASSERT_NE(at, std::string::npos) << table;
        char mineTime[16], mineUnit[8], theirTime[16], theirUnit[8];
        double median = 0, lowest = 0, highest = 0, best = 0;
        ASSERT_EQ(std::sscanf(table.c_str() + at + 2, "%15s %7s %15s %7s %lf %lf %lf %lf", mineTime, mineUnit,
                              theirTime, theirUnit, &median, &lowest, &highest, &best),
                  8)
            << table;
        EXPECT_NEAR(median, r.median, 1e-3) << r.name;
        EXPECT_NEAR(lowest, r.lowest, 1e-3) << r.name;
        EXPECT_NEAR(highest, r.highest, 1e-3) << r.name;
        EXPECT_NEAR(best, r.best, 1e-3) << r.name;
    }
    const size_t c = table.find("\nC ");
    ASSERT_NE(c, std::string::npos) << table;
    EXPECT_NE(table.find(" - ", c), std::string::npos) << table;
}

}  // namespace
