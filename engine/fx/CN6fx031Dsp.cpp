/*
 * Supplies only constants to the shared delay and modulation code: the base delay of 125 samples
 * is 4 ms at 31,250 Hz.
 */
#include "engine/fx/CN6fx031Dsp.h"

CN6fx031Dsp::CN6fx031Dsp(void* ram, long events) : CN6fxDLYMODDsp(ram, events, sm_mLeaf031) {}

CN6fx031Dsp::~CN6fx031Dsp() = default;

const tagN6fxDlyModRam CN6fx031Dsp::sm_mInitRamFx031 = {
    .iDelayMask = 16383,
    .aiModMask = { 1023, 1023, 1023 },
    .afBalance = { 0.3f, 0.6f },
    .iModBase = 125,
    .fScale = 1.0f / 8192.0f,
};

const CN6fx031Dsp::tagLeaf CN6fx031Dsp::sm_mLeaf031 = { 31, &sm_mInitRamFx031, 1024, false };
