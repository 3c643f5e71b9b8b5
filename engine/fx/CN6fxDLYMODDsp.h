// Delay and modulated-line family (types 30-31): a combined type whose right
// input runs through a short line whose read point a modulation oscillator
// sweeps, read with three-point interpolation: with feedback and the
// two-hump blend of the modulation shape a flanger (type 31), without either
// and from a longer base delay a chorus (type 30).
#pragma once

#include "engine/fx/CN6fxComboDsp.h"

struct tagN6fxDlyModRam {
    tagN6fxDelaySection section = {};   // the left channel's delay
    int32_t iDelayMask = 0;        // 16383
    int32_t aiModMask[3] = {};     // of the modulated line
    float afDepth[2] = {};         // samples
    float afCoef[2] = {};          // weight of the two-hump waveform
    float fModFeedback = 0.0f;
    float afBalance[2] = {};       // wet balance left, right
    int32_t iModBase = 0;          // base delay of the modulated line, samples
    float fScale = 0.0f;           // 1/8192
    uint32_t uPhase = 0;
    int32_t iWave = 0;             // waveform offset, 0 or 258
    int32_t iIncrement = 0;
    uint32_t wDelay = 0, wMod = 0;  // write positions, decreasing
};

class CN6fxDLYMODDsp : public CN6fxComboDsp {
public:
    // What a leaf hands to the family.
    struct tagLeaf {
        int type;
        const tagN6fxDlyModRam* pInitRam;
        uint32_t uModLength;  // entries of the modulated line, a power of two
        bool bChorus;         // no feedback, no two-hump blend
    };

    CN6fxDLYMODDsp(void* ram, long events, const tagLeaf& leaf);
    ~CN6fxDLYMODDsp() override;

    // Both lines and write positions; the oscillator keeps running.
    void Reset() override;
    void processReplacingCPP(float** in, float** out, long frames, int channel);

protected:
    void ApplyRightParameter(int p, int q, int sampleOffset) override;
    void BindMemory() override;

private:
    template <bool kChorus>
    void Render(float** in, float** out, long frames, int channel);
    // Samples with no event due among them.
    template <bool kChorus>
    void RenderSpan(float* inL, float* inR, float* outL, float* outR, long frames);

    tagN6fxDlyModRam* m_pBlock = nullptr;
    int m_iSpeed = 0;
    uint32_t m_uModLength = 1024;
    bool m_bChorus = false;
    float* m_pDelay = nullptr;  // 16,384 floats
    float* m_pMod = nullptr;    // m_uModLength floats
};
