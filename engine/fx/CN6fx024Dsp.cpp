/*
 * Mixes both inputs to mono, shelves the sum and writes it into a 16,384-sample ring that six
 * interpolated taps read at moving delays. The constructor installs the start block and binds
 * m_pBlock and m_pLine, which Reset, the parameter handler and the process routine dereference
 * without a check. Oscillator phases, filter memories and the write position live in that block,
 * so they carry over from one call to the next.
 */
#include "engine/fx/CN6fx024Dsp.h"

#include "engine/fx/CN6fxModTable.h"

#include <cstring>

namespace {
constexpr size_t kClearBytes = 4096 * sizeof(float);
}  // namespace

// The slow oscillator passes the table in about 8.4 s, the fast one in about
// 0.39 s; both read the two-hump waveform, so each sweeps twice per pass.
const tagN6fx024Ram CN6fx024Dsp::sm_mInitRamFx024 = {
    .afFastWeight = { 0.084f, 0.084f, 0.084f },
    .aiBaseL = { 466, 469, 312 },
    .aiBaseR = { 406, 529, 372 },
    .iMask = 16383,
    .fScale = 1.0f / 8192.0f,
    .iSlowIncrement = 4,
    .iFastIncrement = 86,
    .aiTapOffset = { 96, 0, 32 },
};

CN6fx024Dsp::CN6fx024Dsp(void* ram, long events) : CN6fxTypeDsp(ram, events, 24)
{
    m_pfnProcess = static_cast<tagProcessProc>(&CN6fx024Dsp::processReplacingCPP);
    SetInitRam(&sm_mInitRamFx024, sizeof(tagN6fx024Ram));
    BindMemory();
}

CN6fx024Dsp::~CN6fx024Dsp() = default;

void CN6fx024Dsp::BindMemory()
{
    m_pBlock = reinterpret_cast<tagN6fx024Ram*>(PerType());
    m_pLine = reinterpret_cast<float*>(Delay());
}

void CN6fx024Dsp::Reset()
{
    CN6fxDsp::Reset();
    // After a reset the write position starts at 0 and counts down, so early reads land in the low
    // entries cleared here; higher entries are written before the taps reach them.
    std::memset(m_pLine, 0, kClearBytes);
    tagN6fx024Ram& r = *m_pBlock;
    r.x1 = r.u1 = r.h1 = 0.0f;
    r.w = 0;
}

void CN6fx024Dsp::ApplyTypeParameter(int p, int q, int sampleOffset)
{
    tagN6fx024Ram& r = *m_pBlock;
    switch (p) {
    case 0:
        // A setting of 50 becomes a depth of 128 samples, the same for all three taps.
        for (int j = 0; j < 3; ++j) AddEventFloat(sampleOffset, &r.afDepth[j], static_cast<float>(q) * 0.01f * 256.0f);
        break;
    case 6: PostShelving(true, q, &r.zH, &r.pH, &r.sH, sampleOffset); break;
    case 7: PostShelving(false, q, &r.zL, &r.pL, &r.sL, sampleOffset); break;
    default: break;  // p1-p5: stored only
    }
}

void CN6fx024Dsp::processReplacingCPP(float** in, float** out, long frames, int channel)
{
    tagN6fx024Ram& r = *m_pBlock;
    float* const B = m_pLine;
    // This factor scales what enters the line, not the tap sums, so with the switch off the line
    // is fed silence and its remaining tail plays out beside the full dry signal.
    const float w = SwitchOn() ? Common().fBalanceL : 0.0f;
    const float gain = Common().afInputGain[0];

    ForEachFrame(in, out, frames, channel, [&](float xL, float xR, float& oL, float& oR) {
        const float u = (xL + xR) * w * gain;
        const float s2 = ShelvingPair(u, r.zL, r.pL, r.sL, r.zH, r.pH, r.sH, r.x1, r.u1, r.h1);

        r.uSlowPhase += static_cast<uint32_t>(r.iSlowIncrement);
        r.uFastPhase += static_cast<uint32_t>(r.iFastIncrement);
        const uint32_t ks = r.uSlowPhase >> CN6fxModTable::kPhaseShift;
        const uint32_t kf = r.uFastPhase >> CN6fxModTable::kPhaseShift;
        const float fs = static_cast<float>(r.uSlowPhase & CN6fxModTable::kFractionMask) * r.fScale;
        const float ff = static_cast<float>(r.uFastPhase & CN6fxModTable::kFractionMask) * r.fScale;
        const uint32_t q = r.w--;
        float sumL = 0.0f, sumR = 0.0f;
        for (int j = 0; j < 3; ++j) {
            // The offsets are whole table steps, so the fractions fs and ff hold for all three
            // taps.
            const uint32_t off = static_cast<uint32_t>(r.aiTapOffset[j]);
            const float vs = CN6fxModTable::Read(CN6fxModTable::kTwoHump, (ks + off) & CN6fxModTable::kStepMask, fs);
            const float vf = CN6fxModTable::Read(CN6fxModTable::kTwoHump, (kf + off) & CN6fxModTable::kStepMask, ff);
            const float m = (vf * r.afFastWeight[j] + vs) * r.afDepth[j];
            // The sweep is split for interpolation: m = 100.25 gives n = 100 and f = 0.25, so the
            // first left tap blends the samples 566 and 567 frames old at 3 to 1. A negative m
            // leaves n at 0, so no read comes nearer than its base delay.
            const int32_t n = m > 0.0f ? static_cast<int32_t>(m) : 0;
            const float f = m - static_cast<float>(n);
            const uint32_t at = q + static_cast<uint32_t>(n);
            const float l0 = B[(at + static_cast<uint32_t>(r.aiBaseL[j])) & kMask];
            const float l1 = B[(at + static_cast<uint32_t>(r.aiBaseL[j]) + 1) & kMask];
            const float r0 = B[(at + static_cast<uint32_t>(r.aiBaseR[j])) & kMask];
            const float r1 = B[(at + static_cast<uint32_t>(r.aiBaseR[j]) + 1) & kMask];
            sumL += l0 + f * (l1 - l0);
            sumR += r0 + f * (r1 - r0);
        }
        B[q & kMask] = s2;
        // Two scalar mixes, not CN6fxLanes: the sums come out of scalar taps
        // and the outputs go to two buffers, and the packing and unpacking a
        // lane mix needs each frame cost more here than the pair saved.
        oL = Flush(Clamp((1.0f - w) * xL + 4.0f * sumL, -1.0f, 1.0f));
        oR = Flush(Clamp((1.0f - w) * xR + 4.0f * sumR, -1.0f, 1.0f));
    });
}
