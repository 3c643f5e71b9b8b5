#include "engine/fx/CN6fx020Dsp.h"

#include "engine/fx/CShelvingEQ.h"

#include <cstring>

const int CN6fx020Dsp::sm_aiLowFreq[3] = { 11, 14, 17 };    // 250 Hz, 500 Hz, 1 kHz
const int CN6fx020Dsp::sm_aiHighFreq[3] = { 17, 20, 23 };   // 1 kHz, 2 kHz, 4 kHz

// Every coefficient is zero until the processor sends the parameters.
const tagN6fxEqRam CN6fx020Dsp::sm_mInitRamFx = {};

CN6fx020Dsp::CN6fx020Dsp(void* ram, long events) : CN6fxTypeDsp(ram, events, 20)
{
    SetInitRam(&sm_mInitRamFx, sizeof sm_mInitRamFx);
    InitParameters();
    m_iLowFreq = sm_aiLowFreq[Setting(4).iDefault];
    m_iHighFreq = sm_aiHighFreq[Setting(5).iDefault];
    m_pfnProcess = static_cast<tagProcessProc>(&CN6fx020Dsp::processReplacingCPP);
}

CN6fx020Dsp::~CN6fx020Dsp() = default;

void CN6fx020Dsp::InitParameters()
{
    Common().afInputGain[0] = 0.5f;
    Common().afInputGain[1] = 0.5f;
}

void CN6fx020Dsp::ApplyTypeParameter(int p, int value, int time)
{
    switch (p) {
    case 4: m_iLowFreq = sm_aiLowFreq[value < 0 ? 0 : (value > 2 ? 2 : value)]; break;
    case 5: m_iHighFreq = sm_aiHighFreq[value < 0 ? 0 : (value > 2 ? 2 : value)]; break;
    case 6: m_iHighGain = value; break;
    case 7: m_iLowGain = value; break;
    default: return;  // 20..23: stored only
    }
    // The boost poles of the 250 Hz and 500 Hz corners lie beyond the common
    // bound of the shelving stage; here they may come as close as 0.999 to
    // 1, so that every corner reaches the gain that is set.
    const float c0Limit = 0.9990234375f * CShelvingEQ::kCompensation;
    if (p == 4 || p == 7)
        CN6fxShelf::Post(*this, Ram().lo, false, m_iLowGain, m_iLowFreq, time, c0Limit);
    else
        CN6fxShelf::Post(*this, Ram().hi, true, m_iHighGain, m_iHighFreq, time, c0Limit);
}

void CN6fx020Dsp::Reset()
{
    CN6fxDsp::Reset();
    tagN6fxEqRam& r = Ram();
    std::memset(r.afIn, 0, sizeof r.afIn);
    std::memset(r.afLo, 0, sizeof r.afLo);
    std::memset(r.afHi, 0, sizeof r.afHi);
}

void CN6fx020Dsp::processReplacingCPP(float** in, float** out, long frames, int channel)
{
    tagN6fxEqRam& r = Ram();
    const float w = (SwitchOn() ? Common().fBalanceL : 0.0f);
    const float gain[2] = { Common().afInputGain[0], Common().afInputGain[1] };
    for (long i = 0; i < frames; ++i) {
        DecodeEvent(i);
        for (int ch = 0; ch < 2; ++ch) {
            const float x = ZapTiny(in[channel + ch][i]);
            const float u = x * gain[ch];
            const float y1 = CN6fxShelf::Run(u, r.afIn[ch], r.afLo[ch], r.lo, ch);
            const float y2 = CN6fxShelf::Run(y1, r.afLo[ch], r.afHi[ch], r.hi, ch);
            r.afIn[ch] = u;
            r.afLo[ch] = y1;
            r.afHi[ch] = y2;
            out[channel + ch][i] = Flush(Clamp(w * (8.0f * y2 - x) + x, -1.0f, 1.0f));
        }
    }
}
