/*
 * Supplies the tremolo base with a start block whose 64, the half-cycle offset, is the one
 * difference from type 19's.
 */
#include "engine/fx/CN6fx018Dsp.h"

CN6fx018Dsp::CN6fx018Dsp(void* ram, long events) : CN6fxTRMDsp(ram, events, 18, &sm_mInitRamFx018) {}

CN6fx018Dsp::~CN6fx018Dsp() = default;

const tagN6fxTrmRam CN6fx018Dsp::sm_mInitRamFx018 = {
    {}, {}, {}, {}, {}, {}, {},
    1.0f / 8192.0f,
    0, 0,
    64,
    0,
};
