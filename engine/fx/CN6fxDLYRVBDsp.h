// Delay and reverb family (types 26-27): a combined type whose left input
// runs through the delay section and whose right input runs through a mono
// reverb: a two-stage input filter into an input line, three allpasses and
// four damped combs, and two early taps of the input line.
#pragma once

#include "engine/fx/CN6fxComboDsp.h"

struct tagN6fxDlyRvbRam {
    float k[3] = {};              // allpass coefficients
    float g1 = 0.0f, g2 = 0.0f;   // early-tap gains
    float c[4] = {};              // comb output gains
    int32_t iRecursion = 0;       // input-line read of the filter's recursion (1)
    int32_t iFeed = 0;            // reverb feed tap, set by the pre-delay
    int32_t aiEarly[2] = {};      // early taps, set by the pre-delay
    int32_t aiAllpass[3] = {};
    int32_t aiComb[4] = {};
    int32_t aiCombTap[4] = {};
    int32_t aiMask[4] = {};       // input 16383, allpass 1023, comb 4095, delay 16383
    float a[4] = {}, b[4] = {};   // comb damping, set by the reverb high damp
    tagN6fxDelaySection section = {};  // the left channel's delay
    float f[4] = {};              // comb feedback, set by the reverb time
    float zero1 = 0.0f, pole1 = 0.0f, zero2 = 0.0f, pole2 = 0.0f, gain1 = 0.0f, gain2 = 0.0f;  // input filter
    float fPrevIn = 0.0f, fPrevS1 = 0.0f;
    float afBalance[2] = {};      // wet balance left, right
    float fFeedGain = 0.0f;
    uint32_t wReverb = 0, wDelay = 0;  // write positions, decreasing
};

class CN6fxDLYRVBDsp : public CN6fxComboDsp {
public:
    static constexpr int kRTEntries = 98;
    static constexpr int kHDEntries = 100;
    static constexpr uint32_t kInputMask = 16383;
    static constexpr uint32_t kAllpassMask = 1023;
    static constexpr uint32_t kCombMask = 4095;

    // What a leaf hands to the family.
    struct tagLeaf {
        int type;
        const tagN6fxDlyRvbRam* pInitRam;
        const float (*pRTTable)[kRTEntries];
        const float (*pHDTable)[kHDEntries];
        float afOffset[3];  // reverb feed, first early tap, second early tap (samples)
    };

    CN6fxDLYRVBDsp(void* ram, long events, const tagLeaf& leaf);
    ~CN6fxDLYRVBDsp() override;

    void Reset() override;
    void processReplacingCPP(float** in, float** out, long frames, int channel);

protected:
    void ApplyRightParameter(int p, int q, int sampleOffset) override;
    void BindMemory() override;

private:
    tagN6fxDlyRvbRam* m_pBlock = nullptr;
    const float (*m_pRTTable)[kRTEntries] = nullptr;
    const float (*m_pHDTable)[kHDEntries] = nullptr;
    float m_afOffset[3] = {};
    float* m_pInput = nullptr;        // 16,384 floats
    float (*m_pAllpass)[4] = nullptr;  // 1,024 records of four lanes
    float (*m_pComb)[4] = nullptr;     // 4,096 records of four lanes
    float* m_pDelay = nullptr;        // 16,384 floats
};
