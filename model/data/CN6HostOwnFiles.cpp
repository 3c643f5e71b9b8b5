// The instrument's own files (all data, one combination, one multi, one
// program): each exactly one data block. Loads read the kind's size, check
// the header and only then hand the block on; saves write into a temporary
// file beside the target and rename it, so a failed save keeps the old file.
// Also the remembered file names and the system-exclusive entry points.
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

#include "model/data/CN6AllDataCodec.h"
#include "model/data/N6VstFxFile.h"
#include "model/data/tagN6AllData.h"
#include "model/data/tagN6DataHeader.h"
#include "platform/CWynFile.h"
#include "platform/CWynHostGate.h"
#include "plugin/CN6Host.h"

namespace {

// One row per file kind. The rows are looked up by the N6FileKind value itself, so their order
// must follow that enumeration.
struct KindInfo {
    N6DataKind data;
    int nameBuffer;  // index of the remembered name
};
// Buffer 0 holds the controller-map name, 1-4 the four kinds below.
constexpr KindInfo kKinds[] = {
    {kN6AllDataKind, 1},
    {kN6CombiDataKind, 2},
    {kN6MultiDataKind, 3},
    {kN6ProgDataKind, 4},
};
constexpr int kCCMapNameBuffer = 0;

// A null source keeps the old name. A name that is too long is cut to kFileNameSize - 1
// characters; the last byte is set by hand because strncpy adds no terminator when the source
// fills the space.
void CopyName(char* dst, const char* src) {
    if (!src) return;
    std::strncpy(dst, src, CN6Host::kFileNameSize - 1);
    dst[CN6Host::kFileNameSize - 1] = 0;
}

// The buffer is cleared first and at most size - 1 characters are copied, so the text is
// terminated whatever its length: a size of 8 gives up to 7 characters and a zero.
void CopyNameOut(const char* src, char* text, int size) {
    if (!text || size <= 0) return;
    std::memset(text, 0, static_cast<std::size_t>(size));
    std::strncpy(text, src, static_cast<std::size_t>(size - 1));
}

// Which system-exclusive dumps CheckSyxSize recognises.
constexpr uint8_t kSyxManufacturer = 0x7D;  // the id for non-commercial use
constexpr uint8_t kSyxModels[2] = {0x46, 0x56};
struct SyxFunction {
    uint8_t code;
    long type;
};
// Pairs of function byte and the type reported for it; 0x4C, for example, reports 5. Type 0 is a
// valid answer, which is why failure is -1.
constexpr SyxFunction kSyxFunctions[] = {{0x50, 0}, {0x4D, 3}, {0x4C, 5}, {0x49, 7}, {0x40, 8}, {0x51, 9}};

}  // namespace

// All names share one allocation cut into equal slots, so slot 2 starts at 2 * kFileNameSize. The
// index must be one of the buffer numbers 0 to 4.
char* CN6Host::FileNameBuffer(int index) { return m_pFileNames.get() + static_cast<std::ptrdiff_t>(index) * kFileNameSize; }

// Loading.

bool CN6Host::LoadN6FromMemory(N6FileKind kind, const void* bytes, long size, bool checkOnly) {
    // Guards the table lookup on the next line, which has no check of its own.
    if (kind < kFileAll || kind > kFileProg) return false;
    const N6DataKind& k = kKinds[kind].data;
    const long n = static_cast<long>(k.totalBytes);
    // A longer file is accepted: only its first block is read.
    if (!bytes || size < n || !IsOwnBlock(bytes, n, k.magic, n)) return false;
    // A check ends here, after size and header have been verified and before any setter has
    // changed the host.
    if (checkOnly) return true;
    switch (kind) {
    case kFileAll: return SetAllData(bytes, n, true, true);
    case kFileCombi: return SetN6CombiData(bytes, n);
    case kFileMulti: return SetN6MultiData(bytes, n);
    case kFileProg: return SetN6ProgData(bytes, n);
    }
    return false;
}

long CN6Host::GetMostFileBytesLoaded() {
    // The image and the chunk are alternatives behind the same header, so only the larger counts.
    // The later steps raise the figure for a single-program file, the four own kinds and the
    // controller map.
    std::size_t most = N6VstFxFile::HeaderSize(false) + std::max(AllDataOfs::Size, CN6AllDataCodec::MaxChunkSize());
    most = std::max(most, N6VstFxFile::HeaderSize(true) + FxpDataOfs::Size);
    for (const KindInfo& k : kKinds) most = std::max<std::size_t>(most, k.data.totalBytes);
    return static_cast<long>(std::max<std::size_t>(most, kN6CCMapDataKind.totalBytes));
}

namespace {
// Reads exactly n bytes and calls load only if all of them arrived, so a short file changes
// nothing. The block is freed on return; load must copy what it wants to keep.
template <class Load>
bool LoadBlockFromFile(CWynFile* file, long n, Load&& load) {
    if (!file) return false;
    std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[static_cast<std::size_t>(n)]());
    if (!block || file->Read(block.get(), n) != n) return false;
    return load(block.get(), n);
}
}  // namespace

// Makes two overloads for a kind. The one taking an open file reads and hands on the block; the
// one taking a path opens the file, calls the first, and closes the file before looking at the
// result. The name is remembered only on success, so a failed load leaves the earlier name.
#define N6_LOAD_FILE(Name, Kind, Setter)                                                                  \
    bool CN6Host::Load##Name(CWynFile* file, bool checkOnly) {                                            \
        return LoadBlockFromFile(file, static_cast<long>(kKinds[Kind].data.totalBytes),                  \
                                 [&](const uint8_t* b, long n) { return LoadN6FromMemory(Kind, b, n, checkOnly); }); \
    }                                                                                                     \
    bool CN6Host::Load##Name(const char* path, bool checkOnly) {                                          \
        if (!path) return false;                                                                          \
        CWynFile file;                                                                                    \
        if (!file.Open(path, 9)) return false;                                                            \
        const bool ok = Load##Name(&file, checkOnly);                                                     \
        file.Close();                                                                                     \
        if (ok) Setter(path);                                                                             \
        return ok;                                                                                        \
    }
// The kind picks both the block size to read and the setter that LoadN6FromMemory calls, so name,
// kind and file-name setter must match in each line.
N6_LOAD_FILE(N6Combi, kFileCombi, SetN6CombiFileName)
N6_LOAD_FILE(N6Multi, kFileMulti, SetN6MultiFileName)
N6_LOAD_FILE(N6Prog, kFileProg, SetN6ProgFileName)
#undef N6_LOAD_FILE

bool CN6Host::LoadN6All(CWynFile* file, long kind, bool checkOnly) {
    // Kind 1 is a bank file and goes to the chunk loader; kind 0 is the plain all-data block.
    // Other values are refused before the file is read.
    if (kind == 1) return LoadChunk(file, false, checkOnly);
    if (kind != 0) return false;
    return LoadBlockFromFile(file, static_cast<long>(kN6AllDataKind.totalBytes),
                             [&](const uint8_t* b, long n) { return LoadN6FromMemory(kFileAll, b, n, checkOnly); });
}

bool CN6Host::LoadN6All(const char* path, bool bankFile) {
    if (!path) return false;
    CWynFile file;
    if (!file.Open(path, 9)) return false;
    const bool ok = LoadN6All(&file, bankFile ? 1 : 0, false);
    file.Close();
    // Both sorts of file share this one remembered name.
    if (ok) SetN6AllFileName(path);
    return ok;
}

// Saving.

namespace {
// The size test turns a getter's 0 into a failed save, and a write that stores only part of the
// image counts as failed too.
bool WriteImage(CWynFile* file, const void* image, long size) {
    return file && image && size > 0 && file->Write(image, size) == size;
}

// Commit runs only if the save step succeeded, because of the short-circuit. Without it the target
// keeps its old content. Close runs in both cases.
template <class Save>
bool SaveReplacing(const char* path, Save&& save) {
    if (!path) return false;
    CWynFile file;
    if (!file.OpenReplacing(path)) return false;
    const bool ok = save(&file) && file.Commit();
    file.Close();
    return ok;
}
}  // namespace

bool CN6Host::SaveN6All(CWynFile* file, long kind) {
    if (kind == 1) return SaveChunk(file, false);
    if (kind != 0) return false;
    // The image lock comes before the model's (the lock order, CN6Host.h).
    CWynGuard::Released outside;
    // Held until the function returns, so the image is written out before another holder of this
    // lock can go on. Locals end in reverse order: this lock is given up first, then the released
    // model lock is restored.
    CWynHostGate::Locked<std::mutex> images(m_mImageLock);
    void* image = nullptr;
    const long size = GetAllData(&image);
    return WriteImage(file, image, size);
}

bool CN6Host::SaveN6All(const char* path) {
    // The path form always writes the plain all-data block; a bank file can be saved only through
    // the overload that takes a kind.
    const bool ok = SaveReplacing(path, [this](CWynFile* f) { return SaveN6All(f, 0); });
    if (ok) SetN6AllFileName(path);
    return ok;
}

// The getter fills in a pointer to the host's own buffer, so nothing is freed here. If it fails,
// image stays null and size is 0, WriteImage returns false, and the path overload then leaves the
// old file in place and the name unchanged.
#define N6_SAVE_FILE(Name, Getter, Setter)                                                  \
    bool CN6Host::Save##Name(CWynFile* file) {                                              \
        void* image = nullptr;                                                              \
        const long size = Getter(&image);                                                   \
        return WriteImage(file, image, size);                                               \
    }                                                                                       \
    bool CN6Host::Save##Name(const char* path) {                                            \
        const bool ok = SaveReplacing(path, [this](CWynFile* f) { return Save##Name(f); }); \
        if (ok) Setter(path);                                                               \
        return ok;                                                                          \
    }
N6_SAVE_FILE(N6Combi, GetN6CombiData, SetN6CombiFileName)
N6_SAVE_FILE(N6Multi, GetN6MultiData, SetN6MultiFileName)
N6_SAVE_FILE(N6Prog, GetN6ProgData, SetN6ProgFileName)
#undef N6_SAVE_FILE

// File names.

void CN6Host::SetFileName(const char* name, bool program) {
    // A call for a program is ignored, so loading a single program does not replace the remembered
    // bank name.
    if (name && !program) CopyName(m_sBankFileName, name);
}
void CN6Host::SetCCMapFileName(const char* name) { CopyName(FileNameBuffer(kCCMapNameBuffer), name); }
void CN6Host::SetN6AllFileName(const char* name) { CopyName(FileNameBuffer(kKinds[kFileAll].nameBuffer), name); }
void CN6Host::SetN6CombiFileName(const char* name) { CopyName(FileNameBuffer(kKinds[kFileCombi].nameBuffer), name); }
void CN6Host::SetN6MultiFileName(const char* name) { CopyName(FileNameBuffer(kKinds[kFileMulti].nameBuffer), name); }
void CN6Host::SetN6ProgFileName(const char* name) { CopyName(FileNameBuffer(kKinds[kFileProg].nameBuffer), name); }
void CN6Host::GetCCMapFileName(char* text, int size) { CopyNameOut(FileNameBuffer(kCCMapNameBuffer), text, size); }
void CN6Host::GetN6AllFileName(char* text, int size) { CopyNameOut(FileNameBuffer(kKinds[kFileAll].nameBuffer), text, size); }
void CN6Host::GetN6CombiFileName(char* text, int size) { CopyNameOut(FileNameBuffer(kKinds[kFileCombi].nameBuffer), text, size); }
void CN6Host::GetN6MultiFileName(char* text, int size) { CopyNameOut(FileNameBuffer(kKinds[kFileMulti].nameBuffer), text, size); }
void CN6Host::GetN6ProgFileName(char* text, int size) { CopyNameOut(FileNameBuffer(kKinds[kFileProg].nameBuffer), text, size); }
// The bank name has a member of its own and is not one of the slots behind FileNameBuffer.
void CN6Host::GetBankFileName(char* text, int size) { CopyNameOut(m_sBankFileName, text, size); }

// System-exclusive dumps: recognised by type, never imported.

bool CN6Host::ImportSyx(const char*, long) { return false; }
bool CN6Host::ImportSyx(CWynFile*, long, bool) { return false; }
bool CN6Host::ImportSyx(const unsigned char*, long, long) { return true; }
long CN6Host::GetN6SyxType(const unsigned char* data, long size) { return CheckSyxSize(data, size); }

// Returns the type of a dump, or -1 if it is not recognised. Only the frame and the header bytes
// are tested, not whether the length suits the type. F0 7D 30 46 4C F7 is the shortest form, 6
// bytes, and gives 5.
long CN6Host::CheckSyxSize(const unsigned char* data, long size) {
    if (!data || size < 6) return -1;
    // Only the upper half of the third byte is compared, so 0x30 to 0x3F all pass.
    if (data[0] != 0xF0 || data[1] != kSyxManufacturer || (data[2] & 0xF0) != 0x30) return -1;
    if (data[3] != kSyxModels[0] && data[3] != kSyxModels[1]) return -1;
    // The size check above makes this index at least 5, so the end byte is never the function byte
    // at 4.
    if (data[size - 1] != 0xF7) return -1;
    for (const SyxFunction& f : kSyxFunctions)
        if (data[4] == f.code) return f.type;
    return -1;
}
