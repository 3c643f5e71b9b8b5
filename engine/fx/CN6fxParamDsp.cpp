/*
 * Turns normalised parameters 20 to 27 into integers by the type's settings, stores the snapped
 * value and passes the integer to the derived algorithm through OnParameter. Other indices go
 * mostly to the base class. It also fills the type's block when the effect changes and posts shelf
 * coefficients as timed events.
 */
#include "engine/fx/CN6fxParamDsp.h"

#include "engine/fx/CShelvingEQ.h"
#include "plugin/CParameter.h"

#include <cstring>

namespace {
constexpr float kPoleScale = -0.966796875f;
}

CN6fxParamDsp::CN6fxParamDsp(void* ram, long events, int type, float inputGain, const void* initBlock,
                             size_t blockBytes)
    : CN6fxDsp(ram, events), m_fInputGain(inputGain), m_pInitBlock(initBlock),
      m_uBlockBytes(blockBytes < tagZ6idDspRam::kPerTypeBytes ? blockBytes : tagZ6idDspRam::kPerTypeBytes)
{
    // An unknown type falls back to 1, so later table lookups by type stay in range.
    if (type < 1 || type >= CN6fxTypeTable::kTypeCount) type = 1;
    m_iType = type;
    m_pSettings = CN6fxTypeTable::GetSettings(type);
    // Defaults are stored directly because OnParameter is pure virtual and cannot be dispatched to
    // the derived class during construction.
    for (int p = 0; p < CN6fxTypeTable::kParamCount; ++p)
        m_afParam[p] = CN6fxTypeTable::RegulatedDefault(m_pSettings[p]);
    InitParameters();
}

CN6fxParamDsp::~CN6fxParamDsp() = default;

void CN6fxParamDsp::InitParameters()
{
    Common().afInputGain[0] = m_fInputGain;
    Common().afInputGain[1] = m_fInputGain;
}

void CN6fxParamDsp::OnFxChanged()
{
    CN6fxDsp::OnFxChanged();
    if (m_pInitBlock)
        std::memcpy(m_pRam->abPerType, m_pInitBlock, m_uBlockBytes);
    else
        std::memset(m_pRam->abPerType, 0, m_uBlockBytes);
    // Must follow the copy, which would otherwise overwrite the state that a derived Reset has
    // just set.
    Reset();
}

void CN6fxParamDsp::SetRam(tagZ6idDspRam* ram)
{
    // A null pointer leaves the current memory bound. Otherwise only the input gains are written
    // here; the type's block is filled in OnFxChanged.
    if (!ram) return;
    CN6fxDsp::SetRam(ram);
    InitParameters();
}

float CN6fxParamDsp::RegulateParameter(int index, int value)
{
    if (index >= 20 && index < 28) return CN6fxTypeTable::Regulate(m_pSettings[index - 20], value);
    return CN6fxDsp::RegulateParameter(index, value);
}

int CN6fxParamDsp::QuantizeParameter(int index, float value)
{
    if (index >= 20 && index < 28) return CN6fxTypeTable::Quantize(m_pSettings[index - 20], value);
    return CN6fxDsp::QuantizeParameter(index, value);
}

float CN6fxParamDsp::SetParameter(int index, float value, int sampleOffset)
{
    if (index < 20) return CN6fxDsp::SetParameter(index, value, sampleOffset);
    if (index >= 28) return value;
    const int p = index - 20;
    const int q = CN6fxTypeTable::Quantize(m_pSettings[p], value);
    // Regulating the integer rather than the incoming value makes the stored and returned value
    // match exactly what OnParameter receives.
    const float v = CN6fxTypeTable::Regulate(m_pSettings[p], q);
    m_afParam[p] = v;
    OnParameter(p, q, sampleOffset);
    return v;
}

float CN6fxParamDsp::GetParameter(int index)
{
    if (index >= 20 && index < 28) return m_afParam[index - 20];
    return CN6fxDsp::GetParameter(index);
}

float CN6fxParamDsp::GetParameterDefault(int index)
{
    if (index == 3 || index == 4) {
        const int32_t b = CN6fxTypeTable::sm_aiDefaultBalance[m_iType][index - 3];
        return CParameter::Regulate(static_cast<float>(b), 0.0f, 100.0f);
    }
    // Index 5 reports its current value as the default, so restoring defaults leaves it unchanged.
    if (index == 5) return GetParameter(5);
    if (index >= 20 && index < 28) return CN6fxTypeTable::RegulatedDefault(m_pSettings[index - 20]);
    if (index >= 28) return 0.0f;
    return CN6fxDsp::GetParameterDefault(index);
}

void CN6fxParamDsp::SendShelf(tagN6fxShelf& shelf, bool high, int gainDb, int freq, long time,
                              float c0Limit)
{
    float p, q, r;
    CShelvingEQ::Calculate(!high, &p, &q, &r, gainDb, freq, c0Limit);
    for (int ch = 0; ch < 2; ++ch) {
        AddEventFloat(time, &shelf.a[ch], q);
        AddEventFloat(time, &shelf.b[ch], p * kPoleScale);
        // r is the gain's distance from one: 0 gives s = 1, 0.25 gives 1.25. Likewise p = 0.5
        // becomes b of about -0.483. Each call posts six events, all at the same time, so that
        // both channels change together.
        AddEventFloat(time, &shelf.s[ch], r + 1.0f);
    }
}
