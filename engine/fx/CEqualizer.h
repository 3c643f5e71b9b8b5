// Tangent-based first-order shelving formulas (used by the compressor).
#pragma once

enum eEQShelvingType { kEQLowShelf = 0, kEQHighShelf = 1 };

struct SEQCoefficients {
    float b0, b1, b2;
    float a1, a2;
};

class CEqualizer {
public:
    CEqualizer() = delete;

    static float CalculateLowShelfBeta(float frequency, float sampleRate);
    static float CalculateHighShelfBeta(float frequency, float sampleRate);
    // Linear gain G (1 passes the signal unchanged); the section runs
    // y[n] = b0 x[n] + b1 x[n-1] + a1 y[n-1].
    static void CalculateShelvingCoefficients(float gain, float beta, eEQShelvingType type, SEQCoefficients* out);
};
