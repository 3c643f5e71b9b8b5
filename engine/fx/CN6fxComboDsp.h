// Base of the combined types (26-33): the two channels are never mixed. The
// left input runs through the delay section (type parameters 0-3), the right
// input through a second effect (type parameters 4-7), and each channel has
// its own wet balance: index 3 the left, index 4 the right, kept in the
// per-type block so that a change lands at its sample offset.
#pragma once

#include "engine/fx/CN6fxDelaySection.h"
#include "engine/fx/CN6fxTypeDsp.h"

class CN6fxComboDsp : public CN6fxTypeDsp {
public:
    CN6fxComboDsp(void* ram, long events, int type);
    ~CN6fxComboDsp() override;

    // Indices 3 and 4 set the left and right wet balance (n / 100); the
    // others as the base.
    float SetParameter(int index, float value, int sampleOffset) override;

protected:
    // The family's fields in its per-type block; set from BindMemory.
    void SetComboFields(float* balances, tagN6fxDelaySection* section)
    {
        m_pBalance = balances;
        m_pSection = section;
    }
    // Parameters 0-3 go to the delay section, 4-7 to ApplyRightParameter.
    void ApplyTypeParameter(int p, int q, int sampleOffset) override;
    virtual void ApplyRightParameter(int p, int q, int sampleOffset);

    // The wet balances, 0 while the effect switch is off.
    float BalanceL() { return SwitchOn() ? m_pBalance[0] : 0.0f; }
    float BalanceR() { return SwitchOn() ? m_pBalance[1] : 0.0f; }

private:
    float* m_pBalance = nullptr;  // left, right
    tagN6fxDelaySection* m_pSection = nullptr;
};
