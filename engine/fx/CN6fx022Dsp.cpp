#include "engine/fx/CN6fx022Dsp.h"

CN6fx022Dsp::CN6fx022Dsp(void* ram, long events) : CN6fxDST2Dsp(ram, events, 22, &sm_mInitRamFx022) {}

CN6fx022Dsp::~CN6fx022Dsp() = default;

// Spread taps 83 and 200 samples behind the shaped signal.
const tagN6fxDst2Ram CN6fx022Dsp::sm_mInitRamFx022 = {
    .aiSpread = { 83, 200 },
    .aiMask = { 511, 511 },
    .fA = 0.999f,
    .fB = -0.999f,
};
