// Files at a save's name in folders that others may write (as /tmp is): for
// each case, the folder's mode and owner, the file's owner, and whether a
// save by the writer (root here) replaces it. Another user's file in a
// shared sticky folder, not the folder owner's, is not replaced: its owner
// could read and change what would be put in its place. Only root can give
// folders and files other owners.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/SharedFolderLinks.h"

namespace n6test {

struct SharedFolderFile {
    const char* what;
    mode_t folderMode;
    uid_t folderOwner;
    uid_t fileOwner;
    bool replaced;
};

inline constexpr SharedFolderFile kSharedFolderFiles[] = {
    {"another user's file in a shared sticky folder", 01777, kFolderOwner, kOtherUser, false},
    {"the writer's own file there", 01777, kFolderOwner, 0, true},
    {"the folder owner's file there", 01777, kFolderOwner, kFolderOwner, true},
    {"another user's file in a folder all may write, not sticky", 0777, kFolderOwner, kOtherUser, true},
    {"another user's file in a sticky folder only its owner writes", 01755, kFolderOwner, kOtherUser, true},
};

// Makes folder (and its missing parents) as the case has it and, in it,
// file holding text, readable by all.
inline ::testing::AssertionResult PlantFile(const SharedFolderFile& c, const std::string& folder,
                                            const std::string& file, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || chown(folder.c_str(), c.folderOwner, c.folderOwner) != 0 || chmod(folder.c_str(), c.folderMode) != 0)
        return ::testing::AssertionFailure() << "cannot make " << folder;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) return ::testing::AssertionFailure() << "cannot write " << file;
    }
    if (chmod(file.c_str(), 0644) != 0 || chown(file.c_str(), c.fileOwner, c.fileOwner) != 0)
        return ::testing::AssertionFailure() << "cannot give " << file << " its owner";
    return ::testing::AssertionSuccess();
}

// The owner of path, else -1.
inline long OwnerOf(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_uid) : -1;
}

}  // namespace n6test
