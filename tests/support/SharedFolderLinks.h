// Links to a file or folder of the writer's, planted in folders that others
// may write (as /tmp is): for each case, the folder's mode and owner, the
// link's owner, and whether a write by the writer (root here) follows it.
// For a link to the file that is also what the system's protected links let
// the writer do; one to a folder the system follows in every case. Only
// root can give folders and links other owners.
#pragma once

#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace n6test {

struct SharedFolderLink {
    const char* what;
    mode_t folderMode;
    uid_t folderOwner;
    uid_t linkOwner;
    bool followed;
};

inline constexpr uid_t kOtherUser = 65534;
inline constexpr uid_t kFolderOwner = 4242;
// A plain user who writes: in no group but his own, of the same number.
inline constexpr uid_t kPlainWriter = 4343;

inline constexpr SharedFolderLink kSharedFolderLinks[] = {
    {"another user's link in a shared sticky folder", 01777, kFolderOwner, kOtherUser, false},
    {"the writer's own link there", 01777, kFolderOwner, 0, true},
    {"the folder owner's link there", 01777, kFolderOwner, kFolderOwner, true},
    {"another user's link in a folder all may write, not sticky", 0777, kFolderOwner, kOtherUser, true},
    {"another user's link in a sticky folder only its owner writes", 01755, kFolderOwner, kOtherUser, true},
};

// Makes folder as the case has it and, in it, link to target.
inline ::testing::AssertionResult PlantLink(const SharedFolderLink& c, const std::string& folder,
                                            const std::string& link, const std::string& target) {
    if (mkdir(folder.c_str(), 0700) != 0 || chown(folder.c_str(), c.folderOwner, c.folderOwner) != 0 ||
        chmod(folder.c_str(), c.folderMode) != 0)
        return ::testing::AssertionFailure() << "cannot make " << folder;
    if (symlink(target.c_str(), link.c_str()) != 0 || lchown(link.c_str(), c.linkOwner, c.linkOwner) != 0)
        return ::testing::AssertionFailure() << "cannot make " << link;
    return ::testing::AssertionSuccess();
}

}  // namespace n6test
