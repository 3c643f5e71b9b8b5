#include "tools/host/FileUtil.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/WynWriteTarget.h"

namespace n6host {

namespace {

// The temporary files an interrupt must not leave behind, each by the
// folder it was made in (opened once, when it was made) and its name there:
// removed where it was made even if a folder on its path has been swapped
// for a link since. The handler only reads the table, so its slots are
// filled before they are published.
constexpr int kTempSlots = 8;
struct TempSlot {
    volatile sig_atomic_t used;
    int folder;
    char name[32];
};
TempSlot g_temps[kTempSlots];
// The rest of each slot's temporary file, for the commands: the path they
// know it by, and the path of the file it replaces as the links on the way
// spell it (its last name the file's name in the slot's folder).
struct TempRecord {
    std::string path;
    std::string target;
    std::string note;  // said once it is in place (NoteOf)
};
TempRecord g_records[kTempSlots];
std::mutex g_tempsLock;

void RemoveTempsAndDie(int sig) {
    for (TempSlot& slot : g_temps)
        if (slot.used) unlinkat(slot.folder, slot.name, 0);
    // Then end the way the signal ends a program, so the caller sees it.
    signal(sig, SIG_DFL);
    raise(sig);
}

void InstallInterruptHandlers() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
            struct sigaction old;
            if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;  // nohup and the like
            struct sigaction sa;
            std::memset(&sa, 0, sizeof sa);
            sa.sa_handler = RemoveTempsAndDie;
            sigemptyset(&sa.sa_mask);
            sigaction(sig, &sa, nullptr);
        }
    });
}

// Takes over `folder`; false (nothing taken) when every slot is in use.
bool RememberTemp(int folder, const std::string& name, const std::string& path, const std::string& target,
                  const std::string& note) {
    if (name.size() >= sizeof TempSlot::name) return false;
    const std::lock_guard<std::mutex> hold(g_tempsLock);
    for (int i = 0; i < kTempSlots; ++i) {
        TempSlot& slot = g_temps[i];
        if (slot.used) continue;
        slot.folder = folder;
        std::memcpy(slot.name, name.c_str(), name.size() + 1);
        g_records[i] = {path, target, note};
        std::atomic_signal_fence(std::memory_order_seq_cst);
        slot.used = 1;
        return true;
    }
    return false;
}

// The slot of the temporary file known by `path`, or -1. Under g_tempsLock.
int FindTemp(const std::string& path) {
    for (int i = 0; i < kTempSlots; ++i)
        if (g_temps[i].used && g_records[i].path == path) return i;
    return -1;
}

// Empties slot i, closing its folder. Under g_tempsLock.
void ForgetSlot(int i) {
    g_temps[i].used = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    close(g_temps[i].folder);
    g_records[i] = {};
}

const char* KindOf(mode_t mode) {
    if (S_ISCHR(mode)) return "character device";
    if (S_ISBLK(mode)) return "block device";
    if (S_ISFIFO(mode)) return "FIFO";
    if (S_ISSOCK(mode)) return "socket";
    return "special file";
}

// "PATH is a KIND, not a regular file", naming what a link at PATH leads to.
std::string NotARegularFile(const std::string& path, const std::string& target, mode_t mode) {
    return path + (target == path ? "" : " leads to " + target + ", which") + " is a " + KindOf(mode) +
           ", not a regular file";
}

// Why a write to `path` stops: `refused` what it met that is not followed
// (a link) or not replaced (a file), else `err`.
std::string Why(const std::string& path, const std::string& refused, int err,
                WynWriteRefusal kind = WynWriteRefusal::kLink) {
    static const char* const kReasons[kWynWriteRefusalCount] = {
        "",
        " is a link of another user in a shared folder (sticky and writable by all), which is not followed",
        " is a file of another user in a shared folder (sticky and writable by all), which is not replaced",
        (" is a file of another user in a sticky folder, which only its owner, the folder's owner or a "
         "privileged user may replace"),
        " is an append-only file, which no one may replace",
    };
    if (refused.empty() || kind == WynWriteRefusal::kNone) return std::strerror(err);
    return (refused == path ? "it" : refused) + kReasons[static_cast<int>(kind)];
}

std::string CannotWrite(const std::string& path, const std::string& refused, int err,
                        WynWriteRefusal kind = WynWriteRefusal::kLink) {
    return "cannot write " + path + ": " + Why(path, refused, err, kind);
}

// Whether we may write the regular file `name` in `folder`, as the shell's
// '>' would open it: our effective rights, its ACL too. Asked of the name
// without following it; where the system cannot be asked so (before Linux
// 5.8, or a container's filter that refuses the call), by opening it for
// writing, which changes nothing of it (without waiting, should it be a
// FIFO by now or held by a lease). glibc's own fallback for such a question
// reads the permission bits alone, and would refuse a file an ACL lets us
// write.
bool MayWrite(int folder, const std::string& name) {
    if (syscall(SYS_faccessat2, folder, name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0) return true;
    // EPERM is also what an immutable file says, which the open says again.
    if (errno != ENOSYS && errno != EPERM) return false;
    const int fd = openat(folder, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        close(fd);
        return true;
    }
    return errno == EWOULDBLOCK || errno == ENXIO;
}

// What the outputs put in place could not carry over from the files they
// replaced, to be said.
std::mutex g_notesLock;
std::vector<std::string> g_notes;

// What the file `path` will not carry over, "" when it carries all.
std::string NoteOf(const std::string& path, const WynReplacementReport& report) {
    if (report.aclUnread)
        return path + ": the ACL of the file it replaces could not be read: its group and other users get no rights "
                      "to the new file";
    if (report.aclNotGiven)
        return path + ": its file system did not take the ACL of the file it replaces: its group and other users get "
                      "no more rights than the least the ACL gave anyone";
    return "";
}

}  // namespace

std::vector<std::string> FileUtil::TakeNotes() {
    const std::lock_guard<std::mutex> hold(g_notesLock);
    return std::exchange(g_notes, {});
}

void FileUtil::ForgetTemp(const std::string& tempPath) {
    const std::lock_guard<std::mutex> hold(g_tempsLock);
    if (const int i = FindTemp(tempPath); i >= 0) ForgetSlot(i);
}

void FileUtil::DiscardTemp(const std::string& tempPath) {
    const std::lock_guard<std::mutex> hold(g_tempsLock);
    const int i = FindTemp(tempPath);
    if (i < 0) return;
    // In the folder it was made in, whatever its path leads to now.
    unlinkat(g_temps[i].folder, g_temps[i].name, 0);
    ForgetSlot(i);
}

bool FileUtil::PlaceTemp(const std::string& tempPath, const std::string& path, std::string* why) {
    std::string now, refused;
    // A link that is not followed, met on the path since, refuses it still.
    if (!WynResolveWriteTarget(path, &now, &refused)) {
        const int e = errno;
        DiscardTemp(tempPath);
        if (why) *why = Why(path, refused, e);
        errno = e;
        return false;
    }
    const std::lock_guard<std::mutex> hold(g_tempsLock);
    const int i = FindTemp(tempPath);
    if (i < 0) {
        if (why) *why = std::strerror(ENOENT);
        errno = ENOENT;
        return false;
    }
    // Into the place of the file it was made for, in the folder it was made
    // in: the one that was checked.
    const int folder = g_temps[i].folder;
    const std::string& target = g_records[i].target;
    const std::string name = target.substr(target.rfind('/') + 1);
    // Another user's link or file put at the name since is not replaced.
    WynWriteRefusal refusal = WynWriteRefusal::kNone;
    const bool placed = WynPlaceReplacement(folder, g_temps[i].name, name, &refusal);
    const int e = errno;
    if (!placed) {
        // What stands there, which he may keep us from replacing, is the
        // reason where the system refused the rename.
        if (refusal == WynWriteRefusal::kNone) refusal = WynRefusalAt(folder, name);
        if (why) *why = Why(path, target, e, refusal);
        unlinkat(folder, g_temps[i].name, 0);
    } else if (!g_records[i].note.empty()) {
        const std::lock_guard<std::mutex> holdNotes(g_notesLock);
        g_notes.push_back(g_records[i].note);
    }
    ForgetSlot(i);
    errno = e;
    return placed;
}

bool FileUtil::ReadWhole(const std::string& path, size_t maxBytes, std::vector<uint8_t>* out, std::string* error) {
    auto fail = [&](int err) {
        if (error) *error = "cannot read " + path + ": " + std::strerror(err);
        return false;
    };
    // Opened without waiting (a FIFO with no writer would block an ordinary
    // open, and the path may have become one since it was checked), then
    // read only when it is a regular file.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return fail(errno);
    struct stat st;
    if (fstat(fd, &st) != 0) {
        const int e = errno;
        close(fd);
        return fail(e);
    }
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        close(fd);
        if (error) {
            std::string target;
            if (!ResolveOutput(path, &target, nullptr)) target = path;
            *error = NotARegularFile(path, target, st.st_mode) + ": inputs are read only from regular files";
        }
        return false;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FILE* f = fdopen(fd, "rb");
    if (!f) {
        const int e = errno;
        close(fd);
        return fail(e);
    }
    std::vector<uint8_t> bytes;
    uint8_t buf[65536];
    size_t n;
    errno = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        if (bytes.size() + n > maxBytes) {
            std::fclose(f);
            if (error) *error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
        bytes.insert(bytes.end(), buf, buf + n);
    }
    // A folder opens, and its first read says what it is.
    const int readErrno = errno;
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return fail(readErrno ? readErrno : EIO);
    *out = std::move(bytes);
    return true;
}

bool FileUtil::ResolveOutput(const std::string& path, std::string* target, std::string* error) {
    std::string refused;
    if (WynResolveWriteTarget(path, target, &refused)) return true;
    const int err = errno;
    if (error) *error = CannotWrite(path, refused, err);
    errno = err;
    return false;
}

bool FileUtil::CheckWritable(const std::string& path, std::string* error, bool* notAFile, std::string* resolved) {
    if (notAFile) *notAFile = false;
    auto fail = [&](int err) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(err);
        return false;
    };
    // A name ending in '/' names a folder, existing or not.
    if (path.empty()) return fail(ENOENT);
    if (path.back() == '/') return fail(EISDIR);
    // Looked at in the folder the walk that checked the links opened, never
    // by name again: a link put on the path since is not followed.
    std::string base, target, refused;
    const int folder = WynOpenWriteFolder(path, &base, &target, &refused);
    if (folder < 0) {
        const int e = errno;
        if (error) *error = CannotWrite(path, refused, e);
        return false;
    }
    const auto done = [folder](bool ok) {
        close(folder);
        return ok;
    };
    if (target.back() == '/') return done(fail(EISDIR));
    struct stat st;
    if (fstatat(folder, base.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        // A link put there since the walk is judged as the walk judges one
        // (one that may be followed the write replaces); another user's file
        // in a shared folder is never replaced, nor one the rename could not
        // replace (in a sticky folder, or append-only).
        if (const WynWriteRefusal refusal = WynRefusalAt(folder, base); refusal != WynWriteRefusal::kNone) {
            if (error) *error = CannotWrite(path, target, EACCES, refusal);
            return done(false);
        }
        if (S_ISDIR(st.st_mode)) {
            return done(fail(EISDIR));
        } else if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
            // Renaming a file over a device or FIFO would put a plain file
            // in its place, and writing into one cannot patch the header
            // after.
            if (notAFile) *notAFile = true;
            if (error) *error = NotARegularFile(path, target, st.st_mode) + ": outputs are written only to regular files";
            return done(false);
        } else if (S_ISREG(st.st_mode) && !MayWrite(folder, base)) {
            // The effective user's rights, as the shell's '>' asks them
            // (root may write any file).
            return done(fail(errno));
        }
    }
    // The folder itself, as "." in it, by the system call every kernel has
    // (glibc tries the newer one first, which a container's filter may
    // refuse): a descriptor alone (AT_EMPTY_PATH) cannot be asked before
    // Linux 5.8. It asks for the real user's rights, which are ours: this
    // program is never set-user-ID.
    if (syscall(SYS_faccessat, folder, ".", W_OK | X_OK) != 0) return done(fail(errno));
    if (resolved) *resolved = std::move(target);
    return done(true);
}

bool FileUtil::CheckReadable(const std::string& path, std::string* error) {
    std::string target;
    struct stat st;
    // What is missing or cannot be reached is the read's to report.
    if (!ResolveOutput(path, &target, nullptr) || stat(target.c_str(), &st) != 0) return true;
    if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) return true;
    if (error) *error = NotARegularFile(path, target, st.st_mode) + ": inputs are read only from regular files";
    return false;
}

bool FileUtil::SameFile(const std::string& a, const std::string& b) {
    // Where a write to the path lands: the end of its links (which
    // weakly_canonical leaves alone when they dangle), in its folder as the
    // system finds it (the name need not exist yet).
    auto place = [](const std::string& path, std::string* resolved) {
        std::string target;
        if (!ResolveOutput(path, &target, nullptr)) return false;
        std::error_code ec;
        *resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(target, ec), ec).string();
        return !ec;
    };
    std::string ra, rb;
    if (!place(a, &ra) || !place(b, &rb)) return false;
    struct stat sa, sb;
    const bool hasA = stat(ra.c_str(), &sa) == 0, hasB = stat(rb.c_str(), &sb) == 0;
    if (hasA && hasB) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return hasA == hasB && ra == rb;
}

int FileUtil::CreateTempBeside(const std::string& path, std::string* tempPath, std::string* error) {
    // Checked first: in a folder the temporary file would be made, and only
    // its rename at the end would fail.
    if (!CheckWritable(path, error)) return -1;
    auto fail = [&](int err) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(err);
        return -1;
    };
    InstallInterruptHandlers();
    // The folder the output lands in, opened where the links on the way were
    // checked, once: the temporary file is made, renamed and removed in it.
    std::string base, target, refused;
    const int folder = WynOpenWriteFolder(path, &base, &target, &refused);
    if (folder < 0) {
        const int e = errno;
        if (error) *error = CannotWrite(path, refused, e);
        return -1;
    }
    // A short name of its own in the output's folder: the rename stays on one
    // file system, and an output whose name is as long as the folder allows
    // needs no longer one. It gets the mode and owner of what it replaces.
    std::string name;
    WynReplacementReport report;
    const int fd = WynCreateReplacementFor(folder, base, &name, &report);
    if (fd < 0) {
        const int e = errno;
        close(folder);
        if (error) *error = CannotWrite(path, target, e, report.refusal);
        return -1;
    }
    std::string temp = WynFolderOf(target) + "/" + name;
    if (!RememberTemp(folder, name, temp, target, NoteOf(path, report))) {
        close(fd);
        unlinkat(folder, name.c_str(), 0);
        close(folder);
        return fail(EMFILE);
    }
    *tempPath = std::move(temp);
    return fd;
}

bool FileUtil::WriteTemp(const std::string& path, const void* data, size_t size, std::string* tempPath,
                         std::string* error) {
    std::string temp;
    const int fd = CreateTempBeside(path, &temp, error);
    if (fd < 0) return false;
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    bool ok = true;
    while (left > 0) {
        const ssize_t w = write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += w;
        left -= static_cast<size_t>(w);
    }
    int savedErrno = errno;
    // The last of a write's errors may come with the close (on a network disk).
    if (close(fd) != 0 && ok) {
        savedErrno = errno;
        ok = false;
    }
    if (!ok) {
        DiscardTemp(temp);
        if (error) *error = "cannot write " + path + ": " + std::strerror(savedErrno);
        return false;
    }
    *tempPath = std::move(temp);
    return true;
}

bool FileUtil::WriteWhole(const std::string& path, const void* data, size_t size, std::string* error) {
    std::string temp;
    if (!WriteTemp(path, data, size, &temp, error)) return false;
    std::string why;
    if (!PlaceTemp(temp, path, &why)) {
        if (error) *error = "cannot replace " + path + ": " + why;
        return false;
    }
    return true;
}

bool FileUtil::MakeDirs(const std::string& path, std::string* error, std::vector<std::string>* made) {
    if (path.empty()) {
        if (error) *error = "empty folder path";
        return false;
    }
    std::string partial;
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t next = path.find('/', pos);
        if (next == std::string::npos) next = path.size();
        partial = path.substr(0, next);
        pos = next + 1;
        if (partial.empty()) continue;
        if (mkdir(partial.c_str(), 0755) == 0) {
            if (made) made->push_back(partial);
        } else if (errno != EEXIST) {
            if (error) *error = "cannot create folder " + partial + ": " + std::strerror(errno);
            return false;
        }
    }
    if (!IsDirectory(path)) {
        if (error) *error = path + " exists and is not a folder";
        return false;
    }
    return true;
}

std::string FileUtil::ExecutableDir() {
    char buf[PATH_MAX + 1];
    const ssize_t n = readlink("/proc/self/exe", buf, PATH_MAX);
    if (n <= 0) return ".";
    std::string exe(buf, static_cast<size_t>(n));
    const size_t slash = exe.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : exe.substr(0, slash));
}

bool FileUtil::IsDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FileUtil::StripTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool FileUtil::IsRegularFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace n6host
