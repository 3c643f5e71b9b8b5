// n6vx-bench --against: which arguments are its own, what it reads from the
// benchmark library's JSON report, the round-by-round comparison, and what
// it runs of two programs.
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "bench/BenchAgainst.h"
#include "tests/support/TestEnv.h"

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
        {{"--against=/bin/sh", "--against", "/bin/true"}, false, "", 0, {}, "given twice: '/bin/sh' and '/bin/true'"},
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

// A stand-in for a build's n6vx-bench: it lists the names of `times` (in
// nanoseconds), and run, logs its path to `log` and writes a report of them
// where --benchmark_out says.
void WriteFakeBench(const std::string& path, const BenchAgainst::Times& times, const std::string& log) {
    std::string names, report;
    for (const auto& [name, ns] : times) {
        names += " " + name;
        report += std::string(report.empty() ? "" : ",") + "{\"name\": \"" + name +
                  "\", \"run_type\": \"iteration\", \"cpu_time\": " + std::to_string(ns) +
                  ", \"time_unit\": \"ns\"}";
    }
    n6test::WriteFile(path + ".json", "{\"benchmarks\": [" + report + "]}\n");
    n6test::WriteFile(path, "#!/bin/sh\n"
                            "for a; do\n"
                            "  case \"$a\" in\n"
                            "    --benchmark_list_tests=true) printf '%s\\n'" + names + "; exit 0 ;;\n"
                            "    --benchmark_out=*) out=\"${a#--benchmark_out=}\" ;;\n"
                            "  esac\n"
                            "done\n"
                            "echo \"$0\" >>" + n6test::Quote(log) + "\n"
                            "cp " + n6test::Quote(path + ".json") + " \"$out\"\n");
    chmod(path.c_str(), 0755);
}

// The text of the table's row for `name` ("" when there is none).
std::string Row(const std::string& table, const std::string& name) {
    const size_t at = ("\n" + table).find("\n" + name + " ");
    return at == std::string::npos ? "" : table.substr(at, table.find('\n', at) - at);
}

TEST(BenchAgainst, NamesRowsOneBuildLacksAndRefusesAnotherProgramBeforeAnyRound) {
    const std::string dir = n6test::MakeTempDir("against");
    const std::string self = dir + "/this-bench", older = dir + "/older-bench", log = dir + "/runs.log";
    // The older build lacks BM_New and still has BM_Old.
    WriteFakeBench(self, {{"BM_Both", 120}, {"BM_New", 5000}}, log);
    WriteFakeBench(older, {{"BM_Both", 240}, {"BM_Old", 7e6}}, log);
    const std::string n6vx = n6test::SourcePath() + "/n6vx";
    struct Case {
        std::string other;
        int status;
        std::vector<std::vector<std::string>> rows;  // a name, then what its row shows
        std::string complaint;                       // on standard error
    } cases[] = {
        {older,
         0,
         {{"BM_Both", "120.0 ns", "240.0 ns", "0.500"},
          {"BM_New", "5.000 us", "missing in the other build"},
          {"BM_Old", "7.000 ms", "missing in this build"}},
         ""},
        // ./n6vx itself answers with its usage and exit status 2; a program
        // that lists nothing is no n6vx-bench either. Neither build runs.
        {n6vx, 2, {}, "n6vx-bench: --against: " + n6vx + " is not a n6vx-bench"},
        {"/bin/true", 2, {}, "n6vx-bench: --against: /bin/true is not a n6vx-bench (it listed no benchmarks)"},
    };
    for (const Case& c : cases) {
        n6test::WriteFile(log, "");
        std::vector<std::string> args = {"--against=" + c.other, "--against_rounds=1"};
        BenchAgainst against;
        std::string why;
        ASSERT_TRUE(against.Take(&args, &why)) << why;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int status = -1;
        // Run holds the thread that calls it (and what it starts) to one
        // core; on a thread of its own it leaves this program's cores alone.
        std::thread([&] { status = against.Run(self, args); }).join();
        const std::string table = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status) << c.other << "\n" << table << err;
        EXPECT_NE(err.find(c.complaint), std::string::npos) << c.other << "\n" << err;
        EXPECT_EQ(table.find(" 0.0 ns"), std::string::npos) << table;
        for (const auto& row : c.rows) {
            const std::string text = Row(table, row[0]);
            for (size_t i = 1; i < row.size(); ++i) {
                EXPECT_NE(text.find(row[i]), std::string::npos) << row[i] << " in\n" << table;
            }
        }
        // One round: this build, then the other; refused, neither ran and no table came.
        EXPECT_EQ(n6test::ReadFile(log), c.status == 0 ? self + "\n" + c.other + "\n" : "") << c.other;
        if (c.status != 0) {
            EXPECT_EQ(table, "") << c.other;
        }
    }
}

}  // namespace
