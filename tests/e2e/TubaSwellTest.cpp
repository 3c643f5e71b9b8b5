// The tuba's filter swells over half notes in time with the host. A filter's
// sweep delays the partials under its cutoff by more as it closes and by
// less as it opens, which bends their pitch, the more the quicker the tempo
// and the lower the key. Held at rest from its low C to middle C, the tuba
// wavers by at most 3 cents up to 120 beats a minute and 6 up to 240:
// measured at the top of each range of tempos, at its low C (where it
// wavers most), at the lowest key of its samples' second split (which
// plays its sample furthest below its pitch) and at middle C.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/FactorySounds.h"
#include "tests/e2e/NotePlayer.h"
#include "tests/e2e/PlayingMeasures.h"

namespace {

using namespace n6test;

struct Tempo {
    double bpm;
    double maxCents;  // either way
};
constexpr Tempo kTempos[] = {{120.0, 3.0}, {240.0, 6.0}};
constexpr int kKeys[] = {24, 36, 60};
constexpr double kFromSeconds = 0.25;  // once the note has come up

TEST(TubaSwell, HeldAtRestItKeepsItsPitchFromItsLowCToMiddleC) {
    const std::vector<FactoryProgram> programs = ReadFactoryPrograms();
    const auto tuba = std::find_if(programs.begin(), programs.end(), [](const FactoryProgram& f) {
        return f.name.rfind("Tuba", 0) == 0;  // names are padded with blanks
    });
    ASSERT_NE(tuba, programs.end()) << "no tuba among the programs";
    const std::unique_ptr<NotePlayer> p = MakePlayer(NotePlayer::kProgramMode, kEffectsOffPrefs);
    ASSERT_TRUE(p) << "the instance did not load";
    p->Select(tuba->number);
    for (const Tempo& t : kTempos) {
        p->SetTempo(t.bpm);
        // Whole cycles of the swell (a half note), a second at least.
        const double swell = 2.0 * 60.0 / t.bpm;
        const double seconds = swell * std::ceil(1.0 / swell - 1e-9);
        for (int key : kKeys) {
            const size_t on = p->Play(key, 100, 0, kFromSeconds + seconds + 0.05);
            const Vibrato v = MeasureVibrato(*p, on + Frame(kFromSeconds), on + Frame(kFromSeconds + seconds), KeyHz(key));
            p->Clear();
            EXPECT_LE(v.cents, t.maxCents) << "key " << key << " at " << t.bpm << " bpm swings " << v.cents
                                           << " cents at " << v.hz << " Hz";
        }
    }
}

}  // namespace
