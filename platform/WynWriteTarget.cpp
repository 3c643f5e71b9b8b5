#include "platform/WynWriteTarget.h"

#include "platform/WynAccessAcl.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <vector>

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/fsuid.h>
#include <sys/ioctl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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

// The user a write runs as, as the system weighs its rights: the file
// system's user (the effective one, unless set apart). setfsuid() of no
// user changes nothing and tells it; where even that is refused, the
// effective user.
uid_t Writer() {
    const int fsuid = setfsuid(static_cast<uid_t>(-1));
    return fsuid == -1 ? geteuid() : static_cast<uid_t>(fsuid);
}

// Whether the writer may rename over or remove any file in a sticky
// folder: CAP_FOWNER in this thread's effective set, as the system asks it.
// Where the set cannot be read, root is taken to have it, as root does.
bool Privileged() {
    __user_cap_header_struct head {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3] {};
    if (syscall(SYS_capget, &head, sets) != 0) return geteuid() == 0;
    return (sets[CAP_TO_INDEX(CAP_FOWNER)].effective & CAP_TO_MASK(CAP_FOWNER)) != 0;
}

// Whether a folder (its stat) is one where another user may put things at
// any name and we may not trust what he puts: sticky and writable by all
// (as /tmp is).
bool Shared(const struct stat& in) {
    const mode_t shared = S_ISVTX | S_IWOTH;
    return (in.st_mode & shared) == shared;
}

// Whether `folder` is such a folder; *owner is its owner's.
bool SharedFolder(int folder, uid_t* owner) {
    struct stat in {};
    // A folder we hold always has a stat; the write reports what else fails.
    if (fstat(folder, &in) != 0) return false;
    *owner = in.st_uid;
    return Shared(in);
}

// Whether a write may follow a link (`link` is its lstat) found in the
// folder `folder`: not in a shared folder, unless the link is ours or the
// folder's owner's (where it names the file, the system's own rule).
bool MayFollowLink(const struct stat& link, int folder) {
    if (link.st_uid == Writer()) return true;
    uid_t owner = 0;
    return !SharedFolder(folder, &owner) || owner == link.st_uid;
}

// Whether the regular file `name` in `folder` (`st` as it was seen there)
// is append-only. Its flags are asked through a descriptor opened to read,
// without following a link or waiting (a FIFO put there since, a lease);
// one that cannot be opened or asked, or is another file by then, is left
// for the rename to refuse.
bool AppendOnly(int folder, const char* name, const struct stat& st) {
    const int err = errno;
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat now {};
    int flags = 0;
    const bool append = fd >= 0 && fstat(fd, &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino &&
                        ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_APPEND_FL) != 0;
    if (fd >= 0) ::close(fd);
    errno = err;
    return append;
}

// What a write refuses of `st` (an lstat) found at `name` in `folder`:
// what the system would refuse to rename over, and another user's file in
// a shared folder, which it would not.
WynWriteRefusal RefusalOf(const struct stat& st, int folder, const char* name) {
    if (S_ISLNK(st.st_mode)) return MayFollowLink(st, folder) ? WynWriteRefusal::kNone : WynWriteRefusal::kLink;
    struct stat in {};
    if (S_ISDIR(st.st_mode) || fstat(folder, &in) != 0) return WynWriteRefusal::kNone;
    const uid_t writer = Writer();
    if (st.st_uid != writer && Shared(in) && in.st_uid != st.st_uid) return WynWriteRefusal::kOthersFile;
    // A device, FIFO or socket a write refuses as what it is.
    if (!S_ISREG(st.st_mode)) return WynWriteRefusal::kNone;
    // In a sticky folder only the file's owner, the folder's and a
    // privileged writer may take a file's name.
    if ((in.st_mode & S_ISVTX) && st.st_uid != writer && in.st_uid != writer && !Privileged())
        return WynWriteRefusal::kStickyFile;
    return AppendOnly(folder, name, st) ? WynWriteRefusal::kAppendOnly : WynWriteRefusal::kNone;
}

// Reads the link `name` in `folder` ("" for the link `folder` is opened
// on); false, errno set, when it cannot be read.
bool ReadLink(int folder, const char* name, std::string* to) {
    char buf[PATH_MAX];
    const ssize_t n = readlinkat(folder, name, buf, sizeof buf);
    if (n < 0) return false;
    if (n == 0 || static_cast<size_t>(n) >= sizeof buf) {
        errno = n == 0 ? ENOENT : ENAMETOOLONG;
        return false;
    }
    to->assign(buf, static_cast<size_t>(n));
    return true;
}

// A walk along a path a name at a time, each name opened in the folder the
// last one opened: the folder it ends in is the one whose links it checked,
// whatever the names on the path lead to meanwhile. A link is followed by
// reading it, as the system would follow it, once MayFollowLink allows it
// in the folder it was found in, whether it names a folder or the file.
class WriteWalk {
public:
    explicit WriteWalk(std::string* refused) : m_refused(refused) {}
    ~WriteWalk() { Close(); }
    WriteWalk(const WriteWalk&) = delete;
    WriteWalk& operator=(const WriteWalk&) = delete;

    // As WynOpenWriteFolder.
    int Open(const std::string& path, std::string* name, std::string* target) {
        if (!StartAt(path)) return -1;
        std::string at = path;    // the file's path, as its links spell it
        std::string left = path;  // the rest of it, from where the walk stands
        for (;;) {
            if (at.size() >= PATH_MAX) return Fail(ENAMETOOLONG);
            const size_t slash = left.rfind('/');
            std::string base = slash == std::string::npos ? left : left.substr(slash + 1);
            if (!WalkFolders(WynFolderOf(left))) {
                if (m_missing) {
                    *name = std::move(base);
                    *target = std::move(at);
                }
                return -1;
            }
            struct stat st {};
            const bool there = fstatat(m_dir, base.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
            if (!there && errno != ENOENT) return -1;
            if (!there || !S_ISLNK(st.st_mode)) {  // the file, or a new one the write makes
                *name = std::move(base);
                *target = std::move(at);
                const int folder = m_dir;
                m_dir = -1;
                return folder;
            }
            if (!MayFollowLink(st, m_dir)) {
                Refuse(at);
                return -1;
            }
            std::string to;
            if (!Hop() || !ReadLink(m_dir, base.c_str(), &to)) return -1;
            // A relative link goes on from its own folder, where the walk
            // stands; an absolute one from the root.
            at = to[0] == '/' ? to : WynFolderOf(at) + "/" + to;
            if (to[0] == '/' && !StartAt(to)) return -1;
            left = std::move(to);
        }
    }

private:
    std::string* m_refused;
    int m_dir = -1;      // the folder the walk stands in
    // Its path as the walk spelt it, for a refused link's name ("" for the
    // working folder a relative path starts in).
    std::string m_done;

    int m_hops = 0;
    bool m_missing = false;  // a folder on the way is not there

    void Close() {
        if (m_dir >= 0) ::close(m_dir);
        m_dir = -1;
    }
    static int Fail(int err) {
        errno = err;
        return -1;
    }
    void Refuse(const std::string& link) {
        if (m_refused) *m_refused = link;
        errno = EACCES;
    }
    // One more link followed; false, ELOOP, past the most the system follows.
    bool Hop() {
        if (++m_hops <= kMostLinks) return true;
        errno = ELOOP;
        return false;
    }
    // At the root for an absolute path, else at the working folder.
    bool StartAt(const std::string& path) {
        Close();
        const bool absolute = !path.empty() && path[0] == '/';
        m_dir = ::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
        // Not `m_done = absolute ? "/" : ""`: g++ 12 at -O3 warns falsely
        // (-Wrestrict) inside std::string on that assignment.
        m_done.assign(absolute ? 1 : 0, '/');
        return m_dir >= 0;
    }
    // Into the folder `folder` from where the walk stands, through the
    // links on the way; false, errno set, when a name cannot be opened, is
    // not a folder, or is a link that cannot be read or is refused.
    bool WalkFolders(const std::string& folder) {
        std::vector<std::string> todo;  // the names still to walk, the next last
        const auto push = [&todo](const std::string& p) {
            std::vector<std::string> parts;
            for (size_t at = 0; at <= p.size();) {
                const size_t slash = std::min(p.find('/', at), p.size());
                if (slash > at) parts.push_back(p.substr(at, slash - at));
                at = slash + 1;
            }
            todo.insert(todo.end(), parts.rbegin(), parts.rend());
        };
        push(folder);
        while (!todo.empty()) {
            std::string part = std::move(todo.back());
            todo.pop_back();
            // Named as the path spells it, "." and all; a relative one
            // without a "./" of ours in front.
            std::string path = m_done.empty() || m_done.back() == '/' ? m_done + part : m_done + "/" + part;
            if (part == ".") {
                m_done = std::move(path);
                continue;
            }
            // ".." is the folder's own parent, as the system takes it, never a link.
            const int fd = ::openat(m_dir, part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0) {
                m_missing = errno == ENOENT;
                return false;
            }
            struct stat st {};
            const bool seen = fstat(fd, &st) == 0;
            if (!seen || !(S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode))) {
                const int err = seen ? ENOTDIR : errno;
                ::close(fd);
                errno = err;
                return false;
            }
            if (S_ISDIR(st.st_mode)) {
                Close();
                m_dir = fd;
                m_done = std::move(path);
                continue;
            }
            const bool followed = MayFollowLink(st, m_dir);
            std::string to;
            const bool read = followed && Hop() && ReadLink(fd, "", &to);
            const int err = errno;
            ::close(fd);
            errno = err;
            if (!followed) {
                Refuse(path);
                return false;
            }
            if (!read || (to[0] == '/' && !StartAt(to))) return false;
            push(to);
        }
        return true;
    }
};

}  // namespace

std::string WynFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

int WynOpenWriteFolder(const std::string& path, std::string* name, std::string* target, std::string* refusedLink) {
    WriteWalk walk(refusedLink);
    return walk.Open(path, name, target);
}

bool WynResolveWriteTarget(const std::string& path, std::string* target, std::string* refusedLink) {
    std::string name, at;
    const int folder = WynOpenWriteFolder(path, &name, &at, refusedLink);
    if (folder >= 0) {
        ::close(folder);
    } else if (errno != ENOENT || at.empty()) {
        return false;
    }
    // A file whose folder is missing is the write's to report.
    *target = std::move(at);
    return true;
}

size_t WynReplacementNameSize() { return sizeof kTempPrefix - 1 + kTempRandom; }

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

WynWriteRefusal WynRefusalAt(int folder, const std::string& name) {
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return WynWriteRefusal::kNone;
    return RefusalOf(st, folder, name.c_str());
}

WynWriteRefusal WynRefusalFor(const std::string& path) {
    std::string name, target, refused;
    const int folder = WynOpenWriteFolder(path, &name, &target, &refused);
    if (folder < 0) return refused.empty() ? WynWriteRefusal::kNone : WynWriteRefusal::kLink;
    const WynWriteRefusal refusal = WynRefusalAt(folder, name);
    ::close(folder);
    return refusal;
}

bool WynPlaceReplacement(int folder, const std::string& temp, const std::string& name, WynWriteRefusal* refusal) {
    if (refusal) *refusal = WynWriteRefusal::kNone;
    uid_t owner = 0;
    if (!SharedFolder(folder, &owner)) return ::renameat(folder, temp.c_str(), folder, name.c_str()) == 0;
    for (int tries = 0; tries < kTempTries; ++tries) {
        struct stat st {};
        const bool there = ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (!there && errno != ENOENT) return false;
        if (there) {
            if (const WynWriteRefusal r = RefusalOf(st, folder, name.c_str()); r != WynWriteRefusal::kNone) {
                if (refusal) *refusal = r;
                errno = EACCES;
                return false;
            }
            // Ours, or the folder owner's: no other user may take it away
            // from a sticky folder to put his own there.
            return ::renameat(folder, temp.c_str(), folder, name.c_str()) == 0;
        }
        if (::renameat2(folder, temp.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0) return true;
        if (errno == EEXIST) continue;  // put there meanwhile: looked at again
        // A file system that cannot keep from replacing renames plainly.
        if (errno != EINVAL && errno != ENOSYS) return false;
        return ::renameat(folder, temp.c_str(), folder, name.c_str()) == 0;
    }
    errno = EEXIST;
    return false;
}

int WynCreateReplacementFor(int folder, const std::string& name, std::string* tempName, WynReplacementReport* report) {
    WynReplacementReport local;
    WynReplacementReport& told = report ? *report : local;
    told = {};
    // The writer's alone until it has its final owner, group and mode: a
    // descriptor another user opens meanwhile stays good after a chmod.
    std::string temp;
    const int fd = CreateNewIn(folder, 0600, &temp);
    if (fd < 0) return -1;
    // What it replaces is looked at where it stands, never through a link
    // put there since the walk: such a link is judged as the walk judges
    // one, and one that may be followed is replaced by the new file.
    const int at = ::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat old {};
    const bool there = at >= 0 && fstat(at, &old) == 0;
    if (const WynWriteRefusal r = there ? RefusalOf(old, folder, name.c_str()) : WynWriteRefusal::kNone;
        r != WynWriteRefusal::kNone) {
        ::close(at);
        ::close(fd);
        ::unlinkat(folder, temp.c_str(), 0);
        told.refusal = r;
        errno = EACCES;
        return -1;
    }
    if (!there || !S_ISREG(old.st_mode)) {
        if (at >= 0) ::close(at);
        if (fchmod(fd, NewFileModeIn(folder)) != 0) errno = 0;  // it stays the writer's alone
        *tempName = std::move(temp);
        return fd;
    }
    // Its ACL is the old file's, or none as the old file has none (not the
    // one a new file takes from the folder's default, which its mode of
    // 0600 keeps from giving anything).
    WynAccessAcl acl = WynAccessAcl::Of(folder, name, at);
    ::close(at);
    WynAccessAcl::RemoveFrom(fd);
    const mode_t bits = old.st_mode & 0777;  // a file written in place keeps no set-id bit either
    if (acl.Known() == WynAccessAcl::State::kUnread) {
        // It may name users it refuses: none of them may gain.
        acl = WynAccessAcl::FromMode(bits & 0700);
        told.aclUnread = true;
    }
    // Its owner first (only root, or the owner into a group of its own, may
    // give it), else its group alone (a member may give that).
    if (fchown(fd, old.st_uid, old.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) errno = 0;
    struct stat now {};
    const bool seen = fstat(fd, &now) == 0;
    const bool ownerKept = seen && now.st_uid == old.st_uid, groupKept = seen && now.st_gid == old.st_gid;
    // Where the ACL cannot be given, the permission bits alone: an ACL's
    // group and everyone get no more than its least entry; a group not
    // kept, no more than both it and everyone had.
    mode_t plain = acl.Mode();
    if (acl.Known() == WynAccessAcl::State::kHas) {
        const mode_t least = acl.LeastRights();
        plain = (bits & 0700) | least << 3 | least;
    } else if (!groupKept) {
        const mode_t shared = (plain >> 3) & plain & 07;
        plain = (plain & 0700) | shared << 3 | shared;
    }
    acl.KeepOut(ownerKept, old.st_uid, groupKept, old.st_gid);
    // In one step from the writer's alone to its final permissions.
    if (!acl.Extended() || !acl.GiveTo(fd)) {
        if (acl.Extended() && acl.Known() == WynAccessAcl::State::kHas) told.aclNotGiven = true;
        if (fchmod(fd, acl.Extended() ? plain : acl.Mode()) != 0) errno = 0;  // it stays the writer's alone
    }
    errno = 0;
    *tempName = std::move(temp);
    return fd;
}
