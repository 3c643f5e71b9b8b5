// Type 20, "Equalizer": a low and a high shelving stage per channel, each
// with a choice of three corner frequencies and -12..12 dB of gain.
#pragma once

#include "engine/fx/CN6fxShelf.h"
#include "engine/fx/CN6fxTypeDsp.h"

// The equalizer's block in the slot's work memory.
struct tagN6fxEqRam {
    tagN6fxShelf lo;
    tagN6fxShelf hi;
    float afIn[2];   // previous input of the low stage
    float afLo[2];   // previous low-stage output
    float afHi[2];   // previous high-stage output
};
static_assert(sizeof(tagN6fxEqRam) <= tagZ6idDspRam::kPerTypeBytes);

class CN6fx020Dsp : public CN6fxTypeDsp {
public:
    CN6fx020Dsp(void* ram, long events);
    ~CN6fx020Dsp() override;

    void Reset() override;
    void InitParameters() override;
    void processReplacingCPP(float** in, float** out, long frames, int channel);

    // Frequency indices of the three choices of each band.
    static const int sm_aiLowFreq[3];
    static const int sm_aiHighFreq[3];
    static const tagN6fxEqRam sm_mInitRamFx;

protected:
    void ApplyTypeParameter(int p, int value, int time) override;

private:
    tagN6fxEqRam& Ram() { return *reinterpret_cast<tagN6fxEqRam*>(PerType()); }
    int m_iLowFreq;
    int m_iLowGain = 0;
    int m_iHighFreq;
    int m_iHighGain = 0;
};
