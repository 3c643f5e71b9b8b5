// Base of the algorithms bound to one effect type: the type's eight parameter
// triples (indices 20..27) and default balances, the current normalised
// values, the conversions, and the activation steps every family shares
// (initial per-type block copied into the work memory, delay memory bound,
// state reset). A family turns each quantised type parameter into its
// internal values in ApplyTypeParameter.
#pragma once

#include "engine/fx/CN6fxDsp.h"
#include "engine/fx/CN6fxTypeTable.h"

#include <cstddef>

class CN6fxTypeDsp : public CN6fxDsp {
public:
    // type: 1..34 (anything else is taken as 1).
    CN6fxTypeDsp(void* ram, long events, int type);
    ~CN6fxTypeDsp() override;

    float RegulateParameter(int index, int value) override;
    int QuantizeParameter(int index, float value) override;
    // Indices below 20 go to the base; 20..27 are quantised by the type's
    // triple, applied, stored and returned normalised; others are ignored.
    float SetParameter(int index, float value, int sampleOffset) override;
    float GetParameter(int index) override;
    float GetParameterDefault(int index) override;
    // The base's, then the initial per-type block (when the family has one)
    // copied into the work memory, the memory bound again, and Reset().
    void OnFxChanged() override;
    // The base's, then the memory bound again and InitParameters().
    void SetRam(tagZ6idDspRam* ram) override;

    // The common block's two input gains := the family's input gain (1.0
    // unless the family sets another).
    virtual void InitParameters();

    int GetType() const { return m_iType; }

protected:
    // Type parameter p (0..7) with its quantised value q; the default stores
    // only.
    virtual void ApplyTypeParameter(int p, int q, int sampleOffset);
    // Re-derives the family's pointers into the work memory.
    virtual void BindMemory();

    // The family's input gain, applied at once and by every InitParameters.
    void SetInputGain(float gain)
    {
        m_fInputGain = gain;
        InitParameters();
    }
    void SetInitRam(const void* block, size_t bytes)
    {
        m_pInitRam = block;
        m_nInitRamBytes = bytes;
    }
    uint8_t* PerType() { return m_pRam->abPerType; }
    uint8_t* Delay() { return m_pRam->abDelay; }
    const tagN6fxParamSetting& Setting(int p) const { return m_pSettings[p]; }
    // Whether the effect switch is on; the balances apply only then.
    bool SwitchOn() { return Common().iSwitchMask != 0; }
    // Posts the zero, pole and gain of a low (or high) shelving stage of
    // gainDb (frequency index 17) to the three targets.
    void PostShelving(bool high, int gainDb, float* zero, float* pole, float* gain, int sampleOffset);
    // The same for a left and a right copy side by side (two floats each).
    void PostShelvingPair(bool high, int gainDb, float* zero, float* pole, float* gain, int sampleOffset)
    {
        for (int ch = 0; ch < 2; ++ch) PostShelving(high, gainDb, zero + ch, pole + ch, gain + ch, sampleOffset);
    }
    // One channel through a low and then a high shelving stage; x1, u1 and h1
    // hold the previous input, low-stage output and high-stage output.
    static inline float ShelvingPair(float x, float zL, float pL, float sL, float zH, float pH, float sH, float& x1,
                                     float& u1, float& h1)
    {
        const float u = Settle((x + zL * x1) * sL + pL * u1);
        const float h = Settle((u + zH * u1) * sH + pH * h1);
        x1 = x;
        u1 = u;
        h1 = h;
        return h;
    }
    // The frame loop of a stereo block: at each frame the events due there
    // are applied, then frame(xL, xR, outL, outR) gets the two inputs (tiny
    // values zapped, in the caller's buffers too) and the two output samples.
    template <class Frame>
    void ForEachFrame(float** in, float** out, long frames, int channel, Frame&& frame)
    {
        float* const inL = in[channel];
        float* const inR = in[channel + 1];
        float* const outL = out[channel];
        float* const outR = out[channel + 1];
        for (long i = 0; i < frames; ++i) {
            DecodeEvent(i);
            const float xL = ZapTiny(inL[i]);
            const float xR = ZapTiny(inR[i]);
            frame(xL, xR, outL[i], outR[i]);
        }
    }

    float m_afParam[CN6fxTypeTable::kParamCount] = {};

private:
    int m_iType = 1;
    const tagN6fxParamSetting* m_pSettings = nullptr;
    float m_fDefaultBalanceL = 100.0f;  // percent
    float m_fDefaultBalanceR = 100.0f;
    float m_fInputGain = 1.0f;
    const void* m_pInitRam = nullptr;
    size_t m_nInitRamBytes = 0;
};
