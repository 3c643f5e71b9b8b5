// The first-order shelving stage that most single-effect types run on both
// channels, with a choice of corner frequency:
// y = (x + a x_prev) s + b y_prev.
#pragma once

#include "engine/fx/CN6fxDsp.h"

// Coefficients of one stage for two channels.
struct tagN6fxShelf {
    float a[2];
    float b[2];
    float s[2];
};

class CN6fxShelf {
public:
    CN6fxShelf() = delete;

    static constexpr int kFreqIndex = 17;  // the corner every type but the equalizer uses

    // Posts the stage of `gainDb` at frequency index `freq` (high or low
    // shelf) to both channels of `shelf`; c0Limit bounds the pole term (see
    // CShelvingEQ::Calculate).
    static void Post(CN6fxDsp& dsp, tagN6fxShelf& shelf, bool high, int gainDb, int freq, int sampleOffset,
                     float c0Limit = 0.998046875f);

    // One sample of channel `ch`, through the guard and the tail floor.
    static inline float Run(float x, float xPrev, float yPrev, const tagN6fxShelf& c, int ch)
    {
        return CN6fxDsp::Settle((x + c.a[ch] * xPrev) * c.s[ch] + c.b[ch] * yPrev);
    }
};
