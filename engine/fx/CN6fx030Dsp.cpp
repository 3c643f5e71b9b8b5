/*
 * Supplies only constants to the shared delay and modulation code: the base delay of 937 samples
 * is about 30 ms at 31,250 Hz.
 */
#include "engine/fx/CN6fx030Dsp.h"

CN6fx030Dsp::CN6fx030Dsp(void* ram, long events) : CN6fxDLYMODDsp(ram, events, sm_mLeaf030) {}

CN6fx030Dsp::~CN6fx030Dsp() = default;

const tagN6fxDlyModRam CN6fx030Dsp::sm_mInitRamFx030 = {
    .iDelayMask = 16383,
    .aiModMask = { 16383, 16383, 16383 },
    .afBalance = { 0.3f, 0.4f },
    .iModBase = 937,
    .fScale = 1.0f / 8192.0f,
};

const CN6fx030Dsp::tagLeaf CN6fx030Dsp::sm_mLeaf030 = { 30, &sm_mInitRamFx030, 16384, true };
