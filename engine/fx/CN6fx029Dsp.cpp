/*
 * Runs two copies of the shared delay section side by side, one for each input, and mixes each
 * with its own dry signal. The combo base is given the left section and the balances, while
 * ApplyRightParameter serves the right section. Both lines are stepped by a single write position.
 */
#include "engine/fx/CN6fx029Dsp.h"

#include <cstring>

namespace {
constexpr size_t kLineBytes = CN6fxDelaySection::kLineLength * sizeof(float);
static_assert(2 * kLineBytes <= tagZ6idDspRam::kDelayBytes);
}  // namespace

const tagN6fx029Ram CN6fx029Dsp::sm_mInitRamFx029 = {
    .afBalance = { 0.3f, 0.3f },
    .aiMask = { 16383, 16383 },
};

CN6fx029Dsp::CN6fx029Dsp(void* ram, long events) : CN6fxComboDsp(ram, events, 29)
{
    m_pfnProcess = static_cast<tagProcessProc>(&CN6fx029Dsp::processReplacingCPP);
    SetInitRam(&sm_mInitRamFx029, sizeof(tagN6fx029Ram));
    BindMemory();
}

CN6fx029Dsp::~CN6fx029Dsp() = default;

void CN6fx029Dsp::BindMemory()
{
    m_pBlock = reinterpret_cast<tagN6fx029Ram*>(PerType());
    m_apLine[0] = reinterpret_cast<float*>(Delay());
    m_apLine[1] = reinterpret_cast<float*>(Delay() + kLineBytes);
    SetComboFields(m_pBlock->afBalance, &m_pBlock->aSection[0]);
}

void CN6fx029Dsp::Reset()
{
    CN6fxDsp::Reset();
    std::memset(m_apLine[0], 0, kLineBytes);
    std::memset(m_apLine[1], 0, kLineBytes);
    m_pBlock->w = 0;
}

void CN6fx029Dsp::ApplyRightParameter(int p, int q, int sampleOffset)
{
    // The section numbers its parameters from 0, so 4 to 7 become 0 to 3, for example 5 becomes 1.
    CN6fxDelaySection::Apply(*this, m_pBlock->aSection[1], p - 4, q, sampleOffset);
}

void CN6fx029Dsp::processReplacingCPP(float** in, float** out, long frames, int channel)
{
    tagN6fx029Ram& r = *m_pBlock;
    ForEachFrame(in, out, frames, channel, [&](float xL, float xR, float& oL, float& oR) {
        // The position is taken once and used for both lines; decrementing it for each line would
        // make them skip samples.
        const uint32_t pos = r.w--;
        const float dL = CN6fxDelaySection::Run(r.aSection[0], m_apLine[0], pos, xL);
        const float dR = CN6fxDelaySection::Run(r.aSection[1], m_apLine[1], pos, xR);
        oL = CN6fxDelaySection::Mix(BalanceL(), dL, xL);
        oR = CN6fxDelaySection::Mix(BalanceR(), dR, xR);
    });
}
