// Runs n6vx-bench-probe in a process of its own, the way a host's scan or
// first editor pays the instrument's start-up, and reads back its figures.
// The probe's HOME and XDG folders lie in a fresh temporary folder.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

struct _XDisplay;  // Xlib's Display

namespace n6bench {

// The probe's "key=value" figures.
using ProbeFigures = std::map<std::string, double>;

// Runs the probe with `args` (after its own path) and `env` ("NAME=value")
// added to the environment. False, with the reason in *why, when it cannot
// be run or does not end well.
bool RunProbe(const std::vector<std::string>& args, const std::vector<std::string>& env, ProbeFigures* out,
              std::string* why);

// An X server of the benchmarks' own (Xvfb on a free display), started at
// the first call and stopped when the program ends. Empty display when none
// can be had.
struct BenchXServer {
    std::string display;  // ":N"
    long pid = 0;
};
const BenchXServer& XServer();

// For a row that opens the editor in a window of its own: points DISPLAY
// at XServer() and the plug-in at the bundle's resources, and opens a
// connection to the server for the window. Null, the row skipped with the
// reason, when there is no server or it does not answer.
_XDisplay* OpenEditorDisplay(benchmark::State& state);

// Runs the probe once per iteration and reports `figure` (milliseconds) as the
// iteration's time; every other figure named in `counters` becomes an average
// counter. Skips with the probe's complaint when a run fails.
void RunProbeIterations(benchmark::State& state, const std::vector<std::string>& args,
                        const std::vector<std::string>& env, const std::string& figure,
                        const std::vector<std::string>& counters);

}  // namespace n6bench
