// The built instrument through n6vx-host: renders at host rates and odd block
// sizes, and the output layout the host kind and the preferences give.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/RenderedWav.h"
#include "tests/support/SmfBytes.h"
#include "tests/support/TestEnv.h"

namespace {

// One track at 120 beats per minute, 480 ticks per beat: a chord held for
// one second, then the end of the track.
std::string ChordSong() {
    smftest::Track t;
    t.Raw(0, {0x90, 60, 100}).Raw(0, {0x90, 64, 90}).Raw(0, {0x90, 67, 80});
    t.Raw(960, {0x80, 60, 0}).Raw(0, {0x80, 64, 0}).Raw(0, {0x80, 67, 0}).End();
    return smftest::File(0, 480, {t});
}

struct RenderCase {
    int rate;
    int block;
};

class ModelRender : public ::testing::TestWithParam<RenderCase> {};

TEST_P(ModelRender, GivesExactlyTheFramesAskedAndFiniteSound) {
    const RenderCase c = GetParam();
    const n6test::HostRender r = n6test::RenderSong(ChordSong(), "--rate " + std::to_string(c.rate) + " --block " +
                                                                     std::to_string(c.block) + " --tail 0.25 --pairs all");
    ASSERT_TRUE(r.Ok()) << r.output;
    const n6test::RenderedWav& wav = r.wav;
    EXPECT_EQ(wav.channels, 4);
    EXPECT_EQ(std::to_string(wav.Frames()), n6test::Field(r.output, "frames")) << r.output;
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
        const int rc = n6test::RunCommand(n6test::HostCommand(config) + " probe " +
                                              n6test::Quote(n6test::BundlePath()) + " --host-product " +
                                              n6test::Quote(c.product) + " 2>&1",
                                          &out);
        ASSERT_EQ(rc, 0) << out;
        EXPECT_EQ(n6test::Field(out, "outputs"), std::to_string(c.outputs)) << c.product << " " << c.pref;
    }
}

TEST(ModelProbe, ListsTheHundredProgramNamesOfTheModel) {
    std::string out;
    ASSERT_EQ(n6test::RunCommand(n6test::HostCommand() + " probe " + n6test::Quote(n6test::BundlePath()) + " 2>&1", &out),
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
