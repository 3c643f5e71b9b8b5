/*
 * Supplies the tremolo base with type 18's start block, except that 0 replaces the half-cycle
 * offset of 64.
 */
#include "engine/fx/CN6fx019Dsp.h"

CN6fx019Dsp::CN6fx019Dsp(void* ram, long events) : CN6fxTRMDsp(ram, events, 19, &sm_mInitRamFx019) {}

CN6fx019Dsp::~CN6fx019Dsp() = default;

const tagN6fxTrmRam CN6fx019Dsp::sm_mInitRamFx019 = {
    {}, {}, {}, {}, {}, {}, {},
    1.0f / 8192.0f,
    0, 0,
    0,
    0,
};
