#include "bench/BenchAgainst.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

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

// What an interrupt (SIGINT, SIGTERM, SIGHUP) undoes before it ends this
// program: the program it runs and the temporary folder. The handler
// touches them with async-signal-safe calls only.
const int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};
volatile sig_atomic_t g_runPid = 0;    // the program running; 0 when none
volatile sig_atomic_t g_runGroup = 0;  // whether it leads a process group of its own
volatile sig_atomic_t g_folderMade = 0;
char g_folder[PATH_MAX];
int g_folderFd = -1;
// The files the folder ever holds.
const char kReportFile[] = "report.json";
const char kLogFile[] = "log.txt";

// Ends the program `pid` and, when it leads a process group of its own,
// what it started: asked first (an X server a benchmark started removes its
// lock), then, a second on, made to. Async-signal-safe.
void EndRun(pid_t pid, bool group) {
    const pid_t target = group ? -pid : pid;
    kill(target, SIGTERM);
    for (int tick = 0; tick < 100; ++tick) {
        if (waitpid(pid, nullptr, WNOHANG) != 0) {
            if (group) kill(target, SIGKILL);
            return;
        }
        const timespec pause = {0, 10000000};
        nanosleep(&pause, nullptr);
    }
    kill(target, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Async-signal-safe.
void RemoveFolder() {
    if (!g_folderMade) return;
    g_folderMade = 0;
    for (const char* name : {kReportFile, kLogFile}) unlinkat(g_folderFd, name, 0);
    close(g_folderFd);
    rmdir(g_folder);
}

void OnInterrupt(int signal) {
    const pid_t pid = g_runPid;
    if (pid > 0) EndRun(pid, g_runGroup != 0);
    RemoveFolder();
    // Then the signal ends this program as it would have, once this returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

sigset_t Interrupts() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kInterrupts) sigaddset(&set, signal);
    return set;
}

// "1 round", "5 rounds".
std::string RoundsSaid(int n) { return std::to_string(n) + (n == 1 ? " round" : " rounds"); }

// The folder of the reports and logs, in $TMPDIR (else /tmp), removed when
// this ends or an interrupt comes meanwhile. An interrupt ignored when this
// began stays ignored (nohup).
class Scratch {
public:
    Scratch() {
        const char* base = std::getenv("TMPDIR");
        m_base = base && *base ? base : "/tmp";
        m_path = m_base + "/n6vx-against-XXXXXX";
        if (m_path.size() >= sizeof g_folder) {
            m_error = ENAMETOOLONG;
            return;
        }
        if (!mkdtemp(m_path.data())) {
            m_error = errno;
            return;
        }
        const int fd = open(m_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            m_error = errno;
            rmdir(m_path.c_str());
            return;
        }
        std::memcpy(g_folder, m_path.c_str(), m_path.size() + 1);
        g_folderFd = fd;
        g_folderMade = 1;
        struct sigaction handler {};
        handler.sa_handler = OnInterrupt;
        handler.sa_mask = Interrupts();
        for (size_t i = 0; i < std::size(kInterrupts); ++i) {
            sigaction(kInterrupts[i], nullptr, &m_before[i]);
            m_handled[i] = m_before[i].sa_handler != SIG_IGN;
            if (m_handled[i]) sigaction(kInterrupts[i], &handler, nullptr);
        }
        m_made = true;
    }
    ~Scratch() {
        if (!m_made) return;
        const sigset_t interrupts = Interrupts();
        sigset_t before;
        pthread_sigmask(SIG_BLOCK, &interrupts, &before);
        RemoveFolder();
        for (size_t i = 0; i < std::size(kInterrupts); ++i)
            if (m_handled[i]) sigaction(kInterrupts[i], &m_before[i], nullptr);
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    bool Made() const { return m_made; }
    const std::string& Folder() const { return m_path; }
    // Where it was to be made, and why it was not.
    const std::string& Base() const { return m_base; }
    int Error() const { return m_error; }
    std::string Path(const char* file) const { return m_path + "/" + file; }

private:
    std::string m_base, m_path;
    int m_error = 0;
    bool m_made = false;
    struct sigaction m_before[std::size(kInterrupts)] {};
    bool m_handled[std::size(kInterrupts)] {};
};

// How a program's run ended.
struct Ended {
    int error = 0;         // why it could not start (an errno); 0 when it started
    bool stopped = false;  // ended here, past the time it was given
    int status = -1;       // its exit status; -1 when a signal ended it
    bool Ok() const { return error == 0 && !stopped && status == 0; }
};

// Runs `argv` and waits for it; for at most `bound` when one is given, past
// which the program is ended. With a `log` the program writes its output
// there, reads nothing, and leads a process group of its own, which an
// interrupt ends whole; else it shares this program's terminal.
Ended RunProgram(const std::vector<std::string>& argv, const std::string& log,
                 std::chrono::milliseconds bound = std::chrono::milliseconds::zero()) {
    const bool logged = !log.empty();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    short flags = POSIX_SPAWN_SETSIGMASK;
    if (logged) {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        flags |= POSIX_SPAWN_SETPGROUP;
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    // Interrupts wait until the handler knows the program; it starts with
    // the mask this program had.
    const sigset_t interrupts = Interrupts();
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &interrupts, &before);
    posix_spawnattr_setsigmask(&attributes, &before);
    posix_spawnattr_setflags(&attributes, flags);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    Ended ended;
    ended.error = posix_spawn(&pid, args[0], &actions, &attributes, args.data(), environ);
    if (ended.error == 0) {
        g_runGroup = logged;
        g_runPid = pid;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (ended.error != 0) return ended;
    int status = -1;  // no exit, until waitpid says
    if (bound > std::chrono::milliseconds::zero()) {
        // Looked at every hundredth of a second: only the listings, before
        // any benchmark runs, are given a bound.
        const auto due = std::chrono::steady_clock::now() + bound;
        pid_t done = 0;
        while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < due)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (done == 0) {
            EndRun(pid, logged);
            ended.stopped = true;
        }
    } else {
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    g_runPid = 0;
    if (!ended.stopped && WIFEXITED(status)) ended.status = WEXITSTATUS(status);
    return ended;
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

// The names `program` lists when asked with `flags` (every line that begins
// "BM_"); all it printed stays in `log`.
struct Listing {
    Ended ended;
    std::vector<std::string> names;
};
Listing List(const std::string& program, const std::vector<std::string>& flags, const std::string& log,
             const std::string& report, std::chrono::milliseconds bound) {
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), flags.begin(), flags.end());
    // The library opens its report file even to list: not one the flags name.
    argv.emplace_back("--benchmark_out=").append(report);
    argv.push_back("--benchmark_list_tests=true");
    Listing listing;
    listing.ended = RunProgram(argv, log, bound);
    std::istringstream lines(ReadFile(log));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("BM_", 0) == 0) listing.names.push_back(line);
    return listing;
}

// Why a program gave nothing to go on without ending by itself: it could
// not be started, or gave no list within `bound` and was stopped; "" when
// it ended by itself.
std::string Unfinished(const std::string& program, const Ended& ended, std::chrono::milliseconds bound) {
    char text[64];
    if (ended.stopped) {
        std::snprintf(text, sizeof text, "%g", bound.count() / 1000.0);
        return program + " gave no list of its benchmarks within " + text + " seconds: it was stopped";
    }
    if (ended.error != 0) return program + " could not be started (" + std::strerror(ended.error) + ")";
    return "";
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
    if (Asked()) {
        // What the other is, when it is no program: a folder (which the
        // superuser may "execute") or a file no one may run.
        struct stat st {};
        const std::string head = "--against: " + m_other;
        if (stat(m_other.c_str(), &st) != 0) {
            *why = head + " is not a program that can run (" + std::strerror(errno) + ")";
            return false;
        }
        if (S_ISDIR(st.st_mode)) {
            *why = head + " is a folder, not a program that can run";
            return false;
        }
        if (!S_ISREG(st.st_mode)) {
            *why = head + " is not a program that can run";
            return false;
        }
        if (access(m_other.c_str(), X_OK) != 0) {
            *why = head + " is a file without execute permission, not a program that can run";
            return false;
        }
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
    // The help is this build's, as without --against.
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        std::vector<std::string> argv = {self};
        argv.insert(argv.end(), args.begin(), args.end());
        std::fflush(nullptr);
        const Ended help = RunProgram(argv, "");
        if (help.error != 0) std::fprintf(stderr, "n6vx-bench: %s\n", Unfinished(self, help, {}).c_str());
        return help.status < 0 ? 1 : help.status;
    }
    const Scratch scratch;
    if (!scratch.Made()) {
        std::fprintf(stderr, "n6vx-bench: cannot make a temporary folder in %s: %s\n", scratch.Base().c_str(),
                     std::strerror(scratch.Error()));
        return 1;
    }
    const std::string report = scratch.Path(kReportFile), log = scratch.Path(kLogFile);
    // Another program (./n6vx itself, say) would fail only after this
    // build's first turn, so the other is first asked for its list of
    // benchmarks, which only a n6vx-bench gives (every name begins "BM_").
    // What another program printed is not shown: its usage would bury the
    // refusal.
    const Listing every = List(m_other, {}, log, report, m_listBound);
    if (!every.ended.Ok() || every.names.empty()) {
        std::string why = Unfinished(m_other, every.ended, m_listBound);
        if (why.empty()) {
            std::string how = "failed when asked to list its benchmarks";
            if (every.ended.status == 0)
                how = "listed no benchmarks";
            else if (every.ended.status > 0)
                how += ", exit status " + std::to_string(every.ended.status);
            why = m_other + " is not a n6vx-bench (it " + how + ")";
        }
        std::fprintf(stderr, "n6vx-bench: --against: %s\n", why.c_str());
        return 2;
    }
    std::vector<std::string> common;
    const bool filtered = std::any_of(args.begin(), args.end(),
                                      [](const std::string& a) { return a.rfind("--benchmark_filter=", 0) == 0; });
    if (!filtered) common.push_back(std::string("--benchmark_filter=") + kDefaultFilter);
    common.insert(common.end(), args.begin(), args.end());
    // This build, asked for what the filter picks of its own, checks the
    // arguments as it does without --against: a wrong one ends here with its
    // complaint and exit status.
    const Listing mineListed = List(self, common, log, report, m_listBound);
    const std::string mineSaid = ReadFile(log);
    if (!mineListed.ended.Ok()) {
        const std::string why = Unfinished(self, mineListed.ended, m_listBound);
        if (why.empty())
            std::fprintf(stderr, "%s", mineSaid.c_str());
        else
            std::fprintf(stderr, "n6vx-bench: %s\n", why.c_str());
        return mineListed.ended.status == 2 ? 2 : 1;
    }
    const Listing theirsListed = List(m_other, common, log, report, m_listBound);
    if (!theirsListed.ended.Ok()) {
        const std::string why = Unfinished(m_other, theirsListed.ended, m_listBound);
        if (why.empty()) {
            std::fprintf(stderr, "%s", ReadFile(log).c_str());
            std::fprintf(stderr, "n6vx-bench: --against: %s refused these arguments\n", m_other.c_str());
        } else {
            std::fprintf(stderr, "n6vx-bench: --against: %s\n", why.c_str());
        }
        return 2;
    }
    if (mineListed.names.empty() && theirsListed.names.empty()) {
        // The library's own word (no match, or a pattern it cannot read),
        // then the refusal.
        std::fprintf(stderr, "%s", mineSaid.c_str());
        std::fprintf(stderr, "n6vx-bench: --against: neither build has a benchmark that %s picks\n",
                     filtered ? "--benchmark_filter" : "the default filter");
        return 2;
    }
    // A build with none of the benchmarks picked sits the rounds out; the
    // table names them missing in it.
    const bool runMine = !mineListed.names.empty(), runTheirs = !theirsListed.names.empty();
    const int core = HoldOneCore();
    const std::string where = core < 0 ? "on the cores given"
                              : (runMine && runTheirs ? "both on core " : "on core ") + std::to_string(core);
    std::fprintf(stderr, "n6vx-bench: this build against %s, %s, %s; reports and logs in %s, removed at the end\n",
                 m_other.c_str(), RoundsSaid(m_rounds).c_str(), where.c_str(), scratch.Folder().c_str());
    if (!runMine || !runTheirs)
        std::fprintf(stderr, "n6vx-bench: %s has none of the benchmarks picked: %s runs alone\n",
                     runMine ? "the other build" : "this build", runMine ? "this build" : "the other build");
    std::vector<Times> mine, theirs;
    int status = 0;
    for (int r = 0; r < m_rounds && status == 0; ++r) {
        // Each round in the other order than the one before.
        for (int turn = 0; turn < 2 && status == 0; ++turn) {
            const bool other = (r + turn) % 2 == 1;
            if (!(other ? runTheirs : runMine)) continue;
            std::vector<std::string> argv = {other ? m_other : self};
            argv.insert(argv.end(), common.begin(), common.end());
            // Made in place: g++ 12 warns falsely at -O3 on a temporary string moved in.
            argv.emplace_back("--benchmark_out=").append(report);
            argv.push_back("--benchmark_out_format=json");
            std::fprintf(stderr, "round %d of %d: %s\n", r + 1, m_rounds, other ? "the other build" : "this build");
            std::remove(report.c_str());
            const Ended ran = RunProgram(argv, log);
            Times times = ReadReport(ReadFile(report));
            if (!ran.Ok() || times.empty()) {
                std::fprintf(stderr, "%s", ReadFile(log).c_str());
                std::string why = Unfinished(argv[0], ran, {});
                if (why.empty()) why = argv[0] + (ran.Ok() ? " reported no benchmark that ran" : " failed");
                std::fprintf(stderr, "n6vx-bench: %s\n", why.c_str());
                status = 1;
            }
            (other ? theirs : mine).push_back(std::move(times));
        }
    }
    if (status != 0) return status;
    std::printf("processor time per iteration, medians of %s; this/other round by round:\n%s",
                RoundsSaid(m_rounds).c_str(), Table(mine, theirs).c_str());
    return 0;
}
