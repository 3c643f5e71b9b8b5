#include "plugin/CPaxResourceManager.h"

#include <cstdlib>
#include <cstring>

#include "compat/MacCf.h"
#include "platform/WynPath.h"

namespace PaxResource {

void AttachPluginBundle() {
    CFBundleRef bundle = WynMacBundleCreateForPlugin();
    if (!bundle) return;
    WynMacSetBundle(bundle);  // keeps its own reference
    MacCfRelease(bundle);
}

void DetachPluginBundle() { WynMacSetBundle(nullptr); }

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
    char name[256];
    for (long i = 0; i < count; ++i) {
        // Rows are terminated within their width; copy bounded all the same.
        const char* row = names + i * stride;
        const size_t len = strnlen(row, static_cast<size_t>(stride));
        if (len == 0 || len >= sizeof name || len == static_cast<size_t>(stride)) {
            ok = false;
        } else {
            std::memcpy(name, row, len);
            name[len] = '\0';
            if (!bmps[i].LoadPNG(name, cache, cacheSize)) ok = false;
        }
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

}  // namespace PaxResource
