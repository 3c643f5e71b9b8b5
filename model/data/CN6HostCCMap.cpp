// The controller-map file: the data header and the 128 two-byte entries of
// the global record's map. Only controllers 0-95 can be bound; a written file
// holds "none" for the others, and a loaded file's entries 96-127 are not
// taken.
#include <cstring>

#include "model/data/N6LoadedData.h"
#include "model/data/tagN6DataHeader.h"
#include "platform/CWynFile.h"
#include "plugin/CN6Host.h"

namespace {
constexpr long kCCMapFileSize = static_cast<long>(kN6CCMapDataKind.totalBytes);
constexpr std::size_t kEntries = DataHeaderOfs::HeaderSize;
}  // namespace

bool CN6Host::LoadCCMapFromMemory(const void* image, bool checkOnly) {
    if (!IsOwnBlock(image, kCCMapFileSize, kN6CCMapDataKind.magic, kCCMapFileSize)) return false;
    if (checkOnly) return true;
    const uint8_t* e = static_cast<const uint8_t*>(image) + kEntries;
    {
        // The MIDI input reads the map for every control change.
        CWynGuard::Locker lock(m_mLock);
        for (int cc = 0; cc < GlobalOfs::CCMapAssignable; ++cc) {
            uint8_t target = e[2 * cc], enabled = e[2 * cc + 1];
            N6LoadedData::ClampCCMapEntry(target, enabled);
            SetGlobalCCMapTarget(*m_pGlobal, cc, target);
            SetGlobalCCMapEnabled(*m_pGlobal, cc, enabled);
        }
    }
    RefreshFromGui();
    return true;
}

bool CN6Host::LoadCCMapFromMemory(const void* bytes, long size, bool checkOnly) {
    // As from a file: its first map, whatever follows.
    return bytes && size >= kCCMapFileSize && LoadCCMapFromMemory(bytes, checkOnly);
}

bool CN6Host::LoadCCMap(CWynFile* file, bool checkOnly) {
    if (!file) return false;
    uint8_t image[kCCMapFileSize] = {};
    if (file->Read(image, kCCMapFileSize) != kCCMapFileSize) return false;
    return LoadCCMapFromMemory(image, checkOnly);
}

bool CN6Host::LoadCCMap(const char* path, bool checkOnly) {
    if (!path) return false;
    CWynFile file;
    if (!file.Open(path, 9)) return false;
    const bool ok = LoadCCMap(&file, checkOnly);
    file.Close();
    if (ok) SetCCMapFileName(path);
    return ok;
}

bool CN6Host::SaveCCMap(CWynFile* file) {
    if (!file) return false;
    uint8_t image[kCCMapFileSize] = {};
    WriteDataHeader(image, kN6CCMapDataKind.magic, kCCMapFileSize);
    uint8_t* e = image + kEntries;
    {
        CWynGuard::Locker lock(m_mLock);
        for (int cc = 0; cc < GlobalOfs::CCMapCount; ++cc) {
            const bool assignable = cc < GlobalOfs::CCMapAssignable;
            e[2 * cc] = assignable ? GlobalCCMapTarget(*m_pGlobal, cc) : GlobalOfs::CCMapNone;
            e[2 * cc + 1] = assignable ? GlobalCCMapEnabled(*m_pGlobal, cc) : 0;
        }
    }
    return file->Write(image, kCCMapFileSize) == kCCMapFileSize;
}

bool CN6Host::SaveCCMap(const char* path, bool setName) {
    if (!path) return false;
    CWynFile file;
    if (!file.OpenReplacing(path)) return false;
    const bool ok = SaveCCMap(&file) && file.Commit();
    file.Close();
    if (ok && setName) SetCCMapFileName(path);
    return ok;
}
