/*
 * Runs zenity or kdialog as a child process and turns its output and exit status into a chooser's
 * result. Create picks the program, Start builds its arguments and spawns it with its output on a
 * pipe, and PollResult, called repeatedly, drains that pipe until the child has ended. m_iPid and
 * m_iPipe are set together by a successful Start and go back to -1 once the child is reaped, by
 * PollResult or by Cancel, after which Start may be called again.
 */
#include "toolkit/CWynFileChooserProcess.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Paths are short; anything longer is not a chooser's answer.
constexpr size_t kMaxOutput = 64 * 1024;

CWynFileChooser::Factory g_factory = nullptr;

// Returns the first match in PATH order, or "" when there is none. Empty parts of PATH are
// skipped, so the working folder is not searched by way of them.
std::string FindProgram(const char* name) {
    const char* path = std::getenv("PATH");
    std::string all = path && *path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        const std::string dir = all.substr(start, end - start);
        if (!dir.empty()) {
            const std::string candidate = dir + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return {};
}

std::string StartPath(const tagWynFileRequest& r) {
    std::string folder = r.startFolder;
    if (folder.empty()) {
        const char* home = std::getenv("HOME");
        folder = home && *home ? home : "/";
    }
    // The closing slash marks the path as a folder to open in. For "/tmp", an open request gives
    // "/tmp/" and a save offering "x.a" gives "/tmp/x.a".
    if (folder.back() != '/') folder += '/';
    return r.save ? folder + r.defaultName : folder;
}

// The patterns that list entry i: its own, or the names the owner accepts
// in the start folder. Choosers split patterns at blanks and read *, ? and
// [ as wildcards, so those characters of a name match any one character;
// an entry with no such file gets a pattern no name matches ("/").
std::vector<std::string> EntryPatterns(const tagWynFileRequest& r, int i) {
    if (!r.filtered) return CWynFileChooserProcess::PatternsOf(r.typeNames[i]);
    std::vector<std::string> out;
    if (i < static_cast<int>(r.shownNames.size()))
        for (std::string name : r.shownNames[i]) {
            // The bar and the line break also divide the filter text built from these patterns.
            // Only the loop's copy of the name is changed: "My song.a" becomes "My?song.a".
            for (char& c : name)
                if (c == ' ' || c == '*' || c == '?' || c == '[' || c == ']' || c == '\\' || c == '|' ||
                    c == '\n' || c == '\t')
                    c = '?';
            out.push_back(name);
        }
    if (out.empty()) out.push_back("/");
    return out;
}

}  // namespace

CWynFileChooser* CWynFileChooser::Create() {
    return g_factory ? g_factory() : CWynFileChooserProcess::Create();
}

CWynFileChooser::Factory CWynFileChooser::SetFactory(Factory factory) {
    Factory previous = g_factory;
    g_factory = factory;
    return previous;
}

CWynFileChooser* CWynFileChooserProcess::Create() {
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    // The variable may hold several names parted by colons, so KDE is looked for anywhere in it.
    const bool kde = desktop && std::strstr(desktop, "KDE");
    const char* order[2] = {kde ? "kdialog" : "zenity", kde ? "zenity" : "kdialog"};
    for (const char* name : order) {
        const std::string program = FindProgram(name);
        // The caller owns the new object.
        if (!program.empty()) return new CWynFileChooserProcess(program);
    }
    return nullptr;
}

std::vector<std::string> CWynFileChooserProcess::PatternsOf(const std::string& typeName) {
    std::vector<std::string> out;
    // The last pair of parentheses counts, so "Data (old) (*.a; *.b)" gives *.a and *.b. The empty
    // piece between the semicolon and the blank is skipped.
    const size_t open = typeName.rfind('('), close = typeName.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return out;
    const std::string inside = typeName.substr(open + 1, close - open - 1);
    size_t start = 0;
    while (start < inside.size()) {
        size_t end = inside.find_first_of("; ,", start);
        if (end == std::string::npos) end = inside.size();
        const std::string p = inside.substr(start, end - start);
        if (!p.empty()) out.push_back(p);
        start = end + 1;
    }
    return out;
}

std::vector<std::string> CWynFileChooserProcess::ZenityArguments(const tagWynFileRequest& r) {
    std::vector<std::string> a{"zenity", "--file-selection", "--title=" + r.title};
    if (r.save) a.push_back("--save");
    a.push_back("--filename=" + StartPath(r));
    // The entry shown first leads; zenity shows the first filter.
    std::vector<int> order;
    const int n = static_cast<int>(r.typeNames.size());
    // With three entries and typeIndex 2 the order is 2, 0, 1. An index out of range leaves the
    // given order.
    if (r.typeIndex >= 0 && r.typeIndex < n) order.push_back(r.typeIndex);
    for (int i = 0; i < n; ++i)
        if (i != r.typeIndex) order.push_back(i);
    for (int i : order) {
        std::string filter = r.typeNames[i] + " |";
        for (const std::string& p : EntryPatterns(r, i)) filter += " " + p;
        a.push_back("--file-filter=" + filter);
    }
    if (!r.typeNames.empty()) a.push_back("--file-filter=All files | *");
    return a;
}

std::vector<std::string> CWynFileChooserProcess::KdialogArguments(const tagWynFileRequest& r) {
    std::vector<std::string> a{"kdialog", "--title", r.title,
                               r.save ? "--getsavefilename" : "--getopenfilename", StartPath(r)};
    std::string filter;
    for (size_t i = 0; i < r.typeNames.size(); ++i) {
        std::string patterns;
        for (const std::string& p : EntryPatterns(r, static_cast<int>(i)))
            patterns += (patterns.empty() ? "" : " ") + p;
        // kdialog takes all entries as one argument, a line for each with the patterns before the
        // bar: "*.a *.b|Data (*.a;*.b)". An entry without patterns gets no line.
        if (patterns.empty()) continue;
        if (!filter.empty()) filter += "\n";
        filter += patterns + "|" + r.typeNames[i];
    }
    if (!filter.empty()) a.push_back(filter);
    return a;
}

CWynFileChooserProcess::~CWynFileChooserProcess() { Cancel(); }

bool CWynFileChooserProcess::Start(const tagWynFileRequest& request) {
    // One chooser at a time: a second Start would lose the first one's process and pipe.
    if (m_iPid > 0) return false;
    std::vector<std::string> args = m_sProgram.find("kdialog") != std::string::npos
                                        ? KdialogArguments(request)
                                        : ZenityArguments(request);
    args[0] = m_sProgram;
    std::vector<char*> argv;
    // argv points into the strings of args, which must stay unchanged until the spawn is done.
    for (std::string& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);
    int fds[2];
    // Close-on-exec keeps both ends out of other programs the host starts. The copy made on the
    // child's standard output does not carry the flag and stays open there.
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The host's own files and connections are none of the chooser's business.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, m_sProgram.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child holds its own copy. While this one stayed open, reading could never meet the end
    // of the output.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return false;
    }
    // Only the reading end stops blocking; the chooser's own writes behave as usual.
    fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    m_iPid = pid;
    m_iPipe = fds[0];
    m_sOutput.clear();
    return true;
}

CWynFileChooser::Poll CWynFileChooserProcess::PollResult(std::string* path) {
    // Also the answer to a further call once a result has been given, so the owner must stop
    // polling then.
    if (m_iPid <= 0) return kFailed;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(m_iPipe, buffer, sizeof buffer);
        if (n > 0) {
            // Output beyond the limit is read but not kept; left in the pipe, it could fill it and
            // stall the chooser.
            if (m_sOutput.size() + n <= kMaxOutput) m_sOutput.append(buffer, n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Either nothing is waiting just now or the output has ended; waitpid below tells whether
        // the chooser still runs.
        break;
    }
    int status = 0;
    const pid_t done = waitpid(m_iPid, &status, WNOHANG);
    if (done == 0) return kRunning;
    // Whatever is left in the pipe arrived before it ended.
    for (ssize_t n; (n = read(m_iPipe, buffer, sizeof buffer)) > 0;)
        if (m_sOutput.size() + n <= kMaxOutput) m_sOutput.append(buffer, n);
    // Reset before any result is returned: the process is reaped, and its number may be given to
    // another one that Cancel must not signal.
    close(m_iPipe);
    m_iPipe = -1;
    m_iPid = -1;
    // A chooser ended by a signal has no exit status to read.
    if (done < 0 || !WIFEXITED(status)) return kFailed;
    if (WEXITSTATUS(status) == 1) return kCancelled;
    if (WEXITSTATUS(status) != 0) return kFailed;
    // Without a line break, find gives npos and the whole output is taken.
    std::string line = m_sOutput.substr(0, m_sOutput.find('\n'));
    if (line.empty() || line[0] != '/' || line.find('\0') != std::string::npos) return kFailed;
    if (path) *path = line;
    return kChosen;
}

// Waits until the child has ended, so that no zombie is left. With nothing running it does
// nothing, so the destructor can call it at any time.
void CWynFileChooserProcess::Cancel() {
    if (m_iPid > 0) {
        kill(m_iPid, SIGTERM);
        int status = 0;
        waitpid(m_iPid, &status, 0);
        m_iPid = -1;
    }
    if (m_iPipe >= 0) close(m_iPipe);
    m_iPipe = -1;
}
