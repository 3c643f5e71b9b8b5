// The first note of a render sounds as the same note does later: nothing on
// the way out starts from silence when the instrument is switched on (the
// effect processors' levels, even with their effects off, once came up from
// 0 over the first 40 ms, so a note at the start lost its attack). Through
// n6vx-host's render, in Combination and Multi mode, at two rates.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/FactorySounds.h"
#include "tests/e2e/NotePlayer.h"
#include "tests/support/RenderedWav.h"
#include "tests/support/SmfBytes.h"
#include "tests/support/TestEnv.h"

namespace {

using smftest::Msg;

constexpr int kMiddleC = 60;
constexpr uint32_t kMultiMode = 1;
// Where the fade lay: the first 40 ms of the note.
constexpr double kAttackSeconds = 0.04;

// Middle C at velocity 100 from `tick` (120 beats per minute, 480 ticks per
// beat) for a beat, rendered to its note-off; `before` (events whose times
// add up to at most `tick`) plays ahead of it.
n6test::RenderedWav RenderNoteAt(uint32_t tick, const std::string& args, const std::string& before = "",
                                 uint32_t beforeTicks = 0) {
    const std::string events = before + Msg(tick - beforeTicks, 0x90, kMiddleC, 100) + Msg(480, 0x80, kMiddleC, 0);
    const std::string song = smftest::File(0, 480, {smftest::Track().Bytes(events).End(0)});
    const n6test::HostRender r = n6test::RenderSong(song, args + " --tail 0", {true, ""});
    EXPECT_TRUE(r.Ok()) << r.output;
    return r.wav;
}

// The level of a note's attack in dB: its first kAttackSeconds from where it
// begins to sound after `on` seconds. Measured from there, not from the
// note-on: a note-on takes effect at the start of the engine block it falls
// in, so the same note sounds up to a block earlier or later.
double AttackDb(const n6test::RenderedWav& w, double on, double seconds = kAttackSeconds) {
    size_t f = static_cast<size_t>(std::lround(on * w.rate));
    while (f < w.Frames() && std::fabs(w.At(f, 0)) < 1e-4f && std::fabs(w.At(f, 1)) < 1e-4f) ++f;
    const double from = double(f) / w.rate;
    return 10.0 * std::log10(w.Energy(from, from + seconds));
}

TEST(FirstNote, SoundsAsTheSameNoteLater) {
    std::string error;
    const std::string multi = n6test::ModeChunkFile(kMultiMode, &error);
    ASSERT_FALSE(multi.empty()) << error;
    struct Case {
        const char* what;
        std::string args;
    } cases[] = {
        {"Combination mode, 44.1 kHz", "--rate 44100"},
        {"Combination mode, 96 kHz", "--rate 96000"},
        {"Multi mode, 48 kHz", "--rate 48000 --chunk-in " + n6test::Quote(multi)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const n6test::RenderedWav first = RenderNoteAt(0, c.args);
        const n6test::RenderedWav later = RenderNoteAt(960, c.args);  // a second in
        ASSERT_GT(first.Frames(), 0u);
        ASSERT_GT(later.Frames(), 0u);
        EXPECT_NEAR(AttackDb(first, 0.0), AttackDb(later, 1.0), 0.1);
    }
}

// A program changed while nothing sounds plays its next note as it does when
// it was the program all along: the insert effect it plays through takes the
// new settings at once, not through a change-over fade, also once an earlier
// note has sounded through it and died away. Measured on programs whose
// effect is an echo, which holds no modulation whose phase could differ.
TEST(FirstNote, AfterAProgramChangeInSilenceSoundsAsTheProgramsOwn) {
    constexpr int kDelay = 10;  // the insert effect type
    constexpr double kOnset = 0.01;  // where the change-over's fade lay
    std::string error;
    const std::string prog = n6test::ModeChunkFile(2, &error);
    ASSERT_FALSE(prog.empty()) << error;
    // A note that has died away well before the change at 3 s.
    const std::string earlier = Msg(0, 0x90, kMiddleC, 100) + Msg(240, 0x80, kMiddleC, 0);
    const std::string args = "--rate 48000 --chunk-in " + n6test::Quote(prog);
    int tried = 0;
    for (const n6test::FactoryProgram& p : n6test::ReadFactoryPrograms()) {
        if (!p.pitched || p.insertFx != kDelay || tried == 2) continue;
        ++tried;
        SCOPED_TRACE(p.name);
        const n6test::RenderedWav changed = RenderNoteAt(2880, args, earlier + Msg(2640, 0xC0, p.number), 2880);
        const n6test::RenderedWav own = RenderNoteAt(2880, args + " --program " + std::to_string(p.number), earlier, 240);
        ASSERT_GT(changed.Frames(), 0u);
        ASSERT_GT(own.Frames(), 0u);
        EXPECT_NEAR(AttackDb(changed, 3.0, kOnset), AttackDb(own, 3.0, kOnset), 0.1);
    }
    EXPECT_EQ(tried, 2) << "the test needs two programs that play through an echo";
}

}  // namespace
