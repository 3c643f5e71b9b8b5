/*
 * Sends the left input through the shared delay section and the right input through a tap sum
 * followed by three allpasses in series. Parameter changes are posted as timed events, and
 * processReplacingCPP cuts the block where the next one falls due, so RenderSegment can work with
 * constant settings. The three buffers lie back to back in one delay memory, laid out by
 * BindMemory. Write positions count down, so adding a delay to a position reaches an older sample.
 */
#include "engine/fx/CN6fx028Dsp.h"

#include "engine/fx/CN6fxERDsp.h"

#include <cstring>

namespace {
// The buffers take 131,072 + 16,384 + 65,536 = 212,992 bytes. BindMemory derives its offsets from
// these sizes and Reset clears by them, so a new buffer length has to be entered here as well as
// in the masks.
constexpr size_t kLineBytes = 32768 * sizeof(float);
constexpr size_t kAllpassBytes = 1024 * 4 * sizeof(float);
constexpr size_t kDelayBytes = CN6fxDelaySection::kLineLength * sizeof(float);
static_assert(kLineBytes + kAllpassBytes + kDelayBytes <= tagZ6idDspRam::kDelayBytes);
}  // namespace

// The tap gains of "Early Ref 1".
const tagN6fx028Ram CN6fx028Dsp::sm_mInitRamFx = {
    .k = { -0.7f, -0.7f, -0.7124f, -0.7f },
    .afTapGain = { 0.64935f, -0.64935f, -0.6435f, -0.6435f, 0.6435f, -0.637f, -0.624f, 0.611f, 0.598f,
                   -0.585f, 0.572f, 0.559f, -0.546f, 0.559f, 0.572f, -0.585f, 0.598f, 0.611f,
                   -0.624f, 0.637f, -0.64935f, -0.6435f, 0.64935f, -0.64935f, 0.64935f },
    .iLineMask = 32767,
    .aiAllpassMask = { 1023, 1023, 1023, 1023 },
    .iDelayMask = 16383,
    .afBalance = { 0.3f, 0.4f },
};

CN6fx028Dsp::CN6fx028Dsp(void* ram, long events) : CN6fxComboDsp(ram, events, 28)
{
    m_pfnProcess = static_cast<tagProcessProc>(&CN6fx028Dsp::processReplacingCPP);
    SetInitRam(&sm_mInitRamFx, sizeof(tagN6fx028Ram));
    BindMemory();
    CN6fx028Dsp::InitParameters();
}

CN6fx028Dsp::~CN6fx028Dsp() = default;

void CN6fx028Dsp::InitParameters()
{
    CN6fxComboDsp::InitParameters();
    // Each tap delay depends on both times together, so both are kept as members: a change of one
    // is combined with the last value of the other.
    m_fTime = static_cast<float>(Setting(4).iDefault);
    m_fPreDelay = static_cast<float>(Setting(5).iDefault);
}

void CN6fx028Dsp::BindMemory()
{
    m_pBlock = reinterpret_cast<tagN6fx028Ram*>(PerType());
    m_pLine = reinterpret_cast<float*>(Delay());
    m_pAllpass = reinterpret_cast<float(*)[4]>(Delay() + kLineBytes);
    m_pDelay = reinterpret_cast<float*>(Delay() + kLineBytes + kAllpassBytes);
    SetComboFields(m_pBlock->afBalance, &m_pBlock->section);
}

void CN6fx028Dsp::Reset()
{
    CN6fxDsp::Reset();
    std::memset(m_pLine, 0, kLineBytes);
    std::memset(m_pAllpass, 0, kAllpassBytes);
    std::memset(m_pDelay, 0, kDelayBytes);
    m_pBlock->wReflection = 0;
    m_pBlock->wDelay = 0;
}

void CN6fx028Dsp::CalcPreDelay(int sampleOffset)
{
    for (int k = 0; k < kTaps; ++k)
        AddEventInt(sampleOffset, &m_pBlock->aiTapDelay[k], CN6fxERDsp::TapDelay(k, m_fTime, m_fPreDelay));
}

void CN6fx028Dsp::ApplyRightParameter(int p, int q, int sampleOffset)
{
    switch (p) {
    case 4:
        m_fTime = static_cast<float>(q);
        CalcPreDelay(sampleOffset);
        for (int k = 0; k < 4; ++k) AddEventInt(sampleOffset, &m_pBlock->ad[k], CN6fxERDsp::AllpassDelay(k, m_fTime));
        break;
    case 5:
        m_fPreDelay = static_cast<float>(q);
        CalcPreDelay(sampleOffset);
        break;
    default: break;  // p6, p7: stored only
    }
}

void CN6fx028Dsp::processReplacingCPP(float** in, float** out, long frames, int channel)
{
    for (long i = 0; i < frames;) {
        DecodeEvent(i);
        const long next = NextEventTime(i, frames);
        // The cap keeps a segment within the stack arrays of RenderSegment. With no event due, a
        // block of 2.5 * kMaxSegment frames is rendered in three segments.
        const long end = next - i > CN6fxERDsp::kMaxSegment ? i + CN6fxERDsp::kMaxSegment : next;
        RenderSegment(in[channel] + i, in[channel + 1] + i, out[channel] + i, out[channel + 1] + i, end - i);
        i = end;
    }
}

void CN6fx028Dsp::RenderSegment(float* inL, float* inR, float* outL, float* outR, long frames)
{
    tagN6fx028Ram& r = *m_pBlock;
    float* const line = m_pLine;
    float(*const A)[4] = m_pAllpass;
    const float wL = BalanceL();
    const float wR = BalanceR();
    const uint32_t q0 = r.wReflection;
    float left[CN6fxERDsp::kMaxSegment], right[CN6fxERDsp::kMaxSegment], acc[CN6fxERDsp::kMaxSegment];

    // The whole segment is read before an output is written, so input and output may share a
    // buffer, and the line is filled before the taps are summed.
    for (long i = 0; i < frames; ++i) {
        left[i] = ZapTiny(inL[i]);
        right[i] = ZapTiny(inR[i]);
        line[(q0 - static_cast<uint32_t>(i)) & kLineMask] = 0.25f * (right[i] * wR);
    }
    CN6fxERDsp::SumTaps(line, q0, frames, r.aiTapDelay, r.afTapGain, acc);

    // Each allpass reads its old value before storing the new one and hands k * h + a to the next.
    // With k = -0.7 a single 1.0 comes out as -0.7 at once and, one delay later, as -0.7 * 0.7 +
    // 1.0 = 0.51.
    for (long i = 0; i < frames; ++i) {
        const uint32_t q = q0 - static_cast<uint32_t>(i);
        const float a0 = A[(q + static_cast<uint32_t>(r.ad[0])) & kAllpassMask][0];
        const float a1 = A[(q + static_cast<uint32_t>(r.ad[1])) & kAllpassMask][1];
        const float a3 = A[(q + static_cast<uint32_t>(r.ad[3])) & kAllpassMask][3];
        float* const row = A[q & kAllpassMask];
        const float h0 = Settle(acc[i] - r.k[0] * a0);
        row[0] = h0;
        const float h1 = Settle(r.k[0] * h0 + a0 - r.k[1] * a1);
        row[1] = h1;
        const float h3 = Settle(r.k[1] * h1 + a1 - r.k[3] * a3);
        row[3] = h3;
        const float e = r.k[3] * h3 + a3;

        const float d = CN6fxDelaySection::Run(r.section, m_pDelay, r.wDelay--, left[i]);
        outL[i] = CN6fxDelaySection::Mix(wL, d, left[i]);
        // The right balance scales what enters the reflections and the dry
        // part; the reflections are not scaled again.
        outR[i] = Flush(Clamp(e + right[i] * (1.0f - wR), -1.0f, 1.0f));
    }
    // The position wraps at 2^32, a multiple of the line length, so the masked index runs on
    // without a jump.
    r.wReflection = q0 - static_cast<uint32_t>(frames);
}
