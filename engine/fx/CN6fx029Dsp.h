// Type 29, "Delay/Delay": two independent feedback delay lines, the left input
// through one (type parameters 0-3), the right through the other (4-7).
#pragma once

#include "engine/fx/CN6fxComboDsp.h"

struct tagN6fx029Ram {
    float afBalance[2] = {};               // wet balance left, right
    tagN6fxDelaySection aSection[2] = {};  // left, right
    int32_t aiMask[2] = {};                // 16383
    uint32_t w = 0;                        // write position of both lines, decreasing
};

class CN6fx029Dsp : public CN6fxComboDsp {
public:
    CN6fx029Dsp(void* ram, long events);
    ~CN6fx029Dsp() override;

    void Reset() override;
    void processReplacingCPP(float** in, float** out, long frames, int channel);

    static const tagN6fx029Ram sm_mInitRamFx029;

protected:
    void ApplyRightParameter(int p, int q, int sampleOffset) override;
    void BindMemory() override;

private:
    tagN6fx029Ram* m_pBlock = nullptr;
    float* m_apLine[2] = {};  // 16,384 floats each
};
