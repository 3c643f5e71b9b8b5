/*
 * Starts helper processes with a pipe on one of their descriptors and turns what they write into a
 * display name or into named figures. Both kinds go through Spawn but live differently: the X
 * server is started once, kept in a static slot and stopped at exit, while a probe is read to the
 * end of its output and waited for on every run. RunProbeIterations hands each run's figures to
 * the benchmark.
 */
#include "bench/BenchProbe.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

// Last: Xlib's macros clash with names above.
#include <X11/Xlib.h>

extern char** environ;

namespace n6bench {

namespace {

// Starts `argv` with `env` and the write end of a pipe as its `fd`; the
// read end is returned in *readEnd. 0 when it cannot start.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int fd, int* readEnd) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The read end goes first: it may have the number the write end is to get.
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], fd);
    // Error output joins the figures, so that a failed probe's complaint ends up in the text that
    // RunProbe puts in *why.
    if (fd == STDOUT_FILENO) posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    std::vector<char*> args, vars;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (char** e = environ; *e; ++e) vars.push_back(*e);
    for (const std::string& v : env) vars.push_back(const_cast<char*>(v.c_str()));
    vars.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), vars.data()) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end: while that is open, the reader never sees the end of
    // the output and ReadAll would wait forever.
    close(pipeFds[1]);
    if (!pid) {
        close(pipeFds[0]);
        return 0;
    }
    *readEnd = pipeFds[0];
    return pid;
}

// Reads until every write end is closed, then closes `fd`. An interrupted read is tried again;
// another error ends the loop with the text so far.
std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        text.append(buffer, size_t(n));
    }
    close(fd);
    return text;
}

BenchXServer StartXServer() {
    BenchXServer server;
    int readEnd = -1;
    const pid_t pid = Spawn({"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"}, {},
                            3, &readEnd);
    if (!pid) return server;
    // The server writes its display number once it is ready.
    std::string number;
    // Blocks until a newline comes or the server's end closes: "7" and a newline become ":7", and
    // a server that quits early leaves the number empty.
    char c = 0;
    while (read(readEnd, &c, 1) == 1 && c != '\n') number += c;
    close(readEnd);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return server;
    }
    server.display = ":" + number;
    server.pid = pid;
    return server;
}

// A failed start is kept too: later calls get the same empty server, with no second try.
BenchXServer& ServerSlot() {
    static BenchXServer server = StartXServer();
    return server;
}

void StopXServer() {
    BenchXServer& server = ServerSlot();
    if (server.pid <= 0) return;
    kill(pid_t(server.pid), SIGTERM);
    waitpid(pid_t(server.pid), nullptr, 0);
    server.pid = 0;
}

}  // namespace

const BenchXServer& XServer() {
    static const bool registered = [] {
        // The slot is built before the handler is registered. Exit work runs in reverse order, so
        // StopXServer still finds the server's object alive.
        ServerSlot();
        return std::atexit(StopXServer) == 0;
    }();
    (void)registered;
    return ServerSlot();
}

_XDisplay* OpenEditorDisplay(benchmark::State& state) {
    const std::string display = XServer().display;
    if (display.empty()) {
        state.SkipWithError("no X server (Xvfb) for the editor's window");
        return nullptr;
    }
    setenv("DISPLAY", display.c_str(), 1);
    setenv("N6VX_RESOURCES", N6VX_BENCH_BUNDLE "/Contents/Resources", 1);
    Display* x = XOpenDisplay(display.c_str());
    if (!x) state.SkipWithError("the X server does not answer");
    return x;
}

bool RunProbe(const std::vector<std::string>& args, const std::vector<std::string>& env, ProbeFigures* out,
              std::string* why) {
    char home[] = "/tmp/n6vx-bench-XXXXXX";
    if (!mkdtemp(home)) {
        *why = "no temporary folder";
        return false;
    }
    const std::string root = home;
    std::vector<std::string> vars = {"HOME=" + root, "XDG_CONFIG_HOME=" + root + "/.config",
                                     "XDG_DATA_HOME=" + root + "/.local/share",
                                     "XDG_CACHE_HOME=" + root + "/.cache"};
    vars.insert(vars.end(), env.begin(), env.end());
    std::vector<std::string> argv = {N6VX_BENCH_PROBE};
    argv.insert(argv.end(), args.begin(), args.end());
    int readEnd = -1;
    const pid_t pid = Spawn(argv, vars, STDOUT_FILENO, &readEnd);
    // Read to the end before waiting: a probe that fills the pipe would block and never exit.
    std::string text = pid ? ReadAll(readEnd) : std::string();
    int status = 0;
    const bool ended = pid && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    std::istringstream lines(text);
    out->clear();
    for (std::string line; std::getline(lines, line);) {
        const size_t eq = line.find('=');
        // Keeps a line only when lower-case letters and underscores run right up to its first '=':
        // "open_ms=12.5" gives 12.5, "Note: a=1" is dropped. A failed run is parsed as well, so
        // *out may hold figures when false is returned.
        if (eq == std::string::npos || line.find_first_not_of("abcdefghijklmnopqrstuvwxyz_") != eq) continue;
        (*out)[line.substr(0, eq)] = std::atof(line.c_str() + eq + 1);
    }
    if (!ended) *why = pid ? "the probe failed: " + text : "the probe cannot be started";
    return ended;
}

void RunProbeIterations(benchmark::State& state, const std::vector<std::string>& args,
                        const std::vector<std::string>& env, const std::string& figure,
                        const std::vector<std::string>& counters) {
    std::map<std::string, double> sums;
    for (auto _ : state) {
        ProbeFigures figures;
        std::string why;
        // An empty `why` here means the run went well but lacked the figure.
        if (!RunProbe(args, env, &figures, &why) || !figures.count(figure)) {
            state.SkipWithError(why.empty() ? ("the probe gave no " + figure).c_str() : why.c_str());
            return;
        }
        // Manual time is in seconds: 250 ms becomes 0.25. It counts only for rows registered with
        // UseManualTime.
        state.SetIterationTime(figures[figure] / 1e3);
        for (const std::string& name : counters) sums[name] += figures[name];
    }
    // The library divides each sum by the iterations: 30 over 3 runs shows as 10.
    for (const auto& [name, sum] : sums) state.counters[name] = benchmark::Counter(sum, benchmark::Counter::kAvgIterations);
}

}  // namespace n6bench
