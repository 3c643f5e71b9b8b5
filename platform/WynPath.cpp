/*
 * Finds the folders the plug-in works with and hands them out as strings, bundle objects or copies
 * in caller buffers. Data folders come from the environment, with the home folder or a fixed path
 * as fallback. Bundle and resource paths start from the file this code was loaded from, which
 * OwnImagePath resolves and keeps under a lock; BundleFromImage then cuts it down to the bundle.
 * The bundle set by WynMacSetBundle is separate shared state with its own lock, and the path
 * lookups do not consult it.
 */
#include "platform/WynPath.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include <dlfcn.h>
#include <link.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Copies text into out when it fits with its terminator.
bool CopyOut(const std::string& text, char* out, long size) {
    // A text of size - 1 characters is the longest that fits. On failure out is untouched, so
    // callers that promise an empty string call ClearOut themselves.
    if (!out || size <= 0) return false;
    if (text.size() + 1 > static_cast<size_t>(size)) return false;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

void ClearOut(char* out, int size) {
    if (out && size > 0) out[0] = '\0';
}

// A lone "/" is kept, so the root does not turn into an empty path: "/a//" gives "/a", "//" gives
// "/".
std::string StripTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// An environment folder is used only when set to an absolute path.
std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return {};
    return StripTrailingSlashes(value);
}

std::string HomeFolder() {
    std::string home = AbsoluteEnv("HOME");
    if (!home.empty()) return home;
    // pw's strings point into buf, so the folder is copied into a std::string before returning. An
    // entry too big for buf makes the call fail, and the home counts as unknown.
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buf[4096];
    if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return StripTrailingSlashes(found->pw_dir);
    return {};
}

std::string DataFolder(bool perUser) {
    if (perUser) return WynGetUserFolder("XDG_DATA_HOME", "/.local/share");
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    // Only the first entry counts: "/opt/share:/usr/share" gives "/opt/share". When the list does
    // not start with "/", the default is used, even if a later entry is absolute.
    if (dirs && dirs[0] == '/') {
        const char* colon = std::strchr(dirs, ':');
        std::string first = colon ? std::string(dirs, static_cast<size_t>(colon - dirs)) : std::string(dirs);
        return StripTrailingSlashes(first);
    }
    return "/usr/local/share";
}

bool ResolveOwnImagePath(std::string* path) {
    Dl_info info{};
    link_map* image = nullptr;
    // The address of a function in this image makes the loader report the plug-in's file rather
    // than the host's. With RTLD_DL_LINKMAP the third argument receives the link_map.
    if (dladdr1(reinterpret_cast<void*>(&WynGetOwnImagePath), &info, reinterpret_cast<void**>(&image),
                RTLD_DL_LINKMAP) == 0 || !image)
        return false;
    char resolved[PATH_MAX];
    // The loader names the main program "" (dladdr then gives its bare
    // invocation name); the system knows its file.
    if (!image->l_name || !image->l_name[0]) {
        // readlink adds no terminator, so one byte is held back for it.
        const ssize_t n = readlink("/proc/self/exe", resolved, sizeof resolved - 1);
        if (n <= 0) return false;
        resolved[n] = '\0';
        *path = resolved;
        return true;
    }
    if (realpath(image->l_name, resolved)) {
        *path = resolved;
        return true;
    }
    // The name the loader opened still names our file where it cannot be
    // resolved (glibc's realpath fails on a ".." under a container filter
    // that answers EPERM to the calls it asks); relative, it was relative
    // to the folder the host is in.
    *path = image->l_name;
    if ((*path)[0] != '/' && getcwd(resolved, sizeof resolved)) *path = std::string(resolved) + "/" + *path;
    return true;
}

// The image is mapped for as long as this code runs: its path is resolved
// once (a dozen system calls), not at every resource looked up.
bool OwnImagePath(std::string* path) {
    static std::mutex lock;
    static std::string resolved;
    std::lock_guard<std::mutex> guard(lock);
    // Resolving under the lock makes simultaneous first callers wait for one result. A failure
    // leaves resolved empty, so the next call tries again.
    if (resolved.empty() && !ResolveOwnImagePath(&resolved)) return false;
    *path = resolved;
    return true;
}

// Drops the file, the architecture folder and "Contents": "/p/B/Contents/x86_64-linux/f.so" gives
// "/p/B". It works on the text alone, without checking the names. A path that would shrink to the
// root or run out of slashes is refused, as "/a/b/c" is at the third cut.
bool BundleFromImage(const std::string& image, std::string* bundle) {
    std::string path = image;
    for (int i = 0; i < 3; ++i) {
        size_t slash = path.find_last_of('/');
        if (slash == std::string::npos || slash == 0) return false;
        path.erase(slash);
    }
    *bundle = path;
    return true;
}

bool ResourceFolder(std::string* folder) {
    // The override is read at each call and taken as it stands, without a check that the folder
    // exists or is absolute.
    const char* over = std::getenv("N6VX_RESOURCES");
    if (over && over[0]) {
        *folder = StripTrailingSlashes(over);
        return true;
    }
    std::string image, bundle;
    if (!OwnImagePath(&image) || !BundleFromImage(image, &bundle)) return false;
    *folder = bundle + "/Contents/Resources";
    return true;
}

std::mutex g_mBundleLock;
CFBundleRef g_pBundle = nullptr;

}  // namespace

std::string WynGetUserFolder(const char* xdgVariable, const char* underHome) {
    std::string dir = AbsoluteEnv(xdgVariable);
    if (!dir.empty()) return dir;
    std::string home = HomeFolder();
    return home.empty() ? std::string() : home + underHome;
}

OSErr FSPathMakeFSSpec(const char* posixPath, FSSpec* spec, Boolean* isDirectory) {
    if (!spec || !posixPath) return kMacErrParam;
    size_t len = std::strlen(posixPath);
    if (len == 0 || len >= sizeof spec->path) return kMacErrParam;
    // Copied before the stat, so the caller has the path even when nothing is there yet.
    std::memcpy(spec->path, posixPath, len + 1);
    if (isDirectory) *isDirectory = 0;
    struct stat st {};
    if (::stat(posixPath, &st) != 0) return (errno == ENOENT || errno == ENOTDIR) ? kMacErrFileNotFound : kMacErrIo;
    if (isDirectory) *isDirectory = S_ISDIR(st.st_mode) ? 1 : 0;
    return noErr;
}

bool WynGetAppDataDirectory(char* out, unsigned long size, const char* vendor, const char* product,
                            bool perUser) {
    if (!out) return false;
    std::string path = DataFolder(perUser);
    if (path.empty()) return false;
    // The root is emptied so that adding a vendor gives "/vendor" and not "//vendor"; with no
    // vendor it is put back below.
    if (path == "/") path.clear();
    if (vendor && vendor[0]) {
        path += '/';
        path += vendor;
        // A product counts only under a vendor; without one it is ignored.
        if (product && product[0]) {
            path += '/';
            path += product;
        }
    }
    if (path.empty()) path.push_back('/');
    if (path.size() + 1 > size) return false;
    std::memcpy(out, path.c_str(), path.size() + 1);
    return true;
}

bool WynGetOwnImagePath(char* out, int size) {
    std::string path;
    // On failure out keeps its old content, unlike the resource lookups below, which empty it.
    if (!OwnImagePath(&path)) return false;
    return CopyOut(path, out, size);
}

bool WynBundlePathFromImagePath(const char* imagePath, char* out, int size) {
    std::string bundle;
    if (!imagePath || !BundleFromImage(imagePath, &bundle)) return false;
    return CopyOut(bundle, out, size);
}

CFBundleRef WynMacBundleCreateForPlugin() {
    std::string image, bundle;
    if (!OwnImagePath(&image) || !BundleFromImage(image, &bundle)) return nullptr;
    return MacCfBundleCreateFromPath(bundle.c_str());
}

void WynMacSetBundle(CFBundleRef bundle) {
    // The new bundle is retained before the old one is released, so setting the bundle already
    // held does not drop its last reference in between. The release comes after the lock is let
    // go.
    MacCfRetain(bundle);
    CFBundleRef old;
    {
        std::lock_guard<std::mutex> lock(g_mBundleLock);
        old = g_pBundle;
        g_pBundle = bundle;
    }
    MacCfRelease(old);
}

CFBundleRef WynMacGetBundle() {
    std::lock_guard<std::mutex> lock(g_mBundleLock);
    // Retained while the lock is held; otherwise a WynMacSetBundle on another thread could release
    // the bundle between the read and the retain.
    return MacCfRetain(g_pBundle);
}

CFURLRef WynMacGetBundleResourceDirectoryURL() {
    std::string folder;
    if (!ResourceFolder(&folder)) return nullptr;
    return MacCfUrlCreateFromPath(folder.c_str());
}

bool WynMacGetBundleResourceDirectory(char* out, int size) {
    std::string folder;
    if (ResourceFolder(&folder) && CopyOut(folder, out, size)) return true;
    ClearOut(out, size);
    return false;
}

bool WynGetBundleResourceFilePath(const char* name, char* out, int size) {
    std::string folder;
    // The name is checked first, so a refused one costs no folder lookup. With folder
    // "/b/Contents/Resources" and name "a.png" the path has 27 characters and needs a size of at
    // least 28. The file itself need not exist.
    if (name && name[0] && !std::strchr(name, '/') && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0 &&
        ResourceFolder(&folder) && CopyOut(folder + "/" + name, out, size))
        return true;
    ClearOut(out, size);
    return false;
}

// Copies the text without looking at the disk, so a missing file or an empty path is accepted,
// unlike in FSPathMakeFSSpec.
bool WynMakeFSRef(const char* posixPath, FSRef* ref) {
    if (!posixPath || !ref) return false;
    size_t len = std::strlen(posixPath);
    if (len >= sizeof ref->path) return false;
    std::memcpy(ref->path, posixPath, len + 1);
    return true;
}

void WynSwap32(void* p) {
    if (!p) return;
    // Works byte by byte, so p needs no alignment: 11 22 33 44 becomes 44 33 22 11.
    unsigned char* b = static_cast<unsigned char*>(p);
    unsigned char t = b[0];
    b[0] = b[3];
    b[3] = t;
    t = b[1];
    b[1] = b[2];
    b[2] = t;
}
