// The toolkit's system layer: heap memory, a millisecond clock, geometry,
// processor capability flags.
#pragma once

#include <cstdint>

#include "compat/MacTypes.h"

// Right and bottom are exclusive.
struct tagWynRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

struct tagWynPoint {
    int32_t x;
    int32_t y;
};

// Processor capability bits.
enum : uint32_t {
    kWynCpuSse = 0x4,
    kWynCpuSse2 = 0x8,
    kWynCpuComputed = 0x100,
    kWynCpuVector = 0x200,  // the vector unit of the original platform; never on x86
};

void* WynMemAlloc(unsigned size);
void* WynMemRealloc(void* p, unsigned size);
void WynMemFree(void* p);
void* WynMemSet(void* p, int value, int n);

// Low 32 bits of the monotonic microsecond counter, divided by 1,000: runs
// from 0 to 4,294,967 and starts again every 2^32 microseconds.
uint32_t WynGetSystemTimeMs();
// The same rule applied to a given microsecond count.
uint32_t WynSystemTimeMsFromMicroseconds(uint64_t microseconds);

void WynDebugPrintf(const char* format, ...);

void WynSetRect(tagWynRect* rect, int left, int top, int right, int bottom);
void WynUnionRect(tagWynRect* out, const tagWynRect* a, const tagWynRect* b);
void WynSetPoint(tagWynPoint* point, int x, int y);
void MacPoint2WynPoint(tagWynPoint* out, const Point* in);
void WynPoint2MacPoint(Point* out, const tagWynPoint* in);

uint32_t WynGetCpuSupport();
bool WynMacIsAltiVecAvailable();  // always false here
