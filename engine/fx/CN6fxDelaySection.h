// The delay section of the combined types (26-33): a feedback delay line with
// high damping on one channel, set by type parameters 0-3 (delay time in ms,
// unused, feedback, high damp), and the high-damp table that it shares with
// the stereo and cross delays.
//
// The line stores the damped input with inverted sign (B is negative); the
// feedback multiplies by B once more, so what recirculates keeps the input's
// sign.
#pragma once

#include "engine/fx/CN6fxDsp.h"

#include <cstdint>

// The section's fields inside a type's per-type block.
struct tagN6fxDelaySection {
    float fFeedback = 0.0f;
    float fDampA = 0.0f;  // weight of the previously stored sample
    float fDampB = 0.0f;  // weight of the new value (negative)
    int32_t iLength = 0;  // samples
};

class CN6fxDelaySection {
public:
    CN6fxDelaySection() = delete;

    static constexpr int kLineLength = 16384;
    static constexpr uint32_t kMask = kLineLength - 1;
    static constexpr int kDampSteps = 100;

    // Entries 0..99 coefficient A by high damp 0..99, entries 100..199
    // coefficient B; multiples of 1/1024.
    static const float sm_afHD2Table[2 * kDampSteps];

    // trunc(31.25 x ms) + 1 samples (0 ms is one sample, 500 ms 15,626).
    static int32_t Samples(int ms);
    static float DampA(int q);
    static float DampB(int q);
    // Feedback n x 0.01 x 0.966796875, within +-0.998046875.
    static float Feedback(int q);

    // Posts the value that delay-section parameter p (0..3) with the
    // quantised value q sets; parameter 1 stores only.
    static void Apply(CN6fxDsp& dsp, tagN6fxDelaySection& s, int p, int q, int sampleOffset);

    // One sample at write position `pos` (decreasing by one per sample):
    // returns the value stored `length` samples ago and stores the new one.
    static inline float Run(const tagN6fxDelaySection& s, float* line, uint32_t pos, float x)
    {
        const float d = line[(pos + static_cast<uint32_t>(s.iLength)) & kMask];
        const float v = CN6fxDsp::Clamp(CN6fxDsp::Flush(x + s.fDampB * (s.fFeedback * d)), -1.0f,
                                        0.9999980926513672f);
        line[pos & kMask] = CN6fxDsp::Settle(s.fDampB * v + s.fDampA * line[(pos + 1) & kMask]);
        return d;
    }

    // One output of a combined type: w x (wet - dry) + dry, within -1..1.
    static inline float Mix(float w, float wet, float dry)
    {
        return CN6fxDsp::Flush(CN6fxDsp::Clamp(w * (wet - dry) + dry, -1.0f, 1.0f));
    }
};
