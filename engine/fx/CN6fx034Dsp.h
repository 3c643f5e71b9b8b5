// Type 34, "Compressor": a stereo compressor with a switchable stereo link,
// a look-ahead delay on the signal path and a low and a high shelving stage
// in front of the gain stage.
#pragma once

#include "engine/fx/CN6fxShelf.h"
#include "engine/fx/CN6fxTypeDsp.h"

// The compressor's block in the slot's work memory; two lanes (left, right)
// per field.
struct tagN6fxCompRam {
    float afInLevel[2];
    float afOwn[2];       // link weights of the channel's own input
    float afCross[2];     // and of the other channel's (to left, to right)
    float afPeak[2];      // held peak
    float afRelease[2];   // per-sample decay of the held peak
    float afSmooth[2];    // smoothed envelope
    float afAttack[2];    // smoothing factor per sample
    float afFloor[2];
    float afMakeUp[2];
    float afGain[2];
    float afLoB0[2], afLoB1[2], afLoA1[2];
    float afHiB0[2], afHiB1[2], afHiA1[2];
    float afIn1[2];       // x[n-1]
    float afLo2[2];       // low-section output two samples ago
    float afLo1[2];       // and one sample ago
    float afHi1[2];       // high-section output one sample ago
    float afLowest[2];    // lowest gain reached
    float afOutLevel[4];
    uint32_t uPos;        // ring position, increasing
    uint32_t uMask;
    uint32_t uLookAhead;  // samples between writing and reading the ring
};
static_assert(sizeof(tagN6fxCompRam) <= tagZ6idDspRam::kPerTypeBytes);

class CN6fx034Dsp : public CN6fxTypeDsp {
public:
    static constexpr int kRingFrames = 256;

    CN6fx034Dsp(void* ram, long events);
    ~CN6fx034Dsp() override;

    // Stores the value given (not the regulated one) and returns the
    // regulated value.
    float SetParameter(int index, float value, int sampleOffset) override;
    float GetParameter(int index) override;
    void SetSampleRate(float rate) override;
    void Reset() override;
    void OnFxChanged() override;
    void processReplacingCPP(float** in, float** out, long frames, int channel);

    float GetAttackTime() const { return m_fAttackMs; }
    static float AttackTime(int value);

    static const tagN6fxCompRam sm_mInitRamFx;

protected:
    void ApplyTypeParameter(int p, int value, int time) override;

private:
    tagN6fxCompRam& Ram() { return *reinterpret_cast<tagN6fxCompRam*>(PerType()); }
    void UpdateLEQCoeffs(long time);
    void UpdateHEQCoeffs(long time);
    void UpdateAttack(long time);
    void ApplyRateSettings();

    float m_afGiven[CN6fxTypeTable::kParamCount] = {};
    float m_fLowBeta = 0.0f;
    float m_fHighBeta = 0.0f;
    float m_fLowGain = 1.0f;
    float m_fHighGain = 1.0f;
    float m_fAttackMs = 2.0f;
    float m_fRate = 31250.0f;
    float m_fRelease = 1.0f;
    uint32_t m_uLookAhead = 18;
};
