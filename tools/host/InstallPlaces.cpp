/*
 * Turns HOME and the XDG variables into the folders that hold a bundle and its installer
 * information, and builds the paths below them by joining strings. FromEnvironment has to succeed
 * first, because Bundle and IsRecordedFolder read the fields it fills, while the static path
 * builders work on whichever data folder they are given. Nothing is created here; the disk is only
 * asked whether two folders are the same one.
 */
#include "tools/host/InstallPlaces.h"

#include <cstdlib>

#include <sys/stat.h>

#include "tools/host/FileUtil.h"

namespace n6host {
namespace {

constexpr const char* kVendorFolder = "VELTOR";

}  // namespace

bool InstallPlaces::FromEnvironment(InstallPlaces* places, std::string* error) {
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        if (error) *error = "HOME is not set to an absolute folder";
        return false;
    }
    places->home = FileUtil::StripTrailingSlashes(home);
    places->vstFolder = std::string(home) + "/.vst";
    std::string allUsers = "/usr/local/share";
    if (const char* dirs = std::getenv("XDG_DATA_DIRS")) {
        // Only the first entry counts: with ":/usr/share" it is empty, so the default stays and
        // /usr/share is not tried.
        const std::string all = dirs;
        const std::string first = all.substr(0, all.find(':'));
        if (!first.empty() && first[0] == '/') allUsers = FileUtil::StripTrailingSlashes(first);
    }
    std::string own = std::string(home) + "/.local/share";
    if (const char* dir = std::getenv("XDG_DATA_HOME"); dir && dir[0] == '/') own = FileUtil::StripTrailingSlashes(dir);
    // One folder may be both (XDG_DATA_HOME the first of XDG_DATA_DIRS, or a
    // link to it): it is one place, tried once.
    struct stat a, b;
    // stat fails for a folder that does not exist yet, and then only the spelling of the two paths
    // can show them equal.
    const bool same = own == allUsers || (stat(own.c_str(), &a) == 0 && stat(allUsers.c_str(), &b) == 0 &&
                                          a.st_dev == b.st_dev && a.st_ino == b.st_ino);
    places->dataFolders = {allUsers};
    if (!same) places->dataFolders.push_back(own);
    return true;
}

std::string InstallPlaces::Bundle(const std::string& bundleFolderName) const {
    return vstFolder + "/" + bundleFolderName;
}

std::string InstallPlaces::VendorFolder(const std::string& dataFolder) {
    return dataFolder + "/" + kVendorFolder;
}

std::string InstallPlaces::InfoFolder(const std::string& dataFolder, const std::string& name) {
    return VendorFolder(dataFolder) + "/" + name;
}

std::string InstallPlaces::InfoFile(const std::string& dataFolder, const std::string& name) {
    return InfoFolder(dataFolder, name) + "/" + name + ".nfo";
}

std::string InstallPlaces::FoldersFile(const std::string& dataFolder, const std::string& name) {
    return InfoFolder(dataFolder, name) + "/" + name + ".folders";
}

// The added "/" makes whole path components match, so /home/ann2 is not within /home/ann. With
// HOME /home/ann and data folder /home/ann/.local/share, /home/ann/.local passes, but /home/ann
// and /home do not.
bool InstallPlaces::IsRecordedFolder(const std::string& folder, const std::string& dataFolder) const {
    auto within = [](const std::string& inner, const std::string& outer) {
        return inner == outer || (inner.size() > outer.size() && inner.compare(0, outer.size() + 1, outer + "/") == 0);
    };
    // The size test also keeps back() from being called on an empty string.
    if (folder.size() < 2 || folder[0] != '/' || folder.back() == '/') return false;
    return within(dataFolder, folder) && !within(home, folder);
}

}  // namespace n6host
