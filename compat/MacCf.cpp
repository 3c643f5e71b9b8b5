/*
 * Keeps texts tagged with a kind behind shared, reference-counted handles. The create calls share
 * one factory that hands the caller the first reference; retain and release move the count, and
 * the text never changes after creation.
 */
#include "compat/MacCf.h"

#include <atomic>
#include <cstring>
#include <new>
#include <string>

struct MacCfObject {
    MacCfKind kind;
    std::string text;
    // Mutable because handles point to const objects, yet retain and release must change the
    // count.
    mutable std::atomic<int> refs{1};
};

namespace {

const MacCfObject* Make(MacCfKind kind, const char* text) {
    if (!text) return nullptr;
    MacCfObject* object = new (std::nothrow) MacCfObject;
    if (!object) return nullptr;
    object->kind = kind;
    // Copying the text can throw when memory runs out; the object is then freed and the caller
    // gets null.
    try {
        object->text = text;
    } catch (...) {
        delete object;
        return nullptr;
    }
    return object;
}

}  // namespace

CFStringRef MacCfStringCreate(const char* utf8) { return Make(MacCfKind::String, utf8); }

CFURLRef MacCfUrlCreateFromPath(const char* path) { return Make(MacCfKind::Url, path); }

CFBundleRef MacCfBundleCreateFromPath(const char* path) { return Make(MacCfKind::Bundle, path); }

CFTypeRef MacCfRetain(CFTypeRef object) {
    if (object) object->refs.fetch_add(1, std::memory_order_relaxed);
    return object;
}

void MacCfRelease(CFTypeRef object) {
    // fetch_sub returns the count before the drop, so 1 means the last reference.
    if (object && object->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete object;
}

MacCfKind MacCfGetKind(CFTypeRef object) { return object->kind; }

const char* MacCfGetText(CFTypeRef object) { return object ? object->text.c_str() : ""; }

size_t MacCfStringGetLength(CFStringRef string) {
    if (!string) return 0;
    const std::string& s = string->text;
    size_t units = 0;
    // "aé" plus a four-byte character is 7 bytes: steps of 1, 2 and 4 give 1 + 1 + 2 = 4 units.
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        if (i + len > s.size()) len = 1;
        units += len == 4 ? 2 : 1;  // characters beyond the basic plane take two units
        i += len;
    }
    return units;
}

bool MacCfGetCString(CFTypeRef object, char* out, size_t size) {
    if (!out || size == 0) return false;
    out[0] = '\0';
    if (!object) return false;
    const std::string& s = object->text;
    // "abc" needs size 4; at 3 nothing is copied and out stays empty.
    if (s.size() + 1 > size) return false;
    std::memcpy(out, s.c_str(), s.size() + 1);
    return true;
}
