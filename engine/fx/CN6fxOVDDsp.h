// Overdrive family (type 21): the two channels summed, driven into a smooth
// fourth-order saturation curve, shaped by a low and a high shelving stage,
// and spread back to stereo through two short delay taps.
#pragma once

#include "engine/fx/CN6fxShelf.h"
#include "engine/fx/CN6fxTypeDsp.h"

// The overdrive's block in the slot's work memory. The shelving stages run on
// one (mono) signal: channel 0 of each coefficient pair.
struct tagN6fxOvdRam {
    tagN6fxShelf lo;
    tagN6fxShelf hi;
    float fPrevIn;      // previous shaped sample
    float fPrevLo;      // previous low-stage output
    float fPrevHi;      // previous high-stage output
    int32_t aiTap[2];   // left and right tap delays in samples
    uint32_t auMask[2];
    float fInScale;     // k_in
    float fCurve;       // k_c
    float fPreGain;     // gain of the shaped signal before the delay
    float afTapGain[2];
    float fDrive;
    float fLevel;
    uint32_t uWrite;    // write position, decreasing
};
static_assert(sizeof(tagN6fxOvdRam) <= tagZ6idDspRam::kPerTypeBytes);

class CN6fxOVDDsp : public CN6fxTypeDsp {
public:
    static constexpr int kLineFloats = 512;

    CN6fxOVDDsp(void* ram, long events, int type, const tagN6fxOvdRam* initRam);
    ~CN6fxOVDDsp() override;

    void Reset() override;
    void processReplacingCPP(float** in, float** out, long frames, int channel);

protected:
    void ApplyTypeParameter(int p, int value, int time) override;

private:
    tagN6fxOvdRam& Ram() { return *reinterpret_cast<tagN6fxOvdRam*>(PerType()); }
};
