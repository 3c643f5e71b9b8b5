#include "engine/fx/CN6fxStandInDsp.h"

#include "plugin/CParameter.h"

#include <cstring>

CN6fxStandInDsp::CN6fxStandInDsp(void* ram, long events, int type) : CN6fxDsp(ram, events)
{
    if (type < 1 || type >= CN6fxTypeTable::kTypeCount) type = 1;
    m_iType = type;
    m_pSettings = CN6fxTypeTable::GetSettings(type);
    m_fDefaultBalanceL = static_cast<float>(CN6fxTypeTable::sm_aiDefaultBalance[type][0]);
    m_fDefaultBalanceR = static_cast<float>(CN6fxTypeTable::sm_aiDefaultBalance[type][1]);
    for (int p = 0; p < CN6fxTypeTable::kParamCount; ++p)
        m_afParam[p] = CN6fxTypeTable::RegulatedDefault(m_pSettings[p]);
    InitParameters();
}

CN6fxStandInDsp::~CN6fxStandInDsp() = default;

void CN6fxStandInDsp::InitParameters()
{
    Common().afInputGain[0] = 1.0f;
    Common().afInputGain[1] = 1.0f;
}

void CN6fxStandInDsp::processReplacing(float** in, float** out, long frames, int channel)
{
    if (frames <= 0) return;
    for (int c = channel; c < channel + 2; ++c)
        if (out[c] != in[c]) std::memmove(out[c], in[c], static_cast<size_t>(frames) * sizeof(float));
}

float CN6fxStandInDsp::RegulateParameter(int index, int value)
{
    if (index >= 20 && index < 28) return CN6fxTypeTable::Regulate(m_pSettings[index - 20], value);
    return CN6fxDsp::RegulateParameter(index, value);
}

int CN6fxStandInDsp::QuantizeParameter(int index, float value)
{
    if (index >= 20 && index < 28) return CN6fxTypeTable::Quantize(m_pSettings[index - 20], value);
    return CN6fxDsp::QuantizeParameter(index, value);
}

float CN6fxStandInDsp::SetParameter(int index, float value, int sampleOffset)
{
    if (index >= 20 && index < 28) {
        const tagN6fxParamSetting& s = m_pSettings[index - 20];
        const float v = CN6fxTypeTable::Regulate(s, CN6fxTypeTable::Quantize(s, value));
        m_afParam[index - 20] = v;
        return v;
    }
    return CN6fxDsp::SetParameter(index, value, sampleOffset);
}

float CN6fxStandInDsp::GetParameter(int index)
{
    if (index >= 20 && index < 28) return m_afParam[index - 20];
    return CN6fxDsp::GetParameter(index);
}

float CN6fxStandInDsp::GetParameterDefault(int index)
{
    switch (index) {
    case 3: return CParameter::Regulate(m_fDefaultBalanceL, 0.0f, 100.0f);
    case 4: return CParameter::Regulate(m_fDefaultBalanceR, 0.0f, 100.0f);
    case 5: return GetParameter(5);
    default:
        if (index >= 20 && index < 28) return CN6fxTypeTable::RegulatedDefault(m_pSettings[index - 20]);
        return CN6fxDsp::GetParameterDefault(index);
    }
}
