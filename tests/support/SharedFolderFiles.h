// Files at a save's name in folders that others may write (as /tmp is): for
// each case, the folder's mode, owner and group, the file's owner, and what
// a save meets there, by root and by a writer without the privilege to
// replace any file in a sticky folder (CAP_FOWNER). Another user's file in
// a shared sticky folder, not the folder owner's, is not replaced, for root
// too: its owner could read and change what would be put in its place. In
// any sticky folder the system lets only the file's owner, the folder's
// owner and a privileged writer replace a file, and no one an append-only
// file: those are refused before anything is written. Only root can give
// folders and files other owners, and set a file append-only.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/WynWriteRefusal.h"
#include "tests/support/SharedFolderLinks.h"
#include "tests/support/TestEnv.h"

namespace n6test {

struct SharedFolderFile {
    const char* what;
    mode_t folderMode;
    uid_t folderOwner;  // 0: the writer's own
    gid_t folderGroup;
    uid_t fileOwner;    // 0: the writer's own
    bool appendOnly;
    // What a save by root meets (kNone: it replaces the file), and one by a
    // writer without the privilege, who may write the folder and the file;
    // not tried when unprivilegedTried is false (a plain user may not write
    // that folder).
    WynWriteRefusal byRoot;
    bool unprivilegedTried;
    WynWriteRefusal byUnprivileged;
    bool replaced() const { return byRoot == WynWriteRefusal::kNone; }
};

inline constexpr SharedFolderFile kSharedFolderFiles[] = {
    {"another user's file in a shared sticky folder", 01777, kFolderOwner, kFolderOwner, kOtherUser, false,
     WynWriteRefusal::kOthersFile, true, WynWriteRefusal::kOthersFile},
    {"the writer's own file there", 01777, kFolderOwner, kFolderOwner, 0, false, WynWriteRefusal::kNone, true,
     WynWriteRefusal::kNone},
    {"the folder owner's file there", 01777, kFolderOwner, kFolderOwner, kFolderOwner, false,
     WynWriteRefusal::kNone, true, WynWriteRefusal::kStickyFile},
    {"the writer's own append-only file there", 01777, kFolderOwner, kFolderOwner, 0, true,
     WynWriteRefusal::kAppendOnly, true, WynWriteRefusal::kAppendOnly},
    {"another user's file in a folder all may write, not sticky", 0777, kFolderOwner, kFolderOwner, kOtherUser,
     false, WynWriteRefusal::kNone, true, WynWriteRefusal::kNone},
    {"another user's file in a sticky folder only its owner writes", 01755, kFolderOwner, kFolderOwner, kOtherUser,
     false, WynWriteRefusal::kNone, false, WynWriteRefusal::kNone},
    {"another user's file in a sticky folder the writer's group may write", 01775, kFolderOwner, kPlainWriter,
     kOtherUser, false, WynWriteRefusal::kNone, true, WynWriteRefusal::kStickyFile},
    {"another user's file in the writer's own sticky folder his group may write", 01775, 0, kPlainWriter,
     kOtherUser, false, WynWriteRefusal::kNone, true, WynWriteRefusal::kNone},
};

// Sets or clears the append-only flag of the file at path (as root); false
// where that cannot be done (a file system that takes no such flag).
inline bool SetAppendOnly(const std::string& path, bool on) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return done;
}

// Whether files in the test's temporary folder can be made append-only
// (not on tmpfs before Linux 6.0, say): a case that needs one is passed
// over where they cannot.
inline bool AppendOnlyFilesCanBeMade() {
    static const bool can = [] {
        const std::string probe = MakeTempDir("appendonly") + "/probe";
        WriteFile(probe, "");
        const bool set = SetAppendOnly(probe, true);
        const bool cleared = !set || SetAppendOnly(probe, false);
        std::filesystem::remove(probe);
        return set && cleared;
    }();
    return can;
}

// Clears the append-only flag of `path` (when it is there) at the end of
// its scope, so that the test's folders can be removed whatever failed.
class AppendOnlyCleared {
public:
    explicit AppendOnlyCleared(std::string path) : m_path(std::move(path)) {}
    ~AppendOnlyCleared() { SetAppendOnly(m_path, false); }
    AppendOnlyCleared(const AppendOnlyCleared&) = delete;
    AppendOnlyCleared& operator=(const AppendOnlyCleared&) = delete;

private:
    std::string m_path;
};

// Makes folder (and its missing parents) as the case has it for `writer`
// and, in it, file holding text, readable by all (and writable: `mode`),
// append-only where the case has it.
inline ::testing::AssertionResult PlantFile(const SharedFolderFile& c, const std::string& folder,
                                            const std::string& file, const std::string& text, uid_t writer = 0,
                                            mode_t mode = 0644) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const uid_t folderOwner = c.folderOwner == 0 ? writer : c.folderOwner;
    if (ec || chown(folder.c_str(), folderOwner, c.folderGroup) != 0 || chmod(folder.c_str(), c.folderMode) != 0)
        return ::testing::AssertionFailure() << "cannot make " << folder;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) return ::testing::AssertionFailure() << "cannot write " << file;
    }
    const uid_t fileOwner = c.fileOwner == 0 ? writer : c.fileOwner;
    if (chmod(file.c_str(), mode) != 0 || chown(file.c_str(), fileOwner, fileOwner) != 0)
        return ::testing::AssertionFailure() << "cannot give " << file << " its owner";
    if (c.appendOnly && !SetAppendOnly(file, true))
        return ::testing::AssertionFailure() << "cannot make " << file << " append-only";
    return ::testing::AssertionSuccess();
}

// The owner of path, else -1.
inline long OwnerOf(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_uid) : -1;
}

// Root, in the calling thread, without the privilege to replace any file in
// a sticky folder (CAP_FOWNER out of its effective set) for the object's
// lifetime: a writer the system's sticky rule holds to, who can still read
// and write every file and folder. Dropped() is false where it could not be
// done.
class WithoutFileOwnerPrivilege {
public:
    WithoutFileOwnerPrivilege() {
        if (syscall(SYS_capget, &m_head, m_was) != 0) return;
        __user_cap_data_struct less[_LINUX_CAPABILITY_U32S_3];
        std::copy(std::begin(m_was), std::end(m_was), std::begin(less));
        less[CAP_TO_INDEX(CAP_FOWNER)].effective &= ~CAP_TO_MASK(CAP_FOWNER);
        m_dropped = (m_was[CAP_TO_INDEX(CAP_FOWNER)].effective & CAP_TO_MASK(CAP_FOWNER)) != 0 &&
                    syscall(SYS_capset, &m_head, less) == 0;
    }
    ~WithoutFileOwnerPrivilege() {
        if (m_dropped) syscall(SYS_capset, &m_head, m_was);
    }
    WithoutFileOwnerPrivilege(const WithoutFileOwnerPrivilege&) = delete;
    WithoutFileOwnerPrivilege& operator=(const WithoutFileOwnerPrivilege&) = delete;

    bool Dropped() const { return m_dropped; }

private:
    __user_cap_header_struct m_head {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_was[_LINUX_CAPABILITY_U32S_3] {};
    bool m_dropped = false;
};

}  // namespace n6test
