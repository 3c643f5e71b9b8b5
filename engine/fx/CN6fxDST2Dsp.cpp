#include "engine/fx/CN6fxDST2Dsp.h"

#include <cstring>

namespace {
constexpr size_t kLineBytes = 512 * sizeof(float);
constexpr float kClip = 0.998046875f;
constexpr float kTop = 0.9999980926513672f;
}  // namespace

CN6fxDST2Dsp::CN6fxDST2Dsp(void* ram, long events, int type, const tagN6fxDst2Ram* initRam)
    : CN6fxTypeDsp(ram, events, type)
{
    m_pfnProcess = static_cast<tagProcessProc>(&CN6fxDST2Dsp::processReplacingCPP);
    SetInitRam(initRam, sizeof(tagN6fxDst2Ram));
    BindMemory();
}

CN6fxDST2Dsp::~CN6fxDST2Dsp() = default;

void CN6fxDST2Dsp::BindMemory()
{
    m_pBlock = reinterpret_cast<tagN6fxDst2Ram*>(PerType());
    m_pLine = reinterpret_cast<float*>(Delay());
}

void CN6fxDST2Dsp::Reset()
{
    CN6fxDsp::Reset();
    std::memset(m_pLine, 0, kLineBytes);
    m_pBlock->fPrevIn = 0.0f;
    m_pBlock->fPrevOut = 0.0f;
    m_pBlock->w = 0;
}

float CN6fxDST2Dsp::DriveGain(int q)
{
    const float e = Clamp(static_cast<float>(q) * 0.01f * kClip, -kClip, kClip);
    const float g = 1.0f + e;
    return g * g * g * g;
}

void CN6fxDST2Dsp::ApplyTypeParameter(int p, int q, int sampleOffset)
{
    tagN6fxDst2Ram& r = *m_pBlock;
    switch (p) {
    case 2: AddEventFloat(sampleOffset, &r.fDrive, DriveGain(q)); break;
    case 3: AddEventFloat(sampleOffset, &r.fLevel, Clamp(static_cast<float>(q) * 0.01f, -kClip, kClip)); break;
    case 7: PostShelving(false, q, &r.fZero, &r.fPole, &r.fGain, sampleOffset); break;
    default: break;  // p0, p1, p4-p6: stored only
    }
}

void CN6fxDST2Dsp::processReplacingCPP(float** in, float** out, long frames, int channel)
{
    tagN6fxDst2Ram& r = *m_pBlock;
    float* const line = m_pLine;
    const float w = SwitchOn() ? Common().fBalanceL : 0.0f;
    // The dry part is weighted against the largest value below 1.
    const float dry = kTop - w;

    ForEachFrame(in, out, frames, channel, [&](float xL, float xR, float& oL, float& oR) {
        const float x = Clamp(w * (xL + xR) * r.fDrive, -1.0f, kTop);
        const float sign = x >= 0.0f ? 1.0f : -1.0f;
        // 0.999 x (1 - (1 - 0.998 |x|)^16): a slope of about 16 near zero,
        // flattening towards 0.999.
        float t = 1.0f + r.fB * std::fabs(x * r.fA);
        t *= t;
        t *= t;
        t *= t;
        t *= t;
        const float y = (r.fB * t + r.fA) * sign * r.fLevel;
        const float q = Settle((y + r.fPrevIn * r.fZero) * r.fGain + r.fPrevOut * r.fPole);
        r.fPrevIn = y;
        r.fPrevOut = q;
        const float m = Flush(q * 0.5f);
        const uint32_t pos = r.w--;
        const float l = line[(pos + static_cast<uint32_t>(r.aiSpread[0])) & kMask];
        const float rr = line[(pos + static_cast<uint32_t>(r.aiSpread[1])) & kMask];
        line[pos & kMask] = m;
        const float wetL = Clamp(Flush((l + m) * 0.5f), -1.0f, kTop);
        const float wetR = Clamp(Flush((rr + m) * 0.5f), -1.0f, kTop);
        oL = Flush(Clamp(xL * dry + wetL, -1.0f, kTop));
        oR = Flush(Clamp(xR * dry + wetR, -1.0f, kTop));
    });
}
