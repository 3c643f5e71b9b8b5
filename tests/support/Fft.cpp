/*
 * Reorders the input by bit-reversed index, then merges it in passes of doubling length; the
 * result is not scaled by 1/n.
 */
#include "tests/support/Fft.h"

#include <cstddef>
#include <utility>

namespace n6test {

void Fft(std::vector<std::complex<double>>& x) {
    const size_t n = x.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        // Adds one from the top bit down, so for n = 8 j runs 4, 2, 6, 1.
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * 3.14159265358979323846 / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> t(1.0, 0.0);
            for (size_t k = 0; k < len / 2; ++k, t *= w) {
                // Both values are read before either slot is overwritten.
                const std::complex<double> u = x[i + k], v = x[i + k + len / 2] * t;
                x[i + k] = u + v;
                x[i + k + len / 2] = u - v;
            }
        }
    }
}

}  // namespace n6test
