/*
 * Supplies the chorus base with a start block that differs from type 13's in one value, the
 * half-cycle offset of 64.
 */
#include "engine/fx/CN6fx012Dsp.h"

CN6fx012Dsp::CN6fx012Dsp(void* ram, long events) : CN6fxCHRDsp(ram, events, 12, &sm_mInitRamFx012) {}

CN6fx012Dsp::~CN6fx012Dsp() = default;

const tagN6fxChrRam CN6fx012Dsp::sm_mInitRamFx012 = {
    { 0x3FFF, 0x3FFF, 0x3FFF, 0x3FFF },
    0xFFFFFFFFu,
    {}, {}, {}, {}, {}, {}, {},
    1.0f / 8192.0f,
    0, 0, 0,
    64,
    0,
};
