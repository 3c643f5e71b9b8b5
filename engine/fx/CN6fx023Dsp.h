// Type 23, "Exciter": the two shelving stages, then a scaled second
// difference of the signal at a short, selectable spacing (the emphatic
// point) added to it, lifting or cutting a band of high frequencies.
#pragma once

#include "engine/fx/CN6fxShelf.h"
#include "engine/fx/CN6fxTypeDsp.h"

// The exciter's block in the slot's work memory.
struct tagN6fxExcRam {
    tagN6fxShelf lo;
    tagN6fxShelf hi;
    float afIn[2];      // previous input of the low stage
    float afLo[2];      // previous low-stage output
    float fBlend;       // k
    int32_t iSpacing;   // D, samples
    uint32_t uWrite;    // write position, decreasing
};
static_assert(sizeof(tagN6fxExcRam) <= tagZ6idDspRam::kPerTypeBytes);

// One frame of the history ring: the shelved samples and their differences
// against the frame D samples older. The previous frame's entry is also the
// high stage's previous output.
struct tagN6fxExcFrame {
    float e[2];
    float d[2];
};

class CN6fx023Dsp : public CN6fxTypeDsp {
public:
    static constexpr uint32_t kRingMask = 31;
    static const tagN6fxExcRam sm_mInitRamFx;

    CN6fx023Dsp(void* ram, long events);
    ~CN6fx023Dsp() override;

    void Reset() override;
    void InitParameters() override;
    void processReplacingCPP(float** in, float** out, long frames, int channel);

protected:
    void ApplyTypeParameter(int p, int value, int time) override;

private:
    tagN6fxExcRam& Ram() { return *reinterpret_cast<tagN6fxExcRam*>(PerType()); }
};
