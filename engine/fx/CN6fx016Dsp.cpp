/*
 * Supplies the phaser base with a start block that differs from type 17's in its leading 1, which
 * sets the channels moving oppositely.
 */
#include "engine/fx/CN6fx016Dsp.h"

CN6fx016Dsp::CN6fx016Dsp(void* ram, long events) : CN6fxPHASERDsp(ram, events, 16, &sm_mInitRamFx016) {}

CN6fx016Dsp::~CN6fx016Dsp() = default;

const tagN6fxPhsRam CN6fx016Dsp::sm_mInitRamFx016 = {
    1u,
    {}, {}, {}, {}, {}, {},
    1.0f / 8192.0f,
    0, 0, 0,
    0.0f,
};
