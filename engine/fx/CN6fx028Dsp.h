// Type 28, "Delay/Early Ref": a combined type whose right input runs through
// the early-reflection tap pattern (25 weighted taps of a reflection line,
// no input equaliser) and three allpasses.
#pragma once

#include "engine/fx/CN6fxComboDsp.h"

struct tagN6fx028Ram {
    static constexpr int kTaps = 25;
    float k[4] = {};                  // allpass coefficients (k2 unused)
    float afTapGain[kTaps] = {};
    int32_t iLineMask = 0;            // 32767
    int32_t aiAllpassMask[4] = {};    // 1023
    int32_t iDelayMask = 0;           // 16383
    int32_t aiTapDelay[kTaps] = {};   // samples
    int32_t ad[4] = {};               // allpass delays (lane 2 unused)
    tagN6fxDelaySection section = {};
    float afBalance[2] = {};          // wet balance left, right
    uint32_t wReflection = 0, wDelay = 0;  // write positions, decreasing
};

class CN6fx028Dsp : public CN6fxComboDsp {
public:
    static constexpr int kTaps = tagN6fx028Ram::kTaps;
    static constexpr uint32_t kLineMask = 32767;
    static constexpr uint32_t kAllpassMask = 1023;

    CN6fx028Dsp(void* ram, long events);
    ~CN6fx028Dsp() override;

    void Reset() override;
    // Also takes the reflection time and pre-delay from their defaults.
    void InitParameters() override;
    void processReplacingCPP(float** in, float** out, long frames, int channel);

    static const tagN6fx028Ram sm_mInitRamFx;

protected:
    void ApplyRightParameter(int p, int q, int sampleOffset) override;
    void BindMemory() override;

private:
    void CalcPreDelay(int sampleOffset);
    // Samples with no event due among them (at most CN6fxERDsp::kMaxSegment).
    void RenderSegment(float* inL, float* inR, float* outL, float* outR, long frames);

    tagN6fx028Ram* m_pBlock = nullptr;
    float m_fPreDelay = 0.0f;  // ms
    float m_fTime = 10.0f;
    float* m_pLine = nullptr;          // 32,768 floats
    float (*m_pAllpass)[4] = nullptr;  // 1,024 records of four lanes
    float* m_pDelay = nullptr;         // 16,384 floats
};
