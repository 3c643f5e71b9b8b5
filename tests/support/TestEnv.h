// Every test program runs with HOME and the XDG folders inside a fresh
// temporary folder, so no test reads or writes the real user's files.
#pragma once

#include <string>

namespace n6test {

// The temporary folder that HOME points at for this test program.
const std::string& TempRoot();

// A new empty folder below TempRoot(), unique within the process.
std::string MakeTempDir(const std::string& hint = "t");

// Paths of the built bundle, plug-in and command-line host.
std::string BundlePath();
std::string PluginPath();
// The plug-in whose sound the factory-sound sweeps measure: the release
// build's when N6VX_SOUND_PLUGIN names it (./n6vx test does), which renders
// the same samples a few times faster than this sanitised build's own;
// else PluginPath().
std::string SoundPluginPath();
std::string HostPath();
std::string SourcePath();

// The cores this process may run on (its affinity, as taskset or a CI
// runner's limit leaves it), at least 1: threads beyond them only wait.
unsigned UsableCores();

// Runs a shell command; returns its exit status and fills output with stdout.
int RunCommand(const std::string& command, std::string* output = nullptr);

// What a command needing an X display starts with: nothing when DISPLAY is
// set, else xvfb-run with a server of its own, which never resets (a reset
// signals xvfb-run, whose cleanup may then fail the command). False when
// neither is there.
bool XDisplayPrefix(std::string* prefix);

// One word for the shell, whatever characters it holds.
std::string Quote(const std::string& word);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

// The preferences files (*.conf) of the test's config folder, read in one
// string ("" when there are none); and removed.
std::string SavedPreferences();
void RemovePreferences();

}  // namespace n6test
