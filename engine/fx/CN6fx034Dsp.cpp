/*
 * Levels out loud and quiet passages: each channel is equalised by two shelves and delayed in a
 * ring, then multiplied by a gain that falls as the input's envelope rises. The envelope is taken
 * from the undelayed input, so the gain starts to move before the peak leaves the ring. Parameter
 * changes become events on the RAM block, while the release and look-ahead depend on the sample
 * rate and are written directly. These two have to be written again whenever the initial block is
 * loaded.
 */
#include "engine/fx/CN6fx034Dsp.h"

#include "engine/fx/CEqualizer.h"
#include "plugin/CParameter.h"

#include <cmath>
#include <cstring>

const tagN6fxCompRam CN6fx034Dsp::sm_mInitRamFx = {
    {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
    {}, {}, {}, {}, {}, {},
    {}, {}, {}, {},
    { 1.0f, 1.0f },
    {},
    0, 255, 28,
};

CN6fx034Dsp::CN6fx034Dsp(void* ram, long events)
    : CN6fxTypeDsp(ram, events, 34)
{
    SetInitRam(&sm_mInitRamFx, sizeof sm_mInitRamFx);
    for (int p = 0; p < CN6fxTypeTable::kParamCount; ++p) m_afGiven[p] = m_afParam[p];
    // This follows SetInitRam because the initial block carries no usable release and a look-ahead
    // for another rate.
    SetSampleRate(31250.0f);
    m_pfnProcess = static_cast<tagProcessProc>(&CN6fx034Dsp::processReplacingCPP);
}

CN6fx034Dsp::~CN6fx034Dsp() = default;

// Values up to 10 are milliseconds, and above that each step adds 3 ms: 11 gives 13 and 100 gives
// 280. The result stays above zero, which UpdateAttack needs because it divides by it.
float CN6fx034Dsp::AttackTime(int value)
{
    if (value <= 0) return 0.1f;
    if (value <= 10) return static_cast<float>(value);
    return static_cast<float>(3 * value - 20);
}

void CN6fx034Dsp::SetSampleRate(float rate)
{
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // rates.
    if (!(rate > 0.0f)) return;
    m_fRate = rate;
    m_fLowBeta = CEqualizer::CalculateLowShelfBeta(500.0f, rate);
    m_fHighBeta = CEqualizer::CalculateHighShelfBeta(1500.0f, rate);
    UpdateLEQCoeffs(0);
    UpdateHEQCoeffs(0);
    UpdateAttack(0);
    // The look-ahead keeps its length in time and is cut to whole frames: 28 * 31,250 / 48,000 =
    // 18.2 becomes 18. It has to stay below the ring's 256 frames.
    m_uLookAhead = static_cast<uint32_t>(28.0f * rate / 48000.0f);
    // The exponent keeps the decay per second equal at different rates. At 31,250 Hz it is 1.536,
    // giving about 0.999625 per frame, so a held peak halves in about 59 ms.
    m_fRelease = Power(0.999755859375f, 48000.0f / rate);
    ApplyRateSettings();
}

void CN6fx034Dsp::ApplyRateSettings()
{
    tagN6fxCompRam& r = Ram();
    r.afRelease[0] = r.afRelease[1] = m_fRelease;
    r.uLookAhead = m_uLookAhead;
}

void CN6fx034Dsp::UpdateLEQCoeffs(long time)
{
    SEQCoefficients c;
    CEqualizer::CalculateShelvingCoefficients(m_fLowGain, m_fLowBeta, kEQLowShelf, &c);
    tagN6fxCompRam& r = Ram();
    for (int ch = 0; ch < 2; ++ch) {
        AddEventFloat(time, &r.afLoB0[ch], c.b0);
        AddEventFloat(time, &r.afLoB1[ch], c.b1);
        AddEventFloat(time, &r.afLoA1[ch], c.a1);
    }
}

void CN6fx034Dsp::UpdateHEQCoeffs(long time)
{
    SEQCoefficients c;
    CEqualizer::CalculateShelvingCoefficients(m_fHighGain, m_fHighBeta, kEQHighShelf, &c);
    tagN6fxCompRam& r = Ram();
    for (int ch = 0; ch < 2; ++ch) {
        AddEventFloat(time, &r.afHiB0[ch], c.b0);
        AddEventFloat(time, &r.afHiB1[ch], c.b1);
        AddEventFloat(time, &r.afHiA1[ch], c.a1);
    }
}

void CN6fx034Dsp::UpdateAttack(long time)
{
    // The smoothed envelope covers 90 % of a step in the attack time.
    const float a = 1.0f - Power(0.1f, 1000.0f / (Common().fSampleRate * m_fAttackMs));
    // For 10 ms at 31,250 Hz the exponent is 0.0032 and the coefficient about 0.0073; after 312.5
    // frames a tenth of the step remains.
    AddEventFloat(time, &Ram().afAttack[0], a);
    AddEventFloat(time, &Ram().afAttack[1], a);
}

float CN6fx034Dsp::SetParameter(int index, float value, int sampleOffset)
{
    if (index >= 20 && index < 28) {
        const float v = CN6fxTypeDsp::SetParameter(index, value, sampleOffset);
        // The value is kept as it was passed in, so GetParameter returns it unchanged although
        // ApplyTypeParameter works with whole numbers.
        m_afGiven[index - 20] = value;
        return v;
    }
    return CN6fxTypeDsp::SetParameter(index, value, sampleOffset);
}

float CN6fx034Dsp::GetParameter(int index)
{
    if (index >= 20 && index < 28) return m_afGiven[index - 20];
    return CN6fxTypeDsp::GetParameter(index);
}

void CN6fx034Dsp::ApplyTypeParameter(int p, int value, int time)
{
    tagN6fxCompRam& r = Ram();
    const float v = static_cast<float>(value);
    switch (p) {
    case 0: {
        // Linked channels both detect the average of the two inputs, so they are turned down alike
        // and the stereo image holds still. Inputs of 0.8 and 0.2 give 0.5 on both sides;
        // unlinked, each channel follows its own level.
        const bool link = value != 0;
        for (int ch = 0; ch < 2; ++ch) {
            AddEventFloat(time, &r.afOwn[ch], link ? 0.5f : 1.0f);
            AddEventFloat(time, &r.afCross[ch], link ? 0.5f : 0.0f);
        }
        break;
    }
    case 1: {
        // The three pieces meet without a step: 0.2 at 60 and 0.5 at 90. From 0 to 100 the make-up
        // gain grows from 5.12 to 64, while the gain floor sinks from 0.11 to 0.01.
        const float curve = value < 60 ? (2.0f * v + 80.0f) * 0.001f
                          : value < 90 ? (v - 40.0f) * 0.01f
                                       : (5.0f * v - 400.0f) * 0.01f;
        for (int ch = 0; ch < 2; ++ch) {
            AddEventFloat(time, &r.afFloor[ch], (110.0f - v) * 0.001f);
            AddEventFloat(time, &r.afMakeUp[ch], curve * 64.0f);
        }
        break;
    }
    case 2:
        m_fAttackMs = AttackTime(value);
        UpdateAttack(time);
        break;
    case 3:
        for (int ch = 0; ch < 2; ++ch) AddEventFloat(time, &r.afInLevel[ch], v / 100.0f);
        break;
    case 4:
        // The value is in decibels: 0 gives a factor of 1 and 6 about 2.
        m_fLowGain = std::pow(10.0f, v / 20.0f);
        UpdateLEQCoeffs(time);
        break;
    case 5:
        m_fHighGain = std::pow(10.0f, v / 20.0f);
        UpdateHEQCoeffs(time);
        break;
    case 6:
        for (int k = 0; k < 4; ++k) AddEventFloat(time, &r.afOutLevel[k], v / 100.0f);
        break;
    default: break;  // 27: nothing
    }
}

void CN6fx034Dsp::Reset()
{
    CN6fxDsp::Reset();
    std::memset(reinterpret_cast<float*>(Delay()), 0, kRingFrames * 2 * sizeof(float));
    tagN6fxCompRam& r = Ram();
    for (int ch = 0; ch < 2; ++ch) {
        r.afIn1[ch] = r.afLo2[ch] = r.afLo1[ch] = r.afHi1[ch] = 0.0f;
        // With the gain at zero, the output after a reset fades in: in silence a floor of 0.05
        // yields gains of 0.05, 0.0975 and so on towards 1.
        r.afPeak[ch] = r.afSmooth[ch] = r.afGain[ch] = 0.0f;
    }
    r.uPos = 0;
}

void CN6fx034Dsp::OnFxChanged()
{
    CN6fxTypeDsp::OnFxChanged();
    // The initial block holds no release and a look-ahead for 48 kHz: the
    // values for the engine rate are put back, so that the envelope holds
    // its peaks and the look-ahead matches the rate.
    ApplyRateSettings();
}

void CN6fx034Dsp::processReplacingCPP(float** in, float** out, long frames, int channel)
{
    tagN6fxCompRam& r = Ram();
    float(*const ring)[2] = reinterpret_cast<float(*)[2]>(Delay());
    // With the switch off the weight is 0 and the dry input goes out, but the filters, ring and
    // envelope keep running and are up to date when it is switched on again. The weight is read
    // once per block.
    const float w = (SwitchOn() ? Common().fBalanceL : 0.0f);
    for (long i = 0; i < frames; ++i) {
        DecodeEvent(i);
        float x[2], c[2];
        // Both inputs are read before either output is written, since the linked detector needs
        // the other channel and the buffers may be shared.
        for (int ch = 0; ch < 2; ++ch) {
            x[ch] = ZapTiny(in[channel + ch][i]);
            c[ch] = Clamp(x[ch], -1.0f, 1.0f);
        }
        // Shelving path; the high section takes the low section's output one
        // sample late.
        const uint32_t pos = r.uPos;
        float* const slot = ring[pos & r.uMask];
        for (int ch = 0; ch < 2; ++ch) {
            const float u = c[ch] * r.afInLevel[ch];
            // The a1 products are added, so the coefficients have to come with the sign for that
            // form.
            const float lo = Settle(r.afLoB0[ch] * u + r.afLoB1[ch] * r.afIn1[ch] + r.afLoA1[ch] * r.afLo1[ch]);
            const float hi = Settle(r.afHiB0[ch] * r.afLo1[ch] + r.afHiB1[ch] * r.afLo2[ch] + r.afHiA1[ch] * r.afHi1[ch]);
            // The states move on after both sections are computed, and afLo2 takes the old afLo1
            // before that is replaced.
            r.afIn1[ch] = u;
            r.afLo2[ch] = r.afLo1[ch];
            r.afLo1[ch] = lo;
            r.afHi1[ch] = hi;
            slot[ch] = hi;
        }
        // The slot is written before this read, so a look-ahead of 0 would return the current
        // frame. Unsigned wrap-around and the mask keep the index valid when pos is smaller than
        // the look-ahead.
        const float* const delayed = ring[(pos - r.uLookAhead) & r.uMask];
        const float e[2] = { delayed[0], delayed[1] };
        r.uPos = pos + 1u;

        for (int ch = 0; ch < 2; ++ch) {
            // Detector, held peak, smoothing, gain.
            const float d = std::fabs(c[ch] * r.afOwn[ch] + c[ch ^ 1] * r.afCross[ch]);
            // The peak follows a louder input at once and otherwise decays by the release factor;
            // the slower attack comes from the smoothing that follows.
            const float held = r.afPeak[ch] * r.afRelease[ch];
            // The decaying envelope is dropped below the tail floor instead
            // of running down through the denormal range.
            const float p = d > held ? d : (held < kN6fxTailFloor ? 0.0f : held);
            r.afPeak[ch] = p;
            float s = r.afSmooth[ch] + r.afAttack[ch] * (p - r.afSmooth[ch]);
            if (s < kN6fxTailFloor) s = 0.0f;
            r.afSmooth[ch] = s;
            const float f = r.afFloor[ch];
            // The gain feeds back on itself and settles at f / (1 - (1 - s) * (1 - f)). That is 1
            // in silence and f at s = 1; with f = 0.05 and s = 0.5 it is 0.05 / 0.525, about
            // 0.095.
            const float g = f + r.afGain[ch] * (1.0f - s) * (1.0f - f);
            r.afGain[ch] = g;
            // Keeps the smallest gain reached; this loop lowers it but does not raise it again.
            if (g < r.afLowest[ch]) r.afLowest[ch] = g;

            const float o = Clamp(e[ch] * g * r.afMakeUp[ch] * r.afOutLevel[ch], -1.0f, 1.0f);
            out[channel + ch][i] = Flush(Clamp(w * (o - x[ch]) + x[ch], -1.0f, 1.0f));
        }
    }
}
