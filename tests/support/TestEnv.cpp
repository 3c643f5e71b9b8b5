/*
 * Gives the test program a private home: one temporary folder, made on the first call of
 * TempRoot(), with HOME and the XDG variables pointing below it. A static initialiser makes that
 * call before main and registers the removal that ends the run. MakeTempDir() and the preferences
 * helpers work from these paths and variables, so they depend on that setup. Other helpers run
 * shell commands, quote words for them and move whole files to and from strings.
 */
#include "tests/support/TestEnv.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace n6test {
namespace {

std::string CreateRoot() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/n6vx-test-XXXXXX";
    // mkdtemp writes the real name over the six X's in the string's own buffer, so from here on
    // pattern is the path of the folder made.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    std::string home = pattern + "/home";
    mkdir(home.c_str(), 0755);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    std::string shared = pattern + "/usr-local-share";
    mkdir(shared.c_str(), 0755);
    setenv("XDG_DATA_DIRS", shared.c_str(), 1);
    // A value inherited from the caller's shell would otherwise choose the resource folder for the
    // tests.
    unsetenv("N6VX_RESOURCES");
    return pattern;
}

class TempHomeEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        if (std::getenv("N6VX_KEEP_TEMP")) return;
        std::string cmd = "rm -rf '" + TempRoot() + "'";
        if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", TempRoot().c_str());
    }
};

// Set up before any test (and before main's InitGoogleTest) runs.
const bool kRegistered = [] {
    // Forces the folder and the variables into being during static initialisation. GoogleTest owns
    // the environment registered next and deletes it.
    TempRoot();
    ::testing::AddGlobalTestEnvironment(new TempHomeEnvironment);
    return true;
}();

}  // namespace

// The function's static makes the folder once, on whichever call comes first, even one from
// another file's static initialiser.
const std::string& TempRoot() {
    static const std::string root = CreateRoot();
    return root;
}

// One counter serves all hints, so a call with "bmp" and then one with "t" give bmp-0 and t-1.
std::string MakeTempDir(const std::string& hint) {
    static std::atomic<int> counter{0};
    std::string dir = TempRoot() + "/" + hint + "-" + std::to_string(counter++);
    if (mkdir(dir.c_str(), 0755) != 0) throw std::runtime_error("mkdir failed: " + dir);
    return dir;
}

std::string BundlePath() { return N6VX_TEST_BUNDLE; }
std::string PluginPath() { return N6VX_TEST_PLUGIN; }
std::string SoundPluginPath() {
    const char* sound = std::getenv("N6VX_SOUND_PLUGIN");
    return sound && sound[0] ? sound : PluginPath();
}
std::string HostPath() { return N6VX_TEST_HOST; }
std::string SourcePath() { return N6VX_SOURCE_DIR; }

unsigned UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return static_cast<unsigned>(std::max(CPU_COUNT(&set), 1));
}

// A command that ends with "exit 3" gives 3; -1 means that no pipe could be opened, which leaves
// output untouched, or that the shell did not exit normally.
int RunCommand(const std::string& command, std::string* output) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) text.append(buf, n);
    int status = pclose(pipe);
    if (output) *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool XDisplayPrefix(std::string* prefix) {
    const char* display = std::getenv("DISPLAY");
    prefix->clear();
    if (display && display[0]) return true;
    if (RunCommand("command -v xvfb-run >/dev/null") != 0) return false;
    *prefix = "xvfb-run -a -s '-screen 0 640x480x24 -noreset' ";
    return true;
}

// Closes the quotes around each single quote, adds an escaped one and opens them again: it's
// becomes 'it'\''s'.
std::string Quote(const std::string& word) {
    std::string quoted = "'";
    for (char ch : word) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return quoted + "'";
}

// A file that cannot be opened reads as "", the same as an empty one.
std::string ReadFile(const std::string& path) {
    // In large reads: the tests read rendered files of many megabytes.
    std::string bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    char buffer[1 << 16];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
    std::fclose(f);
    return bytes;
}

namespace {

std::vector<std::filesystem::path> PreferencesFiles() {
    std::vector<std::filesystem::path> out;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::error_code ec;
    if (!config || !std::filesystem::is_directory(config, ec)) return out;
    for (const auto& f : std::filesystem::directory_iterator(config, ec))
        if (f.path().extension() == ".conf") out.push_back(f.path());
    return out;
}

}  // namespace

std::string SavedPreferences() {
    std::string all;
    for (const auto& f : PreferencesFiles()) all += ReadFile(f.string());
    return all;
}

void RemovePreferences() {
    std::error_code ec;
    // The list is complete before the first removal, so no folder is changed while it is being
    // iterated.
    for (const auto& f : PreferencesFiles()) std::filesystem::remove(f, ec);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace n6test
