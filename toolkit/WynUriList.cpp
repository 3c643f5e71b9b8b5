/*
 * Turns the text of a drop into local paths. WynParseUriList cuts it into lines, trims them and
 * passes each to PathOf, which checks scheme and host and decodes the percent escapes. A line that
 * PathOf refuses is skipped and the rest still count. Paths gather in a local vector first, so the
 * caller's vector is untouched when the list is refused.
 */
#include "toolkit/WynUriList.h"

#include <cstring>
#include <string_view>

#include <unistd.h>

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsThisHost(std::string_view host) {
    if (host.empty() || host == "localhost") return true;
    // Zeroed, with the last byte kept out of the call, so the name is terminated even when it is
    // cut short.
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return false;
    return host == name;
}

// One line to a path; false when it is not a usable local file URI.
bool PathOf(std::string_view line, std::string* out) {
    constexpr std::string_view kScheme = "file:";
    if (line.size() < kScheme.size()) return false;
    for (size_t i = 0; i < kScheme.size(); ++i)
        if ((line[i] | 0x20) != kScheme[i]) return false;  // the scheme is case-blind
    std::string_view rest = line.substr(kScheme.size());
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const size_t slash = rest.find('/');
        if (slash == std::string_view::npos) return false;
        if (!IsThisHost(rest.substr(0, slash))) return false;
        rest.remove_prefix(slash);
    }
    if (rest.empty() || rest[0] != '/') return false;
    // A query or fragment is not part of a file's path.
    const size_t end = rest.find_first_of("?#");
    // Cut before decoding, so an escaped %23 stays in the path as a plain #.
    if (end != std::string_view::npos) rest = rest.substr(0, end);
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        char c = rest[i];
        if (c == '%') {
            if (i + 2 >= rest.size()) return false;
            const int hi = Hex(rest[i + 1]), lo = Hex(rest[i + 2]);
            if (hi < 0 || lo < 0) return false;
            // For example %41 gives 4 * 16 + 1 = 65, the letter A.
            c = static_cast<char>(hi * 16 + lo);
            i += 2;
        }
        // Catches %00 as well as a raw zero byte; either would end the path early in a C call.
        if (c == '\0') return false;
        path.push_back(c);
        if (path.size() > kWynUriListMaxPath) return false;
    }
    *out = std::move(path);
    return true;
}

}  // namespace

bool WynParseUriList(const char* data, size_t size, std::vector<std::string>* paths) {
    if (!data || !paths || size > kWynUriListMaxBytes) return false;
    std::vector<std::string> found;
    std::string_view all(data, size);
    // The cap counts usable paths only; comments and refused lines do not use it up.
    while (!all.empty() && found.size() < kWynUriListMaxFiles) {
        size_t eol = all.find('\n');
        std::string_view line = all.substr(0, eol);
        all = eol == std::string_view::npos ? std::string_view() : all.substr(eol + 1);
        // Lines may end in CR LF: the split is at the LF, and the CR goes here.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (line.empty() || line[0] == '#') continue;
        std::string path;
        if (PathOf(line, &path)) found.push_back(std::move(path));
    }
    if (found.empty()) return false;
    for (std::string& p : found) paths->push_back(std::move(p));
    return true;
}
