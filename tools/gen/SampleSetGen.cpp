// Writes the sample data file "n6vx.dat": every multisound split and drum
// sample of the tone generator's layout, synthesised here at the positions the
// layout gives, then scrambled.
//
// Looped sounds are sums of partials that complete a whole number of cycles
// within the loop, so the loop is seamless and the padding after the end is
// the periodic continuation, i.e. a copy of the loop start. Partials that
// would pass 0.45 of the engine rate at the split's top key are left out.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include "engine/tg/CN6SampleSetLayout.h"
#include "tools/gen/GenStep.h"
#include "tools/gen/SampleSetGen.h"

namespace {

using Layout = CN6SampleSetLayout;
using Sample = CN6SampleSetLayout::Sample;

constexpr double kRate = Layout::kRecordRate;
constexpr double kLimit = 0.45 * kRate;
constexpr double kPi = 3.14159265358979323846;
constexpr double kMiddleC = 261.6255653;  // Hz

// Deterministic random numbers (xorshift), seeded per sample.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 0x9E3779B9u) {
        if (!s) s = 1;
    }
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    double Uniform() { return (Next() >> 8) * (1.0 / 16777216.0); }  // 0..1
    double Bipolar() { return Uniform() * 2.0 - 1.0; }
};

struct Partial {
    double ratio;      // frequency relative to the fundamental
    int binOffset;     // detuning in loop bins (beats once per loop)
    double steady;     // amplitude in the loop
    double transient;  // extra amplitude at the sample start, gone at the loop start
};

// A two-pole low-pass for noise components, and for the weighing of levels.
struct LowPass {
    double a = 0, s1 = 0, s2 = 0;
    explicit LowPass(double cutoff) {
        a = 1.0 - std::exp(-2.0 * kPi * std::min(cutoff, 0.49 * kRate) / kRate);
    }
    double Run(double x) {
        s1 += a * (x - s1);
        s2 += a * (s1 - s2);
        return s2;
    }
};

// Above this the partials of a sample count less towards its loudness.
constexpr double kHeardCutoff = 5000.0;

double Formant(double f, double centre, double width, double gain) {
    const double d = (f - centre) / width;
    return gain / (1.0 + d * d);
}

// Harmonic amplitudes and transients of a pitched family.
std::vector<Partial> PitchedPartials(const Sample& s, Rng& rng) {
    std::vector<Partial> p;
    const double f0 = s.frequency;
    const int v = s.variant;
    auto harmonics = [&](int count, auto amp) {
        for (int h = 1; h <= count; ++h) {
            Partial q{double(h), 0, 0, 0};
            amp(h, h * f0, q);
            if (q.steady != 0 || q.transient != 0) p.push_back(q);
        }
    };
    // A second, detuned string: copies of the first `limit` partials moved by `binOffset`.
    auto detunedCopies = [&](size_t limit, int binOffset) {
        const size_t n = p.size();
        for (size_t i = 0; i < n && i < limit; ++i) {
            Partial q = p[i];
            q.binOffset = binOffset;
            p.push_back(q);
        }
    };
    switch (s.family) {
        case Layout::kPiano: {
            const double ex = v == 1 ? 1.1 : v == 2 ? 1.9 : 1.45;
            harmonics(48, [&](int h, double f, Partial& q) {
                q.ratio = h * std::sqrt(1.0 + 0.0003 * h * h);
                q.steady = 0.6 / std::pow(h, ex + 0.4) * (f < 5000 ? 1.0 : 0.4);
                q.transient = 1.2 / std::pow(h, ex - 0.3);
            });
            if (v == 3) detunedCopies(12, 1);  // honky
            break;
        }
        case Layout::kEPiano:
            if (v == 0 || v == 3) {
                const double second = v == 3 ? 0.3 : 0.12;
                p = {{1, 0, 1.0, 0.3}, {2, 0, second, 0.2}, {3, 0, 0.04, 0.1}, {7.1, 0, 0, 0.5},
                     {14.2, 0, 0, 0.25}};
            } else if (v == 1) {
                harmonics(9, [&](int h, double, Partial& q) {
                    q.steady = (h % 2 ? 0.8 : 0.25) / (h * h);
                    q.transient = 0.6 / h;
                });
            } else {
                p = {{1, 0, 1.0, 0.2}, {2, 0, 0.35, 0.3}, {3, 0, 0.2, 0.3},  {4, 0, 0.1, 0.3},
                     {5, 0, 0.05, 0.2}, {11, 0, 0, 0.4},  {13, 0, 0, 0.2}};
            }
            break;
        case Layout::kOrgan: {
            static const double kDraw[4][9] = {
                {1.0, 1.0, 0.8, 0, 0, 0.2, 0, 0, 0},   {1.0, 1.0, 1.0, 0.6, 0.3, 0.5, 0.3, 0.4, 0.3},
                {1.0, 0.5, 0.3, 0.25, 0.1, 0.1, 0, 0.05, 0}, {1.0, 0.8, 0.8, 0.7, 0.4, 0.6, 0.3, 0.5, 0.5}};
            static const int kHarm[9] = {1, 2, 3, 4, 6, 8, 10, 12, 16};
            for (int i = 0; i < 9; ++i)
                if (kDraw[v & 3][i] > 0) p.push_back({double(kHarm[i]), 0, kDraw[v & 3][i], 0});
            if (v == 2)
                harmonics(24, [&](int h, double, Partial& q) { q.steady = 0.15 / (h * h); });
            p.push_back({double(20 + (v & 1) * 4), 0, 0, 0.3});  // key click
            break;
        }
        case Layout::kStrings:
        case Layout::kPad: {
            const bool pad = s.family == Layout::kPad;
            const double bright = pad ? (v == 4 ? 2.2 : v == 1 ? 1.0 : 1.5) : (v == 2 ? 0.9 : 1.1);
            harmonics(pad ? 32 : 96, [&](int h, double f, Partial& q) {
                q.steady = 1.0 / std::pow(h, bright) * (pad ? 1.0 : Formant(f, 2500, 2000, 1.0) + 0.4);
                if (pad && v == 1) q.steady = (h == 1 || h == 2 || h == 5 || h == 8) ? 0.7 / h : 0;
                if (pad && v == 3) q.steady *= Formant(f, 1500, 600, 2.0) + 0.3;
                q.transient = pad ? 0 : 0.2 / h;
            });
            if (pad && v == 5) {
                p.push_back({2.76, 0, 0.2, 0.4});
                p.push_back({5.4, 0, 0.1, 0.2});
            }
            const size_t n = p.size();
            for (size_t i = 0; i < n && i < 16; ++i) {  // ensemble: detuned copies
                Partial q = p[i];
                q.binOffset = 1 + int(i % 2);
                q.steady *= 0.7;
                p.push_back(q);
                if (s.family == Layout::kPad || v < 2) {
                    q.binOffset = -1;
                    p.push_back(q);
                }
            }
            break;
        }
        case Layout::kBrass:
            harmonics(80, [&](int h, double f, Partial& q) {
                q.steady = 1.0 / std::pow(h, 0.8) * (Formant(f, v == 2 ? 700 : 1200, 900, 1.0) + 0.2);
                if (v == 4) q.steady /= h;
                q.transient = h > 3 ? -0.6 * q.steady : 0.1;
            });
            break;
        case Layout::kReed:
            harmonics(80, [&](int h, double f, Partial& q) {
                switch (v) {
                    case 0: q.steady = (h % 2 ? 1.0 : 0.08) / h; break;
                    case 1: q.steady = Formant(f, 1400, 500, 1.0) / std::sqrt(double(h)); break;
                    case 5: q.steady = Formant(f, 500, 300, 1.0) / h; break;
                    case 6:
                    case 7: q.steady = (Formant(f, v == 6 ? 1800 : 1200, 800, 1.0) + 0.3) / std::pow(h, 0.7); break;
                    default: q.steady = (h % 2 ? 1.0 : 0.5) / std::pow(h, 0.9); break;
                }
                q.transient = 0.1 / h;
            });
            if (v == 3) detunedCopies(16, 2);
            break;
        case Layout::kFlute:
            p = {{1, 0, 1.0, 0.1}, {2, 0, v == 1 ? 0.1 : 0.3, 0.2}, {3, 0, 0.1, 0.1},
                 {4, 0, 0.04, 0.05}, {5, 0, 0.02, 0.0}};
            break;
        case Layout::kVoice: {
            static const double kF[4][3] = {{800, 1150, 2900}, {450, 800, 2830}, {325, 700, 2530},
                                            {600, 1000, 2400}};
            const double* F = kF[v & 3];
            harmonics(48, [&](int h, double f, Partial& q) {
                q.steady = (Formant(f, F[0], 90, 1.0) + Formant(f, F[1], 110, 0.6) +
                            Formant(f, F[2], 160, 0.25)) / std::sqrt(double(h));
            });
            const size_t n = p.size();
            for (size_t i = 0; i < n && i < 20; ++i) {
                Partial q = p[i];
                q.binOffset = (i % 2) ? 1 : -1;
                q.steady *= 0.8;
                p.push_back(q);
            }
            break;
        }
        case Layout::kPluck:
        case Layout::kBass: {
            const bool bass = s.family == Layout::kBass;
            double ex = 1.3, tr = 1.0;
            if (!bass) {
                if (v == 2 || v == 3 || v == 4 || v == 9) ex = 0.8;
                if (v == 7) ex = 1.8;
            } else {
                ex = v == 2 ? 0.9 : v == 4 ? 1.8 : v == 5 ? 1.0 : 1.5;
                tr = v == 2 ? 2.0 : 1.0;
            }
            harmonics(96, [&](int h, double, Partial& q) {
                if (bass && v == 6) {
                    q.steady = (h % 2 ? 1.0 : 0.0) / h;
                } else if (bass && v == 5) {
                    q.steady = 1.0 / std::pow(h, ex);
                } else {
                    q.steady = 0.7 / std::pow(h, ex + 0.5);
                    q.transient = tr / std::pow(h, ex - 0.2);
                }
                if (!bass && v == 9) q.steady = 0.5 / std::pow(h, 0.6);  // sitar buzz
            });
            break;
        }
        case Layout::kMallet: {
            static const double kR[5][4] = {
                {1, 3.93, 9.9, 0}, {1, 3.9, 9.2, 0}, {1, 3.0, 6.5, 9.8}, {1, 5.4, 12.0, 0}, {1, 2.0, 3.0, 4.1}};
            static const double kA[5][4] = {
                {1, 0.3, 0.1, 0}, {1, 0.35, 0.15, 0}, {1, 0.5, 0.3, 0.15}, {1, 0.25, 0.1, 0}, {1, 0.6, 0.4, 0.3}};
            for (int i = 0; i < 4; ++i)
                if (kA[v][i] > 0) p.push_back({kR[v][i], 0, kA[v][i] / (i + 1), kA[v][i]});
            break;
        }
        case Layout::kBell: {
            static const double kR[6][5] = {{1, 2.76, 5.4, 8.93, 0},  {1, 2.0, 2.76, 3.0, 4.07},
                                            {1, 4.0, 10.0, 0, 0},     {1, 4.1, 6.2, 0, 0},
                                            {1, 2.4, 3.9, 5.2, 7.1},  {1, 1.5, 2.3, 3.2, 4.9}};
            for (int i = 0; i < 5; ++i)
                if (kR[v][i] > 0) p.push_back({kR[v][i], 0, 0.7 / (i + 1), 0.6});
            break;
        }
        case Layout::kSynthSaw:
            harmonics(256, [&](int h, double f, Partial& q) {
                q.steady = 1.0 / h;
                if (v == 2) q.steady *= Formant(f, 2200, 700, 3.0) + 0.5;
                if (v == 3) q.steady *= Formant(f, 1800, 250, 4.0) + 0.4;
                if (v == 1) q.transient = -0.5 * q.steady * std::min(1.0, h / 8.0);
            });
            if (v == 4) {
                const size_t n = p.size();
                for (size_t i = 0; i < n && i < 24; ++i) {
                    Partial q = p[i];
                    q.binOffset = 1;
                    p.push_back(q);
                }
            }
            break;
        case Layout::kSynthSquare:
            harmonics(256, [&](int h, double, Partial& q) {
                q.steady = (h % 2 ? 1.0 : (v == 1 ? 0.15 : 0.0)) / h;
            });
            break;
        case Layout::kSynthPulse: {
            const double duty = v == 0 ? 0.25 : v == 1 ? 0.1 : 0.375;
            harmonics(256, [&](int h, double, Partial& q) {
                q.steady = std::sin(kPi * h * duty) / h;
                if (v == 2 && h % 3 == 0) q.steady *= 1.8;
            });
            break;
        }
        case Layout::kSine:
            p = {{1, 0, 1.0, 0}};
            break;
        case Layout::kCycle:
            harmonics(256, [&](int h, double f, Partial& q) {
                switch (v) {
                    case 0: q.steady = h % 2 ? ((h / 2) % 2 ? -1.0 : 1.0) / (h * h) : 0; break;
                    case 1: q.steady = 1.0 / h; break;
                    case 2: q.steady = h % 2 ? 1.0 / h : 0; break;
                    case 3: q.steady = std::sin(kPi * h * 0.2) / h; break;
                    case 4: q.steady = (h == 1 || h == 2 || h == 3 || h == 4 || h == 8) ? 0.6 : 0; break;
                    case 5: q.steady = Formant(f, 800, 100, 1.0) + Formant(f, 1150, 120, 0.6); break;
                    case 6: q.steady = Formant(f, 450, 80, 1.0) + Formant(f, 800, 100, 0.5); break;
                    case 7: q.steady = 1.0 / std::sqrt(double(h)); break;
                    case 8: q.steady = h <= 3 ? 1.0 / (h * h) : 0; break;
                    case 9: q.steady = h == 1 ? 1.0 : h == 3 ? 0.7 : 0; break;
                    case 10: q.steady = h <= 6 ? 1.0 / std::pow(h, 1.5) : 0; break;
                    default: q.steady = (h % 4 == 1 || h == 7) ? 1.0 / std::sqrt(double(h)) : 0; break;
                }
            });
            break;
        default:
            break;
    }
    (void)rng;
    return p;
}

// The phase at which partial `i` of a pitched sound starts, in radians: the
// same in every split of every sound, the fundamental rising from zero.
// Two sounds layered at one pitch then start their partials in the same
// relation at every key: random phases, drawn anew for each split, would
// make them add at some keys and cancel at others, a jump in level where a
// split of either meets the next.
double StartPhase(size_t i) {
    const double golden = 0.6180339887498949;
    return 2.0 * kPi * std::fmod(double(i) * golden, 1.0);
}

// Noise amount in the attack of a pitched sound and its brightness.
void AttackNoise(const Sample& s, double* amount, double* cutoff) {
    *amount = 0;
    *cutoff = 6000;
    switch (s.family) {
        case Layout::kPiano: *amount = 0.15; *cutoff = 3000; break;
        case Layout::kPluck: *amount = 0.12; *cutoff = 5000; break;
        case Layout::kBass: *amount = s.variant == 2 ? 0.2 : 0.08; *cutoff = 2500; break;
        case Layout::kFlute: *amount = 0.25; *cutoff = 4000; break;
        case Layout::kBrass: *amount = 0.05; *cutoff = 3000; break;
        case Layout::kReed: *amount = 0.05; *cutoff = 4000; break;
        case Layout::kMallet: *amount = 0.1; *cutoff = 6000; break;
        case Layout::kOrgan: *amount = 0.04; *cutoff = 5000; break;
        default: break;
    }
}

// Samples over which a sample that starts with sound fades in, so that a
// note starts at rest (about 1 ms).
constexpr size_t kFadeIn = 32;

// The fade-in of a split's sample: about 1 ms at its highest key too, where
// the voice reads it fastest.
size_t SplitFadeIn(const Sample& s) {
    const double ratio = s.frequency > 0 ? s.topFrequency / s.frequency : 1.0;
    return size_t(std::lround(double(kFadeIn) * std::max(1.0, ratio)));
}

void FadeIn(std::vector<double>& out, size_t length) {
    length = std::min(length, out.size());
    for (size_t i = 0; i < length; ++i) out[i] *= 0.5 - 0.5 * std::cos(kPi * double(i) / double(length));
}

// A sample that does not loop stops at its last value: whatever is still
// sounding there would end in a click. Its last third fades on down, at an
// even rate in dB, to 66 dB below, so that the end falls well under the
// hearing of the sound's own peak even when played fast.
constexpr double kEndFadeDb = 66.0;

void EndInSilence(std::vector<double>& out, size_t length) {
    length = std::min(length, out.size());
    const size_t fade = length / 3;
    for (size_t i = 0; i < fade; ++i) {
        const double u = double(i + 1) / double(fade);
        out[length - fade + i] *= std::pow(10.0, -kEndFadeDb * u / 20.0);
    }
}

// A loop that starts the note at its first sample (no attack before it)
// cannot fade in: it is turned instead (it is periodic) so that it starts at
// its gentlest rising zero crossing. The crossing lies between samples 2
// and 3, where the interpolator, which reads ahead of its position, centres
// its first output.
void StartAtRest(std::vector<double>& out, int64_t N) {
    // The sample after the crossing must stay above zero once stored: a
    // wave whose partials start in one phase may cross at a sample that
    // rounds to it.
    double peak = 0;
    for (int64_t k = 0; k < N; ++k) peak = std::max(peak, std::abs(out[size_t(k)]));
    int64_t best = -1;
    double slope = 0;
    for (const double least : {0.001 * peak, 0.0}) {
        for (int64_t k = 0; k < N; ++k) {
            const double a = out[size_t(k)], b = out[size_t((k + 1) % N)];
            if (a <= 0 && b > least && (best < 0 || b - a < slope)) {
                best = k;
                slope = b - a;
            }
        }
        if (best >= 0) break;
    }
    if (best < 0) return;
    const std::vector<double> loop(out.begin(), out.begin() + N);
    const int64_t shift = best - 2;
    for (size_t i = 0; i < out.size(); ++i) out[i] = loop[size_t(((int64_t(i) + shift) % N + N) % N)];
}

// Widest detuning of a partial's copy (a second string, an ensemble): a loop
// holds whole cycles, so a copy lies whole bins away, which the low partials
// of a short loop cannot take without sounding out of tune; those copies are
// left out.
constexpr double kWidestDetune = 0.007;  // 12 cents

// The RMS of the loop of a sound with its usual share of partials, against
// which the partials and noise of its attack were set.
constexpr double kUsualLoopRms = 0.5;

// A looped, pitched sample: the partials on the loop's bins.
void RenderLooped(const Sample& s, std::vector<double>& out, Rng& rng) {
    const int64_t N = s.end - s.loopStart;
    const int64_t A = s.loopStart - s.start;
    const double binHz = kRate / double(N);
    const double topRatio = s.frequency > 0 ? s.topFrequency / s.frequency : 1.0;
    std::vector<double> sine(static_cast<size_t>(N));
    for (int64_t k = 0; k < N; ++k) sine[size_t(k)] = std::sin(2.0 * kPi * double(k) / double(N));
    std::vector<Partial> partials = PitchedPartials(s, rng);
    partials.push_back({1.0, 0, 0.0, 0.0});  // keeps the fundamental's bin if nothing else fits
    // What the partials add to the attack, kept apart until the tone is known.
    std::vector<double> attack(size_t(A), 0.0);
    int used = 0;
    for (size_t i = 0; i < partials.size(); ++i) {
        const Partial& q = partials[i];
        const int64_t centre = std::llround(q.ratio * s.cycles);
        if (q.binOffset != 0 && double(std::abs(q.binOffset)) > kWidestDetune * double(centre)) continue;
        const int64_t bin = centre + q.binOffset;
        if (bin <= 0 || bin >= N / 2 || bin * binHz * topRatio >= kLimit) continue;
        if (&q == &partials.back() && used > 0) break;
        if (++used > 320) break;
        // The loop's index of the partial at the sample's start (n = -A).
        const int64_t phase = (std::llround(StartPhase(i) / (2.0 * kPi) * double(N)) + bin * A) % N;
        const double steady = &q == &partials.back() ? 1.0 : q.steady;
        for (int64_t n = -A; n < N + int64_t(Layout::kPadding); ++n) {
            const int64_t idx = (((bin * n + phase) % N) + N) % N;
            out[size_t(n + A)] += steady * sine[size_t(idx)];
            if (n < 0 && q.transient != 0) {
                const double u = double(-n) / double(A);
                attack[size_t(n + A)] += q.transient * u * u * sine[size_t(idx)];
            }
        }
    }
    // The attack goes with the tone it starts: a split whose few partials
    // sound weak (a formant far below them) starts softer too, or its start
    // would stand out of the keys beside it.
    double e = 0;
    for (int64_t n = 0; n < N; ++n) e += out[size_t(n + A)] * out[size_t(n + A)];
    const double weight = std::min(1.0, std::sqrt(e / double(N)) / kUsualLoopRms);
    for (int64_t n = 0; n < A; ++n) out[size_t(n)] += weight * attack[size_t(n)];
    double amount, cutoff;
    AttackNoise(s, &amount, &cutoff);
    if (A > 0 && amount > 0) {
        LowPass lp(std::min(cutoff, kLimit / topRatio));
        for (int64_t n = -A; n < 0; ++n) {
            const double u = double(-n) / double(A);
            out[size_t(n + A)] += weight * amount * u * u * u * lp.Run(rng.Bipolar()) * 3.0;
        }
    }
    if (A > 0)
        FadeIn(out, std::min<size_t>(size_t(A), SplitFadeIn(s)));
    else
        StartAtRest(out, N);
}

// Periodic noise: a filtered noise run whose tail is crossfaded into its head.
void RenderNoiseLoop(const Sample& s, std::vector<double>& out, Rng& rng) {
    const size_t N = s.end - s.loopStart;
    const size_t X = N / 4;
    std::vector<double> x(N + X);
    LowPass lp(s.variant == 1 ? 1500 : s.variant == 2 ? 900 : 12000);
    double b0 = 0, b1 = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        const double w = rng.Bipolar();
        const double l = lp.Run(w);
        switch (s.variant) {
            case 1: x[i] = 0.5 * w + 2.0 * l; break;            // pink-ish
            case 2: b1 = l - b0; b0 = l; x[i] = 6.0 * b1 + l; break;  // wind: band
            case 3: x[i] = 2.0 * l * (0.7 + 0.3 * std::sin(2 * kPi * 4.0 * i / N)); break;
            case 5: x[i] = w * (std::sin(2 * kPi * 37.0 * i / N) > 0 ? 1.0 : -1.0) * 0.8 + 0.2 * l; break;
            default: x[i] = l; break;
        }
    }
    double mean = 0;
    for (size_t i = 0; i < N; ++i) {
        double v = x[i];
        if (i < X) {
            const double t = double(i) / double(X);
            v = x[i] * std::sin(t * kPi / 2) + x[i + N] * std::cos(t * kPi / 2);
        }
        out[i] = v;
        mean += v;
    }
    // A held noise would carry the run's mean as an offset.
    mean /= double(N);
    for (size_t i = 0; i < N; ++i) out[i] -= mean;
    for (size_t i = 0; i < Layout::kPadding; ++i) out[N + i] = out[i];
    StartAtRest(out, int64_t(N));
}

// One-shot pitched sounds: decaying partials in the time domain.
void RenderOneShot(const Sample& s, std::vector<double>& out, Rng& rng) {
    const size_t len = s.end - s.start;
    const double f0 = s.frequency;
    const double topRatio = s.topFrequency / f0;
    std::vector<Partial> partials = PitchedPartials(s, rng);
    double decay = 0.5;  // seconds, at middle C
    if (s.family == Layout::kMallet) decay = s.variant == 2 ? 0.12 : 0.35;
    if (s.family == Layout::kPluck) decay = s.variant == 6 ? 0.08 : 0.3;
    if (s.family == Layout::kBrass) decay = 0.25;
    // A higher string or bar dies away faster: the decay halves an octave
    // up (and lengthens a little below, as far as the sample lasts).
    decay *= std::clamp(kMiddleC / f0, 0.35, 1.3);
    for (size_t i = 0; i < partials.size(); ++i) {
        const Partial& q = partials[i];
        const double f = q.ratio * f0;
        if (f * topRatio >= kLimit) continue;
        const double a = std::max(std::abs(q.steady), std::abs(q.transient));
        if (a == 0) continue;
        const double tau = decay * kRate / std::sqrt(q.ratio);
        const double w = 2.0 * kPi * f / kRate;
        const double ph = StartPhase(i);
        for (size_t n = 0; n < len; ++n) out[n] += a * std::exp(-double(n) / tau) * std::sin(w * n + ph);
    }
    if (s.family == Layout::kBrass) {  // orchestra hit: a burst of noise on top
        LowPass lp(4000);
        for (size_t n = 0; n < len; ++n) out[n] += 0.3 * std::exp(-double(n) / 2000.0) * lp.Run(rng.Bipolar());
    }
    FadeIn(out, SplitFadeIn(s));
}

// Unpitched one-shot noise (scratch).
void RenderNoiseShot(const Sample& s, std::vector<double>& out, Rng& rng) {
    const size_t len = s.end - s.start;
    LowPass lp(3000);
    for (size_t n = 0; n < len; ++n) {
        const double t = double(n) / kRate;
        const double env = std::sin(kPi * std::min(1.0, t / 0.19)) * (0.6 + 0.4 * std::sin(2 * kPi * 11 * t));
        out[n] = env * (lp.Run(rng.Bipolar()) * 2.5 + 0.2 * rng.Bipolar());
    }
}

// The drum kit's samples.
void RenderDrum(const Sample& s, std::vector<double>& out, Rng& rng) {
    const size_t len = s.end - s.start;
    const int v = s.variant;
    auto expo = [](double t, double tau) { return std::exp(-t / tau); };
    auto sweep = [&](double f0, double f1, double ft, double tau, double amp) {
        double ph = 0;
        for (size_t n = 0; n < len; ++n) {
            const double t = n / kRate;
            ph += 2 * kPi * (f1 + (f0 - f1) * expo(t, ft)) / kRate;
            out[n] += amp * expo(t, tau) * std::sin(ph);
        }
    };
    auto noise = [&](double cutoff, double tau, double amp, bool high, double attack = 0) {
        LowPass lp(cutoff);
        for (size_t n = 0; n < len; ++n) {
            const double t = n / kRate;
            const double w = rng.Bipolar();
            const double l = lp.Run(w);
            const double env = expo(t, tau) * (attack > 0 ? std::min(1.0, t / attack) : 1.0);
            out[n] += amp * env * (high ? w - l : l * 2.0);
        }
    };
    auto metal = [&](double base, double tau, double amp) {
        static const double kRatio[6] = {1.0, 1.342, 1.2312, 1.6532, 1.9523, 2.1523};
        for (int i = 0; i < 6; ++i) {
            const double f = base * kRatio[i];
            for (size_t n = 0; n < len; ++n) {
                const double t = n / kRate;
                const double sq = std::sin(2 * kPi * f * t) > 0 ? 1.0 : -1.0;
                out[n] += amp / 6 * expo(t, tau) * sq;
            }
        }
    };
    auto tone = [&](double f, double tau, double amp) { sweep(f, f, 1, tau, amp); };
    switch (v) {
        case 0: sweep(160, 50, 0.03, 0.15, 1.0); noise(3000, 0.004, 0.3, false); break;
        case 1: sweep(200, 55, 0.02, 0.12, 1.0); noise(5000, 0.003, 0.5, true); break;
        case 2: sweep(220, 70, 0.015, 0.06, 1.0); noise(6000, 0.002, 0.4, true); break;
        case 3: sweep(120, 38, 0.05, 0.3, 1.0); break;
        case 4: tone(190, 0.06, 0.6); noise(7000, 0.09, 0.8, false); break;
        case 5: tone(230, 0.05, 0.5); noise(9000, 0.12, 0.9, true); break;
        case 6: tone(260, 0.03, 0.6); noise(9000, 0.05, 0.9, true); break;
        case 7: noise(6000, 0.12, 0.7, false, 0.01); break;
        case 8: tone(1700, 0.012, 0.8); tone(520, 0.02, 0.5); break;
        case 9: tone(450, 0.04, 0.6); tone(1100, 0.02, 0.5); noise(8000, 0.03, 0.6, true); break;
        case 10: metal(420, 0.025, 0.6); noise(14000, 0.02, 0.6, true); break;
        case 11: metal(420, 0.035, 0.4); noise(14000, 0.03, 0.5, true, 0.004); break;
        case 12: metal(420, 0.3, 0.6); noise(14000, 0.3, 0.6, true); break;
        case 13: metal(420, 0.12, 0.6); noise(14000, 0.12, 0.6, true); break;
        case 14: sweep(140, 90, 0.1, 0.25, 0.9); noise(3000, 0.01, 0.2, false); break;
        case 15: sweep(190, 125, 0.1, 0.22, 0.9); noise(3000, 0.01, 0.2, false); break;
        case 16: sweep(260, 170, 0.1, 0.2, 0.9); noise(3000, 0.01, 0.2, false); break;
        case 17: sweep(110, 70, 0.12, 0.3, 0.9); noise(3000, 0.01, 0.2, false); break;
        case 18: case 19: metal(v == 18 ? 330 : 370, 0.8, 0.4); noise(13000, 0.7, 0.7, true); break;
        case 20: metal(520, 0.9, 0.25); noise(14000, 0.6, 0.4, true); tone(3100, 0.5, 0.1); break;
        case 21: tone(740, 0.5, 0.4); tone(1110, 0.4, 0.3); tone(2230, 0.3, 0.2); noise(12000, 0.2, 0.2, true); break;
        case 22: metal(290, 0.7, 0.5); noise(9000, 0.6, 0.7, true); break;
        case 23: metal(480, 0.4, 0.4); noise(14000, 0.35, 0.6, true); break;
        case 24: case 25: {
            LowPass lp(2500);
            const double room = v == 25 ? 0.2 : 0.08;
            for (size_t n = 0; n < len; ++n) {
                const double t = n / kRate;
                double env = expo(t, room);
                for (int b = 0; b < 3; ++b)
                    if (t >= b * 0.011) env = std::max(env, expo(t - b * 0.011, 0.006));
                if (t > 0.033) env = std::max(env * 0.3, expo(t - 0.033, room));
                const double w = rng.Bipolar();
                out[n] = env * (w - lp.Run(w)) * 1.2;
            }
            break;
        }
        case 26: tone(560, 0.08, 0.6); tone(845, 0.06, 0.5); break;
        case 27: tone(2500, 0.02, 0.9); break;
        case 28: metal(2800, 0.12, 0.4); noise(13000, 0.1, 0.6, true, 0.003); break;
        case 29: noise(12000, 0.04, 0.8, true, 0.02); break;
        case 30: sweep(420, 350, 0.02, 0.12, 0.9); break;
        case 31: sweep(300, 250, 0.02, 0.16, 0.9); break;
        case 32: sweep(520, 450, 0.01, 0.07, 0.9); break;
        case 33: sweep(390, 330, 0.01, 0.09, 0.9); break;
        case 34: tone(330, 0.2, 0.6); tone(900, 0.1, 0.3); noise(7000, 0.05, 0.3, true); break;
        case 35: tone(900, 0.15, 0.6); tone(2430, 0.08, 0.3); break;
        case 36: tone(1200, 0.03, 0.8); tone(2900, 0.01, 0.3); break;
        case 37: tone(1510, 0.8, 0.4); tone(4200, 0.5, 0.2); tone(6130, 0.3, 0.1); break;
        case 38: noise(13000, 0.03, 0.8, true, 0.005); break;
        case 39: {
            LowPass lp(5000);
            for (size_t n = 0; n < len; ++n) {
                const double t = n / kRate;
                const double tick = std::fmod(t, 0.012) < 0.004 ? 1.0 : 0.2;
                out[n] = tick * (t < 0.22 ? 1.0 : expo(t - 0.22, 0.01)) * lp.Run(rng.Bipolar()) * 2.0;
            }
            break;
        }
        case 40: noise(9000, 0.015, 0.9, true); tone(2100, 0.01, 0.4); break;
        case 41: sweep(3000, 150, 0.02, 0.08, 0.9); break;
        case 42: sweep(180, 45, 0.05, 0.25, 1.0); break;
        default: tone(240, 0.07, 0.5); noise(11000, 0.1, 0.8, true); break;
    }
    FadeIn(out, kFadeIn);
}

// The multisounds with at least one split where `flag` is set.
std::vector<bool> SoundsWith(bool Sample::*flag) {
    std::vector<bool> with(Layout::kMultisounds, false);
    for (const Sample& s : Layout::Get().Samples())
        if (s.split >= 0 && s.*flag) with[size_t(s.sound)] = true;
    return with;
}

// The synthesised values of sample `index` before their level is set, the
// padding after the end included.
std::vector<double> RawSampleValues(size_t index) {
    const Sample& s = Layout::Get().Samples()[index];
    Rng rng(uint32_t(index + 1));
    const size_t span = (s.end - s.start) + Layout::kPadding;
    std::vector<double> buf(span, 0.0);
    if (s.family == Layout::kDrum)
        RenderDrum(s, buf, rng);
    else if (s.family == Layout::kNoise)
        s.loop ? RenderNoiseLoop(s, buf, rng) : RenderNoiseShot(s, buf, rng);
    else if (s.loop)
        RenderLooped(s, buf, rng);
    else
        RenderOneShot(s, buf, rng);
    if (!s.loop) {
        EndInSilence(buf, s.end - s.start);
        for (size_t i = s.end - s.start; i < span; ++i) buf[i] = 0;
    }
    return buf;
}

// How loud sample `s` (its values `v`) sounds played at `key`, in the
// values' own units: the RMS of its first half second as a voice reads it
// (faster or slower by the key, round its loop), its highest partials
// weighed less, as a program's filter and the ear do.
double PlayedLevel(const Sample& s, const std::vector<double>& v, int key) {
    const double step = s.fixedPitch ? 1.0 : std::pow(2.0, (key - s.sampleKey) / 12.0);
    const double end = double(s.end - s.start), loopStart = double(s.loopStart - s.start);
    const size_t frames = size_t(0.5 * kRate);
    LowPass heard(kHeardCutoff);
    double pos = 0, e = 0;
    for (size_t i = 0; i < frames; ++i) {
        if (pos >= end) {
            if (!s.loop) break;
            pos = loopStart + std::fmod(pos - end, end - loopStart);
        }
        const size_t at = size_t(pos);
        const double x = heard.Run(v[at] + (pos - double(at)) * (v[at + 1] - v[at]));
        e += x * x;
        pos += step;
    }
    return std::sqrt(e / double(frames));
}

// A struck or plucked sample's attack rises far above its sound: brought to
// full scale by that peak, its body would sound quieter in music than a
// sustained sound's, by as much as the peak stands out. The attack of
// every pitched sample is limited to this far above its played level, as
// samples are mastered: the gain comes down over a millisecond before a
// peak that passes it and back up over a few after, and is whole again
// before a loop starts (the loop itself is left as it is).
constexpr double kMaxCrestDb = 12.0;

void LimitAttack(const Sample& s, std::vector<double>& v) {
    if (s.family == Layout::kDrum || s.family == Layout::kNoise) return;
    const size_t region = std::min(v.size(), size_t(s.loop ? s.loopStart - s.start : s.end - s.start));
    if (region < 2) return;  // a loop from its first sample: no attack
    const double ceiling = PlayedLevel(s, v, s.sampleKey) * std::pow(10.0, kMaxCrestDb / 20.0);
    constexpr size_t kAhead = 32;         // about 1 ms
    constexpr double kRecovery = 1.0 / 160.0;  // about 5 ms
    std::vector<double> gain(region, 1.0);
    for (size_t i = 0; i < region; ++i) {
        double peak = 0.0;
        for (size_t k = i > kAhead ? i - kAhead : 0; k < std::min(region, i + kAhead + 1); ++k)
            peak = std::max(peak, std::abs(v[k]));
        if (peak > ceiling) gain[i] = ceiling / peak;
    }
    for (size_t i = 1; i < region; ++i) gain[i] = std::min(gain[i], gain[i - 1] + (1.0 - gain[i - 1]) * kRecovery);
    for (size_t i = region - 1; i-- > 0;)
        gain[i] = std::min(gain[i], gain[i + 1] + (1.0 - gain[i + 1]) / double(kAhead));
    // Whole again by the end of the region: the last tenth eases any
    // reduction still left out.
    const size_t ease = region / 10;
    for (size_t i = region - ease; i < region; ++i) {
        const double u = double(i - (region - ease) + 1) / double(ease);
        gain[i] = 1.0 - (1.0 - gain[i]) * (1.0 - u);
    }
    for (size_t i = 0; i < region; ++i) v[i] *= gain[i];
}

// Full scale of the stored values less a margin for the interpolator's overshoot.
constexpr double kPeakValue = 0.85 * 32767.0;

// Stores samples [first, last) of the layout, one multisound's splits or one
// drum sample, in `file`, each rendered once. The splits meet at one level:
// at each boundary the split above is set to sound as loud at its lowest key
// as the split below does at its highest, so that a scale runs on evenly
// across them; then the whole group is brought to full scale by its loudest
// peak.
void StoreSampleGroup(size_t first, size_t last, std::vector<uint8_t>& file) {
    const std::span<const Sample> samples = Layout::Get().Samples();
    std::vector<std::vector<double>> values;
    std::vector<double> gains;
    double relative = 1.0, peak = 0.0;
    for (size_t k = first; k < last; ++k) {
        values.push_back(RawSampleValues(k));
        LimitAttack(samples[k], values.back());
        const std::vector<double>& v = values.back();
        if (k > first) {
            const int boundary = samples[k - 1].topKey;
            const double under = PlayedLevel(samples[k - 1], values[values.size() - 2], boundary) * relative;
            const double over = PlayedLevel(samples[k], v, boundary + 1);
            relative = over > 0 ? under / over : 1.0;
        }
        gains.push_back(relative);
        for (double x : v) peak = std::max(peak, std::abs(x) * relative);
    }
    for (size_t k = first; k < last; ++k) {
        const double gain = peak > 0 ? gains[k - first] * kPeakValue / peak : 0.0;
        const std::vector<double>& v = values[k - first];
        for (size_t i = 0; i < v.size(); ++i) {
            const long q = std::lround(std::clamp(v[i] * gain, -32767.0, 32767.0));
            const size_t at = (size_t(samples[k].start) + i) * 2;
            file[at] = uint8_t(q & 0xFF);
            file[at + 1] = uint8_t((q >> 8) & 0xFF);
        }
    }
}

bool WriteSampleSet(const std::string& dir) {
    const Layout& layout = Layout::Get();
    const std::span<const Sample> samples = layout.Samples();
    std::vector<uint8_t> file(layout.DataFileSize(), 0);
    size_t i = 0;
    while (i < samples.size()) {
        size_t j = i + 1;
        while (j < samples.size() && samples[i].split >= 0 && samples[j].split > 0 &&
               samples[j].sound == samples[i].sound)
            ++j;
        StoreSampleGroup(i, j, file);
        i = j;
    }
    Layout::Scramble(file.data(), layout.FileSize());
    layout.MakeCheck(file.data(), file.data() + layout.FileSize());
    return n6gen::WriteResourceFile(dir, "n6vx.dat", file.data(), file.size());
}

}  // namespace

namespace n6gen {

bool MultisoundLoops(int ms) {
    static const std::vector<bool> looped = SoundsWith(&Sample::loop);
    return ms >= 0 && ms < Layout::kMultisounds && looped[size_t(ms)];
}

bool MultisoundIsFixedPitch(int ms) {
    static const std::vector<bool> fixed = SoundsWith(&Sample::fixedPitch);
    return ms >= 0 && ms < Layout::kMultisounds && fixed[size_t(ms)];
}

}  // namespace n6gen

N6GEN_STEP("sampleset", WriteSampleSet);
