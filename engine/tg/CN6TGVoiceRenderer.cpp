#include "engine/tg/CN6TGVoiceRenderer.h"

#include <cstdint>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

#include "engine/tg/CN6TGFir.h"
#include "platform/WynCpu.h"

// The body is compiled three times: for the baseline, and with AVX2 and
// AVX-512 enabled for the functions of its namespace only, so that the
// module runs on any x86-64 and the wider forms are reached only through
// the check in BestLevel.
#if defined(__GNUC__) && defined(__x86_64__)
#define N6_VECTOR_VOICES 1

namespace n6voice_sse2 {
#define N6_LANES 4
#include "engine/tg/CN6TGVoiceKernel.inc"
#undef N6_LANES
}  // namespace n6voice_sse2

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace n6voice_avx2 {
#define N6_LANES 8
#include "engine/tg/CN6TGVoiceKernel.inc"
#undef N6_LANES
}  // namespace n6voice_avx2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512dq,avx512bw,avx512vl,avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512dq,avx512bw,avx512vl,avx2")
#endif
namespace n6voice_avx512 {
#define N6_LANES 16
#include "engine/tg/CN6TGVoiceKernel.inc"
#undef N6_LANES
}  // namespace n6voice_avx512
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif

CN6TGVoiceRenderer::Level CN6TGVoiceRenderer::BestLevel() {
#if defined(N6_VECTOR_VOICES)
    const WynCpuLevel cpu = WynGetCpuLevel();
    return cpu >= kWynCpuAvx512 ? kAvx512 : cpu >= kWynCpuAvx2 ? kAvx2 : kSse2;
#else
    return kSse2;
#endif
}

bool CN6TGVoiceRenderer::Available() {
#if defined(N6_VECTOR_VOICES)
    return true;
#else
    return false;
#endif
}

int CN6TGVoiceRenderer::Lanes(Level level) { return level == kAvx512 ? 16 : level == kAvx2 ? 8 : 4; }

const char* CN6TGVoiceRenderer::Name(Level level) {
    return level == kAvx512 ? "AVX-512" : level == kAvx2 ? "AVX2" : "SSE2";
}

void CN6TGVoiceRenderer::Render(Level level, CN6TG::VOICE_PARAM* const* blocks, int count, float* const* dest,
                                const float* acc, int frames) {
#if defined(N6_VECTOR_VOICES)
    if (level > BestLevel()) level = BestLevel();
    if (level == kAvx512) {
        // Eight voices or fewer would leave half of a 16-lane set empty: the
        // 8-lane form does the same work in half the width.
        int used = 0;
        for (int bi = 0; bi < count; ++bi) used += (blocks[bi]->active & 15u) != 0;
        if (used <= 2) level = kAvx2;
    }
    switch (level) {
        case kAvx512: n6voice_avx512::Render(blocks, count, dest, acc, frames); break;
        case kAvx2: n6voice_avx2::Render(blocks, count, dest, acc, frames); break;
        default: n6voice_sse2::Render(blocks, count, dest, acc, frames); break;
    }
#else
    (void)level, (void)blocks, (void)count, (void)dest, (void)acc, (void)frames;
#endif
}
