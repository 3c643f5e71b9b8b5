// n6vx-bench --against: which arguments are its own, what it reads from the
// benchmark library's JSON report, the round-by-round comparison, and what
// it runs of two programs.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/BenchAgainst.h"
#include "tests/support/TestEnv.h"

namespace {

TEST(BenchAgainst, TakesItsOwnFlagsAndLeavesTheRestToBothPrograms) {
    // A folder, and a file no one may run, are no programs.
    const std::string dir = n6test::MakeTempDir("take"), plain = dir + "/n6vx-bench";
    n6test::WriteFile(plain, "#!/bin/sh\n");
    chmod(plain.c_str(), 0644);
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
        {{"--against=" + dir}, false, "", 0, {}, "--against: " + dir + " is a folder, not a program that can run"},
        {{"--against", plain},
         false,
         "",
         0,
         {},
         "--against: " + plain + " is a file without execute permission, not a program that can run"},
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

// A stand-in for a build's n6vx-bench, answering as the benchmark library
// does: it lists the names of `times` its --benchmark_filter picks (all
// without one; none: "Failed to match ..." on standard error), and run, logs
// its path to `log` and reports their times (nanoseconds) where
// --benchmark_out says. A flag the library does not know is refused (exit
// 2); --help gives a usage line. `onList` and `onRun`, shell commands, come
// first when it lists and when it runs.
void WriteFakeBench(const std::string& path, const BenchAgainst::Times& times, const std::string& log,
                    const std::string& onList = "", const std::string& onRun = "") {
    // A line per benchmark: its name, a tab, its entry in the report.
    std::string table;
    for (const auto& [name, ns] : times)
        table += name + "\t{\"name\": \"" + name + "\", \"run_type\": \"iteration\", \"cpu_time\": " +
                 std::to_string(ns) + ", \"time_unit\": \"ns\"}\n";
    n6test::WriteFile(path + ".times", table);
    n6test::WriteFile(path, "#!/bin/sh\n"
                            "filter=. out= list=\n"
                            "for a; do\n"
                            "  case \"$a\" in\n"
                            "    --help) echo \"usage: $0 [--benchmark_filter=REGEX]\"; exit 0 ;;\n"
                            "    --benchmark_list_tests=true) list=1 ;;\n"
                            "    --benchmark_filter=*) filter=\"${a#--benchmark_filter=}\" ;;\n"
                            "    --benchmark_out=*) out=\"${a#--benchmark_out=}\" ;;\n"
                            "    --benchmark_*) ;;\n"
                            "    *) echo \"$0: error: unrecognized command-line flag: $a\" >&2; exit 2 ;;\n"
                            "  esac\n"
                            "done\n"
                            "if [ -n \"$list\" ]; then\n"
                            "  :; " + onList + "\n"
                            "fi\n"
                            "[ -z \"$out\" ] || : >\"$out\"\n"
                            "picked=$(awk -F '\\t' -v re=\"$filter\" '$1 ~ re' " +
                            n6test::Quote(path + ".times") + ")\n"
                            "if [ -z \"$picked\" ]; then\n"
                            "  echo \"Failed to match any benchmarks against regex: $filter\" >&2; exit 0\n"
                            "fi\n"
                            "if [ -n \"$list\" ]; then echo \"$picked\" | cut -f1; exit 0; fi\n"
                            ":; " + onRun + "\n"
                            "echo \"$0\" >>" + n6test::Quote(log) + "\n"
                            "entries=$(echo \"$picked\" | cut -f2 | paste -sd,)\n"
                            "printf '{\"benchmarks\": [%s]}\\n' \"$entries\" >\"$out\"\n");
    chmod(path.c_str(), 0755);
}

// What Run printed and returned, run on a thread of its own: it holds the
// thread that calls it (and what it starts) to one core, and so leaves this
// program's cores alone.
struct Outcome {
    int status = -1;
    std::string out, err;
};
Outcome RunAgainst(const BenchAgainst& against, const std::string& self, const std::vector<std::string>& args) {
    Outcome o;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::thread([&] { o.status = against.Run(self, args); }).join();
    o.out = testing::internal::GetCapturedStdout();
    o.err = testing::internal::GetCapturedStderr();
    return o;
}

BenchAgainst Against(std::vector<std::string>* args) {
    BenchAgainst against;
    std::string why;
    EXPECT_TRUE(against.Take(args, &why)) << why;
    return against;
}

// A stand-in's command that notes its process in `pidFile` and hangs.
std::string Hang(const std::string& pidFile) { return "echo $$ >" + n6test::Quote(pidFile) + "; exec sleep 600"; }

// Looks at `done` every hundredth of a second for a minute at most; whether
// it came true.
bool Within(const std::function<bool()>& done) {
    for (int tick = 0; tick < 6000; ++tick) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool Gone(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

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
    // Marked as a program, but none the system can start.
    const std::string text = dir + "/notes";
    n6test::WriteFile(text, "not a program\n");
    chmod(text.c_str(), 0755);
    const std::string n6vx = n6test::SourcePath() + "/n6vx";
    struct Case {
        std::string other;
        int status;
        std::vector<std::vector<std::string>> rows;  // a name, then what its row shows
        std::string complaint;                       // on standard error: the whole of it when refused
    } cases[] = {
        {older,
         0,
         {{"BM_Both", "120.0 ns", "240.0 ns", "0.500"},
          {"BM_New", "5.000 us", "missing in the other build"},
          {"BM_Old", "7.000 ms", "missing in this build"}},
         ""},
        // ./n6vx itself answers with its usage and exit status 2, which is
        // not shown; a program that lists nothing is no n6vx-bench either.
        // Neither build runs.
        {n6vx,
         2,
         {},
         "n6vx-bench: --against: " + n6vx +
             " is not a n6vx-bench (it failed when asked to list its benchmarks, exit status 2)\n"},
        {"/bin/true", 2, {}, "n6vx-bench: --against: /bin/true is not a n6vx-bench (it listed no benchmarks)\n"},
        {text, 2, {}, "n6vx-bench: --against: " + text + " could not be started (Exec format error)\n"},
    };
    for (const Case& c : cases) {
        n6test::WriteFile(log, "");
        std::vector<std::string> args = {"--against=" + c.other, "--against_rounds=1", "--benchmark_filter=^BM_"};
        const BenchAgainst against = Against(&args);
        const Outcome o = RunAgainst(against, self, args);
        const std::string& table = o.out;
        EXPECT_EQ(o.status, c.status) << c.other << "\n" << table << o.err;
        if (c.status != 0) {
            EXPECT_EQ(o.err, c.complaint) << c.other;
        }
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

TEST(BenchAgainst, RunsOnlyTheBuildsThatHaveWhatTheFilterPicks) {
    const std::string dir = n6test::MakeTempDir("picked");
    const std::string self = dir + "/this-bench", older = dir + "/older-bench", log = dir + "/runs.log";
    // Of the benchmarks run by default, only this build has the converter's.
    const std::string converter = "BM_FsConverter/rate:44100/outputs:2";
    WriteFakeBench(self, {{"BM_Both", 120}, {"BM_New", 5000}, {converter, 1800}}, log);
    WriteFakeBench(older, {{"BM_Both", 240}, {"BM_Old", 7e6}}, log);
    struct Case {
        std::string filter;  // none: the default
        int status;
        std::string ran;                   // the programs that ran, one a line
        std::vector<std::string> row;      // the one row: its name, then what it shows
        std::vector<std::string> complaint;  // what standard error holds when refused
    } cases[] = {
        {"--benchmark_filter=^BM_New$", 0, self + "\n", {"BM_New", "5.000 us", "missing in the other build"}, {}},
        {"--benchmark_filter=^BM_Old$", 0, older + "\n", {"BM_Old", "7.000 ms", "missing in this build"}, {}},
        {"", 0, self + "\n", {converter, "1.800 us", "missing in the other build"}, {}},
        // As the library says when nothing matches, then refused.
        {"--benchmark_filter=^BM_None$",
         2,
         "",
         {},
         {"Failed to match any benchmarks against regex: ^BM_None$\n",
          "n6vx-bench: --against: neither build has a benchmark that --benchmark_filter picks\n"}},
    };
    for (const Case& c : cases) {
        n6test::WriteFile(log, "");
        std::vector<std::string> args = {"--against=" + older, "--against_rounds=2"};
        if (!c.filter.empty()) args.push_back(c.filter);
        const BenchAgainst against = Against(&args);
        const Outcome o = RunAgainst(against, self, args);
        EXPECT_EQ(o.status, c.status) << c.filter << "\n" << o.out << o.err;
        // Two rounds of the one build that runs.
        EXPECT_EQ(n6test::ReadFile(log), c.ran + c.ran) << c.filter;
        if (c.status == 0) {
            const std::string text = Row(o.out, c.row[0]);
            for (size_t i = 1; i < c.row.size(); ++i) {
                EXPECT_NE(text.find(c.row[i]), std::string::npos) << c.row[i] << " in\n" << o.out;
            }
            EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 3) << o.out;  // a title, the head, the row
        } else {
            EXPECT_EQ(o.out, "") << c.filter;
            std::string complaint;
            for (const std::string& line : c.complaint) complaint += line;
            EXPECT_EQ(o.err, complaint) << c.filter;
        }
    }
}

TEST(BenchAgainst, AnswersAWrongFlagAndTheHelpAsWithoutItBeforeAnyRound) {
    const std::string dir = n6test::MakeTempDir("flags");
    const std::string self = dir + "/this-bench", older = dir + "/older-bench", log = dir + "/runs.log";
    WriteFakeBench(self, {{"BM_Both", 120}}, log);
    WriteFakeBench(older, {{"BM_Both", 240}}, log);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out, err;  // what this build alone prints to each
    } cases[] = {
        {{"--benchmark_filter=^BM_", "--bogus"}, 2, "", self + ": error: unrecognized command-line flag: --bogus\n"},
        {{"--benchmark_filter=^BM_", "--help"}, 0, "usage: " + self + " [--benchmark_filter=REGEX]\n", ""},
    };
    for (const Case& c : cases) {
        n6test::WriteFile(log, "");
        std::vector<std::string> args = {"--against=" + older};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const BenchAgainst against = Against(&args);
        const Outcome o = RunAgainst(against, self, args);
        EXPECT_EQ(o.status, c.status) << c.args.back() << "\n" << o.out << o.err;
        EXPECT_EQ(o.out, c.out) << c.args.back();
        EXPECT_EQ(o.err, c.err) << c.args.back();
        EXPECT_EQ(n6test::ReadFile(log), "") << c.args.back();
    }
}

TEST(BenchAgainst, StopsAndRefusesAProgramThatGivesNoList) {
    const std::string dir = n6test::MakeTempDir("silent");
    const std::string self = dir + "/this-bench", older = dir + "/older-bench", log = dir + "/runs.log";
    const std::string pidFile = dir + "/listing.pid";
    WriteFakeBench(self, {{"BM_Both", 120}}, log);
    WriteFakeBench(older, {{"BM_Both", 240}}, log, Hang(pidFile));
    std::vector<std::string> args = {"--against=" + older, "--against_rounds=1", "--benchmark_filter=^BM_"};
    BenchAgainst against = Against(&args);
    against.SetListBound(std::chrono::seconds(2));
    Outcome o;
    std::atomic<bool> done{false};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::thread run([&] {
        o.status = against.Run(self, args);
        done = true;
    });
    // Were it waited for for good, the stand-in is ended here, after a minute.
    const bool gaveUp = Within([&] { return done.load(); });
    const pid_t listing = std::atoi(n6test::ReadFile(pidFile).c_str());
    if (!gaveUp && listing > 0) kill(listing, SIGKILL);
    run.join();
    o.out = testing::internal::GetCapturedStdout();
    o.err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(gaveUp);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "n6vx-bench: --against: " + older +
                         " gave no list of its benchmarks within 2 seconds: it was stopped\n");
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(n6test::ReadFile(log), "");
    ASSERT_GT(listing, 0);
    EXPECT_TRUE(Gone(listing));
}

// The run says how many rounds it takes and where its reports and logs are
// meanwhile, which it removes; where no folder can be made in TMPDIR it
// says why, before any program runs.
TEST(BenchAgainst, SaysWhereItsFolderIsOrWhyNoneCanBeMade) {
    const std::string dir = n6test::MakeTempDir("scratch");
    const std::string self = dir + "/this-bench", older = dir + "/older-bench", log = dir + "/runs.log";
    const std::string tmp = dir + "/tmp";
    ASSERT_EQ(mkdir(tmp.c_str(), 0700), 0);
    WriteFakeBench(self, {{"BM_Both", 120}}, log);
    WriteFakeBench(older, {{"BM_Both", 240}}, log);
    const char* was = std::getenv("TMPDIR");
    const std::string before = was ? was : "";
    struct Case {
        std::string tmpdir;
        int status;
        std::string err;  // what standard error begins with
        std::string ran;
    } cases[] = {
        {tmp, 0, "n6vx-bench: this build against " + older + ", 1 round, ", self + "\n" + older + "\n"},
        {dir + "/missing", 1,
         "n6vx-bench: cannot make a temporary folder in " + dir + "/missing: No such file or directory\n", ""},
        {log, 1, "n6vx-bench: cannot make a temporary folder in " + log + ": Not a directory\n", ""},
    };
    for (const Case& c : cases) {
        n6test::WriteFile(log, "");
        setenv("TMPDIR", c.tmpdir.c_str(), 1);
        std::vector<std::string> args = {"--against=" + older, "--against_rounds=1", "--benchmark_filter=^BM_"};
        const BenchAgainst against = Against(&args);
        const Outcome o = RunAgainst(against, self, args);
        EXPECT_EQ(o.status, c.status) << c.tmpdir << "\n" << o.err;
        EXPECT_EQ(o.err.substr(0, c.err.size()), c.err) << c.tmpdir;
        EXPECT_EQ(n6test::ReadFile(log), c.ran) << c.tmpdir;
        if (c.status == 0) {
            const std::string header = o.err.substr(0, o.err.find('\n') + 1);
            EXPECT_NE(header.find("; reports and logs in " + tmp + "/n6vx-against-"), std::string::npos) << header;
            EXPECT_NE(header.find(", removed at the end\n"), std::string::npos) << header;
            EXPECT_NE(o.out.find("medians of 1 round;"), std::string::npos) << o.out;
        } else {
            EXPECT_EQ(o.err, c.err) << c.tmpdir;
        }
    }
    if (was) {
        setenv("TMPDIR", before.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
    EXPECT_TRUE(std::filesystem::is_empty(tmp));
}

TEST(BenchAgainst, AnInterruptEndsTheRunAndRemovesTheFolderItMadeInTmpdir) {
    struct Case {
        int signal;
        bool whileListing;  // else while this build's turn runs
    } cases[] = {{SIGINT, false}, {SIGTERM, false}, {SIGHUP, false}, {SIGINT, true}};
    for (const Case& c : cases) {
        const std::string what = std::string(strsignal(c.signal)) + (c.whileListing ? " while listing" : " in a round");
        const std::string dir = n6test::MakeTempDir("interrupt");
        const std::string self = dir + "/this-bench", older = dir + "/older-bench", log = dir + "/runs.log";
        const std::string pidFile = dir + "/hanging.pid", tmp = dir + "/tmp";
        ASSERT_EQ(mkdir(tmp.c_str(), 0700), 0);
        WriteFakeBench(self, {{"BM_Both", 120}}, log, "", c.whileListing ? "" : Hang(pidFile));
        WriteFakeBench(older, {{"BM_Both", 240}}, log, c.whileListing ? Hang(pidFile) : "");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Ends as n6vx-bench would, by the signal.
            setenv("TMPDIR", tmp.c_str(), 1);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            for (int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, SIG_DFL);
            const int said = open((dir + "/said.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(said, STDOUT_FILENO);
            dup2(said, STDERR_FILENO);
            std::vector<std::string> args = {"--against=" + older, "--against_rounds=1", "--benchmark_filter=^BM_"};
            BenchAgainst against;
            std::string why;
            _exit(against.Take(&args, &why) ? against.Run(self, args) : 99);
        }
        pid_t hanging = 0;
        const bool started = Within([&] { return (hanging = std::atoi(n6test::ReadFile(pidFile).c_str())) > 0; });
        std::vector<std::string> made;
        for (const auto& entry : std::filesystem::directory_iterator(tmp))
            made.push_back(entry.path().filename().string());
        if (started) kill(child, c.signal);
        int status = 0;
        const bool ended = Within([&] { return waitpid(child, &status, WNOHANG) == child; });
        if (!ended) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
        const bool runEnded = hanging > 0 && Gone(hanging);
        if (hanging > 0 && !runEnded) kill(hanging, SIGKILL);
        EXPECT_TRUE(started) << what << "\n" << n6test::ReadFile(dir + "/said.txt");
        EXPECT_EQ(made.size(), 1u) << what;
        if (made.size() == 1) {
            EXPECT_EQ(made[0].rfind("n6vx-against-", 0), 0u) << what << ": " << made[0];
        }
        EXPECT_TRUE(ended) << what;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << what << ": " << status;
        EXPECT_TRUE(runEnded) << what;
        EXPECT_TRUE(std::filesystem::is_empty(tmp)) << what;
    }
}

}  // namespace
