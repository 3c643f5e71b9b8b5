// A program change and a note at the same MIDI time, through n6vx-host: the
// note sounds, with the new sound, exactly as it does a little later.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/RenderedWav.h"
#include "tests/support/SmfBytes.h"
#include "tests/support/TestEnv.h"

namespace {

// 120 beats per minute, 480 ticks per beat: 0.96 ticks per millisecond.
std::string Song(int noteDelay, bool programChange) {
    smftest::Track t;
    // Combination 30 (an organ) and program 30 (a recorder) sound unlike the
    // piano the instrument starts with.
    if (programChange) t.Raw(0, {0xC0, 30});
    t.Raw(static_cast<uint32_t>(noteDelay), {0x90, 60, 110});
    t.Raw(480, {0x80, 60, 0}).End();
    return smftest::File(0, 480, {t});
}

n6test::RenderedWav Render(const std::string& song, const char* prefs) {
    const n6test::HostRender r = n6test::RenderSong(song, "--rate 48000 --block 512 --tail 0.3", {true, prefs});
    EXPECT_TRUE(r.Ok()) << r.output;
    return r.wav;
}

struct PathCase {
    const char* what;
    const char* prefs;
};

class SameTickProgramChange : public ::testing::TestWithParam<PathCase> {};

TEST_P(SameTickProgramChange, NoteSoundsWithTheNewSound) {
    const char* prefs = GetParam().prefs;
    const n6test::RenderedWav together = Render(Song(0, true), prefs);
    const n6test::RenderedWav later = Render(Song(10, true), prefs);  // about 10 ms after the change
    const n6test::RenderedWav old = Render(Song(0, false), prefs);
    const double eTogether = together.Energy(0.05, 0.45);
    const double eLater = later.Energy(0.06, 0.46);
    const double eOld = old.Energy(0.05, 0.45);
    ASSERT_GT(eLater, 0.0);
    EXPECT_GT(together.Peak(0.0, 0.5), 0.01f) << GetParam().what;
    // The same sound as the note played after the change, not the old one.
    EXPECT_NEAR(eTogether / eLater, 1.0, 0.1) << GetParam().what;
    EXPECT_GT(std::fabs(eOld / eLater - 1.0), 0.2) << GetParam().what << ": the test needs two sounds that differ";
}

INSTANTIATE_TEST_SUITE_P(
    Loads, SameTickProgramChange,
    ::testing::Values(PathCase{"combination on the global channel", "FilterProgram=1\nGlobalCh=0\n"},
                      PathCase{"program on a track's channel", "FilterProgram=1\nGlobalCh=1\n"}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return info.index == 0 ? "Combination" : "Program"; });

}  // namespace
