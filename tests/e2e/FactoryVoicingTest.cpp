// The factory sounds are voiced to play together: every program of the
// first bank in Program mode and every one of the host's 100 combinations
// is played through the built instrument, note by note, and measured:
// headroom for a full chord, a common loudness, a program against the
// combination that plays it alone, the touch through the effects, no
// offset, a tail that ends with the release, even steps between
// neighbouring keys and across a split, no sample that stops while it
// sounds, and the pitch of the key itself.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tg/CN6SampleSetLayout.h"
#include "tests/e2e/FactorySounds.h"
#include "tests/e2e/NotePlayer.h"

namespace {

using namespace n6test;
using Layout = CN6SampleSetLayout;

// ---- What must hold -------------------------------------------------------------

constexpr double kMaxChordPeakDb = -1.0;  // ten keys at velocity 127
constexpr double kLevelWindowDb = 12.0;   // every sound's loudness at velocity 100
constexpr double kMiddleWindowDb = 8.0;   // the middle 80 % of them
constexpr double kMaxProgramToCombiDb = 3.0;
constexpr double kMaxVelocityChangeDb = 3.0;  // the touch through the effects against without
constexpr double kMaxDcDb = -60.0;
constexpr double kTailFallDb = 60.0;  // below the held level, ...
constexpr double kTailSeconds = 6.0;  // ... this long after the release
constexpr double kSilentDb = -100.0;  // a tail this quiet has ended whatever the held level
constexpr double kMaxNeighbourDb = 3.0;
constexpr double kMaxSplitDb = 6.0;
constexpr double kMinSeriesMarginDb = 10.0;  // the key's own series over one a fifth or octave off
constexpr double kMaxFallDb = 40.0;  // within 4 ms, while the note is still audible

// Ten keys from C3 to C6 at once; a drum program's ten kit sounds.
const std::vector<int> kChord = {48, 52, 55, 60, 64, 67, 72, 76, 79, 84};
const std::vector<int> kKitChord = {35, 36, 38, 40, 42, 46, 49, 51, 41, 45};
constexpr int kLevelKeys[4] = {48, 60, 72, 84};
constexpr int kSeriesKeys[] = {36, 44, 52, 60, 68, 76, 84, 96};
constexpr int kLowestKey = 21, kHighestKey = 108;  // the keys of a full keyboard
constexpr double kNote = 0.5;  // seconds a measured note is held
constexpr double kRest = 1.0;  // seconds for an effect's echoes to die before the next note

double Db(double v) { return v > 0.0 ? 20.0 * std::log10(v) : -300.0; }

// ---- Measures -------------------------------------------------------------------

struct Step {
    int key;  // the lower of two neighbouring keys
    double db;  // the upper key against the lower
};

struct Series {
    int key;
    double marginDb;  // the key's own harmonic series over the half-integer one
};

struct Measures {
    double chordPeakDb = 0.0;
    double levelDb = 0.0;
    double velocityDb = 0.0, dryVelocityDb = 0.0;
    double dcDb = -300.0, heldDb = 0.0, tailDb = 0.0;
    double worstFallDb = 0.0;
    int worstFallKey = 0;
    double splitDb = 0.0;  // a split's upper zone against its lower at the split point
    std::vector<Step> steps;
    std::vector<Series> series;
};

void Rest(NotePlayer& p) {
    p.Run(kRest);
    p.Clear();
}

double ChordPeakDb(NotePlayer& p, const std::vector<int>& keys) {
    const size_t on = p.Chord(keys, 127, 1.0, 0.5);
    const double peak = PeakOf(p, on, 1.5);
    Rest(p);
    return Db(peak);
}

// The largest fall of the note's level within 4 ms from where it is within
// 50 dB of its loudest (to no lower than 70 dB below it, where any sound
// has ended): a sample that stops while it still sounds.
double WorstFallDb(const NotePlayer& p, size_t on, double seconds) {
    const size_t window = Frame(0.002), gap = Frame(0.004);
    std::vector<double> level;
    for (size_t a = on; a + window <= on + Frame(seconds); a += window) level.push_back(LevelDb(p, a, 0.0, 0.002));
    const double loudest = level.empty() ? -300.0 : *std::max_element(level.begin(), level.end());
    double worst = 0.0;
    for (size_t i = 0; i + gap / window < level.size(); ++i)
        if (level[i] > loudest - 50.0)
            worst = std::max(worst, level[i] - std::max(level[i + gap / window], loudest - 70.0));
    return worst;
}

// Loudness at velocity 100: the mean over C3 to C6 (a drum program's kit
// sounds) of each note's loudest 50 ms.
double LevelDbAndFalls(NotePlayer& p, bool drums, Measures* m) {
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) {
        const int key = drums ? kKitKeys[i] : kLevelKeys[i];
        const size_t on = p.Play(key, 100, 0, kNote);
        sum += LoudestDb(p, on, kNote);
        // The note is cut at its end: only what comes before counts.
        const double fall = WorstFallDb(p, on, kNote - 0.01);
        if (fall > m->worstFallDb) m->worstFallDb = fall, m->worstFallKey = key;
        Rest(p);
    }
    return sum / 4.0;
}

double VelocityDb(NotePlayer& p, int key) {
    const size_t loud = p.Play(key, 127, 0, 0.4);
    p.Run(kRest);
    const size_t soft = p.Play(key, 30, 0, 0.4);
    const double db = LevelDb(p, loud, 0.005, 0.4) - LevelDb(p, soft, 0.005, 0.4);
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

// Where the splits of a multisound meet, as keys of the program: the
// second oscillator plays `shift` semitones above the key.
void AddBoundaries(int multisound, int shift, std::vector<int>* keys) {
    for (const Layout::Sample& s : Layout::Get().Samples()) {
        if (s.split < 0 || s.sound != multisound || s.topKey >= 127) continue;
        const int key = s.topKey - shift;
        if (key >= kLowestKey && key + 1 <= kHighestKey) keys->push_back(key);
    }
}

void NeighbourSteps(NotePlayer& p, const FactoryProgram& f, Measures* m) {
    std::vector<int> keys;
    AddBoundaries(f.multisound[0], 0, &keys);
    if (f.oscillators == 2) AddBoundaries(f.multisound[1], f.interval, &keys);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (int key : keys) {
        const size_t lower = p.Play(key, 100, 0, kNote);
        const size_t upper = p.Play(key + 1, 100, 0, kNote);
        m->steps.push_back({key, LevelDb(p, upper, 0.0, kNote) - LevelDb(p, lower, 0.0, kNote)});
        p.Clear();
    }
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
        const double f0 = 440.0 * std::pow(2.0, (key - 69) / 12.0);
        double own = 0.0, between = 0.0;
        for (int h = 1; h <= 20 && h * f0 < 5000.0; ++h) own += PowerAt(x, h * f0);
        for (int h = 0; h <= 20 && (h + 0.5) * f0 < 5000.0; ++h) between += PowerAt(x, (h + 0.5) * f0);
        m->series.push_back({key, 10.0 * std::log10((own + 1e-30) / (between + 1e-30))});
    }
}

// Runs `work(player, item)` over items [0, count) on a few threads, each
// with an instance of its own made by `make`; false, having run nothing,
// when one of them did not load.
bool InParallel(int count, const std::function<std::unique_ptr<NotePlayer>()>& make,
                const std::function<void(NotePlayer&, int)>& work) {
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
    std::vector<std::unique_ptr<NotePlayer>> players;
    for (unsigned t = 0; t < threads; ++t) {
        players.push_back(make());
        if (!players.back()) return false;
    }
    std::atomic<int> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            for (int i = next++; i < count; i = next++) work(*players[t], i);
        });
    for (std::thread& t : pool) t.join();
    return true;
}

std::unique_ptr<NotePlayer> MakePlayer(bool programMode) {
    auto p = std::make_unique<NotePlayer>();
    std::string error;
    if (!p->Load(programMode, &error)) p.reset();
    return p;
}

std::string Quantiles(std::vector<double> v, double* spread, double* middle) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    *spread = v.back() - v.front();
    *middle = v[n * 9 / 10 - 1] - v[n / 10];
    char text[160];
    std::snprintf(text, sizeof text, "from %.1f to %.1f dBFS, the middle 80 %% from %.1f to %.1f", v.front(), v.back(),
                  v[n / 10], v[n * 9 / 10 - 1]);
    return text;
}

// ---- Program mode ----------------------------------------------------------------

TEST(FactoryVoicing, EveryProgramInProgramMode) {
    const std::vector<FactoryProgram> programs = ReadFactoryPrograms();
    ASSERT_EQ(programs.size(), 100u);
    std::vector<Measures> measures(programs.size());
    const bool withEffects = InParallel(100, [] { return MakePlayer(true); }, [&](NotePlayer& p, int n) {
        const FactoryProgram& f = programs[size_t(n)];
        Measures& m = measures[size_t(n)];
        p.Select(n);
        m.chordPeakDb = ChordPeakDb(p, f.drums ? kKitChord : kChord);
        m.levelDb = LevelDbAndFalls(p, f.drums, &m);
        m.velocityDb = VelocityDb(p, f.drums ? kKitKeys[1] : 60);
        HeldAndTail(p, f.drums ? kKitKeys[1] : 60, &m);
    });
    ASSERT_TRUE(withEffects) << "an instance did not load";
    // Without the effects: the touch to hold the above against, and the steps
    // and the series, which belong to the samples (an effect's echoes would
    // reach the next note). The instances read the preferences when the first
    // of them is made, so none of the above may live beside these.
    const bool withoutEffects = InParallel(
        100,
        [] {
            const DryPreferences dry;
            return dry.Written() ? MakePlayer(true) : nullptr;
        },
        [&](NotePlayer& p, int n) {
            const FactoryProgram& f = programs[size_t(n)];
            Measures& m = measures[size_t(n)];
            p.Select(n);
            m.dryVelocityDb = VelocityDb(p, f.drums ? kKitKeys[1] : 60);
            if (f.drums) return;
            NeighbourSteps(p, f, &m);
            if (f.pitched) KeySeries(p, &m);
        });
    ASSERT_TRUE(withoutEffects) << "an instance did not load";

    std::vector<double> levels;
    for (const FactoryProgram& f : programs) {
        const Measures& m = measures[size_t(f.number)];
        const std::string what = "program " + std::to_string(f.number) + " " + f.name;
        // Noises have no keys' pitches to be played at: their level is their own.
        if (f.pitched || f.drums) levels.push_back(m.levelDb);
        EXPECT_LE(m.chordPeakDb, kMaxChordPeakDb) << what << ": a full chord at velocity 127";
        EXPECT_NEAR(m.velocityDb, m.dryVelocityDb, kMaxVelocityChangeDb)
            << what << ": velocity 30 to 127 with its effects against without";
        EXPECT_LE(m.dcDb, kMaxDcDb) << what << ": the offset of a held note";
        EXPECT_LE(m.tailDb, std::max(m.heldDb - kTailFallDb, kSilentDb))
            << what << ": " << kTailSeconds << " s after the release of a note held at " << m.heldDb << " dBFS";
        EXPECT_LE(m.worstFallDb, kMaxFallDb) << what << ": key " << m.worstFallKey << " stops while it sounds";
        for (const Step& s : m.steps)
            EXPECT_LE(std::fabs(s.db), kMaxNeighbourDb) << what << ": keys " << s.key << " and " << s.key + 1;
        for (const Series& s : m.series)
            EXPECT_GE(s.marginDb, kMinSeriesMarginDb) << what << ": key " << s.key << " sounds off its own pitch";
        // An octave above adds to the key's own series: the layer must not be
        // the louder one.
        if (f.oscillators == 2 && f.interval != 0) {
            EXPECT_LT(f.level[1], f.level[0]) << what << ": its second oscillator, " << f.interval << " semitones away";
        }
    }
    double spread = 0.0, middle = 0.0;
    const std::string range = Quantiles(levels, &spread, &middle);
    std::string table;  // each program's level, to voice it anew by
    for (const FactoryProgram& f : programs) {
        char entry[32];
        std::snprintf(entry, sizeof entry, " %d:%.1f", f.number, measures[size_t(f.number)].levelDb);
        if (f.pitched || f.drums) table += entry;
    }
    EXPECT_LE(spread, kLevelWindowDb) << "single notes at velocity 100: " << range << "\n" << table;
    EXPECT_LE(middle, kMiddleWindowDb) << "single notes at velocity 100: " << range << "\n" << table;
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
    const bool programsLoaded = InParallel(100, [] { return MakePlayer(true); }, [&](NotePlayer& p, int n) {
        if (!alone[size_t(n)]) return;
        Measures ignored;
        p.Select(n);
        programLevel[size_t(n)] = LevelDbAndFalls(p, programs[size_t(n)].drums, &ignored);
    });
    ASSERT_TRUE(programsLoaded) << "an instance did not load";
    const bool combinationsLoaded = InParallel(100, [] { return MakePlayer(false); }, [&](NotePlayer& p, int n) {
        const FactoryCombination& c = combinations[size_t(n)];
        Measures& m = measures[size_t(n)];
        p.Select(n);
        m.chordPeakDb = ChordPeakDb(p, kChord);
        m.levelDb = LevelDbAndFalls(p, false, &m);
        HeldAndTail(p, 60, &m);
        if (c.split) {
            // Each side of the split as it is heard: the first second.
            const size_t lower = p.Play(59, 100, 0, 1.0);
            const size_t upper = p.Play(60, 100, 0, 1.0);
            m.splitDb = LevelDb(p, upper, 0.0, 1.0) - LevelDb(p, lower, 0.0, 1.0);
            Rest(p);
        }
    });
    ASSERT_TRUE(combinationsLoaded) << "an instance did not load";

    std::vector<double> levels;
    for (const FactoryCombination& c : combinations) {
        const Measures& m = measures[size_t(c.number)];
        const std::string what = "combination " + std::to_string(c.number) + " " + c.name;
        if (std::all_of(c.zones.begin(), c.zones.end(), [](const Zone& z) { return z.program.pitched; }))
            levels.push_back(m.levelDb);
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
    }
    double spread = 0.0, middle = 0.0;
    const std::string range = Quantiles(levels, &spread, &middle);
    EXPECT_LE(spread, kLevelWindowDb) << "single notes at velocity 100: " << range;
    EXPECT_LE(middle, kMiddleWindowDb) << "single notes at velocity 100: " << range;
}

}  // namespace
