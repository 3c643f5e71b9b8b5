// The bundle as its users meet it: the demo played the way `./n6vx render`
// plays it, and the bundle scanned the way a host scans it. `./n6vx test`
// runs this program against the release build (N6VX_BUNDLE_HOST and
// N6VX_BUNDLE_PATH name its n6vx-host and bundle); under ctest it checks
// this build's own.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/RenderedWav.h"
#include "tests/support/TestEnv.h"
#include "tools/host/SmfReader.h"

namespace {

using n6test::Field;
using n6test::Quote;

std::string FromEnv(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && value[0] ? value : fallback;
}

std::string Host() { return FromEnv("N6VX_BUNDLE_HOST", n6test::HostPath()); }
std::string Bundle() { return FromEnv("N6VX_BUNDLE_PATH", n6test::BundlePath()); }

// The render's defaults, which the demo is played with.
constexpr int kRate = 44100;
constexpr int kBlock = 512;
constexpr double kQuietLevel = 3.16227766e-5;  // -90 dBFS
constexpr size_t kQuietFrames = kRate / 10;
constexpr size_t kLongestTail = 30 * kRate;

// Frames at the end of the file in which no channel reaches -90 dBFS.
size_t QuietFramesAtEnd(const n6test::RenderedWav& wav) {
    size_t quiet = 0;
    for (size_t f = wav.Frames(); f-- > 0; ++quiet) {
        for (int c = 0; c < wav.channels; ++c)
            if (std::fabs(wav.At(f, c)) >= kQuietLevel) return quiet;
    }
    return quiet;
}

// The demo's output as the README shows it: the indented lines after "`render`
// prints what it wrote:", without their indent.
std::string ReadmeDemoOutput() {
    std::ifstream in(n6test::SourcePath() + "/README.md");
    std::string line, shown;
    while (std::getline(in, line) && line.find("`render` prints what it wrote:") == std::string::npos) {}
    while (std::getline(in, line) && (line.empty() || line.rfind("    ", 0) == 0)) {
        if (!line.empty()) shown += line.substr(4) + "\n";
        else if (!shown.empty()) break;
    }
    return shown;
}

TEST(TheBundle, PlaysTheDemoWholeAndEndsWhenItHasDiedAway) {
    const std::string demo = n6test::SourcePath() + "/examples/demo.mid";
    n6host::SmfSequence piece;
    std::string error;
    ASSERT_TRUE(n6host::SmfReader::ReadFile(demo, &piece, &error)) << error;
    const std::string wavPath = n6test::MakeTempDir("demo") + "/demo.wav";
    std::string out;
    ASSERT_EQ(0, n6test::RunCommand(Quote(Host()) + " render --plugin " + Quote(Bundle()) + " --midi " + Quote(demo) +
                                        " --out " + Quote(wavPath) + " 2>&1",
                                    &out))
        << out;
    n6test::RenderedWav wav;
    ASSERT_TRUE(n6test::ReadRenderedWav(wavPath, &wav)) << out;
    EXPECT_EQ(wav.format, 3);
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.rate, kRate);
    EXPECT_EQ(Field(out, "frames"), std::to_string(wav.Frames())) << out;

    for (size_t i = 0; i < wav.samples.size(); ++i) {
        const float s = wav.samples[i];
        ASSERT_TRUE(std::isfinite(s) && std::fabs(s) <= 1.0f) << "sample " << i << ": " << s;
    }
    char peak[32];
    std::snprintf(peak, sizeof peak, "%.1f dBFS", 20.0 * std::log10(static_cast<double>(wav.Peak())));
    EXPECT_EQ(Field(out, "peak"), peak) << out;
    // What a new user compares their first render with.
    const std::string shown = ReadmeDemoOutput();
    for (const char* key : {"peak", "frames", "channels", "seconds"})
        EXPECT_EQ(Field(shown, key), Field(out, key)) << key << ": the README shows\n" << shown << "the render printed\n" << out;
    // Every second of the piece sounds, at -40 dBFS at least.
    const double pieceSeconds = piece.endMicros / 1e6;
    ASSERT_GT(pieceSeconds, 10.0);
    for (double t = 0.0; t + 1.0 <= pieceSeconds; t += 1.0)
        EXPECT_GT(wav.Peak(t, t + 1.0), 0.01f) << "silent from " << t << " s";

    // The length: the piece, then the tail until the output has stayed
    // below -90 dBFS for 100 ms, decided on the frame that completes it.
    const size_t pieceFrames = static_cast<size_t>(std::llround(pieceSeconds * kRate));
    const size_t quiet = QuietFramesAtEnd(wav);
    EXPECT_GT(wav.Frames(), pieceFrames + kBlock) << "the demo's last chord rings on after the piece";
    EXPECT_LT(wav.Frames(), pieceFrames + kLongestTail) << "the demo dies away before the longest tail";
    EXPECT_EQ(quiet, kQuietFrames);
}

TEST(TheBundle, ShowsAHostWhatItNeeds) {
    std::string out;
    ASSERT_EQ(0, n6test::RunCommand(Quote(Host()) + " probe " + Quote(Bundle()) + " 2>&1", &out)) << out;
    // A VST 2.4 instrument that takes MIDI and time, has no inputs and two
    // stereo outputs, saves its state as chunks and has an editor.
    const std::pair<const char*, const char*> fields[] = {
        {"name", "N6 Vx"},          {"vendor", "VELTOR"},        {"product", "N6 Vx"},
        {"unique-id", "QVRT"},      {"vst-version", "2400"},     {"category", "2"},
        {"entry", "VSTPluginMain"}, {"flags", "editor replacing chunks synth"},
        {"inputs", "0"},            {"outputs", "4"},            {"params", "121"},
        {"programs", "100"},        {"initial-delay", "64"},     {"can-do receiveVstEvents", "1"},
        {"can-do receiveVstMidiEvent", "1"}, {"can-do receiveVstTimeInfo", "1"}, {"can-do offline", "-1"},
        {"output 0", "N6 Vx 1+2"},  {"output 1", "N6 Vx 1+2"},   {"output 2", "N6 Vx 3+4"},
        {"output 3", "N6 Vx 3+4"},
    };
    for (const auto& [key, value] : fields) EXPECT_EQ(Field(out, key), value) << key << " in:\n" << out;
    int width = 0, height = 0;
    EXPECT_EQ(std::sscanf(Field(out, "editor-rect").c_str(), "%dx%d", &width, &height), 2) << out;
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    // Every parameter and program has a name to show.
    for (int i = 0; i < 121; ++i) EXPECT_NE(Field(out, "param " + std::to_string(i)), "") << "param " << i;
    for (int i = 0; i < 100; ++i) EXPECT_NE(Field(out, "program " + std::to_string(i)), "") << "program " << i;
}

}  // namespace
