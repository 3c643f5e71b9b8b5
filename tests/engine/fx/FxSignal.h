// Test signals and their measurement for the effect tests: sines, noise, the
// amplitude of one frequency, decibels.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace fxtest {

constexpr double kRate = 31250.0;

inline std::vector<float> Sine(double hz, double amp, long frames, double phase = 0.0)
{
    std::vector<float> v(static_cast<size_t>(frames));
    for (long i = 0; i < frames; ++i)
        v[static_cast<size_t>(i)] = static_cast<float>(amp * std::sin(2.0 * M_PI * hz * i / kRate + phase));
    return v;
}

inline std::vector<float> Noise(long frames, float amp, uint32_t seed)
{
    std::vector<float> v(static_cast<size_t>(frames));
    for (float& x : v) {
        seed = seed * 1664525u + 1013904223u;
        x = amp * (static_cast<float>(static_cast<int32_t>(seed)) / 2147483648.0f);
    }
    return v;
}

// Amplitude of the component at `hz` over frames [from, from + n) (a
// single-bin Fourier sum; choose n as whole periods).
inline double Amplitude(const std::vector<float>& x, long from, long n, double hz)
{
    double re = 0.0, im = 0.0;
    for (long i = 0; i < n; ++i) {
        const double a = 2.0 * M_PI * hz * static_cast<double>(from + i) / kRate;
        re += x[static_cast<size_t>(from + i)] * std::cos(a);
        im += x[static_cast<size_t>(from + i)] * std::sin(a);
    }
    return 2.0 * std::sqrt(re * re + im * im) / static_cast<double>(n);
}

inline double Db(double ratio) { return 20.0 * std::log10(ratio); }

}  // namespace fxtest
