// Type 15, "Cross Flanger": a flanger leaf; each channel reads the other's line, both oscillators in phase.
#pragma once

#include "engine/fx/CN6fxFLGDsp.h"

class CN6fx015Dsp : public CN6fxFLGDsp {
public:
    CN6fx015Dsp(void* ram, long events);
    ~CN6fx015Dsp() override;

    static const tagN6fxFlgRam sm_mInitRamFx015;
};
