// Four float lanes (SSE on x86) for the families that run both channels of
// one frame side by side. Every operation is the scalar one per lane, in the
// same order (no fused multiply-adds: the effect sources are compiled with
// -ffp-contract=off), so lane results are bit for bit the scalar results.
#pragma once

#include "engine/fx/CN6fxDsp.h"

#include <bit>
#include <cstdint>
#include <cstring>

class CN6fxLanes {
public:
    CN6fxLanes() = delete;

    typedef float V4 __attribute__((vector_size(16)));
    typedef int32_t I4 __attribute__((vector_size(16)));

    static inline V4 Pair(float left, float right) { return V4{ left, right, 0.0f, 0.0f }; }
    static inline V4 Load(const float* p)
    {
        V4 v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static inline void Store(float* p, V4 v) { std::memcpy(p, &v, sizeof v); }
    // CN6fxDsp::ZapTiny per lane (without writing back).
    static inline V4 Zap(V4 x)
    {
        const float z = 4.656612873077393e-10f;
        return ((x < z) & (x > -z)) ? V4{} : x;
    }
    static inline V4 Splat(float x) { return V4{ x, x, x, x }; }

    static inline V4 Clamp(V4 x, float lo, float hi)
    {
        const V4 l = Splat(lo), h = Splat(hi);
        return x < l ? l : (x > h ? h : x);
    }
    // CN6fxDsp::Flush per lane: |x| through the guard, the sign restored,
    // +0 for what the guard swallows.
    static inline V4 Flush(V4 x)
    {
        const I4 sign = std::bit_cast<I4>(x) & static_cast<int32_t>(0x80000000u);
        const V4 r = (std::bit_cast<V4>(std::bit_cast<I4>(x) & 0x7FFFFFFF) + 0.01f) - 0.01f;
        return std::bit_cast<V4>((std::bit_cast<I4>(r) | sign) & (r != 0.0f));
    }
    // A frame's two outputs side by side: w x (wet - dry) + dry (times gain),
    // within -1..1, flushed. Two scalar mixes that the compiler pairs by
    // itself branch on the sample at the clamp; this has no branch.
    static inline V4 Mix(V4 w, V4 wet, V4 dry) { return Flush(Clamp(w * (wet - dry) + dry, -1.0f, 1.0f)); }
    static inline V4 Mix(V4 w, V4 wet, V4 dry, float gain)
    {
        return Flush(Clamp((w * (wet - dry) + dry) * gain, -1.0f, 1.0f));
    }
    // CN6fxDsp::Settle per lane exactly: NaN passes, as it does there.
    static inline V4 SettleKeepNaN(V4 x)
    {
        const I4 sign = std::bit_cast<I4>(x) & static_cast<int32_t>(0x80000000u);
        const V4 a = std::bit_cast<V4>(std::bit_cast<I4>(x) & 0x7FFFFFFF);
        const V4 r = (a + 0.01f) - 0.01f;
        return std::bit_cast<V4>((std::bit_cast<I4>(r) | sign) & ~(a < CN6fxDsp::kSettleFrom));
    }
    // CN6fxDsp::Settle per lane: the guard, then 0 below the tail floor (and
    // for NaN, which the scalar form lets pass).
    static inline V4 Settle(V4 x)
    {
        const I4 sign = std::bit_cast<I4>(x) & static_cast<int32_t>(0x80000000u);
        const V4 r = (std::bit_cast<V4>(std::bit_cast<I4>(x) & 0x7FFFFFFF) + 0.01f) - 0.01f;
        return std::bit_cast<V4>((std::bit_cast<I4>(r) | sign) & (r >= kN6fxTailFloor));
    }
};
