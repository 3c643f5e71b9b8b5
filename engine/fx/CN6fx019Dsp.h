// Type 19, "Stereo Tremolo 2": the tremolo with both channels swinging together.
#pragma once

#include "engine/fx/CN6fxTRMDsp.h"

class CN6fx019Dsp : public CN6fxTRMDsp {
public:
    CN6fx019Dsp(void* ram, long events);
    ~CN6fx019Dsp() override;

    static const tagN6fxTrmRam sm_mInitRamFx019;
};
