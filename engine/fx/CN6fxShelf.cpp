/*
 * Turns a shelf gain and corner frequency into the zero, pole and gain of one stage and posts the
 * same three values to both channels at the given sample offset.
 */
#include "engine/fx/CN6fxShelf.h"

#include "engine/fx/CShelvingEQ.h"

void CN6fxShelf::Post(CN6fxDsp& dsp, tagN6fxShelf& shelf, bool high, int gainDb, int freq, int sampleOffset,
                      float c0Limit)
{
    constexpr float kPoleScale = -0.966796875f;
    float p, q, r;
    CShelvingEQ::Calculate(!high, &p, &q, &r, gainDb, freq, c0Limit);
    for (int ch = 0; ch < 2; ++ch) {
        dsp.AddEventFloat(sampleOffset, &shelf.a[ch], q);
        dsp.AddEventFloat(sampleOffset, &shelf.b[ch], p * kPoleScale);
        dsp.AddEventFloat(sampleOffset, &shelf.s[ch], r + 1.0f);
    }
}
