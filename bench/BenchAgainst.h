// n6vx-bench --against=OTHER: this build's benchmarks beside another
// build's n6vx-bench (an older commit's, another compiler's), on one core.
// The two programs run in turns, each round in the other order, so that a
// machine that grows busier or cooler weighs on both alike; each run's
// processor time per iteration is read from the library's JSON report, and
// the table gives this build's time over the other's, round by round.
// Without a --benchmark_filter the voice renderers at 32 voices, the voices
// through the converter, the converter and the full load at 44.1 kHz run.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

class BenchAgainst {
public:
    // What runs by default: the renderers, the converter and the full load.
    static const char* const kDefaultFilter;

    // Takes --against=PATH (or --against PATH) and --against_rounds=N out of
    // `args`; the rest is for both programs. False, with the reason, on a
    // wrong value, --against given twice, or a path that is no program
    // (missing, a folder, a file without execute permission).
    bool Take(std::vector<std::string>* args, std::string* why);
    bool Asked() const { return !m_other.empty(); }
    const std::string& Other() const { return m_other; }
    int Rounds() const { return m_rounds; }

    // How long a program is given to list its benchmarks before it is
    // stopped and refused: a listing takes a tenth of a second, but a busy
    // machine may take far longer to start a program.
    static constexpr std::chrono::milliseconds kListBound{30000};
    void SetListBound(std::chrono::milliseconds bound) { m_listBound = bound; }

    // Runs the rounds and prints the table; the exit status: 0; 1 when a
    // program could not run or reported nothing; 2, before any round, when
    // the arguments are wrong for this build (the complaint it gives without
    // --against), when the other program does not list its benchmarks as a
    // n6vx-bench does, when it refuses the arguments, or when neither build
    // has a benchmark the filter picks. --help among `args` prints this
    // build's help, as without --against. A build without a benchmark the
    // filter picks sits the rounds out. SIGINT, SIGTERM and SIGHUP end the
    // program that runs and remove the temporary folder (in $TMPDIR, else
    // /tmp) before they end this one.
    int Run(const std::string& self, const std::vector<std::string>& args) const;

    // A JSON report's processor times per iteration in nanoseconds, by
    // benchmark name, in the order of the report; runs that failed or were
    // skipped, and the aggregates of repetitions, are left out.
    using Times = std::vector<std::pair<std::string, double>>;
    static Times ReadReport(const std::string& json);

    // Each round's times of this build (`mine`) and of the other (`theirs`):
    // per benchmark both medians, the ratio's median, lowest and highest over
    // the rounds in which both ran it, and the ratio of the two builds' best
    // times (on a busy machine the steadiest). A benchmark only one build
    // ran is named missing in the other.
    static std::string Table(const std::vector<Times>& mine, const std::vector<Times>& theirs);

private:
    std::string m_other;
    int m_rounds = 5;
    std::chrono::milliseconds m_listBound = kListBound;
};
