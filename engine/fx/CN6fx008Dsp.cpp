/*
 * Gives the early-reflection base its type number and a start block whose tap gains sink in
 * magnitude from 0.64935 to 0.169 around the middle and climb back to 0.64935 at the end.
 */
#include "engine/fx/CN6fx008Dsp.h"

CN6fx008Dsp::CN6fx008Dsp(void* ram, long events) : CN6fxERDsp(ram, events, 8, &sm_mInitRamFx008) {}

CN6fx008Dsp::~CN6fx008Dsp() = default;

const tagN6fxERRam CN6fx008Dsp::sm_mInitRamFx008 = {
    { -0.7f, -0.7f, -0.7124f, -0.7f },
    {
      0.64935f, -0.64935f, -0.6435f, 0.6435f, 0.6435f, -0.5785f, 0.52f, 0.4615f, 0.4095f,
      -0.351f, 0.299f, 0.247f, -0.208f, 0.182f, 0.169f, -0.169f, 0.169f, 0.195f,
      -0.221f, 0.26f, -0.325f, -0.4225f, 0.64935f, -0.64935f, 0.64935f,
    },
    { 0, 0, 0 },
    { 32767, 32767, 32767, 32767 },
    { 1023, 1023, 1023, 1023 },
};
