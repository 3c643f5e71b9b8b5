/*
 * Runs each channel through the low shelf, then the high shelf, then a gain that follows an LFO.
 * ApplyTypeParameter posts new coefficients as events, and the frame loop decodes the events of a
 * frame before it computes that frame. Both channels share one phase counter, and the right one
 * reads the waveform at an offset.
 */
#include "engine/fx/CN6fxTRMDsp.h"

#include "engine/fx/CN6fxCHRDsp.h"
#include "engine/fx/CN6fxModTable.h"

#include <cstring>

CN6fxTRMDsp::CN6fxTRMDsp(void* ram, long events, int type, const tagN6fxTrmRam* initRam)
    : CN6fxTypeDsp(ram, events, type)
{
    SetInitRam(initRam, sizeof *initRam);
    // The base constructor runs only its own version, which sets the input gains to 1.0, so the
    // tremolo's 0.5 is set here.
    InitParameters();
    m_pfnProcess = static_cast<tagProcessProc>(&CN6fxTRMDsp::processReplacingCPP);
}

CN6fxTRMDsp::~CN6fxTRMDsp() = default;

void CN6fxTRMDsp::InitParameters()
{
    Common().afInputGain[0] = 0.5f;
    Common().afInputGain[1] = 0.5f;
}

void CN6fxTRMDsp::ApplyTypeParameter(int p, int value, int time)
{
    tagN6fxTrmRam& r = Ram();
    switch (p) {
    case 0: {
        const float depth = static_cast<float>(value) / 100.0f;
        AddEventFloat(time, &r.afDepth[0], depth);
        AddEventFloat(time, &r.afDepth[1], depth);
        break;
    }
    case 1: AddEventInt(time, &r.iIncrement, CN6fxModTable::Increment(value)); break;
    case 2: AddEventInt(time, &r.iWave, CN6fxCHRDsp::WaveOffset(value)); break;
    case 3: {
        const float shape = static_cast<float>(value) * 0.0028125f;
        AddEventFloat(time, &r.afShape[0], shape);
        AddEventFloat(time, &r.afShape[1], shape);
        break;
    }
    case 6: CN6fxShelf::Post(*this, r.hi, true, value, CN6fxShelf::kFreqIndex, time); break;
    case 7: CN6fxShelf::Post(*this, r.lo, false, value, CN6fxShelf::kFreqIndex, time); break;
    default: break;  // 4, 5: nothing
    }
}

void CN6fxTRMDsp::Reset()
{
    CN6fxDsp::Reset();
    tagN6fxTrmRam& r = Ram();
    std::memset(r.afIn, 0, sizeof r.afIn);
    std::memset(r.afLo, 0, sizeof r.afLo);
    std::memset(r.afHi, 0, sizeof r.afHi);
}

void CN6fxTRMDsp::processReplacingCPP(float** in, float** out, long frames, int channel)
{
    tagN6fxTrmRam& r = Ram();
    const float w = SwitchOn() ? Common().fBalanceL : 0.0f;
    const float gain[2] = { Common().afInputGain[0], Common().afInputGain[1] };
    for (long i = 0; i < frames; ++i) {
        DecodeEvent(i);
        r.uPhase += static_cast<uint32_t>(r.iIncrement);
        // Bits 13 to 19 of the phase pick one of 128 table steps and the low 13 bits the fraction:
        // phase 20480 is step 2 and 4096/8192 = 0.5.
        const uint32_t k[2] = { (r.uPhase >> 13) & 127u, ((r.uPhase >> 13) + static_cast<uint32_t>(r.iPhaseOffset)) & 127u };
        const float f = static_cast<float>(r.uPhase & 0x1FFFu) * r.fFraction;
        for (int ch = 0; ch < 2; ++ch) {
            const float u = ZapTiny(in[channel + ch][i]) * gain[ch];
            const float y1 = CN6fxShelf::Run(u, r.afIn[ch], r.afLo[ch], r.lo, ch);
            const float e = CN6fxShelf::Run(y1, r.afLo[ch], r.afHi[ch], r.hi, ch);
            r.afIn[ch] = u;
            r.afLo[ch] = y1;
            r.afHi[ch] = e;
            const float l = CN6fxModTable::Read(r.iWave, k[ch], f);
            const float h = CN6fxModTable::Read(CN6fxModTable::kTwoHump, k[ch], f);
            const float g = Curve(l, h, r.afShape[ch]) * r.afDepth[ch];
            const float t = e * Gain(g);
            // At 0 dB each shelf halves the signal, so with the input gain of 0.5 the level here
            // is 1/8, which the factor 8 restores. With w at 0 only the unmodulated e remains.
            out[channel + ch][i] = Flush(Clamp((w * (t - e) + e) * 8.0f, -1.0f, 1.0f));
        }
    }
}
