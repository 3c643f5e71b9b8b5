#include "platform/WynAccessAcl.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <sys/xattr.h>

namespace {

constexpr char kName[] = "system.posix_acl_access";

// The attribute's form: a version word, then entries of a tag, the rights
// and an id, in the machine's byte order.
constexpr uint32_t kVersion = 2;
constexpr size_t kHead = 4, kEntry = 8;
constexpr uint16_t kGroupObj = 0x04, kMask = 0x10, kOther = 0x20;

bool WellFormed(const std::string& bytes) {
    if (bytes.size() < kHead + kEntry || (bytes.size() - kHead) % kEntry != 0) return false;
    uint32_t version = 0;
    std::memcpy(&version, bytes.data(), sizeof version);
    return version == kVersion;
}

uint16_t Field(const std::string& bytes, size_t at) {
    uint16_t v = 0;
    std::memcpy(&v, bytes.data() + at, sizeof v);
    return v;
}

// The bytes of the attribute of `fd`; false when there are none to have.
bool Read(int fd, std::string* bytes) {
    // An O_PATH descriptor has no attributes of its own to read: its file
    // is reached through /proc, the very file it is open on.
    char proc[48];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    for (int tries = 0; tries < 4; ++tries) {
        ssize_t n = ::fgetxattr(fd, kName, nullptr, 0);
        const bool viaProc = n < 0 && errno == EBADF;
        if (viaProc) n = ::getxattr(proc, kName, nullptr, 0);
        if (n <= 0) return false;
        bytes->assign(static_cast<size_t>(n), '\0');
        n = viaProc ? ::getxattr(proc, kName, bytes->data(), bytes->size())
                    : ::fgetxattr(fd, kName, bytes->data(), bytes->size());
        if (n >= 0) {
            bytes->resize(static_cast<size_t>(n));
            return true;
        }
        if (errno != ERANGE) return false;  // grown meanwhile: asked again
    }
    return false;
}

}  // namespace

WynAccessAcl WynAccessAcl::Of(int fd) {
    WynAccessAcl acl;
    if (!Read(fd, &acl.m_bytes) || !WellFormed(acl.m_bytes)) acl.m_bytes.clear();
    return acl;
}

void WynAccessAcl::RemoveFrom(int fd) {
    const int saved = errno;
    ::fremovexattr(fd, kName);  // none there, or none on this file system
    errno = saved;
}

mode_t WynAccessAcl::GroupRights() const {
    mode_t group = 0, mask = 7;
    for (size_t at = kHead; at + kEntry <= m_bytes.size(); at += kEntry) {
        const uint16_t tag = Field(m_bytes, at), perm = Field(m_bytes, at + 2) & 7;
        if (tag == kGroupObj) group = perm;
        if (tag == kMask) mask = perm;
    }
    return group & mask;
}

void WynAccessAcl::Narrow(mode_t rights) {
    for (size_t at = kHead; at + kEntry <= m_bytes.size(); at += kEntry) {
        const uint16_t tag = Field(m_bytes, at);
        if (tag != kGroupObj && tag != kOther) continue;
        const uint16_t perm = static_cast<uint16_t>(Field(m_bytes, at + 2) & rights & 7);
        std::memcpy(m_bytes.data() + at + 2, &perm, sizeof perm);
    }
}

bool WynAccessAcl::GiveTo(int fd) const {
    if (m_bytes.empty()) return true;
    return ::fsetxattr(fd, kName, m_bytes.data(), m_bytes.size(), 0) == 0;
}
