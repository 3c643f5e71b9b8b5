// Tremolo family (types 18 and 19): the two shelving stages, then the
// amplitude modulated by an LFO whose curve a second, two-hump waveform can
// bend (the shape).
#pragma once

#include "engine/fx/CN6fxShelf.h"
#include "engine/fx/CN6fxTypeDsp.h"

// The tremolo's block in the slot's work memory.
struct tagN6fxTrmRam {
    tagN6fxShelf lo;
    tagN6fxShelf hi;
    float afIn[2];         // previous input of the low stage
    float afLo[2];         // previous low-stage output
    float afHi[2];         // previous high-stage output
    float afShape[2];      // weight of the two-hump waveform
    float afDepth[2];      // 0..0.99
    float fFraction;       // 1/8192
    uint32_t uPhase;
    int32_t iIncrement;
    int32_t iPhaseOffset;  // right LFO's lead in table steps
    int32_t iWave;
};
static_assert(sizeof(tagN6fxTrmRam) <= tagZ6idDspRam::kPerTypeBytes);

class CN6fxTRMDsp : public CN6fxTypeDsp {
public:
    CN6fxTRMDsp(void* ram, long events, int type, const tagN6fxTrmRam* initRam);
    ~CN6fxTRMDsp() override;

    void Reset() override;
    void InitParameters() override;
    void processReplacingCPP(float** in, float** out, long frames, int channel);

    // The tremolo gain of the modulation g (0..1): 0.966796875 x (1 - g).
    static inline float Gain(float g) { return -0.966796875f * (g - 1.0f); }
    // The curve of the LFO value l and the two-hump value h: l + shape x h
    // within 0..1.
    static inline float Curve(float l, float h, float shape) { return Clamp(l + shape * h, 0.0f, 1.0f); }

protected:
    void ApplyTypeParameter(int p, int value, int time) override;

private:
    tagN6fxTrmRam& Ram() { return *reinterpret_cast<tagN6fxTrmRam*>(PerType()); }
};
