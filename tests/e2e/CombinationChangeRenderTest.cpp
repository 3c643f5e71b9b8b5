// A combination change over MIDI under a held note, through n6vx-host: the
// sound fades out through the data it was playing before the new
// combination takes over, so no sample steps further than the note's own
// playing does; what arrives with the change waits for it and plays with
// the new combination.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/RenderedWav.h"
#include "tests/support/SmfBytes.h"
#include "tests/support/TestEnv.h"

namespace {

using smftest::Msg;

constexpr int kRate = 48000;

// 120 beats per minute, 480 ticks per beat: C4 from the start to 2.0 s, the
// change to combination `to` at 1.0 s; `with` adds events at the change.
std::string Song(int from, int to, const std::string& with = "") {
    std::string events;
    if (from != 0) events += Msg(0, 0xC0, from);  // a new instance plays combination 0
    events += Msg(0, 0x90, 60, 100) + Msg(960, 0xC0, to) + with + Msg(960, 0x80, 60, 0);
    return smftest::File(0, 480, {smftest::Track().Bytes(events).End()});
}

n6test::RenderedWav Render(const std::string& song) {
    const n6test::HostRender r =
        n6test::RenderSong(song, "--rate " + std::to_string(kRate) + " --block 512 --tail 0.3", {true, ""});
    EXPECT_TRUE(r.Ok()) << r.output;
    return r.wav;
}

// The largest step from one sample to the next, in either channel, between
// two times in seconds.
float LargestStep(const n6test::RenderedWav& w, double from, double to) {
    float step = 0.0f;
    const size_t end = std::min(w.Frames() - 1, static_cast<size_t>(to * w.rate));
    for (size_t i = static_cast<size_t>(from * w.rate); i < end; ++i)
        for (int c = 0; c < w.channels; ++c) step = std::max(step, std::fabs(w.At(i + 1, c) - w.At(i, c)));
    return step;
}

struct ChangeCase {
    int from;
    int to;
    const char* what;
};

TEST(CombinationChange, UnderAHeldNoteStepsNoFurtherThanThePlaying) {
    const ChangeCase cases[] = {
        {0, 9, "reported: the master effect's first type changes (hall to room)"},
        {15, 14, "a single timbre becomes three on two buses"},
        {4, 3, "two timbres, the master effect's first type changes (hall to room)"},
        {0, 0, "the same combination again"},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to) + ": " + c.what);
        const n6test::RenderedWav w = Render(Song(c.from, c.to));
        ASSERT_GT(w.Peak(0.5, 0.99), 0.005f) << "the note sounds before the change";
        const float steady = LargestStep(w, 0.5, 0.99);
        const float change = LargestStep(w, 0.99, 1.3);
        EXPECT_LE(change, 1.25f * steady) << "steady " << steady << ", around the change " << change;
    }
}

// A note at the moment of the change waits with it and sounds with the new
// combination, as it does a moment after the change.
TEST(CombinationChange, ANoteWithTheChangeSoundsWithTheNewCombination) {
    const n6test::RenderedWav together = Render(Song(0, 9, Msg(0, 0x90, 64, 100) + Msg(240, 0x80, 64, 0)));
    const n6test::RenderedWav later = Render(Song(0, 9, Msg(10, 0x90, 64, 100) + Msg(240, 0x80, 64, 0)));
    const double eTogether = together.Energy(1.05, 1.6);
    const double eLater = later.Energy(1.06, 1.61);
    ASSERT_GT(eLater, 0.0);
    EXPECT_NEAR(eTogether / eLater, 1.0, 0.1);
}

}  // namespace
