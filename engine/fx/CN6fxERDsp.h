// Early-reflection family (types 7-9): the mono sum through a low and a high
// shelving stage into a tap line; 25 taps, spaced by a fixed pattern scaled by
// the reflection time and shifted by the pre-delay, summed with the leaf's
// gains; two allpasses in series, then one allpass per output channel.
#pragma once

#include "engine/fx/CN6fxTypeDsp.h"

// The per-type block (88 words). The delay-memory pointers are kept by the
// object.
struct tagN6fxERRam {
    static constexpr int kTaps = 25;
    float g[4] = {};                  // allpass coefficients
    float afTapGain[kTaps] = {};
    int32_t aiReserved0[3] = {};
    int32_t aiMaskLine[4] = {};       // 32767
    int32_t aiMaskAP[4] = {};         // 1023
    int32_t aiTapDelay[kTaps] = {};   // samples, set by CalcPreDelay
    int32_t aiReserved1[3] = {};
    int32_t ad[4] = {};               // allpass delays, set by the reflection time
    float zL = 0, pL = 0, zH = 0, pH = 0, sL = 0, sH = 0;  // shelving stages
    int32_t aiReserved2[2] = {};
    float x1 = 0, u1 = 0;                // equaliser memories
    int32_t aiReserved3[2] = {};
    uint32_t w = 0;                  // write position, decreasing
    int32_t aiReserved4[3] = {};
};
static_assert(sizeof(tagN6fxERRam) == 88 * 4);
static_assert(sizeof(tagN6fxERRam) <= tagZ6idDspRam::kPerTypeBytes);

class CN6fxERDsp : public CN6fxTypeDsp {
public:
    static constexpr int kTaps = tagN6fxERRam::kTaps;
    static constexpr uint32_t kLineMask = 32767;
    static constexpr uint32_t kAPMask = 1023;
    static constexpr int32_t kLongestTap = 31259;
    static constexpr long kMaxSegment = 32;

    CN6fxERDsp(void* ram, long events, int type, const tagN6fxERRam* initRam);
    ~CN6fxERDsp() override;

    void Reset() override;
    // Also takes the reflection time and pre-delay from their defaults.
    void InitParameters() override;
    void processReplacingCPP(float** in, float** out, long frames, int channel);

    // Tap pattern in ms per unit of reflection time; allpass delays per unit.
    static const float sm_afPreDelayTable[kTaps];
    static const float sm_afDecayTimeTable[4];

    // Tap k's delay in samples for a reflection time and a pre-delay (ms),
    // at most kLongestTap; allpass k's delay for a reflection time.
    static int32_t TapDelay(int k, float time, float preDelay);
    static int32_t AllpassDelay(int k, float time);
    // sums[i] = sum over the taps, in order, of gains[k] x line[(w0 - i +
    // delays[k]) & kLineMask] for the samples i of a block whose own entries
    // are already in the line.
    static void SumTaps(const float* line, uint32_t w0, long frames, const int32_t* delays, const float* gains,
                        float* sums);

protected:
    void ApplyTypeParameter(int p, int q, int sampleOffset) override;
    void BindMemory() override;

private:
    void CalcPreDelay(int sampleOffset);
    // Samples with no event due among them (at most kMaxSegment).
    void RenderSegment(float* inL, float* inR, float* outL, float* outR, long frames);

    tagN6fxERRam* m_pBlock = nullptr;
    float m_fPreDelay = 0.0f;        // ms
    float m_fReflectionTime = 1.0f;
    float* m_pLine = nullptr;        // 32,768 floats
    float (*m_pAP)[4] = nullptr;     // 1,024 entries of four lanes
};
