// The installer's information file: the installed package's name and
// version, read once per process from
// "<all-users data folder>/VELTOR/<plug-in name>/<plug-in name>.nfo".
// Line 1 is the name, line 2 the version as eight hexadecimal digits
// (major, minor, revision, unused byte).
#pragma once

#include <cstdint>

class CZanInstallerInfo {
public:
    // Creates the instance (reading the file) for the first user; counts one
    // more user; returns the instance. The host kind plays no part in reading.
    static CZanInstallerInfo* CreateInstance(const char* pluginName, int hostKind);
    // One user less; the last one deletes the instance. Extra calls do nothing.
    static void DestroyInstance();

    // The name, at most size - 1 characters, always terminated; nothing
    // without a buffer or room.
    static void GetName(char* buf, int size);
    // "major.minor.revision", at most size bytes with the terminator.
    static void GetVersionText(char* buf, int size);
    // Name, " Ver. ", version text, each within the room left.
    static void GetInfoText(char* buf, int size);

    virtual ~CZanInstallerInfo();

    static const char kDefaultName[];
    static char sm_sName[64];
    static uint32_t sm_iVersion;
    static CZanInstallerInfo* sm_pInstance;
    static int32_t sm_iRefCount;

private:
    explicit CZanInstallerInfo(const char* pluginName);
    static void Read(const char* pluginName);
};
