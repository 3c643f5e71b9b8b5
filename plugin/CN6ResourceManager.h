// The instrument's resource manager: the editor bitmap names, and the data
// resources of the bundle (preset data and audition phrases) looked up by a
// four-character type and a number.
#pragma once

#include <cstdint>

#include "plugin/CPaxResourceManager.h"

class CN6ResourceManager : public CPaxResourceManager<CN6ResourceManager> {
public:
    enum : int32_t {
        kBmpCount = 553,
        kCardBmpCount = 2,
        kAboutBmpCount = 1,
        kBmpNameStride = 64,
        kResourceInfoCount = 9,
        kResourceFileNameSize = 256,
    };

    // One data resource of the bundle.
    struct tagMacResourceInfo {
        char type[4];  // four characters, no terminator
        int32_t id;
        char fileName[kResourceFileNameSize];
    };

    CN6ResourceManager();
    ~CN6ResourceManager() override;

    // The editor bitmaps' name table, without an instance.
    static const char* BmpNameTable(long* count, long* stride);
    const char* GetBmpNames(long* count, long* stride) override;
    const char* GetCardBmpNames(long* count, long* stride) override;
    const char* GetAboutBmpNames(long* count, long* stride) override;

    // The whole file of the matching resource row as a relocatable block,
    // unlocked, with its size through size (when given); none on failure
    // (then size is left as it was).
    static char** LoadResource(const char* type, long id, long* size);
    // Locks the block and returns its data; none for no handle.
    static char* LockHandle(char** handle);
    // Unlocks the block; nothing for no handle.
    static void UnlockHandle(char** handle);
    // Frees the block; true.
    static bool UnloadResource(char** handle);
    // Size of a block in bytes; 0 for no handle.
    static long GetHandleSize(char** handle);

    // Writes the file path of the matching resource into path (size bytes,
    // terminator included). False, with path set to "" when size > 0, when
    // there is no such row or file, or the path does not fit: never a
    // truncated or unterminated path.
    static bool MacGetResourceFilePath(const char* type, long id, char* path, int size);

    // The first row matching type (compared as four bytes) and id; none.
    static const tagMacResourceInfo* FindResourceInfo(const char* type, long id);

    // Row i is bitmap number i of every control table.
    static const char sm_asBmpName[kBmpCount][kBmpNameStride];
    static const char sm_asCardBmpName[kCardBmpCount][kBmpNameStride];
    static const char sm_asAboutBmpName[kAboutBmpCount][kBmpNameStride];
    static const tagMacResourceInfo sm_amMacResourceInfo[kResourceInfoCount];
};
