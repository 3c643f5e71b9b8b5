/*
 * Sends the left channel through the delay section and the right one through a mono reverb whose
 * three circular lines share one falling write counter. Each frame filters the balance-scaled
 * right input into the input line and takes a delayed feed and two early taps from it. The feed
 * passes the first and third allpass into four damped combs, and their weighted sum passes the
 * second allpass to the output. Parameters post coefficients and tap distances as events, and each
 * frame reads them afresh.
 */
#include "engine/fx/CN6fxDLYRVBDsp.h"

#include <cstring>

namespace {
constexpr size_t kInputBytes = 16384 * sizeof(float);
constexpr size_t kAllpassBytes = 1024 * 4 * sizeof(float);
constexpr size_t kCombBytes = 4096 * 4 * sizeof(float);
constexpr size_t kDelayBytes = CN6fxDelaySection::kLineLength * sizeof(float);
static_assert(kInputBytes + kAllpassBytes + kCombBytes + kDelayBytes <= tagZ6idDspRam::kDelayBytes);
constexpr float kTop = 0.9999980926513672f;
}  // namespace

CN6fxDLYRVBDsp::CN6fxDLYRVBDsp(void* ram, long events, const tagLeaf& leaf) : CN6fxComboDsp(ram, events, leaf.type)
{
    m_pfnProcess = static_cast<tagProcessProc>(&CN6fxDLYRVBDsp::processReplacingCPP);
    SetInitRam(leaf.pInitRam, sizeof(tagN6fxDlyRvbRam));
    m_pRTTable = leaf.pRTTable;
    m_pHDTable = leaf.pHDTable;
    std::memcpy(m_afOffset, leaf.afOffset, sizeof m_afOffset);
    BindMemory();
}

CN6fxDLYRVBDsp::~CN6fxDLYRVBDsp() = default;

void CN6fxDLYRVBDsp::BindMemory()
{
    m_pBlock = reinterpret_cast<tagN6fxDlyRvbRam*>(PerType());
    uint8_t* d = Delay();
    // The four lines lie back to back, starting at bytes 0, 65,536, 81,920 and 147,456. A changed
    // size moves the lines behind it.
    m_pInput = reinterpret_cast<float*>(d);
    m_pAllpass = reinterpret_cast<float(*)[4]>(d + kInputBytes);
    m_pComb = reinterpret_cast<float(*)[4]>(d + kInputBytes + kAllpassBytes);
    m_pDelay = reinterpret_cast<float*>(d + kInputBytes + kAllpassBytes + kCombBytes);
    SetComboFields(m_pBlock->afBalance, &m_pBlock->section);
}

void CN6fxDLYRVBDsp::Reset()
{
    CN6fxDsp::Reset();
    std::memset(m_pInput, 0, kInputBytes);
    std::memset(m_pAllpass, 0, kAllpassBytes);
    std::memset(m_pComb, 0, kCombBytes);
    std::memset(m_pDelay, 0, kDelayBytes);
    tagN6fxDlyRvbRam& r = *m_pBlock;
    // The second filter stage has no field here: its history is the last entry of the input line,
    // cleared above.
    r.fPrevIn = r.fPrevS1 = 0.0f;
    r.wReverb = r.wDelay = 0;
}

void CN6fxDLYRVBDsp::ApplyRightParameter(int p, int q, int sampleOffset)
{
    tagN6fxDlyRvbRam& r = *m_pBlock;
    switch (p) {
    case 4: {
        // Keeps the index inside the table: 120 reads entry 97.
        const int n = q < 0 ? 0 : (q >= kRTEntries ? kRTEntries - 1 : q);
        // Negated to cancel the negative sign of b, so that a positive table entry gives a comb
        // loop of positive gain.
        for (int k = 0; k < 4; ++k) AddEventFloat(sampleOffset, &r.f[k], -m_pRTTable[k][n]);
        break;
    }
    case 6: {
        const int n = q < 0 ? 0 : (q >= kHDEntries ? kHDEntries - 1 : q);
        for (int k = 0; k < 4; ++k) {
            const float a = m_pHDTable[k][n];
            AddEventFloat(sampleOffset, &r.a[k], a);
            // Ties the input weight to the damping: a = 0.5 gives b of about -0.482. For a from 0
            // to 0.998 the damping filter's steady gain, b / (1 - a), stays below 0.967 in size,
            // so more damping does not lift the loop gain.
            AddEventFloat(sampleOffset, &r.b[k], -0.966796875f * (0.998046875f - a));
        }
        break;
    }
    case 7: {
        // 10 gives 312 samples. The same shift goes to the feed and both early taps, so their
        // spacing does not change with the pre-delay.
        const int32_t P = static_cast<int32_t>(31.25f * static_cast<float>(q));
        AddEventInt(sampleOffset, &r.iFeed, P + static_cast<int32_t>(m_afOffset[0]) + 6);
        AddEventInt(sampleOffset, &r.aiEarly[0], P + static_cast<int32_t>(m_afOffset[1]) + 6);
        AddEventInt(sampleOffset, &r.aiEarly[1], P + static_cast<int32_t>(m_afOffset[2]) + 6);
        break;
    }
    default: break;  // p5: stored only
    }
}

void CN6fxDLYRVBDsp::processReplacingCPP(float** in, float** out, long frames, int channel)
{
    tagN6fxDlyRvbRam& r = *m_pBlock;
    float* const I = m_pInput;
    float(*const A)[4] = m_pAllpass;
    float(*const K)[4] = m_pComb;

    ForEachFrame(in, out, frames, channel, [&](float xL, float xR, float& oL, float& oR) {
        const float wL = BalanceL();
        const float wR = BalanceR();
        // Scaling the input rather than the output lets a tail already in the lines ring out after
        // the balance or the switch goes to 0.
        const float u = xR * wR;
        // One counter serves lines of different lengths, because each read and write applies its
        // own line's mask.
        const uint32_t q = r.wReverb--;

        // Input filters into the input line.
        const float s1 = Settle((u + r.fPrevIn * r.zero1) * r.gain1 + r.fPrevS1 * r.pole1);
        const float s2 = Settle((s1 + r.fPrevS1 * r.zero2) * r.gain2
                                + I[(q + static_cast<uint32_t>(r.iRecursion)) & kInputMask] * r.pole2);
        r.fPrevIn = u;
        r.fPrevS1 = s1;
        I[q & kInputMask] = s2;

        const float t = I[(q + static_cast<uint32_t>(r.iFeed)) & kInputMask] * r.fFeedGain;
        const float e1 = I[(q + static_cast<uint32_t>(r.aiEarly[0])) & kInputMask];
        const float e2 = I[(q + static_cast<uint32_t>(r.aiEarly[1])) & kInputMask];

        // Allpasses and combs.
        float ap[3];
        // Read before this frame's row is written, as the outputs are needed to compute what goes
        // into it.
        for (int k = 0; k < 3; ++k) ap[k] = A[(q + static_cast<uint32_t>(r.aiAllpass[k])) & kAllpassMask][k];
        float* const row = A[q & kAllpassMask];
        const float h0 = Settle(t - r.k[0] * ap[0]);
        row[0] = h0;
        float sum = 0.0f;
        // Taps the combs before they are fed below, so the second allpass gets sound from earlier
        // frames.
        for (int k = 0; k < 4; ++k) sum += r.c[k] * K[(q + static_cast<uint32_t>(r.aiCombTap[k])) & kCombMask][k];
        const float h1 = Settle(sum - r.k[1] * ap[1]);
        row[1] = h1;
        const float h2 = Settle(r.k[0] * h0 + ap[0] - r.k[2] * ap[2]);
        row[2] = h2;
        const float z = r.k[2] * h2 + ap[2];
        float* const comb = K[q & kCombMask];
        // The row written one frame ago is the state of each comb's one-pole damping filter.
        const float* const prev = K[(q + 1) & kCombMask];
        for (int k = 0; k < 4; ++k) {
            const float v = Clamp(K[(q + static_cast<uint32_t>(r.aiComb[k])) & kCombMask][k] * r.f[k] + z, -1.0f, kTop);
            comb[k] = Settle(v * r.b[k] + prev[k] * r.a[k]);
        }
        const float rev = r.g1 * e1 + r.g2 * e2 + r.k[1] * h1 + ap[1];

        const float d = CN6fxDelaySection::Run(r.section, m_pDelay, r.wDelay--, xL);
        oL = CN6fxDelaySection::Mix(wL, d, xL);
        // The right balance scales what enters the reverb and the dry part.
        oR = Flush(Clamp((1.0f - wR) * xR + rev, -1.0f, 1.0f));
    });
}
