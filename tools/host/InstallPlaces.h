// Where install puts a plug-in bundle and its installer information, and so
// where uninstall looks for them: one reading of HOME and the XDG folders
// serves both commands.
#pragma once

#include <string>
#include <vector>

namespace n6host {

struct InstallPlaces {
    std::string home;  // $HOME, without trailing slashes
    // $HOME/.vst: the bundle goes in it under its own folder name.
    std::string vstFolder;
    // The folders the installer information may go to, in the order install
    // tries them: the all-users one (the first of $XDG_DATA_DIRS, else
    // /usr/local/share), then the user's own ($XDG_DATA_HOME, else
    // ~/.local/share). The plug-in reads both. One folder that is both is
    // listed once.
    std::vector<std::string> dataFolders;

    // False, saying why, when HOME is not an absolute folder.
    static bool FromEnvironment(InstallPlaces* places, std::string* error);

    std::string Bundle(const std::string& bundleFolderName) const;
    // DATA/VELTOR, DATA/VELTOR/NAME and DATA/VELTOR/NAME/NAME.nfo.
    static std::string VendorFolder(const std::string& dataFolder);
    static std::string InfoFolder(const std::string& dataFolder, const std::string& name);
    static std::string InfoFile(const std::string& dataFolder, const std::string& name);
    // DATA/VELTOR/NAME/NAME.folders: the folders install created on the way
    // to the data folder (such as ~/.local and ~/.local/share in a new home),
    // one a line, which uninstall removes once they are empty.
    static std::string FoldersFile(const std::string& dataFolder, const std::string& name);
    // Whether `folder` may be listed there: the data folder or one of its
    // parents, but neither $HOME nor a folder holding it, nor "/".
    bool IsRecordedFolder(const std::string& folder, const std::string& dataFolder) const;
};

}  // namespace n6host
