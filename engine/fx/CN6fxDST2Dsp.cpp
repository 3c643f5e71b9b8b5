/*
 * Sums both inputs to mono, bends the sum with a sixteenth-power curve, shelves it, and widens the
 * result by averaging it with a different tap of a short line for each output. There are two
 * renderers with the same arithmetic: a per-frame one that can take events, and a block one that
 * works in lanes of four and hands the call to the first when its conditions are not met. Both
 * leave the filter history and write position in the same fields, so calls may alternate between
 * them, and a change to one must be made in the other.
 */
#include "engine/fx/CN6fxDST2Dsp.h"

#include "engine/fx/CN6fxLanes.h"

#include <bit>
#include <cstring>

namespace {
constexpr size_t kLineBytes = 512 * sizeof(float);
constexpr float kClip = 0.998046875f;
constexpr float kTop = 0.9999980926513672f;
constexpr long kMaxBlock = 32;

typedef CN6fxLanes::V4 V4;
typedef CN6fxLanes::I4 I4;

// CN6fxDsp::Settle without a branch (the same value, NaN passing).
inline float SettleScalar(float x)
{
    const uint32_t bits = std::bit_cast<uint32_t>(x);
    // Floats near 0.01 are about 9.3e-10 apart, so adding and subtracting 0.01 turns 1e-10 into 0.
    // This relies on the compiler not cancelling the two constants.
    const float r = (std::bit_cast<float>(bits & 0x7FFFFFFFu) + 0.01f) - 0.01f;
    // A comparison with NaN is false, so NaN gets the all-ones mask and is kept.
    const uint32_t keep = r < kN6fxTailFloor ? 0u : ~0u;
    return std::bit_cast<float>(((std::bit_cast<uint32_t>(r)) | (bits & 0x80000000u)) & keep);
}

}  // namespace

CN6fxDST2Dsp::CN6fxDST2Dsp(void* ram, long events, int type, const tagN6fxDst2Ram* initRam)
    : CN6fxTypeDsp(ram, events, type)
{
    m_pfnProcess = static_cast<tagProcessProc>(&CN6fxDST2Dsp::processReplacingBlock);
    SetInitRam(initRam, sizeof(tagN6fxDst2Ram));
    BindMemory();
}

CN6fxDST2Dsp::~CN6fxDST2Dsp() = default;

void CN6fxDST2Dsp::BindMemory()
{
    m_pBlock = reinterpret_cast<tagN6fxDst2Ram*>(PerType());
    m_pLine = reinterpret_cast<float*>(Delay());
}

void CN6fxDST2Dsp::Reset()
{
    CN6fxDsp::Reset();
    std::memset(m_pLine, 0, kLineBytes);
    m_pBlock->fPrevIn = 0.0f;
    m_pBlock->fPrevOut = 0.0f;
    m_pBlock->w = 0;
}

float CN6fxDST2Dsp::DriveGain(int q)
{
    // 0 gives a gain of 1, 100 about 15.94 and -50 about 0.063. The clamp keeps 1 + e above zero,
    // so the fourth power cannot rise again for large negative settings.
    const float e = Clamp(static_cast<float>(q) * 0.01f * kClip, -kClip, kClip);
    const float g = 1.0f + e;
    return g * g * g * g;
}

void CN6fxDST2Dsp::ApplyTypeParameter(int p, int q, int sampleOffset)
{
    tagN6fxDst2Ram& r = *m_pBlock;
    switch (p) {
    case 2: AddEventFloat(sampleOffset, &r.fDrive, DriveGain(q)); break;
    case 3: AddEventFloat(sampleOffset, &r.fLevel, Clamp(static_cast<float>(q) * 0.01f, -kClip, kClip)); break;
    case 7: PostShelving(false, q, &r.fZero, &r.fPole, &r.fGain, sampleOffset); break;
    default: break;  // p0, p1, p4-p6: stored only
    }
}

void CN6fxDST2Dsp::processReplacingCPP(float** in, float** out, long frames, int channel)
{
    tagN6fxDst2Ram& r = *m_pBlock;
    float* const line = m_pLine;
    const float w = SwitchOn() ? Common().fBalanceL : 0.0f;
    // The dry part is weighted against the largest value below 1.
    const float dry = kTop - w;

    ForEachFrame(in, out, frames, channel, [&](float xL, float xR, float& oL, float& oR) {
        // The balance acts ahead of the curve, so lowering it makes the sound less distorted as
        // well as quieter.
        const float x = Clamp(w * (xL + xR) * r.fDrive, -1.0f, kTop);
        const float sign = x >= 0.0f ? 1.0f : -1.0f;
        // 0.999 x (1 - (1 - 0.998 |x|)^16): a slope of about 16 near zero,
        // flattening towards 0.999.
        float t = 1.0f + r.fB * std::fabs(x * r.fA);
        // Four squarings make the sixteenth power. For x = 0.1 the base is about 0.9, its power
        // about 0.186 and the curve's value about 0.81.
        t *= t;
        t *= t;
        t *= t;
        t *= t;
        const float y = (r.fB * t + r.fA) * sign * r.fLevel;
        const float q = Settle((y + r.fPrevIn * r.fZero) * r.fGain + r.fPrevOut * r.fPole);
        r.fPrevIn = y;
        r.fPrevOut = q;
        const float m = Flush(q * 0.5f);
        const uint32_t pos = r.w--;
        // Both taps are read before this frame's sample is stored, so they return earlier sound.
        const float l = line[(pos + static_cast<uint32_t>(r.aiSpread[0])) & kMask];
        const float rr = line[(pos + static_cast<uint32_t>(r.aiSpread[1])) & kMask];
        line[pos & kMask] = m;
        const float wetL = Clamp(Flush((l + m) * 0.5f), -1.0f, kTop);
        const float wetR = Clamp(Flush((rr + m) * 0.5f), -1.0f, kTop);
        oL = Flush(Clamp(xL * dry + wetL, -1.0f, kTop));
        oR = Flush(Clamp(xR * dry + wetR, -1.0f, kTop));
    });
}

void CN6fxDST2Dsp::processReplacingBlock(float** in, float** out, long frames, int channel)
{
    tagN6fxDst2Ram& r = *m_pBlock;
    // Events still pending need decoding between samples, which the block path does not do. More
    // than 32 frames would overrun its local arrays, and a count that is no multiple of 4 does not
    // fill the lanes. The spread taps must also keep a block's length from both ends of the line:
    // with 32 frames, distances 32 to 480 qualify.
    if (UsesReferenceRoutines() || m_iEventRead < m_iEventCount || frames > kMaxBlock || (frames & 3) != 0 ||
        r.aiSpread[0] < frames || r.aiSpread[1] < frames || r.aiSpread[0] > 512 - frames ||
        r.aiSpread[1] > 512 - frames) {
        processReplacingCPP(in, out, frames, channel);
        return;
    }
    using L = CN6fxLanes;
    float* const inL = in[channel];
    float* const inR = in[channel + 1];
    float* const outL = out[channel];
    float* const outR = out[channel + 1];
    const float w = SwitchOn() ? Common().fBalanceL : 0.0f;
    const float dry = kTop - w;
    const float zero = r.fZero, gain = r.fGain, pole = r.fPole, a = r.fA, b = r.fB;
    const float drive = r.fDrive, level = r.fLevel;

    // The curve and the shelf's input term of every sample (the shelf's zero
    // reaches one sample back).
    alignas(16) float xl[kMaxBlock], xr[kMaxBlock], y[kMaxBlock + 1], term[kMaxBlock];
    // y is shifted by one place: y[i + 1] belongs to sample i, and y[0] carries the last curve
    // value of the previous call.
    y[0] = r.fPrevIn;
    for (long i = 0; i < frames; i += 4) {
        const V4 left = L::Zap(L::Load(inL + i));
        const V4 right = L::Zap(L::Load(inR + i));
        // The caller's input buffers are changed here. The local copies hold the dry signal for
        // the final mix, even where an output buffer shares memory with an input.
        L::Store(inL + i, left);
        L::Store(inR + i, right);
        L::Store(xl + i, left);
        L::Store(xr + i, right);
        const V4 x = L::Clamp(w * (left + right) * drive, -1.0f, kTop);
        const V4 sign = x >= 0.0f ? L::Splat(1.0f) : L::Splat(-1.0f);
        const I4 absBits = std::bit_cast<I4>(x * a) & 0x7FFFFFFF;
        V4 t = 1.0f + b * std::bit_cast<V4>(absBits);
        t *= t;
        t *= t;
        t *= t;
        t *= t;
        L::Store(y + 1 + i, (b * t + a) * sign * level);
    }
    // Loading from y + i gives each lane its previous sample. This part of the shelf needs no
    // earlier output, so it can run four at a time.
    for (long i = 0; i < frames; i += 4) L::Store(term + i, (L::Load(y + 1 + i) + L::Load(y + i) * zero) * gain);

    // The shelf's recursion and the spread line, sample by sample.
    alignas(16) float m[kMaxBlock], spreadL[kMaxBlock], spreadR[kMaxBlock];
    float q = r.fPrevOut;
    float* const line = m_pLine;
    const uint32_t w0 = r.w;
    const uint32_t dl = static_cast<uint32_t>(r.aiSpread[0]);
    const uint32_t dr = static_cast<uint32_t>(r.aiSpread[1]);
    // Each result needs the one before, so this stays scalar. q keeps the value before halving,
    // which is what the next call's recursion expects; the halving follows in a separate pass.
    for (long i = 0; i < frames; ++i) q = m[i] = SettleScalar(term[i] + q * pole);
    for (long i = 0; i < frames; i += 4) L::Store(m + i, L::Flush(L::Load(m + i) * 0.5f));
    for (long i = 0; i < frames; ++i) {
        const uint32_t pos = w0 - static_cast<uint32_t>(i);
        spreadL[i] = line[(pos + dl) & kMask];
        spreadR[i] = line[(pos + dr) & kMask];
        line[pos & kMask] = m[i];
    }
    // With 32 frames this is y[32], the curve value of sample 31.
    r.fPrevIn = y[frames];
    r.fPrevOut = q;
    // Equals one decrement per frame, as in the per-frame renderer.
    r.w = w0 - static_cast<uint32_t>(frames);

    for (long i = 0; i < frames; i += 4) {
        const V4 mv = L::Load(m + i);
        const V4 wetL = L::Clamp(L::Flush((L::Load(spreadL + i) + mv) * 0.5f), -1.0f, kTop);
        const V4 wetR = L::Clamp(L::Flush((L::Load(spreadR + i) + mv) * 0.5f), -1.0f, kTop);
        L::Store(outL + i, L::Flush(L::Clamp(L::Load(xl + i) * dry + wetL, -1.0f, kTop)));
        L::Store(outR + i, L::Flush(L::Clamp(L::Load(xr + i) * dry + wetR, -1.0f, kTop)));
    }
}
