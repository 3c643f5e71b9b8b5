// What tells one state of a file from another without reading it: its
// path, device and inode, size and change times. Data read and checked once
// (sample data, preset data, the editor pictures' sizes) is kept with the
// identity of the file it came from, and used again only while the file
// still has that identity.
//
// File times are coarse (a clock tick or more), so a file changed twice in
// a moment can keep its times: an identity is trusted only when the file had
// not changed for a while before it was read ("settled").
#pragma once

#include <cstdint>
#include <string>

struct WynFileIdentity {
    std::string path;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = -1;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;
    int64_t readNs = 0;  // when the identity was taken

    // The identity of the file at path now (or of the open descriptor fd
    // for that path, which must be a regular file); false (and an empty
    // identity) when it cannot be had.
    bool Read(const char* posixPath);
    bool ReadOpen(int fd, const char* posixPath);
    bool IsEmpty() const { return size < 0; }
    // Unchanged for a few seconds before it was read.
    bool IsSettled() const;
    // The same file in the same state (when it was read plays no part).
    bool SameAs(const WynFileIdentity& other) const;
    // Whether what was kept with this identity may serve again: it was
    // settled when taken, and the file at posixPath has it still.
    bool StillHolds(const char* posixPath) const;
};
