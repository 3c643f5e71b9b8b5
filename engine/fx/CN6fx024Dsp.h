// Type 24, "Ensemble": the sum of both inputs through a low and a high
// shelving stage feeds one delay line read by three left and three right
// taps; each tap pair is swept by a blend of a slow and a fast oscillator,
// which gives a thick, many-voiced chorus.
#pragma once

#include "engine/fx/CN6fxTypeDsp.h"

struct tagN6fx024Ram {
    float afDepth[3] = {};          // samples, per tap
    float afFastWeight[3] = {};     // weight of the fast oscillator, per tap
    float zL = 0.0f, pL = 0.0f, zH = 0.0f, pH = 0.0f, sL = 0.0f, sH = 0.0f;  // shelving stages
    float x1 = 0.0f, u1 = 0.0f, h1 = 0.0f;  // stage memories
    int32_t aiBaseL[3] = {}, aiBaseR[3] = {};  // base delays of the taps
    int32_t iMask = 0;              // 16383
    float fScale = 0.0f;            // 1/8192
    uint32_t uSlowPhase = 0, uFastPhase = 0;
    int32_t iSlowIncrement = 0, iFastIncrement = 0;
    int32_t aiTapOffset[3] = {};    // table steps between the taps' oscillators
    uint32_t w = 0;                 // write position, decreasing
};

class CN6fx024Dsp : public CN6fxTypeDsp {
public:
    static constexpr uint32_t kMask = 16383;

    CN6fx024Dsp(void* ram, long events);
    ~CN6fx024Dsp() override;

    // The first 4,096 entries of the line (every read after a reset stays
    // within them), the stage memories and the write position.
    void Reset() override;
    void processReplacingCPP(float** in, float** out, long frames, int channel);

    static const tagN6fx024Ram sm_mInitRamFx024;

protected:
    void ApplyTypeParameter(int p, int q, int sampleOffset) override;
    void BindMemory() override;

private:
    tagN6fx024Ram* m_pBlock = nullptr;
    float* m_pLine = nullptr;  // 16,384 floats
};
