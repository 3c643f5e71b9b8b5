// The files of a drop from another program: a text/uri-list (RFC 2483)
// read into local paths. The list is outside input: it is bounded in
// bytes, files and path length; comments, other schemes, other hosts and
// malformed entries are skipped.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

enum : size_t {
    kWynUriListMaxBytes = 256 * 1024,
    kWynUriListMaxFiles = 256,
    kWynUriListMaxPath = 4096,
};

// Appends the local paths of the list's file: URIs to paths (none beyond
// the caps); false, with nothing appended, for a list over kWynUriListMaxBytes
// or one without any usable entry.
bool WynParseUriList(const char* data, size_t size, std::vector<std::string>* paths);
