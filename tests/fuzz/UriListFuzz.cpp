// Drops from other programs: any bytes offered as a text/uri-list either
// give no files or give at most the capped number of absolute paths, each
// within the length cap and without NUL bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/WynUriList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> paths;
    const bool ok = WynParseUriList(reinterpret_cast<const char*>(data), size, &paths);
    if (ok != !paths.empty() || paths.size() > kWynUriListMaxFiles) __builtin_trap();
    for (const std::string& p : paths)
        if (p.empty() || p[0] != '/' || p.size() > kWynUriListMaxPath ||
            p.find('\0') != std::string::npos)
            __builtin_trap();
    return 0;
}
