/*
 * Finds the bundle's data files by four-character type and number and loads them whole into heap
 * blocks, and hands out the bitmap name tables. A lookup goes from the type and number to a table
 * row, from there to a path, and then to a block filled from the file. Callers hold a block
 * through a handle: they lock it to reach the data, unlock it afterwards and pass it to
 * UnloadResource once to free it. The functions for handles accept only null or a handle that
 * LoadResource returned.
 */
#include "plugin/CN6ResourceManager.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/CWynFile.h"
#include "platform/WynPath.h"

// clang-format off
const CN6ResourceManager::tagMacResourceInfo
    CN6ResourceManager::sm_amMacResourceInfo[kResourceInfoCount] = {
    {{'C', 'O', 'M', 'B'}, 400, "preset_combi.bin"},
    {{'P', 'R', 'O', 'G'}, 401, "preset_prog.bin"},
    {{'D', 'R', 'U', 'M'}, 402, "preset_drumkit.bin"},
    {{'M', 'I', 'D', 'I'}, 500, "1.IntroLoop.mid"},
    {{'M', 'I', 'D', 'I'}, 501, "2.Arpeggio.mid"},
    {{'M', 'I', 'D', 'I'}, 502, "3.Bass&Chord.mid"},
    {{'M', 'I', 'D', 'I'}, 503, "4.Octave.mid"},
    {{'M', 'I', 'D', 'I'}, 504, "5.SlowChord.mid"},
    {{'M', 'I', 'D', 'I'}, 505, "6.DrumAssignCheck.mid"},
};
// clang-format on

namespace {

// A relocatable block: the handle is the address of the data pointer, which
// is the record's first member.
struct HandleBlock {
    // Must stay the first member: BlockOf turns the address of this pointer back into the address
    // of the record.
    char* data;
    long size;
    int32_t lockCount;
};

HandleBlock* BlockOf(char** handle) { return reinterpret_cast<HandleBlock*>(handle); }

char** NewHandle(long size) {
    HandleBlock* block = new (std::nothrow) HandleBlock{nullptr, size, 0};
    if (!block) return nullptr;
    // An empty file still gets one byte, because malloc(0) may return null and would look like a
    // failure. The recorded size stays 0.
    block->data = static_cast<char*>(std::malloc(size > 0 ? static_cast<size_t>(size) : 1));
    if (!block->data) {
        delete block;
        return nullptr;
    }
    return &block->data;
}

void DisposeHandle(char** handle) {
    if (!handle) return;
    HandleBlock* block = BlockOf(handle);
    // The data goes first, since the pointer to it lives in the record deleted next.
    std::free(block->data);
    delete block;
}

// The type as a 32-bit number, first byte most significant; a type shorter
// than four characters is padded with zero bytes and so matches no row.
uint32_t TypeCode(const char* type) {
    // For example, "PROG" becomes 0x50524F47, while "MID" becomes 0x4D494400 and differs from the
    // row type "MIDI", 0x4D494449.
    uint32_t code = 0;
    bool ended = false;
    for (int i = 0; i < 4; ++i) {
        unsigned char c = 0;
        // After the terminator nothing more is read, so a short string is not overrun.
        if (!ended) {
            c = static_cast<unsigned char>(type[i]);
            ended = c == 0;
        }
        code = (code << 8) | c;
    }
    return code;
}

// The path of the row's file when it exists as a regular file.
bool ResourcePath(const CN6ResourceManager::tagMacResourceInfo* row, char* out, int size) {
    char name[CN6ResourceManager::kResourceFileNameSize];
    // The length is bounded by the array, so a name that fills it without a terminator is rejected
    // instead of being read past its end.
    const size_t len = strnlen(row->fileName, sizeof row->fileName);
    if (len == 0 || len >= sizeof name) return false;
    std::memcpy(name, row->fileName, len);
    name[len] = '\0';
    if (!WynGetBundleResourceFilePath(name, out, size)) return false;
    unsigned long long fileSize = 0;
    // Only success matters here; the size is thrown away, and LoadResource asks for it again.
    return CWynFile::GetFileSize(out, &fileSize);
}

}  // namespace

CN6ResourceManager::CN6ResourceManager() = default;

CN6ResourceManager::~CN6ResourceManager() = default;

// Both outputs are optional. Names are fixed-width, so name i starts i * 64 bytes after the
// returned pointer.
const char* CN6ResourceManager::BmpNameTable(long* count, long* stride) {
    if (count) *count = kBmpCount;
    if (stride) *stride = kBmpNameStride;
    return sm_asBmpName[0];
}

const char* CN6ResourceManager::GetBmpNames(long* count, long* stride) { return BmpNameTable(count, stride); }

const char* CN6ResourceManager::GetCardBmpNames(long* count, long* stride) {
    if (count) *count = kCardBmpCount;
    if (stride) *stride = kBmpNameStride;
    return sm_asCardBmpName[0];
}

const char* CN6ResourceManager::GetAboutBmpNames(long* count, long* stride) {
    if (count) *count = kAboutBmpCount;
    if (stride) *stride = kBmpNameStride;
    return sm_asAboutBmpName[0];
}

const CN6ResourceManager::tagMacResourceInfo* CN6ResourceManager::FindResourceInfo(
    const char* type, long id) {
    if (!type) return nullptr;
    const uint32_t code = TypeCode(type);
    for (const tagMacResourceInfo& row : sm_amMacResourceInfo) {
        // The row's type has no terminator, so it is compared as a number and not with strcmp.
        if (TypeCode(row.type) == code && static_cast<long>(row.id) == id) return &row;
    }
    return nullptr;
}

char** CN6ResourceManager::LoadResource(const char* type, long id, long* size) {
    const tagMacResourceInfo* row = FindResourceInfo(type, id);
    if (!row) return nullptr;
    char path[1024];
    if (!ResourcePath(row, path, sizeof path)) return nullptr;
    unsigned long long fileSize = 0;
    if (!CWynFile::GetFileSize(path, &fileSize)) return nullptr;
    // The block's size travels as a 32-bit count in the model's records.
    if (fileSize > 0x7FFFFFFFull) return nullptr;
    const long length = static_cast<long>(fileSize);

    char** handle = NewHandle(length);
    if (!handle) return nullptr;
    CWynFile file;
    bool ok = file.Open(path, CWynFile::kModeRead);
    if (ok) {
        char* data = LockHandle(handle);
        // A read shorter than the size measured before counts as failure, so a partly filled block
        // is never returned. An empty file skips the read.
        ok = length == 0 || file.Read(data, length) == length;
        UnlockHandle(handle);
        file.Close();
    }
    if (!ok) {
        // The handle has not left this function yet, so it has to be freed here.
        DisposeHandle(handle);
        return nullptr;
    }
    if (size) *size = length;
    return handle;
}

char* CN6ResourceManager::LockHandle(char** handle) {
    if (!handle) return nullptr;
    ++BlockOf(handle)->lockCount;
    return *handle;
}

void CN6ResourceManager::UnlockHandle(char** handle) {
    if (!handle) return;
    HandleBlock* block = BlockOf(handle);
    // The count stops at 0, so a surplus unlock does not make it negative.
    if (block->lockCount > 0) --block->lockCount;
}

bool CN6ResourceManager::UnloadResource(char** handle) {
    // Afterwards the handle and the data pointers obtained from LockHandle are invalid.
    DisposeHandle(handle);
    return true;
}

long CN6ResourceManager::GetHandleSize(char** handle) {
    return handle ? BlockOf(handle)->size : 0;
}

bool CN6ResourceManager::MacGetResourceFilePath(const char* type, long id, char* path,
                                                int size) {
    if (!path || size <= 0) return false;
    const tagMacResourceInfo* row = FindResourceInfo(type, id);
    if (row && ResourcePath(row, path, size)) return true;
    // ResourcePath may have written a path before finding that the file is missing, so the buffer
    // is emptied on failure.
    path[0] = '\0';
    return false;
}
