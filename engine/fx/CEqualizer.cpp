/*
 * Turns a corner frequency and a linear gain into first-order shelf coefficients. The caller takes
 * beta from the function for its shelf type, then passes it on with that same type.
 */
#include "engine/fx/CEqualizer.h"

#include <cmath>

float CEqualizer::CalculateLowShelfBeta(float frequency, float sampleRate)
{
    return std::tan(0.5f * frequency * 2.0f * static_cast<float>(M_PI) / sampleRate);
}

float CEqualizer::CalculateHighShelfBeta(float frequency, float sampleRate)
{
    const float pi = static_cast<float>(M_PI);
    return std::tan(0.5f * (pi - frequency * 2.0f * pi / sampleRate));
}

void CEqualizer::CalculateShelvingCoefficients(float gain, float beta, eEQShelvingType type, SEQCoefficients* out)
{
    if (!out) return;
    float b0, b1, a1;
    if (gain >= 1.0f) {
        const float d = 1.0f / (1.0f + beta);
        b0 = (1.0f + gain * beta) * d;
        b1 = (1.0f - gain * beta) * d;
        a1 = (1.0f - beta) * d;
    } else {
        // A cut scales the pole's beta, not the zero's, so a cut by 0.5 exactly undoes a boost by
        // 2.
        const float k = beta / gain;
        const float d = 1.0f / (1.0f + k);
        b0 = (1.0f + beta) * d;
        b1 = (1.0f - beta) * d;
        a1 = (1.0f - k) * d;
    }
    if (type == kEQLowShelf)
        b1 = -b1;
    else
        a1 = -a1;
    out->b0 = b0;
    out->b1 = b1;
    out->b2 = 0.0f;
    out->a1 = a1;
    out->a2 = 0.0f;
}
