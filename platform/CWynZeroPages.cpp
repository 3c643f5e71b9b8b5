#include "platform/CWynZeroPages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace {

uintptr_t PageSize()
{
    static const uintptr_t size = [] {
        const long n = sysconf(_SC_PAGESIZE);
        return n > 0 ? static_cast<uintptr_t>(n) : uintptr_t(4096);
    }();
    return size;
}

}  // namespace

void* CWynZeroPages::Allocate(size_t bytes)
{
    if (bytes == 0) bytes = 1;
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

void CWynZeroPages::Release(void* block, size_t bytes)
{
    if (!block) return;
    if (bytes == 0) bytes = 1;
    munmap(block, bytes);
}

void CWynZeroPages::Touch(void* p, size_t bytes)
{
    if (!p || bytes == 0) return;
    const uintptr_t page = PageSize();
    const uintptr_t to = reinterpret_cast<uintptr_t>(p) + bytes;
#if defined(MADV_POPULATE_WRITE)
    // One call maps them all, as writes would, without writing.
    const uintptr_t from = reinterpret_cast<uintptr_t>(p) & ~(page - 1);
    if (madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) == 0) return;
#endif
    // Older kernels: a write of nothing to a byte of the range in each page
    // (an atomic or of zero, so that a byte another thread writes meanwhile
    // is kept).
    for (uintptr_t at = reinterpret_cast<uintptr_t>(p); at < to; at = (at & ~(page - 1)) + page)
        reinterpret_cast<std::atomic<unsigned char>*>(at)->fetch_or(0, std::memory_order_relaxed);
}
