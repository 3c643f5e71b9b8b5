#include "platform/WynAccessAcl.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr char kName[] = "system.posix_acl_access";

// The attribute's form: a version word, then entries of a tag, the rights
// and an id, in the machine's byte order, sorted by tag and id.
constexpr uint32_t kVersion = 2;
constexpr size_t kHead = 4, kEntry = 8;
constexpr uint16_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kGroup = 0x08, kMask = 0x10, kOther = 0x20;
constexpr uint32_t kNoId = 0xFFFFFFFFu;

bool InGroupClass(uint16_t tag) { return tag == kUser || tag == kGroupObj || tag == kGroup; }

// What reading the attribute told.
enum class Told { kBytes, kNone, kNothing };

// The attribute of the file `fd` is open on (not an O_PATH descriptor,
// which has no attributes to read), or of the file at `path`.
Told Read(int fd, const char* path, std::string* bytes) {
    for (int tries = 0; tries < 4; ++tries) {
        ssize_t n = path ? ::getxattr(path, kName, nullptr, 0) : ::fgetxattr(fd, kName, nullptr, 0);
        if (n > 0) {
            bytes->assign(static_cast<size_t>(n), '\0');
            n = path ? ::getxattr(path, kName, bytes->data(), bytes->size())
                     : ::fgetxattr(fd, kName, bytes->data(), bytes->size());
            if (n >= 0) {
                bytes->resize(static_cast<size_t>(n));
                return Told::kBytes;
            }
            if (errno == ERANGE) continue;  // grown meanwhile: asked again
        }
        if (n == 0) return Told::kNothing;
        // None there; or a file system that keeps none, which has none.
        if (errno == ENODATA || errno == ENOTSUP || errno == EOPNOTSUPP) return Told::kNone;
        return Told::kNothing;
    }
    return Told::kNothing;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

bool WynAccessAcl::Parse(const std::string& bytes) {
    if (bytes.size() < kHead + kEntry || (bytes.size() - kHead) % kEntry != 0) return false;
    uint32_t version = 0;
    std::memcpy(&version, bytes.data(), sizeof version);
    if (version != kVersion) return false;
    m_entries.clear();
    for (size_t at = kHead; at < bytes.size(); at += kEntry) {
        Entry e {};
        std::memcpy(&e.tag, bytes.data() + at, 2);
        std::memcpy(&e.perm, bytes.data() + at + 2, 2);
        std::memcpy(&e.id, bytes.data() + at + 4, 4);
        e.perm &= 7;
        m_entries.push_back(e);
    }
    // The owner's, the group's and everyone's entries are always there.
    return Find(kUserObj) && Find(kGroupObj) && Find(kOther);
}

std::string WynAccessAcl::Bytes() const {
    std::vector<Entry> sorted = m_entries;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Entry& a, const Entry& b) { return a.tag != b.tag ? a.tag < b.tag : a.id < b.id; });
    std::string bytes(reinterpret_cast<const char*>(&kVersion), sizeof kVersion);
    for (const Entry& e : sorted) {
        bytes.append(reinterpret_cast<const char*>(&e.tag), 2);
        bytes.append(reinterpret_cast<const char*>(&e.perm), 2);
        bytes.append(reinterpret_cast<const char*>(&e.id), 4);
    }
    return bytes;
}

WynAccessAcl::Entry* WynAccessAcl::Find(uint16_t tag, uint32_t id) {
    for (Entry& e : m_entries)
        if (e.tag == tag && (id == kNoId || e.id == id)) return &e;
    return nullptr;
}

const WynAccessAcl::Entry* WynAccessAcl::Find(uint16_t tag) const {
    for (const Entry& e : m_entries)
        if (e.tag == tag) return &e;
    return nullptr;
}

WynAccessAcl WynAccessAcl::Of(int folder, const std::string& name, int at) {
    WynAccessAcl acl;
    acl.m_state = State::kUnread;
    struct stat looked {};
    if (fstat(at, &looked) != 0) return acl;
    std::string bytes;
    Told told = Told::kNothing;
    // The file itself, opened where it was looked at and never through a
    // link put there since (without waiting, should that be a FIFO now).
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st {};
        if (fstat(fd, &st) == 0 && SameFile(st, looked)) told = Read(fd, nullptr, &bytes);
        ::close(fd);
    }
    if (told == Told::kNothing) {
        // One we may not read: through /proc, where the descriptor we hold
        // leads, once it is seen to lead there (a /proc of another pid
        // namespace has no "self" of ours).
        char proc[48];
        std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", at);
        struct stat st {};
        if (::stat(proc, &st) == 0 && SameFile(st, looked)) told = Read(-1, proc, &bytes);
    }
    if (told == Told::kNone) {
        acl = FromMode(looked.st_mode);
    } else if (told == Told::kBytes && acl.Parse(bytes)) {
        acl.m_state = State::kHas;
    } else {
        acl.m_entries.clear();
    }
    return acl;
}

WynAccessAcl WynAccessAcl::FromMode(mode_t mode) {
    WynAccessAcl acl;
    acl.m_state = State::kNone;
    acl.m_entries = {{kUserObj, static_cast<uint16_t>((mode >> 6) & 7), kNoId},
                     {kGroupObj, static_cast<uint16_t>((mode >> 3) & 7), kNoId},
                     {kOther, static_cast<uint16_t>(mode & 7), kNoId}};
    return acl;
}

void WynAccessAcl::RemoveFrom(int fd) {
    const int saved = errno;
    ::fremovexattr(fd, kName);  // none there, or none on this file system
    errno = saved;
}

mode_t WynAccessAcl::LeastRights() const {
    if (m_entries.empty()) return 0;
    const Entry* mask = Find(kMask);
    mode_t least = 7;
    for (const Entry& e : m_entries) {
        if (e.tag == kUserObj || e.tag == kMask) continue;
        least &= e.perm & (InGroupClass(e.tag) && mask ? mask->perm : 7);
    }
    return least;
}

void WynAccessAcl::KeepOut(bool ownerKept, uid_t owner, bool groupKept, gid_t group) {
    if (m_entries.empty() || (ownerKept && groupKept)) return;
    // Each entry's rights as the old mask let them be, before a new mask
    // over the names added.
    if (const Entry* mask = Find(kMask)) {
        const uint16_t within = mask->perm;
        for (Entry& e : m_entries)
            if (InGroupClass(e.tag)) e.perm &= within;
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.tag == kMask; }),
                        m_entries.end());
    }
    if (!groupKept) {
        Entry* own = Find(kGroupObj, kNoId);
        const uint16_t had = own->perm;
        // A member of the group it is in now may be in any group the ACL
        // names, or in none: no more than each of them and everyone had.
        uint16_t shared = Find(kOther, kNoId)->perm;
        for (const Entry& e : m_entries)
            if (e.tag == kGroupObj || e.tag == kGroup) shared &= e.perm;
        own->perm = shared;
        if (Entry* named = Find(kGroup, group))
            named->perm |= had;
        else
            m_entries.push_back({kGroup, had, group});
    }
    if (!ownerKept) {
        const uint16_t had = Find(kUserObj, kNoId)->perm;
        if (Entry* named = Find(kUser, owner))
            named->perm = had;
        else
            m_entries.push_back({kUser, had, owner});
    }
    uint16_t mask = 0;
    for (const Entry& e : m_entries)
        if (InGroupClass(e.tag)) mask |= e.perm;
    // The entries hold their own rights now, so a wider mask gives none of
    // them more. An empty one would: the system skips an ACL whose mask is
    // empty, and its users and groups get everyone's rights.
    if (mask == 0) mask = Find(kOther, kNoId)->perm;
    if (Extended()) m_entries.push_back({kMask, mask, kNoId});
}

bool WynAccessAcl::Extended() const {
    for (const Entry& e : m_entries)
        if (e.tag == kUser || e.tag == kGroup || e.tag == kMask) return true;
    return false;
}

mode_t WynAccessAcl::Mode() const {
    const Entry* owner = Find(kUserObj);
    const Entry* mask = Find(kMask);
    const Entry* group = mask ? mask : Find(kGroupObj);
    const Entry* other = Find(kOther);
    return static_cast<mode_t>((owner ? owner->perm : 0) << 6 | (group ? group->perm : 0) << 3 |
                               (other ? other->perm : 0));
}

bool WynAccessAcl::GiveTo(int fd) const {
    const std::string bytes = Bytes();
    return ::fsetxattr(fd, kName, bytes.data(), bytes.size(), 0) == 0;
}
