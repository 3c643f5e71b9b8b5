/*
 * Delays the left channel through the delay section and sends the right one through a short line
 * whose read point an oscillator sweeps. A call is cut into spans at the event times, so that a
 * span can hold the settings and running positions in locals and store the positions at its end.
 * Feedback and the second waveform are compiled in or out by a template argument picked once per
 * call. The memory pointers must be bound before Reset, parameter events or rendering use them.
 */
#include "engine/fx/CN6fxDLYMODDsp.h"

#include "engine/fx/CN6fxLanes.h"
#include "engine/fx/CN6fxModTable.h"

#include <cstring>

namespace {
typedef CN6fxLanes::V4 V4;
constexpr size_t kDelayBytes = CN6fxDelaySection::kLineLength * sizeof(float);
constexpr float kTop = 0.9999980926513672f;
}  // namespace

CN6fxDLYMODDsp::CN6fxDLYMODDsp(void* ram, long events, const tagLeaf& leaf) : CN6fxComboDsp(ram, events, leaf.type)
{
    m_pfnProcess = static_cast<tagProcessProc>(&CN6fxDLYMODDsp::processReplacingCPP);
    SetInitRam(leaf.pInitRam, sizeof(tagN6fxDlyModRam));
    m_uModLength = leaf.uModLength;
    m_bChorus = leaf.bChorus;
    m_iSpeed = Setting(5).iDefault;
    // Called here because a virtual call made while a base constructor runs does not reach this
    // override.
    BindMemory();
}

CN6fxDLYMODDsp::~CN6fxDLYMODDsp() = default;

void CN6fxDLYMODDsp::BindMemory()
{
    m_pBlock = reinterpret_cast<tagN6fxDlyModRam*>(PerType());
    m_pDelay = reinterpret_cast<float*>(Delay());
    // The modulated line starts right behind the left channel's delay line, so the two must be
    // sized together.
    m_pMod = reinterpret_cast<float*>(Delay() + kDelayBytes);
    SetComboFields(m_pBlock->afBalance, &m_pBlock->section);
}

void CN6fxDLYMODDsp::Reset()
{
    CN6fxDsp::Reset();
    std::memset(m_pDelay, 0, kDelayBytes);
    std::memset(m_pMod, 0, m_uModLength * sizeof(float));
    m_pBlock->wDelay = 0;
    m_pBlock->wMod = 0;
}

void CN6fxDLYMODDsp::ApplyRightParameter(int p, int q, int sampleOffset)
{
    tagN6fxDlyModRam& r = *m_pBlock;
    switch (p) {
    case 4: {
        // 25 gives a sweep of 64 samples. Both lanes get the same value; the render loop reads
        // lane 0.
        const float depth = static_cast<float>(q) * 0.01f * 256.0f;
        AddEventFloat(sampleOffset, &r.afDepth[0], depth);
        AddEventFloat(sampleOffset, &r.afDepth[1], depth);
        break;
    }
    case 5:
        m_iSpeed = q;
        AddEventInt(sampleOffset, &r.iIncrement, CN6fxModTable::Increment(m_iSpeed));
        break;
    case 6: {
        // The chorus stores the coefficient and reads only the waveform.
        const CN6fxModTable::tagShape& s = CN6fxModTable::Shape(q);
        AddEventInt(sampleOffset, &r.iWave, s.iOffset);
        AddEventFloat(sampleOffset, &r.afCoef[0], s.fCoefficient);
        AddEventFloat(sampleOffset, &r.afCoef[1], s.fCoefficient);
        break;
    }
    case 7:
        if (!m_bChorus) {
            // 100 gives about 0.935 and -50 about -0.467. The clamp holds the loop gain below 1 in
            // size for larger settings too.
            const float fb = Clamp(static_cast<float>(q) * 0.01f * 0.966796875f * 0.966796875f, -0.998046875f,
                                   0.998046875f);
            AddEventFloat(sampleOffset, &r.fModFeedback, fb);
        }
        break;
    default: break;
    }
}

void CN6fxDLYMODDsp::processReplacingCPP(float** in, float** out, long frames, int channel)
{
    if (m_bChorus)
        Render<true>(in, out, frames, channel);
    else
        Render<false>(in, out, frames, channel);
}

template <bool kChorus>
void CN6fxDLYMODDsp::Render(float** in, float** out, long frames, int channel)
{
    for (long i = 0; i < frames;) {
        DecodeEvent(i);
        // Has to lie beyond i, or the loop would not advance. With 32 frames and the next event at
        // 10, the spans are 0 to 9 and 10 to 31.
        const long next = NextEventTime(i, frames);
        RenderSpan<kChorus>(in[channel] + i, in[channel + 1] + i, out[channel] + i, out[channel + 1] + i, next - i);
        i = next;
    }
}

// One loop with the settings and the running state in locals. As a call per
// sample, the oscillator's int-to-float conversion (which writes only part of
// its register) waited for what that register held last, the previous
// sample's right output: no sample's swept read could start before the
// previous sample had ended.
template <bool kChorus>
void CN6fxDLYMODDsp::RenderSpan(float* inL, float* inR, float* outL, float* outR, long frames)
{
    tagN6fxDlyModRam& r = *m_pBlock;
    float* const F = m_pMod;
    float* const line = m_pDelay;
    // Positions wrap by masking, which is why the length must be a power of two: 1024 entries give
    // 1023.
    const uint32_t mask = m_uModLength - 1;
    const tagN6fxDelaySection section = r.section;
    const int32_t increment = r.iIncrement;
    const int32_t waveOffset = r.iWave;
    const float coef = r.afCoef[0];
    const float depth = r.afDepth[0];
    const float feedback = r.fModFeedback;
    const int32_t base = r.iModBase;
    const float scale = r.fScale;
    const V4 w = CN6fxLanes::Pair(BalanceL(), BalanceR());
    uint32_t phase = r.uPhase;
    uint32_t wMod = r.wMod;
    uint32_t wDelay = r.wDelay;

    for (long i = 0; i < frames; ++i) {
        const float xL = ZapTiny(inL[i]);
        const float xR = ZapTiny(inR[i]);
        phase += static_cast<uint32_t>(increment);
        const uint32_t k = CN6fxModTable::Step(phase);
        const float t = static_cast<float>(phase & CN6fxModTable::kFractionMask) * scale;
        float wave = CN6fxModTable::Read(waveOffset, k, t);
        if constexpr (!kChorus) wave += coef * CN6fxModTable::Read(CN6fxModTable::kTwoHump, k, t);
        const float m = wave * depth;
        // A negative value reads at the base delay with a negative fraction.
        const int32_t n = m > 0.0f ? static_cast<int32_t>(m) : 0;
        // A value of 3.75 splits into n = 3 and f = 0.75.
        const float f = m - static_cast<float>(n);

        // Slot q belongs to this sample and higher slots are older, so s lies n + base samples
        // back. The counter may wrap below zero, since 2^32 is a multiple of the line length.
        const uint32_t q = wMod--;
        const uint32_t s = q + static_cast<uint32_t>(n + base);
        const float a0 = F[s & mask];
        const float a1 = F[(s + 1) & mask];
        const float a2 = F[(s + 2) & mask];
        // The delay section needs none of the reads: it runs while they land.
        const float d = CN6fxDelaySection::Run(section, line, wDelay--, xL);
        const float y = a0 + f * (a1 - a0) + ((a0 + a2) * 0.5f - a1) * (f * f - f);
        // The line is written after the swept read, so the flanger's feedback is made of earlier
        // samples. Settle removes tiny tails that would go on circulating, and the clamp bounds
        // what the loop can build up.
        if constexpr (kChorus)
            F[q & mask] = Clamp(Settle(xR), -1.0f, kTop);
        else
            F[q & mask] = Clamp(Settle(y * feedback + xR), -1.0f, kTop);

        const V4 o = CN6fxLanes::Mix(w, CN6fxLanes::Pair(d, y), CN6fxLanes::Pair(xL, xR));
        outL[i] = o[0];
        outR[i] = o[1];
    }
    // Without this the next span would repeat the same oscillator phase and overwrite the same
    // line slots.
    r.uPhase = phase;
    r.wMod = wMod;
    r.wDelay = wDelay;
}
