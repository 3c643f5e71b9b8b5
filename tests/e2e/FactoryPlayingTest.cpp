// The factory sounds as a musician plays them, voices only (no effects to
// hide what the voices do): every program of the first bank in Program
// mode and every one of the host's 100 combinations. A drum hit plays out
// whatever its note's length and the hi-hats still choke each other; no
// note is cut off while it sounds, at its release or at its sample's end;
// a struck or plucked sound dies away while held, faster at higher keys,
// and the others sustain without a tremolo that reaches silence; the
// modulation wheel brings in a vibrato, aftertouch a vibrato (strings and
// leads) or brightness (brass); and the layers of a combination do not
// cancel at some keys.
#include <algorithm>
#include <cmath>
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

// ---- What must hold ---------------------------------------------------------------

// Within 4 ms: from above -40 dBFS, and from the quieter ends of sounds
// (above -60 dBFS), where only a few drum sounds fall faster.
constexpr double kLoudDb = -40.0;
constexpr double kMaxLoudFallDb = 17.0;
constexpr double kMaxFallDb = 19.0;
constexpr double kMinDecayDbPerSecond = 1.0;  // struck, while held at middle C
constexpr double kMinDecayRatio = 2.0;        // struck: two octaves above middle C against two below
constexpr double kMinPianoDecayDb = 10.0;     // a piano: 6.0-6.5 s against 0.5-1.0 s at middle C
constexpr double kMaxSustainLossDb = 4.0;  // the others, 2.0-2.5 s against 0.5-1.0 s
constexpr double kMaxDipDb = 20.0;         // a tremolo or a sweep, against the level either side
constexpr double kVibratoHz[2] = {4.5, 6.5};
constexpr double kVibratoCents[2] = {15.0, 45.0};  // either way, at full wheel
constexpr double kMaxIdleCents = 3.0;              // at wheel 0
constexpr double kMinPressureCents = 15.0;         // strings and leads
// Brass, without the vibrato: the filter opens by an octave and a half (at
// middle C as far as it goes), which brightens a tuba, dark as it is, by
// close to half a dB at middle C and at low C (its filter's gentle swell at
// rest takes little of that room).
constexpr double kMinPressureBrightnessDb = 0.3;
constexpr double kMinHitShare = 0.8;  // a short hit's time above -60 dBFS against the held hit's
constexpr double kMaxHitDb = 2.0;     // and its energy
constexpr double kMinChokeDb = 20.0;  // the hi-hats' group: a closed hat cuts an open one
constexpr double kMaxLayerStepDb = 2.5;
constexpr double kLayerNote = 0.5;  // seconds each key is held

constexpr int kLowC = 36, kMiddleC = 60, kHighC = 84;
constexpr int kPressureKeys[] = {kMiddleC, kLowC};  // brass brightness; middle C first
// A low note's slow decay is measured over a longer hold: two notes a few
// cents apart beat there in seconds.
constexpr double kHeld = 2.5, kPianoHeld = 6.5, kHighHeld = 2.0, kLowHeld = 4.0;
constexpr double kMostRelease = 3.0;  // seconds a release is followed
constexpr double kControllerHold = 1.3;

// Keys and velocities whose note-off a note is measured after (held 0.3 s),
// besides middle C held: a loud low note, a soft high one.
struct Stroke {
    int key, velocity;
};
constexpr Stroke kStrokes[] = {{36, 127}, {84, 30}};

// Drum keys measured by note length: kick, snare, closed and open hi-hat,
// crash, ride, second crash.
constexpr int kHitKeys[] = {36, 38, 42, 46, 49, 51, 57};
constexpr int kOpenHat = 46, kPedalHat = 44;
// Note lengths: held, note-off with the note-on (one block), the next
// block (8 ms: a sequencer's tick or two), a sixteenth at 120 bpm.
constexpr double kHitLengths[] = {1.6, 0.0, 0.008, 0.125};

// ---- Measures -----------------------------------------------------------------------

struct Fallen {
    std::string what;  // the note
    Fall fall, loud;   // from above -60 dBFS, and from above kLoudDb
};

struct Played {
    std::vector<Fallen> falls;
    double earlyDb = 0.0, lateDb = 0.0, latestDb = 0.0;  // 0.5-1.0 s, 2.0-2.5 s, 6.0-6.5 s at middle C
    double dipDb = 0.0;
    double decayLow = 0.0, decayMiddle = 0.0, decayHigh = 0.0;  // dB a second while held, at C2, C4 and C6
    double idleBrightnessDb = 0.0;
    Vibrato idle, wheel, pressure;
    double pressureBrightnessDb[std::size(kPressureKeys)] = {};  // brass: at each of kPressureKeys
    struct HitMeasure {
        int key;
        Hit hit[std::size(kHitLengths)];
    };
    std::vector<HitMeasure> hits;
    double chokeDb = 0.0;  // the open hat cut by the pedal hat, against alone
    std::vector<KeyStep> layerSteps;
};

void AddFall(Played* m, const std::string& what, const NotePlayer& p, size_t on, size_t end) {
    m->falls.push_back({what, WorstFall(p, on, end), WorstFall(p, on, end, kLoudDb)});
}

constexpr double kAtOnce = 1000.0;

// How fast a note dies away while held, in dB a second, from its loudest
// after its strike (from 0.15 s; levels of 20 ms windows): the mean rate of
// its fall to 30 dB below, where it falls that far within `hold` (a note
// that a sample's end cuts short falls as fast at every key); else the
// slope of its level, fitted by least squares, to the end of `hold`. A
// note gone within three windows dies at once.
double DecayDbPerSecond(const NotePlayer& p, size_t on, double hold) {
    constexpr double kWindow = 0.02, kStrike = 0.15, kFallDb = 30.0;
    const std::vector<double> l = WindowLevels(p, on + Frame(kStrike), on + Frame(hold), kWindow);
    const size_t loudest = size_t(std::max_element(l.begin(), l.end()) - l.begin());
    const double floor = l[loudest] - kFallDb;
    for (size_t i = loudest + 1; i < l.size(); ++i) {
        if (l[i] >= floor) continue;
        if (i - loudest <= 3) return kAtOnce;
        // Where the fall passes the floor, between the two windows.
        const double t = double(i - 1 - loudest) + (l[i - 1] - floor) / (l[i - 1] - l[i]);
        return kFallDb / (t * kWindow);
    }
    double n = 0.0, st = 0.0, sl = 0.0, stt = 0.0, stl = 0.0;
    for (size_t i = loudest; i < l.size(); ++i) {
        const double t = double(i) * kWindow;
        n += 1.0, st += t, sl += l[i], stt += t * t, stl += t * l[i];
    }
    if (n < 3.0) return kAtOnce;
    return -(n * stl - st * sl) / (n * stt - st * st);
}

// A note at middle C held `hold` seconds and left to end: how it decays or
// sustains, its dips, its fall throughout, its pitch while held (of a
// sound that `sings`).
void HeldNote(NotePlayer& p, double hold, bool struck, bool sings, Played* m) {
    size_t end = 0;
    const size_t on = PlayOut(p, kMiddleC, 100, hold, kMostRelease, &end);
    AddFall(m, "middle C held", p, on, end);
    m->earlyDb = LevelDb(p, on, 0.5, 1.0);
    m->lateDb = LevelDb(p, on, 2.0, 2.5);
    if (hold >= kPianoHeld) m->latestDb = LevelDb(p, on, 6.0, 6.5);
    m->dipDb = DeepestDipDb(p, on + Frame(0.2), on + Frame(hold));
    if (sings) {
        m->idle = MeasureVibrato(p, on + Frame(0.25), on + Frame(1.25), KeyHz(kMiddleC));
        m->idleBrightnessDb = BrightnessDb(p, on + Frame(0.25), on + Frame(1.25));
    }
    if (struck) m->decayMiddle = DecayDbPerSecond(p, on, kHighHeld);  // over the same time as high C
    p.Clear();
    if (struck) {
        const size_t high = PlayOut(p, kHighC, 100, kHighHeld, kMostRelease, &end);
        AddFall(m, "high C held", p, high, end);
        m->decayHigh = DecayDbPerSecond(p, high, kHighHeld);
        p.Clear();
        const size_t low = PlayOut(p, kLowC, 100, kLowHeld, kMostRelease, &end);
        AddFall(m, "low C held", p, low, end);
        m->decayLow = DecayDbPerSecond(p, low, kLowHeld);
        p.Clear();
    }
}

void Strokes(NotePlayer& p, Played* m) {
    for (const Stroke& s : kStrokes) {
        size_t end = 0;
        const size_t on = PlayOut(p, s.key, s.velocity, 0.3, kMostRelease, &end);
        AddFall(m, "key " + std::to_string(s.key) + " at velocity " + std::to_string(s.velocity), p, on, end);
        p.Clear();
    }
}

// A key held with aftertouch at `pressure` (0: at rest); its brightness, and
// its pitch's vibrato when asked.
double HeldBrightnessDb(NotePlayer& p, int key, int pressure, Vibrato* vibrato = nullptr) {
    size_t end = 0;
    p.Send(0xD0, pressure, 0);
    const size_t on = PlayOut(p, key, 100, kControllerHold, 0.0, &end);
    p.Send(0xD0, 0, 0);
    if (vibrato) *vibrato = MeasureVibrato(p, on + Frame(0.25), on + Frame(1.25), KeyHz(key));
    const double db = BrightnessDb(p, on + Frame(0.25), on + Frame(1.25));
    p.Clear();
    return db;
}

// Middle C with the wheel, then with aftertouch, at full; brass (`brass`)
// also at low C with aftertouch and without.
void Controllers(NotePlayer& p, bool pressure, bool brass, Played* m) {
    size_t end = 0;
    p.Send(0xB0, 1, 127);
    const size_t on = PlayOut(p, kMiddleC, 100, kControllerHold, 0.0, &end);
    p.Send(0xB0, 1, 0);
    m->wheel = MeasureVibrato(p, on + Frame(0.25), on + Frame(1.25), KeyHz(kMiddleC));
    p.Clear();
    if (!pressure) return;
    m->pressureBrightnessDb[0] = HeldBrightnessDb(p, kMiddleC, 127, &m->pressure) - m->idleBrightnessDb;
    if (!brass) return;
    for (size_t i = 1; i < std::size(kPressureKeys); ++i)
        m->pressureBrightnessDb[i] =
            HeldBrightnessDb(p, kPressureKeys[i], 127) - HeldBrightnessDb(p, kPressureKeys[i], 0);
}

// Each kit key at each note length; then an open hat cut by the pedal hat
// (short: by the time measured it has ended).
void DrumHits(NotePlayer& p, Played* m) {
    for (int key : kHitKeys) {
        Played::HitMeasure h{key, {}};
        for (size_t i = 0; i < std::size(kHitLengths); ++i) {
            size_t end = 0;
            const size_t on = PlayOut(p, key, 100, kHitLengths[i], 2.0, &end);
            h.hit[i] = MeasureHit(p, on, end);
            AddFall(m, "kit key " + std::to_string(key), p, on, end);
            p.Clear();
        }
        m->hits.push_back(h);
    }
    size_t end = 0;
    const size_t alone = PlayOut(p, kOpenHat, 100, 0.0, 1.0, &end);
    const double aloneDb = LevelDb(p, alone, 0.2, 0.3);
    p.Clear();
    p.Send(0x90, kOpenHat, 100);
    p.Send(0x80, kOpenHat, 0);
    const size_t open = p.left.size();
    p.Run(0.1);
    p.Send(0x90, kPedalHat, 100);
    p.Send(0x80, kPedalHat, 0);
    p.Run(0.3);
    m->chokeDb = aloneDb - LevelDb(p, open, 0.2, 0.3);
    p.Send(0xB0, 120, 0);
    p.Run(0.024);
    p.Clear();
}

// The keys of a layered combination either side of every split boundary of
// every layer (over a full keyboard), against each other.
void LayerSteps(NotePlayer& p, const FactoryCombination& c, Played* m) {
    std::vector<int> keys;
    for (const Zone& z : c.zones) AddSplitKeys(z.program, z.transpose, 21, 108, &keys);
    m->layerSteps = KeySteps(p, keys, kLayerNote);
}

// ---- Running ------------------------------------------------------------------------

// No note falls by more than kMaxLoudFallDb within 4 ms while louder than
// kLoudDb, nor by more than kMaxFallDb while it sounds.
void ExpectNoCut(const std::string& what, const Played& m) {
    for (const Fallen& f : m.falls) {
        EXPECT_LE(f.loud.db, kMaxLoudFallDb) << what << ", " << f.what << ": falls from " << f.loud.fromDb
                                             << " dBFS at " << f.loud.at << " s";
        EXPECT_LE(f.fall.db, kMaxFallDb) << what << ", " << f.what << ": falls from " << f.fall.fromDb << " dBFS at "
                                         << f.fall.at << " s";
    }
}

// The checks every program and every combination passes; `struck` and
// `sings` say what the sound is, `piano` that it is a piano's; `pressure`
// that aftertouch answers, with brightness on `brass`, else a vibrato.
void Expect(const std::string& what, const Played& m, bool struck, bool piano, bool sustains, bool sings,
            bool ownModulation, bool pressure, bool brass) {
    ExpectNoCut(what, m);
    EXPECT_LE(m.dipDb, kMaxDipDb) << what << ": its level dips while held";
    if (struck) {
        EXPECT_GE(m.decayMiddle, kMinDecayDbPerSecond) << what << ": dB a second, middle C held";
        // Faster higher up, clearly over the keyboard. (A note gone at once
        // at low C cannot go faster higher up.)
        const std::string decays = ": " + std::to_string(m.decayLow) + ", " + std::to_string(m.decayMiddle) +
                                   " and " + std::to_string(m.decayHigh) + " dB a second at C2, C4 and C6";
        if (m.decayLow < kAtOnce) {
            EXPECT_GT(m.decayMiddle, m.decayLow) << what << decays;
            EXPECT_GT(m.decayHigh, m.decayMiddle) << what << decays;
            EXPECT_GE(m.decayHigh, kMinDecayRatio * m.decayLow) << what << decays;
        }
    }
    if (piano) {
        EXPECT_GE(m.earlyDb - m.latestDb, kMinPianoDecayDb) << what << ": middle C held, from 0.5-1.0 s to 6.0-6.5 s";
    }
    if (sustains) {
        EXPECT_LE(m.earlyDb - m.lateDb, kMaxSustainLossDb) << what << ": middle C held, from 0.5-1.0 s to 2.0-2.5 s";
    }
    if (sings) {
        EXPECT_GE(m.wheel.hz, kVibratoHz[0]) << what << ": the wheel's vibrato";
        EXPECT_LE(m.wheel.hz, kVibratoHz[1]) << what << ": the wheel's vibrato";
        EXPECT_GE(m.wheel.cents, kVibratoCents[0]) << what << ": the wheel's vibrato";
        EXPECT_LE(m.wheel.cents, kVibratoCents[1]) << what << ": the wheel's vibrato";
        if (!ownModulation) {
            EXPECT_LE(m.idle.cents, kMaxIdleCents) << what << ": its pitch wavers at wheel 0";
        }
    }
    if (pressure) {
        const std::string brings = ": aftertouch brings " + std::to_string(m.pressure.cents) + " cents of vibrato and " +
                                   std::to_string(m.pressureBrightnessDb[0]) + " dB of brightness";
        if (brass) {
            EXPECT_LT(m.pressure.cents, kMinPressureCents) << what << brings;
            for (size_t i = 0; i < std::size(kPressureKeys); ++i)
                EXPECT_GE(m.pressureBrightnessDb[i], kMinPressureBrightnessDb)
                    << what << ": at key " << kPressureKeys[i] << " aftertouch brings " << m.pressureBrightnessDb[i]
                    << " dB of brightness";
        } else {
            EXPECT_GE(m.pressure.cents, kMinPressureCents) << what << brings;
        }
    }
}

// ---- Program mode ---------------------------------------------------------------------

// This and the same of every combination play this build's own plug-in:
// every factory sound renders under the sanitizers here, while the sweeps
// that measure the sound play the release build's.
TEST(FactoryPlaying, EveryProgramInProgramMode) {
    const std::vector<FactoryProgram> programs = ReadFactoryPrograms();
    ASSERT_EQ(programs.size(), 100u);
    std::vector<Played> measures(programs.size());
    const bool loaded = InParallel(100, [] {
        return MakePlayer(NotePlayer::kProgramMode, kEffectsOffPrefs, NotePlayer::kRate, PluginPath());
    },
                                   [&](NotePlayer& p, int n) {
        const FactoryProgram& f = programs[size_t(n)];
        Played& m = measures[size_t(n)];
        p.Select(n);
        if (f.drums) {
            DrumHits(p, &m);
            return;
        }
        HeldNote(p, f.piano ? kPianoHeld : kHeld, f.struck, f.sings, &m);
        Strokes(p, &m);
        if (f.sings) Controllers(p, f.AnswersPressure(), (f.categories & CN6SoundNameTable::kBrass) != 0, &m);
    });
    ASSERT_TRUE(loaded) << "an instance did not load";
    // The tuba, the darkest of the brass and the one whose filter an MG
    // sweeps, is among the programs whose aftertouch is checked.
    const auto tuba = std::find_if(programs.begin(), programs.end(), [](const FactoryProgram& f) {
        return f.name.rfind("Tuba", 0) == 0;  // names are padded with blanks
    });
    ASSERT_NE(tuba, programs.end());
    EXPECT_TRUE(tuba->AnswersPressure() && (tuba->categories & CN6SoundNameTable::kBrass)) << "the tuba";

    for (const FactoryProgram& f : programs) {
        const Played& m = measures[size_t(f.number)];
        const std::string what = "program " + std::to_string(f.number) + " " + f.name;
        if (f.drums) {
            ExpectNoCut(what, m);
            for (const Played::HitMeasure& h : m.hits)
                for (size_t i = 1; i < std::size(kHitLengths); ++i) {
                    EXPECT_GE(h.hit[i].seconds, kMinHitShare * h.hit[0].seconds)
                        << what << ": key " << h.key << " as a note of " << kHitLengths[i] << " s against held";
                    EXPECT_NEAR(h.hit[i].energyDb, h.hit[0].energyDb, kMaxHitDb)
                        << what << ": key " << h.key << " as a note of " << kHitLengths[i] << " s against held";
                }
            EXPECT_GE(m.chokeDb, kMinChokeDb) << what << ": the pedal hi-hat cuts the open one";
            continue;
        }
        const bool sustains = !f.struck && f.pitched;
        Expect(what, m, f.struck, f.piano, sustains, f.sings, f.ownModulation, f.AnswersPressure(),
               (f.categories & CN6SoundNameTable::kBrass) != 0);
    }
}

// Held at rest (wheel 0, no aftertouch), every pitched program keeps its
// pitch at the keys from the bass up to middle C: a filter or amplitude MG
// moves its brightness or level, never its pitch, and only a program whose
// pitch MG moves by design (a slow vibrato) may waver. A filter's sweep
// turns the phase of the partials under its cutoff with it, which the ear
// hears as a vibrato at the sweep's rate, the more the faster and deeper
// the sweep and the lower the cutoff (it follows the key). The pitch is
// followed while the note sounds (until it lies 40 dB below its loudest);
// a bell's partials (a bell pad's too) form no series whose period could be
// followed.
constexpr int kRestKeys[] = {29, 36, 48, 60};
constexpr double kMaxRestCents = 6.0;  // either way: the tuba's key 29 1.9 with its filter's swell
constexpr double kRestHold = 1.3;
constexpr double kRestFallDb = 40.0;

TEST(FactoryPlaying, EveryPitchedProgramHoldsItsPitchAtRest) {
    const std::vector<FactoryProgram> programs = ReadFactoryPrograms();
    ASSERT_EQ(programs.size(), 100u);
    std::vector<std::vector<Vibrato>> rest(programs.size());
    const bool loaded = InParallel(100, [] { return MakePlayer(NotePlayer::kProgramMode, kEffectsOffPrefs); },
                                   [&](NotePlayer& p, int n) {
        const FactoryProgram& f = programs[size_t(n)];
        const bool bell = (f.categories & CN6SoundNameTable::kBell) || f.name.find("Bell") != std::string::npos;
        if (!f.pitched || f.pitchModulation || bell) return;
        p.Select(n);
        for (int key : kRestKeys) {
            size_t end = 0;
            const size_t on = PlayOut(p, key, 100, kRestHold, 0.0, &end);
            const size_t from = on + Frame(0.25);
            const std::vector<double> l = WindowLevels(p, from, on + Frame(kRestHold - 0.05), 0.02);
            size_t sounds = 0;
            const double loudest = l.empty() ? 0.0 : *std::max_element(l.begin(), l.end());
            while (sounds < l.size() && l[sounds] > loudest - kRestFallDb) ++sounds;
            rest[size_t(n)].push_back(MeasureVibrato(p, from, from + sounds * Frame(0.02), KeyHz(key)));
            p.Clear();
        }
    });
    ASSERT_TRUE(loaded) << "an instance did not load";
    for (const FactoryProgram& f : programs) {
        const std::vector<Vibrato>& v = rest[size_t(f.number)];
        for (size_t i = 0; i < v.size(); ++i)
            EXPECT_LE(v[i].cents, kMaxRestCents) << "program " << f.number << " " << f.name << ": key " << kRestKeys[i]
                                                 << " held at rest swings " << v[i].cents << " cents at "
                                                 << v[i].hz << " Hz";
    }
}

// ---- Combination mode ---------------------------------------------------------------

TEST(FactoryPlaying, EveryCombination) {
    const std::vector<FactoryCombination> combinations = ReadFactoryCombinations();
    ASSERT_EQ(combinations.size(), 100u);
    std::vector<Played> measures(combinations.size());
    const bool loaded = InParallel(100, [] { return MakePlayer(0, kEffectsOffPrefs, NotePlayer::kRate, PluginPath()); },
                                   [&](NotePlayer& p, int n) {
        const FactoryCombination& c = combinations[size_t(n)];
        Played& m = measures[size_t(n)];
        p.Select(n);
        const bool struck = AllZones(c, &FactoryProgram::struck), sings = AllZones(c, &FactoryProgram::sings);
        HeldNote(p, AllZones(c, &FactoryProgram::piano) ? kPianoHeld : kHeld, struck, sings, &m);
        Strokes(p, &m);
        if (sings) Controllers(p, false, false, &m);
        if (c.zones.size() > 1 && !c.split) LayerSteps(p, c, &m);
    });
    ASSERT_TRUE(loaded) << "an instance did not load";

    for (const FactoryCombination& c : combinations) {
        const Played& m = measures[size_t(c.number)];
        const std::string what = "combination " + std::to_string(c.number) + " " + c.name;
        const bool pitched = AllZones(c, &FactoryProgram::pitched);
        const bool sustains = pitched && std::none_of(c.zones.begin(), c.zones.end(), [](const Zone& z) {
                                  return z.program.struck;
                              });
        // Layers detuned apart beat against each other by design.
        const bool own = c.zones.size() > 1 || std::any_of(c.zones.begin(), c.zones.end(), [](const Zone& z) {
                             return z.program.ownModulation;
                         });
        Expect(what, m, AllZones(c, &FactoryProgram::struck), AllZones(c, &FactoryProgram::piano), sustains,
               AllZones(c, &FactoryProgram::sings), own, false, false);
        for (const KeyStep& s : m.layerSteps)
            EXPECT_LE(std::fabs(s.db), kMaxLayerStepDb) << what << ": keys " << s.key << " and " << s.key + 1 << ", "
                                                        << s.db << " dB";
    }
}

// A kit played in Combination and in Multi mode plays out its hits as in
// Program mode: the timbre or track takes the drum program by a program
// change on its channel.
TEST(FactoryPlaying, KitsPlayOutInCombinationAndMultiMode) {
    constexpr int kDrumProgram = 24;
    for (int mode : {0, 1}) {
        const std::unique_ptr<NotePlayer> player = MakePlayer(mode, kVoicesOnlyPrefs, NotePlayer::kRate, PluginPath());
        ASSERT_TRUE(player) << "mode " << mode;
        NotePlayer& p = *player;
        p.Send(0xC0, kDrumProgram, 0);
        p.Run(0.05);
        p.Clear();
        for (int key : {36, 49}) {
            size_t end = 0;
            size_t on = PlayOut(p, key, 100, kHitLengths[0], 2.0, &end);
            const Hit held = MeasureHit(p, on, end);
            p.Clear();
            on = PlayOut(p, key, 100, 0.0, 2.0, &end);
            const Hit hit = MeasureHit(p, on, end);
            p.Clear();
            EXPECT_GT(held.seconds, 0.1) << "mode " << mode << ", key " << key;
            EXPECT_GE(hit.seconds, kMinHitShare * held.seconds) << "mode " << mode << ", key " << key;
            EXPECT_NEAR(hit.energyDb, held.energyDb, kMaxHitDb) << "mode " << mode << ", key " << key;
        }
    }
}

}  // namespace
