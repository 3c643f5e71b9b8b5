// Distortion family (type 22): the mono sum driven into a smooth saturating
// curve, shaped by one low-shelf stage, and spread to two channels by two
// short fixed delays.
#pragma once

#include "engine/fx/CN6fxTypeDsp.h"

struct tagN6fxDst2Ram {
    float fZero = 0.0f, fPole = 0.0f, fGain = 0.0f;  // low shelf, 0 until p7 is set
    float fPrevIn = 0.0f, fPrevOut = 0.0f;           // shelf memories
    int32_t aiSpread[2] = {};                        // left, right tap (samples)
    int32_t aiMask[2] = {};                          // 511
    float fA = 0.0f, fB = 0.0f;                      // curve constants 0.999, -0.999
    float fDrive = 0.0f;                             // (1 + e)^4
    float fLevel = 0.0f;
    uint32_t w = 0;                                  // write position, decreasing
};

class CN6fxDST2Dsp : public CN6fxTypeDsp {
public:
    static constexpr uint32_t kMask = 511;

    CN6fxDST2Dsp(void* ram, long events, int type, const tagN6fxDst2Ram* initRam);
    ~CN6fxDST2Dsp() override;

    void Reset() override;
    // The scalar reference routine.
    void processReplacingCPP(float** in, float** out, long frames, int channel);
    // The same block without a branch per sample: the curve and the mix on
    // vectors of samples, the shelving recursion alone in a scalar loop; the
    // scalar routine where a parameter waits inside the block or the spread
    // taps would read the block itself. Same output and state.
    void processReplacingBlock(float** in, float** out, long frames, int channel);

    // The drive gain of distortion 0..100: 1 at 0, about 15.94 at 100.
    static float DriveGain(int q);

protected:
    void ApplyTypeParameter(int p, int q, int sampleOffset) override;
    void BindMemory() override;

private:
    tagN6fxDst2Ram* m_pBlock = nullptr;
    float* m_pLine = nullptr;  // 512 floats
};
