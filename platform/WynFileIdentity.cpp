/*
 * Records a file's path, device, inode, size and times, stamped with the clock at reading. Read
 * and ReadOpen fill the record through Fill; StillHolds reads the path afresh and compares, but
 * only if the earlier record was settled.
 */
#include "platform/WynFileIdentity.h"

#include <sys/stat.h>

#include <ctime>

namespace {

constexpr int64_t kSecond = 1000000000;
// Longer than any file system's time granularity (two seconds at worst).
constexpr int64_t kSettleNs = 3 * kSecond;

int64_t Ns(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * kSecond + t.tv_nsec; }

bool Fill(WynFileIdentity& id, const struct stat& st, const char* posixPath) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    id.path = posixPath;
    id.device = static_cast<uint64_t>(st.st_dev);
    id.inode = static_cast<uint64_t>(st.st_ino);
    id.size = static_cast<int64_t>(st.st_size);
    id.modifiedNs = Ns(st.st_mtim);
    id.changedNs = Ns(st.st_ctim);
    id.readNs = Ns(now);
    return true;
}

}  // namespace

bool WynFileIdentity::Read(const char* posixPath) {
    *this = WynFileIdentity();
    struct stat st {};
    return posixPath && stat(posixPath, &st) == 0 && Fill(*this, st, posixPath);
}

bool WynFileIdentity::ReadOpen(int fd, const char* posixPath) {
    *this = WynFileIdentity();
    struct stat st {};
    // Unlike Read, this takes regular files only; the path is stored as given, not checked against
    // fd.
    return posixPath && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && Fill(*this, st, posixPath);
}

bool WynFileIdentity::IsSettled() const {
    // Changed at 10 s and read at 12 s is not settled, since a later write could get the same
    // coarse time; read at 14 s it is (10 < 11).
    return !IsEmpty() && modifiedNs < readNs - kSettleNs && changedNs < readNs - kSettleNs;
}

bool WynFileIdentity::StillHolds(const char* posixPath) const {
    WynFileIdentity now;
    return IsSettled() && now.Read(posixPath) && now.SameAs(*this);
}

bool WynFileIdentity::SameAs(const WynFileIdentity& other) const {
    return !IsEmpty() && path == other.path && device == other.device && inode == other.inode &&
           size == other.size && modifiedNs == other.modifiedNs && changedNs == other.changedNs;
}
