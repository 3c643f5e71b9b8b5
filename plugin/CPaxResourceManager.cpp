#include "plugin/CPaxResourceManager.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "compat/MacCf.h"
#include "platform/WynFileIdentity.h"
#include "platform/WynPath.h"

namespace PaxResource {

void AttachPluginBundle() {
    CFBundleRef bundle = WynMacBundleCreateForPlugin();
    if (!bundle) return;
    WynMacSetBundle(bundle);  // keeps its own reference
    MacCfRelease(bundle);
}

void DetachPluginBundle() { WynMacSetBundle(nullptr); }

bool LoadBmpRow(const char* names, long stride, long row, CWynBmp* bmp, unsigned char* cache,
                unsigned long cacheSize) {
    // Rows are terminated within their width; copy bounded all the same.
    const char* text = names + row * stride;
    const size_t len = strnlen(text, static_cast<size_t>(stride));
    char name[256];
    if (len == 0 || len >= sizeof name || len == static_cast<size_t>(stride)) return false;
    std::memcpy(name, text, len);
    name[len] = '\0';
    return bmp->LoadPNG(name, cache, cacheSize);
}

CWynBmp* LoadBmpGroup(const char* names, long count, long stride, unsigned long cacheSize,
                      int32_t* attempted, bool* allLoaded) {
    *attempted = 0;
    *allLoaded = false;
    if (!names || count <= 0 || stride <= 0) return nullptr;
    CWynBmp* bmps = new (std::nothrow) CWynBmp[static_cast<size_t>(count)];
    if (!bmps) return nullptr;

    unsigned char* cache = nullptr;
    if (cacheSize > 0) {
        cache = static_cast<unsigned char*>(std::malloc(cacheSize));
        if (!cache) cacheSize = 0;
    }
    bool ok = true;
    for (long i = 0; i < count; ++i) {
        if (!LoadBmpRow(names, stride, i, &bmps[i], cache, cacheSize)) ok = false;
        ++*attempted;
    }
    std::free(cache);
    *allLoaded = ok;
    return bmps;
}

void DestroyBmpGroup(CWynBmp*& bmps, int32_t& count) {
    if (bmps) {
        for (int32_t i = count - 1; i >= 0; --i) bmps[i].Destroy();
        delete[] bmps;
    }
    bmps = nullptr;
    count = 0;
}

namespace {

uint32_t Be32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// A PNG file's size from its header, when the file starts as a PNG and ends
// with the end chunk (a cut-off file does not); else why not. Five system
// calls: the editor has hundreds of pictures. *file gets the identity of
// the file that was read.
bool ProbePng(const char* path, int32_t* width, int32_t* height, const char** why, WynFileIdentity* file) {
    static const unsigned char kStart[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                             0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    static const unsigned char kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    // Not blocking on a FIFO: anything but a regular file is not there.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    *why = fd < 0 && errno != ENOENT && errno != ENOTDIR ? "the file cannot be read" : "the file is missing";
    if (fd < 0) return false;
    bool ok = file->ReadOpen(fd, path);
    const unsigned long long fileSize = ok ? static_cast<unsigned long long>(file->size) : 0;
    unsigned char head[24], tail[12];
    if (ok) {
        *why = fileSize > 512ull * 1024 * 1024 ? "the file is too large" : "the file is too short for a PNG picture";
        ok = fileSize >= 57 && fileSize <= 512ull * 1024 * 1024;
    }
    if (ok) {
        *why = "the file cannot be read";
        ok = pread(fd, head, sizeof head, 0) == ssize_t(sizeof head) &&
             pread(fd, tail, sizeof tail, off_t(fileSize - sizeof tail)) == ssize_t(sizeof tail);
    }
    close(fd);
    if (!ok) return false;
    *why = "it is not a PNG picture";
    if (std::memcmp(head, kStart, sizeof kStart) != 0) return false;
    *why = "the picture is cut off";
    if (std::memcmp(tail, kEnd, sizeof kEnd) != 0) return false;
    const uint32_t w = Be32(head + 16), h = Be32(head + 20);
    *why = "the picture's size is out of range";
    if (w == 0 || h == 0 || w > uint32_t(CWynBmp::kMaxSide) || h > uint32_t(CWynBmp::kMaxSide)) return false;
    *why = "";
    *width = int32_t(w);
    *height = int32_t(h);
    return true;
}

// What the last check of each picture found, kept for the process: a later
// instance (a host's scan makes them one after another) looks at each file
// once instead of opening it, while it keeps the identity it had.
struct ProbedPicture {
    WynFileIdentity file;
    int32_t width = 0, height = 0;
};
struct ProbeMemory {
    std::mutex lock;
    const char* names = nullptr;
    std::vector<ProbedPicture> rows;
};
ProbeMemory& Probed() {
    static ProbeMemory memory;
    return memory;
}

}  // namespace

bool ProbeBmpGroup(const char* names, long count, long stride, int32_t* sizes) {
    if (!names || count <= 0 || stride <= 0 || !sizes) return false;
    ProbeMemory& memory = Probed();
    std::lock_guard<std::mutex> guard(memory.lock);
    if (memory.names != names || memory.rows.size() != static_cast<size_t>(count)) {
        memory.names = names;
        memory.rows.assign(static_cast<size_t>(count), ProbedPicture());
    }
    char name[256], path[1024];
    for (long i = 0; i < count; ++i) {
        const char* row = names + i * stride;
        const size_t len = strnlen(row, static_cast<size_t>(stride));
        if (len == 0 || len + 4 >= sizeof name || len == static_cast<size_t>(stride)) {
            std::fprintf(stderr, "N6 Vx: editor picture %ld has no usable name; the instrument cannot start\n", i);
            return false;
        }
        std::memcpy(name, row, len);
        std::memcpy(name + len, ".png", 5);
        const char* why = "the resource folder cannot be found";
        ProbedPicture& seen = memory.rows[static_cast<size_t>(i)];
        bool ok = WynGetBundleResourceFilePath(name, path, sizeof path);
        if (ok && seen.file.StillHolds(path)) {
            sizes[2 * i] = seen.width;
            sizes[2 * i + 1] = seen.height;
            continue;
        }
        seen = ProbedPicture();
        WynFileIdentity now;
        if (ok) ok = ProbePng(path, &sizes[2 * i], &sizes[2 * i + 1], &why, &now);
        if (!ok) {
            // Named like the sample and preset data, so a broken install can be mended.
            std::fprintf(stderr, "N6 Vx: editor picture \"%s\" refused: %s; the instrument cannot start\n",
                         name, why);
            return false;
        }
        seen.file = now;
        seen.width = sizes[2 * i];
        seen.height = sizes[2 * i + 1];
    }
    return true;
}

}  // namespace PaxResource
