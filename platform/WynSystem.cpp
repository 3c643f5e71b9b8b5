/*
 * Thin wrappers over the C heap and the monotonic clock, with small geometry helpers and a cached
 * processor flag word. The geometry helpers do nothing when given a null pointer. The flag word is
 * the only state kept between calls.
 */
#include "platform/WynSystem.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>

void* WynMemAlloc(unsigned size) { return std::malloc(size); }

// When this returns null for a nonzero size, the old block is still valid and still the caller's
// to free.
void* WynMemRealloc(void* p, unsigned size) { return std::realloc(p, size); }

void WynMemFree(void* p) { std::free(p); }

void* WynMemSet(void* p, int value, int n) {
    if (p && n > 0) std::memset(p, value, static_cast<size_t>(n));
    return p;
}

uint32_t WynSystemTimeMsFromMicroseconds(uint64_t microseconds) {
    // The cut to 32 bits comes before the division: 4,294,967,295 gives 4,294,967 and one
    // microsecond more gives 0. A plain 32-bit subtraction across that restart does not give the
    // time elapsed.
    return static_cast<uint32_t>(microseconds & 0xFFFFFFFFu) / 1000u;
}

uint32_t WynGetSystemTimeMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    uint64_t us = static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
    return WynSystemTimeMsFromMicroseconds(us);
}

void WynDebugPrintf(const char*, ...) {}

void WynSetRect(tagWynRect* rect, int left, int top, int right, int bottom) {
    if (!rect) return;
    rect->left = left;
    rect->top = top;
    rect->right = right;
    rect->bottom = bottom;
}

void WynUnionRect(tagWynRect* out, const tagWynRect* a, const tagWynRect* b) {
    if (!out || !a || !b) return;
    tagWynRect r;
    // Empty rectangles are not skipped: (0,0,0,0) with (10,10,20,20) gives (0,0,20,20).
    r.left = a->left < b->left ? a->left : b->left;
    r.top = a->top < b->top ? a->top : b->top;
    r.right = a->right > b->right ? a->right : b->right;
    r.bottom = a->bottom > b->bottom ? a->bottom : b->bottom;
    *out = r;  // out may alias a or b
}

void WynSetPoint(tagWynPoint* point, int x, int y) {
    if (!point) return;
    point->x = x;
    point->y = y;
}

void MacPoint2WynPoint(tagWynPoint* out, const Point* in) {
    if (!out || !in) return;
    out->x = in->h;
    out->y = in->v;
}

void WynPoint2MacPoint(Point* out, const tagWynPoint* in) {
    if (!out || !in) return;
    // Keeps the low 16 bits, so 70,000 becomes 4,464.
    out->h = static_cast<int16_t>(in->x);
    out->v = static_cast<int16_t>(in->y);
}

bool WynMacIsAltiVecAvailable() { return false; }

uint32_t WynGetCpuSupport() {
    static std::atomic<uint32_t> flags{0};
    uint32_t value = flags.load(std::memory_order_acquire);
    if (value != 0) return value;
    // This bit is always set, so 0 can mean "not computed yet". Threads racing here store the same
    // value.
    value = kWynCpuComputed;
    if (WynMacIsAltiVecAvailable()) value |= kWynCpuVector;
    flags.store(value, std::memory_order_release);
    return value;
}
