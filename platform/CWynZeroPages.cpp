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

void* CWynZeroPages::AllocateWhole(size_t bytes)
{
    if (bytes == 0) bytes = 1;
    // Large pages want their block on a large page's boundary: map a
    // boundary's worth more and give the ends back.
    constexpr uintptr_t kLarge = uintptr_t(2) << 20;
    const size_t span = bytes + kLarge;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t at = (start + kLarge - 1) & ~(kLarge - 1);
    const uintptr_t end = (at + bytes + PageSize() - 1) & ~(PageSize() - 1);
    if (at > start) munmap(raw, at - start);
    if (start + span > end) munmap(reinterpret_cast<void*>(end), start + span - end);
    void* block = reinterpret_cast<void*>(at);
#if defined(MADV_HUGEPAGE)
    madvise(block, end - at, MADV_HUGEPAGE);
#endif
    Touch(block, bytes);
    return block;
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
    const uintptr_t from = reinterpret_cast<uintptr_t>(p) & ~(page - 1);
    const uintptr_t to = reinterpret_cast<uintptr_t>(p) + bytes;
#if defined(MADV_POPULATE_WRITE)
    // One call maps them all, as writes would, without writing.
    if (madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) == 0) return;
#endif
    // Older kernels: a write of nothing to a byte of the range in each page
    // (an atomic or of zero, so that a byte another thread writes meanwhile
    // is kept).
    for (uintptr_t at = reinterpret_cast<uintptr_t>(p); at < to; at = (at & ~(page - 1)) + page)
        reinterpret_cast<std::atomic<unsigned char>*>(at)->fetch_or(0, std::memory_order_relaxed);
}
