#include "bench/BenchAgainst.h"

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

const char* const BenchAgainst::kDefaultFilter =
    "^(BM_ToneGeneratorChord/voices:32/renderer:(-1|0|1|2)|BM_VoicesThroughConverter/voices:32"
    "|BM_FsConverter/rate:44100/outputs:(2|4)|BM_InstrumentFullLoad/rate:44100)$";

namespace {

const char kFlag[] = "--against";
const char kRoundsFlag[] = "--against_rounds=";

// The entries of the report's "benchmarks" array: each a flat object whose
// values are kept as their raw text (a string without its quotes).
std::vector<std::map<std::string, std::string>> Entries(const std::string& json) {
    std::vector<std::map<std::string, std::string>> entries;
    size_t i = json.find("\"benchmarks\"");
    if (i == std::string::npos) return entries;
    i = json.find('[', i);
    if (i == std::string::npos) return entries;
    // A string from the quote at `i`, unescaped as far as names and messages
    // need; `i` ends past its closing quote.
    auto readString = [&json](size_t& at) {
        std::string text;
        for (++at; at < json.size() && json[at] != '"'; ++at) {
            if (json[at] == '\\' && at + 1 < json.size()) ++at;
            text += json[at];
        }
        ++at;
        return text;
    };
    std::map<std::string, std::string>* entry = nullptr;
    std::string key;
    bool wantKey = true;
    for (++i; i < json.size();) {
        const char c = json[i];
        if (c == ']' && !entry) break;
        if (c == '{') {
            entries.emplace_back();
            entry = &entries.back();
            wantKey = true;
            ++i;
        } else if (c == '}') {
            entry = nullptr;
            ++i;
        } else if (c == ',') {
            wantKey = true;
            ++i;
        } else if (c == ':') {
            wantKey = false;
            ++i;
        } else if (c == '"') {
            const std::string text = readString(i);
            if (wantKey)
                key = text;
            else if (entry)
                (*entry)[key] = text;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else {
            // A number, true, false or null.
            const size_t end = json.find_first_of(",}] \t\r\n", i);
            const size_t stop = end == std::string::npos ? json.size() : end;
            if (entry && !wantKey) (*entry)[key] = json.substr(i, stop - i);
            i = stop;
        }
    }
    return entries;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0.0 : n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// A time in nanoseconds in the unit that suits it.
std::string ShowTime(double ns) {
    char text[32];
    if (ns >= 1e6)
        std::snprintf(text, sizeof text, "%.3f ms", ns / 1e6);
    else if (ns >= 1e3)
        std::snprintf(text, sizeof text, "%.3f us", ns / 1e3);
    else
        std::snprintf(text, sizeof text, "%.1f ns", ns);
    return text;
}

// Runs `argv` with its standard output and error into `log`; whether it
// ended with status 0.
bool RunLogged(const std::vector<std::string>& argv, const std::string& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return started && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One core of those the process may use (the last), for this process and
// the programs it starts; -1 when the affinity cannot be read or set.
int HoldOneCore() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return -1;
    int core = -1;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set)) core = c;
    if (core < 0) return -1;
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    return sched_setaffinity(0, sizeof set, &set) == 0 ? core : -1;
}

}  // namespace

bool BenchAgainst::Take(std::vector<std::string>* args, std::string* why) {
    std::vector<std::string> rest;
    bool rounds = false;
    for (size_t i = 0; i < args->size(); ++i) {
        const std::string& a = (*args)[i];
        if (a == kFlag || a.rfind(std::string(kFlag) + "=", 0) == 0) {
            // The value follows '=' or is the next word; an empty one is none.
            std::string value;
            if (a != kFlag)
                value = a.substr(sizeof kFlag);
            else if (i + 1 < args->size())
                value = (*args)[++i];
            if (value.empty()) {
                *why = "--against needs another build's n6vx-bench";
                return false;
            }
            if (!m_other.empty()) {
                *why = "--against is given twice: '" + m_other + "' and '" + value + "'";
                return false;
            }
            m_other = value;
        } else if (a.rfind(kRoundsFlag, 0) == 0) {
            const std::string value = a.substr(sizeof kRoundsFlag - 1);
            char* end = nullptr;
            const long n = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end || n < 1 || n > 1000) {
                *why = "--against_rounds takes a whole number from 1 to 1000, not '" + value + "'";
                return false;
            }
            m_rounds = int(n);
            rounds = true;
        } else {
            rest.push_back(a);
        }
    }
    if (m_other.empty() && rounds) {
        *why = "--against_rounds goes with --against";
        return false;
    }
    if (Asked() && access(m_other.c_str(), X_OK) != 0) {
        *why = "--against: " + m_other + " is not a program that can run";
        return false;
    }
    *args = rest;
    return true;
}

BenchAgainst::Times BenchAgainst::ReadReport(const std::string& json) {
    Times times;
    for (auto& e : Entries(json)) {
        if (e["error_occurred"] == "true" || e["skipped"] == "true") continue;
        if (e.count("run_type") && e["run_type"] != "iteration") continue;
        if (!e.count("name") || !e.count("cpu_time")) continue;
        const std::string& unit = e["time_unit"];
        const double scale = unit == "us" ? 1e3 : unit == "ms" ? 1e6 : unit == "s" ? 1e9 : 1.0;
        times.emplace_back(e["name"], std::atof(e["cpu_time"].c_str()) * scale);
    }
    return times;
}

std::string BenchAgainst::Table(const std::vector<Times>& mine, const std::vector<Times>& theirs) {
    // Names in the order this build reported them, then those only the
    // other reported; a round's repetitions of one benchmark count as their
    // mean.
    std::vector<std::string> names;
    auto roundMeans = [&names](const Times& t) {
        std::map<std::string, std::pair<double, int>> sums;
        for (const auto& [name, ns] : t) {
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
            sums[name].first += ns;
            ++sums[name].second;
        }
        std::map<std::string, double> means;
        for (const auto& [name, s] : sums) means[name] = s.first / s.second;
        return means;
    };
    std::vector<std::map<std::string, double>> a, b;
    for (const Times& t : mine) a.push_back(roundMeans(t));
    for (const Times& t : theirs) b.push_back(roundMeans(t));
    size_t width = 9;
    for (const std::string& n : names) width = std::max(width, n.size());
    std::ostringstream out;
    char line[512];
    std::snprintf(line, sizeof line, "%-*s %12s %12s %10s %8s %8s %10s\n", int(width), "benchmark", "this", "other",
                  "this/other", "lowest", "highest", "best/best");
    out << line;
    // A build's median over the rounds in which it ran `n`; "-" for none.
    auto ownMedian = [](const std::vector<std::map<std::string, double>>& rounds, const std::string& n) {
        std::vector<double> t;
        for (const auto& round : rounds)
            if (round.count(n)) t.push_back(round.at(n));
        return t.empty() ? std::string("-") : ShowTime(Median(t));
    };
    for (const std::string& n : names) {
        std::vector<double> ta, tb, ratios;
        for (size_t r = 0; r < std::min(a.size(), b.size()); ++r) {
            if (!a[r].count(n) || !b[r].count(n)) continue;
            ta.push_back(a[r][n]);
            tb.push_back(b[r][n]);
            if (b[r][n] > 0) ratios.push_back(a[r][n] / b[r][n]);
        }
        const std::string mineTime = ownMedian(a, n), theirTime = ownMedian(b, n);
        if (mineTime == "-" || theirTime == "-") {
            // A benchmark added or renamed since the other build (or one that
            // failed in every round of one build) has no ratio to show.
            std::snprintf(line, sizeof line, "%-*s %12s %12s  missing in %s\n", int(width), n.c_str(),
                          mineTime.c_str(), theirTime.c_str(), mineTime == "-" ? "this build" : "the other build");
        } else if (ratios.empty()) {
            std::snprintf(line, sizeof line, "%-*s %12s %12s %10s\n", int(width), n.c_str(), mineTime.c_str(),
                          theirTime.c_str(), "-");
        } else {
            std::snprintf(line, sizeof line, "%-*s %12s %12s %10.3f %8.3f %8.3f %10.3f\n", int(width), n.c_str(),
                          ShowTime(Median(ta)).c_str(), ShowTime(Median(tb)).c_str(), Median(ratios),
                          *std::min_element(ratios.begin(), ratios.end()),
                          *std::max_element(ratios.begin(), ratios.end()),
                          *std::min_element(ta.begin(), ta.end()) / *std::min_element(tb.begin(), tb.end()));
        }
        out << line;
    }
    return out.str();
}

int BenchAgainst::Run(const std::string& self, const std::vector<std::string>& args) const {
    char folder[] = "/tmp/n6vx-against-XXXXXX";
    if (!mkdtemp(folder)) {
        std::fprintf(stderr, "n6vx-bench: no temporary folder\n");
        return 1;
    }
    const std::string report = std::string(folder) + "/report.json", log = std::string(folder) + "/log.txt";
    std::error_code ignored;
    // Another program (./n6vx itself, say) would fail only after this
    // build's first turn, so the other is first asked for its list of
    // benchmarks, which only a n6vx-bench gives (every name begins "BM_").
    const bool listed = RunLogged({m_other, "--benchmark_list_tests=true"}, log);
    if (!listed || ("\n" + ReadFile(log)).find("\nBM_") == std::string::npos) {
        std::fprintf(stderr, "%s", ReadFile(log).c_str());
        std::fprintf(stderr, "n6vx-bench: --against: %s is not a n6vx-bench (it %s)\n", m_other.c_str(),
                     listed ? "listed no benchmarks" : "failed when asked to list its benchmarks");
        std::filesystem::remove_all(folder, ignored);
        return 2;
    }
    const int core = HoldOneCore();
    std::vector<std::string> common;
    const bool filtered = std::any_of(args.begin(), args.end(),
                                      [](const std::string& a) { return a.rfind("--benchmark_filter=", 0) == 0; });
    if (!filtered) common.push_back(std::string("--benchmark_filter=") + kDefaultFilter);
    common.insert(common.end(), args.begin(), args.end());
    std::fprintf(stderr, "n6vx-bench: this build against %s, %d rounds, %s\n", m_other.c_str(), m_rounds,
                 core >= 0 ? ("both on core " + std::to_string(core)).c_str() : "on the cores given");
    std::vector<Times> mine, theirs;
    int status = 0;
    for (int r = 0; r < m_rounds && status == 0; ++r) {
        // Each round in the other order than the one before.
        for (int turn = 0; turn < 2 && status == 0; ++turn) {
            const bool other = (r + turn) % 2 == 1;
            std::vector<std::string> argv = {other ? m_other : self};
            argv.insert(argv.end(), common.begin(), common.end());
            // Made in place: g++ 12 warns falsely at -O3 on a temporary string moved in.
            argv.emplace_back("--benchmark_out=").append(report);
            argv.push_back("--benchmark_out_format=json");
            std::fprintf(stderr, "round %d of %d: %s\n", r + 1, m_rounds, other ? "the other build" : "this build");
            std::remove(report.c_str());
            const bool ran = RunLogged(argv, log);
            Times times = ReadReport(ReadFile(report));
            if (!ran || times.empty()) {
                std::fprintf(stderr, "%s", ReadFile(log).c_str());
                std::fprintf(stderr, "n6vx-bench: %s %s\n", argv[0].c_str(),
                             ran ? "reported no benchmark that ran" : "failed");
                status = 1;
            }
            (other ? theirs : mine).push_back(std::move(times));
        }
    }
    std::filesystem::remove_all(folder, ignored);
    if (status != 0) return status;
    std::printf("processor time per iteration, medians of %d rounds; this/other round by round:\n%s", m_rounds,
                Table(mine, theirs).c_str());
    return 0;
}
