/*
 * Sweeps a short stereo delay with a table oscillator and feeds the result back into the line.
 * Parameters arrive as events on the per-type block, and processReplacingCPP decodes them before
 * every sample, so it reads the block afresh each time instead of caching coefficients. Each
 * sample advances the phase, equalises both inputs, reads both delayed values, and only then
 * writes the line and the outputs. The ring is written downwards, so larger offsets are older
 * frames.
 */
#include "engine/fx/CN6fxFLGDsp.h"

#include "engine/fx/CN6fxDelaySection.h"
#include "engine/fx/CN6fxLanes.h"
#include "engine/fx/CN6fxModTable.h"

#include <cstring>

namespace {
constexpr size_t kLineBytes = 16384 * 2 * sizeof(float);
static_assert(kLineBytes <= tagZ6idDspRam::kDelayBytes);
}  // namespace

CN6fxFLGDsp::CN6fxFLGDsp(void* ram, long events, int type, const tagN6fxFlgRam* initRam)
    : CN6fxTypeDsp(ram, events, type)
{
    m_pfnProcess = static_cast<tagProcessProc>(&CN6fxFLGDsp::processReplacingCPP);
    SetInitRam(initRam, sizeof(tagN6fxFlgRam));
    m_iSpeed = Setting(1).iDefault;
    BindMemory();
}

CN6fxFLGDsp::~CN6fxFLGDsp() = default;

void CN6fxFLGDsp::BindMemory()
{
    m_pBlock = reinterpret_cast<tagN6fxFlgRam*>(PerType());
    m_pLine = reinterpret_cast<float*>(Delay());
}

void CN6fxFLGDsp::Reset()
{
    CN6fxDsp::Reset();
    std::memset(m_pLine, 0, kLineBytes);
    tagN6fxFlgRam& r = *m_pBlock;
    for (int ch = 0; ch < 2; ++ch) r.x1[ch] = r.u1[ch] = r.h1[ch] = 0.0f;
    r.w = 0;
}

void CN6fxFLGDsp::ApplyTypeParameter(int p, int q, int sampleOffset)
{
    tagN6fxFlgRam& r = *m_pBlock;
    switch (p) {
    case 0: {
        // Percent of 256 samples: 50 gives a sweep depth of 128.
        const float depth = static_cast<float>(q) * 0.01f * 256.0f;
        AddEventFloat(sampleOffset, &r.fDepth[0], depth);
        AddEventFloat(sampleOffset, &r.fDepth[1], depth);
        break;
    }
    case 1:
        m_iSpeed = q;
        AddEventInt(sampleOffset, &r.iIncrement, CN6fxModTable::Increment(m_iSpeed));
        break;
    case 2: {
        const CN6fxModTable::tagShape& s = CN6fxModTable::Shape(q);
        AddEventInt(sampleOffset, &r.iWave, s.iOffset);
        AddEventFloat(sampleOffset, &r.fCoef[0], s.fCoefficient);
        AddEventFloat(sampleOffset, &r.fCoef[1], s.fCoefficient);
        break;
    }
    case 3: {
        // The two extra factors bring 100 to about 0.935, so the clamp acts only beyond roughly
        // 106 in either direction.
        const float fb = Clamp(static_cast<float>(q) * 0.01f * 0.966796875f * 0.966796875f, -0.998046875f,
                               0.998046875f);
        AddEventFloat(sampleOffset, &r.fFeedback[0], fb);
        AddEventFloat(sampleOffset, &r.fFeedback[1], fb);
        break;
    }
    case 4:
        AddEventInt(sampleOffset, &r.aiBase[0], CN6fxDelaySection::Samples(q));
        AddEventInt(sampleOffset, &r.aiBase[1], CN6fxDelaySection::Samples(q));
        break;
    case 6: PostShelvingPair(true, q, r.zH, r.pH, r.sH, sampleOffset); break;
    case 7: PostShelvingPair(false, q, r.zL, r.pL, r.sL, sampleOffset); break;
    default: break;  // p5: stored only
    }
}

void CN6fxFLGDsp::processReplacingCPP(float** in, float** out, long frames, int channel)
{
    tagN6fxFlgRam& r = *m_pBlock;
    float* const line = m_pLine;
    float* const pin[2] = { in[channel], in[channel + 1] };
    float* const pout[2] = { out[channel], out[channel + 1] };
    const float b = SwitchOn() ? Common().fBalanceL : 0.0f;

    for (long i = 0; i < frames; ++i) {
        DecodeEvent(i);
        const int cross = r.aiOwnLine[0] != 0 ? 0 : 1;
        // Unsigned wrap-around is harmless: 2^32 is a whole number of 2^20-unit cycles, so the
        // waveform does not jump.
        r.uPhase += static_cast<uint32_t>(r.iIncrement);
        const uint32_t step[2] = { CN6fxModTable::Step(r.uPhase),
                                   (CN6fxModTable::Step(r.uPhase) + static_cast<uint32_t>(r.iRightOffset))
                                       & CN6fxModTable::kStepMask };
        // One fraction serves both channels because the right oscillator is shifted by whole table
        // steps. A phase of 12288 is step 1 with 4096 left over, which is 0.5 at a scale of
        // 1/8192.
        const float t = static_cast<float>(r.uPhase & CN6fxModTable::kFractionMask) * r.fScale;
        const uint32_t pos = r.w & kMask;
        r.w -= 1;
        float h[2], y[2];
        for (int ch = 0; ch < 2; ++ch) {
            h[ch] = ShelvingPair(ZapTiny(pin[ch][i]), r.zL[ch], r.pL[ch], r.sL[ch], r.zH[ch], r.pH[ch], r.sH[ch],
                                 r.x1[ch], r.u1[ch], r.h1[ch]);

            const float m = (CN6fxModTable::Read(r.iWave, step[ch], t)
                             + r.fCoef[ch] * CN6fxModTable::Read(CN6fxModTable::kTwoHump, step[ch], t))
                          * r.fDepth[ch];
            // A sweep at or below zero keeps n at 0 and leaves the whole value in f, so the read
            // never starts ahead of the base delay; 10.25 splits into 10 and 0.25.
            const int32_t n = m > 0.0f ? static_cast<int32_t>(m) : 0;
            const float f = m - static_cast<float>(n);
            const uint32_t o = pos + static_cast<uint32_t>(n + r.aiBase[ch]);
            // Own-line mode keeps the channel's column; cross mode flips 0 and 1, so the feedback
            // alternates between columns on each pass.
            const int col = ch ^ cross;
            const float a0 = line[2 * (o & kMask) + col];
            const float a1 = line[2 * ((o + 1) & kMask) + col];
            const float a2 = line[2 * ((o + 2) & kMask) + col];
            // A parabola through three neighbours, giving a0 at f = 0 and a1 at f = 1. For 0, 1, 4
            // and f = 0.5 it yields 0.5 + 1 x (0.25 - 0.5) = 0.25.
            y[ch] = a0 + f * (a1 - a0) + (0.5f * (a0 + a2) - a1) * (f * f - f);
        }
        // A separate loop, so both channels have read the line before either column of this frame
        // is overwritten.
        for (int ch = 0; ch < 2; ++ch)
            line[2 * pos + ch] = Clamp(Settle(h[ch] + r.fFeedback[ch] * y[ch]), -1.0f, 0.9999980926513672f);
        const CN6fxLanes::V4 o = CN6fxLanes::Mix(CN6fxLanes::Splat(b), CN6fxLanes::Pair(y[0], y[1]),
                                                 CN6fxLanes::Pair(h[0], h[1]), 4.0f);
        pout[0][i] = o[0];
        pout[1][i] = o[1];
    }
}
