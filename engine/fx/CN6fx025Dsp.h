// Type 25, "Rotary Speaker": a cabinet with a rotating horn and a rotating
// drum. The mono sum is split into a high band (horn) and a low band (drum);
// each passes a delay line whose length its rotor sweeps, the horn is also
// modulated in level and tone, and fixed pickup taps place both in the stereo
// field. Each rotor's speed runs towards its target (slow or fast) by one
// step at a fixed interval, the drum far more slowly than the horn.
#pragma once

#include "engine/fx/CN6fxTypeDsp.h"

struct tagN6fx025Ram {
    float fPrevIn = 0.0f, fPrevHi = 0.0f, fPrevLo = 0.0f;  // crossover state
    float z1 = 0.0f, z2 = 0.0f, p1 = 0.0f, p2 = 0.0f, p3 = 0.0f, z3 = 0.0f, gain1 = 0.0f, gain2 = 0.0f;
    float fToneDepth = 0.0f, fLevelDepth = 0.0f;
    float fHornState = 0.0f;
    float fHornSweep = 0.0f, fDrumSweep = 0.0f;  // samples
    int32_t iHornRecursion = 0, iHornWrite = 0, iHornDirect = 0, iHornBase = 0, iDrumWrite = 0, iDrumBase = 0;
    int32_t aiMask[4] = {};                      // 1023
    int32_t aiHornL[3] = {}, aiHornR[3] = {};    // pickup taps
    int32_t aiDrumL[2] = {}, aiDrumR[2] = {};
    float fHornGain = 0.0f, fHornGainNeg = 0.0f, fDrumGain = 0.0f, fDrumGainNeg = 0.0f;
    int32_t iHornCount = 0, iDrumCount = 0;      // countdowns to the next speed step
    int32_t iHornReload = 0, iDrumReload = 0;
    uint32_t uHornPhase = 0, uDrumPhase = 0;
    uint32_t uHornSpeed = 0, uDrumSpeed = 0;     // current increments
    uint32_t uHornTarget = 0, uDrumTarget = 0;
    float fScale = 0.0f;                         // 1/8192
    uint32_t wHorn = 0, wDrum = 0, wPickup = 0;  // write positions, decreasing
};

class CN6fx025Dsp : public CN6fxTypeDsp {
public:
    static constexpr uint32_t kMask = 1023;
    static constexpr uint32_t kDrumSlow = 25;
    static constexpr uint32_t kDrumFast = 256;

    CN6fx025Dsp(void* ram, long events);
    ~CN6fx025Dsp() override;

    // Lines and filter states; rotor speeds and phases keep running.
    void Reset() override;
    // Input gains 0.5 (the sum is halved), speed ratio 5, slow.
    void InitParameters() override;
    void processReplacingCPP(float** in, float** out, long frames, int channel);

    static const tagN6fx025Ram sm_mInitRamFx;
    // Horn target increments by speed switch (slow, fast) and ratio + 10.
    static const uint32_t sm_aiHornSpeedTable025[2][21];

protected:
    void ApplyTypeParameter(int p, int q, int sampleOffset) override;
    void BindMemory() override;

private:
    void PostTargets(int sampleOffset);

    tagN6fx025Ram* m_pBlock = nullptr;
    int m_iRatio = 5;
    int m_iFast = 0;
    float* m_pHorn = nullptr;          // 1,024 floats
    float* m_pDrum = nullptr;          // 1,024 floats
    float (*m_pPickup)[2] = nullptr;   // 1,024 records: horn, drum
};
