#include "platform/WynWriteTarget.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <ctime>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The longest chain of links followed; a longer one is taken for a loop,
// as the system takes it.
constexpr int kMostLinks = 40;

constexpr char kTempPrefix[] = ".n6vx-";
constexpr int kTempRandom = 6;
constexpr int kTempTries = 100;

// Six characters from [0-9A-Za-z], different at every call.
std::string RandomSuffix() {
    static constexpr char kChars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    static std::atomic<uint64_t> calls{0};
    uint64_t bits = 0;
    if (getrandom(&bits, sizeof bits, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bits)) {
        timespec now {};
        clock_gettime(CLOCK_REALTIME, &now);
        bits = static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(now.tv_sec) << 30) ^
               (static_cast<uint64_t>(getpid()) << 20);
    }
    bits += calls.fetch_add(1) * 0x9E3779B97F4A7C15ull;
    std::string out;
    for (int i = 0; i < kTempRandom; ++i) {
        out += kChars[bits % 62];
        bits /= 62;
    }
    return out;
}

// Whether the system follows the link `link` (lstat gave `st`) for this
// process: not in a sticky folder writable by all, unless the link is ours
// or the folder's owner's.
bool MayFollowLink(const std::string& link, const struct stat& st) {
    if (st.st_uid == geteuid()) return true;
    struct stat folder {};
    // A folder that cannot be looked at cannot be written in either: the
    // write reports that.
    if (::stat(WynFolderOf(link).c_str(), &folder) != 0) return true;
    const mode_t shared = S_ISVTX | S_IWOTH;
    return (folder.st_mode & shared) != shared || folder.st_uid == st.st_uid;
}

}  // namespace

std::string WynFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

bool WynResolveWriteTarget(const std::string& path, std::string* target, std::string* refusedLink) {
    std::string at = path;
    for (int hops = 0; hops <= kMostLinks; ++hops) {
        struct stat st {};
        if (lstat(at.c_str(), &st) != 0) {
            if (errno != ENOENT) return false;
            *target = at;  // made by the write; a missing folder is the writer's to find
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            *target = at;
            return true;
        }
        if (!MayFollowLink(at, st)) {
            if (refusedLink) *refusedLink = at;
            errno = EACCES;
            return false;
        }
        char buf[PATH_MAX];
        const ssize_t n = readlink(at.c_str(), buf, sizeof buf);
        if (n < 0) return false;
        if (n == 0 || static_cast<size_t>(n) >= sizeof buf) {
            errno = n == 0 ? ENOENT : ENAMETOOLONG;
            return false;
        }
        const std::string link(buf, static_cast<size_t>(n));
        at = link[0] == '/' ? link : WynFolderOf(at) + "/" + link;
    }
    errno = ELOOP;
    return false;
}

size_t WynReplacementNameSize() { return sizeof kTempPrefix - 1 + kTempRandom; }

int WynCreateReplacementFor(const std::string& target, std::string* tempPath) {
    const std::string stem = WynFolderOf(target) + "/" + kTempPrefix;
    // Made as any new file is (0666 less the umask, a default ACL of the
    // folder applied), never through the umask itself: other threads of the
    // host may make files meanwhile.
    int fd = -1;
    std::string temp;
    for (int i = 0; i < kTempTries && fd < 0; ++i) {
        temp = stem + RandomSuffix();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return -1;
    }
    if (fd < 0) return -1;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        // Its owner first (only root, or the owner into a group of its own,
        // may give it), then its permissions, which a change of owner may
        // have cleared bits of. A file written in place keeps no set-id bit
        // either.
        if (fchown(fd, st.st_uid, st.st_gid) != 0) errno = 0;
        if (fchmod(fd, st.st_mode & 0777) != 0) errno = 0;
    }
    *tempPath = std::move(temp);
    return fd;
}
