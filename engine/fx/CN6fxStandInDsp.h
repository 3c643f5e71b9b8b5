// Placeholder for an effect type whose algorithm is not built yet: it keeps
// the whole parameter contract of its type (triples, defaults, balances,
// switch, the change-over flags) so that the type can be selected, edited and
// routed, but it passes its input pair through unchanged.
#pragma once

#include "engine/fx/CN6fxDsp.h"
#include "engine/fx/CN6fxTypeTable.h"

class CN6fxStandInDsp : public CN6fxDsp {
public:
    CN6fxStandInDsp(void* ram, long events, int type);
    ~CN6fxStandInDsp() override;

    void processReplacing(float** in, float** out, long frames, int channel) override;
    float RegulateParameter(int index, int value) override;
    int QuantizeParameter(int index, float value) override;
    float SetParameter(int index, float value, int sampleOffset) override;
    float GetParameter(int index) override;
    float GetParameterDefault(int index) override;

    void InitParameters();
    int GetType() const { return m_iType; }

private:
    float m_afParam[CN6fxTypeTable::kParamCount];
    int m_iType;
    const tagN6fxParamSetting* m_pSettings;
    float m_fDefaultBalanceL;  // percent
    float m_fDefaultBalanceR;  // percent
};
