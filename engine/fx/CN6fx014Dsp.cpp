/*
 * Configures the flanger base through its start block: the -1 entries of aiOwnLine have all bits
 * set, and an iRightOffset of 64 amounts to half an oscillator cycle.
 */
#include "engine/fx/CN6fx014Dsp.h"

CN6fx014Dsp::CN6fx014Dsp(void* ram, long events) : CN6fxFLGDsp(ram, events, 14, &sm_mInitRamFx014) {}

CN6fx014Dsp::~CN6fx014Dsp() = default;

// Channel select set: each channel reads its own line.
const tagN6fxFlgRam CN6fx014Dsp::sm_mInitRamFx014 = {
    .aiVector = { 0, 1, 2, 0, 0, 0, 1, 1 },
    .aiMask = { 16383, 16383, 16383, 16383 },
    .aiOwnLine = { -1, 0, 0, -1 },
    .afVector = { 0.8f, 0.8f, 0.8f, 0.8f },
    .fScale = 1.0f / 8192.0f,
    .iRightOffset = 64,
};
