// The demo piece played through each of the host's 100 programs: none clips
// and none stands out above the others. (The programs are voiced to one
// loudness by a passage of chords; a piece of other notes and lengths
// spreads them a little more.)
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/RenderedWav.h"
#include "tests/support/TestEnv.h"
#include "tools/host/Renderer.h"
#include "tools/host/SmfReader.h"
#include "tools/host/VstHost.h"

namespace {

struct Level {
    double peakDb = -200.0;
    double rmsDb = -200.0;
    std::string error;
};

double Db(double v) { return v > 0.0 ? 20.0 * std::log10(v) : -200.0; }

TEST(PresetVoicing, TheDemoThroughEveryProgramNeitherClipsNorStandsOut) {
    n6host::SmfSequence demo;
    std::string error;
    ASSERT_TRUE(n6host::SmfReader::ReadFile(n6test::SourcePath() + "/examples/demo.mid", &demo, &error)) << error;
    constexpr int kPrograms = 100;
    std::vector<Level> levels(kPrograms);
    std::atomic<int> next{0};
    const std::string dir = n6test::MakeTempDir("voicing");

    // The programs are independent instances: render them side by side.
    auto work = [&] {
        n6host::VstHost host;
        std::string err;
        if (!host.Load(n6test::SoundPluginPath(), &err)) {
            for (Level& l : levels) l.error = err;
            return;
        }
        for (int p = next++; p < kPrograms; p = next++) {
            n6host::RenderOptions o;
            o.outPath = dir + "/p" + std::to_string(p) + ".wav";
            o.program = p;
            o.tailSeconds = 2.0;
            // At the engine's own rate and in large blocks the converter does
            // the least work; the levels are those of any host rate.
            o.sampleRate = 31250.0;
            o.blockSize = 4096;
            n6host::RenderResult result;
            if (!n6host::Renderer::Render(host, demo, o, &result, &err)) {
                levels[static_cast<size_t>(p)].error = err;
                continue;
            }
            n6test::RenderedWav wav;
            if (!n6test::ReadRenderedWav(o.outPath, &wav) || wav.Frames() == 0) {
                levels[static_cast<size_t>(p)].error = "unreadable render";
                continue;
            }
            const double seconds = static_cast<double>(wav.Frames()) / wav.rate;
            const double mean = wav.Energy(0.0, seconds) / (static_cast<double>(wav.Frames()) * wav.channels);
            levels[static_cast<size_t>(p)].peakDb = Db(wav.Peak());
            levels[static_cast<size_t>(p)].rmsDb = Db(std::sqrt(mean));
            std::remove(o.outPath.c_str());
        }
        host.Unload();
    };
    const unsigned threads = std::min(n6test::UsableCores(), 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    for (std::thread& t : pool) t.join();

    std::vector<double> rms;
    for (int p = 0; p < kPrograms; ++p) {
        ASSERT_EQ(levels[static_cast<size_t>(p)].error, "") << "program " << p;
        rms.push_back(levels[static_cast<size_t>(p)].rmsDb);
    }
    std::nth_element(rms.begin(), rms.begin() + kPrograms / 2, rms.end());
    const double median = rms[kPrograms / 2];
    for (int p = 0; p < kPrograms; ++p) {
        const Level& l = levels[static_cast<size_t>(p)];
        EXPECT_LT(l.peakDb, -1.0) << "program " << p << " clips";
        EXPECT_GT(l.peakDb, -40.0) << "program " << p << " hardly sounds";
        EXPECT_LT(l.rmsDb, median + 8.0) << "program " << p << " (median " << median << " dBFS)";
    }
}

}  // namespace
