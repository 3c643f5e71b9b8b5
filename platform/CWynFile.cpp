#include "platform/CWynFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/CWynGuard.h"
#include "platform/WynWriteTarget.h"

namespace {

// Takes a copy of a C string; none on failure.
char* CopyString(const char* text) {
    size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(n));
    if (copy) std::memcpy(copy, text, n);
    return copy;
}

bool IsValidPath(const char* path) {
    return path && path[0] != '\0' && std::strlen(path) < static_cast<size_t>(kMacPathMax);
}

// The longest name folder's file system takes.
long NameMaxOf(const char* folder) {
    const long max = ::pathconf(folder, _PC_NAME_MAX);
    return max > 0 ? max : NAME_MAX;
}

// Opens without waiting (a FIFO with no writer would block an ordinary
// open), keeps the descriptor only for a regular file and then makes it
// blocking again. -1 when the path is not a regular file or cannot be opened.
// A relative path is taken from the folder `at`.
int OpenRegular(const char* path, int flags, mode_t perm, int at = AT_FDCWD) {
    const int fd = ::openat(at, path, flags | O_NONBLOCK | O_CLOEXEC, perm);
    if (fd < 0) return -1;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    const int fl = fcntl(fd, F_GETFL);
    if (fl >= 0) fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    return fd;
}

}  // namespace

CWynFile::CWynFile()
    : m_iFd(-1), m_bWriteFailed(false), m_bSynced(false), m_iReplaceFolder(-1), m_pReplaceTarget(nullptr),
      m_pReplaceTemp(nullptr), m_sError(""), m_eRefusal(WynWriteRefusal::kNone) {}

void CWynFile::Refuse(WynWriteRefusal refusal, const char* otherwise) {
    switch (refusal) {
    case WynWriteRefusal::kLink: Fail(sm_szLinkNotFollowed); break;
    case WynWriteRefusal::kOthersFile: Fail(sm_szOthersFileNotReplaced); break;
    case WynWriteRefusal::kStickyFile: Fail(sm_szStickyFileNotReplaced); break;
    case WynWriteRefusal::kAppendOnly: Fail(sm_szAppendOnlyNotReplaced); break;
    case WynWriteRefusal::kNone: Fail(otherwise); break;
    }
    m_eRefusal = refusal;
}

CWynFile::~CWynFile() {
    // Leaking the descriptor would be worse than closing it here.
    if (m_iFd >= 0) Close();
}

bool CWynFile::OpenFd(const char* path, int mode) {
    if (m_iFd >= 0) Close();
    Fail("");
    if (!IsValidPath(path)) {
        Fail("Invalid path.");
        return false;
    }
    int perm = mode & 3;
    int fd = -1;
    switch (perm) {
        case kModeRead: fd = OpenRegular(path, O_RDONLY, 0); break;
        case kModeWrite: fd = OpenRegular(path, O_WRONLY | O_CREAT | O_TRUNC, 0644); break;
        case kModeReadWrite: fd = OpenRegular(path, O_RDWR | O_CREAT, 0644); break;
        default:
            fd = OpenRegular(path, O_RDWR, 0);
            if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EISDIR))
                fd = OpenRegular(path, O_RDONLY, 0);
            break;
    }
    if (fd < 0) {
        Fail(errno == EINVAL ? "Not a regular file." : "Failed to open the file.");
        return false;
    }
    m_iFd = fd;
    m_bWriteFailed = false;
    m_bSynced = false;
    return true;
}

bool CWynFile::Open(const char* posixPath, int mode) { return OpenFd(posixPath, mode); }

FILE* CWynFile::OpenRegularForReading(const char* posixPath) {
    if (!IsValidPath(posixPath)) return nullptr;
    const int fd = OpenRegular(posixPath, O_RDONLY, 0);
    if (fd < 0) return nullptr;
    FILE* f = fdopen(fd, "rb");
    if (!f) ::close(fd);
    return f;
}

FILE* CWynFile::OpenReplacedForReading(const char* posixPath) {
    if (!IsValidPath(posixPath)) return nullptr;
    std::string name, target;
    const int folder = WynOpenWriteFolder(posixPath, &name, &target);
    if (folder < 0) return nullptr;
    // The name is the end of the links the walk followed: it is read as a
    // file there, not followed should it have become a link since.
    const int fd = OpenRegular(name.c_str(), O_RDONLY | O_NOFOLLOW, 0, folder);
    // Another user's file in a sticky folder is none the save would replace;
    // an append-only file is the one it would, though it cannot.
    const WynWriteRefusal refusal = fd >= 0 ? WynRefusalAt(folder, name) : WynWriteRefusal::kNone;
    const bool refused = refusal != WynWriteRefusal::kNone && refusal != WynWriteRefusal::kAppendOnly;
    ::close(folder);
    if (refused) ::close(fd);
    if (fd < 0 || refused) return nullptr;
    FILE* f = fdopen(fd, "rb");
    if (!f) ::close(fd);
    return f;
}

void CWynFile::DiscardReplacement() {
    // Removed where it was made, whatever the path leads to now.
    if (m_pReplaceTemp) ::unlinkat(m_iReplaceFolder, m_pReplaceTemp, 0);
    if (m_iReplaceFolder >= 0) ::close(m_iReplaceFolder);
    std::free(m_pReplaceTemp);
    std::free(m_pReplaceTarget);
    m_iReplaceFolder = -1;
    m_pReplaceTemp = nullptr;
    m_pReplaceTarget = nullptr;
}

bool CWynFile::Close() {
    if (m_iFd < 0) return false;
    // Linux releases the descriptor even when close reports an error, so
    // the object is closed either way; the error still makes this false.
    int rc = ::close(m_iFd);
    m_iFd = -1;
    DiscardReplacement();
    if (rc != 0) {
        Fail("Failed to close the file.");
        return false;
    }
    return true;
}

long CWynFile::Read(void* buf, long n) {
    if (m_iFd < 0 || !buf || n <= 0) return 0;
    // The disk needs nothing of the model: outside the editor's hold.
    CWynGuard::StepOut outside;
    char* p = static_cast<char*>(buf);
    long done = 0;
    while (done < n) {
        ssize_t r = ::read(m_iFd, p + done, static_cast<size_t>(n - done));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        done += r;
    }
    return done;
}

long CWynFile::Write(const void* buf, long n) {
    if (m_iFd < 0 || !buf || n <= 0) return 0;
    CWynGuard::StepOut outside;
    m_bSynced = false;
    const char* p = static_cast<const char*>(buf);
    long done = 0;
    while (done < n) {
        ssize_t w = ::write(m_iFd, p + done, static_cast<size_t>(n - done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        done += w;
    }
    if (done < n) m_bWriteFailed = true;
    return done;
}

bool CWynFile::SetPos(long offset, int origin) {
    if (m_iFd < 0) return false;
    int whence;
    switch (origin) {
        case kSeekCurrent: whence = SEEK_CUR; break;
        case kSeekEnd: whence = SEEK_END; break;
        case kSeekStart: whence = SEEK_SET; break;
        default: return true;  // position stays at the current mark
    }
    return ::lseek(m_iFd, static_cast<off_t>(offset), whence) != static_cast<off_t>(-1);
}

bool CWynFile::GetPos(long* pos) {
    if (m_iFd < 0 || !pos) return false;
    off_t at = ::lseek(m_iFd, 0, SEEK_CUR);
    if (at == static_cast<off_t>(-1)) return false;
    *pos = static_cast<long>(at);
    return true;
}

bool CWynFile::IsOpened() { return m_iFd >= 0; }

bool CWynFile::MacCreateOpen(const FSRef* folder, CFStringRef name, int mode, unsigned long creator,
                             unsigned long type) {
    (void)creator;
    (void)type;
    Fail("");
    if (!folder || !name || folder->path[0] == '\0') {
        Fail("Invalid argument.");
        return false;
    }
    if (MacCfStringGetLength(name) >= 256) {
        Fail("Filename is too long.");
        return false;
    }
    const char* leaf = MacCfGetText(name);
    // The name comes from the user: it must stay inside the folder.
    if (leaf[0] == '\0' || std::strchr(leaf, '/') || std::strcmp(leaf, ".") == 0 || std::strcmp(leaf, "..") == 0) {
        Fail("Invalid file name.");
        return false;
    }
    char path[kMacPathMax];
    int len = std::snprintf(path, sizeof path, "%s/%s", folder->path, leaf);
    if (len < 0 || len >= static_cast<int>(sizeof path)) {
        Fail("Filename is too long.");
        return false;
    }
    struct stat st {};
    if (::lstat(path, &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            Fail("Failed to call FSCreateFileUnicode().");
            return false;
        }
        ::unlink(path);
    }
    int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fail("Failed to call FSCreateFileUnicode().");
        return false;
    }
    ::close(fd);
    FSRef ref;
    std::memcpy(ref.path, path, static_cast<size_t>(len) + 1);
    if (!MacOpen(&ref, mode)) {
        Fail("Failed to open the file.");
        return false;
    }
    return true;
}

bool CWynFile::MacOpen(const FSSpec* spec, int mode) {
    if (!spec || !IsValidPath(spec->path)) {
        Fail("Failed to call FSpOpenDF().");
        return false;
    }
    // Opening an existing file record never creates a file.
    if (::access(spec->path, F_OK) != 0 || !OpenFd(spec->path, mode)) {
        Fail("Failed to call FSpOpenDF().");
        return false;
    }
    return true;
}

bool CWynFile::MacOpen(const FSRef* ref, int mode) {
    if (!ref || !IsValidPath(ref->path) || ::access(ref->path, F_OK) != 0 || !OpenFd(ref->path, mode)) {
        Fail("Failed to call FSOpenFork().");
        return false;
    }
    return true;
}

bool CWynFile::MacAttach(int fd) {
    if (m_iFd >= 0 && m_iFd != fd) Close();
    m_iFd = fd;
    m_bWriteFailed = false;
    m_bSynced = false;
    return true;
}

const char* const CWynFile::sm_szLinkNotFollowed =
    "The file, or a folder on its path, is a link of another user in a shared folder, which is not followed.";

const char* const CWynFile::sm_szOthersFileNotReplaced =
    "The file is another user's in a shared folder, which is not replaced.";

const char* const CWynFile::sm_szStickyFileNotReplaced =
    "The file is another user's in a sticky folder, which only its owner, the folder's owner or a privileged user "
    "may replace.";

const char* const CWynFile::sm_szAppendOnlyNotReplaced = "The file is append-only, so no one may replace it.";

bool CWynFile::OpenReplacing(const char* posixPath) {
    if (m_iFd >= 0) Close();
    Fail("");
    if (!posixPath || posixPath[0] == '\0' || posixPath[std::strlen(posixPath) - 1] == '/') {
        Fail("Invalid path.");
        return false;
    }
    // A link is written through: the file it leads to is replaced, in its
    // own folder, and the link stays. That folder is opened once, where the
    // links on the way were checked: what is made there is renamed and
    // removed there.
    std::string base, target, refused;
    const int folder = WynOpenWriteFolder(posixPath, &base, &target, &refused);
    // A missing folder is said once the name's length has been looked at.
    const bool missingFolder = folder < 0 && errno == ENOENT && !target.empty();
    if (folder < 0 && !missingFolder) {
        Refuse(refused.empty() ? WynWriteRefusal::kNone : WynWriteRefusal::kLink,
               errno == ENAMETOOLONG ? "Filename is too long." : "Failed to create the file.");
        return false;
    }
    if (static_cast<long>(base.size()) > NameRoomIn(WynFolderOf(target).c_str())) {
        if (folder >= 0) ::close(folder);
        Fail("Filename is too long.");
        return false;
    }
    if (missingFolder) {
        Fail("Failed to create the file.");
        return false;
    }
    // Looked at where it stands: a link put there since the walk is the
    // replacement's to judge, never followed.
    struct stat st {};
    if (::fstatat(folder, base.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode) &&
        !S_ISLNK(st.st_mode)) {
        ::close(folder);
        Fail("Not a regular file.");
        return false;
    }
    // A file there the save refuses is refused before anything is made (one
    // put there later is the replacement's and the rename's to refuse).
    if (const WynWriteRefusal refusal = WynRefusalAt(folder, base); refusal != WynWriteRefusal::kNone) {
        ::close(folder);
        Refuse(refusal, "");
        return false;
    }
    // A short name of its own in the same folder: the rename stays on one
    // file system, and a target whose name is as long as the folder allows
    // needs no longer one. It gets the mode of the file it replaces.
    std::string temp;
    WynReplacementReport report;
    const int fd = WynCreateReplacementFor(folder, base, &temp, &report);
    if (fd < 0) {
        ::close(folder);
        Refuse(report.refusal, "Failed to create the file.");
        return false;
    }
    m_iReplaceFolder = folder;
    m_pReplaceTarget = CopyString(base.c_str());
    m_pReplaceTemp = CopyString(temp.c_str());
    if (!m_pReplaceTarget || !m_pReplaceTemp) {
        ::close(fd);
        if (!m_pReplaceTemp) ::unlinkat(folder, temp.c_str(), 0);
        DiscardReplacement();
        Fail("Out of memory.");
        return false;
    }
    m_iFd = fd;
    m_bWriteFailed = false;
    m_bSynced = false;
    return true;
}

bool CWynFile::Sync() {
    if (m_iFd < 0) return false;
    // The disk needs nothing of the model: outside the editor's hold.
    CWynGuard::StepOut outside;
    m_bSynced = ::fsync(m_iFd) == 0;
    return m_bSynced;
}

bool CWynFile::Commit() {
    if (m_iFd < 0 || !m_pReplaceTarget) {
        Fail("Nothing to commit.");
        return false;
    }
    // After a Sync only the rename is left: a caller may commit holding a
    // lock it kept out of the disk's wait.
    bool ok = !m_bWriteFailed && (m_bSynced || ::fsync(m_iFd) == 0);
    int rc = ::close(m_iFd);
    m_iFd = -1;
    const bool written = ok && rc == 0;
    // Another user's link or file put at the name since is not replaced,
    // and says why.
    WynWriteRefusal refusal = WynWriteRefusal::kNone;
    const bool renamed = written && WynPlaceReplacement(m_iReplaceFolder, m_pReplaceTemp, m_pReplaceTarget, &refusal);
    if (renamed) {
        std::free(m_pReplaceTemp);  // renamed: nothing left to remove
        m_pReplaceTemp = nullptr;
    } else {
        // A rename the system refused for what stands there now says so too.
        if (written && refusal == WynWriteRefusal::kNone) refusal = WynRefusalAt(m_iReplaceFolder, m_pReplaceTarget);
        Refuse(refusal, "Failed to write the file.");
    }
    DiscardReplacement();
    return renamed;
}

void CWynFile::AddExtension(char* path, const char* ext) {
    if (path && ext) std::strcat(path, ext);
}

bool CWynFile::AddExtension(char* path, unsigned long size, const char* ext) {
    if (!path || !ext) return false;
    size_t a = std::strlen(path), b = std::strlen(ext);
    if (a + b + 1 > size) return false;
    std::memcpy(path + a, ext, b + 1);
    return true;
}

bool CWynFile::RemoveExtension(char* path) {
    if (!path) return false;
    char* dot = std::strrchr(path, '.');
    if (!dot || dot == path) return false;
    *dot = '\0';
    return true;
}

bool CWynFile::ReplaceExtension(char* path, const char* ext) {
    if (!RemoveExtension(path)) return false;
    AddExtension(path, ext);
    return true;
}

bool CWynFile::ReplaceExtension(char* path, unsigned long size, const char* ext) {
    if (!path || !ext) return false;
    char* dot = std::strrchr(path, '.');
    if (!dot || dot == path) return false;
    size_t keep = static_cast<size_t>(dot - path), b = std::strlen(ext);
    if (keep + b + 1 > size) return false;
    std::memcpy(path + keep, ext, b + 1);
    return true;
}

long CWynFile::NameRoomIn(const char* folder) {
    if (!folder || folder[0] == '\0') return 0;
    const size_t n = std::strlen(folder);
    // folder + "/" + name, short of kMacPathMax with its NUL.
    const long pathRoom = kMacPathMax - 1 - static_cast<long>(n) - (folder[n - 1] == '/' ? 0 : 1);
    return std::max(0L, std::min(NameMaxOf(folder), pathRoom));
}

bool CWynFile::GetFileSize(const char* posixPath, unsigned long long* size) {
    if (!posixPath || !size) return false;
    struct stat st {};
    if (::stat(posixPath, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    *size = static_cast<unsigned long long>(st.st_size);
    return true;
}

void CWynFile::MakeDirectoryRecursively(const char* posixPath) {
    if (!posixPath || posixPath[0] == '\0') return;
    const std::string path = posixPath;
    // Through a link the save would refuse, not even the folders are made:
    // one planted in /tmp must not have them made in the user's own.
    std::string target, refused;
    if (!WynResolveWriteTarget(path, &target, &refused) && !refused.empty()) return;
    for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
        ::mkdir(path.substr(0, at).c_str(), 0755);  // existing folders simply fail
    ::mkdir(path.c_str(), 0755);
}

// Files here carry no creator or type: the changes succeed for any file.
bool CWynFile::MacChangeCreator(const FSSpec* spec, unsigned long) {
    return spec && ::access(spec->path, F_OK) == 0;
}

bool CWynFile::MacChangeType(const FSSpec* spec, unsigned long) {
    return spec && ::access(spec->path, F_OK) == 0;
}

bool CWynFile::WriteAll(const void* data, unsigned long n) {
    if (!data && n > 0) return false;
    const char* p = static_cast<const char*>(data);
    unsigned long done = 0;
    while (done < n) {
        unsigned long chunk = n - done > (1ul << 30) ? (1ul << 30) : n - done;
        if (Write(p + done, static_cast<long>(chunk)) != static_cast<long>(chunk)) return false;
        done += chunk;
    }
    return true;
}

bool CWynFile::WriteWholeFile(const char* posixPath, const void* data, unsigned long n) {
    if (!data && n > 0) return false;
    CWynFile file;
    return file.OpenReplacing(posixPath) && file.WriteAll(data, n) && file.Commit();
}
