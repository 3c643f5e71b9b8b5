// Type 14, "Stereo Flanger": a flanger leaf; each channel reads its own line, the right oscillator half a cycle behind.
#pragma once

#include "engine/fx/CN6fxFLGDsp.h"

class CN6fx014Dsp : public CN6fxFLGDsp {
public:
    CN6fx014Dsp(void* ram, long events);
    ~CN6fx014Dsp() override;

    static const tagN6fxFlgRam sm_mInitRamFx014;
};
