#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "compat/vst/VstAbi.h"
#include "plugin/CFsConverter.h"
#include "tests/plugin/FsConvTestListener.h"
#include "tests/support/OneMidiEvent.h"

namespace {

using n6test::FsConvTestListener;
using Entry = FsConvTestListener::Entry;
using Channels = std::vector<std::vector<float>>;

constexpr float kSentinel = 1234.5f;  // never produced: the output is limited to -1..1
constexpr double kPi = 3.14159265358979323846;

// A converter with its listener, set up the way the plug-in object does.
struct Rig {
    FsConvTestListener listener;
    std::unique_ptr<CFsConverter> conv;

    explicit Rig(float rate, long maxBlock = 4096)
    {
        conv = std::make_unique<CFsConverter>(&listener);
        conv->setSampleRate(rate);
        conv->setBlockSize(maxBlock);
        conv->Reset();
        listener.log.clear();
    }
};

// Renders `total` frames in host blocks of the given sizes (cycled) through
// processReplacing, checking that every call writes exactly the frames asked.
Channels Render(CFsConverter& conv, const std::vector<long>& sizes, long total, int channels = 4)
{
    Channels out(channels);
    std::vector<std::vector<float>> buf(channels);
    long done = 0;
    size_t k = 0;
    while (done < total) {
        const long n = std::min(sizes[k++ % sizes.size()], total - done);
        float* ptr[4] = {};
        for (int c = 0; c < channels; ++c) {
            buf[c].assign(size_t(n) + 8, kSentinel);
            ptr[c] = buf[c].data();
        }
        conv.processReplacing(nullptr, ptr, n);
        for (int c = 0; c < channels; ++c) {
            for (long i = 0; i < n; ++i) {
                EXPECT_NE(buf[c][i], kSentinel) << "frame " << done + i << " not written";
                out[c].push_back(buf[c][i]);
            }
            for (long i = n; i < n + 8; ++i)
                EXPECT_EQ(buf[c][i], kSentinel) << "written past the " << n << " frames asked";
        }
        done += n;
    }
    return out;
}

// Same samples (as values: -0 and +0 are the same silence).
void ExpectSameOutput(const Channels& a, const Channels& b, const std::string& what)
{
    ASSERT_EQ(a.size(), b.size()) << what;
    for (size_t c = 0; c < a.size(); ++c) {
        ASSERT_EQ(a[c].size(), b[c].size()) << what;
        for (size_t i = 0; i < a[c].size(); ++i)
            ASSERT_EQ(a[c][i], b[c][i]) << what << ": channel " << c << " frame " << i;
    }
}

// Busy deterministic test material: two partials per channel, loud enough to
// reach the saturation curve and now and then beyond 1.
float Music(int c, int64_t n)
{
    const double t = double(n) / 31250.0;
    double v = 0.55 * std::sin(2 * kPi * (220.0 * (c + 1)) * t) + 0.4 * std::sin(2 * kPi * 3150.0 * t + c);
    if ((n / 4000) % 3 == 2) v *= 2.2;
    return float(v);
}

float Saturated(float x)
{
    float a = std::fabs(x) - 0.4226497411727905f;
    if (a < 0.0f) a = 0.0f;
    const float y = std::copysign(a * a * a, x) - x;
    return -0.2383127510547638f * y - y;
}

TEST(CFsConverterTest, FilterTableIsASymmetricWindowedSinc)
{
    FsConvTestListener listener;
    CFsConverter conv(&listener);
    // Phase 0 peaks at tap 11 and phase 16 at tap 12, at the window's
    // centre; the other phase-0 taps sit on zero crossings.
    EXPECT_NEAR(conv.GetFilterTap(0, 11), 1.0, 1e-6);
    EXPECT_EQ(conv.GetFilterTap(16, 12), conv.GetFilterTap(0, 11));
    for (int j = 0; j < 24; ++j) {
        if (j == 11) continue;
        EXPECT_LT(std::fabs(conv.GetFilterTap(0, j)), 1e-6) << j;
    }
    for (int p = 0; p < 17; ++p) {
        double sum = 0;
        for (int j = 0; j < 24; ++j) {
            EXPECT_EQ(conv.GetFilterTap(p, j), conv.GetFilterTap(16 - p, 23 - j)) << p << "," << j;
            sum += conv.GetFilterTap(p, j);
        }
        EXPECT_NEAR(sum, 1.0, 2e-3) << "DC gain of phase " << p;
    }
    // Halfway between samples: two equal central taps of about 0.637 (2/pi).
    EXPECT_NEAR(conv.GetFilterTap(8, 11), 0.636, 0.01);
    EXPECT_EQ(conv.GetFilterTap(8, 11), conv.GetFilterTap(8, 12));
}

TEST(CFsConverterTest, RatioOneGivesPhaseZeroFilterOfSaturatedInput)
{
    Rig rig(31250.0f);
    EXPECT_EQ(rig.conv->GetRatio(), 1.0f);
    std::mt19937 rng(7);
    std::vector<float> input(4000);
    for (float& x : input) x = std::uniform_real_distribution<float>(-1.6f, 1.6f)(rng);
    rig.listener.signal = [&](int c, int64_t n) { return c == 0 ? input[size_t(n)] : 0.0f; };

    const long frames = 3000;
    Channels out(1);
    for (long done = 0; done < frames; done += 100) {
        std::vector<float> o0(100), o1(100), o2(100), o3(100);
        float* ptr[4] = {o0.data(), o1.data(), o2.data(), o3.data()};
        rig.conv->processReplacing(nullptr, ptr, 100);
        out[0].insert(out[0].end(), o0.begin(), o0.end());
        EXPECT_EQ(rig.conv->GetPosition(), 1.0f);
    }

    // History: 56 zeros after the reset, then the saturated engine output;
    // frame i reads 24 samples from index 1 + i.
    auto history = [&](long m) { return m < 56 ? 0.0f : Saturated(input[size_t(m - 56)]); };
    for (long i = 0; i < frames; ++i) {
        float s = 0.0f;
        for (int j = 0; j < 24; ++j) s += history(1 + i + j) * rig.conv->GetFilterTap(0, j);
        s = std::min(1.0f, std::max(-1.0f, s));
        ASSERT_EQ(out[0][size_t(i)], s) << "frame " << i;
    }
}

// The forms of the filter: the baseline, the 256-bit form, and the 512-bit
// form with output frames in lanes.
struct Form {
    const char* name;
    bool wide;
    bool frameLanes;
    // Selects the form; false where this processor does not run it.
    bool Use(CFsConverter& conv) const
    {
        conv.UseWideFilter(wide);
        conv.UseFrameLanes(frameLanes);
        return conv.UsesWideFilter() == wide && conv.UsesFrameLanes() == frameLanes;
    }
};

std::vector<Form> Forms() { return {{"baseline", false, false}, {"wide", true, false}, {"frame lanes", true, true}}; }

// The filter at fractional read positions against the same arithmetic done
// one sum at a time: frame i reads at 1 + i x step (32.32 fixed point), the
// sums of table rows p and p + 1 are added in tap order and blended. Every
// form of the filter this processor runs must give these samples exactly.
TEST(CFsConverterTest, FilterFormsGiveTheScalarSumsBitForBit)
{
    Rig table(44100.0f);
    float tap[CFsConverter::kPhases][CFsConverter::kTaps];
    for (int p = 0; p < CFsConverter::kPhases; ++p)
        for (int j = 0; j < CFsConverter::kTaps; ++j) tap[p][j] = table.conv->GetFilterTap(p, j);
    for (const float rate : {44100.0f, 48000.0f, 96000.0f, 22050.0f}) {
        const double ratio = double(31250.0f / rate);
        const int64_t step = std::llround(ratio * 4294967296.0);
        auto history = [](int c, int64_t m) { return m < 56 ? 0.0f : Saturated(Music(c, m - 56)); };
        const long frames = 6000;
        Channels want(4);
        for (int c = 0; c < 4; ++c) {
            int64_t pos = int64_t(1) << 32;
            for (long i = 0; i < frames; ++i, pos += step) {
                const int64_t k = pos >> 32;
                const uint32_t frac = uint32_t(pos);
                const int p = int(frac >> 28);
                const float blend = float(frac & 0x0FFFFFFFu) * (1.0f / 268435456.0f);
                float s0 = 0.0f, s1 = 0.0f;
                for (int j = 0; j < 24; ++j) {
                    s0 += history(c, k + j) * tap[p][j];
                    s1 += history(c, k + j) * tap[p + 1][j];
                }
                float y = s0 + blend * (s1 - s0);
                y = std::min(1.0f, std::max(-1.0f, y));
                want[c].push_back(y);
            }
        }
        for (const Form& form : Forms()) {
            Rig rig(rate);
            if (!form.Use(*rig.conv)) continue;  // not on this processor
            rig.listener.signal = Music;
            const Channels got = Render(*rig.conv, {512, 77, 1000}, frames);
            ExpectSameOutput(got, want, std::string(form.name) + " filter at " + std::to_string(int(rate)) + " Hz");
        }
    }
}

// Channels that fall silent, stay silent or start late, rendered and added
// up (process) by every form: the same samples as the baseline form, +0
// where there is no sound, and -0 in the host's buffer becomes +0 as the sums
// make it.
TEST(CFsConverterTest, FilterFormsAgreeWhileChannelsComeAndGo)
{
    auto signal = [](int c, int64_t n) {
        if (c == 1) return 0.0f;                              // never a sound
        if (c == 2 && n < 9000) return 0.0f;                  // starts late
        if (c == 3 && n > 5000 && n < 20000) return 0.0f;     // pauses
        return Music(c, n);
    };
    for (const float rate : {44100.0f, 48000.0f}) {
        for (const bool replacing : {true, false}) {
            Channels want;
            for (const Form& form : Forms()) {
                Rig rig(rate);
                if (!form.Use(*rig.conv)) continue;
                rig.listener.signal = signal;
                Channels got(4);
                long done = 0;
                const long sizes[] = {512, 16, 333, 1024, 40};
                for (size_t k = 0; done < 30000; ++k) {
                    const long n = sizes[k % 5];
                    std::vector<std::vector<float>> buf(4, std::vector<float>(size_t(n), replacing ? kSentinel : -0.0f));
                    float* ptr[4] = {buf[0].data(), buf[1].data(), buf[2].data(), buf[3].data()};
                    if (replacing)
                        rig.conv->processReplacing(nullptr, ptr, n);
                    else
                        rig.conv->process(nullptr, ptr, n);
                    for (int c = 0; c < 4; ++c) got[c].insert(got[c].end(), buf[c].begin(), buf[c].end());
                    done += n;
                }
                for (float v : got[1]) ASSERT_EQ(std::bit_cast<uint32_t>(v), 0u) << form.name;
                if (want.empty()) {
                    want = got;
                    continue;
                }
                for (int c = 0; c < 4; ++c)
                    for (size_t i = 0; i < got[c].size(); ++i)
                        ASSERT_EQ(std::bit_cast<uint32_t>(got[c][i]), std::bit_cast<uint32_t>(want[c][i]))
                            << form.name << (replacing ? " replacing" : " adding") << " at " << rate << " Hz, channel "
                            << c << " frame " << i;
            }
        }
    }
}

// The form with frames in lanes keeps its history channel by channel only;
// when another form takes over mid-stream (a rate at or below the engine's,
// or the form switched), the frame-by-frame history it reads is made again
// first: the samples are those of a converter that ran the other form
// throughout.
TEST(CFsConverterTest, ChangingTheFormMidStreamKeepsTheSamples)
{
    Rig lanes(48000.0f), wide(48000.0f);
    if (!Forms()[2].Use(*lanes.conv)) GTEST_SKIP() << "no form with frames in lanes on this processor";
    ASSERT_TRUE(Forms()[1].Use(*wide.conv));
    lanes.listener.signal = Music;
    wide.listener.signal = Music;
    // Steps: frames at 48 kHz, then 22.05 kHz, then 48 kHz, then the form
    // switched off, on and off again.
    struct Step {
        float rate;       // 0: keep
        int frameLanes;   // -1: keep
        long frames;
    };
    const Step steps[] = { { 0, -1, 3000 }, { 22050.0f, -1, 2000 }, { 48000.0f, -1, 2500 },
                           { 0, 0, 1500 },  { 0, 1, 1200 },         { 0, 0, 900 } };
    for (const Step& st : steps) {
        if (st.rate > 0) {
            lanes.conv->setSampleRate(st.rate);
            wide.conv->setSampleRate(st.rate);
        }
        if (st.frameLanes >= 0) lanes.conv->UseFrameLanes(st.frameLanes != 0);
        const Channels a = Render(*lanes.conv, {512, 77}, st.frames);
        const Channels b = Render(*wide.conv, {512, 77}, st.frames);
        ExpectSameOutput(a, b, "after the change to " + std::to_string(int(st.rate)) + " Hz / form " +
                                   std::to_string(st.frameLanes));
    }
}

TEST(CFsConverterTest, SaturationCurve)
{
    // An impulse at ratio 1 comes out at frame 44 scaled by the central tap.
    struct Case {
        float x;
        double expected;  // output at the peak
    };
    const Case cases[] = {
        {0.2f, 0.2 * 1.2383127510547638}, {-0.4f, -0.4 * 1.2383127510547638},
        {0.8f, 1.2383127510547638 * (0.8 - std::pow(0.8 - 0.4226497411727905, 3))},
        {1.0f, 1.0}, {-1.0f, -1.0},
        {2.0f, -1.0},  // turns back to about -2.38, then limited
        {-2.0f, 1.0},
    };
    for (const Case& c : cases) {
        Rig rig(31250.0f);
        const float tap = rig.conv->GetFilterTap(0, 11);
        rig.listener.signal = [&](int, int64_t n) { return n == 0 ? c.x : 0.0f; };
        const Channels out = Render(*rig.conv, {64}, 128);
        const double peak = std::fabs(c.expected) >= 1.0 ? c.expected : c.expected * tap;
        EXPECT_NEAR(out[0][44], peak, 2e-4) << "x=" << c.x;
        EXPECT_NEAR(out[0][43], 0.0f, 1e-6);
    }
    // A held 2.0 turns the curve back to about -2.38; through fractional
    // phases at 44.1 kHz the output stays limited at -1.
    Rig rig(44100.0f);
    rig.listener.signal = [](int, int64_t n) { return n >= 100 && n < 400 ? 2.0f : 0.0f; };
    const Channels out = Render(*rig.conv, {256}, 800);
    // Engine samples 130..370 reach the output around frames 250..600.
    for (int i = 250; i < 600; ++i) ASSERT_EQ(out[0][size_t(i)], -1.0f) << i;
}

TEST(CFsConverterTest, HostBlockOf512At44100TakesElevenOrTwelveEngineBlocks)
{
    Rig rig(44100.0f);
    rig.listener.signal = Music;
    Render(*rig.conv, {512}, 512 * 300);
    ASSERT_EQ(rig.listener.blocksPerCall.size(), 300u);
    int twelve = 0;
    for (int n : rig.listener.blocksPerCall) {
        EXPECT_TRUE(n == 11 || n == 12) << n;
        twelve += n == 12;
    }
    EXPECT_GT(twelve, 0);
    // 512 x 31,250 / 44,100 = 362.8 engine samples per call on average.
    EXPECT_NEAR(double(rig.listener.samples) / 300.0, 362.8, 0.5);
}

TEST(CFsConverterTest, EventsLandBeforeTheirEngineBlock)
{
    // An event lands before the engine block that holds the engine time of
    // its frame plus the fixed latency.
    struct Case {
        float rate;
        int32_t delta;  // host frames
    };
    const Case cases[] = {
        {31250.0f, 0}, {31250.0f, 31}, {31250.0f, 32}, {31250.0f, 40}, {31250.0f, 64}, {44100.0f, 45},
        {44100.0f, 46}, {44100.0f, 57}, {48000.0f, 49}, {48000.0f, 50}, {96000.0f, 200},
    };
    for (const Case& c : cases) {
        Rig rig(c.rate);
        Render(*rig.conv, {256}, 256 * 3);  // settle into the stream
        rig.listener.log.clear();
        const double at = double(rig.conv->GetPosition()) + double(c.delta) * (31250.0 / double(c.rate));
        const int expectedBlock =
            (int(std::floor(at)) - rig.conv->GetHistoryCount() + CFsConverter::kEventLatency) / 32;

        vst::VstMidiEvent on{};
        on.type = vst::kVstMidiType;
        on.byteSize = sizeof on;
        on.deltaFrames = c.delta;
        on.midiData[0] = char(0x90);
        on.midiData[1] = 60;
        on.midiData[2] = 100;
        vst::VstEvent sysex{};
        sysex.type = vst::kVstSysExType;
        vst::VstEvents events{};
        events.numEvents = 2;
        events.events[0] = reinterpret_cast<vst::VstEvent*>(&on);
        events.events[1] = &sysex;
        EXPECT_EQ(rig.conv->processEvents(&events), 1);
        EXPECT_EQ(rig.conv->GetQueuedEventCount(), 1);

        Render(*rig.conv, {256}, 512);
        int blocksBefore = -1;
        int seen = 0;
        for (const Entry& e : rig.listener.log) {
            if (e.kind == Entry::kBlock) ++seen;
            if (e.kind == Entry::kEvent) {
                blocksBefore = seen;
                EXPECT_EQ(e.a, 0x903C6400L);
                EXPECT_EQ(e.b, 0);
            }
        }
        EXPECT_EQ(blocksBefore, expectedBlock) << "rate " << c.rate << " delta " << c.delta;
        EXPECT_EQ(rig.listener.Count(Entry::kEvent), 1);
    }
}

// The engine block before which each of a stream of events lands, for one
// way of slicing the stream into host blocks.
std::vector<int64_t> EventBlocks(float rate, const std::vector<long>& sizes, const std::vector<int64_t>& frames,
                                 long total)
{
    Rig rig(rate);
    std::vector<int64_t> landed;
    size_t next = 0;
    int64_t done = 0;
    size_t k = 0;
    std::vector<float> buf(4096 * 4);
    while (done < total) {
        const long n = std::min<long>(sizes[k++ % sizes.size()], long(total - done));
        std::vector<vst::VstMidiEvent> midi;
        while (next < frames.size() && frames[next] < done + n) {
            vst::VstMidiEvent m{};
            m.type = vst::kVstMidiType;
            m.byteSize = sizeof m;
            m.deltaFrames = int32_t(frames[next] - done);
            m.midiData[0] = char(0x90);
            m.midiData[1] = char(next & 0x7F);
            m.midiData[2] = 1;
            midi.push_back(m);
            ++next;
        }
        std::vector<uint64_t> list(2 + midi.size() + 2, 0);
        auto* events = reinterpret_cast<vst::VstEvents*>(list.data());
        events->numEvents = int32_t(midi.size());
        for (size_t i = 0; i < midi.size(); ++i) vst::EventSlots(events)[i] = reinterpret_cast<vst::VstEvent*>(&midi[i]);
        rig.conv->processEvents(events);
        float* ptr[4] = {buf.data(), buf.data() + 4096, buf.data() + 8192, buf.data() + 12288};
        rig.conv->processReplacing(nullptr, ptr, n);
        done += n;
    }
    int64_t blocks = 0;
    for (const Entry& e : rig.listener.log) {
        if (e.kind == Entry::kBlock) ++blocks;
        if (e.kind == Entry::kEvent) landed.push_back(blocks);
    }
    return landed;
}

TEST(CFsConverterTest, EventTimingDoesNotDependOnHostBlockSize)
{
    std::mt19937 random(14);
    std::vector<int64_t> frames;
    for (int64_t f = 3; f < 40000; f += 1 + int64_t(random() % 997)) frames.push_back(f);
    std::vector<long> randomSizes;
    for (int i = 0; i < 64; ++i) randomSizes.push_back(1 + long(random() % 1500));
    for (float rate : {44100.0f, 48000.0f, 31250.0f, 96000.0f}) {
        const std::vector<int64_t> reference = EventBlocks(rate, {1}, frames, 44000);
        ASSERT_EQ(reference.size(), frames.size());
        for (const std::vector<long>& sizes :
             std::vector<std::vector<long>>{{7}, {64}, {512}, {4096}, randomSizes}) {
            EXPECT_EQ(EventBlocks(rate, sizes, frames, 44000), reference)
                << "rate " << rate << " first block size " << sizes[0];
        }
    }
}

TEST(CFsConverterTest, ADeltaBeyondTheBlockIsTakenAtItsLastFrame)
{
    for (int32_t delta : {256, 100000, std::numeric_limits<int32_t>::max()}) {
        Rig rig(44100.0f, 256);
        Render(*rig.conv, {256}, 256 * 3);
        rig.listener.log.clear();
        n6test::OneMidiEvent late(0x90, 60, 100, delta);
        rig.conv->processEvents(late.List());
        Render(*rig.conv, {256}, 256);
        n6test::OneMidiEvent next(0x90, 62, 100, 0);
        rig.conv->processEvents(next.List());
        // The next block's event is not held back behind it: both have
        // landed within the fixed latency.
        Render(*rig.conv, {256}, 256);
        EXPECT_EQ(rig.listener.Count(Entry::kEvent), 2) << delta;
        EXPECT_EQ(rig.conv->GetQueuedEventCount(), 0) << delta;
    }
    // The same as an event at the block's last frame.
    const std::vector<int64_t> lastFrame = EventBlocks(44100.0f, {256}, {255 + 256 * 3}, 256 * 6);
    Rig rig(44100.0f, 256);
    Render(*rig.conv, {256}, 256 * 3);
    n6test::OneMidiEvent late(0x90, 60, 100, 5000);
    rig.conv->processEvents(late.List());
    Render(*rig.conv, {256}, 256 * 3);
    int64_t blocks = 0, landed = -1;
    for (const Entry& e : rig.listener.log) {
        if (e.kind == Entry::kBlock) ++blocks;
        if (e.kind == Entry::kEvent) landed = blocks;
    }
    ASSERT_EQ(lastFrame.size(), 1u);
    EXPECT_EQ(landed, lastFrame[0]);
}

TEST(CFsConverterTest, ClearedEventsNeverArrive)
{
    Rig rig(44100.0f, 256);
    n6test::OneMidiEvent on(0x90, 60, 100, 10);
    rig.conv->processEvents(on.List());
    rig.conv->AddMidiEvent(0x90400000ul, 500);
    rig.conv->ClearEvents();
    EXPECT_EQ(rig.conv->GetQueuedEventCount(), 0);
    Render(*rig.conv, {256}, 2048);
    EXPECT_EQ(rig.listener.Count(Entry::kEvent), 0);
}

TEST(CFsConverterTest, EngineTimesQueueAcrossCallsAndAFullRingIsFlushed)
{
    Rig rig(31250.0f);
    // Time 40 engine samples with a host block that renders one engine block:
    // the event waits for the next call.
    rig.conv->AddMidiEvent(0xB0070000ul, 40);
    rig.conv->AddMidiEvent(0x80400000ul, -3);  // late: due at once, not held back by the first
    Render(*rig.conv, {32}, 32);
    ASSERT_EQ(rig.listener.Count(Entry::kEvent), 1);
    EXPECT_EQ(rig.listener.log[1].a, long(0x80400000ul));
    Render(*rig.conv, {32}, 32);
    ASSERT_EQ(rig.listener.Count(Entry::kEvent), 2);

    rig.listener.log.clear();
    for (int i = 0; i < 1024; ++i) rig.conv->AddMidiEvent(0x90000000ul | unsigned(i) << 8, 1000 + i);
    EXPECT_EQ(rig.listener.Count(Entry::kEvent), 0);
    rig.conv->AddMidiEvent(0x91000000ul, 5);
    // The 1,024 queued events go out at once with their own times, oldest first.
    ASSERT_EQ(rig.listener.Count(Entry::kEvent), 1024);
    for (int i = 0; i < 1024; ++i) {
        EXPECT_EQ(rig.listener.log[size_t(i)].a, long(0x90000000ul | unsigned(i) << 8));
        EXPECT_EQ(rig.listener.log[size_t(i)].b, 1000 + i);
    }
    tagFSCEvent e{};
    ASSERT_TRUE(rig.conv->GetEvent(&e));
    EXPECT_EQ(e.message, 0x91000000u);
    EXPECT_EQ(e.time, 5);
    EXPECT_FALSE(rig.conv->GetEvent(nullptr));
}

TEST(CFsConverterTest, SineFrequencyIsPreserved)
{
    // Measured from the rising zero crossings (linear interpolation) over
    // about one second; the tolerance is 0.05 Hz.
    const double freq = 997.0;
    for (float rate : {44100.0f, 48000.0f, 96000.0f}) {
        Rig rig(rate);
        rig.listener.signal = [&](int c, int64_t n) {
            return float((c == 0 ? 0.5 : 0.25) * std::sin(2 * kPi * freq * double(n) / 31250.0));
        };
        const long frames = long(rate);
        const Channels out = Render(*rig.conv, {512}, frames);
        for (int c = 0; c < 2; ++c) {
            const std::vector<float>& y = out[size_t(c)];
            double first = -1, last = -1;
            int cycles = -1;
            float peak = 0;
            for (size_t i = 1000; i < y.size(); ++i) {
                peak = std::max(peak, std::fabs(y[i]));
                if (y[i - 1] < 0.0f && y[i] >= 0.0f) {
                    const double t = double(i - 1) + double(y[i - 1]) / double(y[i - 1] - y[i]);
                    if (first < 0) first = t;
                    last = t;
                    ++cycles;
                }
            }
            ASSERT_GT(cycles, 900);
            const double measured = cycles * double(rate) / (last - first);
            EXPECT_NEAR(measured, freq, 0.05) << "rate " << rate << " channel " << c;
            // Below the knee the curve is a plain gain of 1.2383.
            EXPECT_NEAR(peak, (c == 0 ? 0.5 : 0.25) * 1.2383, 0.01) << "rate " << rate;
        }
    }
}

TEST(CFsConverterTest, OutputDoesNotDependOnHostBlockSize)
{
    const long total = 30000;
    std::mt19937 rng(42);
    std::vector<long> randomSizes(400);
    for (long& n : randomSizes) n = rng() % 8 == 0 ? 4096 : long(1 + rng() % 700);

    const std::vector<std::vector<long>> variants = {
        {1}, {7}, {31}, {32}, {33}, {63}, {511}, {4096}, randomSizes,
    };
    for (float rate : {44100.0f, 48000.0f, 22050.0f, 192000.0f}) {
        Rig ref(rate);
        ref.listener.signal = Music;
        const Channels expected = Render(*ref.conv, {4096}, total);
        for (size_t v = 0; v < variants.size(); ++v) {
            Rig rig(rate);
            rig.listener.signal = Music;
            const Channels got = Render(*rig.conv, variants[v], total);
            ExpectSameOutput(got, expected, "rate " + std::to_string(rate) + " variant " + std::to_string(v));
        }
    }
}

TEST(CFsConverterTest, IdleOutputIsExactlyZero)
{
    for (float rate : {22050.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f}) {
        Rig rig(rate);
        for (const std::vector<float>& ch : Render(*rig.conv, {333}, 20000))
            for (float x : ch) ASSERT_EQ(x, 0.0f) << rate;

        // After a sound ends, the output returns to exact silence once the
        // filter has passed it.
        Rig tail(rate);
        tail.listener.signal = [](int c, int64_t n) { return n < 5000 ? Music(c, n) : 0.0f; };
        const long frames = long(rate * 0.3);
        const Channels out = Render(*tail.conv, {512}, frames);
        const long silentFrom = long((5000.0 + 100.0) * rate / 31250.0);
        for (const std::vector<float>& ch : out)
            for (long i = silentFrom; i < frames; ++i) ASSERT_EQ(ch[size_t(i)], 0.0f) << rate << " " << i;
    }
}

TEST(CFsConverterTest, NoDenormalsWhileASignalDecaysAndControlWordIsKept)
{
#if defined(__SSE__)
    // Only the control bits belong to the host; the low six are sticky
    // exception flags that any arithmetic may raise.
    constexpr unsigned kControlBits = ~0x3Fu;
    const unsigned hostCsr = _mm_getcsr() & ~0x8040u & kControlBits;  // no flush-to-zero
    _mm_setcsr(hostCsr);
#endif
    for (float rate : {44100.0f, 48000.0f}) {
        Rig rig(rate);
        // A decaying tail that ends in the denormal range, written as bit
        // patterns so that no arithmetic flushes it before the converter.
        rig.listener.signal = [](int c, int64_t n) {
            if (n < 700) return float((c & 1 ? -0.8 : 0.8) * std::pow(0.88, double(n)));
            if (n < 2000) {
                const uint32_t bits = 0x007FFFFFu >> ((n - 700) / 50);
                return std::bit_cast<float>(bits | (c & 1 ? 0x80000000u : 0u));
            }
            return 0.0f;
        };
        const Channels out = Render(*rig.conv, {64, 512, 7}, long(rate * 0.2));
        for (const std::vector<float>& ch : out)
            for (float x : ch) ASSERT_NE(std::fpclassify(x), FP_SUBNORMAL) << rate;
#if defined(__SSE__)
        EXPECT_EQ(_mm_getcsr() & kControlBits, hostCsr);
#endif
    }
#if defined(__SSE__)
    // A host that already flushes keeps its setting too.
    _mm_setcsr(hostCsr | 0x8040u);
    Rig rig(44100.0f);
    Render(*rig.conv, {100}, 1000);
    EXPECT_EQ(_mm_getcsr() & kControlBits, hostCsr | 0x8040u);
    _mm_setcsr(hostCsr);
#endif
}

TEST(CFsConverterTest, HugeHostBlockIsConvertedInSlices)
{
    // 100,000 frames at 44.1 kHz need about 70,900 engine samples and 4,096
    // frames at 1 kHz about 128,000: more than a channel history holds.
    struct Case {
        float rate;
        long block;
        long small;
    };
    for (const Case& c : {Case{44100.0f, 100000, 1000}, Case{1000.0f, 4096, 64}}) {
        Rig ref(c.rate, c.block);
        ref.listener.signal = Music;
        const Channels expected = Render(*ref.conv, {c.small}, c.block * 2);

        Rig rig(c.rate, c.block);
        rig.listener.signal = Music;
        const Channels got = Render(*rig.conv, {c.block}, c.block * 2);
        ExpectSameOutput(got, expected, "rate " + std::to_string(c.rate));
        EXPECT_LE(rig.conv->GetHistoryCount(), CFsConverter::kHistoryLength);
        EXPECT_EQ(rig.listener.samples, ref.listener.samples);
    }
}

TEST(CFsConverterTest, InvalidSampleRateIsIgnored)
{
    const float bad[] = {0.0f, -44100.0f, -0.0f, std::nanf(""), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(), 0.5f, 1.0f, 7999.0f, 768001.0f};
    Rig ref(48000.0f);
    ref.listener.signal = Music;
    const Channels expected = Render(*ref.conv, {300}, 6000);

    Rig rig(48000.0f);
    rig.listener.signal = Music;
    Channels got = Render(*rig.conv, {300}, 3000);
    const float position = rig.conv->GetPosition();
    for (float rate : bad) {
        rig.conv->setSampleRate(rate);
        EXPECT_EQ(rig.conv->getSampleRate(), 48000.0f) << rate;
        EXPECT_EQ(rig.conv->GetRatio(), 31250.0f / 48000.0f);
        EXPECT_EQ(rig.conv->GetPosition(), position);
    }
    EXPECT_EQ(rig.listener.Count(Entry::kSetRate), 0);
    const Channels rest = Render(*rig.conv, {300}, 3000);
    for (int c = 0; c < 4; ++c) got[size_t(c)].insert(got[size_t(c)].end(), rest[size_t(c)].begin(), rest[size_t(c)].end());
    ExpectSameOutput(got, expected, "after bad rates");

    rig.listener.log.clear();
    rig.conv->setSampleRate(96000.0f);
    EXPECT_EQ(rig.conv->getSampleRate(), 96000.0f);
    ASSERT_EQ(rig.listener.Count(Entry::kSetRate), 1);
    EXPECT_EQ(rig.listener.log.front().a, 31250);
    // The range's ends are real rates.
    for (float rate : {8000.0f, 768000.0f}) {
        rig.conv->setSampleRate(rate);
        EXPECT_EQ(rig.conv->getSampleRate(), rate);
    }
    rig.conv->setSampleRate(96000.0f);
    EXPECT_EQ(rig.conv->GetPosition(), 1.0f);
    EXPECT_EQ(rig.conv->GetHistoryCount(), 56);
}

TEST(CFsConverterTest, EmptyHostBlockRendersNothing)
{
    Rig ref(44100.0f);
    ref.listener.signal = Music;
    const Channels expected = Render(*ref.conv, {500}, 2000);

    Rig rig(44100.0f);
    rig.listener.signal = Music;
    Channels got = Render(*rig.conv, {500}, 1000);
    rig.listener.log.clear();
    float untouched[4] = {kSentinel, kSentinel, kSentinel, kSentinel};
    float* ptr[4] = {&untouched[0], &untouched[1], &untouched[2], &untouched[3]};
    for (long n : {0L, -1L, -4096L}) {
        rig.conv->processReplacing(nullptr, ptr, n);
        rig.conv->process(nullptr, ptr, n);
    }
    rig.conv->processReplacing(nullptr, nullptr, 0);
    EXPECT_TRUE(rig.listener.log.empty());
    for (float x : untouched) EXPECT_EQ(x, kSentinel);
    EXPECT_EQ(rig.conv->getBlockSize(), 4096);
    const Channels rest = Render(*rig.conv, {500}, 1000);
    for (int c = 0; c < 4; ++c) got[size_t(c)].insert(got[size_t(c)].end(), rest[size_t(c)].begin(), rest[size_t(c)].end());
    ExpectSameOutput(got, expected, "after empty blocks");
}

TEST(CFsConverterTest, BlockSizeAndLatencyReports)
{
    FsConvTestListener listener;
    CFsConverter conv(&listener);
    // Construction already sets 32.
    ASSERT_EQ(listener.log.size(), 2u);
    EXPECT_EQ(listener.log[0].kind, Entry::kSetBlock);
    EXPECT_EQ(listener.log[0].a, 32);
    // The latency reported is that of the events: 45 engine samples at the
    // starting rate of 44.1 kHz.
    EXPECT_EQ(listener.log[1].kind, Entry::kDelay);
    EXPECT_EQ(listener.log[1].a, 64);
    EXPECT_EQ(conv.GetEventLatencyFrames(), 64);
    EXPECT_EQ(conv.GetProcessorFlags() & 0x200u, 0u);

    listener.log.clear();
    conv.setBlockSize(10);
    EXPECT_EQ(conv.getBlockSize(), 32);
    conv.setBlockSize(256);
    EXPECT_EQ(conv.getBlockSize(), 256);
    ASSERT_EQ(listener.log.size(), 4u);
    EXPECT_EQ(listener.log[2].a, 32);
    EXPECT_EQ(listener.log[3].a, 64);
    conv.setSampleRate(96000.0f);
    EXPECT_EQ(listener.log.back().kind, Entry::kDelay);
    EXPECT_EQ(listener.log.back().a, 138);  // 45 x 96,000 / 31,250
    conv.setSampleRate(44100.0f);

    // A host block beyond the block size is adopted as it comes: no new
    // engine block size, no new latency, no restart.
    listener.log.clear();
    std::vector<float> o(1000);
    float* ptr[4] = {o.data(), o.data(), o.data(), o.data()};
    conv.SetNumProcessedChannels(1);
    conv.processReplacing(nullptr, ptr, 1000);
    EXPECT_EQ(conv.getBlockSize(), 1000);
    ASSERT_GE(listener.log.size(), 2u);
    EXPECT_EQ(listener.log.front().kind, Entry::kBegin);
    EXPECT_EQ(listener.log.back().kind, Entry::kEnd);
    EXPECT_EQ(listener.Count(Entry::kSetBlock), 0);
    EXPECT_EQ(listener.Count(Entry::kDelay), 0);
}

TEST(CFsConverterTest, LongerHostBlockGivesTheSameSamplesAsAnnouncedBlocks)
{
    // Announced 512; the host then sends blocks of several times that, among
    // announced-size ones. The read position runs on: the samples are those
    // of the same frames in blocks of 512.
    for (float rate : {44100.0f, 48000.0f}) {
        Rig ref(rate, 512);
        ref.listener.signal = Music;
        const Channels expected = Render(*ref.conv, {512}, 40000);

        Rig rig(rate, 512);
        rig.listener.signal = Music;
        const Channels got = Render(*rig.conv, {512, 4000, 512, 512, 9999}, 40000);
        ExpectSameOutput(got, expected, "rate " + std::to_string(rate));
        EXPECT_EQ(rig.listener.Count(Entry::kSetBlock), 0);
        EXPECT_EQ(rig.listener.samples, ref.listener.samples);
    }
}

TEST(CFsConverterTest, ChannelsAndAccumulatingProcess)
{
    Rig ref(48000.0f);
    ref.listener.signal = Music;
    const Channels expected = Render(*ref.conv, {256}, 2048);

    // Two processed channels: only two outputs are touched.
    Rig two(48000.0f);
    two.listener.signal = Music;
    two.conv->SetNumProcessedChannels(2);
    EXPECT_EQ(two.conv->GetNumProcessedChannels(), 2);
    EXPECT_FALSE(two.conv->IsChannelEnabled(2));
    EXPECT_FALSE(two.conv->IsChannelEnabled(-1));
    const Channels got2 = Render(*two.conv, {256}, 2048, 2);
    ExpectSameOutput(got2, Channels(expected.begin(), expected.begin() + 2), "two channels");

    // process() adds into the outputs; a disabled channel is left as it was,
    // while processReplacing() writes zeros to it.
    Rig acc(48000.0f);
    acc.listener.signal = Music;
    acc.conv->EnableChannel(3, false);
    EXPECT_FALSE(acc.conv->IsChannelEnabled(3));
    std::vector<std::vector<float>> buf(4, std::vector<float>(256));
    for (long done = 0; done < 2048; done += 256) {
        float* ptr[4];
        for (int c = 0; c < 4; ++c) {
            std::fill(buf[c].begin(), buf[c].end(), 0.25f);
            ptr[c] = buf[c].data();
        }
        acc.conv->process(nullptr, ptr, 256);
        for (int c = 0; c < 4; ++c)
            for (long i = 0; i < 256; ++i) {
                const float want = c == 3 ? 0.25f : 0.25f + expected[size_t(c)][size_t(done + i)];
                ASSERT_EQ(buf[c][size_t(i)], want) << c << " " << done + i;
            }
    }
    Rig rep(48000.0f);
    rep.listener.signal = Music;
    rep.conv->EnableChannel(3, false);
    const Channels got = Render(*rep.conv, {256}, 2048);
    for (float x : got[3]) ASSERT_EQ(x, 0.0f);
}

TEST(CFsConverterTest, EnablingAChannelInsideTheRenderCallbackKeepsTheNewBlock)
{
    // Find the first engine block of the fifth host call.
    Rig probe(44100.0f);
    Render(*probe.conv, {512}, 512 * 4);
    const int64_t onset = probe.listener.blocks;  // blocks rendered before call 5
    auto signal = [onset](int c, int64_t n) { return c == 2 && n >= onset * 32 ? 0.3f : Music(c, n) * (c != 2); };

    Rig ref(44100.0f);
    ref.listener.signal = signal;
    const Channels expected = Render(*ref.conv, {512}, 512 * 8);

    Rig rig(44100.0f);
    rig.listener.signal = signal;
    rig.conv->EnableChannel(2, false);
    // Like the audio block, switch the pair on when its block carries sound.
    rig.listener.afterBlock = [&](int64_t block) {
        if (block == onset) rig.conv->EnableChannel(2, true);
    };
    const Channels got = Render(*rig.conv, {512}, 512 * 8);
    ExpectSameOutput(got, expected, "channel enabled at its first loud block");
}

// The owner turns a channel off (its sound over) and on again as it renders
// engine blocks: the frames made before that block keep what the channel
// played, whatever the host's block size, as they would one frame at a time.
TEST(CFsConverterTest, AChannelTurnedOffInsideAHostBlockKeepsWhatItPlayedBefore)
{
    constexpr int64_t kOff = 40, kOn = 90;  // engine blocks
    auto signal = [](int c, int64_t n) {
        const int64_t block = n / 32;
        return c == 1 && block >= kOff && block < kOn ? 0.0f : Music(c, n);
    };
    auto run = [&](const std::vector<long>& sizes) {
        Rig rig(44100.0f);
        rig.listener.signal = signal;
        rig.listener.afterBlock = [&](int64_t block) {
            if (block == kOff - 1) rig.conv->EnableChannel(1, false);
            if (block == kOn) rig.conv->EnableChannel(1, true);
        };
        return Render(*rig.conv, sizes, 8192);
    };
    const Channels oneByOne = run({1});
    // The channel did sound up to its last loud block.
    EXPECT_NE(oneByOne[1][size_t(kOff * 32 * 44100 / 31250 - 100)], 0.0f);
    for (const std::vector<long>& sizes : {std::vector<long>{4096}, {512}, {333, 17}})
        ExpectSameOutput(run(sizes), oneByOne, "blocks of " + std::to_string(sizes.front()));
}

}  // namespace
