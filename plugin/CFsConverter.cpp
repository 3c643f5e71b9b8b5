#include "plugin/CFsConverter.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <new>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "compat/vst/VstAbi.h"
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

// The filter sums of two channels at one read position: s = {h0.t0, h0.t1,
// h1.t0, h1.t1} for the two coefficient rows t0, t1 of a phase, interleaved
// in `pair` (t0[j], t1[j] for each tap j). Each of the four sums adds its
// products in tap order, as one scalar sum would, so the result is the same
// bit for bit; the four run side by side.
inline void FilterPair(const float* h0, const float* h1, const float* pair, float* s)
{
#if defined(__SSE__)
    __m128 acc = _mm_setzero_ps();
    for (int j = 0; j < CFsConverter::kTaps; j += 4) {
        const __m128 a = _mm_loadu_ps(h0 + j);
        const __m128 b = _mm_loadu_ps(h1 + j);
        const __m128 t01 = _mm_load_ps(pair + 2 * j);      // t0[j] t1[j] t0[j+1] t1[j+1]
        const __m128 t23 = _mm_load_ps(pair + 2 * j + 4);  // the same for j+2, j+3
        acc = _mm_add_ps(acc, _mm_mul_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(0, 0, 0, 0)),
                                         _mm_movelh_ps(t01, t01)));
        acc = _mm_add_ps(acc, _mm_mul_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(1, 1, 1, 1)),
                                         _mm_movehl_ps(t01, t01)));
        acc = _mm_add_ps(acc, _mm_mul_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 2, 2, 2)),
                                         _mm_movelh_ps(t23, t23)));
        acc = _mm_add_ps(acc, _mm_mul_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 3, 3, 3)),
                                         _mm_movehl_ps(t23, t23)));
    }
    _mm_storeu_ps(s, acc);
#else
    float s0 = 0.0f, s1 = 0.0f, s2 = 0.0f, s3 = 0.0f;
    for (int j = 0; j < CFsConverter::kTaps; ++j) {
        s0 += h0[j] * pair[2 * j];
        s1 += h0[j] * pair[2 * j + 1];
        s2 += h1[j] * pair[2 * j];
        s3 += h1[j] * pair[2 * j + 1];
    }
    s[0] = s0;
    s[1] = s1;
    s[2] = s2;
    s[3] = s3;
#endif
}

}  // namespace

struct CFsConverter::Work {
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
    alignas(16) float pairs[kPhases - 1][2 * kTaps];  // rows p and p + 1, tap by tap
    alignas(16) float channel[kMaxChannels][kHistoryLength];
    float* write[kMaxChannels];
    uint32_t enable[kMaxChannels];
};

CFsConverter::CFsConverter(CFsConvListener* listener)
    : m_channels(kMaxChannels),
      m_work(nullptr),
      m_processorFlags(WynGetCpuSupport()),
      m_listener(listener),
      m_events(nullptr),
      m_readIndex(0),
      m_writeIndex(0),
      m_count(0)
{
    m_events = new tagFSCEvent[kEventRingSize]();
    m_work = new Work;
    std::memset(m_work->filter, 0, sizeof m_work->filter);
    std::memset(m_work->channel, 0, sizeof m_work->channel);
    std::memset(m_work->write, 0, sizeof m_work->write);
    m_work->history = kHistoryReset;
    m_work->position = kOne;
    m_work->needed = 0;
    m_work->blockSize = kEngineBlock;
    // A sane rate until the host tells its own.
    m_work->hostRate = 44100.0f;
    m_work->ratio = float(kEngineRate) / m_work->hostRate;
    m_work->step = std::llround(double(m_work->ratio) * double(kOne));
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
    delete m_work;
}

void CFsConverter::CreateFilterTable()
{
    double h[193];
    for (int i = 0; i < 192; ++i) {
        const double x = (192 - i) * 3.1415926535 / 16.0;
        h[i] = std::sin(x) / x;
    }
    h[192] = 1.0;
    for (int u = 0; u <= 192; ++u) {
        const double a = u * 2 * 0.008138841071243524;
        h[u] *= 0.3635819 + 0.4891775 * std::cos(a - 3.1415926535) +
                0.1365995 * std::cos(2 * a - 6.283185307) +
                0.0106411 * std::cos(3 * a - 9.4247779605);
    }
    for (int p = 0; p < kPhases; ++p) {
        for (int j = 0; j < 12; ++j) m_work->filter[p][j] = float(h[16 * (j + 1) - p]);
        for (int j = 12; j < kTaps; ++j) {
            const int m = 23 - j;
            m_work->filter[p][j] = float(h[16 * m + p]);
        }
    }
    for (int p = 0; p + 1 < kPhases; ++p)
        for (int j = 0; j < kTaps; ++j) {
            m_work->pairs[p][2 * j] = m_work->filter[p][j];
            m_work->pairs[p][2 * j + 1] = m_work->filter[p + 1][j];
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
    for (int c = 0; c < kMaxChannels; ++c)
        std::memset(m_work->channel[c], 0, kHistoryReset * sizeof(float));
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
        if (to > from) std::memset(m_work->channel[channel] + from, 0, (to - from) * sizeof(float));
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
    m_work->step = std::llround(double(m_work->ratio) * double(kOne));
    RestartReadPosition();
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
        ConvertSlice(out, n, replacing);
        done += n;
    }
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
    for (int i = 0; i < kEngineBlock; ++i) {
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
    for (int c = 0; c < kMaxChannels; ++c) w.write[c] = w.channel[c] + w.history;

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
    for (int c = 0; c < kMaxChannels; ++c) block[c] = w.write[c];
    if (m_listener) {
        m_listener->OnFsConvProcessReplacing(block, block, kEngineBlock);
    } else {
        for (int c = 0; c < kMaxChannels; ++c) std::memset(w.write[c], 0, kEngineBlock * sizeof(float));
    }

    for (int c = 0; c < w.channelCount; ++c)
        if (w.enable[c] & 1u) Saturate(w.write[c]);
    w.history += kEngineBlock;
}

void CFsConverter::ConvertSlice(float** outputs, long frames, bool replacing)
{
    Work& w = *m_work;
    CalcNextSampleFrames(frames);
    while (w.history <= w.needed + kTaps) RenderEngineBlock();

    // The channels this slice writes, taken two at a time below.
    int active[kMaxChannels];
    int count = 0;
    for (int c = 0; c < w.channelCount; ++c)
        if ((w.enable[c] & 1u) && outputs[c]) active[count++] = c;
    int64_t pos = w.position;
    for (long i = 0; i < frames; ++i, pos += w.step) {
        const int k = int(pos >> kFracBits);
        const uint32_t frac = uint32_t(pos);
        const int p = int(frac >> kPhaseShift);
        const float blend = float(frac & kBlendMask) * kBlendScale;
        for (int n = 0; n < count; n += 2) {
            const int c0 = active[n];
            const int c1 = n + 1 < count ? active[n + 1] : c0;
            float s[4];
            FilterPair(w.channel[c0] + k, w.channel[c1] + k, w.pairs[p], s);
            for (int m = 0; m < 2 && n + m < count; ++m) {
                float y = s[2 * m] + blend * (s[2 * m + 1] - s[2 * m]);
                if (y > 1.0f) y = 1.0f;
                else if (y < -1.0f) y = -1.0f;
                else if (y != y) y = 0.0f;
                float* out = outputs[active[n + m]];
                if (replacing) out[i] = y;
                else out[i] += y;
            }
        }
    }
    w.position = pos;

    if (replacing) ClearUnusedChannels(outputs, frames);
    ReArrangeWorkArea();
}

void CFsConverter::ClearUnusedChannels(float** outputs, long frames)
{
    for (int c = 0; c < m_channels; ++c)
        if (m_work->enable[c] == 0 && outputs[c]) std::memset(outputs[c], 0, size_t(frames) * sizeof(float));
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
    for (int c = 0; c < w.channelCount; ++c)
        if (w.enable[c] & 1u) std::memmove(w.channel[c], w.channel[c] + consumed, size_t(kept) * sizeof(float));
}

int32_t CFsConverter::processEvents(vst::VstEvents* events)
{
    if (!events) return 1;
    for (int32_t i = 0; i < events->numEvents; ++i) {
        const vst::VstEvent* e = events->events[i];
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
