/*
 * Gives the early-reflection base its type number and a start block whose tap gains grow in
 * magnitude from 0.0065 to 0.64935 without a step down, which makes the reflections swell like a
 * reversed decay.
 */
#include "engine/fx/CN6fx009Dsp.h"

CN6fx009Dsp::CN6fx009Dsp(void* ram, long events) : CN6fxERDsp(ram, events, 9, &sm_mInitRamFx009) {}

CN6fx009Dsp::~CN6fx009Dsp() = default;

const tagN6fxERRam CN6fx009Dsp::sm_mInitRamFx009 = {
    { -0.7f, -0.7f, -0.7124f, -0.7f },
    {
      0.0065f, 0.013f, 0.013f, -0.013f, -0.0195f, 0.0195f, -0.0195f, 0.039f, -0.0585f,
      0.078f, 0.0975f, 0.117f, -0.1365f, -0.1625f, 0.182f, -0.2015f, 0.3835f, 0.416f,
      -0.4615f, 0.52f, 0.572f, -0.624f, -0.6435f, 0.64935f, 0.64935f,
    },
    { 0, 0, 0 },
    { 32767, 32767, 32767, 32767 },
    { 1023, 1023, 1023, 1023 },
};
