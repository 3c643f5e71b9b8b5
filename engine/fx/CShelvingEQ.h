// Coefficients of the first-order low and high shelving stages that most
// single-effect types run on their input or output.
//
// The stage built from them: zero z = c1, pole p = c0 x -0.966796875, gain
// s = c2 + 1; y = (x + z x_prev) s + p y_prev.
#pragma once

class CShelvingEQ {
public:
    CShelvingEQ() = delete;

    static constexpr int kFreqCount = 30;
    static constexpr int kGainCount = 14;
    static constexpr float kCompensation = 1.0343434810638428f;  // 1 / 0.966796875
    static constexpr float kLimit = 0.998046875f;

    // gainDb -12..12, freqIndex 0..29 (both clamped).
    static void CalculateLEQCoeffs(float* c0, float* c1, float* c2, int gainDb, int freqIndex);
    static void CalculateHEQCoeffs(float* c0, float* c1, float* c2, int gainDb, int freqIndex);

    // Either shelf with its own bound on c0. The common bound keeps a boost
    // pole below 0.965, which cuts short the low boost of corners under about
    // 600 Hz; the equalizer's own corners need the pole closer to 1.
    static void Calculate(bool low, float* c0, float* c1, float* c2, int gainDb, int freqIndex,
                          float c0Limit = kLimit);

    static const float sm_afFreqTable[kFreqCount];
    static const float sm_afGainTable[kGainCount];
};
