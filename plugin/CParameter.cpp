#include "plugin/CParameter.h"

#include <cmath>
#include <cstdint>

namespace {

// Truncates toward zero and clamps to 0..steps-1 before converting, so that
// out-of-range or NaN inputs never reach an undefined float-to-int cast.
int TruncClamp(float y, int steps)
{
    if (!(y >= 0.0f)) return 0;  // negative or NaN
    if (y >= static_cast<float>(steps)) return steps - 1;
    int k = static_cast<int>(y);
    return k > steps - 1 ? steps - 1 : k;
}

}  // namespace

float CParameter::Regulate(float value, float min, float max)
{
    return (value - min) / (max - min);
}

int CParameter::Quantize(float x, int steps, int min)
{
    if (steps < 1) return min;
    return TruncClamp(static_cast<float>(steps) * x, steps) + min;
}

bool CParameter::SwitchOn(float x)
{
    return !(x < 0.5f);
}

float CParameter::RegulateFromInt(int value, int steps, int min)
{
    if (steps < 2) return 0.0f;
    int64_t k = static_cast<int64_t>(value) - min;
    if (k < 0) k = 0;
    if (k >= steps) k = steps - 1;
    return static_cast<float>(k) / static_cast<float>(steps - 1);
}

int CParameter::QuantizeToInt(float x, int steps, int min)
{
    if (steps < 1) return min;
    const float half = 1.0f / (2.0f * static_cast<float>(steps));
    // One rounding for the multiply-subtract: the round trip with
    // RegulateFromInt depends on it.
    const float y = std::fmaf(x, static_cast<float>(steps), -half);
    return TruncClamp(y, steps) + min;
}
