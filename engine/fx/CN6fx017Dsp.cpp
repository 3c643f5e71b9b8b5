/*
 * Supplies the phaser base with type 16's start block, except for a leading 0, which lets both
 * channels move alike.
 */
#include "engine/fx/CN6fx017Dsp.h"

CN6fx017Dsp::CN6fx017Dsp(void* ram, long events) : CN6fxPHASERDsp(ram, events, 17, &sm_mInitRamFx017) {}

CN6fx017Dsp::~CN6fx017Dsp() = default;

const tagN6fxPhsRam CN6fx017Dsp::sm_mInitRamFx017 = {
    0u,
    {}, {}, {}, {}, {}, {},
    1.0f / 8192.0f,
    0, 0, 0,
    0.0f,
};
