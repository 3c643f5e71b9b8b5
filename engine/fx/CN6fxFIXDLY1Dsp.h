// Stereo and cross delay family (types 10-11): each channel through a low
// and a high shelving stage, then a delay line with feedback and high
// damping; the output mixes the equalised input with the delayed signal and
// is scaled by 4 to undo the stages' headroom. The leaves differ only in
// which column of the interleaved line each output reads (SetDelayPtr).
#pragma once

#include "engine/fx/CN6fxTypeDsp.h"

// The per-type block (72 words); per-channel values side by side.
struct tagN6fxFixDlyRam {
    float zL[2] = {}, zH[2] = {}, pL[2] = {}, pH[2] = {}, sL[2] = {};  // shelving stages
    int32_t aiReserved0[2] = {};
    float sH[2] = {};
    float x1[2] = {}, u1[2] = {}, h1[2] = {};  // stage memories
    int32_t aiReserved1[22] = {};
    float A[2] = {};  // damping: weight of the previously stored sample
    int32_t aiReserved2[2] = {};
    float B[2] = {};  // damping: weight of the new value
    int32_t aiReserved3[2] = {};
    float fFeedback[2] = {};
    int32_t aiReserved4[6] = {};
    int32_t aiDelay[2] = {};        // samples
    int32_t aiDampOffset[2] = {};   // 1: the damping reads the previous frame
    int32_t aiMask[4] = {};         // 32767
    uint32_t w = 0;                 // write position, decreasing
    int32_t aiReserved5[5] = {};
};
static_assert(sizeof(tagN6fxFixDlyRam) == 72 * 4);

class CN6fxFIXDLY1Dsp : public CN6fxTypeDsp {
public:
    static constexpr uint32_t kMask = 32767;

    CN6fxFIXDLY1Dsp(void* ram, long events, int type);
    ~CN6fxFIXDLY1Dsp() override;

    void Reset() override;
    void processReplacingCPP(float** in, float** out, long frames, int channel);
    // Sets the column (0 left, 1 right) each output reads.
    virtual void SetDelayPtr();

    static const tagN6fxFixDlyRam sm_mInitRamFixDly;

protected:
    void ApplyTypeParameter(int p, int q, int sampleOffset) override;
    void BindMemory() override;

    int m_aiReadBase[2] = { 0, 1 };

private:
    // Samples with no event due among them.
    void RenderSpan(float* const* pin, float* const* pout, long frames);

    tagN6fxFixDlyRam* m_pBlock = nullptr;
    float* m_pLine = nullptr;  // 32,768 frames of left, right
};
