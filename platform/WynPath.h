// Paths: the per-user and all-users data folders, the plug-in bundle and its
// resource folder, and a few helpers over them.
//
// The bundle is found from the plug-in's own address: the shared object is
// <bundle>/Contents/x86_64-linux/N6 Vx.so and the resource folder is
// <bundle>/Contents/Resources. The environment variable N6VX_RESOURCES
// overrides the resource folder.
#pragma once

#include <string>

#include "compat/MacCf.h"
#include "compat/MacTypes.h"

// The per-user folder named by the XDG variable when it holds an absolute
// path, else the home folder followed by underHome (e.g. "/.config");
// empty when neither is known. Trailing slashes are dropped.
std::string WynGetUserFolder(const char* xdgVariable, const char* underHome);

// Fills spec with the path; kMacErrParam without spec or for a path that does
// not fit; kMacErrFileNotFound when nothing is there (spec still filled).
OSErr FSPathMakeFSSpec(const char* posixPath, FSSpec* spec, Boolean* isDirectory);

// The data folder ($XDG_DATA_HOME or ~/.local/share per user; the first of
// $XDG_DATA_DIRS or /usr/local/share for all users), then "/vendor" and
// "/vendor/product" when given. Leaves out unchanged and returns false when
// the path does not fit in size bytes with its terminator.
bool WynGetAppDataDirectory(char* out, unsigned long size, const char* vendor,
                            const char* product, bool perUser);

// The bundle holding this code; none when it cannot be found.
CFBundleRef WynMacBundleCreateForPlugin();
void WynMacSetBundle(CFBundleRef bundle);
CFBundleRef WynMacGetBundle();  // retained for the caller; none when unset
// The resource folder (N6VX_RESOURCES when set and not empty); none on failure.
CFURLRef WynMacGetBundleResourceDirectoryURL();
// Writes the resource folder path into out; false (out set to "" when size
// > 0) when it cannot be found or does not fit. Never a truncated path.
bool WynMacGetBundleResourceDirectory(char* out, int size);
// "<resource folder>/<name>"; same failure rules. The name must be a plain
// file name (no "/", not "." or "..").
bool WynGetBundleResourceFilePath(const char* name, char* out, int size);

// The path of the loaded image (shared object or program) that holds this
// code; false when it cannot be found or does not fit.
bool WynGetOwnImagePath(char* out, int size);
// The bundle folder of an image at <bundle>/Contents/<arch>/<file>: strips
// three components. False when the path has too few.
bool WynBundlePathFromImagePath(const char* imagePath, char* out, int size);

// Fills ref with the path; false when it does not fit.
bool WynMakeFSRef(const char* posixPath, FSRef* ref);

// Reverses the four bytes at p.
void WynSwap32(void* p);
