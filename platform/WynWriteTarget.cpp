#include "platform/WynWriteTarget.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <ctime>
#include <vector>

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

// Whether a write may follow the link `link` (lstat gave `st`): not in a
// sticky folder writable by all, unless the link is ours or the folder's
// owner's (where it names the file, the system's own rule).
bool MayFollowLink(const std::string& link, const struct stat& st) {
    if (st.st_uid == geteuid()) return true;
    struct stat folder {};
    // A folder that cannot be looked at cannot be written in either: the
    // write reports that.
    if (::stat(WynFolderOf(link).c_str(), &folder) != 0) return true;
    const mode_t shared = S_ISVTX | S_IWOTH;
    return (folder.st_mode & shared) != shared || folder.st_uid == st.st_uid;
}

// Reads the link at `link`; false, errno set, when it cannot be read.
bool ReadLink(const std::string& link, std::string* to) {
    char buf[PATH_MAX];
    const ssize_t n = readlink(link.c_str(), buf, sizeof buf);
    if (n < 0) return false;
    if (n == 0 || static_cast<size_t>(n) >= sizeof buf) {
        errno = n == 0 ? ENOENT : ENAMETOOLONG;
        return false;
    }
    to->assign(buf, static_cast<size_t>(n));
    return true;
}

// The first link along the folders of `path` that MayFollowLink refuses,
// in *refused; each link met on the way is followed as the system follows
// it, so that one planted in a shared folder it leads to is seen too. What
// cannot be looked at is left to the write to report.
bool FolderLinkRefused(const std::string& path, std::string* refused) {
    std::vector<std::string> todo;  // the parts still to walk, the next last
    const auto walk = [&todo](const std::string& p) {
        std::vector<std::string> parts;
        for (size_t at = 0; at <= p.size();) {
            const size_t slash = std::min(p.find('/', at), p.size());
            if (slash > at) parts.push_back(p.substr(at, slash - at));
            at = slash + 1;
        }
        todo.insert(todo.end(), parts.rbegin(), parts.rend());
    };
    walk(WynFolderOf(path));
    std::string done = path.empty() || path[0] != '/' ? "." : "";
    for (int hops = 0; !todo.empty();) {
        const std::string part = todo.back();
        todo.pop_back();
        if (part == ".") continue;
        const std::string next = done + "/" + part;
        struct stat st {};
        std::string to;
        if (part == ".." || lstat(next.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            done = next;
            continue;
        }
        if (!MayFollowLink(next, st)) {
            *refused = next;
            return true;
        }
        if (++hops > kMostLinks || !ReadLink(next, &to)) return false;
        if (to[0] == '/') done.clear();
        walk(to);
    }
    return false;
}

}  // namespace

std::string WynFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

bool WynResolveWriteTarget(const std::string& path, std::string* target, std::string* refusedLink) {
    const auto refuse = [refusedLink](const std::string& link) {
        if (refusedLink) *refusedLink = link;
        errno = EACCES;
        return false;
    };
    std::string at = path, folderLink;
    for (int hops = 0; hops <= kMostLinks; ++hops) {
        // Links along the folders are held to the rule of the last one,
        // though the system would follow them.
        if (FolderLinkRefused(at, &folderLink)) return refuse(folderLink);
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
        if (!MayFollowLink(at, st)) return refuse(at);
        std::string link;
        if (!ReadLink(at, &link)) return false;
        at = link[0] == '/' ? link : WynFolderOf(at) + "/" + link;
    }
    errno = ELOOP;
    return false;
}

size_t WynReplacementNameSize() { return sizeof kTempPrefix - 1 + kTempRandom; }

int WynOpenFolderOf(const std::string& target) {
    return ::open(WynFolderOf(target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

namespace {

// A new file of our temporary names in `folder`, made with `perm` (less the
// umask); its name in *name. Never a link's target: the name is new.
int CreateNewIn(int folder, mode_t perm, std::string* name) {
    for (int i = 0; i < kTempTries; ++i) {
        std::string temp = kTempPrefix + RandomSuffix();
        const int fd = ::openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, perm);
        if (fd >= 0) {
            *name = std::move(temp);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// The permission bits open(..., 0666) gives a new file in `folder`: the
// umask taken off, or the folder's default ACL applied instead. A file made
// to see it, empty and nameless where the file system makes such files
// (else named for the moment it takes); the umask is only read that way,
// never set, as other threads of the host may make files meanwhile. The
// writer's alone when nothing can be made.
mode_t NewFileModeIn(int folder) {
    std::string named;
    int probe = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (probe < 0) probe = CreateNewIn(folder, 0666, &named);
    if (probe < 0) return 0600;
    struct stat st {};
    const bool seen = fstat(probe, &st) == 0;
    if (!named.empty()) ::unlinkat(folder, named.c_str(), 0);
    ::close(probe);
    return seen ? st.st_mode & 0777 : 0600;
}

}  // namespace

int WynCreateReplacementFor(int folder, const std::string& name, std::string* tempName) {
    // The writer's alone until it has its final owner, group and mode: a
    // descriptor another user opens meanwhile stays good after a chmod.
    std::string temp;
    const int fd = CreateNewIn(folder, 0600, &temp);
    if (fd < 0) return -1;
    mode_t mode;
    struct stat old {};
    if (::fstatat(folder, name.c_str(), &old, 0) == 0 && S_ISREG(old.st_mode)) {
        // Its owner first (only root, or the owner into a group of its own,
        // may give it), then its permissions, which a change of owner may
        // have cleared bits of. A file written in place keeps no set-id bit
        // either.
        if (fchown(fd, old.st_uid, old.st_gid) != 0) errno = 0;
        mode = old.st_mode & 0777;
        struct stat now {};
        if (fstat(fd, &now) != 0 || now.st_gid != old.st_gid) {
            // In a group of the writer's, not the old file's: its members
            // get no more than everyone had of the old file, and everyone
            // no more than its group had.
            const mode_t shared = (mode >> 3) & mode & 07;
            mode = (mode & 0700) | shared << 3 | shared;
        }
    } else {
        mode = NewFileModeIn(folder);
    }
    if (fchmod(fd, mode) != 0) errno = 0;  // it stays the writer's alone
    *tempName = std::move(temp);
    return fd;
}
