// How many of the pages a range reaches are present in memory (mincore):
// what a first touch would still have to fault in is the rest.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace n6test {

struct PageCount {
    size_t resident = 0;
    size_t total = 0;
};

inline PageCount ResidentPages(const void* p, size_t bytes)
{
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t from = reinterpret_cast<uintptr_t>(p) & ~(page - 1);
    const uintptr_t to = reinterpret_cast<uintptr_t>(p) + bytes;
    PageCount count;
    count.total = static_cast<size_t>((to - from + page - 1) / page);
    std::vector<unsigned char> present(count.total);
    if (mincore(reinterpret_cast<void*>(from), to - from, present.data()) != 0) return count;
    for (unsigned char b : present) count.resident += b & 1u;
    return count;
}

}  // namespace n6test
