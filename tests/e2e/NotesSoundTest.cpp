// Notes through the built instrument: pitch of A4 on the sine multisound at
// host rates, no stuck notes whatever the order of the MIDI, and the demo
// piece plays. Rendered through n6vx-host into WAV files, except the
// suspend case, which needs the host calls in between.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestEnv.h"
#include "tools/host/VstHost.h"

namespace {

std::string Quote(const std::string& s) { return "'" + s + "'"; }

void Put32(std::string& s, uint32_t v) {
    for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A format-0 file at 120 beats per minute and 480 ticks per beat (1 ms is
// 0.96 ticks); `events` is delta-timed track data without the end marker.
std::string Song(const std::string& events) {
    std::string ev = events + std::string("\x00\xFF\x2F\x00", 4);
    std::string s = "MThd";
    Put32(s, 6);
    s += std::string("\x00\x00\x00\x01\x01\xE0", 6);
    s += "MTrk";
    Put32(s, static_cast<uint32_t>(ev.size()));
    return s + ev;
}

// Delta time as a variable-length quantity.
std::string Delta(uint32_t ticks) {
    std::string out(1, static_cast<char>(ticks & 0x7F));
    while (ticks >>= 7) out.insert(out.begin(), static_cast<char>(0x80 | (ticks & 0x7F)));
    return out;
}

std::string Msg(uint32_t delta, int status, int d1, int d2 = -1) {
    std::string s = Delta(delta);
    s += static_cast<char>(status);
    s += static_cast<char>(d1);
    if (d2 >= 0) s += static_cast<char>(d2);
    return s;
}

struct Wav {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;
    size_t Frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
    float At(size_t frame, int c) const { return samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(c)]; }
};

bool ReadWav(const std::string& path, Wav* wav) {
    const std::string d = n6test::ReadFile(path);
    if (d.size() < 44 || d.compare(0, 4, "RIFF") != 0) return false;
    size_t pos = 12;
    while (pos + 8 <= d.size()) {
        uint32_t size;
        std::memcpy(&size, d.data() + pos + 4, 4);
        const std::string id = d.substr(pos, 4);
        if (id == "fmt ") {
            uint16_t ch;
            uint32_t rate;
            std::memcpy(&ch, d.data() + pos + 10, 2);
            std::memcpy(&rate, d.data() + pos + 12, 4);
            wav->channels = ch;
            wav->rate = static_cast<int>(rate);
        } else if (id == "data") {
            if (pos + 8 + size > d.size()) return false;
            wav->samples.resize(size / 4);
            std::memcpy(wav->samples.data(), d.data() + pos + 8, wav->samples.size() * 4);
            return wav->channels > 0;
        }
        pos += 8 + size + (size & 1);
    }
    return false;
}

// Renders the song with the given preferences through n6vx-host.
Wav Render(const std::string& song, const std::string& prefs, int rate, double tail) {
    const std::string dir = n6test::MakeTempDir("notes");
    n6test::WriteFile(dir + "/song.mid", song);
    n6test::WriteFile(dir + "/com.veltor.n6vx.conf", prefs);
    std::string out;
    const int rc = n6test::RunCommand("env -u N6VX_RESOURCES XDG_CONFIG_HOME=" + Quote(dir) + " " +
                                          Quote(n6test::HostPath()) + " render --plugin " +
                                          Quote(n6test::BundlePath()) + " --midi " + Quote(dir + "/song.mid") +
                                          " --out " + Quote(dir + "/out.wav") + " --rate " + std::to_string(rate) +
                                          " --block 256 --tail " + std::to_string(tail) + " 2>&1",
                                      &out);
    Wav wav;
    EXPECT_EQ(rc, 0) << out;
    EXPECT_TRUE(ReadWav(dir + "/out.wav", &wav)) << out;
    return wav;
}

float Peak(const Wav& w, double from, double to) {
    float peak = 0.0f;
    const size_t a = static_cast<size_t>(from * w.rate);
    const size_t b = std::min(w.Frames(), static_cast<size_t>(to * w.rate));
    for (size_t f = a; f < b; ++f)
        for (int c = 0; c < w.channels; ++c) peak = std::max(peak, std::fabs(w.At(f, c)));
    return peak;
}

// Frequency from the rising zero crossings of channel 0 between two times,
// each crossing placed by linear interpolation.
double MeasureFrequency(const Wav& w, double from, double to) {
    const size_t a = static_cast<size_t>(from * w.rate);
    const size_t b = std::min(w.Frames(), static_cast<size_t>(to * w.rate));
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t f = a + 1; f < b; ++f) {
        const float x0 = w.At(f - 1, 0), x1 = w.At(f, 0);
        if (x0 < 0.0f && x1 >= 0.0f) {
            const double t = static_cast<double>(f - 1) + x0 / (x0 - x1);
            if (first < 0) first = t;
            last = t;
            ++crossings;
        }
    }
    if (crossings < 2) return 0.0;
    return (crossings - 1) * static_cast<double>(w.rate) / (last - first);
}

// Effects bypassed, so that only the voices sound; programs are changed
// per track (the global channel is not the one the tracks listen on).
const char* const kDryPrefs = "InsertFxDisable=1\nMasterFxDisable=1\nFilterProgram=1\nGlobalCh=1\n";
constexpr int kSineProgram = 86;  // bank 0 program 86 plays the sine multisound alone

class SinePitch : public ::testing::TestWithParam<int> {};

TEST_P(SinePitch, A4IsFourHundredAndFortyHertz) {
    const int rate = GetParam();
    // Program change at 0, A4 from 0.5 s to 2.0 s.
    const std::string song = Song(Msg(0, 0xC0, kSineProgram) + Msg(480, 0x90, 69, 100) + Msg(1440, 0x80, 69, 0));
    const Wav w = Render(song, kDryPrefs, rate, 0.5);
    ASSERT_EQ(w.rate, rate);
    ASSERT_GT(Peak(w, 1.0, 1.9), 0.01f);
    EXPECT_NEAR(MeasureFrequency(w, 0.9, 1.9), 440.0, 0.5) << rate;
}

INSTANTIATE_TEST_SUITE_P(HostRates, SinePitch, ::testing::Values(44100, 48000, 96000));

// Every case ends with all keys released by 1.5 s; the sine program's
// release is short, so from 3 s on the output must be exact silence.
struct StuckCase {
    const char* name;
    std::string events;
    bool sounds = true;
};

TEST(StuckNotes, NoVoiceOutlivesItsRelease) {
    const StuckCase cases[] = {
        {"on and off at one time", Msg(0, 0x90, 60, 100) + Msg(480, 0x90, 60, 100) + Msg(0, 0x80, 60, 0) +
                                       Msg(480, 0x80, 60, 0)},
        {"off and on at one time", Msg(0, 0x90, 60, 100) + Msg(480, 0x80, 60, 0) + Msg(0, 0x90, 60, 100) +
                                       Msg(480, 0x80, 60, 0)},
        {"off, on and off at one time", Msg(0, 0x80, 62, 0) + Msg(0, 0x90, 62, 100) + Msg(0, 0x80, 62, 0), false},
        {"repeated note-ons of one key", Msg(0, 0x90, 64, 100) + Msg(96, 0x90, 64, 90) + Msg(96, 0x90, 64, 80) +
                                             Msg(768, 0x80, 64, 0)},
        {"damper then all sound off", Msg(0, 0xB0, 64, 127) + Msg(0, 0x90, 60, 100) + Msg(0, 0x90, 67, 100) +
                                          Msg(240, 0x80, 60, 0) + Msg(0, 0x80, 67, 0) + Msg(720, 0xB0, 120, 0)},
        {"damper then all notes off", Msg(0, 0xB0, 64, 127) + Msg(0, 0x90, 60, 100) + Msg(0, 0x90, 67, 100) +
                                          Msg(240, 0x80, 60, 0) + Msg(0, 0x80, 67, 0) + Msg(720, 0xB0, 123, 0)},
        {"damper held over note-off, then released", Msg(0, 0xB0, 64, 127) + Msg(0, 0x90, 60, 100) +
                                                         Msg(240, 0x80, 60, 0) + Msg(720, 0xB0, 64, 0)},
    };
    for (const StuckCase& c : cases) {
        // A bar of silence at the end keeps the host rendering to 3.5 s.
        const std::string song = Song(Msg(0, 0xC0, kSineProgram) + c.events + Msg(0, 0xB0, 7, 100));
        const Wav w = Render(song, kDryPrefs, 44100, 3.5 - 1.0);
        ASSERT_GT(w.Frames(), 0u) << c.name;
        if (c.sounds) {
            EXPECT_GT(Peak(w, 0.0, 1.0), 0.001f) << c.name;
        }
        EXPECT_EQ(Peak(w, 3.0, 10.0), 0.0f) << c.name;
    }
}

// The host suspends the instrument while a note sounds; after resuming,
// nothing of it is left.
TEST(StuckNotes, SuspendInMidNoteLeavesNoVoice) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr);
    n6test::WriteFile(std::string(config) + "/com.veltor.n6vx.conf", kDryPrefs);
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
        vst::VstMidiEvent m{};
        m.type = vst::kVstMidiType;
        m.byteSize = sizeof m;
        m.midiData[0] = static_cast<char>(status);
        m.midiData[1] = static_cast<char>(key);
        m.midiData[2] = static_cast<char>(velocity);
        struct {
            int32_t numEvents;
            intptr_t reserved;
            vst::VstEvent* events[2];
        } list{1, 0, {reinterpret_cast<vst::VstEvent*>(&m), nullptr}};
        host.ProcessEvents(reinterpret_cast<vst::VstEvents*>(&list));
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
    const std::string dir = n6test::MakeTempDir("demo");
    std::string out;
    const int rc = n6test::RunCommand("env -u N6VX_RESOURCES " + Quote(n6test::HostPath()) + " render --plugin " +
                                          Quote(n6test::BundlePath()) + " --midi " + Quote(demo) + " --out " +
                                          Quote(dir + "/demo.wav") + " 2>&1",
                                      &out);
    ASSERT_EQ(rc, 0) << out;
    Wav w;
    ASSERT_TRUE(ReadWav(dir + "/demo.wav", &w));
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
