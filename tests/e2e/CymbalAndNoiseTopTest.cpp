// The top of the kits' hats and cymbals and of the noises, played off their
// recorded pitch (a kit tuned down or up, a noise under a pitch bend): the
// voices' interpolation takes more of a sample's top there than at its own
// pitch, and the samples are made to keep it. Measured as the energy of the
// band 12-14 kHz against 4-8 kHz at the engine's rate, each within a dB of
// where it was voiced.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <complex>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/FactorySounds.h"
#include "tests/e2e/NotePlayer.h"
#include "tests/e2e/PlayingMeasures.h"
#include "tests/support/Fft.h"

namespace {

using namespace n6test;

constexpr double kMaxTopMoveDb = 1.0;
// Closed and open hat, crash, ride, second crash.
constexpr int kCymbalKeys[] = {42, 46, 49, 51, 57};
constexpr double kHitSeconds = 1.4;  // the longest crash has gone by then
constexpr double kNoiseSeconds = 0.6;

// A kit plays kCymbalKeys as its kit tunes them (the first three kits two
// semitones down, one down and one up); a noise is held at middle C under
// a bend (a full one is two semitones).
struct TopCase {
    int program;
    const char* name;  // how the program's name starts
    int bend;
    double db;  // the top as voiced
};
constexpr TopCase kTops[] = {
    {24, "Drums", 0, -9.6},
    {49, "Room Drums", 0, -8.6},
    {99, "Synth Drums", 0, -7.2},
    {80, "WhiteNoise", -8192, -13.8},
    {80, "WhiteNoise", 1024, -11.9},
    {81, "Pink Noise", -8192, -10.2},
    {81, "Pink Noise", 1024, -8.6},
    {83, "Breath", -8192, -12.2},
    {83, "Breath", 1024, -10.4},
    {85, "MetalNoise", -8192, -10.8},
    {85, "MetalNoise", 1024, -8.7},
};

// Energy of the bands [4, 8) and [12, 14) kHz of x, added to `low` and
// `high`: Hann frames of 4,096 frames, half overlapping.
void AddBands(const std::vector<double>& x, double* low, double* high) {
    constexpr size_t kFrame = 4096;
    std::vector<double> frame(kFrame);
    for (size_t a = 0; a + kFrame <= x.size(); a += kFrame / 2) {
        frame.assign(x.begin() + std::ptrdiff_t(a), x.begin() + std::ptrdiff_t(a + kFrame));
        Hann(frame);
        std::vector<std::complex<double>> s(frame.begin(), frame.end());
        Fft(s);
        for (size_t k = 0; k < kFrame / 2; ++k) {
            const double hz = double(k) * NotePlayer::kRate / double(kFrame);
            if (hz >= 4000.0 && hz < 8000.0) *low += std::norm(s[k]);
            if (hz >= 12000.0 && hz < 14000.0) *high += std::norm(s[k]);
        }
    }
}

double TopDb(NotePlayer& p, const TopCase& c, bool drums) {
    double low = 0.0, high = 0.0;
    if (drums) {
        for (int key : kCymbalKeys) {
            const size_t on = p.Play(key, 100, 0, kHitSeconds);
            AddBands(Mono(p, on, on + Frame(kHitSeconds)), &low, &high);
            p.Clear();
        }
    } else {
        const size_t on = p.Play(60, 100, c.bend, kNoiseSeconds);
        AddBands(Mono(p, on + Frame(0.05), on + Frame(kNoiseSeconds)), &low, &high);
        p.Clear();
    }
    return 10.0 * std::log10(std::max(high, 1e-300) / std::max(low, 1e-300));
}

TEST(CymbalAndNoiseTop, KeptOffTheirRecordedPitch) {
    const std::vector<FactoryProgram> programs = ReadFactoryPrograms();
    ASSERT_EQ(programs.size(), 100u);
    const std::unique_ptr<NotePlayer> p = MakePlayer(NotePlayer::kProgramMode, kEffectsOffPrefs);
    ASSERT_TRUE(p) << "the instance did not load";
    for (const TopCase& c : kTops) {
        const FactoryProgram& f = programs[size_t(c.program)];
        ASSERT_EQ(f.name.rfind(c.name, 0), 0u) << "program " << c.program << " is " << f.name;
        p->Select(c.program);
        const double db = TopDb(*p, c, f.drums);
        EXPECT_NEAR(db, c.db, kMaxTopMoveDb) << "program " << c.program << " " << f.name << ", bent by " << c.bend;
    }
}

}  // namespace
