#include "engine/fx/CN6fxREVDsp.h"

#include "engine/fx/CN6fxLanes.h"
#include "engine/fx/CN6fxREVLanes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace {
constexpr float kPoleScale = -0.966796875f;
constexpr float kClip = 0.998046875f;
constexpr float kFeedbackMax = 0.9999980926513672f;
constexpr size_t kPDBytes = 65536;
constexpr size_t kAPBytes = 65536;
constexpr size_t kCMBytes = 131072;
static_assert(kPDBytes + kAPBytes + kCMBytes <= tagZ6idDspRam::kDelayBytes);

using Lanes = CN6fxLanes;
typedef Lanes::V4 V4;

}  // namespace

CN6fxREVDsp::CN6fxREVDsp(void* ram, long events, const tagLeaf& leaf) : CN6fxTypeDsp(ram, events, leaf.type)
{
    m_pfnProcess = static_cast<tagProcessProc>(&CN6fxREVDsp::processReplacingLanes);
    SetInitRam(leaf.pInitRam, sizeof(tagN6fxRevRam));
    m_pRTTable = leaf.pRTTable;
    m_pHDTable = leaf.pHDTable;
    std::memcpy(m_afOffset, leaf.afOffset, sizeof m_afOffset);
    std::memcpy(m_afEarlyGain, leaf.afEarlyGain, sizeof m_afEarlyGain);
    BindMemory();
}

CN6fxREVDsp::~CN6fxREVDsp() = default;

void CN6fxREVDsp::BindMemory()
{
    m_pBlock = reinterpret_cast<tagN6fxRevRam*>(PerType());
    uint8_t* delay = Delay();
    m_pPD = reinterpret_cast<float*>(delay);
    m_pAP = reinterpret_cast<float*>(delay + kPDBytes);
    m_pCM = reinterpret_cast<float*>(delay + kPDBytes + kAPBytes);
    FindRings();
}

void CN6fxREVDsp::OnFxChanged()
{
    CN6fxTypeDsp::OnFxChanged();
    FindRings();
}

void CN6fxREVDsp::FindRings()
{
    m_rings = Rings(*m_pBlock);
    m_bDelaysFit = CN6fxREVLanes::DelaysFit(*m_pBlock, m_rings);
}

tagN6fxRevRings CN6fxREVDsp::Rings(const tagN6fxRevRam& r)
{
    // The longest delay and a block beyond it (the lanes read behind all a
    // block writes), rounded up to a power of two, within the lane.
    auto ring = [](int32_t longest, uint32_t full) {
        const uint32_t need = static_cast<uint32_t>(std::clamp<int32_t>(longest, 0, static_cast<int32_t>(full)))
                            + static_cast<uint32_t>(CN6fxREVLanes::kMaxFrames);
        return std::min(std::bit_ceil(need) - 1u, full);
    };
    tagN6fxRevRings g{};
    for (int k = 0; k < 4; ++k) {
        g.mask[k] = ring(r.dA[k], kMaskAP);
        g.mask[4 + k] = ring(std::max({ r.dC[k], r.j[k], r.j[4 + k], 1 }), kMaskCM);
    }
    // Seven cache lines apart, lane after lane.
    for (int lane = 0; lane < 8; ++lane) g.phase[lane] = (static_cast<uint32_t>(lane + 1) * 112u) & g.mask[lane];
    return g;
}

void CN6fxREVDsp::ApplyTypeParameter(int p, int q, int sampleOffset)
{
    tagN6fxRevRam& r = *m_pBlock;
    switch (p) {
    case 0: {
        // Type 1's range reaches 99 while its rows hold 98 entries: the
        // longest time stands for 98 and 99.
        const int k = q < 0 ? 0 : (q >= kRTEntries ? kRTEntries - 1 : q);
        for (int lane = 0; lane < 4; ++lane)
            AddEventFloat(sampleOffset, &r.f[lane], -m_pRTTable[lane][k]);
        break;
    }
    case 2: {
        const int k = q < 0 ? 0 : (q >= kHDEntries ? kHDEntries - 1 : q);
        for (int lane = 0; lane < 4; ++lane) {
            const float da = m_pHDTable[lane][k];
            AddEventFloat(sampleOffset, &r.da[lane], da);
            AddEventFloat(sampleOffset, &r.db[lane], (kClip - da) * kPoleScale);
        }
        break;
    }
    case 3: {
        const int P = static_cast<int>(31.25f * static_cast<float>(q));
        for (int t = 0; t < 4; ++t)
            AddEventInt(sampleOffset, &r.P[t], P + static_cast<int>(m_afOffset[t]) + 6);
        break;
    }
    case 4: {
        const float L = 0.01f * static_cast<float>(q);
        AddEventFloat(sampleOffset, &r.e[0], L * m_afEarlyGain[0]);
        AddEventFloat(sampleOffset, &r.e[1], L * m_afEarlyGain[0]);
        AddEventFloat(sampleOffset, &r.e[2], L * m_afEarlyGain[1]);
        AddEventFloat(sampleOffset, &r.e[3], L * m_afEarlyGain[2]);
        break;
    }
    case 6: PostShelving(true, q, &r.zH, &r.pH, &r.sH, sampleOffset); break;
    case 7: PostShelving(false, q, &r.zL, &r.pL, &r.sL, sampleOffset); break;
    default: break;  // p1, p5: stored only
    }
}

void CN6fxREVDsp::Reset()
{
    CN6fxDsp::Reset();
    std::memset(m_pPD, 0, kPDBytes);
    std::memset(m_pAP, 0, kAPBytes);
    std::memset(m_pCM, 0, kCMBytes);
    m_pBlock->x1 = 0.0f;
    m_pBlock->u1 = 0.0f;
    m_pBlock->w = 0;
}

namespace {

// Delay-line addressing of one sample. The allpass and comb memories hold
// their four lanes one after another, each lane a ring (tagN6fxRevRings).
// The general form masks every position into its ring; it serves any block.
struct MaskedTaps {
    float* PD;
    float* AP;
    float* CM;
    const tagN6fxRevRam* r;
    const tagN6fxRevRings* g;

    static constexpr uint32_t kAP = CN6fxREVDsp::kMaskAP + 1;
    static constexpr uint32_t kCM = CN6fxREVDsp::kMaskCM + 1;

    // Entry of position w + d in allpass lane k, comb lane 4 + k.
    uint32_t At(int lane, uint32_t w, int32_t d) const
    {
        return (w + g->phase[lane] + static_cast<uint32_t>(d)) & g->mask[lane];
    }
    float& Pre(long, uint32_t w) const { return PD[w & CN6fxREVDsp::kMaskPD]; }
    float PreTap(int k, long, uint32_t w) const
    {
        return PD[(w + static_cast<uint32_t>(r->P[k])) & CN6fxREVDsp::kMaskPD];
    }
    void SetAll(int k, long, uint32_t w, float v) const { AP[k * kAP + At(k, w, 0)] = v; }
    float AllTap(int k, long, uint32_t w) const { return AP[k * kAP + At(k, w, r->dA[k])]; }
    void SetComb(long, uint32_t w, const float* v) const
    {
        for (int k = 0; k < 4; ++k) CM[k * kCM + At(4 + k, w, 0)] = v[k];
    }
    float CombTap(int k, long, uint32_t w) const { return CM[(k & 3) * kCM + At(4 + (k & 3), w, r->j[k])]; }
    float CombFeed(int k, long, uint32_t w) const { return CM[k * kCM + At(4 + k, w, r->dC[k])]; }
};

// The same positions for a block in which no position passes the start of
// its line: each is a pointer fixed at the block's first sample, stepping
// back one entry per sample.
struct LinearTaps {
    float* pre;
    const float* preTap[4];
    float* all[4];
    const float* allTap[4];
    float* comb[4];
    const float* combTap[8];
    const float* combFeed[4];

    float& Pre(long i, uint32_t) const { return pre[-i]; }
    float PreTap(int k, long i, uint32_t) const { return preTap[k][-i]; }
    void SetAll(int k, long i, uint32_t, float v) const { all[k][-i] = v; }
    float AllTap(int k, long i, uint32_t) const { return allTap[k][-i]; }
    void SetComb(long i, uint32_t, const float* v) const
    {
        for (int k = 0; k < 4; ++k) comb[k][-i] = v[k];
    }
    float CombTap(int k, long i, uint32_t) const { return combTap[k][-i]; }
    float CombFeed(int k, long i, uint32_t) const { return combFeed[k][-i]; }
};

// Whether positions from entry `at` down to at - (frames - 1) stay in the
// ring.
inline bool Unwrapped(uint32_t at, long frames) { return static_cast<long>(at) >= frames - 1; }

}  // namespace

void CN6fxREVDsp::processReplacingCPP(float** in, float** out, long frames, int channel)
{
    // Coefficients are read from a copy, refreshed whenever an event lands,
    // so that the delay-line stores cannot force them to be reloaded every
    // sample; the running state is kept in locals and written back.
    tagN6fxRevRam& mem = *m_pBlock;
    tagN6fxRevRam r;
    std::memcpy(&r, &mem, sizeof r);
    float x1 = r.x1, u1 = r.u1;
    const uint32_t w0 = r.w;
    float* const PD = m_pPD;
    float* const AP = m_pAP;
    float* const CM = m_pCM;
    constexpr uint32_t kAP = kMaskAP + 1;
    constexpr uint32_t kCM = kMaskCM + 1;
    float* inL = in[channel];
    float* inR = in[channel + 1];
    float* outL = out[channel];
    float* outR = out[channel + 1];
    // Comb coefficients change only through events; reloaded when one lands.
    V4 feedback = Lanes::Load(r.f), dampA = Lanes::Load(r.da), dampB = Lanes::Load(r.db);
    // The newest pre-delay entry and comb row are what the previous sample
    // wrote: carried in registers rather than stored and reloaded.
    float hPrev = PD[(w0 + 1u) & kMaskPD];
    const tagN6fxRevRings& g = m_rings;
    const MaskedTaps masked{ PD, AP, CM, &r, &g };
    V4 cPrev;
    for (int k = 0; k < 4; ++k) cPrev[k] = CM[static_cast<uint32_t>(k) * kCM + masked.At(4 + k, w0, 1)];

    // Balance and switch are set directly, never as events: fixed for the block.
    const tagZ6idDspCommon& c = m_pRam->common;
    const float b = c.iSwitchMask != 0 ? c.fBalanceL : 0.0f;

    auto run = [&](auto& taps, auto events) {
        for (long i = 0; i < frames; ++i) {
            if constexpr (decltype(events)::value) {
                if (m_iEventRead < m_iEventCount) {
                    DecodeEvent(i);
                    std::memcpy(&r, &mem, sizeof r);
                    feedback = Lanes::Load(r.f);
                    dampA = Lanes::Load(r.da);
                    dampB = Lanes::Load(r.db);
                }
            }
            const float left = ZapTiny(inL[i]);
            const float right = ZapTiny(inR[i]);
            const float x = left + right;
            const uint32_t w = w0 - static_cast<uint32_t>(i);

            // Low then high shelving stage; the high stage's last output is the
            // newest pre-delay entry.
            const float u = Settle((x + r.zL * x1) * r.sL + r.pL * u1);
            const float h = Settle((u + r.zH * u1) * r.sH + r.pH * hPrev);
            x1 = x;
            u1 = u;
            hPrev = h;
            taps.Pre(i, w) = h;

            // Diffusion and the comb taps.
            const float a = taps.PreTap(0, i, w) * r.fFeedGain;
            const float r0 = taps.AllTap(0, i, w);
            const float r1 = taps.AllTap(1, i, w);
            const float r2 = taps.AllTap(2, i, w);
            const float r3 = taps.AllTap(3, i, w);
            const float tL = r.tg[0] * taps.CombTap(0, i, w) + r.tg[2] * taps.CombTap(1, i, w)
                           + r.tg[4] * taps.CombTap(2, i, w) + r.tg[6] * taps.CombTap(3, i, w);
            const float tR = r.tg[1] * taps.CombTap(4, i, w) + r.tg[3] * taps.CombTap(5, i, w)
                           + r.tg[5] * taps.CombTap(6, i, w) + r.tg[7] * taps.CombTap(7, i, w);
            // The three independent guards side by side; lane 1 is unused.
            const V4 nd = Lanes::Settle(V4{ a - r.g[0] * r0, 0.0f, tL - r.g[2] * r2, tR - r.g[3] * r3 });
            const float nd0 = nd[0];
            const float nd2 = nd[2];
            const float nd3 = nd[3];
            taps.SetAll(0, i, w, nd0);
            taps.SetAll(2, i, w, nd2);
            taps.SetAll(3, i, w, nd3);
            const float y0 = nd0 * r.g[0] + r0;
            const float y2 = nd2 * r.g[2] + r2;
            const float y3 = nd3 * r.g[3] + r3;
            const float nd1 = Settle(y0 - r.g[1] * r1);
            taps.SetAll(1, i, w, nd1);
            const float y1 = nd1 * r.g[1] + r1;

            // Early reflections.
            const float er = r.e[0] * taps.PreTap(1, i, w);
            const float wetL = y2 + er + r.e[2] * taps.PreTap(2, i, w);
            const float wetR = y3 + er + r.e[3] * taps.PreTap(3, i, w);

            const float oL = Flush(Clamp(left + b * (wetL - left), -1.0f, 1.0f));
            const float oR = Flush(Clamp(right + b * (wetR - right), -1.0f, 1.0f));

            // Damped combs, all fed by the second allpass: the four lanes side
            // by side, each lane computed exactly as the scalar form would.
            const V4 fed = { taps.CombFeed(0, i, w), taps.CombFeed(1, i, w), taps.CombFeed(2, i, w),
                             taps.CombFeed(3, i, w) };
            V4 ck = fed * feedback + y1;
            ck = Lanes::Clamp(ck, -1.0f, kFeedbackMax);
            const V4 next = Lanes::Settle(ck * dampB + dampA * cPrev);
            cPrev = next;
            float row[4];
            Lanes::Store(row, next);
            taps.SetComb(i, w, row);

            outL[i] = oL;
            outR[i] = oR;
        }
    };

    // Most blocks have no event and no position passing the start of its
    // ring; they run on fixed pointers instead of masking every position.
    bool linear = m_iEventRead >= m_iEventCount && Unwrapped(w0 & kMaskPD, frames);
    for (int k = 0; linear && k < 4; ++k)
        linear = Unwrapped((w0 + static_cast<uint32_t>(r.P[k])) & kMaskPD, frames)
              && Unwrapped(masked.At(k, w0, 0), frames) && Unwrapped(masked.At(k, w0, r.dA[k]), frames)
              && Unwrapped(masked.At(4 + k, w0, 0), frames) && Unwrapped(masked.At(4 + k, w0, r.dC[k]), frames);
    for (int k = 0; linear && k < 8; ++k) linear = Unwrapped(masked.At(4 + (k & 3), w0, r.j[k]), frames);
    if (linear) {
        LinearTaps taps;
        taps.pre = &PD[w0 & kMaskPD];
        for (int k = 0; k < 4; ++k) {
            const uint32_t lane = static_cast<uint32_t>(k);
            taps.all[k] = &AP[lane * kAP + masked.At(k, w0, 0)];
            taps.comb[k] = &CM[lane * kCM + masked.At(4 + k, w0, 0)];
            taps.preTap[k] = &PD[(w0 + static_cast<uint32_t>(r.P[k])) & kMaskPD];
            taps.allTap[k] = &AP[lane * kAP + masked.At(k, w0, r.dA[k])];
            taps.combFeed[k] = &CM[lane * kCM + masked.At(4 + k, w0, r.dC[k])];
        }
        for (int k = 0; k < 8; ++k)
            taps.combTap[k] = &CM[static_cast<uint32_t>(k & 3) * kCM + masked.At(4 + (k & 3), w0, r.j[k])];
        run(taps, std::false_type());
    } else {
        run(masked, std::true_type());
    }
    mem.x1 = x1;
    mem.u1 = u1;
    mem.w = w0 - static_cast<uint32_t>(frames);
}

CN6fxDsp::tagLaneProc CN6fxREVDsp::LaneProc() const { return &CN6fxREVDsp::RunLanes; }

bool CN6fxREVDsp::LaneReady(long frames) const
{
    return m_iEventRead >= m_iEventCount && m_bDelaysFit && CN6fxREVLanes::BlockFits(*m_pBlock, frames);
}

void CN6fxREVDsp::processReplacingLanes(float** in, float** out, long frames, int channel)
{
    const tagN6fxJob job{ this, in, out, frames, channel };
    RunLanes(&job, 1);
}

void CN6fxREVDsp::RunLanes(const tagN6fxJob* jobs, int count)
{
    tagN6fxRevLane lanes[CN6fxREVLanes::kMaxLanes];
    int n = 0;
    long frames = 0;
    auto flush = [&] {
        if (n) CN6fxREVLanes::Run(lanes, n, frames);
        n = 0;
    };
    const bool reference = UsesReferenceRoutines();
    for (int k = 0; k < count; ++k) {
        const tagN6fxJob& job = jobs[k];
        CN6fxREVDsp* dsp = static_cast<CN6fxREVDsp*>(job.dsp);
        if (reference || !dsp->LaneReady(job.frames)) {
            dsp->processReplacingCPP(job.in, job.out, job.frames, job.channel);
            continue;
        }
        if (n == CN6fxREVLanes::kMaxLanes || (n && job.frames != frames)) flush();
        // Balance and switch are set directly, never as events: fixed for the block.
        const tagZ6idDspCommon& c = dsp->m_pRam->common;
        tagN6fxRevLane& lane = lanes[n++];
        lane.block = dsp->m_pBlock;
        lane.rings = &dsp->m_rings;
        lane.pd = dsp->m_pPD;
        lane.ap = dsp->m_pAP;
        lane.cm = dsp->m_pCM;
        lane.inL = job.in[job.channel];
        lane.inR = job.in[job.channel + 1];
        lane.outL = job.out[job.channel];
        lane.outR = job.out[job.channel + 1];
        lane.balance = c.iSwitchMask != 0 ? c.fBalanceL : 0.0f;
        frames = job.frames;
    }
    flush();
}
