// The factory combinations answer the player: each zone of each of the host's
// 100 programs is played on its own (its track soloed, the effects off)
// through the built instrument at the engine's own rate, and its notes are
// measured: soft against hard notes by the kind of sound, the pitch of its
// key, a full pitch bend, the octave, the note starts, and the two sides of
// a split at the split point. Every pitched program sounds the ends of the
// keyboard at their pitch, and the sine every key without other tones.
#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/FactorySounds.h"
#include "tests/e2e/NotePlayer.h"
#include "tests/e2e/PlayingMeasures.h"
#include "tests/support/Fft.h"

namespace {

using namespace n6test;

// A step at a note's start above this many times the note's usual slope is a click.
constexpr double kMaxOnsetStep = 8.0;
constexpr double kMaxCents = 10.0;   // a key's pitch, a bend, an octave
constexpr double kMaxSplitDb = 6.0;  // the two sides of a split at the split point

double Cents(double ratio) { return 1200.0 * std::log2(ratio); }

// A click where the note starts: its voice starts a few milliseconds after
// the note-on; the largest step of its first half millisecond over the RMS
// step of the ten milliseconds that follow (a bright attack rises there too).
double OnsetStep(const NotePlayer& p, size_t on) {
    const std::vector<double> m = Mono(p, on, on + Frame(0.03));
    size_t start = 0;
    while (start < m.size() && std::fabs(m[start]) < 1e-6) ++start;
    if (start + Frame(0.011) >= m.size()) return 0.0;
    double step = 0.0, usual = 0.0;
    for (size_t i = start; i < start + Frame(0.0005); ++i)
        step = std::max(step, std::fabs(m[i] - (i ? m[i - 1] : 0.0)));
    const size_t a = start + Frame(0.001), b = start + Frame(0.011);
    for (size_t i = a; i < b; ++i) usual += (m[i] - m[i - 1]) * (m[i] - m[i - 1]);
    usual = std::sqrt(usual / double(b - a));
    return usual > 0.0 ? step / usual : 0.0;
}

// ---- The checks ---------------------------------------------------------------

constexpr double kHold = 0.4;
constexpr double kSplitHold = 1.2;  // a pad on one side swells in over half a second
constexpr double kShortHold = 0.35;

struct ZoneResult {
    int key = 60;
    double loudestDb = 0.0;
};

class FactorySounds : public ::testing::TestWithParam<int> {};

// A quarter of the combinations in each case, so that the shards of the test
// program share them.
TEST_P(FactorySounds, ZonesAnswerVelocityBendAndKeys) {
    const std::vector<FactoryCombination> all = ReadFactoryCombinations();
    ASSERT_EQ(all.size(), 100u);
    const DryPreferences dry;
    ASSERT_TRUE(dry.Written());
    NotePlayer player;
    std::string error;
    ASSERT_TRUE(player.Load(false, &error)) << error;

    const int quarter = GetParam();
    for (int n = quarter * 25; n < quarter * 25 + 25; ++n) {
        const FactoryCombination& c = all[static_cast<size_t>(n)];
        const std::string what = std::to_string(n) + " " + c.name;
        player.Select(n);
        std::vector<ZoneResult> results;
        // A combination named after a pitched sound: each of its keyboard
        // zones follows the keys.
        const bool pitchedCombination = !c.zones.empty() && c.zones[0].program.pitched;
        for (const Zone& z : c.zones) {
            for (const Zone& other : c.zones) player.Solo(other.timbre, c.zones.size() > 1 && other.timbre == z.timbre);
            const std::string zone = what + ", timbre " + std::to_string(z.timbre + 1) + " (" + z.program.name + ")";
            // The key at the split point (or middle C) and the octave on the
            // zone's side of it.
            const bool below = z.top < 127;
            ZoneResult r;
            r.key = below ? z.top : std::max(z.bottom, 60);
            const double hold = c.split ? kSplitHold : kHold;
            const size_t loud = player.Play(r.key, 127, 0, hold);
            const size_t soft = player.Play(r.key, 30, 0, kHold);
            r.loudestDb = LoudestDb(player, loud, hold);
            results.push_back(r);

            const double velocityDb = LevelDb(player, loud, 0.005, kHold) - LevelDb(player, soft, 0.005, kHold);
            EXPECT_GE(velocityDb, z.program.velocity->lowDb) << zone << " is " << z.program.velocity->kind;
            EXPECT_LE(velocityDb, z.program.velocity->highDb) << zone << " is " << z.program.velocity->kind;
            double step = std::max(OnsetStep(player, loud), OnsetStep(player, soft));
            if (z.program.pitched || (pitchedCombination && c.split)) {
                const size_t octave = player.Play(below ? r.key - 12 : r.key + 12, 127, 0, kShortHold);
                const size_t bent = player.Play(r.key, 127, 8191, kShortHold);
                step = std::max({step, OnsetStep(player, octave), OnsetStep(player, bent)});
                const double nominal = KeyHz(r.key + z.transpose + z.detuneCents / 100.0);
                const double f = PeakHz(player, loud, nominal);
                EXPECT_NEAR(Cents(f / nominal), 0.0, kMaxCents) << zone << ": the pitch of key " << r.key;
                EXPECT_NEAR(Cents(PeakHz(player, bent, f * std::pow(2.0, 200.0 / 1200.0)) / f), 200.0, kMaxCents)
                    << zone << ": a full bend up";
                const double fo = PeakHz(player, octave, nominal * (below ? 0.5 : 2.0));
                EXPECT_NEAR(std::fabs(Cents(fo / f)), 1200.0, kMaxCents) << zone << ": the octave from key " << r.key;
            }
            EXPECT_LE(step, kMaxOnsetStep) << zone << " clicks as a note starts";
        }
        for (const Zone& z : c.zones) player.Solo(z.timbre, false);
        if (c.split && results.size() == 2) {
            EXPECT_NEAR(results[0].loudestDb, results[1].loudestDb, kMaxSplitDb)
                << what << ": the zones at keys " << results[0].key << " and " << results[1].key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Quarters, FactorySounds, ::testing::Range(0, 4));

// The lowest and highest keys of a full keyboard, and the highest key of
// all. A sample sounds no more than three octaves above its own key: a split
// that has to reach further sounds flat at its top keys.
constexpr std::array<int, 3> kEndKeys = {21, 108, 127};

// Every pitched program of the first bank in Program mode plays the ends of
// the keyboard at their pitch.
TEST(FactoryPrograms, PlayTheEndsOfTheKeyboardAtTheirPitch) {
    const std::vector<FactoryProgram> programs = ReadFactoryPrograms();
    ASSERT_EQ(programs.size(), 100u);
    std::vector<std::array<double, kEndKeys.size()>> cents(programs.size());
    const bool loaded = InParallel(100, [] { return MakePlayer(NotePlayer::kProgramMode, kEffectsOffPrefs); },
                                   [&](NotePlayer& p, int n) {
        if (!programs[size_t(n)].pitched) return;
        p.Select(n);
        for (size_t i = 0; i < kEndKeys.size(); ++i) {
            const double nominal = KeyHz(kEndKeys[i]);
            const size_t on = p.Play(kEndKeys[i], 100, 0, kHold);
            cents[size_t(n)][i] = Cents(PeakHz(p, on, nominal) / nominal);
            p.Clear();
        }
    });
    ASSERT_TRUE(loaded) << "an instance did not load";
    for (const FactoryProgram& f : programs) {
        if (!f.pitched) continue;
        for (size_t i = 0; i < kEndKeys.size(); ++i)
            EXPECT_NEAR(cents[size_t(f.number)][i], 0.0, kMaxCents)
                << "program " << f.number << " " << f.name << ": the pitch of key " << kEndKeys[i];
    }
}


// ---- The sine, exposed ------------------------------------------------------------

// A sine shows whatever the voices and the rate converter add to a sound:
// the interpolation's images when a sample is played off its own pitch, and
// the converter's images of the engine's rate in the host's band. Every key
// of the Sine program, through the converter at the two usual host rates,
// sounds its fundamental with every other component at least 60 dB below.
constexpr int kSineProgram = 86;
constexpr double kMinCleanDb = 60.0;

// The strongest component of `x` (sampled at `rate`) away from the
// fundamental `hz` and its multiples and from DC, against the fundamental,
// in dB; `at` gets its frequency. A Blackman-Harris window (sidelobes 92 dB
// down) over the whole of x; "away" is beyond its main lobe.
double WorstOtherDb(const std::vector<double>& x, double rate, double hz, double* at) {
    const size_t n = x.size();
    std::vector<std::complex<double>> s(n);
    for (size_t i = 0; i < n; ++i) {
        const double u = 2.0 * 3.14159265358979323846 * double(i) / double(n);
        s[i] = x[i] * (0.35875 - 0.48829 * std::cos(u) + 0.14128 * std::cos(2.0 * u) - 0.01168 * std::cos(3.0 * u));
    }
    Fft(s);
    const double bin = rate / double(n);
    constexpr double kLobe = 6.0;  // bins either side of a component
    double fundamental = 0.0, worst = 0.0;
    for (size_t k = 0; k < n / 2; ++k) {
        const double f = double(k) * bin, power = std::norm(s[k]);
        const double harmonic = std::max(1.0, std::round(f / hz));
        if (std::fabs(f - hz) <= kLobe * bin) fundamental = std::max(fundamental, power);
        if (f <= kLobe * bin || std::fabs(f - harmonic * hz) <= kLobe * bin) continue;
        if (power > worst) worst = power, *at = f;
    }
    return 10.0 * std::log10(std::max(worst, 1e-300) / std::max(fundamental, 1e-300));
}

TEST(FactoryPrograms, TheSineIsCleanAtEveryKeyThroughTheConverter) {
    const std::vector<FactoryProgram> programs = ReadFactoryPrograms();
    ASSERT_EQ(programs.size(), 100u);
    ASSERT_EQ(programs[kSineProgram].name.rfind("Sine", 0), 0u) << programs[kSineProgram].name;
    for (const double rate : {44100.0, 48000.0}) {
        struct Measure {
            double db = 0.0, hz = 0.0;
        };
        std::vector<Measure> worst(128);
        const bool loaded = InParallel(
            128, [rate] { return MakePlayer(NotePlayer::kProgramMode, kEffectsOffPrefs, rate); },
            [&](NotePlayer& p, int key) {
                p.Select(kSineProgram);
                // A window in which the fundamental's multiples lie sixteen
                // bins apart at least, from 0.2 s on, once the note has come up.
                const double hz = KeyHz(key);
                size_t n = 16384;
                while (double(n) < 16.0 * rate / hz) n *= 2;
                const size_t from = size_t(0.2 * rate);
                const size_t on = p.Play(key, 100, 0, 0.25 + double(n) / rate);
                const std::vector<double> x = Mono(p, on + from, on + from + n);
                if (x.size() < n) return;
                worst[size_t(key)].db = WorstOtherDb(x, rate, hz, &worst[size_t(key)].hz);
                p.Clear();
            });
        ASSERT_TRUE(loaded) << "an instance did not load";
        for (int key = 0; key < 128; ++key)
            EXPECT_LE(worst[size_t(key)].db, -kMinCleanDb)
                << int(rate) << " Hz, key " << key << ": a component at " << worst[size_t(key)].hz << " Hz";
    }
}

}  // namespace
