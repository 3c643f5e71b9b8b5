// The master effect through the built instrument: a short note played on a
// combination whose master effect is a hall reverb fed by the timbre's send
// keeps sounding after the note has died away, and the same note with the
// master effects disabled in the preferences does not.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestEnv.h"

namespace {

constexpr int kRate = 44100;

std::string Quote(const std::string& s) { return "'" + s + "'"; }

void Put32(std::string& s, uint32_t v) {
    for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// 120 beats per minute, 480 ticks per beat: middle C for half a second.
std::string ShortNoteSong() {
    const std::string ev("\x00\x90\x3C\x6E"      // note on, velocity 110
                         "\x83\x60\x80\x3C\x00"  // 480 ticks later, note off
                         "\x00\xFF\x2F\x00",
                         13);
    std::string s = "MThd";
    Put32(s, 6);
    s += std::string("\x00\x00\x00\x01\x01\xE0", 6);
    s += "MTrk";
    Put32(s, static_cast<uint32_t>(ev.size()));
    return s + ev;
}

struct Wav {
    int channels = 0;
    std::vector<float> samples;
};

bool ReadWav(const std::string& path, Wav* wav) {
    const std::string d = n6test::ReadFile(path);
    if (d.size() < 44 || d.compare(0, 4, "RIFF") != 0) return false;
    size_t pos = 12;
    while (pos + 8 <= d.size()) {
        uint32_t size;
        std::memcpy(&size, d.data() + pos + 4, 4);
        const std::string id = d.substr(pos, 4);
        if (id == "fmt " && size >= 4) {
            uint16_t ch;
            std::memcpy(&ch, d.data() + pos + 10, 2);
            wav->channels = ch;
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

// Sum of squares of every channel between two times in seconds.
double Energy(const Wav& w, double from, double to) {
    const size_t a = static_cast<size_t>(from * kRate) * static_cast<size_t>(w.channels);
    const size_t b = std::min(w.samples.size(), static_cast<size_t>(to * kRate) * static_cast<size_t>(w.channels));
    double e = 0.0;
    for (size_t i = a; i < b; ++i) e += static_cast<double>(w.samples[i]) * w.samples[i];
    return e;
}

// Renders the song on preset combination `program` with the given
// preferences text (empty: no preferences file) into the first output pair.
Wav Render(int program, const std::string& prefs) {
    const std::string dir = n6test::MakeTempDir("fx");
    n6test::WriteFile(dir + "/song.mid", ShortNoteSong());
    if (!prefs.empty()) n6test::WriteFile(dir + "/com.veltor.n6vx.conf", prefs);
    std::string out;
    const int rc = n6test::RunCommand("env -u N6VX_RESOURCES XDG_CONFIG_HOME=" + Quote(dir) + " " +
                                          Quote(n6test::HostPath()) + " render --plugin " +
                                          Quote(n6test::BundlePath()) + " --midi " + Quote(dir + "/song.mid") +
                                          " --out " + Quote(dir + "/out.wav") + " --program " +
                                          std::to_string(program) + " --pairs first --tail 3 2>&1",
                                      &out);
    Wav wav;
    EXPECT_EQ(rc, 0) << out;
    EXPECT_TRUE(ReadWav(dir + "/out.wav", &wav)) << out;
    return wav;
}

// Preset combination 9 plays one timbre whose output pair is converted into
// a full send to bus 1; its master effect 1 is a hall (type 1) whose return 1
// reaches output pair 1 at level 80. The note ends at 0.5 s.
constexpr int kHallCombination = 9;

TEST(EffectsRender, MasterReverbLeavesATailAfterTheNoteEnds) {
    const Wav wet = Render(kHallCombination, "");
    const Wav dry = Render(kHallCombination, "MasterFxDisable=1\n");
    ASSERT_EQ(wet.channels, 2);
    ASSERT_EQ(dry.channels, 2);
    ASSERT_EQ(wet.samples.size(), dry.samples.size());

    // Both renders sound while the note is held.
    EXPECT_GT(Energy(wet, 0.0, 0.5), 1.0);
    EXPECT_GT(Energy(dry, 0.0, 0.5), 1.0);

    // Half a second after the release the dry note has died away; the hall
    // still rings, and it carries on ringing a while longer.
    const double dryTail = Energy(dry, 1.0, 1.5);
    const double wetTail = Energy(wet, 1.0, 1.5);
    EXPECT_GT(wetTail, 1e-3);
    EXPECT_GT(wetTail, 100.0 * dryTail + 1e-6) << "dry " << dryTail << " wet " << wetTail;
    EXPECT_GT(Energy(wet, 1.5, 2.0), 0.0);

    // The tail decays to exact silence, never through denormals.
    EXPECT_EQ(Energy(wet, 3.25, 3.5), 0.0);
    for (float s : wet.samples) {
        ASSERT_TRUE(std::isfinite(s));
        ASSERT_NE(std::fpclassify(s), FP_SUBNORMAL);
    }
}

}  // namespace
