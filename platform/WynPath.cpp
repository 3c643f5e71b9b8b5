#include "platform/WynPath.h"

OSErr FSPathMakeFSSpec(const char*, FSSpec*, Boolean*) { return kMacErrParam; }
bool WynGetAppDataDirectory(char*, unsigned long, const char*, const char*, bool) { return false; }
CFBundleRef WynMacBundleCreateForPlugin() { return nullptr; }
void WynMacSetBundle(CFBundleRef) {}
CFBundleRef WynMacGetBundle() { return nullptr; }
CFURLRef WynMacGetBundleResourceDirectoryURL() { return nullptr; }
bool WynMacGetBundleResourceDirectory(char* out, int size) { if (out && size > 0) out[0] = 0; return false; }
bool WynGetBundleResourceFilePath(const char*, char* out, int size) { if (out && size > 0) out[0] = 0; return false; }
bool WynGetOwnImagePath(char*, int) { return false; }
bool WynBundlePathFromImagePath(const char*, char*, int) { return false; }
void WynSwap32(void*) {}
