/*
 * Runs a two-channel delay with feedback, computing both channels together in vector lanes.
 * ApplyTypeParameter posts delays, feedback, damping and shelving values as events on the per-type
 * block; processReplacingCPP cuts the buffer at each event and RenderSpan renders the piece
 * between with constant coefficients. The line is a ring of left/right frames written downwards,
 * so position plus delay is an older frame. Filter memories and the write position live in the
 * block and carry over from span to span.
 */
#include "engine/fx/CN6fxFIXDLY1Dsp.h"

#include "engine/fx/CN6fxDelaySection.h"
#include "engine/fx/CN6fxLanes.h"

#include <cstring>

namespace {
// Delays reach 15,626 samples: the first 16,384 frames hold everything that
// can be read before it is written again.
constexpr size_t kClearBytes = 16384 * 2 * sizeof(float);
static_assert(32768 * 2 * sizeof(float) <= tagZ6idDspRam::kDelayBytes);
}  // namespace

// Both leaves start from the same block.
const tagN6fxFixDlyRam CN6fxFIXDLY1Dsp::sm_mInitRamFixDly = {
    .aiDampOffset = { 1, 1 },
    .aiMask = { 32767, 32767, 32767, 32767 },
};

CN6fxFIXDLY1Dsp::CN6fxFIXDLY1Dsp(void* ram, long events, int type) : CN6fxTypeDsp(ram, events, type)
{
    m_pfnProcess = static_cast<tagProcessProc>(&CN6fxFIXDLY1Dsp::processReplacingCPP);
    SetInitRam(&sm_mInitRamFixDly, sizeof(tagN6fxFixDlyRam));
    // During construction the virtual call to SetDelayPtr made by BindMemory resolves to this
    // class's empty version, so a derived override is not reached from here and the read columns
    // stay 0 and 1.
    BindMemory();
}

CN6fxFIXDLY1Dsp::~CN6fxFIXDLY1Dsp() = default;

void CN6fxFIXDLY1Dsp::SetDelayPtr() {}

void CN6fxFIXDLY1Dsp::BindMemory()
{
    m_pBlock = reinterpret_cast<tagN6fxFixDlyRam*>(PerType());
    m_pLine = reinterpret_cast<float*>(Delay());
    SetDelayPtr();
}

void CN6fxFIXDLY1Dsp::Reset()
{
    CN6fxDsp::Reset();
    std::memset(m_pLine, 0, kClearBytes);
    tagN6fxFixDlyRam& r = *m_pBlock;
    for (int ch = 0; ch < 2; ++ch) r.x1[ch] = r.u1[ch] = r.h1[ch] = 0.0f;
    // Clearing only half the ring depends on restarting at 0: the first frame written is 0, the
    // next 32767, and so on downwards. The second sample at the longest delay reads frame (32767 +
    // 15626) & 32767 = 15625, inside the cleared half.
    r.w = 0;
}

void CN6fxFIXDLY1Dsp::ApplyTypeParameter(int p, int q, int sampleOffset)
{
    tagN6fxFixDlyRam& r = *m_pBlock;
    switch (p) {
    case 0:
    case 4: AddEventInt(sampleOffset, &r.aiDelay[p == 0 ? 0 : 1], CN6fxDelaySection::Samples(q)); break;
    case 2: {
        // Percent to gain, held below one in magnitude: 50 gives 0.5, while 100 is cut to
        // 0.998046875. Negative values feed back inverted.
        const float fb = Clamp(0.01f * static_cast<float>(q), -0.998046875f, 0.998046875f);
        AddEventFloat(sampleOffset, &r.fFeedback[0], fb);
        AddEventFloat(sampleOffset, &r.fFeedback[1], fb);
        break;
    }
    case 3:
        for (int ch = 0; ch < 2; ++ch) {
            AddEventFloat(sampleOffset, &r.A[ch], CN6fxDelaySection::DampA(q));
            AddEventFloat(sampleOffset, &r.B[ch], CN6fxDelaySection::DampB(q));
        }
        break;
    case 6: PostShelvingPair(true, q, r.zH, r.pH, r.sH, sampleOffset); break;
    case 7: PostShelvingPair(false, q, r.zL, r.pL, r.sL, sampleOffset); break;
    default: break;  // p1, p5: stored only
    }
}

void CN6fxFIXDLY1Dsp::processReplacingCPP(float** in, float** out, long frames, int channel)
{
    for (long i = 0; i < frames;) {
        // Events due at i must be applied first, since RenderSpan copies the block's coefficients
        // once and would not see a change within the span.
        DecodeEvent(i);
        const long next = NextEventTime(i, frames);
        float* const pin[2] = { in[channel] + i, in[channel + 1] + i };
        float* const pout[2] = { out[channel] + i, out[channel + 1] + i };
        RenderSpan(pin, pout, next - i);
        i = next;
    }
}

// Both channels side by side, each lane taking the scalar steps exactly:
// half the instructions, and the stage memories stay in registers.
void CN6fxFIXDLY1Dsp::RenderSpan(float* const* pin, float* const* pout, long frames)
{
    typedef CN6fxLanes::V4 V4;
    typedef CN6fxLanes L;
    tagN6fxFixDlyRam& r = *m_pBlock;
    float* const line = m_pLine;
    const int base[2] = { m_aiReadBase[0], m_aiReadBase[1] };
    const V4 b = L::Splat(SwitchOn() ? Common().fBalanceL : 0.0f);
    const V4 zL = L::Pair(r.zL[0], r.zL[1]), zH = L::Pair(r.zH[0], r.zH[1]);
    const V4 pL = L::Pair(r.pL[0], r.pL[1]), pH = L::Pair(r.pH[0], r.pH[1]);
    const V4 sL = L::Pair(r.sL[0], r.sL[1]), sH = L::Pair(r.sH[0], r.sH[1]);
    const V4 A = L::Pair(r.A[0], r.A[1]), B = L::Pair(r.B[0], r.B[1]);
    const V4 fb = L::Pair(r.fFeedback[0], r.fFeedback[1]);
    const uint32_t delay[2] = { static_cast<uint32_t>(r.aiDelay[0]), static_cast<uint32_t>(r.aiDelay[1]) };
    const uint32_t damp[2] = { static_cast<uint32_t>(r.aiDampOffset[0]), static_cast<uint32_t>(r.aiDampOffset[1]) };
    uint32_t w = r.w;
    V4 x1 = L::Pair(r.x1[0], r.x1[1]), u1 = L::Pair(r.u1[0], r.u1[1]), h1 = L::Pair(r.h1[0], r.h1[1]);

    for (long i = 0; i < frames; ++i) {
        const uint32_t pos = w & kMask;
        w -= 1;
        // Reads go through the base column for both the delay and the damping, whereas the writes
        // below keep lane 0 in column 0 and lane 1 in column 1.
        const auto at = [&](uint32_t offset, int ch) { return line[2 * ((pos + offset) & kMask) + base[ch]]; };
        const V4 x = L::Pair(ZapTiny(pin[0][i]), ZapTiny(pin[1][i]));
        // The two shelving stages of ShelvingPair.
        const V4 u = L::SettleKeepNaN((x + zL * x1) * sL + pL * u1);
        const V4 h = L::SettleKeepNaN((u + zH * u1) * sH + pH * h1);
        x1 = x;
        u1 = u;
        h1 = h;
        const V4 rd = L::Pair(at(delay[0], 0), at(delay[1], 1));
        // The fed-back sample is weighted by B here and again in the damping step; the fresh input
        // only there. The clamp bounds what can circulate.
        const V4 f = L::Clamp(L::Flush(h + B * (fb * rd)), -1.0f, 0.9999980926513672f);
        const V4 prev = L::Pair(at(damp[0], 0), at(damp[1], 1));
        const V4 s = L::SettleKeepNaN(f * B + A * prev);
        // With balance 0.5, delayed 0.1 and equalised 0.2 the mix is 0.15, times 4 gives 0.6;
        // results beyond 1 in magnitude are clamped.
        const V4 y = L::Mix(b, rd, h, 4.0f);
        line[2 * pos] = s[0];
        line[2 * pos + 1] = s[1];
        pout[0][i] = y[0];
        pout[1][i] = y[1];
    }
    // The next span, or the next call, resumes from these memories, so splitting the buffer leaves
    // the filters continuous.
    for (int ch = 0; ch < 2; ++ch) {
        r.x1[ch] = x1[ch];
        r.u1[ch] = u1[ch];
        r.h1[ch] = h1[ch];
    }
    r.w = w;
}
