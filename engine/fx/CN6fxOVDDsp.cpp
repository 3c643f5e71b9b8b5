/*
 * Sums both channels, drives them through a signed fourth-power curve, runs the result through a
 * low and then a high shelf, and adds a delayed copy per side. Parameter changes are posted as
 * timed events into the block in work memory, and the sample loop reads its coefficients from
 * there in each frame.
 */
#include "engine/fx/CN6fxOVDDsp.h"

#include <cstring>

namespace {
constexpr float kLimit = 0.998046875f;
constexpr float kTop = 0.9999980926513672f;  // 1 - 2^-19
constexpr int kFreqIndex = CN6fxShelf::kFreqIndex;
}  // namespace

// The input gains stay at unity: the overdrive does not read them.
CN6fxOVDDsp::CN6fxOVDDsp(void* ram, long events, int type, const tagN6fxOvdRam* initRam)
    : CN6fxTypeDsp(ram, events, type)
{
    SetInitRam(initRam, sizeof *initRam);
    m_pfnProcess = static_cast<tagProcessProc>(&CN6fxOVDDsp::processReplacingCPP);
}

CN6fxOVDDsp::~CN6fxOVDDsp() = default;

void CN6fxOVDDsp::ApplyTypeParameter(int p, int value, int time)
{
    tagN6fxOvdRam& r = Ram();
    switch (p) {
    case 2: {
        // Maps a percentage to a factor: 0 gives 1, 50 gives 1.499^4, about 5.05, and 100 gives
        // 1.998^4, about 15.94.
        const float d = Clamp(static_cast<float>(value) * 0.01f * kLimit, -kLimit, kLimit) + 1.0f;
        AddEventFloat(time, &r.fDrive, (d * d) * (d * d));
        break;
    }
    case 3: AddEventFloat(time, &r.fLevel, Clamp(static_cast<float>(value) * 0.01f, -kLimit, kLimit)); break;
    case 6: CN6fxShelf::Post(*this, r.hi, true, value, kFreqIndex, time); break;
    case 7: CN6fxShelf::Post(*this, r.lo, false, value, kFreqIndex, time); break;
    default: break;  // 20, 21, 24, 25: stored only
    }
}

void CN6fxOVDDsp::Reset()
{
    CN6fxDsp::Reset();
    std::memset(reinterpret_cast<float*>(Delay()), 0, kLineFloats * sizeof(float));
    tagN6fxOvdRam& r = Ram();
    r.fPrevIn = r.fPrevLo = r.fPrevHi = 0.0f;
    r.uWrite = 0;
}

void CN6fxOVDDsp::processReplacingCPP(float** in, float** out, long frames, int channel)
{
    tagN6fxOvdRam& r = Ram();
    float* const line = reinterpret_cast<float*>(Delay());
    const float w = (SwitchOn() ? Common().fBalanceL : 0.0f);
    ForEachFrame(in, out, frames, channel, [&](float xL, float xR, float& oL, float& oR) {
        // Drive and the curve k_in + k_c (1 + k_c |s k_in|)^4, signed.
        const float s = Clamp((xL + xR) * r.fInScale * r.fDrive, -1.0f, kTop);
        // At s = 0 the sign is +1 and t is 1, so silence yields zero only if fInScale and fCurve
        // cancel.
        const float sign = s >= 0.0f ? 1.0f : -1.0f;
        const float t = 1.0f + r.fCurve * std::fabs(s * r.fInScale);
        const float t2 = t * t;
        const float y = sign * (r.fInScale + r.fCurve * (t2 * t2)) * r.fLevel;

        const float y1 = CN6fxShelf::Run(y, r.fPrevIn, r.fPrevLo, r.lo, 0);
        const float y2 = CN6fxShelf::Run(y1, r.fPrevLo, r.fPrevHi, r.hi, 0);
        // fPrevLo is the low stage's last output and also the high stage's last input, so it may
        // change only after both have run.
        r.fPrevIn = y;
        r.fPrevLo = y1;
        r.fPrevHi = y2;
        const float m = Settle(y2 * r.fPreGain);

        // The position counts down, so q + tap is the entry written tap samples ago: at q = 10 a
        // tap of 3 reads entry 13. Both masks must agree, since the write uses only the first.
        const uint32_t q = r.uWrite;
        const float tL = line[(q + static_cast<uint32_t>(r.aiTap[0])) & r.auMask[0]];
        const float tR = line[(q + static_cast<uint32_t>(r.aiTap[1])) & r.auMask[1]];
        line[q & r.auMask[0]] = m;
        r.uWrite = q - 1u;

        const float wetL = Clamp(Flush(tL * r.afTapGain[0]) + m, -1.0f, kTop);
        const float wetR = Clamp(Flush(tR * r.afTapGain[1]) + m, -1.0f, kTop);
        oL = Flush(Clamp(w * (wetL - xL) + xL, -1.0f, kTop));
        oR = Flush(Clamp(w * (wetR - xR) + xR, -1.0f, kTop));
    });
}
