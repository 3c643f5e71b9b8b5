/*
 * Carries the parameter handling and activation steps that the effect families share. A value set
 * for indices 20 to 27 is quantised through the type's triple, handed to ApplyTypeParameter for
 * the family to act on, and kept in normalised form for GetParameter. On a type change the
 * family's starting block is loaded first, and binding and reset then work on that fresh block.
 */
#include "engine/fx/CN6fxTypeDsp.h"

#include "engine/fx/CShelvingEQ.h"
#include "plugin/CParameter.h"

#include <cstring>

CN6fxTypeDsp::CN6fxTypeDsp(void* ram, long events, int type) : CN6fxDsp(ram, events)
{
    // Type 0 has no triples and GetSettings gives null for it, so it too becomes 1; the code below
    // reads m_pSettings without a check.
    if (type < 1 || type >= CN6fxTypeTable::kTypeCount) type = 1;
    m_iType = type;
    m_pSettings = CN6fxTypeTable::GetSettings(type);
    m_fDefaultBalanceL = static_cast<float>(CN6fxTypeTable::sm_aiDefaultBalance[type][0]);
    m_fDefaultBalanceR = static_cast<float>(CN6fxTypeTable::sm_aiDefaultBalance[type][1]);
    for (int p = 0; p < CN6fxTypeTable::kParamCount; ++p)
        m_afParam[p] = CN6fxTypeTable::RegulatedDefault(m_pSettings[p]);
    // A virtual call would not reach the family from here, so a family with another input gain
    // calls its own version in its constructor.
    CN6fxTypeDsp::InitParameters();
}

CN6fxTypeDsp::~CN6fxTypeDsp() = default;

void CN6fxTypeDsp::InitParameters()
{
    Common().afInputGain[0] = 1.0f;
    Common().afInputGain[1] = 1.0f;
}

float CN6fxTypeDsp::RegulateParameter(int index, int value)
{
    if (index >= 20 && index < 28) return CN6fxTypeTable::Regulate(m_pSettings[index - 20], value);
    return CN6fxDsp::RegulateParameter(index, value);
}

int CN6fxTypeDsp::QuantizeParameter(int index, float value)
{
    if (index >= 20 && index < 28) return CN6fxTypeTable::Quantize(m_pSettings[index - 20], value);
    return CN6fxDsp::QuantizeParameter(index, value);
}

float CN6fxTypeDsp::SetParameter(int index, float value, int sampleOffset)
{
    if (index < 20) return CN6fxDsp::SetParameter(index, value, sampleOffset);
    if (index >= 28) return value;
    const int p = index - 20;
    const tagN6fxParamSetting& s = m_pSettings[p];
    // The stored value is computed back from the quantised step, so GetParameter reports what was
    // applied, not the raw input.
    const int q = CN6fxTypeTable::Quantize(s, value);
    const float v = CN6fxTypeTable::Regulate(s, q);
    ApplyTypeParameter(p, q, sampleOffset);
    m_afParam[p] = v;
    return v;
}

float CN6fxTypeDsp::GetParameter(int index)
{
    if (index >= 20 && index < 28) return m_afParam[index - 20];
    return CN6fxDsp::GetParameter(index);
}

float CN6fxTypeDsp::GetParameterDefault(int index)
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

void CN6fxTypeDsp::OnFxChanged()
{
    CN6fxDsp::OnFxChanged();
    // The copy has to come before BindMemory and Reset: done later, it would overwrite the state
    // that Reset has just cleared.
    if (m_pInitRam) std::memcpy(m_pRam->abPerType, m_pInitRam, m_nInitRamBytes);
    BindMemory();
    Reset();
}

void CN6fxTypeDsp::SetRam(tagZ6idDspRam* ram)
{
    if (!ram) return;
    CN6fxDsp::SetRam(ram);
    BindMemory();
    InitParameters();
}

void CN6fxTypeDsp::ApplyTypeParameter(int, int, int) {}

void CN6fxTypeDsp::BindMemory() {}

void CN6fxTypeDsp::PostShelving(bool high, int gainDb, float* zero, float* pole, float* gain, int sampleOffset)
{
    constexpr int kFreqIndex = 17;
    constexpr float kPoleScale = -0.966796875f;
    float c0, c1, c2;
    if (high)
        CShelvingEQ::CalculateHEQCoeffs(&c0, &c1, &c2, gainDb, kFreqIndex);
    else
        CShelvingEQ::CalculateLEQCoeffs(&c0, &c1, &c2, gainDb, kFreqIndex);
    AddEventFloat(sampleOffset, zero, c1);
    // The scale cancels the 1/0.966796875 inside c0, so for a cut within the limit the pole is
    // simply -f.
    AddEventFloat(sampleOffset, pole, c0 * kPoleScale);
    AddEventFloat(sampleOffset, gain, c2 + 1.0f);
}
