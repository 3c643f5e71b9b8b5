// Chorus family (types 12 and 13): the two shelving stages, then a stereo
// delay line read by an LFO-modulated tap per channel with quadratic
// interpolation.
#pragma once

#include "engine/fx/CN6fxShelf.h"
#include "engine/fx/CN6fxTypeDsp.h"

// The chorus's block in the slot's work memory.
struct tagN6fxChrRam {
    uint32_t auMask[4];    // left tap first and third sample, right likewise, then the second samples
    uint32_t uStraight;    // nonzero: each output reads its own channel's line; zero: crossed
    float afDepth[2];      // peak tap movement, samples
    int32_t aiDelay[2];    // base delay, samples
    tagN6fxShelf lo;
    tagN6fxShelf hi;
    float afIn[2];         // previous input of the low stage
    float afLo[2];         // previous low-stage output
    float afHi[2];         // previous high-stage output
    float fFraction;       // 1/8192
    uint32_t uPhase;
    int32_t iWave;         // first entry of the waveform in the LFO table
    int32_t iIncrement;
    int32_t iPhaseOffset;  // right LFO's lead in table steps
    uint32_t uWrite;       // write position, decreasing
};
static_assert(sizeof(tagN6fxChrRam) <= tagZ6idDspRam::kPerTypeBytes);

class CN6fxCHRDsp : public CN6fxTypeDsp {
public:
    static constexpr int kLineFrames = 16384;

    CN6fxCHRDsp(void* ram, long events, int type, const tagN6fxChrRam* initRam);
    ~CN6fxCHRDsp() override;

    void Reset() override;
    void processReplacingCPP(float** in, float** out, long frames, int channel);

    // The waveform of a modulation-waveform value: the triangle for 1 and 3,
    // the smooth wave for every other value.
    static int WaveOffset(int value);
    // trunc(ms x 31.25) + 1 samples.
    static int32_t DelaySamples(int ms);

protected:
    void ApplyTypeParameter(int p, int value, int time) override;

private:
    tagN6fxChrRam& Ram() { return *reinterpret_cast<tagN6fxChrRam*>(PerType()); }
};
