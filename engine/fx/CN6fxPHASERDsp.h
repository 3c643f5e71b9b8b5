// Phaser family (types 16 and 17): three first-order all-pass sections per
// channel whose coefficient an LFO sweeps, with feedback from the chain's
// output to its input.
#pragma once

#include "engine/fx/CN6fxTypeDsp.h"

// The phaser's block in the slot's work memory.
struct tagN6fxPhsRam {
    uint32_t uMirror;      // nonzero: the right sweep runs against the left one
    float afOffset[2];     // added to the sweep: left 0, right the depth when mirrored
    float afCentre[2];     // manual / 200
    float afW[3][2];       // section states, sections 1..3
    float afOut[2];        // last output of section 3 (fed back)
    float afFeedback[2];
    float afFeedbackRead[2];  // the pair the algorithm reads
    float fFraction;       // 1/8192
    uint32_t uPhase;
    int32_t iWave;
    int32_t iIncrement;
    float fDepth;          // mod depth / 200
};
static_assert(sizeof(tagN6fxPhsRam) <= tagZ6idDspRam::kPerTypeBytes);

class CN6fxPHASERDsp : public CN6fxTypeDsp {
public:
    CN6fxPHASERDsp(void* ram, long events, int type, const tagN6fxPhsRam* initRam);
    ~CN6fxPHASERDsp() override;

    void Reset() override;
    void InitParameters() override;
    void processReplacingCPP(float** in, float** out, long frames, int channel);

    // The feedback of value v (-99..99): v x 0.01 within +-0.998046875,
    // scaled by 0.966796875^2.
    static float FeedbackGain(int value);

protected:
    void ApplyTypeParameter(int p, int value, int time) override;

private:
    tagN6fxPhsRam& Ram() { return *reinterpret_cast<tagN6fxPhsRam*>(PerType()); }
    void UpdateCenter(int time);
    void UpdateDepth(int time);

    int m_iManual;
    int m_iSpeed;
    int m_iDepth;
};
