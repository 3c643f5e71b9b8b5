// Type 33, "Delay / Tremolo": the delay section on the left input (its output
// inverted), a tremolo on the smooth waveform bent by the two-hump one on the
// right.
#pragma once

#include "engine/fx/CN6fxComboDsp.h"

struct tagN6fx033Ram {
    float afBalance[2];    // wet balance left (delay), right (tremolo)
    tagN6fxDelaySection section;
    uint32_t uWrite;       // write position of the delay line, decreasing
    float fShape;
    float fFraction;       // 1/8192
    float fDepth;          // 0..0.99
    uint32_t uPhase;
    int32_t iIncrement;
};
static_assert(sizeof(tagN6fx033Ram) <= tagZ6idDspRam::kPerTypeBytes);

class CN6fx033Dsp : public CN6fxComboDsp {
public:
    CN6fx033Dsp(void* ram, long events);
    ~CN6fx033Dsp() override;

    void Reset() override;
    void processReplacingCPP(float** in, float** out, long frames, int channel);

    static const tagN6fx033Ram sm_mInitRamFx;

protected:
    void ApplyRightParameter(int p, int q, int sampleOffset) override;
    void BindMemory() override;

private:
    tagN6fx033Ram& Ram() { return *reinterpret_cast<tagN6fx033Ram*>(PerType()); }
};
