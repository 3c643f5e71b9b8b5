// The top of the kits' hats and cymbals and of the noises, and the drums'
// body below it, as they were voiced. Off their recorded pitch (a kit tuned
// down or up, a noise under a pitch bend) the voices' interpolation takes
// more of a sample's top than at that pitch; the drums and noises keep what
// they were voiced with there, and a kit or noise at its samples' own pitch
// sounds as it always did.
//
// Measured at the engine's rate: the energy of each band from 12 kHz up
// against 4-8 kHz, summed over a kit's hats and cymbals or over a held
// noise, and the level of each of a kit's keys below 4 kHz. The figures are
// those of the build the kits and noises were voiced on (fced032), taken
// with DISABLED_PrintFigures below through its plug-in (N6VX_SOUND_PLUGIN).
#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdio>
#include <iterator>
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
// At its samples' own pitch a sound's top stays where it was: the figures' rounding.
constexpr double kUnchangedTopDb = 0.1;
constexpr double kMaxBodyMoveDb = 0.5;

// Closed and open hat, crash, ride, second crash.
constexpr int kCymbalKeys[] = {42, 46, 49, 51, 57};
constexpr int kFirstKitKey = 35, kKitKeyCount = 47;  // every kit plays keys 35-81
constexpr double kHitSeconds = 1.4;  // the longest crash has gone by then
constexpr double kNoiseSeconds = 0.6;
constexpr size_t kFrame = 4096;

struct Band {
    double from, to;
};
constexpr Band kBody{0.0, 4000.0};
constexpr Band kReference{4000.0, 8000.0};
// Up to the engine's Nyquist frequency.
constexpr Band kTopBands[] = {{12000.0, 13000.0}, {13000.0, 14000.0}, {14000.0, 15000.0}, {15000.0, 15600.0}};
constexpr size_t kTops = std::size(kTopBands);
using Tops = std::array<double, kTops>;
using Body = std::array<double, kKitKeyCount>;

// A kit plays its keys as its kit tunes them (the first three kits two
// semitones down, one down and one up, the last at its samples' pitch).
struct KitFigures {
    int program;
    const char* name;  // how the program's name starts
    bool ownPitch;
    Tops top;   // each top band against the reference, over kCymbalKeys
    Body body;  // each key's mean power below 4 kHz over its hit, dB
};
// A noise held at middle C (its samples play at their own pitch whatever the
// key), bent (a full bend is two semitones) or at rest.
struct NoiseFigures {
    int program;
    const char* name;
    int bend;
    Tops top;
};

constexpr KitFigures kKits[] = {
    {24, "Drums", false, {-11.82, -13.89, -16.25, -19.93},
     {-34.55, -32.51, -43.32, -40.13, -43.33, -41.01, -29.48, -43.52, -31.12, -43.49, -31.26, -35.16,
      -31.56, -31.29, -32.51, -31.58, -32.03, -34.05, -31.27, -43.13, -34.02, -37.12, -32.19, -32.19,
      -32.63, -31.36, -32.69, -31.60, -34.40, -34.33, -34.71, -34.86, -40.15, -40.03, -54.06, -54.16,
      -43.25, -38.84, -38.78, -40.06, -40.22, -40.11, -40.03, -29.43, -29.55, -34.51, -47.63}},
    {49, "Room Drums", false, {-11.04, -12.40, -14.02, -17.13},
     {-34.98, -29.45, -43.76, -41.26, -42.23, -41.46, -31.55, -39.27, -31.64, -43.93, -32.08, -35.60,
      -29.88, -32.10, -32.96, -29.90, -32.50, -34.53, -31.71, -43.61, -34.46, -37.55, -32.65, -32.65,
      -33.06, -31.79, -33.12, -32.03, -34.83, -34.76, -35.15, -35.29, -40.58, -40.47, -54.98, -55.08,
      -43.74, -39.39, -39.34, -40.51, -40.67, -40.57, -40.46, -29.88, -30.00, -34.94, -48.11}},
    {74, "Power Drums", true, {-11.17, -14.00, -17.26, -22.34},
     {-34.71, -36.78, -43.49, -43.02, -44.12, -41.20, -29.64, -43.72, -29.64, -43.69, -31.42, -35.35,
      -31.71, -31.44, -32.43, -31.74, -32.24, -34.27, -31.44, -43.38, -34.21, -37.28, -32.40, -32.40,
      -32.79, -31.52, -32.85, -31.76, -34.55, -34.49, -34.88, -35.02, -40.31, -40.20, -55.37, -55.47,
      -43.50, -39.24, -39.19, -40.26, -40.42, -40.31, -40.19, -30.27, -30.39, -34.67, -47.87}},
    {99, "Synth Drums", false, {-10.01, -10.60, -11.44, -13.98},
     {-35.49, -30.98, -44.27, -38.67, -35.38, -41.99, -30.42, -44.52, -32.05, -44.48, -32.20, -36.15,
      -32.49, -32.22, -33.49, -32.51, -33.03, -35.08, -32.22, -44.32, -35.01, -38.05, -33.21, -33.21,
      -33.57, -32.30, -33.63, -32.53, -35.33, -35.26, -35.66, -35.80, -41.10, -40.98, -57.02, -57.11,
      -44.44, -40.17, -40.12, -41.06, -41.22, -41.12, -40.98, -31.06, -31.17, -35.46, -48.68}},
};
constexpr NoiseFigures kNoises[] = {
    {80, "WhiteNoise", 0, {-14.85, -18.37, -21.39, -26.78}},
    {80, "WhiteNoise", -8192, {-15.84, -18.03, -20.65, -24.15}},
    {80, "WhiteNoise", 1024, {-14.32, -15.68, -17.01, -19.97}},
    {81, "Pink Noise", 0, {-11.83, -14.31, -17.96, -22.89}},
    {81, "Pink Noise", -8192, {-12.39, -14.32, -16.72, -20.47}},
    {81, "Pink Noise", 1024, {-10.94, -12.42, -13.13, -15.89}},
    {82, "Wind Noise", 0, {-17.17, -20.10, -23.63, -29.01}},
    {82, "Wind Noise", -8192, {-17.15, -19.68, -22.13, -25.05}},
    {82, "Wind Noise", 1024, {-16.02, -17.98, -19.04, -22.08}},
    {83, "Breath", 0, {-13.88, -15.32, -18.62, -21.64}},
    {83, "Breath", -8192, {-14.13, -16.51, -18.98, -22.17}},
    {83, "Breath", 1024, {-12.68, -14.16, -15.19, -18.10}},
    {84, "Scratch", 0, {-20.28, -20.78, -25.46, -31.45}},
    {84, "Scratch", -8192, {-18.71, -21.83, -23.61, -26.84}},
    {84, "Scratch", 1024, {-18.40, -19.69, -20.25, -24.34}},
    {85, "MetalNoise", 0, {-12.20, -14.47, -18.46, -23.35}},
    {85, "MetalNoise", -8192, {-12.84, -15.16, -17.72, -21.10}},
    {85, "MetalNoise", 1024, {-11.27, -12.18, -13.69, -16.87}},
};

double PowerDb(double v) { return 10.0 * std::log10(std::max(v, 1e-300)); }
bool InBand(const Band& b, double hz) { return hz >= b.from && hz < b.to; }

// The energy of the top bands of x and of its reference: Hann frames of
// kFrame samples, half overlapping.
struct Bands {
    double reference = 0.0;
    Tops top{};

    void Add(const std::vector<double>& x) {
        std::vector<double> frame(kFrame);
        std::vector<std::complex<double>> s(kFrame);
        for (size_t a = 0; a + kFrame <= x.size(); a += kFrame / 2) {
            frame.assign(x.begin() + std::ptrdiff_t(a), x.begin() + std::ptrdiff_t(a + kFrame));
            Hann(frame);
            s.assign(frame.begin(), frame.end());
            Fft(s);
            for (size_t k = 0; k < kFrame / 2; ++k) {
                const double hz = double(k) * NotePlayer::kRate / double(kFrame), e = std::norm(s[k]);
                if (InBand(kReference, hz)) reference += e;
                for (size_t b = 0; b < kTops; ++b)
                    if (InBand(kTopBands[b], hz)) top[b] += e;
            }
        }
    }
    Tops TopDb() const {
        Tops t{};
        for (size_t b = 0; b < kTops; ++b) t[b] = PowerDb(top[b]) - PowerDb(reference);
        return t;
    }
};

// The mean power of a hit below 4 kHz, in dB: one transform of the whole
// hit (from silence to silence), which weighs every moment of it alike
// wherever the hit falls against the frames.
double BodyDb(const std::vector<double>& x) {
    size_t n = 1;
    while (n < x.size()) n <<= 1;
    std::vector<std::complex<double>> s(x.begin(), x.end());
    s.resize(n);
    Fft(s);
    double e = 0.0;
    for (size_t k = 0; k < n / 2; ++k)
        if (InBand(kBody, double(k) * NotePlayer::kRate / double(n))) e += std::norm(s[k]) * (k == 0 ? 1.0 : 2.0);
    return PowerDb(e / double(n) / double(x.size()));
}

struct KitMeasure {
    Tops top{};
    Body body{};
};

// One hit of `key`.
struct KitHit {
    Bands bands;
    double bodyDb = 0.0;
};

KitHit PlayHit(NotePlayer& p, int key) {
    const size_t on = p.Play(key, 100, 0, kHitSeconds);
    const std::vector<double> x = Mono(p, on, on + Frame(kHitSeconds));
    p.Clear();
    KitHit hit;
    hit.bands.Add(x);
    hit.bodyDb = BodyDb(x);
    return hit;
}

Tops HeldNoise(NotePlayer& p, int bend) {
    const size_t on = p.Play(60, 100, bend, kNoiseSeconds);
    Bands held;
    held.Add(Mono(p, on + Frame(0.05), on + Frame(kNoiseSeconds)));
    p.Clear();
    return held.TopDb();
}

bool OwnPitch(const KitFigures& k) { return k.ownPitch; }
bool OwnPitch(const NoiseFigures& n) { return n.bend == 0; }

struct KitsAndNoises {
    std::vector<KitMeasure> kits = std::vector<KitMeasure>(std::size(kKits));
    std::vector<Tops> noises = std::vector<Tops>(std::size(kNoises));
};

// The kits and noises of the tables at their own pitch (`ownPitch`) or off
// it, every hit and noise on its own (in parallel); false when the preset
// data or an instance did not load.
bool MeasureAsPlayed(bool ownPitch, KitsAndNoises* m) {
    const std::vector<FactoryProgram> programs = ReadFactoryPrograms();
    if (programs.size() != 100u) return false;
    std::vector<size_t> kits, noises;
    for (size_t i = 0; i < std::size(kKits); ++i)
        if (OwnPitch(kKits[i]) == ownPitch) kits.push_back(i);
    for (size_t i = 0; i < std::size(kNoises); ++i)
        if (OwnPitch(kNoises[i]) == ownPitch) noises.push_back(i);
    auto expectName = [&](int program, const char* name) {
        EXPECT_EQ(programs[size_t(program)].name.rfind(name, 0), 0u) << "program " << program << " is "
                                                                     << programs[size_t(program)].name;
    };
    for (size_t i : kits) expectName(kKits[i].program, kKits[i].name);
    for (size_t i : noises) expectName(kNoises[i].program, kNoises[i].name);
    const size_t hits = kits.size() * size_t(kKitKeyCount);
    std::vector<KitHit> played(hits);
    const bool loaded = InParallel(
        int(hits + noises.size()), [] { return MakePlayer(NotePlayer::kProgramMode, kEffectsOffPrefs); },
        [&](NotePlayer& p, int job) {
            const size_t j = size_t(job);
            if (j < hits) {
                p.Select(kKits[kits[j / kKitKeyCount]].program);
                played[j] = PlayHit(p, kFirstKitKey + int(j % kKitKeyCount));
            } else {
                const NoiseFigures& n = kNoises[noises[j - hits]];
                p.Select(n.program);
                m->noises[noises[j - hits]] = HeldNoise(p, n.bend);
            }
        });
    for (size_t k = 0; k < kits.size(); ++k) {
        KitMeasure& kit = m->kits[kits[k]];
        Bands cymbals;
        for (size_t key = 0; key < size_t(kKitKeyCount); ++key) {
            const KitHit& hit = played[k * kKitKeyCount + key];
            kit.body[key] = hit.bodyDb;
            if (std::find(std::begin(kCymbalKeys), std::end(kCymbalKeys), kFirstKitKey + int(key)) ==
                std::end(kCymbalKeys))
                continue;
            cymbals.reference += hit.bands.reference;
            for (size_t b = 0; b < kTops; ++b) cymbals.top[b] += hit.bands.top[b];
        }
        kit.top = cymbals.TopDb();
    }
    return loaded;
}

void ExpectTops(const Tops& got, const Tops& want, double within, const std::string& what) {
    for (size_t b = 0; b < kTops; ++b)
        EXPECT_NEAR(got[b], want[b], within)
            << what << ", " << kTopBands[b].from / 1000.0 << "-" << kTopBands[b].to / 1000.0 << " kHz against 4-8 kHz";
}

void ExpectAsVoiced(bool ownPitch) {
    KitsAndNoises m;
    ASSERT_TRUE(MeasureAsPlayed(ownPitch, &m)) << "the preset data or an instance did not load";
    const double topWithin = ownPitch ? kUnchangedTopDb : kMaxTopMoveDb;
    for (size_t i = 0; i < std::size(kKits); ++i) {
        const KitFigures& k = kKits[i];
        if (OwnPitch(k) != ownPitch) continue;
        const std::string what = "program " + std::to_string(k.program) + " " + k.name;
        ExpectTops(m.kits[i].top, k.top, topWithin, what);
        for (size_t key = 0; key < size_t(kKitKeyCount); ++key)
            EXPECT_NEAR(m.kits[i].body[key], k.body[key], kMaxBodyMoveDb)
                << what << ", key " << kFirstKitKey + int(key) << " below 4 kHz";
    }
    for (size_t i = 0; i < std::size(kNoises); ++i) {
        const NoiseFigures& n = kNoises[i];
        if (OwnPitch(n) != ownPitch) continue;
        ExpectTops(m.noises[i], n.top, topWithin,
                   "program " + std::to_string(n.program) + " " + n.name + " bent by " + std::to_string(n.bend));
    }
}

TEST(CymbalAndNoiseTop, KeptOffTheirRecordedPitch) { ExpectAsVoiced(false); }

TEST(CymbalAndNoiseTop, UnchangedAtTheirOwnPitch) { ExpectAsVoiced(true); }

// Prints the tables above as the plug-in under test plays them.
TEST(CymbalAndNoiseTop, DISABLED_PrintFigures) {
    KitsAndNoises m;
    ASSERT_TRUE(MeasureAsPlayed(false, &m) && MeasureAsPlayed(true, &m));
    auto tops = [](const Tops& t) { std::printf("{%.2f, %.2f, %.2f, %.2f}", t[0], t[1], t[2], t[3]); };
    for (size_t i = 0; i < std::size(kKits); ++i) {
        const KitFigures& k = kKits[i];
        std::printf("    {%d, \"%s\", %s, ", k.program, k.name, k.ownPitch ? "true" : "false");
        tops(m.kits[i].top);
        std::printf(",\n     {");
        for (size_t key = 0; key < size_t(kKitKeyCount); ++key)
            std::printf("%s%.2f", key == 0 ? "" : key % 12 == 0 ? ",\n      " : ", ", m.kits[i].body[key]);
        std::printf("}},\n");
    }
    for (size_t i = 0; i < std::size(kNoises); ++i) {
        const NoiseFigures& n = kNoises[i];
        std::printf("    {%d, \"%s\", %d, ", n.program, n.name, n.bend);
        tops(m.noises[i]);
        std::printf("},\n");
    }
}

}  // namespace
