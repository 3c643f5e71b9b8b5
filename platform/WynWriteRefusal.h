// Why a write of a whole file stops at what it found at its name or on its
// path (platform/WynWriteTarget.h), for what the user is told.
#pragma once

enum class WynWriteRefusal {
    kNone,
    // Another user's link in a sticky folder all may write, to the file or
    // to a folder on its path, which is not followed.
    kLink,
    // Another user's file in such a folder, not the folder owner's: he
    // could read and change what is put in its place, so it is not
    // replaced (what the system's protected regular files refuse too).
    kOthersFile,
    // Another user's file in any sticky folder, the folder owner's too,
    // where the writer owns neither it nor the folder and is not
    // privileged (CAP_FOWNER): the system refuses its rename.
    kStickyFile,
    // An append-only file, whose rename the system refuses to anyone.
    kAppendOnly,
};
inline constexpr int kWynWriteRefusalCount = 5;
