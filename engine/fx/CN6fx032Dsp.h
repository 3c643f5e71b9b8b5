// Type 32, "Delay / Phaser": the delay section on the left input, a
// four-section phaser swept by a triangle around a fixed centre on the right.
#pragma once

#include "engine/fx/CN6fxComboDsp.h"

struct tagN6fx032Ram {
    float afBalance[2];    // wet balance left (delay), right (phaser)
    tagN6fxDelaySection section;
    float afW[4];          // all-pass section states
    float fDepth;          // mod depth / 200
    float fCentre;         // 0.495, fixed
    float fOut;            // last output of section 4 (fed back)
    float fFeedback;
    float fFraction;       // 1/8192
    uint32_t uPhase;
    int32_t iWave;         // the triangle, fixed
    int32_t iIncrement;
    uint32_t uWrite;       // write position of the delay line, decreasing
};
static_assert(sizeof(tagN6fx032Ram) <= tagZ6idDspRam::kPerTypeBytes);

class CN6fx032Dsp : public CN6fxComboDsp {
public:
    CN6fx032Dsp(void* ram, long events);
    ~CN6fx032Dsp() override;

    void Reset() override;
    void InitParameters() override;
    void processReplacingCPP(float** in, float** out, long frames, int channel);

    static const tagN6fx032Ram sm_mInitRamFx;

protected:
    void ApplyRightParameter(int p, int q, int sampleOffset) override;
    void BindMemory() override;

private:
    tagN6fx032Ram& Ram() { return *reinterpret_cast<tagN6fx032Ram*>(PerType()); }
};
