// Why a save was refused before it wrote anything, for what it tells the
// user: another user's link in a shared folder, to the file or a folder on
// its path, which is not followed; or the file at the name being another
// user's there, which is not replaced. Any other failure is none of these.
#pragma once

#include "platform/CWynFile.h"

enum class WynSaveRefusal { kNone, kLinkNotFollowed, kOthersFileNotReplaced };
inline constexpr int kWynSaveRefusalCount = 3;

// The refusal a failed OpenReplacing or Commit of file stands for.
inline WynSaveRefusal WynSaveRefusalOf(const CWynFile& file) {
    const char* error = file.GetLastError();
    if (error == CWynFile::sm_szLinkNotFollowed) return WynSaveRefusal::kLinkNotFollowed;
    if (error == CWynFile::sm_szOthersFileNotReplaced) return WynSaveRefusal::kOthersFileNotReplaced;
    return WynSaveRefusal::kNone;
}
