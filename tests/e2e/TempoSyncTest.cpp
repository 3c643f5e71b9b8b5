// Tempo-synchronised modulation through the built instrument: a program
// whose amplitude MG runs in quarter notes trembles at 2 Hz when the MIDI
// file plays at 120 beats a minute and at 4 Hz at 240, the host passing the
// file's tempo on as its time information. Measured from the envelope of
// the WAV file n6vx-host renders.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/FactorySounds.h"
#include "tests/support/RenderedWav.h"
#include "tests/support/SmfBytes.h"

namespace {

// Bank 0 program 42: its amplitude MG is synchronised to a quarter note.
constexpr int kTremoloProgram = 42;
using n6test::kVoicesOnlyPrefs;

using smftest::Msg;

// Frequency of the envelope's swing: the level in 20 ms windows every 5 ms
// (in dB), the straight line that fits it taken off (the guitar dies away
// as it is held), rising crossings placed by interpolation.
double EnvelopeFrequency(const n6test::RenderedWav& w, double from, double to) {
    const double hop = 0.005, window = 0.020;
    std::vector<double> env;
    for (double t = from; t + window <= to; t += hop) {
        const size_t a = static_cast<size_t>(t * w.rate), b = static_cast<size_t>((t + window) * w.rate);
        double sum = 0.0;
        for (size_t i = a; i < b; ++i) sum += double(w.At(i, 0)) * w.At(i, 0);
        env.push_back(10.0 * std::log10(std::max(sum / double(b - a), 1e-20)));
    }
    const double n = double(env.size());
    double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    for (size_t i = 0; i < env.size(); ++i) sx += double(i), sy += env[i], sxx += double(i) * i, sxy += double(i) * env[i];
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx), offset = (sy - slope * sx) / n;
    for (size_t i = 0; i < env.size(); ++i) env[i] -= offset + slope * double(i);
    // A crossing counts once the level has been below half its swing.
    double square = 0.0;
    for (double e : env) square += e * e;
    const double band = 0.5 * std::sqrt(square / n);
    std::vector<double> crossings;
    bool low = false;
    for (size_t i = 1; i < env.size(); ++i) {
        const double p = env[i - 1], q = env[i];
        if (p < -band) low = true;
        if (low && p < 0.0 && q >= 0.0) {
            crossings.push_back((double(i - 1) + p / (p - q)) * hop);
            low = false;
        }
    }
    if (crossings.size() < 2) return 0.0;
    return double(crossings.size() - 1) / (crossings.back() - crossings.front());
}

class TempoSync : public ::testing::TestWithParam<int> {};

TEST_P(TempoSync, AmplitudeMgFollowsTheFilesTempo) {
    const int bpm = GetParam();
    // The program, then middle C held for eight beats.
    const std::string events = Msg(0, 0xC0, kTremoloProgram) + Msg(0, 0x90, 60, 110) + Msg(8 * 480, 0x80, 60, 0);
    const std::string song =
        smftest::File(0, 480, {smftest::Track().Tempo(0, 60000000u / static_cast<uint32_t>(bpm)).Bytes(events).End()});
    const n6test::HostRender r = n6test::RenderSong(song, "--rate 48000 --block 512 --tail 0.5", {true, kVoicesOnlyPrefs});
    ASSERT_TRUE(r.Ok()) << r.output;
    const double beats = 60.0 / bpm;
    ASSERT_GT(r.wav.Peak(0.5 * beats, 7.5 * beats), 0.01f);
    const double expected = bpm / 60.0;  // one cycle a quarter note
    EXPECT_NEAR(EnvelopeFrequency(r.wav, 1.0 * beats, 7.5 * beats), expected, 0.05 * expected) << bpm;
}

INSTANTIATE_TEST_SUITE_P(Tempos, TempoSync, ::testing::Values(120, 240));

}  // namespace
