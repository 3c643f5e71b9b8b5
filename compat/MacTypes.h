// Small stand-ins for the Mac value types that the instrument's own
// interfaces carry. On Linux files are named by POSIX paths, so both file
// record types (FSSpec and FSRef) hold a path.
#pragma once

#include <climits>
#include <cstdint>

using Boolean = unsigned char;
using OSErr = int16_t;
using OSStatus = int32_t;

// Error numbers the file layer passes on.
enum : OSErr {
    noErr = 0,
    kMacErrFileNotFound = -43,   // no such file or folder
    kMacErrDuplicateName = -48,  // the name exists already
    kMacErrParam = -50,          // bad argument
    kMacErrIo = -36,             // any other system failure
};

// Longest path (terminator included) the file layer handles: as long as
// the system opens.
constexpr int kMacPathMax = PATH_MAX;

// A point in 16-bit system coordinates (vertical first).
struct Point {
    int16_t v;
    int16_t h;
};

// A file named by its POSIX path ("" = none).
struct FSSpec {
    char path[kMacPathMax];
};

// A file or folder named by its POSIX path ("" = none).
struct FSRef {
    char path[kMacPathMax];
};
