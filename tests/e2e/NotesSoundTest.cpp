// Notes through the built instrument: pitch of A4 on the sine multisound at
// host rates, no stuck notes whatever the order of the MIDI, and the demo
// piece plays. Rendered through n6vx-host into WAV files, except the
// suspend case, which needs the host calls in between.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/FactorySounds.h"
#include "tests/support/OneMidiEvent.h"
#include "tests/support/RenderedWav.h"
#include "tests/support/SmfBytes.h"
#include "tests/support/TestEnv.h"
#include "tools/host/VstHost.h"

namespace {

// A format-0 file at 120 beats per minute and 480 ticks per beat (1 ms is
// 0.96 ticks); `events` is delta-timed track data without the end marker.
std::string Song(const std::string& events) {
    return smftest::File(0, 480, {smftest::Track().Bytes(events).End()});
}

using smftest::Msg;

// Renders the song through n6vx-host with only the given preferences.
n6test::RenderedWav Render(const std::string& song, const std::string& prefs, int rate, double tail) {
    const n6test::HostRender r = n6test::RenderSong(
        song, "--rate " + std::to_string(rate) + " --block 256 --tail " + std::to_string(tail), {true, prefs});
    EXPECT_TRUE(r.Ok()) << r.output;
    return r.wav;
}

using n6test::kVoicesOnlyPrefs;
constexpr int kSineProgram = 86;  // bank 0 program 86 plays the sine multisound alone

class SinePitch : public ::testing::TestWithParam<int> {};

TEST_P(SinePitch, A4IsFourHundredAndFortyHertz) {
    const int rate = GetParam();
    // Program change at 0, A4 from 0.5 s to 2.0 s.
    const std::string song = Song(Msg(0, 0xC0, kSineProgram) + Msg(480, 0x90, 69, 100) + Msg(1440, 0x80, 69, 0));
    const n6test::RenderedWav w = Render(song, kVoicesOnlyPrefs, rate, 0.5);
    ASSERT_EQ(w.rate, rate);
    ASSERT_GT(w.Peak(1.0, 1.9), 0.01f);
    EXPECT_NEAR(w.RisingFrequency(0.9, 1.9), 440.0, 0.5) << rate;
}

INSTANTIATE_TEST_SUITE_P(HostRates, SinePitch, ::testing::Values(44100, 48000, 96000));

// Every case ends with all keys released by 1.5 s; the sine program's
// release is short, so from 3 s on the output must be exact silence.
struct StuckCase {
    const char* name;
    std::string events;
};

TEST(StuckNotes, NoVoiceOutlivesItsRelease) {
    const StuckCase cases[] = {
        {"on and off at one time", Msg(0, 0x90, 60, 100) + Msg(480, 0x90, 60, 100) + Msg(0, 0x80, 60, 0) +
                                       Msg(480, 0x80, 60, 0)},
        {"off and on at one time", Msg(0, 0x90, 60, 100) + Msg(480, 0x80, 60, 0) + Msg(0, 0x90, 60, 100) +
                                       Msg(480, 0x80, 60, 0)},
        {"off, on and off at one time", Msg(0, 0x80, 62, 0) + Msg(0, 0x90, 62, 100) + Msg(0, 0x80, 62, 0)},
        {"repeated note-ons of one key", Msg(0, 0x90, 64, 100) + Msg(96, 0x90, 64, 90) + Msg(96, 0x90, 64, 80) +
                                             Msg(768, 0x80, 64, 0)},
        {"damper then all sound off", Msg(0, 0xB0, 64, 127) + Msg(0, 0x90, 60, 100) + Msg(0, 0x90, 67, 100) +
                                          Msg(240, 0x80, 60, 0) + Msg(0, 0x80, 67, 0) + Msg(720, 0xB0, 120, 0)},
        {"damper, all notes off, then pedal up",
         Msg(0, 0xB0, 64, 127) + Msg(0, 0x90, 60, 100) + Msg(0, 0x90, 67, 100) + Msg(240, 0x80, 60, 0) +
             Msg(0, 0x80, 67, 0) + Msg(720, 0xB0, 123, 0) + Msg(240, 0xB0, 64, 0)},
        {"damper held over note-off, then released", Msg(0, 0xB0, 64, 127) + Msg(0, 0x90, 60, 100) +
                                                         Msg(240, 0x80, 60, 0) + Msg(720, 0xB0, 64, 0)},
    };
    for (const StuckCase& c : cases) {
        // A bar of silence at the end keeps the host rendering to 3.5 s.
        const std::string song = Song(Msg(0, 0xC0, kSineProgram) + c.events + Msg(0, 0xB0, 7, 100));
        const n6test::RenderedWav w = Render(song, kVoicesOnlyPrefs, 44100, 3.5 - 1.0);
        ASSERT_GT(w.Frames(), 0u) << c.name;
        EXPECT_GT(w.Peak(0.0, 1.0), 0.001f) << c.name;
        EXPECT_EQ(w.Peak(3.0, 10.0), 0.0f) << c.name;
    }
}

// The host suspends the instrument while a note sounds; after resuming,
// nothing of it is left.
TEST(StuckNotes, SuspendInMidNoteLeavesNoVoice) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr);
    n6test::WriteFile(std::string(config) + "/com.veltor.n6vx.conf", kVoicesOnlyPrefs);
    n6host::VstHost host;
    std::string error;
    ASSERT_TRUE(host.Load(n6test::PluginPath(), &error)) << error;
    const int rate = 48000, block = 480;
    host.SetSampleRate(rate);
    host.SetBlockSize(block);
    const int outputs = host.Effect()->numOutputs;
    std::vector<std::vector<float>> buf(static_cast<size_t>(outputs), std::vector<float>(block));
    std::vector<float*> out;
    for (auto& b : buf) out.push_back(b.data());
    auto run = [&](int blocks) {
        float peak = 0.0f;
        for (int i = 0; i < blocks; ++i) {
            for (auto& b : buf) std::fill(b.begin(), b.end(), 0.0f);
            host.Process(nullptr, out.data(), block);
            for (auto& b : buf)
                for (float s : b) peak = std::max(peak, std::fabs(s));
        }
        return peak;
    };
    auto note = [&](int status, int key, int velocity) {
        n6test::OneMidiEvent m(status, key, velocity);
        host.ProcessEvents(m.List());
    };

    host.MainsChanged(true);
    host.StartProcess();
    note(0xC0, kSineProgram, 0);
    run(1);
    note(0x90, 60, 100);
    note(0x90, 64, 100);
    EXPECT_GT(run(20), 0.001f);  // 0.2 s of sound
    host.StopProcess();
    host.MainsChanged(false);  // suspended with both keys down
    host.MainsChanged(true);
    host.StartProcess();
    run(200);                     // 2 s for anything left to end
    EXPECT_EQ(run(50), 0.0f);     // then silence
    host.StopProcess();
    host.MainsChanged(false);
    host.Unload();
}

// The demo piece through the project's render command's host, at its
// default settings.
TEST(DemoPiece, PlaysAudiblyWithoutOverload) {
    const std::string demo = n6test::SourcePath() + "/examples/demo.mid";
    const n6test::HostRender r = n6test::RenderMidiFile(demo, "");
    ASSERT_TRUE(r.Ok()) << r.output;
    const n6test::RenderedWav& w = r.wav;
    ASSERT_GT(w.Frames(), static_cast<size_t>(w.rate));
    float peak = 0.0f;
    size_t loud = 0;
    for (float s : w.samples) {
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, std::fabs(s));
        loud += std::fabs(s) > 0.01f;
    }
    EXPECT_LT(peak, 1.0f);
    EXPECT_GT(peak, 0.05f);
    EXPECT_GT(loud, w.samples.size() / 10);  // sound through much of it, not a click
}

}  // namespace
