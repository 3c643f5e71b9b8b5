// The level trims of the factory sounds, measured anew (not a check: its
// tests are disabled, so that no test run spends its time here). Voice the
// sounds first; then, with the instrument built, print the trim tables of
// tools/gen/PresetTrims.h as the measures give them:
//
//   build/check/test_e2e --gtest_also_run_disabled_tests --gtest_filter='FactoryLevels.*'
//
// and put them in place of the tables there; build and run it once more
// (the combinations' trims follow the programs' levels, a split's balance
// moves its passage a little), until the tables stay as they are.
//
// A program's level is how loud it sounds in music (MusicDb, as the
// voicing test measures it): a passage of four-part chords with the
// program's effects, at the common target; a drum program's groove at the
// same. A trim only lowers (a level cannot pass 99) and keeps a ten-key
// chord at velocity 127 3 dB below -1 dBFS. A combination comes to the
// same target, a combination that plays one program alone to that
// program's level; a split first brings its louder side down to the other
// at the split point (half by SplitHeardDb, as the voicing test checks it).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/FactorySounds.h"
#include "tests/e2e/NotePlayer.h"
#include "tests/e2e/PlayingMeasures.h"
#include "tools/gen/PresetTrims.h"

namespace {

using namespace n6test;

// The passage's level every sound is brought to, in dBFS.
constexpr double kTargetDb = -28.0;
// A ten-key chord's peak at velocity 127 stays this far below full scale.
constexpr double kChordPeakDb = -4.0;
constexpr double kRest = 1.0;

struct Level {
    double musicDb = 0.0;      // the passage, or a drum program's groove
    double chordPeakDb = 0.0;  // ten keys at velocity 127
    double splitDb = 0.0;      // a split's upper zone against its lower at the split point
};

Level Measure(NotePlayer& p, bool drums, bool split) {
    Level l;
    l.chordPeakDb = ChordPeakDb(p, drums);
    l.musicDb = MusicDb(p, drums, kRest);
    if (split) {
        // Half by the first second heard at velocity 100, half by the
        // loudest moment at velocity 127.
        const double heard = SplitHeardDb(p);
        const size_t loudLower = p.Play(59, 127, 0, 1.0), loudUpper = p.Play(60, 127, 0, 1.0);
        const double loudest = LoudestDb(p, loudUpper, 1.0) - LoudestDb(p, loudLower, 1.0);
        l.splitDb = 0.5 * (heard + loudest);
        p.Run(kRest);
    }
    p.Clear();
    return l;
}

double Round(double db) { return std::round(db * 10.0) / 10.0; }

// The change that brings a level to `target`: down to the chord's headroom
// at most, and up no further than `room`.
double Change(const Level& l, double target, double room) {
    return std::min({target - l.musicDb, kChordPeakDb - l.chordPeakDb, room});
}

TEST(FactoryLevels, DISABLED_ProgramTrims) {
    const std::vector<FactoryProgram> programs = ReadFactoryPrograms();
    ASSERT_EQ(programs.size(), 100u);
    std::vector<Level> levels(programs.size());
    ASSERT_TRUE(InParallel(100, [] { return MakePlayer(NotePlayer::kProgramMode); }, [&](NotePlayer& p, int n) {
        p.Select(n);
        levels[size_t(n)] = Measure(p, programs[size_t(n)].drums, false);
    }));
    std::printf("inline constexpr double kFirstBankProgramTrimDb[100] = {");
    for (int n = 0; n < 100; ++n) {
        const double trim = n6gen::kFirstBankProgramTrimDb[n];
        const double change = Change(levels[size_t(n)], kTargetDb, -trim);
        std::printf("%s%.1f,", n % 10 ? " " : "\n    ", Round(trim + change) + 0.0);
    }
    std::printf("\n};\n");
    for (const FactoryProgram& f : programs) {
        const Level& l = levels[size_t(f.number)];
        const double trim = n6gen::kFirstBankProgramTrimDb[f.number];
        std::printf("// %2d %-12s %6.1f dBFS, chord %5.1f, trim %5.1f -> %5.1f\n", f.number, f.name.c_str(),
                    l.musicDb, l.chordPeakDb, trim, Round(trim + Change(l, kTargetDb, -trim)));
    }
}

TEST(FactoryLevels, DISABLED_CombinationTrims) {
    const std::vector<FactoryCombination> combinations = ReadFactoryCombinations();
    ASSERT_EQ(combinations.size(), 100u);
    const std::vector<FactoryProgram> programs = ReadFactoryPrograms();
    std::vector<double> programDb(programs.size(), kTargetDb);
    ASSERT_TRUE(InParallel(100, [] { return MakePlayer(NotePlayer::kProgramMode); }, [&](NotePlayer& p, int n) {
        p.Select(n);
        programDb[size_t(n)] = MusicDb(p, programs[size_t(n)].drums, kRest);
        p.Clear();
    }));
    std::vector<Level> levels(combinations.size());
    ASSERT_TRUE(InParallel(100, [] { return MakePlayer(0); }, [&](NotePlayer& p, int n) {
        p.Select(n);
        levels[size_t(n)] = Measure(p, false, combinations[size_t(n)].split);
    }));
    std::printf("inline constexpr double kFirstBankCombiTrimDb[100][2] = {");
    std::vector<std::string> notes;
    for (const FactoryCombination& c : combinations) {
        const Level& l = levels[size_t(c.number)];
        double first = n6gen::kFirstBankCombiTrimDb[c.number][0], others = n6gen::kFirstBankCombiTrimDb[c.number][1];
        // The louder side of a split down to the other.
        if (c.split) (l.splitDb > 0.0 ? others : first) -= std::fabs(l.splitDb);
        const double target = c.zones.size() == 1 ? programDb[size_t(c.zones[0].program.number)] : kTargetDb;
        const double change = Change(l, target, -std::max(first, others));
        first = Round(first + change) + 0.0;
        others = Round(others + change) + 0.0;
        std::printf("%s{%.1f, %.1f},", c.number % 5 ? " " : "\n    ", first, others);
        char note[160];
        std::snprintf(note, sizeof note, "// %2d %-12s %6.1f dBFS (to %.1f), chord %5.1f, split %+.1f\n", c.number,
                      c.name.c_str(), l.musicDb, target, l.chordPeakDb, l.splitDb);
        notes.push_back(note);
    }
    std::printf("\n};\n");
    for (const std::string& n : notes) std::printf("%s", n.c_str());
}

}  // namespace
