#include "engine/fx/CN6fxPHASERDsp.h"

#include "engine/fx/CN6fxCHRDsp.h"
#include "engine/fx/CN6fxModTable.h"

namespace {
constexpr float kLimit = 0.998046875f;
constexpr float kTop = 0.9999980926513672f;  // 1 - 2^-19
constexpr float kK = -0.966796875f;
}  // namespace

CN6fxPHASERDsp::CN6fxPHASERDsp(void* ram, long events, int type, const tagN6fxPhsRam* initRam)
    : CN6fxTypeDsp(ram, events, type)
{
    SetInitRam(initRam, sizeof *initRam);
    m_iDepth = Setting(0).iDefault;
    m_iSpeed = Setting(1).iDefault;
    m_iManual = Setting(4).iDefault;
    InitParameters();
    m_pfnProcess = static_cast<tagProcessProc>(&CN6fxPHASERDsp::processReplacingCPP);
}

CN6fxPHASERDsp::~CN6fxPHASERDsp() = default;

void CN6fxPHASERDsp::InitParameters()
{
    Common().afInputGain[0] = 0.125f;
    Common().afInputGain[1] = 0.125f;
}

float CN6fxPHASERDsp::FeedbackGain(int value)
{
    return Clamp(static_cast<float>(value) * 0.01f, -kLimit, kLimit) * 0.934696197509765625f;
}

void CN6fxPHASERDsp::UpdateCenter(int time)
{
    const float c = static_cast<float>(m_iManual) / 200.0f;
    AddEventFloat(time, &Ram().afCentre[0], c);
    AddEventFloat(time, &Ram().afCentre[1], c);
}

void CN6fxPHASERDsp::UpdateDepth(int time)
{
    tagN6fxPhsRam& r = Ram();
    r.fDepth = static_cast<float>(m_iDepth) / 200.0f;
    AddEventFloat(time, &r.afOffset[0], 0.0f);
    AddEventFloat(time, &r.afOffset[1], r.uMirror ? r.fDepth : 0.0f);
}

void CN6fxPHASERDsp::ApplyTypeParameter(int p, int value, int time)
{
    tagN6fxPhsRam& r = Ram();
    switch (p) {
    case 0:
        m_iDepth = value;
        UpdateDepth(time);
        UpdateCenter(time);
        break;
    case 1:
        m_iSpeed = value;
        AddEventInt(time, &r.iIncrement, CN6fxModTable::Increment(value));
        UpdateDepth(time);
        UpdateCenter(time);
        break;
    case 2: AddEventInt(time, &r.iWave, CN6fxCHRDsp::WaveOffset(value)); break;
    case 3:
        for (int ch = 0; ch < 2; ++ch) {
            AddEventFloat(time, &r.afFeedback[ch], FeedbackGain(value));
            AddEventFloat(time, &r.afFeedbackRead[ch], FeedbackGain(value));
        }
        break;
    case 4:
        m_iManual = value;
        UpdateCenter(time);
        UpdateDepth(time);
        break;
    default: break;  // 5..7: nothing
    }
}

void CN6fxPHASERDsp::Reset()
{
    CN6fxDsp::Reset();
    tagN6fxPhsRam& r = Ram();
    for (int ch = 0; ch < 2; ++ch) {
        r.afW[0][ch] = r.afW[1][ch] = r.afW[2][ch] = 0.0f;
        r.afOut[ch] = 0.0f;
    }
}

void CN6fxPHASERDsp::processReplacingCPP(float** in, float** out, long frames, int channel)
{
    tagN6fxPhsRam& r = Ram();
    const float w = SwitchOn() ? Common().fBalanceL : 0.0f;
    const float gain[2] = { Common().afInputGain[0], Common().afInputGain[1] };
    for (long i = 0; i < frames; ++i) {
        DecodeEvent(i);
        r.uPhase += static_cast<uint32_t>(r.iIncrement);
        const uint32_t k = (r.uPhase >> 13) & 127u;
        const float f = static_cast<float>(r.uPhase & 0x1FFFu) * r.fFraction;
        const float m = CN6fxModTable::Read(r.iWave, k, f) * r.fDepth;
        for (int ch = 0; ch < 2; ++ch) {
            const float x = ZapTiny(in[channel + ch][i]);
            const float sweep = ch == 1 && r.uMirror ? -m : m;
            const float a = Clamp(-((sweep + r.afCentre[ch]) + r.afOffset[ch]), -kLimit, kLimit);
            const float w1 = r.afW[0][ch], w2 = r.afW[1][ch], w3 = r.afW[2][ch];
            // The products of the previous states and the fed-back output go
            // through the guard and the tail floor.
            const float p1 = Settle(w1 * a), p2 = Settle(w2 * a), p3 = Settle(w3 * a);
            const float q = Settle(r.afOut[ch] * r.afFeedbackRead[ch]);
            const float u = Clamp(x * gain[ch] + q, -1.0f, kTop);
            const float n1 = kK * (u + p1);
            const float y1 = n1 * a + w1;
            const float n2 = kK * (y1 + p2);
            const float y2 = n2 * a + w2;
            const float n3 = kK * (y2 + p3);
            const float y3 = n3 * a + w3;
            r.afW[0][ch] = n1;
            r.afW[1][ch] = n2;
            r.afW[2][ch] = n3;
            r.afOut[ch] = y3;
            out[channel + ch][i] = Flush(Clamp(w * (8.0f * y3 - x) + x, -1.0f, 1.0f));
        }
    }
}
