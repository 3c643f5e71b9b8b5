// The built instrument through n6vx-host: renders at host rates and odd block
// sizes, and the output layout the host kind and the preferences give.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestEnv.h"

namespace {

std::string Quote(const std::string& s) { return "'" + s + "'"; }

void Put32(std::string& s, uint32_t v) {
    for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// One track at 120 beats per minute, 480 ticks per beat: a chord held for
// one second, then the end of the track.
std::string ChordSong() {
    std::string ev;
    auto put = [&ev](std::initializer_list<int> bytes) {
        for (int b : bytes) ev += static_cast<char>(b);
    };
    put({0x00, 0x90, 60, 100, 0x00, 0x90, 64, 90, 0x00, 0x90, 67, 80});
    put({0x87, 0x40, 0x80, 60, 0});  // delta 960
    put({0x00, 0x80, 64, 0, 0x00, 0x80, 67, 0, 0x00, 0xFF, 0x2F, 0x00});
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
    size_t Frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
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

std::string Field(const std::string& text, const std::string& key) {
    std::istringstream lines(text);
    std::string line;
    const std::string prefix = key + ": ";
    while (std::getline(lines, line))
        if (line.compare(0, prefix.size(), prefix) == 0) return line.substr(prefix.size());
    return "";
}

struct RenderCase {
    int rate;
    int block;
};

class ModelRender : public ::testing::TestWithParam<RenderCase> {};

TEST_P(ModelRender, GivesExactlyTheFramesAskedAndFiniteSound) {
    const RenderCase c = GetParam();
    const std::string dir = n6test::MakeTempDir("render");
    n6test::WriteFile(dir + "/song.mid", ChordSong());
    std::string out;
    const int rc = n6test::RunCommand(
        "env -u N6VX_RESOURCES " + Quote(n6test::HostPath()) + " render --plugin " + Quote(n6test::BundlePath()) +
            " --midi " + Quote(dir + "/song.mid") + " --out " + Quote(dir + "/out.wav") + " --rate " +
            std::to_string(c.rate) + " --block " + std::to_string(c.block) + " --tail 0.25 2>&1",
        &out);
    ASSERT_EQ(rc, 0) << out;
    Wav wav;
    ASSERT_TRUE(ReadWav(dir + "/out.wav", &wav));
    EXPECT_EQ(wav.channels, 4);
    EXPECT_EQ(std::to_string(wav.Frames()), Field(out, "frames")) << out;
    // The host counts the song to its last event, plus the tail rounded.
    EXPECT_NEAR(static_cast<double>(wav.Frames()), 1.25 * c.rate, 2.0);
    float peak = 0.0f;
    for (float s : wav.samples) {
        ASSERT_TRUE(std::isfinite(s));
        ASSERT_LE(std::fabs(s), 1.0f);
        peak = std::max(peak, std::fabs(s));
    }
    EXPECT_GT(peak, 0.001f);  // the chord is heard
    // The last frames of the tail have decayed to exact silence or stay
    // clear of the denormal range.
    for (float s : wav.samples) EXPECT_NE(std::fpclassify(s), FP_SUBNORMAL);
}

INSTANTIATE_TEST_SUITE_P(RatesAndBlocks, ModelRender,
                         ::testing::Values(RenderCase{22050, 1}, RenderCase{32000, 7}, RenderCase{44100, 333},
                                           RenderCase{48000, 31}, RenderCase{88200, 1023},
                                           RenderCase{96000, 65}, RenderCase{192000, 4097}));

TEST(ModelProbe, OutputsFollowHostKindAndPreference) {
    struct Case {
        const char* product;
        int pref;  // -1: no preferences file
        int outputs;
    };
    const Case cases[] = {
        {"N6 VxHost", 1, 2}, {"N6 VxAU", 0, 4}, {"e2e host", 0, 2},
        {"e2e host", 1, 4},  {"e2e host", 5, 4}, {"e2e host", -1, 4},
    };
    for (const Case& c : cases) {
        const std::string config = n6test::MakeTempDir("config");
        if (c.pref != -1)
            n6test::WriteFile(config + "/com.veltor.n6vx.conf", "OutputNum=" + std::to_string(c.pref) + "\n");
        std::string out;
        const int rc = n6test::RunCommand("env -u N6VX_RESOURCES XDG_CONFIG_HOME=" + Quote(config) + " " +
                                              Quote(n6test::HostPath()) + " probe " + Quote(n6test::BundlePath()) +
                                              " --host-product " + Quote(c.product) + " 2>&1",
                                          &out);
        ASSERT_EQ(rc, 0) << out;
        EXPECT_EQ(Field(out, "outputs"), std::to_string(c.outputs)) << c.product << " " << c.pref;
    }
}

TEST(ModelProbe, ListsTheHundredProgramNamesOfTheModel) {
    std::string out;
    ASSERT_EQ(n6test::RunCommand("env -u N6VX_RESOURCES " + Quote(n6test::HostPath()) + " probe " +
                                     Quote(n6test::BundlePath()) + " 2>&1",
                                 &out),
              0)
        << out;
    std::istringstream lines(out);
    std::string line;
    int next = 0;
    while (std::getline(lines, line)) {
        if (line.compare(0, 8, "program ") != 0 || line.find(": ") == std::string::npos) continue;
        const size_t colon = line.find(": ");
        EXPECT_EQ(line.substr(8, colon - 8), std::to_string(next)) << line;
        const std::string name = line.substr(colon + 2);
        EXPECT_FALSE(name.empty()) << line;
        EXPECT_EQ(name.find("Combi "), std::string::npos) << line;  // a real name, not a placeholder
        ++next;
    }
    EXPECT_EQ(next, 100);
}

}  // namespace
