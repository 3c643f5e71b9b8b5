// Flanger family (types 14-15): each channel through a low and a high
// shelving stage into a short stereo delay line with feedback, read at a
// point that a modulation oscillator sweeps, with three-point interpolation.
// The stereo flanger reads each channel's own line with the right oscillator
// half a cycle behind; the cross flanger reads the other channel's line with
// both oscillators in phase.
#pragma once

#include "engine/fx/CN6fxTypeDsp.h"

// The per-type block (70 words); per-channel values side by side.
struct tagN6fxFlgRam {
    int32_t aiVector[8] = {};     // lane indices for a vector routine
    int32_t aiMask[4] = {};       // 16383
    int32_t aiOwnLine[4] = {};    // all bits set: each channel reads its own line
    float fDepth[2] = {};         // samples
    int32_t aiReserved0[2] = {};
    float fCoef[2] = {};          // weight of the two-hump waveform
    int32_t aiReserved1[2] = {};
    float fFeedback[2] = {};
    int32_t aiReserved2[2] = {};
    int32_t aiBase[2] = {};       // base delay, samples
    int32_t aiReserved3[2] = {};
    float zL[2] = {}, zH[2] = {}, pL[2] = {}, pH[2] = {}, sL[2] = {};  // shelving stages
    int32_t aiReserved4[2] = {};
    float sH[2] = {};
    int32_t aiReserved5[2] = {};
    float x1[2] = {}, u1[2] = {}, h1[2] = {};  // stage memories
    int32_t aiReserved6[2] = {};
    float afVector[4] = {};       // 0.8, for a vector routine
    float fScale = 0.0f;          // 1/8192
    uint32_t uPhase = 0;
    int32_t iWave = 0;            // waveform offset, 0 or 258
    int32_t iIncrement = 0;
    int32_t iRightOffset = 0;     // table steps the right oscillator lags
    uint32_t w = 0;               // write position, decreasing
    int32_t aiReserved7[4] = {};
};
static_assert(sizeof(tagN6fxFlgRam) == 70 * 4);

class CN6fxFLGDsp : public CN6fxTypeDsp {
public:
    static constexpr uint32_t kMask = 16383;

    CN6fxFLGDsp(void* ram, long events, int type, const tagN6fxFlgRam* initRam);
    ~CN6fxFLGDsp() override;

    // The line and the stage memories; the oscillator keeps running.
    void Reset() override;
    void processReplacingCPP(float** in, float** out, long frames, int channel);

protected:
    void ApplyTypeParameter(int p, int q, int sampleOffset) override;
    void BindMemory() override;

private:
    tagN6fxFlgRam* m_pBlock = nullptr;
    int m_iSpeed = 0;
    float* m_pLine = nullptr;  // 16,384 frames of left, right
};
