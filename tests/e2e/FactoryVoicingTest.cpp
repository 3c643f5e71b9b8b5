// The factory sounds are voiced to play together: every program of the
// first bank in Program mode and every one of the host's 100 combinations
// is played through the built instrument and measured: headroom for a full
// chord, one loudness in music (a short passage of chords), a program
// against the combination that plays it alone, the touch through the
// effects, no offset, a tail that ends with the release, even steps
// between neighbouring keys (as the voices play them, and through the
// effects at the top of the keyboard, where the reverb colours single notes
// most) and across a split, and the pitch of the key itself.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/data/CN6SoundNameTable.h"
#include "tests/e2e/FactorySounds.h"
#include "tests/e2e/NotePlayer.h"
#include "tests/e2e/PlayingMeasures.h"

namespace {

using namespace n6test;

// ---- What must hold -------------------------------------------------------------

constexpr double kMaxChordPeakDb = -1.0;  // ten keys from C3 to C6 at velocity 127
// A passage of chords: the pitched sounds all within this of each other,
// and each within this of the median of its own kind.
constexpr double kPassageSpreadDb = 2.4;
constexpr double kKindWindowDb = 1.8;
constexpr double kMaxProgramToCombiDb = 3.0;
constexpr double kMaxVelocityChangeDb = 3.0;  // the touch through the effects against without
constexpr double kMaxDcDb = -60.0;
constexpr double kTailFallDb = 60.0;  // below the held level, ...
constexpr double kTailSeconds = 6.0;  // ... this long after the release
constexpr double kSilentDb = -100.0;  // a tail this quiet has ended whatever the held level
constexpr double kMaxNeighbourDb = 2.5;
constexpr double kMaxNeighbourThroughEffectsDb = 4.5;  // a combination's top keys
constexpr int kTopKeys[2] = {98, 108};
constexpr double kMaxSplitDb = 6.0;
constexpr double kMinSeriesMarginDb = 10.0;  // the key's own series over one a fifth or octave off

constexpr int kSeriesKeys[] = {36, 44, 52, 60, 68, 76, 84, 96};
constexpr int kLowestKey = 21, kHighestKey = 108;  // the keys of a full keyboard
constexpr double kNote = 0.5;  // seconds a measured note is held

double Db(double v) { return v > 0.0 ? 20.0 * std::log10(v) : -300.0; }

// ---- Measures -------------------------------------------------------------------

struct Series {
    int key;
    double marginDb;  // the key's own harmonic series over the half-integer one
};

struct Measures {
    double chordPeakDb = 0.0;
    double levelDb = 0.0;  // the passage (a drum program's groove)
    double velocityDb = 0.0, dryVelocityDb = 0.0;
    double dcDb = -300.0, heldDb = 0.0, tailDb = 0.0;
    double splitDb = 0.0;  // a split's upper zone against its lower at the split point
    std::vector<KeyStep> steps;  // neighbouring keys where the samples' splits meet
    std::vector<KeyStep> topSteps;  // a combination's top keys, through its effects
    std::vector<Series> series;
};

// Before the next measure: no sound left, and no echo of the effects.
void Rest(NotePlayer& p) {
    p.Restart();
    p.Clear();
}

// How loud the program or combination sounds in music (MusicDb).
double MusicLevelDb(NotePlayer& p, bool drums) {
    const double db = MusicDb(p, drums, 0.0);
    Rest(p);
    return db;
}

// How much louder a note at velocity 127 is than one at velocity 30. An
// organ's rotary speaker swings its level over a turn of about 1.4 s: its
// notes are held for a turn, so that both see the whole swing.
double VelocityDb(NotePlayer& p, const FactoryProgram& f, int key) {
    const double hold = (f.categories & CN6SoundNameTable::kOrgan) ? 1.5 : 0.4;
    const size_t loud = p.Play(key, 127, 0, hold);
    p.Restart();
    const size_t soft = p.Play(key, 30, 0, hold);
    const double db = LevelDb(p, loud, 0.005, hold) - LevelDb(p, soft, 0.005, hold);
    Rest(p);
    return db;
}

// A held note's offset and level, and its level long after its release.
void HeldAndTail(NotePlayer& p, int key, Measures* m) {
    p.Send(0x90, key, 100);
    const size_t on = p.left.size();
    p.Run(1.5);
    double mean = 0.0;
    const size_t a = on + Frame(0.2), b = on + Frame(1.5);
    for (size_t i = a; i < b; ++i) mean += 0.5 * (double(p.left[i]) + p.right[i]);
    m->dcDb = Db(std::fabs(mean / double(b - a)));
    m->heldDb = LevelDb(p, on, 1.3, 1.5);
    p.Send(0x80, key, 0);
    p.Run(kTailSeconds + 0.3);
    m->tailDb = LevelDb(p, on, 1.5 + kTailSeconds, 1.5 + kTailSeconds + 0.3);
    p.Send(0xB0, 120, 0);
    Rest(p);
}

// The power of a note's own harmonic series (the key's fundamental and its
// multiples up to 5 kHz) against that of the series halfway between them,
// where a layer a fifth above or an octave below would sound.
void KeySeries(NotePlayer& p, Measures* m) {
    for (int key : kSeriesKeys) {
        const size_t on = p.Play(key, 100, 0, 0.4);
        std::vector<double> x = Mono(p, on + Frame(0.03), on + Frame(0.33));
        p.Clear();
        Hann(x);
        const double f0 = KeyHz(key);
        double own = 0.0, between = 0.0;
        for (int h = 1; h <= 20 && h * f0 < 5000.0; ++h) own += PowerAt(x, h * f0);
        for (int h = 0; h <= 20 && (h + 0.5) * f0 < 5000.0; ++h) between += PowerAt(x, (h + 0.5) * f0);
        m->series.push_back({key, 10.0 * std::log10((own + 1e-30) / (between + 1e-30))});
    }
}

// The median of `levels`.
double Median(std::vector<double> levels) {
    std::sort(levels.begin(), levels.end());
    const size_t n = levels.size();
    return n == 0 ? 0.0 : n % 2 ? levels[n / 2] : 0.5 * (levels[n / 2 - 1] + levels[n / 2]);
}

// `levels` (named by `names`) all within `spread` dB of each other, and
// each within `window` dB of the median of those of its kind (`kinds`, the
// same number for one kind).
void ExpectLevelsTogether(const std::vector<std::string>& names, const std::vector<double>& levels,
                          const std::vector<int>& kinds, double spread, double window) {
    ASSERT_FALSE(levels.empty());
    std::map<int, std::vector<double>> byKind;
    for (size_t i = 0; i < levels.size(); ++i) byKind[kinds[i]].push_back(levels[i]);
    std::string table;  // every level, to voice them anew by
    for (size_t i = 0; i < levels.size(); ++i) {
        char entry[64];
        std::snprintf(entry, sizeof entry, "\n  %s: %.1f dBFS", names[i].c_str(), levels[i]);
        table += entry;
    }
    const auto [lowest, highest] = std::minmax_element(levels.begin(), levels.end());
    EXPECT_LE(*highest - *lowest, spread) << names[size_t(highest - levels.begin())] << " against "
                                          << names[size_t(lowest - levels.begin())] << table;
    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_NEAR(levels[i], Median(byKind[kinds[i]]), window) << names[i] << " against the median of its kind";
}

// The kind of a sound: the lowest of its categories.
int KindOf(const FactoryProgram& f) { return f.categories ? __builtin_ctz(f.categories) : -1; }


// ---- Program mode ----------------------------------------------------------------

TEST(FactoryVoicing, EveryProgramInProgramMode) {
    const std::vector<FactoryProgram> programs = ReadFactoryPrograms();
    ASSERT_EQ(programs.size(), 100u);
    std::vector<Measures> measures(programs.size());
    const bool withEffects =
        InParallel(100, [] { return MakePlayer(NotePlayer::kProgramMode); }, [&](NotePlayer& p, int n) {
            const FactoryProgram& f = programs[size_t(n)];
            Measures& m = measures[size_t(n)];
            p.Select(n);
            m.chordPeakDb = ChordPeakDb(p, f.drums);
            m.levelDb = MusicLevelDb(p, f.drums);
            m.velocityDb = VelocityDb(p, f, f.drums ? kKitKeys[1] : 60);
            HeldAndTail(p, f.drums ? kKitKeys[1] : 60, &m);
        });
    ASSERT_TRUE(withEffects) << "an instance did not load";
    // Without the effects: the touch to hold the above against, and the steps
    // and the series, which belong to the samples (an effect's echoes would
    // reach the next note).
    const bool withoutEffects = InParallel(
        100, [] { return MakePlayer(NotePlayer::kProgramMode, kEffectsOffPrefs); },
        [&](NotePlayer& p, int n) {
            const FactoryProgram& f = programs[size_t(n)];
            Measures& m = measures[size_t(n)];
            p.Select(n);
            m.dryVelocityDb = VelocityDb(p, f, f.drums ? kKitKeys[1] : 60);
            if (f.drums) return;
            std::vector<int> splitKeys;
            AddSplitKeys(f, 0, kLowestKey, kHighestKey, &splitKeys);
            m.steps = KeySteps(p, splitKeys, kNote);
            if (f.pitched) KeySeries(p, &m);
        });
    ASSERT_TRUE(withoutEffects) << "an instance did not load";

    std::vector<std::string> names;
    std::vector<double> levels;
    std::vector<int> kinds;
    for (const FactoryProgram& f : programs) {
        const Measures& m = measures[size_t(f.number)];
        const std::string what = "program " + std::to_string(f.number) + " " + f.name;
        // Noises have no keys' pitches to play chords at, and a drum kit's
        // level is held back by the headroom of ten of its sounds struck at
        // once: their levels are their own.
        if (f.pitched) {
            names.push_back(what);
            levels.push_back(m.levelDb);
            kinds.push_back(KindOf(f));
        }
        EXPECT_LE(m.chordPeakDb, kMaxChordPeakDb) << what << ": a full chord at velocity 127";
        EXPECT_NEAR(m.velocityDb, m.dryVelocityDb, kMaxVelocityChangeDb)
            << what << ": velocity 30 to 127 with its effects against without";
        EXPECT_LE(m.dcDb, kMaxDcDb) << what << ": the offset of a held note";
        EXPECT_LE(m.tailDb, std::max(m.heldDb - kTailFallDb, kSilentDb))
            << what << ": " << kTailSeconds << " s after the release of a note held at " << m.heldDb << " dBFS";
        for (const KeyStep& s : m.steps)
            EXPECT_LE(std::fabs(s.db), kMaxNeighbourDb) << what << ": keys " << s.key << " and " << s.key + 1;
        for (const Series& s : m.series)
            EXPECT_GE(s.marginDb, kMinSeriesMarginDb) << what << ": key " << s.key << " sounds off its own pitch";
        // An octave above adds to the key's own series: the layer must not be
        // the louder one.
        if (f.oscillators == 2 && f.interval != 0) {
            EXPECT_LT(f.level[1], f.level[0]) << what << ": its second oscillator, " << f.interval << " semitones away";
        }
    }
    ExpectLevelsTogether(names, levels, kinds, kPassageSpreadDb, kKindWindowDb);
}

// ---- Combination mode ----------------------------------------------------------

TEST(FactoryVoicing, EveryCombination) {
    const std::vector<FactoryCombination> combinations = ReadFactoryCombinations();
    ASSERT_EQ(combinations.size(), 100u);
    const std::vector<FactoryProgram> programs = ReadFactoryPrograms();
    ASSERT_EQ(programs.size(), 100u);
    std::vector<Measures> measures(combinations.size());
    std::vector<double> programLevel(programs.size(), 0.0);
    // The programs that combinations play alone, measured as above.
    std::vector<int> alone(programs.size(), 0);
    for (const FactoryCombination& c : combinations)
        if (c.zones.size() == 1) alone[size_t(c.zones[0].program.number)] = 1;
    const bool programsLoaded =
        InParallel(100, [] { return MakePlayer(NotePlayer::kProgramMode); }, [&](NotePlayer& p, int n) {
            if (!alone[size_t(n)]) return;
            p.Select(n);
            programLevel[size_t(n)] = MusicLevelDb(p, programs[size_t(n)].drums);
        });
    ASSERT_TRUE(programsLoaded) << "an instance did not load";
    const bool combinationsLoaded = InParallel(100, [] { return MakePlayer(0); }, [&](NotePlayer& p, int n) {
        const FactoryCombination& c = combinations[size_t(n)];
        Measures& m = measures[size_t(n)];
        p.Select(n);
        m.chordPeakDb = ChordPeakDb(p, false);
        m.levelDb = MusicLevelDb(p, false);
        HeldAndTail(p, 60, &m);
        if (c.split) {
            m.splitDb = SplitHeardDb(p);
            Rest(p);
        }
        std::vector<int> top;
        for (int key = kTopKeys[0]; key < kTopKeys[1]; ++key) top.push_back(key);
        m.topSteps = KeySteps(p, top, kNote, true);
    });
    ASSERT_TRUE(combinationsLoaded) << "an instance did not load";

    std::vector<std::string> names;
    std::vector<double> levels;
    for (const FactoryCombination& c : combinations) {
        const Measures& m = measures[size_t(c.number)];
        const std::string what = "combination " + std::to_string(c.number) + " " + c.name;
        if (AllZones(c, &FactoryProgram::pitched)) {
            names.push_back(what);
            levels.push_back(m.levelDb);
        }
        EXPECT_LE(m.chordPeakDb, kMaxChordPeakDb) << what << ": a full chord at velocity 127";
        EXPECT_LE(m.dcDb, kMaxDcDb) << what << ": the offset of a held note";
        EXPECT_LE(m.tailDb, std::max(m.heldDb - kTailFallDb, kSilentDb))
            << what << ": " << kTailSeconds << " s after the release of a note held at " << m.heldDb << " dBFS";
        if (c.zones.size() == 1) {
            const FactoryProgram& f = c.zones[0].program;
            EXPECT_NEAR(m.levelDb, programLevel[size_t(f.number)], kMaxProgramToCombiDb)
                << what << " against program " << f.number << " " << f.name << " in Program mode";
        }
        if (c.split) {
            EXPECT_LE(std::fabs(m.splitDb), kMaxSplitDb) << what << ": keys 59 and 60";
        }
        for (const KeyStep& s : m.topSteps)
            EXPECT_LE(std::fabs(s.db), kMaxNeighbourThroughEffectsDb) << what << ": keys " << s.key << " and " << s.key + 1;
    }
    // One kind for all: a combination mixes kinds.
    ExpectLevelsTogether(names, levels, std::vector<int>(levels.size(), 0), kPassageSpreadDb, kPassageSpreadDb);
}

}  // namespace
