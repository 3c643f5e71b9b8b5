// Type 22, "Distortion": the distortion family with its spread taps and curve.
#pragma once

#include "engine/fx/CN6fxDST2Dsp.h"

class CN6fx022Dsp : public CN6fxDST2Dsp {
public:
    CN6fx022Dsp(void* ram, long events);
    ~CN6fx022Dsp() override;

    static const tagN6fxDst2Ram sm_mInitRamFx022;
};
