#include "engine/fx/CN6fxREVLanes.h"

#include <atomic>
#include <bit>
#include <cstring>
#include <utility>

#include "platform/WynCpu.h"

// The body is compiled for the x86-64 baseline (four samples per vector) and,
// for the functions of their namespaces only, with AVX2 (eight) and AVX-512
// (sixteen), so that the module runs on any x86-64 processor and the wider
// forms are reached only through the check in BestLevel.
namespace n6rev_base {
#define N6_FX_WIDTH 4
#include "engine/fx/CN6fxREVLanesKernel.inc"
#undef N6_FX_WIDTH
}  // namespace n6rev_base

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define N6_REV_WIDE 1

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace n6rev_avx2 {
#define N6_FX_WIDTH 8
#include "engine/fx/CN6fxREVLanesKernel.inc"
#undef N6_FX_WIDTH
}  // namespace n6rev_avx2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512vl,avx512dq,avx512bw,avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512vl,avx512dq,avx512bw,avx2")
#endif
namespace n6rev_avx512 {
#define N6_FX_WIDTH 16
#include "engine/fx/CN6fxREVLanesKernel.inc"
#undef N6_FX_WIDTH
}  // namespace n6rev_avx512
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif

namespace {

std::atomic<int> g_cap{ -1 };

}  // namespace

CN6fxREVLanes::Level CN6fxREVLanes::BestLevel()
{
#if defined(N6_REV_WIDE)
    const WynCpuLevel cpu = WynGetCpuLevel();
    return cpu >= kWynCpuAvx512 ? kAvx512 : cpu >= kWynCpuAvx2 ? kAvx2 : kBaseline;
#else
    return kBaseline;
#endif
}

CN6fxREVLanes::Level CN6fxREVLanes::CurrentLevel()
{
    const int cap = g_cap.load(std::memory_order_relaxed);
    const Level best = BestLevel();
    return cap >= 0 && cap < best ? static_cast<Level>(cap) : best;
}

void CN6fxREVLanes::CapLevel(int level) { g_cap.store(level, std::memory_order_relaxed); }

bool CN6fxREVLanes::DelaysFit(const tagN6fxRevRam& r, const tagN6fxRevRings& g)
{
    constexpr int32_t n = kMaxFrames;
    // Read behind everything a block writes, without wrapping onto it.
    auto behind = [](int32_t d, uint32_t mask) { return d >= n && d <= static_cast<int32_t>(mask) + 1 - n; };
    for (int k = 0; k < 4; ++k)
        if (!behind(r.dA[k], g.mask[k]) || !behind(r.dC[k], g.mask[4 + k])) return false;
    for (int k = 0; k < 8; ++k)
        if (!behind(r.j[k], g.mask[4 + (k & 3)])) return false;
    return true;
}

bool CN6fxREVLanes::BlockFits(const tagN6fxRevRam& r, long frames)
{
    if (frames < 4 || frames > kMaxFrames || (frames & 3) != 0) return false;
    // At or behind the sample being made, without wrapping onto the block.
    const uint32_t limit = CN6fxREVDsp::kMaskPD + 1 - static_cast<uint32_t>(frames);
    bool fit = true;
    for (int k = 0; k < 4; ++k) fit &= static_cast<uint32_t>(r.P[k]) <= limit;
    return fit;
}

void CN6fxREVLanes::Run(const tagN6fxRevLane* lanes, int count, long frames)
{
    if (count <= 0) return;
    if (count > kMaxLanes) count = kMaxLanes;
#if defined(N6_REV_WIDE)
    const Level level = CurrentLevel();
    if (level == kAvx512 && frames % 16 == 0 && count > 2) {
        n6rev_avx512::RunBlock(lanes, count, frames);
        return;
    }
    if (level >= kAvx2 && frames % 8 == 0) {
        n6rev_avx2::RunBlock(lanes, count, frames);
        return;
    }
#endif
    n6rev_base::RunBlock(lanes, count, frames);
}
