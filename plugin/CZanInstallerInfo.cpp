#include "plugin/CZanInstallerInfo.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "platform/CWynFile.h"
#include "platform/CWynUiLock.h"
#include "platform/WynPath.h"

const char CZanInstallerInfo::kDefaultName[] = "Unknown installer...";
char CZanInstallerInfo::sm_sName[64] = "Unknown installer...";
uint32_t CZanInstallerInfo::sm_iVersion = 0;
CZanInstallerInfo* CZanInstallerInfo::sm_pInstance = nullptr;
int32_t CZanInstallerInfo::sm_iRefCount = 0;

namespace {

// Copies src after what buf holds, within size bytes in all.
void AppendBounded(char* buf, int size, const char* src) {
    const size_t used = std::strlen(buf);
    if (used + 1 >= static_cast<size_t>(size)) return;
    const size_t room = static_cast<size_t>(size) - used - 1;
    size_t n = std::strlen(src);
    if (n > room) n = room;
    std::memcpy(buf + used, src, n);
    buf[used + n] = '\0';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

// Reads the rest of a line that did not fit its buffer.
void SkipRestOfLine(FILE* f, const char* partRead) {
    const size_t len = std::strlen(partRead);
    if (len > 0 && partRead[len - 1] == '\n') return;
    int c;
    do {
        c = std::fgetc(f);
    } while (c != EOF && c != '\n');
}

}  // namespace

CZanInstallerInfo::CZanInstallerInfo(const char* pluginName) { Read(pluginName); }

CZanInstallerInfo::~CZanInstallerInfo() = default;

CZanInstallerInfo* CZanInstallerInfo::CreateInstance(const char* pluginName, int) {
    CWynUiLock lock;
    if (sm_iRefCount <= 0 || !sm_pInstance) {
        delete sm_pInstance;
        sm_pInstance = new (std::nothrow) CZanInstallerInfo(pluginName);
        if (!sm_pInstance) return nullptr;
        sm_iRefCount = 0;
    }
    ++sm_iRefCount;
    return sm_pInstance;
}

void CZanInstallerInfo::DestroyInstance() {
    CWynUiLock lock;
    if (sm_iRefCount <= 0) return;
    if (--sm_iRefCount == 0) {
        delete sm_pInstance;
        sm_pInstance = nullptr;
    }
}

void CZanInstallerInfo::Read(const char* pluginName) {
    // Each reading starts from the defaults, so a file removed since the last
    // reading no longer shows its name.
    std::memcpy(sm_sName, kDefaultName, sizeof kDefaultName);
    sm_iVersion = 0;
    // The name becomes a folder and a file name: a plain name only.
    if (!pluginName || !pluginName[0] || std::strchr(pluginName, '/') ||
        std::strcmp(pluginName, ".") == 0 || std::strcmp(pluginName, "..") == 0)
        return;

    // The all-users folder first; an installation by an ordinary user
    // writes the file into the user's own data folder instead.
    FILE* f = nullptr;
    for (bool perUser : {false, true}) {
        char folder[1024];
        if (!WynGetAppDataDirectory(folder, sizeof folder, "VELTOR", pluginName, perUser)) continue;
        char path[1024];
        const int n = std::snprintf(path, sizeof path, "%s/%s.nfo", folder, pluginName);
        if (n < 0 || n >= static_cast<int>(sizeof path)) continue;
        f = CWynFile::OpenRegularForReading(path);
        if (f) break;
    }
    if (!f) return;
    char line[64];
    if (std::fgets(line, sizeof line, f)) {
        SkipRestOfLine(f, line);
        size_t len = std::strlen(line);
        // Trailing blanks, line ends, control characters and bytes 0x80-0xFF go.
        while (len > 0 && static_cast<signed char>(line[len - 1]) <= 32) line[--len] = '\0';
        std::memcpy(sm_sName, line, len + 1);

        char version[16];
        if (std::fgets(version, sizeof version, f)) {
            uint32_t value = 0;
            bool ended = false;
            for (int i = 0; i < 8; ++i) {
                if (version[i] == '\0') ended = true;
                value = value * 16 + static_cast<uint32_t>(ended ? 0 : HexValue(version[i]));
            }
            sm_iVersion = value;
        }
    }
    std::fclose(f);
}

void CZanInstallerInfo::GetName(char* buf, int size) {
    if (!buf || size <= 0) return;
    size_t n = strnlen(sm_sName, sizeof sm_sName - 1);
    if (n > static_cast<size_t>(size) - 1) n = static_cast<size_t>(size) - 1;
    std::memcpy(buf, sm_sName, n);
    buf[n] = '\0';
}

void CZanInstallerInfo::GetVersionText(char* buf, int size) {
    if (!buf || size <= 0) return;
    std::snprintf(buf, static_cast<size_t>(size), "%d.%d.%d", static_cast<int>(sm_iVersion >> 24),
                  static_cast<int>((sm_iVersion >> 16) & 0xFF),
                  static_cast<int>((sm_iVersion >> 8) & 0xFF));
}

void CZanInstallerInfo::GetInfoText(char* buf, int size) {
    if (!buf || size <= 0) return;
    GetName(buf, size);
    AppendBounded(buf, size, " Ver. ");
    char version[16];
    GetVersionText(version, sizeof version);
    AppendBounded(buf, size, version);
}
