// A note whose note-on and note-off come at the same time (a drum hit as
// sequencers write it) sounds as a very short note does: the voice starts
// and is released, so a drum hit plays out as after any note-off and a
// looped sound stops with its release. Through n6vx-host's render and
// through one process block holding both events at the same frame.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "compat/vst/VstAbi.h"
#include "tests/e2e/FactorySounds.h"
#include "tests/support/OneMidiEvent.h"
#include "tests/support/RenderedWav.h"
#include "tests/support/SmfBytes.h"
#include "tests/support/TestEnv.h"
#include "tools/host/VstHost.h"

namespace {

using n6test::kVoicesOnlyPrefs;

struct NoteCase {
    const char* name;
    int program;  // of bank 0
    int key;
    bool looped;  // sustains while held
};

const NoteCase kCases[] = {
    {"kick of a drum program", 24, 36, false},
    {"looped sine", 86, 60, true},
};

double Energy(const std::vector<float>& v) {
    double e = 0.0;
    for (float s : v) e += double(s) * double(s);
    return e;
}

float Peak(const std::vector<float>& v) {
    float p = 0.0f;
    for (float s : v) p = std::max(p, std::fabs(s));
    return p;
}

// The first output channel of a render of the program's note at 0.5 s,
// released `offTicks` later (120 beats per minute, 480 ticks per beat).
std::vector<float> RenderNote(const NoteCase& c, uint32_t offTicks) {
    using smftest::Msg;
    const std::string events = Msg(0, 0xC0, c.program) + Msg(480, 0x90, c.key, 100) +
                               Msg(offTicks, 0x80, c.key, 0) + Msg(480 - offTicks, 0xB0, 7, 100);
    const std::string song = smftest::File(0, 480, {smftest::Track().Bytes(events).End()});
    const n6test::HostRender r = n6test::RenderSong(song, "--rate 44100 --block 256 --tail 1", {true, kVoicesOnlyPrefs});
    EXPECT_TRUE(r.Ok()) << r.output;
    std::vector<float> left(r.wav.Frames());
    for (size_t i = 0; i < left.size(); ++i) left[i] = r.wav.At(i, 0);
    return left;
}

TEST(SameTickNote, RendersAsAOneTickNote) {
    for (const NoteCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> together = RenderNote(c, 0);
        // One tick is 32.6 engine samples: the off falls in the engine block
        // after the note-on's, before the voice's first control tick.
        const std::vector<float> oneTick = RenderNote(c, 1);
        const std::vector<float> held = RenderNote(c, 480);
        ASSERT_GT(Energy(oneTick), 0.0);
        EXPECT_GT(Peak(together), 0.01f);
        EXPECT_NEAR(Energy(together) / Energy(oneTick), 1.0, 0.1);
        // Released: a looped sound is gone, over its short release, long
        // before a held note would be.
        if (c.looped) {
            EXPECT_LT(Energy(together), 0.1 * Energy(held));
        }
    }
}

// The first output of 0.5 s at 48 kHz in blocks of 480 frames: the program
// chosen in the first block, the note-on and note-off in the second, in one
// event list at the given frames.
std::vector<float> PlayInOneBlock(const NoteCase& c, int32_t onFrame, int32_t offFrame) {
    n6host::VstHost host;
    std::string error;
    EXPECT_TRUE(host.Load(n6test::PluginPath(), &error)) << error;
    if (!host.IsLoaded()) return {};
    constexpr int kBlock = 480;
    host.SetSampleRate(48000);
    host.SetBlockSize(kBlock);
    std::vector<std::vector<float>> buf(static_cast<size_t>(host.Effect()->numOutputs), std::vector<float>(kBlock));
    std::vector<float*> out;
    for (auto& b : buf) out.push_back(b.data());
    std::vector<float> left;
    host.MainsChanged(true);
    host.StartProcess();
    for (int block = 0; block < 50; ++block) {
        if (block == 0) {
            n6test::OneMidiEvent program(0xC0, c.program, 0);
            host.ProcessEvents(program.List());
        }
        vst::VstMidiEvent notes[2] = {};
        std::vector<uint64_t> list(4, 0);  // the list with two event slots
        if (block == 1) {
            const int32_t frames[2] = {onFrame, offFrame};
            const int status[2] = {0x90, 0x80};
            auto* events = reinterpret_cast<vst::VstEvents*>(list.data());
            events->numEvents = 2;
            for (int i = 0; i < 2; ++i) {
                notes[i].type = vst::kVstMidiType;
                notes[i].byteSize = sizeof notes[i];
                notes[i].deltaFrames = frames[i];
                notes[i].midiData[0] = static_cast<char>(status[i]);
                notes[i].midiData[1] = static_cast<char>(c.key);
                notes[i].midiData[2] = static_cast<char>(i == 0 ? 100 : 0);
                vst::EventSlots(events)[i] = reinterpret_cast<vst::VstEvent*>(&notes[i]);
            }
            host.ProcessEvents(events);
        }
        for (auto& b : buf) std::fill(b.begin(), b.end(), 0.0f);
        host.Process(nullptr, out.data(), kBlock);
        left.insert(left.end(), buf[0].begin(), buf[0].end());
    }
    host.StopProcess();
    host.MainsChanged(false);
    host.Unload();
    return left;
}

TEST(SameTickNote, BothEventsAtOneFrameOfABlockSound) {
    const n6test::DryPreferences voicesOnly(kVoicesOnlyPrefs);
    for (const NoteCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> together = PlayInOneBlock(c, 100, 100);
        // 50 frames are 32.6 engine samples: the off falls in the next engine
        // block, as a note one tick long does in the render above.
        const std::vector<float> apart = PlayInOneBlock(c, 100, 150);
        ASSERT_GT(Energy(apart), 0.0);
        EXPECT_GT(Peak(together), 0.01f);
        EXPECT_NEAR(Energy(together) / Energy(apart), 1.0, 0.1);
        // Released: the last 0.1 s is silence.
        EXPECT_EQ(Peak(std::vector<float>(together.end() - 4800, together.end())), 0.0f);
    }
}

}  // namespace
