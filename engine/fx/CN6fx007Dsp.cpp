/*
 * Gives the early-reflection base its type number and a start block whose 25 tap gains stay
 * between 0.546 and 0.64935 in magnitude, so the pattern hardly decays from first tap to last.
 */
#include "engine/fx/CN6fx007Dsp.h"

CN6fx007Dsp::CN6fx007Dsp(void* ram, long events) : CN6fxERDsp(ram, events, 7, &sm_mInitRamFx007) {}

CN6fx007Dsp::~CN6fx007Dsp() = default;

const tagN6fxERRam CN6fx007Dsp::sm_mInitRamFx007 = {
    { -0.7f, -0.7f, -0.7124f, -0.7f },
    {
      0.64935f, -0.64935f, -0.6435f, -0.6435f, 0.6435f, -0.637f, -0.624f, 0.611f, 0.598f,
      -0.585f, 0.572f, 0.559f, -0.546f, 0.559f, 0.572f, -0.585f, 0.598f, 0.611f,
      -0.624f, 0.637f, -0.64935f, -0.6435f, 0.64935f, -0.64935f, 0.64935f,
    },
    { 0, 0, 0 },
    { 32767, 32767, 32767, 32767 },
    { 1023, 1023, 1023, 1023 },
};
