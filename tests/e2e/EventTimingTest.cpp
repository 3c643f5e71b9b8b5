// Event timing through the public interface: the same notes at the same
// frames give the same samples whatever block sizes the host uses, a delta
// beyond its block holds nothing back, suspending drops what is pending, and
// the latency is reported to the host.
#include <dlfcn.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compat/vst/VstAbi.h"
#include "tests/e2e/FactorySounds.h"
#include "tests/support/OneMidiEvent.h"
#include "tests/support/TestEnv.h"

namespace {

using Entry = vst::AEffect* (*)(vst::HostCallback);

intptr_t HostCallback(vst::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == vst::audioMasterVersion ? 2400 : 0;
}

struct TimedEvent {
    int64_t frame;
    uint8_t bytes[3];
};

class EventTiming : public ::testing::Test {
protected:
    static constexpr double kRate = 44100.0;

    void SetUp() override {
        m_module = dlopen(n6test::PluginPath().c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        ASSERT_NE(m_module, nullptr) << dlerror();
        m_entry = reinterpret_cast<Entry>(dlsym(m_module, "VSTPluginMain"));
        ASSERT_NE(m_entry, nullptr);
    }
    void TearDown() override {
        if (m_module) dlclose(m_module);
    }

    vst::AEffect* Start(int32_t maxBlock, double rate = kRate) {
        vst::AEffect* e = m_entry(&HostCallback);
        if (!e) return nullptr;
        e->dispatcher(e, vst::effOpen, 0, 0, nullptr, 0.0f);
        e->dispatcher(e, vst::effSetSampleRate, 0, 0, nullptr, static_cast<float>(rate));
        e->dispatcher(e, vst::effSetBlockSize, 0, maxBlock, nullptr, 0.0f);
        e->dispatcher(e, vst::effMainsChanged, 0, 1, nullptr, 0.0f);
        return e;
    }

    // The first output pair, interleaved, for `total` frames at `rate` in host
    // blocks of the sizes given (cycled), each event handed over with its
    // block.
    std::vector<float> Render(const std::vector<TimedEvent>& events, const std::vector<int>& sizes, int64_t total,
                              double rate = kRate) {
        const int maxBlock = *std::max_element(sizes.begin(), sizes.end());
        vst::AEffect* e = Start(maxBlock, rate);
        EXPECT_NE(e, nullptr);
        if (!e) return {};
        std::vector<float> out;
        out.reserve(static_cast<size_t>(total) * 2);
        std::vector<std::vector<float>> buf(static_cast<size_t>(e->numOutputs),
                                            std::vector<float>(static_cast<size_t>(maxBlock)));
        std::vector<float*> ptr;
        for (auto& b : buf) ptr.push_back(b.data());
        size_t next = 0, k = 0;
        for (int64_t done = 0; done < total;) {
            const int n = static_cast<int>(std::min<int64_t>(sizes[k++ % sizes.size()], total - done));
            std::vector<vst::VstMidiEvent> midi;
            while (next < events.size() && events[next].frame < done + n) {
                vst::VstMidiEvent m{};
                m.type = vst::kVstMidiType;
                m.byteSize = sizeof m;
                m.deltaFrames = static_cast<int32_t>(events[next].frame - done);
                std::memcpy(m.midiData, events[next].bytes, 3);
                midi.push_back(m);
                ++next;
            }
            if (!midi.empty()) {
                std::vector<uint64_t> list(2 + midi.size(), 0);
                auto* ev = reinterpret_cast<vst::VstEvents*>(list.data());
                ev->numEvents = static_cast<int32_t>(midi.size());
                for (size_t i = 0; i < midi.size(); ++i) vst::EventSlots(ev)[i] = reinterpret_cast<vst::VstEvent*>(&midi[i]);
                e->dispatcher(e, vst::effProcessEvents, 0, 0, ev, 0.0f);
            }
            e->processReplacing(e, nullptr, ptr.data(), n);
            for (int i = 0; i < n; ++i) {
                out.push_back(buf[0][static_cast<size_t>(i)]);
                out.push_back(buf[1][static_cast<size_t>(i)]);
            }
            done += n;
        }
        e->dispatcher(e, vst::effClose, 0, 0, nullptr, 0.0f);
        return out;
    }

    // Peak of the first output over `blocks` host blocks of `block` frames.
    static float Peak(vst::AEffect* e, int block, int blocks) {
        std::vector<std::vector<float>> buf(static_cast<size_t>(e->numOutputs),
                                            std::vector<float>(static_cast<size_t>(block)));
        std::vector<float*> ptr;
        for (auto& b : buf) ptr.push_back(b.data());
        float peak = 0.0f;
        for (int b = 0; b < blocks; ++b) {
            e->processReplacing(e, nullptr, ptr.data(), block);
            for (float v : buf[0]) peak = std::max(peak, std::fabs(v));
        }
        return peak;
    }

    void* m_module = nullptr;
    Entry m_entry = nullptr;
};

// Notes and controllers at odd frames: chords, repeated notes and releases.
std::vector<TimedEvent> OddlyTimedEvents(int64_t total) {
    std::vector<TimedEvent> events;
    std::mt19937 random(2026);
    int64_t frame = 3;
    int i = 0;
    while (frame < total - 8000) {
        const uint8_t key = static_cast<uint8_t>(48 + (i * 5) % 30);
        events.push_back({frame, {0x90, key, static_cast<uint8_t>(60 + i % 60)}});
        events.push_back({frame + 1 + static_cast<int64_t>(random() % 3000), {0x80, key, 0}});
        if (i % 7 == 3) events.push_back({frame + 17, {0xB0, 1, static_cast<uint8_t>(i % 128)}});
        frame += 1 + static_cast<int64_t>(random() % 2500);
        ++i;
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const TimedEvent& a, const TimedEvent& b) { return a.frame < b.frame; });
    return events;
}

TEST_F(EventTiming, OutputDoesNotDependOnTheHostsBlockSizes) {
    constexpr int64_t kTotal = 66150;  // 1.5 s
    const std::vector<TimedEvent> events = OddlyTimedEvents(kTotal);
    ASSERT_GT(events.size(), 40u);
    const std::vector<float> reference = Render(events, {1}, kTotal);
    ASSERT_EQ(reference.size(), static_cast<size_t>(kTotal) * 2);
    float peak = 0.0f;
    for (float v : reference) peak = std::max(peak, std::fabs(v));
    ASSERT_GT(peak, 0.01f) << "the notes sound";

    std::mt19937 random(7);
    std::vector<int> randomSizes;
    for (int i = 0; i < 50; ++i) randomSizes.push_back(1 + static_cast<int>(random() % 1200));
    const std::vector<std::vector<int>> patterns = {{7}, {64}, {512}, {4096}, randomSizes};
    for (const std::vector<int>& sizes : patterns) {
        const std::vector<float> got = Render(events, sizes, kTotal);
        ASSERT_EQ(got.size(), reference.size());
        size_t differ = 0;
        size_t first = got.size();
        for (size_t i = 0; i < got.size(); ++i) {
            if (got[i] != reference[i]) {
                ++differ;
                first = std::min(first, i);
            }
        }
        EXPECT_EQ(differ, 0u) << "blocks of " << sizes[0] << (sizes.size() > 1 ? " and others" : "")
                              << ": first differing frame " << first / 2;
    }
}

TEST_F(EventTiming, ADeltaBeyondTheBlockNeitherHangsNorHoldsBackLaterEvents) {
    constexpr int kBlock = 256;
    vst::AEffect* e = Start(kBlock);
    ASSERT_NE(e, nullptr);
    // A host error: a controller with a delta far past its block.
    n6test::OneMidiEvent broken(0xB0, 1, 10, INT_MAX);
    e->dispatcher(e, vst::effProcessEvents, 0, 0, broken.List(), 0.0f);
    EXPECT_EQ(Peak(e, kBlock, 1), 0.0f);
    // The next block's note is heard at once, not hours later.
    n6test::OneMidiEvent note(0x90, 60, 110, 0);
    e->dispatcher(e, vst::effProcessEvents, 0, 0, note.List(), 0.0f);
    EXPECT_GT(Peak(e, kBlock, 20), 0.01f);
    e->dispatcher(e, vst::effClose, 0, 0, nullptr, 0.0f);
}

TEST_F(EventTiming, SuspendDropsPendingEvents) {
    constexpr int kBlock = 64;
    vst::AEffect* e = Start(kBlock);
    ASSERT_NE(e, nullptr);
    // A note handed over for a block that never came: the host stopped.
    n6test::OneMidiEvent note(0x90, 60, 110, 63);
    e->dispatcher(e, vst::effProcessEvents, 0, 0, note.List(), 0.0f);
    e->dispatcher(e, vst::effMainsChanged, 0, 0, nullptr, 0.0f);
    e->dispatcher(e, vst::effMainsChanged, 0, 1, nullptr, 0.0f);
    EXPECT_EQ(Peak(e, kBlock, 100), 0.0f);
    e->dispatcher(e, vst::effClose, 0, 0, nullptr, 0.0f);
}

// Where a note starts against its frame: the engine takes events at the
// start of its 32-sample blocks (1.02 ms), so as a note's frame moves over
// one block its onset (its first output frame above -60 dBFS) moves over a
// block's worth of host frames and then starts again. The README gives
// these ranges for a loud note of the first factory combination: 72-115
// frames at 44.1 kHz, 76-125 at 48 kHz, whatever the host's block sizes.
TEST_F(EventTiming, ANoteStartsWithinOneEngineBlockOfItsFrame) {
    struct Case {
        double rate;
        int earliest, latest;  // host frames from the note's frame to its onset
    };
    constexpr int kNotes = 64;  // frames one apart: more than one engine block at either rate
    constexpr int64_t kSpacing = 6000;
    constexpr float kAudible = 0.001f;  // -60 dBFS
    n6test::DryPreferences dry;
    ASSERT_TRUE(dry.Written());
    for (const Case c : {Case{44100.0, 72, 115}, Case{48000.0, 76, 125}}) {
        std::vector<TimedEvent> events;
        std::vector<int64_t> frames;
        for (int i = 0; i < kNotes; ++i) {
            const int64_t frame = 1000 + i * (kSpacing + 1);
            frames.push_back(frame);
            events.push_back({frame, {0x90, 60, 127}});
            // All sound off well before the next note: silence again, exactly.
            events.push_back({frame + kSpacing / 2, {0xB0, 120, 0}});
        }
        const int64_t total = frames.back() + kSpacing;
        for (const std::vector<int>& sizes : std::vector<std::vector<int>>{{512}, {1}, {37, 700, 64}}) {
            const std::vector<float> out = Render(events, sizes, total, c.rate);
            ASSERT_EQ(out.size(), static_cast<size_t>(total) * 2);
            std::vector<int64_t> onsets;
            for (const int64_t frame : frames) {
                int64_t at = frame;
                while (at < frame + kSpacing / 2 && std::fabs(out[size_t(at) * 2]) <= kAudible) ++at;
                onsets.push_back(at - frame);
            }
            const auto [lo, hi] = std::minmax_element(onsets.begin(), onsets.end());
            const std::string what = std::to_string(int(c.rate)) + " Hz, blocks of " + std::to_string(sizes[0]);
            EXPECT_EQ(*lo, c.earliest) << what;
            EXPECT_EQ(*hi, c.latest) << what;
            // One engine block's worth of host frames between them, not more.
            EXPECT_LE(double(*hi - *lo), 32.0 * c.rate / 31250.0) << what;
        }
    }
}

TEST_F(EventTiming, TheConstantLatencyIsReportedAsTheInitialDelay) {
    struct Case {
        float rate;
        int32_t delay;  // 45 engine samples in host frames
    };
    for (const Case c : {Case{44100.0f, 64}, Case{48000.0f, 69}, Case{96000.0f, 138}, Case{31250.0f, 45}}) {
        vst::AEffect* e = m_entry(&HostCallback);
        ASSERT_NE(e, nullptr);
        e->dispatcher(e, vst::effSetSampleRate, 0, 0, nullptr, c.rate);
        e->dispatcher(e, vst::effSetBlockSize, 0, 512, nullptr, 0.0f);
        EXPECT_EQ(e->initialDelay, c.delay) << c.rate;
        // A rate no audio interface runs at is ignored.
        e->dispatcher(e, vst::effSetSampleRate, 0, 0, nullptr, 1.0f);
        EXPECT_EQ(e->initialDelay, c.delay) << c.rate;
        e->dispatcher(e, vst::effClose, 0, 0, nullptr, 0.0f);
    }
}

}  // namespace
