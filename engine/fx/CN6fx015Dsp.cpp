/*
 * Configures the flanger base with the complement of type 14's aiOwnLine pattern, which crosses
 * the reads, and with an iRightOffset of 0; the other values match type 14.
 */
#include "engine/fx/CN6fx015Dsp.h"

CN6fx015Dsp::CN6fx015Dsp(void* ram, long events) : CN6fxFLGDsp(ram, events, 15, &sm_mInitRamFx015) {}

CN6fx015Dsp::~CN6fx015Dsp() = default;

// Channel select clear: each channel reads the other's line.
const tagN6fxFlgRam CN6fx015Dsp::sm_mInitRamFx015 = {
    .aiVector = { 0, 1, 2, 0, 0, 0, 1, 1 },
    .aiMask = { 16383, 16383, 16383, 16383 },
    .aiOwnLine = { 0, -1, -1, 0 },
    .afVector = { 0.8f, 0.8f, 0.8f, 0.8f },
    .fScale = 1.0f / 8192.0f,
    .iRightOffset = 0,
};
