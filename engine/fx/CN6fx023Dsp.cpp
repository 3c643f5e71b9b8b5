/*
 * Runs both channels through a low and then a high shelving stage and combines the result with a
 * scaled second difference taken from a 32-frame ring in the delay memory. The parameter handler
 * posts changes to the work block as timed events, and the process loop calls DecodeEvent before
 * it reads spacing and blend for a frame. Filter state is split between the block and the ring, so
 * Reset clears both.
 */
#include "engine/fx/CN6fx023Dsp.h"

#include <cstring>

namespace {
constexpr int kFreqIndex = CN6fxShelf::kFreqIndex;
}

// Spacing and coefficients are zero until the processor sends the parameters.
const tagN6fxExcRam CN6fx023Dsp::sm_mInitRamFx = {};

CN6fx023Dsp::CN6fx023Dsp(void* ram, long events) : CN6fxTypeDsp(ram, events, 23)
{
    SetInitRam(&sm_mInitRamFx, sizeof sm_mInitRamFx);
    InitParameters();
    m_pfnProcess = static_cast<tagProcessProc>(&CN6fx023Dsp::processReplacingCPP);
}

CN6fx023Dsp::~CN6fx023Dsp() = default;

void CN6fx023Dsp::InitParameters()
{
    Common().afInputGain[0] = 0.5f;
    Common().afInputGain[1] = 0.5f;
}

void CN6fx023Dsp::ApplyTypeParameter(int p, int value, int time)
{
    tagN6fxExcRam& r = Ram();
    switch (p) {
    // The factor is negative, so a setting of 50 gives k = -0.5; the second difference is then
    // subtracted, which lifts the highs.
    case 0: AddEventFloat(time, &r.fBlend, Clamp(static_cast<float>(value) * -0.01f, -1.0f, 0.998046875f)); break;
    // A setting of 0 gives spacing 1. The spacing must stay within 1 to 31, because 0 or 32 would
    // mask back to the frame being written.
    case 1: AddEventInt(time, &r.iSpacing, value + 1); break;
    case 6: CN6fxShelf::Post(*this, r.hi, true, value, kFreqIndex, time); break;
    case 7: CN6fxShelf::Post(*this, r.lo, false, value, kFreqIndex, time); break;
    default: break;  // 22..25: stored only
    }
}

void CN6fx023Dsp::Reset()
{
    CN6fxDsp::Reset();
    std::memset(reinterpret_cast<tagN6fxExcFrame*>(Delay()), 0, (kRingMask + 1) * sizeof(tagN6fxExcFrame));
    tagN6fxExcRam& r = Ram();
    std::memset(r.afIn, 0, sizeof r.afIn);
    std::memset(r.afLo, 0, sizeof r.afLo);
    r.uWrite = 0;
}

void CN6fx023Dsp::processReplacingCPP(float** in, float** out, long frames, int channel)
{
    tagN6fxExcRam& r = Ram();
    tagN6fxExcFrame* const ring = reinterpret_cast<tagN6fxExcFrame*>(Delay());
    const float w = (SwitchOn() ? Common().fBalanceL : 0.0f);
    const float gain[2] = { Common().afInputGain[0], Common().afInputGain[1] };
    for (long i = 0; i < frames; ++i) {
        DecodeEvent(i);
        const uint32_t q = r.uWrite;
        r.uWrite = q - 1u;
        tagN6fxExcFrame& now = ring[q & kRingMask];
        const tagN6fxExcFrame& prev = ring[(q + 1u) & kRingMask];
        const tagN6fxExcFrame& old = ring[(q + static_cast<uint32_t>(r.iSpacing)) & kRingMask];
        const float k = r.fBlend;
        for (int ch = 0; ch < 2; ++ch) {
            const float u = ZapTiny(in[channel + ch][i]) * gain[ch];
            const float y1 = CN6fxShelf::Run(u, r.afIn[ch], r.afLo[ch], r.lo, ch);
            const float e = CN6fxShelf::Run(y1, r.afLo[ch], prev.e[ch], r.hi, ch);
            r.afIn[ch] = u;
            r.afLo[ch] = y1;
            now.e[ch] = e;
            // e[n - D] + k (e[n] - 2 e[n - D] + e[n - 2D]).
            const float eD = old.e[ch];
            const float dD = old.d[ch];
            const float d = e - eD;
            now.d[ch] = d;
            const float xe = eD + k * d - k * dD;
            // With w at 0 the shelved signal e passes on, and with w at 1 xe replaces it; the dry
            // input has no part in this mix.
            out[channel + ch][i] = Flush(Clamp((w * (xe - e) + e) * 8.0f, -1.0f, 1.0f));
        }
    }
}
