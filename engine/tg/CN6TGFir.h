// The two 8-tap integer sums of the voice interpolator, shared by the
// portable and the block renderer. Integer sums are exact, so the SSE2 form
// gives the same result as the plain loop.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace CN6TGFir {

// a = r0 . s, b = r1 . s over eight samples.
static inline __attribute__((always_inline)) void Pair(const int16_t* s, const int16_t* r0, const int16_t* r1,
                                                       int* a, int* b) {
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    __m128i pa = _mm_madd_epi16(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0)));
    __m128i pb = _mm_madd_epi16(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1)));
    // Horizontal sums of both: interleave, add, fold.
    const __m128i lo = _mm_unpacklo_epi32(pa, pb);  // a0 b0 a1 b1
    const __m128i hi = _mm_unpackhi_epi32(pa, pb);  // a2 b2 a3 b3
    __m128i sum = _mm_add_epi32(lo, hi);            // a0+a2 b0+b2 a1+a3 b1+b3
    sum = _mm_add_epi32(sum, _mm_unpackhi_epi64(sum, sum));
    *a = _mm_cvtsi128_si32(sum);
    *b = _mm_cvtsi128_si32(_mm_shuffle_epi32(sum, 1));
#else
    int sa = 0, sb = 0;
    for (int j = 0; j < 8; ++j) {
        sa += r0[j] * s[j];
        sb += r1[j] * s[j];
    }
    *a = sa;
    *b = sb;
#endif
}

}  // namespace CN6TGFir
