/*
 * Turns a stereo pair into early reflections by folding it to mono, equalising it into a ring and
 * reading that ring at 25 delays. Parameter changes are posted as events on the per-type block;
 * processReplacingCPP applies those due, then hands RenderSegment a stretch free of events.
 * RenderSegment writes its whole block into the ring before SumTaps reads it, then passes the sums
 * through four allpasses that share a second ring. Both rings are written downwards from one
 * position, so adding a delay to that position reaches an older sample.
 */
#include "engine/fx/CN6fxERDsp.h"

#include "engine/fx/CN6fxLanes.h"

#include <cstring>

namespace {
constexpr size_t kLineBytes = 131072;
constexpr size_t kAPBytes = 16384;
static_assert(kLineBytes + kAPBytes <= tagZ6idDspRam::kDelayBytes);
}  // namespace

const float CN6fxERDsp::sm_afPreDelayTable[kTaps] = {
    0.0f,   0.298f, 0.619f, 1.091f, 1.539f, 1.947f, 2.31f,  2.715f, 3.354f, 3.798f, 3.912f, 4.4f,  4.878f,
    5.381f, 5.6f,   5.901f, 6.617f, 6.731f, 7.266f, 7.711f, 8.057f, 8.512f, 8.721f, 9.2f,   9.865f,
};

// Entries 2 and 3 belong to the left and right output allpasses and differ slightly: a reflection
// time of 100 gives them 166 and 180 samples.
const float CN6fxERDsp::sm_afDecayTimeTable[4] = { 0.265f, 0.138f, 0.053f, 0.0575f };

CN6fxERDsp::CN6fxERDsp(void* ram, long events, int type, const tagN6fxERRam* initRam)
    : CN6fxTypeDsp(ram, events, type)
{
    m_pfnProcess = static_cast<tagProcessProc>(&CN6fxERDsp::processReplacingCPP);
    SetInitRam(initRam, sizeof(tagN6fxERRam));
    BindMemory();
    CN6fxERDsp::InitParameters();
}

CN6fxERDsp::~CN6fxERDsp() = default;

void CN6fxERDsp::InitParameters()
{
    CN6fxTypeDsp::InitParameters();
    m_fPreDelay = static_cast<float>(Setting(1).iDefault);
    m_fReflectionTime = static_cast<float>(Setting(0).iDefault);
}

void CN6fxERDsp::BindMemory()
{
    m_pBlock = reinterpret_cast<tagN6fxERRam*>(PerType());
    m_pLine = reinterpret_cast<float*>(Delay());
    m_pAP = reinterpret_cast<float(*)[4]>(Delay() + kLineBytes);
}

void CN6fxERDsp::Reset()
{
    CN6fxDsp::Reset();
    std::memset(m_pLine, 0, kLineBytes);
    std::memset(m_pAP, 0, kAPBytes);
    // The high stage's memory has no field to clear: RenderSegment takes it from the newest line
    // entry, zeroed above.
    m_pBlock->x1 = 0.0f;
    m_pBlock->u1 = 0.0f;
    m_pBlock->w = 0;
}

int32_t CN6fxERDsp::TapDelay(int k, float time, float preDelay)
{
    // The added 1 keeps each tap at least one sample old. Tap 1 with time 10 and pre-delay 20
    // gives 22.98 ms x 31.25 = 718.1, hence 719.
    const int32_t d = static_cast<int32_t>((time * sm_afPreDelayTable[k] + preDelay) * 31.25f) + 1;
    // The cap also leaves room for a block of 32 samples: a delay close to the ring's 32,768
    // entries would read slots the same block has already overwritten.
    return d < kLongestTap ? d : kLongestTap;
}

int32_t CN6fxERDsp::AllpassDelay(int k, float time)
{
    return static_cast<int32_t>(time * sm_afDecayTimeTable[k] * 31.25f) + 1;
}

void CN6fxERDsp::CalcPreDelay(int sampleOffset)
{
    // With a one-event queue only the first tap can wait for a later sample;
    // the processor sends parameters at offset 0, where all apply at once.
    for (int k = 0; k < kTaps; ++k)
        AddEventInt(sampleOffset, &m_pBlock->aiTapDelay[k], TapDelay(k, m_fReflectionTime, m_fPreDelay));
}

void CN6fxERDsp::ApplyTypeParameter(int p, int q, int sampleOffset)
{
    tagN6fxERRam& r = *m_pBlock;
    switch (p) {
    case 0:
        // Kept at once, while the delays travel as events, because a later pre-delay change
        // recomputes every tap from both values.
        m_fReflectionTime = static_cast<float>(q);
        CalcPreDelay(sampleOffset);
        for (int k = 0; k < 4; ++k) AddEventInt(sampleOffset, &r.ad[k], AllpassDelay(k, m_fReflectionTime));
        break;
    case 1:
        m_fPreDelay = static_cast<float>(q);
        CalcPreDelay(sampleOffset);
        break;
    case 6: PostShelving(true, q, &r.zH, &r.pH, &r.sH, sampleOffset); break;
    case 7: PostShelving(false, q, &r.zL, &r.pL, &r.sL, sampleOffset); break;
    default: break;  // p2..p5: stored only
    }
}

void CN6fxERDsp::SumTaps(const float* line, uint32_t w0, long frames, const int32_t* delays, const float* gains,
                         float* sums)
{
    for (long i = 0; i < frames; ++i) sums[i] = 0.0f;
    for (int k = 0; k < kTaps; ++k) {
        const float g = gains[k];
        const uint32_t first = (w0 + static_cast<uint32_t>(delays[k])) & kLineMask;
        // With 32 frames, first = 31 runs down to entry 0 and stays contiguous; first = 10 would
        // pass entry 0 at i = 11, so it needs the mask on each read.
        if (static_cast<long>(first) >= frames - 1) {
            // The block's positions run down from `first` without wrapping.
            const float* p = line + first;
            for (long i = 0; i < frames; ++i) sums[i] += g * p[-i];
        } else {
            for (long i = 0; i < frames; ++i) sums[i] += g * line[(first - static_cast<uint32_t>(i)) & kLineMask];
        }
    }
}

void CN6fxERDsp::processReplacingCPP(float** in, float** out, long frames, int channel)
{
    for (long i = 0; i < frames;) {
        DecodeEvent(i);
        const long next = NextEventTime(i, frames);
        // The cap matches RenderSegment's stack arrays, so a longer stretch is rendered in several
        // passes.
        const long end = next - i > kMaxSegment ? i + kMaxSegment : next;
        RenderSegment(in[channel] + i, in[channel + 1] + i, out[channel] + i, out[channel + 1] + i, end - i);
        i = end;
    }
}

void CN6fxERDsp::RenderSegment(float* inL, float* inR, float* outL, float* outR, long frames)
{
    tagN6fxERRam& r = *m_pBlock;
    float* const line = m_pLine;
    float(*const AP)[4] = m_pAP;
    // Zero makes the mix return the dry input, while the line and allpasses keep being fed.
    const float b = SwitchOn() ? Common().fBalanceL : 0.0f;
    const uint32_t w0 = r.w;
    float left[kMaxSegment], right[kMaxSegment], s[kMaxSegment];

    // Low then high shelving stage into the tap line; the high stage's last
    // output is the newest entry.
    float x1 = r.x1, u1 = r.u1, hPrev = line[(w0 + 1) & kLineMask];
    for (long i = 0; i < frames; ++i) {
        left[i] = ZapTiny(inL[i]);
        right[i] = ZapTiny(inR[i]);
        const float x = left[i] + right[i];
        const float u = Settle((x + r.zL * x1) * r.sL + r.pL * u1);
        // u1 must still hold the previous low-stage output here; it is updated only after both
        // stages are computed.
        const float h = Settle((u + r.zH * u1) * r.sH + r.pH * hPrev);
        x1 = x;
        u1 = u;
        hPrev = h;
        line[(w0 - static_cast<uint32_t>(i)) & kLineMask] = h;
    }
    r.x1 = x1;
    r.u1 = u1;

    // Every tap reads an entry at least one sample old, so the whole block's
    // sums can be taken once its entries are in.
    SumTaps(line, w0, frames, r.aiTapDelay, r.afTapGain, s);

    for (long i = 0; i < frames; ++i) {
        const uint32_t w = w0 - static_cast<uint32_t>(i);
        float r4[4];
        // Row = sample, column = allpass. The old values are all fetched before this sample's row
        // is overwritten.
        for (int k = 0; k < 4; ++k) r4[k] = AP[(w + static_cast<uint32_t>(r.ad[k])) & kAPMask][k];
        float* const row = AP[w & kAPMask];
        const float nd0 = Settle(s[i] - r.g[0] * r4[0]);
        row[0] = nd0;
        const float nd1 = Settle(nd0 * r.g[0] + r4[0] - r.g[1] * r4[1]);
        row[1] = nd1;
        const float y1 = nd1 * r.g[1] + r4[1];
        // Here the path splits: allpasses 2 and 3 both take y1, one for each output.
        const float nd2 = Settle(y1 - r.g[2] * r4[2]);
        row[2] = nd2;
        const float nd3 = Settle(y1 - r.g[3] * r4[3]);
        row[3] = nd3;
        const float wetL = nd2 * r.g[2] + r4[2];
        const float wetR = nd3 * r.g[3] + r4[3];
        const CN6fxLanes::V4 o =
            CN6fxLanes::Mix(CN6fxLanes::Splat(b), CN6fxLanes::Pair(wetL, wetR), CN6fxLanes::Pair(left[i], right[i]));
        outL[i] = o[0];
        outR[i] = o[1];
    }
    r.w = w0 - static_cast<uint32_t>(frames);
}
