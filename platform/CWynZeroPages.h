// Large blocks of memory as the kernel hands them over: zeroed, and costing
// neither time nor memory until a page is first written. A block that may
// never be used whole (an effect slot's delay memory, a converter's history)
// is then cheap to hold; Touch brings its pages in ahead of a thread that
// must not wait for them, the audio thread above all.
#pragma once

#include <cstddef>

class CWynZeroPages {
public:
    CWynZeroPages() = delete;

    // `bytes` of zeros starting on a page; null when the memory cannot be had.
    static void* Allocate(size_t bytes);
    // A block from Allocate, with the size it was asked with.
    static void Release(void* block, size_t bytes);
    // Every page that [p, p + bytes) reaches present and writable; the
    // contents stay as they are.
    static void Touch(void* p, size_t bytes);
};
