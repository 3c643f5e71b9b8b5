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
// beat) for a beat, rendered to its note-off.
n6test::RenderedWav RenderNoteAt(uint32_t tick, const std::string& args) {
    const std::string events = Msg(tick, 0x90, kMiddleC, 100) + Msg(480, 0x80, kMiddleC, 0);
    const std::string song = smftest::File(0, 480, {smftest::Track().Bytes(events).End(0)});
    const n6test::HostRender r = n6test::RenderSong(song, args + " --tail 0", {true, ""});
    EXPECT_TRUE(r.Ok()) << r.output;
    return r.wav;
}

// The level of a note's attack in dB: its first kAttackSeconds from where it
// begins to sound after `on` seconds. Measured from there, not from the
// note-on: a note-on takes effect at the start of the engine block it falls
// in, so the same note sounds up to a block earlier or later.
double AttackDb(const n6test::RenderedWav& w, double on) {
    size_t f = static_cast<size_t>(std::lround(on * w.rate));
    while (f < w.Frames() && std::fabs(w.At(f, 0)) < 1e-4f && std::fabs(w.At(f, 1)) < 1e-4f) ++f;
    const double from = double(f) / w.rate;
    return 10.0 * std::log10(w.Energy(from, from + kAttackSeconds));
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

}  // namespace
