#include "engine/fx/CN6fxFIXDLY1Dsp.h"

#include "engine/fx/CN6fxDelaySection.h"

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
    r.w = 0;
}

void CN6fxFIXDLY1Dsp::ApplyTypeParameter(int p, int q, int sampleOffset)
{
    tagN6fxFixDlyRam& r = *m_pBlock;
    switch (p) {
    case 0:
    case 4: AddEventInt(sampleOffset, &r.aiDelay[p == 0 ? 0 : 1], CN6fxDelaySection::Samples(q)); break;
    case 2: {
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
    tagN6fxFixDlyRam& r = *m_pBlock;
    float* const line = m_pLine;
    const int base[2] = { m_aiReadBase[0], m_aiReadBase[1] };
    float* const pin[2] = { in[channel], in[channel + 1] };
    float* const pout[2] = { out[channel], out[channel + 1] };
    const float b = SwitchOn() ? Common().fBalanceL : 0.0f;
    uint32_t w = r.w;
    // The stage memories stay in registers through the block: no event
    // writes them, and each sample's depends on the last one's.
    float x1[2] = { r.x1[0], r.x1[1] }, u1[2] = { r.u1[0], r.u1[1] }, h1[2] = { r.h1[0], r.h1[1] };

    for (long i = 0; i < frames; ++i) {
        DecodeEvent(i);
        const uint32_t pos = w & kMask;
        w -= 1;
        float s[2], y[2];
        for (int ch = 0; ch < 2; ++ch) {
            const float h = ShelvingPair(ZapTiny(pin[ch][i]), r.zL[ch], r.pL[ch], r.sL[ch], r.zH[ch], r.pH[ch],
                                         r.sH[ch], x1[ch], u1[ch], h1[ch]);
            const float rd = line[2 * ((pos + static_cast<uint32_t>(r.aiDelay[ch])) & kMask) + base[ch]];
            const float f = Clamp(Flush(h + r.B[ch] * (r.fFeedback[ch] * rd)), -1.0f, 0.9999980926513672f);
            const float prev = line[2 * ((pos + static_cast<uint32_t>(r.aiDampOffset[ch])) & kMask) + base[ch]];
            s[ch] = Settle(f * r.B[ch] + r.A[ch] * prev);
            y[ch] = Flush(Clamp((h + b * (rd - h)) * 4.0f, -1.0f, 1.0f));
        }
        line[2 * pos] = s[0];
        line[2 * pos + 1] = s[1];
        pout[0][i] = y[0];
        pout[1][i] = y[1];
    }
    for (int ch = 0; ch < 2; ++ch) {
        r.x1[ch] = x1[ch];
        r.u1[ch] = u1[ch];
        r.h1[ch] = h1[ch];
    }
    r.w = w;
}
