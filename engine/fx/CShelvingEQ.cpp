/*
 * Computes first-order shelf coefficients from two tables, one indexed by corner frequency and one
 * by the size of the gain in dB. Both shelves share Calculate, which differs between them only in
 * the signs around f.
 */
#include "engine/fx/CShelvingEQ.h"

#define Q(n) ((n) / 65536.0f)
const float CShelvingEQ::sm_afFreqTable[kFreqCount] = {
    Q(-65272), Q(-65208), Q(-65116), Q(-65012), Q(-64880), Q(-64700), Q(-64492), Q(-64232),
    Q(-63908), Q(-63460), Q(-62952), Q(-62320), Q(-61448), Q(-60468), Q(-59256), Q(-57604),
    Q(-55760), Q(-53528), Q(-50836), Q(-47240), Q(-43344), Q(-38756), Q(-32772), Q(-26424),
    Q(-19040), Q(-9368),  Q(1236),   Q(14648),  Q(33392),  Q(65532),
};

// Steps of about 1 dB: entry 6 is 0.501 and entry 12 is 0.251. Entry 13 is zero, so g vanishes
// there.
const float CShelvingEQ::sm_afGainTable[kGainCount] = {
    Q(65534), Q(58410), Q(52058), Q(46396), Q(41350), Q(36854), Q(32846),
    Q(29274), Q(26090), Q(23254), Q(20724), Q(18470), Q(16462), Q(0),
};
#undef Q

void CShelvingEQ::CalculateLEQCoeffs(float* c0, float* c1, float* c2, int gainDb, int freqIndex)
{
    Calculate(true, c0, c1, c2, gainDb, freqIndex);
}

void CShelvingEQ::CalculateHEQCoeffs(float* c0, float* c1, float* c2, int gainDb, int freqIndex)
{
    Calculate(false, c0, c1, c2, gainDb, freqIndex);
}

void CShelvingEQ::Calculate(bool low, float* c0, float* c1, float* c2, int gainDb, int freqIndex,
                            float c0Limit)
{
    if (freqIndex < 0) freqIndex = 0;
    if (freqIndex >= kFreqCount) freqIndex = kFreqCount - 1;
    if (gainDb < -(kGainCount - 1)) gainDb = -(kGainCount - 1);
    if (gainDb > kGainCount - 1) gainDb = kGainCount - 1;

    const float f = sm_afFreqTable[freqIndex];
    const float G = sm_afGainTable[gainDb < 0 ? -gainDb : gainDb];
    const float g = low ? G * (f + 1.0f) : G * (1.0f - f);
    const float a = low ? 1.0f - f : f + 1.0f;
    const float d = a + g;
    const float diff = low ? g - a : a - g;

    float r0, r1, r2;
    // A cut swaps the pole and zero of the equal boost, so the two in series give a flat 0.25 as
    // long as no limit is hit. At 0 dB d is about 2, pole and zero cancel, and the stage passes
    // half its input.
    if (gainDb < 0) {
        r0 = f * kCompensation;
        r1 = diff / d;
        r2 = 0.25f * d - 1.0f;
    } else {
        r0 = (1.0f / d) * diff * kCompensation;
        r1 = f;
        r2 = 1.0f / d - 1.0f;
    }
    auto clamp = [](float x) { return x < -kLimit ? -kLimit : (x > kLimit ? kLimit : x); };
    *c0 = r0 < -c0Limit ? -c0Limit : (r0 > c0Limit ? c0Limit : r0);
    *c1 = clamp(r1);
    *c2 = clamp(r2);
}
