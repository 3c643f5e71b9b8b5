/*
 * Supplies the overdrive base with its type number and a positional start block, whose values must
 * follow the member order of tagN6fxOvdRam.
 */
#include "engine/fx/CN6fx021Dsp.h"

CN6fx021Dsp::CN6fx021Dsp(void* ram, long events) : CN6fxOVDDsp(ram, events, 21, &sm_mInitRamFx021) {}

CN6fx021Dsp::~CN6fx021Dsp() = default;

const tagN6fxOvdRam CN6fx021Dsp::sm_mInitRamFx021 = {
    {}, {},
    0.0f, 0.0f, 0.0f,
    { 200, 83 },
    { 511, 511 },
    0.999f,
    -0.999f,
    0.966f,
    { 0.95f, 0.95f },
    0.0f,
    0.0f,
    0,
};
