// Program changes rendered through n6vx-host: a program change and a note at
// the same MIDI time (the note sounds, with the new sound, exactly as it does
// a little later); a program change under held notes on a program that plays
// through an insert effect (the sound fades out through the effect it was
// playing before the new program takes over: no click, no sudden loss of the
// stereo image, and a note sent with the change sounds promptly); a program
// change on a channel where a combination keeps its unused timbres, which
// switches none of them on.
#include <algorithm>
#include <cmath>
#include <cstdint>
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

constexpr int kRate = 48000;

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

n6test::RenderedWav Render(const std::string& song, const char* prefs, const std::string& more = "") {
    const n6test::HostRender r =
        n6test::RenderSong(song, "--rate " + std::to_string(kRate) + " --block 512 --tail 0.3" + more, {true, prefs});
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

// ---- A program change under held notes -----------------------------------------

constexpr uint32_t kMultiMode = 1, kProgramMode = 2;
constexpr int kNoFx = 0, kChorus = 12, kEnsemble = 24, kRotary = 25;  // insert effect types
constexpr int kTicksPerSecond = 960;

// The first pitched factory program but `other` whose insert effect is of
// `type`.
const n6test::FactoryProgram* ProgramWith(const std::vector<n6test::FactoryProgram>& programs, int type,
                                          const n6test::FactoryProgram* other = nullptr) {
    for (const n6test::FactoryProgram& p : programs)
        if (p.pitched && p.insertFx == type && &p != other) return &p;
    return nullptr;
}

// The largest step from one sample to the next between two times in seconds,
// of channel 0, channel 1, or (side) their difference.
float LargestStep(const n6test::RenderedWav& w, double from, double to, bool side) {
    float step = 0.0f;
    auto at = [&](size_t i, int c) { return side ? w.At(i, 0) - w.At(i, 1) : w.At(i, c); };
    const size_t end = std::min(w.Frames() - 1, static_cast<size_t>(to * w.rate));
    for (size_t i = static_cast<size_t>(from * w.rate); i < end; ++i)
        for (int c = 0; c < (side ? 1 : 2); ++c) step = std::max(step, std::fabs(at(i + 1, c) - at(i, c)));
    return step;
}

struct HeldChange {
    const char* name;
    const char* what;
    uint32_t mode;
    int fromFx, toFx;  // the insert effects of the programs changed from and to
    int release;       // ticks from the change to the chord's release: before it at a phrase end
};

// The change, four times over: each time the chord C4-E4-G4 sounds with
// program `from`, and after 0.6 s, 0.64 s, 0.68 s and 0.72 s (another moment
// in the sound each time) the change to `to` comes; the chord is released
// `release` ticks from it.
constexpr int kTimes = 4;
constexpr int kRound = 1152, kHold = 576, kShift = 37;  // ticks
double RoundStart(int k) { return static_cast<double>(k * kRound) / kTicksPerSecond; }
double ChangeTime(int k) { return static_cast<double>(k * kRound + kHold + k * kShift) / kTicksPerSecond; }

// Events at absolute ticks, in order.
class Timeline {
public:
    Timeline& At(int tick, int status, int d1, int d2 = -1) {
        m_events += Msg(static_cast<uint32_t>(tick - m_now), status, d1, d2);
        m_now = tick;
        return *this;
    }
    std::string File() const { return smftest::File(0, 480, {smftest::Track().Bytes(m_events).End()}); }

private:
    std::string m_events;
    int m_now = 0;
};

std::string HeldChangeSong(int from, int to, int release) {
    const int keys[] = {60, 64, 67};
    Timeline song;
    for (int k = 0; k < kTimes; ++k) {
        const int start = k * kRound, change = start + kHold + k * kShift;
        song.At(start, 0xC0, from);
        for (int key : keys) song.At(start, 0x90, key, 100);
        if (release > 0) song.At(change, 0xC0, to);
        for (int key : keys) song.At(change + release, 0x80, key, 0);
        if (release <= 0) song.At(change, 0xC0, to);
    }
    return song.File();
}

class ProgramChangeUnderHeldNotes : public ::testing::TestWithParam<HeldChange> {};

// No sample steps further than the playing before the change does, in
// either channel or in their difference: a one-sample collapse of the
// stereo image is a step of the difference.
TEST_P(ProgramChangeUnderHeldNotes, StepsNoFurtherThanThePlaying) {
    const HeldChange& c = GetParam();
    const std::vector<n6test::FactoryProgram> programs = n6test::ReadFactoryPrograms();
    const n6test::FactoryProgram* from = ProgramWith(programs, c.fromFx);
    const n6test::FactoryProgram* to = from ? ProgramWith(programs, c.toFx, from) : nullptr;
    if (!from || !to)
        GTEST_SKIP() << "no two pitched factory programs with insert effects " << c.fromFx << " and " << c.toFx;
    SCOPED_TRACE(std::string(c.what) + ": " + from->name + " to " + to->name);
    std::string error;
    const std::string chunk = n6test::ModeChunkFile(c.mode, &error);
    ASSERT_FALSE(chunk.empty()) << error;
    const n6test::RenderedWav w =
        Render(HeldChangeSong(from->number, to->number, c.release), "", " --chunk-in " + n6test::Quote(chunk));
    for (int k = 0; k < kTimes; ++k) {
        const double change = ChangeTime(k);
        const double steady = RoundStart(k) + 0.25, held = change + std::min(c.release, 0) / double(kTicksPerSecond);
        ASSERT_GT(w.Peak(steady, held), 0.005f) << "the chord sounds before change " << k;
        ASSERT_GT(w.Peak(change - 0.001, change + 0.001), 0.001f) << "it still sounds at change " << k;
        for (const bool side : {false, true}) {
            const float playing = LargestStep(w, steady, held - 0.001, side);
            const float around = LargestStep(w, change - 0.001, change + 0.1, side);
            // A program whose playing is (almost) mono has no image to lose.
            if (side && playing < 0.1f * LargestStep(w, steady, held - 0.001, false)) continue;
            EXPECT_LE(around, 1.25f * playing) << (side ? "left - right" : "left, right") << " at change " << k
                                               << ": playing " << playing << ", around the change " << around;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    InsertEffects, ProgramChangeUnderHeldNotes,
    ::testing::Values(
        HeldChange{"Rotary", "the rotary to no effect", kProgramMode, kRotary, kNoFx, 192},
        HeldChange{"Chorus", "a chorus to the rotary", kProgramMode, kChorus, kRotary, 192},
        // What the effect held of the old sound must not come back.
        HeldChange{"SameEffect", "an ensemble to another ensemble", kProgramMode, kEnsemble, kEnsemble, 192},
        HeldChange{"PhraseEnd", "the rotary ringing on after the chord to no effect", kProgramMode, kRotary, kNoFx,
                   -20},
        // Tracks play without their insert effects in Multi mode.
        HeldChange{"Multi", "a track in Multi mode, the rotary to a chorus", kMultiMode, kRotary, kChorus, 192}),
    [](const ::testing::TestParamInfo<HeldChange>& info) { return std::string(info.param.name); });

// A note sent with the change waits for the fade-out and then sounds as it
// does on the new program alone: a few milliseconds later.
TEST(ProgramChangeUnderHeldNotes, ANoteWithTheChangeSoundsPromptlyWithTheNewProgram) {
    const std::vector<n6test::FactoryProgram> programs = n6test::ReadFactoryPrograms();
    const n6test::FactoryProgram* from = ProgramWith(programs, kRotary);
    const n6test::FactoryProgram* to = ProgramWith(programs, kNoFx);
    if (!from || !to) GTEST_SKIP() << "no pitched factory program with the rotary or without an insert effect";
    std::string error;
    const std::string bank = n6test::ModeChunkFile(kProgramMode, &error);
    ASSERT_FALSE(bank.empty()) << error;
    const std::string chunk = " --chunk-in " + n6test::Quote(bank);
    // The chord on `from` until 1.0 s, where the change and E5 come; or E5
    // alone at 1.0 s on `to`.
    Timeline change, alone;
    change.At(0, 0xC0, from->number).At(0, 0x90, 60, 100).At(0, 0x90, 67, 100);
    change.At(kTicksPerSecond, 0x80, 60, 0).At(kTicksPerSecond, 0x80, 67, 0).At(kTicksPerSecond, 0xC0, to->number);
    alone.At(0, 0xC0, to->number);
    for (Timeline* t : {&change, &alone}) t->At(kTicksPerSecond, 0x90, 76, 100).At(kTicksPerSecond + 480, 0x80, 76, 0);
    const n6test::RenderedWav a = Render(change.File(), "", chunk);
    const n6test::RenderedWav b = Render(alone.File(), "", chunk);
    ASSERT_GT(b.Peak(1.0, 1.3), 0.005f);

    // The delay of E5 in `a` against `b`: where their correlation peaks.
    const size_t start = kRate, length = 3 * kRate / 10, lags = 3 * kRate / 100;  // 1.0 s, 300 ms, 30 ms
    ASSERT_GT(a.Frames(), start + length + lags);
    double best = -1.0;
    size_t lag = 0;
    for (size_t l = 0; l < lags; ++l) {
        double ab = 0.0, aa = 0.0, bb = 0.0;
        for (size_t i = start; i < start + length; ++i) {
            const double x = a.At(i + l, 0), y = b.At(i, 0);
            ab += x * y;
            aa += x * x;
            bb += y * y;
        }
        const double r = ab / std::sqrt(std::max(aa * bb, 1e-30));
        if (r > best) best = r, lag = l;
    }
    EXPECT_GT(best, 0.95) << "E5 sounds as it does on " << to->name << " alone";
    EXPECT_LE(static_cast<double>(lag) / kRate, 0.010) << "E5 is late by " << 1000.0 * lag / kRate << " ms";
}

// ---- A program change on a channel shared with unused timbres ------------------

// With the global channel moved to channel 2, a program change on channel 1
// reaches the tracks of combination 0, whose unused timbres listen there
// too, switched off. Program 0 is the one its timbre plays: loaded into the
// timbres that are on, the chord C4-E4-G4 sounds as it does without the
// change; loaded into every timbre on the channel, it would sound eight
// times over, some 16 dB louder, and clip.
TEST(ProgramChangeOnATracksChannel, SwitchesOnNoUnusedTimbre) {
    const char* prefs = "FilterProgram=1\nGlobalCh=1\n";
    auto song = [](bool programChange) {
        Timeline t;
        if (programChange) t.At(0, 0xC0, 0);
        for (int key : {60, 64, 67}) t.At(10, 0x90, key, 100);
        for (int key : {60, 64, 67}) t.At(10 + kTicksPerSecond, 0x80, key, 0);
        return t.File();
    };
    const n6test::RenderedWav changed = Render(song(true), prefs);
    const n6test::RenderedWav own = Render(song(false), prefs);
    const double eOwn = own.Energy(0.0, 1.2);
    ASSERT_GT(own.Peak(), 0.01f) << "the chord sounds on channel 1";
    const double rise = 10.0 * std::log10(changed.Energy(0.0, 1.2) / eOwn);
    EXPECT_LT(std::fabs(rise), 1.5) << "the chord after the change against the combination's own: " << rise << " dB";
    EXPECT_LT(changed.Peak(), 0.5f);
}

}  // namespace
