// Test signals and their measurement for the effect tests: sines, noise, the
// amplitude of one frequency, decibels.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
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

// The component at `hz` over frames [from, from + n) (a single-bin Fourier
// sum; choose n as whole periods), as amplitude and phase.
inline std::complex<double> Bin(const std::vector<float>& x, long from, long n, double hz)
{
    std::complex<double> sum = 0.0;
    for (long i = 0; i < n; ++i) {
        const double a = 2.0 * M_PI * hz * static_cast<double>(from + i) / kRate;
        sum += static_cast<double>(x[static_cast<size_t>(from + i)]) * std::polar(1.0, -a);
    }
    return 2.0 * sum / static_cast<double>(n);
}

inline double Amplitude(const std::vector<float>& x, long from, long n, double hz)
{
    return std::abs(Bin(x, from, n, hz));
}

// Mean distance between upward crossings of the middle of the range of
// d[from..].
template <class T>
double CrossingPeriod(const std::vector<T>& d, long from)
{
    const auto [lo, hi] = std::minmax_element(d.begin() + from, d.end());
    const double mid = 0.5 * (static_cast<double>(*lo) + static_cast<double>(*hi));
    long first = -1, last = -1, count = 0;
    for (size_t i = static_cast<size_t>(from) + 1; i < d.size(); ++i)
        if (d[i - 1] < mid && d[i] >= mid) {
            if (first < 0) first = static_cast<long>(i);
            last = static_cast<long>(i);
            ++count;
        }
    return count > 1 ? static_cast<double>(last - first) / static_cast<double>(count - 1) : 0.0;
}

// Correlation coefficient of a[from..] and b[from..].
template <class T>
double Correlation(const std::vector<T>& a, const std::vector<T>& b, long from)
{
    double ma = 0, mb = 0, n = 0;
    for (size_t i = static_cast<size_t>(from); i < a.size(); ++i, ++n) {
        ma += a[i];
        mb += b[i];
    }
    ma /= n;
    mb /= n;
    double c = 0, va = 0, vb = 0;
    for (size_t i = static_cast<size_t>(from); i < a.size(); ++i) {
        c += (a[i] - ma) * (b[i] - mb);
        va += (a[i] - ma) * (a[i] - ma);
        vb += (b[i] - mb) * (b[i] - mb);
    }
    return c / std::sqrt(va * vb);
}

inline double Db(double ratio) { return 20.0 * std::log10(ratio); }

}  // namespace fxtest
