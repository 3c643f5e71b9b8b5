#include "engine/fx/CN6fxComboDsp.h"

#include "plugin/CParameter.h"

CN6fxComboDsp::CN6fxComboDsp(void* ram, long events, int type) : CN6fxTypeDsp(ram, events, type) {}

CN6fxComboDsp::~CN6fxComboDsp() = default;

float CN6fxComboDsp::SetParameter(int index, float value, int sampleOffset)
{
    if (index != 3 && index != 4) return CN6fxTypeDsp::SetParameter(index, value, sampleOffset);
    const float balance = static_cast<float>(CParameter::Quantize(value, 101, 0)) / 100.0f;
    AddEventFloat(sampleOffset, &m_pBalance[index - 3], balance);
    // Also kept where the base reads it back, so that the processor's
    // parameter cache sees the value set.
    CN6fxDsp::SetParameter(index, value, 0);
    return balance;
}

void CN6fxComboDsp::ApplyTypeParameter(int p, int q, int sampleOffset)
{
    if (p < 4)
        CN6fxDelaySection::Apply(*this, *m_pSection, p, q, sampleOffset);
    else
        ApplyRightParameter(p, q, sampleOffset);
}

void CN6fxComboDsp::ApplyRightParameter(int, int, int) {}
