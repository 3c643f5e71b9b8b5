// A note on a MIDI file's last tick is heard: the instrument starts a voice a
// little after its note-on, so where the file ends its output is still
// silent, and the automatic tail of n6vx-host's render waits for the note
// before it judges the output quiet. Small files through the real render, at
// several rates and block sizes; a silent file still ends where it ends.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/data/CN6SoundNameTable.h"
#include "tests/e2e/FactorySounds.h"
#include "tests/support/RenderedWav.h"
#include "tests/support/SmfBytes.h"
#include "tests/support/TestEnv.h"

namespace {

using smftest::Msg;

// 120 beats per minute, 480 ticks per beat.
constexpr double kSecondsPerTick = 0.5 / 480.0;
constexpr int kSnare = 38, kClosedHat = 42, kCrash = 49, kMiddleC = 60;
// The level the automatic tail takes for silence, and how long it waits.
const double kQuiet = std::pow(10.0, -90.0 / 20.0);
constexpr double kQuietSeconds = 0.1;

struct Case {
    const char* what;
    const n6test::FactoryProgram* program;  // chosen on channel 1 at tick 0
    std::string notes;                      // after the program change; they end the file
    double lastOn;                          // seconds
    const char* args;
};

const n6test::FactoryProgram* Find(const std::vector<n6test::FactoryProgram>& all, bool drums, uint16_t category) {
    for (const n6test::FactoryProgram& p : all)
        if (p.drums == drums && (category == 0 || (p.categories & category))) return &p;
    return nullptr;
}

n6test::HostRender Render(const n6test::FactoryProgram& program, const std::string& notes, const char* args) {
    const std::string events = Msg(0, 0xC0, program.number) + notes;
    const std::string song = smftest::File(0, 480, {smftest::Track().Bytes(events).End(0)});
    return n6test::RenderSong(song, args, {true, n6test::kVoicesOnlyPrefs});
}

TEST(LastTickNote, SoundsAndTheAutomaticTailWaitsForIt) {
    const std::vector<n6test::FactoryProgram> programs = n6test::ReadFactoryPrograms();
    const n6test::FactoryProgram* kit = Find(programs, true, 0);
    const n6test::FactoryProgram* piano = Find(programs, false, CN6SoundNameTable::kPiano);
    ASSERT_NE(kit, nullptr);
    ASSERT_NE(piano, nullptr);
    const Case cases[] = {
        // The file's only note starts and ends on its last tick.
        {"a snare alone on the last tick", kit, Msg(480, 0x90, kSnare, 100) + Msg(0, 0x80, kSnare, 0), 0.5, ""},
        {"a piano note alone on the last tick, one block for the whole file", piano,
         Msg(480, 0x90, kMiddleC, 100) + Msg(0, 0x80, kMiddleC, 0), 0.5, "--rate 96000 --block 65536"},
        // The hat has died away long before the crash that ends the file.
        {"a crash as the last event, in small blocks", kit,
         Msg(0, 0x90, kClosedHat, 100) + Msg(30, 0x80, kClosedHat, 0) + Msg(930, 0x90, kCrash, 100), 960 * kSecondsPerTick,
         "--rate 48000 --block 37"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const n6test::HostRender r = Render(*c.program, c.notes, c.args);
        ASSERT_TRUE(r.Ok()) << r.output;
        const double seconds = double(r.wav.Frames()) / r.wav.rate;
        EXPECT_NE(n6test::Field(r.output, "peak"), "silent") << r.output;
        // It sounds after its note-on, and the file runs on past it until the
        // note has died away (the quiet stretch that ends it follows the
        // note's last sound).
        EXPECT_GT(r.wav.Peak(c.lastOn, seconds), 1e-3f);
        EXPECT_GT(seconds, c.lastOn + kQuietSeconds);
        EXPECT_LT(r.wav.Peak(seconds - kQuietSeconds + 0.001, seconds), kQuiet);
    }
}

TEST(LastTickNote, ASilentFileStillEndsWhereItEnds) {
    // A note on a channel the instrument does not listen on, a beat before
    // the file ends: nothing sounds, and the render is the file's length.
    const std::string events = Msg(0, 0x91, kMiddleC, 100) + Msg(240, 0x81, kMiddleC, 0);
    const std::string song = smftest::File(0, 480, {smftest::Track().Bytes(events).End(240)});
    const n6test::HostRender r = n6test::RenderSong(song, "", {true, ""});
    ASSERT_TRUE(r.Ok()) << r.output;
    EXPECT_EQ(n6test::Field(r.output, "peak"), "silent");
    EXPECT_EQ(n6test::Field(r.output, "seconds"), "0.500");
}

}  // namespace
