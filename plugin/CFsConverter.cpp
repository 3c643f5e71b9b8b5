#include "plugin/CFsConverter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>

#if defined(__SSE__)
#include <immintrin.h>
#endif

#include "compat/vst/VstAbi.h"
#include "engine/fx/CN6fxDsp.h"
#include "platform/CWynZeroPages.h"
#include "platform/WynCpu.h"
#include "platform/WynSystem.h"
#include "plugin/CFsConvListener.h"

namespace {

constexpr float kSatKnee = -0.4226497411727905f;
constexpr float kSatGain = -0.2383127510547638f;

// The read position is kept in 32.32 fixed point: one engine sample is
// 2^32. Adding the per-frame step is exact, so the phase of every output
// frame is the same however the host slices the stream.
constexpr int kFracBits = 32;
constexpr int64_t kOne = int64_t(1) << kFracBits;
constexpr uint32_t kPhaseShift = kFracBits - 4;  // 16 table phases per sample
constexpr uint32_t kBlendMask = (uint32_t(1) << kPhaseShift) - 1;
constexpr float kBlendScale = 1.0f / float(uint32_t(1) << kPhaseShift);
constexpr int kFilterChunk = 64;  // output frames filtered before they are stored
constexpr double kKaiserBeta = 7.5;

// Flush-to-zero and denormals-are-zero for the duration of one host call, so
// that decaying signals in the engine and the filter never turn denormal;
// the host's control word is restored on return.
class CDenormalGuard {
public:
    CDenormalGuard()
    {
#if defined(__SSE__)
        m_saved = _mm_getcsr();
        _mm_setcsr(m_saved | 0x8040u);
#endif
    }
    ~CDenormalGuard()
    {
#if defined(__SSE__)
        _mm_setcsr(m_saved);
#endif
    }
    CDenormalGuard(const CDenormalGuard&) = delete;
    CDenormalGuard& operator=(const CDenormalGuard&) = delete;

private:
    unsigned m_saved = 0;
};

int32_t ClampToInt32(double v)
{
    if (!(v > -2147483648.0)) return v != v ? 0 : INT32_MIN;
    if (v >= 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(v);
}

// The filter of all four channels at `frames` read positions from `pos`,
// stepping `step`: y[i] holds frame i's four outputs, limited to -1..1 (NaN
// gives 0). `hist` holds the history frame by frame (four channels side by
// side), `rows` the taps of phase p and p + 1 as {t0[j] x4, t1[j] x4}. Each
// channel's two sums add their products in tap order, as one scalar sum
// would, and the rows are then blended, so the result is the same bit for bit
// in every form below; only the channels and rows run side by side.
struct FilterArgs {
    const float (*hist)[4];
    const float (*rows)[CFsConverter::kTaps][8];
    int64_t pos;
    int64_t step;
    int frames;
    float (*y)[4];
};

#if defined(__SSE__)
inline __m128 Limit(__m128 y)
{
    y = _mm_and_ps(y, _mm_cmpord_ps(y, y));
    return _mm_max_ps(_mm_min_ps(y, _mm_set1_ps(1.0f)), _mm_set1_ps(-1.0f));
}

void FilterFrames(const FilterArgs& a)
{
    int64_t pos = a.pos;
    for (int i = 0; i < a.frames; ++i, pos += a.step) {
        const float (*h)[4] = a.hist + (pos >> kFracBits);
        const float (*t)[8] = a.rows[uint32_t(pos) >> kPhaseShift];
        __m128 s0 = _mm_setzero_ps();
        __m128 s1 = _mm_setzero_ps();
#pragma GCC unroll 24
        for (int j = 0; j < CFsConverter::kTaps; ++j) {
            const __m128 x = _mm_load_ps(h[j]);
            s0 = _mm_add_ps(s0, _mm_mul_ps(x, _mm_load_ps(t[j])));
            s1 = _mm_add_ps(s1, _mm_mul_ps(x, _mm_load_ps(t[j] + 4)));
        }
        const __m128 blend = _mm_set1_ps(float(uint32_t(pos) & kBlendMask) * kBlendScale);
        _mm_store_ps(a.y[i], Limit(_mm_add_ps(s0, _mm_mul_ps(blend, _mm_sub_ps(s1, s0)))));
    }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define N6_FS_AVX 1
// Both rows in one 256-bit sum: the history frame is loaded once into both
// halves. Four frames run interleaved so that their sums, each a chain of
// dependent adds, overlap.
__attribute__((target("avx"))) inline __m128 BlendRowsAvx(__m256 s, int64_t pos)
{
    const __m128 s0 = _mm256_castps256_ps128(s);
    const __m128 s1 = _mm256_extractf128_ps(s, 1);
    const __m128 blend = _mm_set1_ps(float(uint32_t(pos) & kBlendMask) * kBlendScale);
    return Limit(_mm_add_ps(s0, _mm_mul_ps(blend, _mm_sub_ps(s1, s0))));
}

// `N` frames from `pos`, their sums interleaved.
template <int N>
__attribute__((target("avx"))) inline void FilterGroupAvx(const FilterArgs& a, int i, int64_t pos)
{
    const float (*h[N])[4];
    const float (*t[N])[8];
    __m256 s[N];
    for (int f = 0; f < N; ++f) {
        const int64_t at = pos + f * a.step;
        h[f] = a.hist + (at >> kFracBits);
        t[f] = a.rows[uint32_t(at) >> kPhaseShift];
        s[f] = _mm256_setzero_ps();
    }
    // Four taps a turn (fully unrolled, the loads are hoisted and spilled).
#pragma GCC unroll 4
    for (int j = 0; j < CFsConverter::kTaps; ++j)
        for (int f = 0; f < N; ++f)
            s[f] = _mm256_add_ps(s[f], _mm256_mul_ps(_mm256_broadcast_ps(reinterpret_cast<const __m128*>(h[f][j])),
                                                     _mm256_loadu_ps(t[f][j])));
    for (int f = 0; f < N; ++f) _mm_store_ps(a.y[i + f], BlendRowsAvx(s[f], pos + f * a.step));
}

__attribute__((target("avx"))) void FilterFramesAvx(const FilterArgs& a)
{
    constexpr int kGroup = 4;
    int64_t pos = a.pos;
    int i = 0;
    for (; i + kGroup <= a.frames; i += kGroup, pos += kGroup * a.step) FilterGroupAvx<kGroup>(a, i, pos);
    for (; i < a.frames; ++i, pos += a.step) FilterGroupAvx<1>(a, i, pos);
}

// Sixteen output frames side by side in the lanes of one 512-bit vector, each
// lane adding its frame's products in tap order as the forms above do: for
// tap j, the history of every channel from the group's first read position
// on is loaded once and each lane picks its own frame's entry, and each lane
// picks its frame's phases p and p + 1 from the tap's two columns of the
// table. Only channels with sound in the window are computed.
struct FrameLaneArgs {
    const float* hist[4];                         // per channel, engine sample by sample
    const float (*columns)[32];                   // per tap: phases 0..15, then phases 1..16
    int64_t pos;                                  // the first frame's read position
    int64_t step;
    const int32_t* offsetLow;                     // frame f's offset f x step: fraction
    const int32_t* offsetHigh;                    // and whole part
    const int* channels;                          // the live channels
    float* out[4];                                // the frames from here per channel
    long frames;
    bool replacing;
};

// `G` groups of sixteen frames from frame `done` at read position `pos`, with
// `N` live channels: their sums stay in registers, and the tap loop has no
// test on the count. Two groups side by side give the adds of one sum, a
// chain in tap order, the other group's work to overlap with.
template <int N, int G>
__attribute__((target("avx512f,avx512vl,avx512dq,avx512bw"), always_inline)) inline void FilterFrameGroups(
    const FrameLaneArgs& a, long done, int64_t pos)
{
    const __m512 zero = _mm512_setzero_ps();
    // (The merging forms of the shift, the conversion, the permutations and
    // the limits, with every lane written, spare the compiler's
    // uninitialised source.)
    const __mmask16 all = 0xFFFF;
    __m512i d[G], p[G];
    __m512 b[G];
    const float* h[G][N];
    __m512 s0[G][N], s1[G][N];
    for (int g = 0; g < G; ++g) {
        // Each frame's first history entry from the group's, its phase and
        // its blend, as the other forms take them from the read position: the
        // frame's fraction is the group's plus its offset's (32-bit, with a
        // carry into the whole part).
        const int64_t at = pos + 16 * g * a.step;
        const int64_t base = at >> kFracBits;
        const __m512i offLow = _mm512_load_si512(a.offsetLow);
        const __m512i offHigh = _mm512_load_si512(a.offsetHigh);
        const __m512i from = _mm512_set1_epi32(int32_t(uint32_t(at)));
        const __m512i frac = _mm512_add_epi32(from, offLow);
        const __mmask16 carry = _mm512_cmplt_epu32_mask(frac, from);
        d[g] = _mm512_mask_add_epi32(offHigh, carry, offHigh, _mm512_set1_epi32(1));
        p[g] = _mm512_mask_srli_epi32(frac, all, frac, kPhaseShift);
        b[g] = _mm512_mul_ps(
            _mm512_mask_cvtepi32_ps(zero, all, _mm512_and_si512(frac, _mm512_set1_epi32(int32_t(kBlendMask)))),
            _mm512_set1_ps(kBlendScale));
        for (int m = 0; m < N; ++m) {
            h[g][m] = a.hist[a.channels[m]] + base;
            s0[g][m] = s1[g][m] = zero;
        }
    }
#pragma GCC unroll 2
    for (int j = 0; j < CFsConverter::kTaps; ++j) {
        const __m512 c0 = _mm512_load_ps(a.columns[j]);
        const __m512 c1 = _mm512_load_ps(a.columns[j] + 16);
        for (int g = 0; g < G; ++g) {
            const __m512 t0 = _mm512_mask_permutexvar_ps(c0, all, p[g], c0);
            const __m512 t1 = _mm512_mask_permutexvar_ps(c1, all, p[g], c1);
            for (int m = 0; m < N; ++m) {
                const __m512 hj = _mm512_loadu_ps(h[g][m] + j);
                const __m512 x = _mm512_mask_permutexvar_ps(hj, all, d[g], hj);
                s0[g][m] = _mm512_add_ps(s0[g][m], _mm512_mul_ps(x, t0));
                s1[g][m] = _mm512_add_ps(s1[g][m], _mm512_mul_ps(x, t1));
            }
        }
    }
    const __m512 one = _mm512_set1_ps(1.0f);
    const __m512 minusOne = _mm512_set1_ps(-1.0f);
    for (int g = 0; g < G; ++g) {
        // A last group of fewer than sixteen frames writes only those.
        const long left = a.frames - done - 16 * g;
        const __mmask16 keep = left >= 16 ? all : __mmask16((1u << left) - 1u);
        for (int m = 0; m < N; ++m) {
            __m512 y = _mm512_add_ps(s0[g][m], _mm512_mul_ps(b[g], _mm512_sub_ps(s1[g][m], s0[g][m])));
            y = _mm512_maskz_mov_ps(_mm512_cmp_ps_mask(y, y, _CMP_ORD_Q), y);
            y = _mm512_mask_min_ps(y, all, y, one);
            y = _mm512_mask_max_ps(y, all, y, minusOne);
            float* out = a.out[a.channels[m]] + done + 16 * g;
            if (!a.replacing) y = _mm512_add_ps(_mm512_maskz_loadu_ps(keep, out), y);
            _mm512_mask_storeu_ps(out, keep, y);
        }
    }
}

template <int N>
__attribute__((target("avx512f,avx512vl,avx512dq,avx512bw"))) void FilterFrameLanesN(const FrameLaneArgs& a)
{
    long done = 0;
    int64_t pos = a.pos;
    for (; done + 32 <= a.frames; done += 32, pos += 32 * a.step) FilterFrameGroups<N, 2>(a, done, pos);
    for (; done < a.frames; done += 16, pos += 16 * a.step) FilterFrameGroups<N, 1>(a, done, pos);
}

// The saturation curve (CFsConverter::Saturate) on sixteen samples at a
// time: the same steps on each, so the same samples.
__attribute__((target("avx512f"))) void SaturateLanes(float* samples)
{
    const __m512 knee = _mm512_set1_ps(kSatKnee);
    const __m512 gain = _mm512_set1_ps(kSatGain);
    const __m512 zero = _mm512_setzero_ps();
    const __m512i magnitude = _mm512_set1_epi32(0x7FFFFFFF);
    // (Merging and three-input forms, with every lane written, spare the
    // compiler's uninitialised source.)
    const __mmask16 all = 0xFFFF;
    for (int i = 0; i < CFsConverter::kEngineBlock; i += 16) {
        const __m512 x = _mm512_loadu_ps(samples + i);
        const __m512i bits = _mm512_castps_si512(x);
        const __m512 sum = _mm512_add_ps(_mm512_castsi512_ps(_mm512_and_si512(bits, magnitude)), knee);
        const __m512 a = _mm512_mask_max_ps(sum, all, sum, zero);
        const __m512i cube = _mm512_castps_si512(_mm512_mul_ps(_mm512_mul_ps(a, a), a));
        // The cube's magnitude with x's sign: magnitude bits ? cube : x.
        const __m512 signedCube = _mm512_castsi512_ps(_mm512_ternarylogic_epi32(cube, bits, magnitude, 0xE4));
        const __m512 y = _mm512_sub_ps(signedCube, x);
        _mm512_storeu_ps(samples + i, _mm512_sub_ps(_mm512_mul_ps(gain, y), y));
    }
}

void FilterFrameLanes(const FrameLaneArgs& a, int count)
{
    switch (count) {
    case 1: FilterFrameLanesN<1>(a); break;
    case 2: FilterFrameLanesN<2>(a); break;
    case 3: FilterFrameLanesN<3>(a); break;
    case 4: FilterFrameLanesN<4>(a); break;
    default: break;
    }
}
#endif
#else
void FilterFrames(const FilterArgs& a)
{
    int64_t pos = a.pos;
    for (int i = 0; i < a.frames; ++i, pos += a.step) {
        const float (*h)[4] = a.hist + (pos >> kFracBits);
        const float (*t)[8] = a.rows[uint32_t(pos) >> kPhaseShift];
        const float blend = float(uint32_t(pos) & kBlendMask) * kBlendScale;
        for (int c = 0; c < 4; ++c) {
            float s0 = 0.0f, s1 = 0.0f;
            for (int j = 0; j < CFsConverter::kTaps; ++j) {
                s0 += h[j][c] * t[j][c];
                s1 += h[j][c] * t[j][4 + c];
            }
            float y = s0 + blend * (s1 - s0);
            if (y > 1.0f) y = 1.0f;
            else if (y < -1.0f) y = -1.0f;
            else if (y != y) y = 0.0f;
            a.y[i][c] = y;
        }
    }
}
#endif

bool HasAvx512()
{
#if defined(N6_FS_AVX)
    return WynGetCpuLevel() >= kWynCpuAvx512;
#else
    return false;
#endif
}

bool HasAvx()
{
#if defined(N6_FS_AVX)
    return WynGetCpuLevel() >= kWynCpuAvx;
#else
    return false;
#endif
}

}  // namespace

struct alignas(64) CFsConverter::Work {
    alignas(16) uint32_t saturation[6][4];
    int64_t position;  // 32.32 fixed point, engine samples
    float hostRate;
    int blockSize;
    int needed;
    float ratio;
    int64_t step;      // ratio in 32.32 fixed point
    int history;
    int channelCount;
    alignas(16) float filter[kPhases][kTaps];
    alignas(64) float rows[kPhases - 1][kTaps][8];  // rows p and p + 1, each tap four times
    // The history frame by frame, the channels side by side, so that one
    // vector load serves every channel at a tap.
    alignas(16) float history4[kHistoryLength][kMaxChannels];
    // The same history channel by channel, for the form with frames in lanes
    // (its loads reach a vector past the last entry), and where each
    // channel's last entry with sound ends.
    alignas(64) float planar[kMaxChannels][kHistoryLength + 16];
    int loudEnd[kMaxChannels];
    // Per tap, the filter's phases 0..15 and then 1..16: the form with frames
    // in lanes picks each frame's phase p from the first sixteen and p + 1
    // from the second.
    alignas(64) float columns[kTaps][32];
    // f x step for the sixteen frames of a group, split into the fraction
    // and the whole part.
    alignas(64) int32_t offsetLow[16];
    alignas(64) int32_t offsetHigh[16];
    alignas(16) float block[kMaxChannels][kEngineBlock];  // the engine block being rendered
    uint32_t enable[kMaxChannels];
};

CFsConverter::CFsConverter(CFsConvListener* listener)
    : m_channels(kMaxChannels),
      m_work(nullptr),
      m_processorFlags(WynGetCpuSupport()),
      m_avx(HasAvx()),
      // The reference routines (N6VX_REFERENCE_DSP=1) keep to the forms
      // before it.
      m_frameLanes(HasAvx512() && !CN6fxDsp::UsesReferenceRoutines()),
      m_listener(listener),
      m_events(nullptr),
      m_readIndex(0),
      m_writeIndex(0),
      m_count(0)
{
    m_events = new tagFSCEvent[kEventRingSize]();
    // Fresh pages, zero: the histories are long, and all but their first
    // stretch only ever serve huge host blocks (PrepareHistory).
    void* pages = CWynZeroPages::Allocate(sizeof(Work));
    if (!pages) {
        delete[] m_events;
        throw std::bad_alloc();
    }
    m_work = new (pages) Work;
    m_work->history = kHistoryReset;
    m_work->position = kOne;
    m_work->needed = 0;
    m_work->blockSize = kEngineBlock;
    // A sane rate until the host tells its own.
    m_work->hostRate = 44100.0f;
    m_work->ratio = float(kEngineRate) / m_work->hostRate;
    m_work->step = std::llround(double(m_work->ratio) * double(kOne));
    SetGroupOffsets();
    CreateFilterTable();
    setBlockSize(kEngineBlock);
    const uint32_t constants[6] = {
        0x80000000u, 0x7FFFFFFFu, 0, 0, 0, 0,
    };
    const float values[4] = {kSatKnee, kSatGain, 1.0f, -1.0f};
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (i < 2) {
                m_work->saturation[i][j] = constants[i];
            } else {
                std::memcpy(&m_work->saturation[i][j], &values[i - 2], 4);
            }
        }
    }
    m_work->channelCount = kMaxChannels;
    for (int c = 0; c < kMaxChannels; ++c) m_work->enable[c] = 1;
}

CFsConverter::~CFsConverter()
{
    delete[] m_events;
    m_work->~Work();
    CWynZeroPages::Release(m_work, sizeof(Work));
}

void CFsConverter::PrepareHistory()
{
    // The most history a host block of the announced size asks for: the
    // engine samples it reads, the filter's reach and one engine block more,
    // a vector of slack, beyond what is kept from the last block. Only a
    // longer block than announced reaches further.
    const double reach = double(m_work->blockSize) * double(m_work->ratio);
    const double entries = reach + double(kHistoryReset + kTaps + kEngineBlock + 16 + 2);
    const size_t n = entries < double(kHistoryLength) ? size_t(entries) : size_t(kHistoryLength);
    CWynZeroPages::Touch(m_work->history4, n * sizeof m_work->history4[0]);
    for (int c = 0; c < kMaxChannels; ++c) CWynZeroPages::Touch(m_work->planar[c], (n + 16) * sizeof(float));
}

void CFsConverter::CreateFilterTable()
{
    double h[193];
    for (int i = 0; i < 192; ++i) {
        const double x = (192 - i) * 3.1415926535 / 16.0;
        h[i] = std::sin(x) / x;
    }
    h[192] = 1.0;
    // A Kaiser window: over the 24 taps it keeps the band flat to about
    // 13 kHz and holds the images of the engine's rate 70 dB down from
    // 18.7 kHz on, the image of its highest key's fundamental (a window with
    // lower far sidelobes but a wider main lobe leaves that image only 37 dB
    // down, and the images of 9-11 kHz 55-60 dB).
    const double edge = std::cyl_bessel_i(0.0, kKaiserBeta);
    for (int u = 0; u <= 192; ++u) {
        const double r = (192 - u) / 193.0;
        h[u] *= std::cyl_bessel_i(0.0, kKaiserBeta * std::sqrt(1.0 - r * r)) / edge;
    }
    for (int p = 0; p < kPhases; ++p) {
        for (int j = 0; j < 12; ++j) m_work->filter[p][j] = float(h[16 * (j + 1) - p]);
        for (int j = 12; j < kTaps; ++j) {
            const int m = 23 - j;
            m_work->filter[p][j] = float(h[16 * m + p]);
        }
    }
    for (int p = 0; p + 1 < kPhases; ++p)
        for (int j = 0; j < kTaps; ++j)
            for (int c = 0; c < 4; ++c) {
                m_work->rows[p][j][c] = m_work->filter[p][j];
                m_work->rows[p][j][4 + c] = m_work->filter[p + 1][j];
            }
    for (int j = 0; j < kTaps; ++j)
        for (int p = 0; p < 16; ++p) {
            m_work->columns[j][p] = m_work->filter[p][j];
            m_work->columns[j][16 + p] = m_work->filter[p + 1][j];
        }
}

void CFsConverter::SetGroupOffsets()
{
    for (int f = 0; f < 16; ++f) {
        const int64_t off = f * m_work->step;
        m_work->offsetLow[f] = int32_t(uint32_t(off));
        m_work->offsetHigh[f] = int32_t(off >> kFracBits);
    }
}

void CFsConverter::RestartReadPosition()
{
    m_work->position = kOne;
    m_work->history = kHistoryReset;
}

void CFsConverter::Reset()
{
    RestartReadPosition();
    std::memset(m_work->history4, 0, kHistoryReset * sizeof m_work->history4[0]);
    for (int c = 0; c < kMaxChannels; ++c) {
        std::memset(m_work->planar[c], 0, kHistoryReset * sizeof(float));
        m_work->loudEnd[c] = 0;
    }
}

void CFsConverter::SetNumProcessedChannels(int n)
{
    if (n < 0) n = 0;
    m_channels = n < kMaxChannels ? n : kMaxChannels;
    for (int c = m_channels; c < kMaxChannels; ++c) m_work->enable[c] = 0;
    m_work->channelCount = m_channels;
}

void CFsConverter::EnableChannel(long channel, bool on)
{
    if (channel < 0 || channel >= m_channels) return;
    uint32_t& flag = m_work->enable[channel];
    if (!on) {
        flag &= ~1u;
        return;
    }
    if (flag == 0) {
        // The channel's history went stale while it was off. Clear what the
        // filter will read next, but never the block being rendered now (an
        // owner may enable a channel from inside its render callback).
        const int from = int(m_work->position >> kFracBits);
        int to = from + kHistoryReset;
        if (to > m_work->history) to = m_work->history;
        for (int i = from; i < to; ++i) m_work->history4[i][channel] = m_work->planar[channel][i] = 0.0f;
    }
    flag |= 1u;
}

bool CFsConverter::IsChannelEnabled(long channel) const
{
    if (channel < 0 || channel >= m_channels) return false;
    return (m_work->enable[channel] & 1u) != 0;
}

void CFsConverter::setSampleRate(float rate)
{
    // No audio interface runs outside this range; a tiny rate would make one
    // host block take seconds of engine work, NaN or infinity stall it.
    if (!(rate >= kMinHostRate && rate <= kMaxHostRate)) return;
    m_work->hostRate = rate;
    m_work->ratio = float(kEngineRate) / rate;
    const bool rows = RowsKept();
    m_work->step = std::llround(double(m_work->ratio) * double(kOne));
    FollowForm(rows);
    SetGroupOffsets();
    RestartReadPosition();
    PrepareHistory();
    if (m_listener) {
        m_listener->OnFsConvSetSampleRate(float(kEngineRate));
        m_listener->OnFsConvInitialDelayChanged(GetEventLatencyFrames());
    }
}

float CFsConverter::getSampleRate()
{
    return m_work->hostRate;
}

void CFsConverter::setBlockSize(long frames)
{
    if (frames < kEngineBlock) frames = kEngineBlock;
    if (frames > INT_MAX) frames = INT_MAX;
    m_work->blockSize = int(frames);
    RestartReadPosition();
    PrepareHistory();
    if (m_listener) {
        m_listener->OnFsConvSetBlockSize(kEngineBlock);
        m_listener->OnFsConvInitialDelayChanged(GetEventLatencyFrames());
    }
}

void CFsConverter::AdoptLongerBlock(long frames)
{
    // A host block beyond the announced size is only noted: the engine block
    // stays 32 and the slices keep the history in bounds, so neither the read
    // position nor the owner's buffers have to change in the audio thread.
    if (frames > m_work->blockSize) m_work->blockSize = frames > INT_MAX ? INT_MAX : int(frames);
}

long CFsConverter::getBlockSize()
{
    return m_work->blockSize;
}

void CFsConverter::processReplacing(float** inputs, float** outputs, long frames)
{
    HostBlock(inputs, outputs, frames, true);
}

void CFsConverter::process(float** inputs, float** outputs, long frames)
{
    HostBlock(inputs, outputs, frames, false);
}

void CFsConverter::HostBlock(float** inputs, float** outputs, long frames, bool replacing)
{
    if (frames <= 0 || !outputs) return;
    AdoptLongerBlock(frames);
    TimeHostEvents(frames);
    if (m_listener) m_listener->OnFsConvBeginProcess();
    {
        CDenormalGuard guard;
        // The vector-unit variant does not exist here (flag 0x200 is never
        // set on this platform): the portable routines are the reference.
        if (replacing)
            processReplacingCPP(inputs, outputs, frames);
        else
            processCPP(inputs, outputs, frames);
    }
    if (m_listener) m_listener->OnFsConvEndProcess();
}

void CFsConverter::processReplacingCPP(float** inputs, float** outputs, long frames)
{
    (void)inputs;
    RunSlices(outputs, frames, true);
}

void CFsConverter::processCPP(float** inputs, float** outputs, long frames)
{
    (void)inputs;
    RunSlices(outputs, frames, false);
}

void CFsConverter::RunSlices(float** outputs, long frames, bool replacing)
{
    // A host block is converted in slices small enough that the engine
    // samples one slice needs (plus the filter's look-ahead and one engine
    // block) always fit the channel history.
    const int64_t limit = int64_t(kHistoryLength - kHistoryReset) << kFracBits;
    float* out[kMaxChannels] = {};
    long done = 0;
    while (done < frames) {
        long n = frames - done;
        if (m_work->step > 0) {
            const int64_t room = (limit - m_work->position) / m_work->step;
            if (room < n) n = room < 1 ? 1 : long(room);
        }
        for (int c = 0; c < m_channels; ++c) out[c] = outputs[c] ? outputs[c] + done : nullptr;
        done += ConvertSlice(out, n, replacing);
    }
}

long CFsConverter::FramesReadyAt(int history) const
{
    // A frame can be made once the history reaches past its last engine
    // sample and the filter's look-ahead (ConvertSlice's condition).
    const Work& w = *m_work;
    const int64_t room = (int64_t(history - kTaps) << kFracBits) - w.position;
    return room > 0 && w.step > 0 ? long(room / w.step) : 0;
}

long CFsConverter::CalcNextSampleFrames(long frames)
{
    const int64_t end = m_work->position + int64_t(frames) * m_work->step;
    int64_t needed = end >> kFracBits;
    if ((end & (kOne - 1)) == 0) needed -= 1;
    m_work->needed = int(needed);
    return m_work->needed;
}

void CFsConverter::Saturate(float* samples) const
{
#if defined(N6_FS_AVX)
    if (m_frameLanes) {
        SaturateLanes(samples);
        return;
    }
#endif
    int i = 0;
#if defined(__SSE__)
    // The scalar steps below, four samples at a time: max(a, 0) gives 0 for
    // NaN as !(a > 0) does, the sign goes on as copysign puts it.
    const __m128 knee = _mm_set1_ps(kSatKnee);
    const __m128 gain = _mm_set1_ps(kSatGain);
    const __m128 sign = _mm_set1_ps(-0.0f);
    for (; i + 4 <= kEngineBlock; i += 4) {
        const __m128 x = _mm_loadu_ps(samples + i);
        const __m128 a = _mm_max_ps(_mm_add_ps(_mm_andnot_ps(sign, x), knee), _mm_setzero_ps());
        const __m128 cube = _mm_mul_ps(_mm_mul_ps(a, a), a);
        const __m128 y = _mm_sub_ps(_mm_or_ps(_mm_andnot_ps(sign, cube), _mm_and_ps(sign, x)), x);
        _mm_storeu_ps(samples + i, _mm_sub_ps(_mm_mul_ps(gain, y), y));
    }
#endif
    for (; i < kEngineBlock; ++i) {
        const float x = samples[i];
        float a = std::fabs(x) + kSatKnee;
        if (!(a > 0.0f)) a = 0.0f;
        const float y = std::copysign(a * a * a, x) - x;
        samples[i] = kSatGain * y - y;
    }
}

void CFsConverter::RenderEngineBlock()
{
    Work& w = *m_work;

    // Every due event goes out, in queue order; one due later (or a host's
    // out-of-order one) never holds back those behind it.
    int kept = 0;
    for (int i = 0; i < m_count; ++i) {
        const tagFSCEvent e = m_events[(m_readIndex + i) % kEventRingSize];
        if (e.time < kEngineBlock) {
            if (m_listener) m_listener->OnFsConvMidiEvent(e.message, 0);
            continue;
        }
        tagFSCEvent& slot = m_events[(m_readIndex + kept) % kEventRingSize];
        slot = e;
        slot.time -= kEngineBlock;
        ++kept;
    }
    m_count = kept;
    m_writeIndex = (m_readIndex + kept) % kEventRingSize;

    // The listener gets its own copy of the pointers, so it cannot move ours.
    float* block[kMaxChannels];
    for (int c = 0; c < kMaxChannels; ++c) block[c] = w.block[c];
    if (m_listener) {
        m_listener->OnFsConvProcessReplacing(block, block, kEngineBlock);
    } else {
        std::memset(w.block, 0, sizeof w.block);
    }

    // A silent block stays silent through the curve (as -0, which the filter
    // sums exactly as +0): it is neither saturated nor counted as sound.
    bool loud[kMaxChannels];
    for (int c = 0; c < kMaxChannels; ++c) {
        uint32_t any = 0;
        for (int i = 0; i < kEngineBlock; ++i) {
            uint32_t bits;
            std::memcpy(&bits, &w.block[c][i], sizeof bits);
            any |= bits & 0x7FFFFFFFu;
        }
        loud[c] = any != 0;
        if (loud[c] && c < w.channelCount && (w.enable[c] & 1u)) Saturate(w.block[c]);
    }
    for (int c = 0; c < kMaxChannels; ++c) {
        std::memcpy(w.planar[c] + w.history, w.block[c], sizeof w.block[c]);
        if (loud[c]) w.loudEnd[c] = w.history + kEngineBlock;
    }
    if (RowsKept()) StoreRows(w.history, kEngineBlock);
    w.history += kEngineBlock;
}

bool CFsConverter::RowsKept() const { return !(m_frameLanes && m_work->step < kOne); }

void CFsConverter::StoreRows(int at, int count)
{
    Work& w = *m_work;
    const float* from[kMaxChannels];
    for (int c = 0; c < kMaxChannels; ++c) from[c] = w.planar[c] + at;
    float (*to)[kMaxChannels] = w.history4 + at;
    int i = 0;
#if defined(__SSE__)
    for (; i + 4 <= count; i += 4) {
        __m128 c0 = _mm_loadu_ps(from[0] + i);
        __m128 c1 = _mm_loadu_ps(from[1] + i);
        __m128 c2 = _mm_loadu_ps(from[2] + i);
        __m128 c3 = _mm_loadu_ps(from[3] + i);
        _MM_TRANSPOSE4_PS(c0, c1, c2, c3);
        _mm_store_ps(to[i], c0);
        _mm_store_ps(to[i + 1], c1);
        _mm_store_ps(to[i + 2], c2);
        _mm_store_ps(to[i + 3], c3);
    }
#endif
    for (; i < count; ++i)
        for (int c = 0; c < kMaxChannels; ++c) to[i][c] = from[c][i];
}

void CFsConverter::FollowForm(bool rowsBefore)
{
    // The frame-by-frame rows went stale while the form with frames in lanes
    // alone ran: made again from the history before another form reads them
    // (as far as a restarted read position reads too).
    if (!rowsBefore && RowsKept()) StoreRows(0, std::max(m_work->history, int(kHistoryReset)));
}

long CFsConverter::ConvertSlice(float** outputs, long frames, bool replacing)
{
    Work& w = *m_work;
    // The owner turns channels on and off as it renders engine blocks: the
    // frames made before such a block are made with the channels as they
    // were, and the slice ends there, so that a host block gives what its
    // frames would one at a time, whatever its size.
    uint32_t on = EnabledMask();
    CalcNextSampleFrames(frames);
    while (w.history <= w.needed + kTaps) {
        const int before = w.history;
        RenderEngineBlock();
        const uint32_t now = EnabledMask();
        if (now == on) continue;
        const long ready = FramesReadyAt(before);
        if (ready > 0) {
            frames = std::min(frames, ready);
            CalcNextSampleFrames(frames);
            break;
        }
        on = now;
    }

    // The channels this slice writes.
    int active[kMaxChannels];
    int count = 0;
    for (int c = 0; c < w.channelCount; ++c)
        if ((on >> c & 1u) && outputs[c]) active[count++] = c;
    int64_t pos = w.position;
    long done = 0;
#if defined(N6_FS_AVX)
    // Groups of sixteen frames with the frames in lanes (the last one maybe
    // shorter), where each group's read positions lie within sixteen engine
    // samples of its first; the channels without sound in the slice's window
    // give +0, as the sums do.
    if (m_frameLanes && w.step < kOne) {
        int live[kMaxChannels];
        int liveCount = 0;
        const int first = int(pos >> kFracBits);
        for (int m = 0; m < count; ++m) {
            const int c = active[m];
            if (w.loudEnd[c] > first) {
                live[liveCount++] = c;
            } else if (replacing) {
                std::memset(outputs[c], 0, size_t(frames) * sizeof(float));
            } else {
                // Adding the sums' +0 (which turns a -0 into +0).
                for (long i = 0; i < frames; ++i) outputs[c][i] += 0.0f;
            }
        }
        FrameLaneArgs args{};
        for (int c = 0; c < kMaxChannels; ++c) {
            args.hist[c] = w.planar[c];
            args.out[c] = outputs[c];
        }
        args.columns = w.columns;
        args.pos = pos;
        args.step = w.step;
        args.offsetLow = w.offsetLow;
        args.offsetHigh = w.offsetHigh;
        args.channels = live;
        args.frames = frames;
        args.replacing = replacing;
        FilterFrameLanes(args, liveCount);
        pos += int64_t(frames) * w.step;
        done = frames;
    }
#endif
    alignas(32) float y[kFilterChunk][4];
    for (; done < frames; done += kFilterChunk) {
        const int n = int(frames - done < kFilterChunk ? frames - done : kFilterChunk);
        const FilterArgs args{w.history4, w.rows, pos, w.step, n, y};
#if defined(N6_FS_AVX)
        if (m_avx)
            FilterFramesAvx(args);
        else
#endif
            FilterFrames(args);
        pos += int64_t(n) * w.step;
        int i = 0;
#if defined(__SSE__)
        // Four frames at a time turned channel-major.
        for (; i + 4 <= n; i += 4) {
            __m128 c0 = _mm_load_ps(y[i]);
            __m128 c1 = _mm_load_ps(y[i + 1]);
            __m128 c2 = _mm_load_ps(y[i + 2]);
            __m128 c3 = _mm_load_ps(y[i + 3]);
            _MM_TRANSPOSE4_PS(c0, c1, c2, c3);
            const __m128 ch[4] = { c0, c1, c2, c3 };
            for (int m = 0; m < count; ++m) {
                float* out = outputs[active[m]] + done + i;
                const __m128 v = ch[active[m]];
                _mm_storeu_ps(out, replacing ? v : _mm_add_ps(_mm_loadu_ps(out), v));
            }
        }
#endif
        for (int m = 0; m < count; ++m) {
            const int c = active[m];
            float* out = outputs[c] + done;
            if (replacing)
                for (int k = i; k < n; ++k) out[k] = y[k][c];
            else
                for (int k = i; k < n; ++k) out[k] += y[k][c];
        }
    }
    w.position = pos;

    if (replacing) ClearUnusedChannels(outputs, frames, on);
    ReArrangeWorkArea();
    return frames;
}

void CFsConverter::ClearUnusedChannels(float** outputs, long frames, uint32_t on)
{
    for (int c = 0; c < m_channels; ++c)
        if (!(on >> c & 1u) && outputs[c]) std::memset(outputs[c], 0, size_t(frames) * sizeof(float));
}

uint32_t CFsConverter::EnabledMask() const
{
    uint32_t mask = 0;
    for (int c = 0; c < kMaxChannels; ++c) mask |= (m_work->enable[c] & 1u) << c;
    return mask;
}

void CFsConverter::ReArrangeWorkArea()
{
    Work& w = *m_work;
    int consumed = w.needed;
    int kept = w.history - w.needed;
    w.position -= int64_t(w.needed) << kFracBits;
    w.history -= w.needed;
    while (w.position <= 0) {
        w.position += kOne;
        w.history += 1;
        kept += 1;
        consumed -= 1;
    }
    while (w.position > kOne) {
        w.position -= kOne;
        w.history -= 1;
        kept -= 1;
        consumed += 1;
    }
    if (consumed <= 0 || kept <= 0) return;
    if (RowsKept()) std::memmove(w.history4, w.history4 + consumed, size_t(kept) * sizeof w.history4[0]);
    for (int c = 0; c < kMaxChannels; ++c) {
        std::memmove(w.planar[c], w.planar[c] + consumed, size_t(kept) * sizeof(float));
        w.loudEnd[c] = w.loudEnd[c] > consumed ? w.loudEnd[c] - consumed : 0;
    }
}

int32_t CFsConverter::processEvents(vst::VstEvents* events)
{
    if (!events) return 1;
    for (int32_t i = 0; i < events->numEvents; ++i) {
        const vst::VstEvent* e = vst::EventSlots(events)[i];
        if (!e || e->type != vst::kVstMidiType) continue;
        const auto* m = reinterpret_cast<const vst::VstMidiEvent*>(e);
        const unsigned long message = (unsigned long)(uint8_t(m->midiData[0])) << 24 |
                                      (unsigned long)(uint8_t(m->midiData[1])) << 16 |
                                      (unsigned long)(uint8_t(m->midiData[2])) << 8;
        // Timed when the block is processed: only then is its length known.
        QueueEvent(message, m->deltaFrames < 0 ? 0 : m->deltaFrames, 1);
    }
    return 1;
}

void CFsConverter::TimeHostEvents(long frames)
{
    const Work& w = *m_work;
    for (int i = 0, idx = m_readIndex; i < m_count; ++i, idx = (idx + 1) % kEventRingSize) {
        tagFSCEvent& e = m_events[idx];
        if (e.reserved0 != 1) continue;
        // A delta beyond the block is a host error: the block's last frame.
        const int64_t frame = e.time < frames ? e.time : frames - 1;
        const int64_t at = (w.position + frame * w.step) >> kFracBits;
        e.time = ClampToInt32(double(at - w.history + kEventLatency));
        e.reserved0 = 0;
    }
}

long CFsConverter::GetEventLatencyFrames() const
{
    return std::lround(double(kEventLatency - kFilterLead) / double(m_work->ratio));
}

void CFsConverter::AddMidiEvent(unsigned long message, long time)
{
    QueueEvent(message, ClampToInt32(double(time)), 0);
}

void CFsConverter::QueueEvent(unsigned long message, int32_t time, int32_t pending)
{
    if (m_count >= kEventRingSize) {
        // Nothing is dropped: a full queue goes to the listener at once.
        tagFSCEvent e;
        while (GetEvent(&e))
            if (m_listener) m_listener->OnFsConvMidiEvent(e.message, e.time);
    }
    tagFSCEvent& slot = m_events[m_writeIndex];
    slot.time = time;
    slot.reserved0 = pending;
    slot.message = uint32_t(message);
    slot.reserved1 = 0;
    m_writeIndex = (m_writeIndex + 1) % kEventRingSize;
    ++m_count;
}

void CFsConverter::ClearEvents()
{
    m_readIndex = m_writeIndex = m_count = 0;
}

bool CFsConverter::GetEvent(tagFSCEvent* out)
{
    if (m_count <= 0) return false;
    if (out) *out = m_events[m_readIndex];
    m_readIndex = (m_readIndex + 1) % kEventRingSize;
    --m_count;
    return true;
}

float CFsConverter::GetRatio() const { return m_work->ratio; }

float CFsConverter::GetPosition() const
{
    return float(double(m_work->position) / double(kOne));
}

int CFsConverter::GetHistoryCount() const { return m_work->history; }

int CFsConverter::GetNumProcessedChannels() const { return m_channels; }

int CFsConverter::GetQueuedEventCount() const { return m_count; }

float CFsConverter::GetFilterTap(int phase, int tap) const
{
    if (phase < 0 || phase >= kPhases || tap < 0 || tap >= kTaps) return 0.0f;
    return m_work->filter[phase][tap];
}

uint32_t CFsConverter::GetProcessorFlags() const { return m_processorFlags; }

bool CFsConverter::UsesWideFilter() const { return m_avx; }

void CFsConverter::UseWideFilter(bool on) { m_avx = on && HasAvx(); }

bool CFsConverter::UsesFrameLanes() const { return m_frameLanes; }

void CFsConverter::UseFrameLanes(bool on)
{
    const bool rows = RowsKept();
    m_frameLanes = on && HasAvx512();
    FollowForm(rows);
}
