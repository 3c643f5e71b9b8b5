// Type 18, "Stereo Tremolo 1": the tremolo with left and right swinging half a cycle apart.
#pragma once

#include "engine/fx/CN6fxTRMDsp.h"

class CN6fx018Dsp : public CN6fxTRMDsp {
public:
    CN6fx018Dsp(void* ram, long events);
    ~CN6fx018Dsp() override;

    static const tagN6fxTrmRam sm_mInitRamFx018;
};
