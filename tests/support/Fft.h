// A discrete Fourier transform for the tests that look at a spectrum.
#pragma once

#include <complex>
#include <vector>

namespace n6test {

// In place, radix 2 (x.size() a power of two).
void Fft(std::vector<std::complex<double>>& x);

}  // namespace n6test
