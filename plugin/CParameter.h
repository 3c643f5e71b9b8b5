// Conversions between the host's normalised parameter values (0..1) and the
// instrument's integer parameter values (a count of steps above a minimum).
// All arithmetic is single precision.
#pragma once

class CParameter {
public:
    CParameter() = delete;

    // (value - min) / (max - min); not clamped.
    static float Regulate(float value, float min, float max);
    // clamp(trunc(steps * x), 0, steps - 1) + min.
    static int Quantize(float x, int steps, int min);
    // True from 0.5 up.
    static bool SwitchOn(float x);
    // clamp(value - min, 0, steps - 1) / (steps - 1): lowest value 0.0,
    // highest exactly 1.0.
    static float RegulateFromInt(int value, int steps, int min);
    // The inverse of RegulateFromInt: clamp(trunc(steps * x - 1 / (2 * steps)),
    // 0, steps - 1) + min, so that a round trip returns the value exactly.
    static int QuantizeToInt(float x, int steps, int min);
};
