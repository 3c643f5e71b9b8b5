/*
 * Supplies the chorus base with type 12's start block, except that 0 replaces the 64 and removes
 * the offset between the oscillators.
 */
#include "engine/fx/CN6fx013Dsp.h"

CN6fx013Dsp::CN6fx013Dsp(void* ram, long events) : CN6fxCHRDsp(ram, events, 13, &sm_mInitRamFx013) {}

CN6fx013Dsp::~CN6fx013Dsp() = default;

const tagN6fxChrRam CN6fx013Dsp::sm_mInitRamFx013 = {
    { 0x3FFF, 0x3FFF, 0x3FFF, 0x3FFF },
    0xFFFFFFFFu,
    {}, {}, {}, {}, {}, {}, {},
    1.0f / 8192.0f,
    0, 0, 0,
    0,
    0,
};
