/*
 * Imitates a rotating horn and drum loudspeaker: the mono input sum is split into a high and a low
 * band, which pass through two delay lines read at delays swept by the rotor phases. The results
 * go as pairs into a third ring, where fixed taps of mixed sign form left and right. The parameter
 * handler posts depths and target speeds as events, and the process routine moves the actual
 * speeds gradually to those targets. BindMemory must come before any use of the block or the
 * rings, since its pointers are used unchecked.
 */
#include "engine/fx/CN6fx025Dsp.h"

#include "engine/fx/CN6fxModTable.h"
#include "plugin/CParameter.h"

#include <cstring>

namespace {
constexpr size_t kLineBytes = 1024 * sizeof(float);
constexpr float kPole = -0.966796875f;
constexpr float kNear = 0.998046875f;
constexpr float kTop = 0.9999980926513672f;
}  // namespace

const tagN6fx025Ram CN6fx025Dsp::sm_mInitRamFx = {
    .z1 = -0.998046875f,
    .z2 = 0.998046875f,
    .p1 = -0.966793478f,
    .p2 = 0.907997012f,
    .p3 = -0.966793478f,
    .z3 = -0.998046875f,
    .gain1 = 0.975f,
    .gain2 = 0.045f,
    .iHornRecursion = 1,
    .iHornDirect = 2,
    .iHornBase = 502,
    .iDrumBase = 286,
    .aiMask = { 1023, 1023, 1023, 1023 },
    .aiHornL = { 210, 611, 10 },
    .aiHornR = { 143, 607, 10 },
    .aiDrumL = { 100, 539 },
    .aiDrumR = { 180, 498 },
    .fHornGain = 0.5f,
    .fHornGainNeg = -0.5f,
    .fDrumGain = 0.7f,
    .fDrumGainNeg = -0.7f,
    .iHornReload = 162,
    .iDrumReload = 1219,
    .fScale = 1.0f / 8192.0f,
};

// An increment i turns a rotor at i x 31250 / 2^20 turns a second: 24 is
// 0.715 Hz, 221 is 6.59 Hz.
const uint32_t CN6fx025Dsp::sm_aiHornSpeedTable025[2][21] = {
    { 16, 17, 17, 18, 19, 20, 21, 22, 23, 23, 24, 25, 26, 27, 28, 29, 30, 30, 31, 32, 33 },
    { 132, 141, 150, 159, 168, 177, 186, 194, 203, 212, 221, 230, 239, 248, 256, 265, 274, 283, 292, 301, 310 },
};

CN6fx025Dsp::CN6fx025Dsp(void* ram, long events) : CN6fxTypeDsp(ram, events, 25)
{
    m_pfnProcess = static_cast<tagProcessProc>(&CN6fx025Dsp::processReplacingCPP);
    SetInitRam(&sm_mInitRamFx, sizeof(tagN6fx025Ram));
    BindMemory();
    CN6fx025Dsp::InitParameters();
}

CN6fx025Dsp::~CN6fx025Dsp() = default;

void CN6fx025Dsp::InitParameters()
{
    Common().afInputGain[0] = 0.5f;
    Common().afInputGain[1] = 0.5f;
    // PostTargets needs both the ratio and the speed switch, so these defaults serve until each
    // parameter has been sent.
    m_iRatio = Setting(2).iDefault;
    m_iFast = Setting(7).iDefault;
}

void CN6fx025Dsp::BindMemory()
{
    m_pBlock = reinterpret_cast<tagN6fx025Ram*>(PerType());
    m_pHorn = reinterpret_cast<float*>(Delay());
    m_pDrum = reinterpret_cast<float*>(Delay() + kLineBytes);
    // Horn and drum take one kLineBytes each and the 1,024 pickup pairs take two, 16,384 bytes in
    // all.
    m_pPickup = reinterpret_cast<float(*)[2]>(Delay() + 2 * kLineBytes);
}

void CN6fx025Dsp::Reset()
{
    CN6fxDsp::Reset();
    std::memset(m_pHorn, 0, kLineBytes);
    std::memset(m_pDrum, 0, kLineBytes);
    std::memset(m_pPickup, 0, 2 * kLineBytes);
    tagN6fx025Ram& r = *m_pBlock;
    r.fPrevIn = r.fPrevHi = r.fPrevLo = 0.0f;
    r.fHornState = 0.0f;
    r.wHorn = r.wDrum = r.wPickup = 0;
}

void CN6fx025Dsp::PostTargets(int sampleOffset)
{
    tagN6fx025Ram& r = *m_pBlock;
    const int row = m_iFast != 0 ? 1 : 0;
    // Ratios from -10 to 10 map to columns 0 to 20, and values outside are held at the ends; ratio
    // 0 on the slow row picks 24.
    const int column = (m_iRatio < -10 ? -10 : (m_iRatio > 10 ? 10 : m_iRatio)) + 10;
    AddEventInt(sampleOffset, &r.uHornTarget, static_cast<long>(sm_aiHornSpeedTable025[row][column]));
    AddEventInt(sampleOffset, &r.uDrumTarget, static_cast<long>(row ? kDrumFast : kDrumSlow));
}

void CN6fx025Dsp::ApplyTypeParameter(int p, int q, int sampleOffset)
{
    tagN6fx025Ram& r = *m_pBlock;
    switch (p) {
    case 0: {
        const float d = CParameter::Regulate(static_cast<float>(q), 0.0f, 99.0f);
        // At d = 0 the tone recursion, the level swing and both delay sweeps vanish together,
        // leaving the fixed base delays.
        AddEventFloat(sampleOffset, &r.fToneDepth, 0.999f * d);
        AddEventFloat(sampleOffset, &r.fLevelDepth, 0.9992f * d);
        AddEventFloat(sampleOffset, &r.fHornSweep, 0.5f * 96.0f * d);
        AddEventFloat(sampleOffset, &r.fDrumSweep, 40.96f * d);
        break;
    }
    case 2:
        m_iRatio = q;
        PostTargets(sampleOffset);
        break;
    case 7:
        m_iFast = q;
        PostTargets(sampleOffset);
        break;
    default: break;  // p1, p3-p6: stored only
    }
}

namespace {

// One speed step towards the target every `reload` samples.
inline void StepRotor(int32_t& count, int32_t reload, uint32_t& speed, uint32_t target)
{
    // With the horn's reload of 162, going from 24 to 221 takes 197 steps or 31,914 samples, about
    // 1.02 s at 31,250 samples a second. Steps of 1 cannot overshoot the target.
    if (--count < 1) {
        count = reload;
        if (speed < target)
            ++speed;
        else if (speed > target)
            --speed;
    }
}

}  // namespace

void CN6fx025Dsp::processReplacingCPP(float** in, float** out, long frames, int channel)
{
    tagN6fx025Ram& r = *m_pBlock;
    float* const H = m_pHorn;
    float* const D = m_pDrum;
    float(*const P)[2] = m_pPickup;
    const float w = SwitchOn() ? Common().fBalanceL : 0.0f;
    const float gain = Common().afInputGain[0];

    ForEachFrame(in, out, frames, channel, [&](float xL, float xR, float& oL, float& oR) {
        const float u = gain * (xL + xR);

        StepRotor(r.iHornCount, r.iHornReload, r.uHornSpeed, r.uHornTarget);
        r.uHornPhase += r.uHornSpeed;
        StepRotor(r.iDrumCount, r.iDrumReload, r.uDrumSpeed, r.uDrumTarget);
        r.uDrumPhase += r.uDrumSpeed;
        const float Lh = CN6fxModTable::Read(CN6fxModTable::kSmooth, CN6fxModTable::Step(r.uHornPhase),
                                             static_cast<float>(r.uHornPhase & CN6fxModTable::kFractionMask) * r.fScale);
        const float Ld = CN6fxModTable::Read(CN6fxModTable::kSmooth, CN6fxModTable::Step(r.uDrumPhase),
                                             static_cast<float>(r.uDrumPhase & CN6fxModTable::kFractionMask) * r.fScale);

        // Crossover.
        const float prevHi = r.fPrevHi;
        // Saved before the update below, because the drum filter further down needs the previous
        // low-band sample too.
        const float prevLo = r.fPrevLo;
        // kPole times p1 is about +0.935, so the feedback is positive although both factors are
        // negative. The band itself comes out inverted, and the second use of kPole in the horn
        // stage turns the sign back.
        const float hi = Settle(kPole * (r.gain1 * (u + r.fPrevIn * r.z1) + prevHi * r.p1));
        const float lo = Settle(r.gain2 * (u + r.fPrevIn * r.z2) + prevLo * r.p2);
        r.fPrevIn = u;
        r.fPrevHi = hi;
        r.fPrevLo = lo;

        // Horn: filtered into its line, read at the swept point, its tone
        // and level following the rotation.
        const uint32_t j = r.wHorn--;
        // The ring doubles as filter memory: with iHornRecursion at 1 this reads the preceding
        // output, so v must be stored unswept and after this read.
        const float v = Settle(kPole * (hi + prevHi * r.z3 + H[(j + static_cast<uint32_t>(r.iHornRecursion)) & kMask] * r.p3));
        H[j & kMask] = v;
        const float mh = Lh * r.fHornSweep;
        // For mh = 20.25 the read lies 522 samples back and goes a quarter of the way towards
        // sample 523.
        const int32_t nh = mh > 0.0f ? static_cast<int32_t>(mh) : 0;
        const float fh = mh - static_cast<float>(nh);
        const uint32_t hb = j + static_cast<uint32_t>(nh + r.iHornBase);
        const float s = H[hb & kMask] + fh * (H[(hb + 1) & kMask] - H[hb & kMask]);
        // A one-pole low-pass whose feedback follows the rotation. Feedback a raises the
        // low-frequency gain to about 1 / (1 - a), and the level factor below nearly cancels that:
        // with Lh times d at 0.5 the two are about 2 and 0.5.
        const float g = Settle(r.fHornState * (Lh * r.fToneDepth)
                               + kNear * (kNear * H[(j + static_cast<uint32_t>(r.iHornDirect)) & kMask] + s));
        r.fHornState = g;
        const float horn = g - g * (Lh * r.fLevelDepth);

        // Drum.
        const uint32_t k = r.wDrum--;
        const float dw = Settle(kNear * lo + prevLo);
        const float md = Ld * r.fDrumSweep;
        const int32_t nd = md > 0.0f ? static_cast<int32_t>(md) : 0;
        const float fd = md - static_cast<float>(nd);
        const uint32_t db = k + static_cast<uint32_t>(nd + r.iDrumBase);
        const float drum = D[db & kMask] + fd * (D[(db + 1) & kMask] - D[db & kMask]) + kNear * lo;
        D[k & kMask] = dw;

        // Pickups, read before this sample's record is written.
        const uint32_t p = r.wPickup--;
        auto hp = [&](int32_t t) { return P[(p + static_cast<uint32_t>(t)) & kMask][0]; };
        auto dp = [&](int32_t t) { return P[(p + static_cast<uint32_t>(t)) & kMask][1]; };
        // The right side uses the reverse signs, even for the horn tap both share at 10 samples,
        // so the outputs differ although the source is mono.
        const float left = Clamp(Flush(r.fHornGain * hp(r.aiHornL[0]) + r.fHornGainNeg * hp(r.aiHornL[1])
                                       + r.fHornGain * hp(r.aiHornL[2]) + r.fDrumGain * dp(r.aiDrumL[0])
                                       + r.fDrumGainNeg * dp(r.aiDrumL[1])),
                                 -1.0f, kTop);
        const float right = Clamp(Flush(r.fHornGainNeg * hp(r.aiHornR[0]) + r.fHornGain * hp(r.aiHornR[1])
                                        + r.fHornGainNeg * hp(r.aiHornR[2]) + r.fDrumGainNeg * dp(r.aiDrumR[0])
                                        + r.fDrumGain * dp(r.aiDrumR[1])),
                                  -1.0f, kTop);
        P[p & kMask][0] = Settle(horn);
        P[p & kMask][1] = Settle(drum);

        // The balance acts on the output and not on the input, so rotors and rings keep running
        // with the switch off, ready for a return without a gap.
        oL = Flush(Clamp(w * (left - xL) + xL, -1.0f, 1.0f));
        oR = Flush(Clamp(w * (right - xR) + xR, -1.0f, 1.0f));
    });
}
