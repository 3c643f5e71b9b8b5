// Base of the effect algorithms that carry their type's eight parameters
// (indices 20..27): each is quantised and regulated by the type's triple,
// stored normalised, and turned into coefficients by the algorithm. It also
// binds the type's block at the start of the per-type area (copied from the
// type's initial block when the slot switches to the type) and its delay
// memory, and holds the first-order shelving stage that most of the types
// run on their signal.
#pragma once

#include "engine/fx/CN6fxDsp.h"
#include "engine/fx/CN6fxTypeTable.h"

// Coefficients of one shelving stage for two channels:
// y = (x + a x_prev) s + b y_prev.
struct tagN6fxShelf {
    float a[2];
    float b[2];
    float s[2];
};

class CN6fxParamDsp : public CN6fxDsp {
public:
    // initBlock: the type's initial block of `blockBytes`, or null for a
    // zero block; inputGain: both input gains of the common block.
    CN6fxParamDsp(void* ram, long events, int type, float inputGain, const void* initBlock, size_t blockBytes);
    ~CN6fxParamDsp() override;

    float RegulateParameter(int index, int value) override;
    int QuantizeParameter(int index, float value) override;
    // Indices below 20 go to the base; 20..27 are quantised, stored and
    // handed to OnParameter; from 28 on nothing happens.
    float SetParameter(int index, float value, int sampleOffset) override;
    float GetParameter(int index) override;
    float GetParameterDefault(int index) override;
    // The initial block over the type's block, then Reset.
    void OnFxChanged() override;
    void SetRam(tagZ6idDspRam* ram) override;

    void InitParameters();
    int GetType() const { return m_iType; }

protected:
    // One of the type's parameters (p = index - 20) with its integer value.
    virtual void OnParameter(int p, int value, long time) = 0;

    // The shelving stage of `gainDb` at frequency index `freq` into both
    // channels of `shelf` (high or low shelf).
    void SendShelf(tagN6fxShelf& shelf, bool high, int gainDb, int freq, long time,
                   float c0Limit = 0.998046875f);
    static inline float Shelve(float x, float xPrev, float yPrev, const tagN6fxShelf& c, int ch)
    {
        return Settle((x + c.a[ch] * xPrev) * c.s[ch] + c.b[ch] * yPrev);
    }
    // The effect's amount for this block: the balance while switched on.
    float WetAmount() { return Common().iSwitchMask != 0 ? Common().fBalanceL : 0.0f; }
    const tagN6fxParamSetting& Setting(int p) const { return m_pSettings[p]; }
    template <class T>
    T& Block() const { return *reinterpret_cast<T*>(m_pRam->abPerType); }
    template <class T>
    T* DelayMemory() const { return reinterpret_cast<T*>(m_pRam->abDelay); }

    float m_afParam[CN6fxTypeTable::kParamCount] = {};

private:
    int m_iType;
    const tagN6fxParamSetting* m_pSettings;
    float m_fInputGain;
    const void* m_pInitBlock;
    size_t m_uBlockBytes;
};
