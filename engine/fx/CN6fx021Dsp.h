// Type 21, "Over Drive": the overdrive with its initial block.
#pragma once

#include "engine/fx/CN6fxOVDDsp.h"

class CN6fx021Dsp : public CN6fxOVDDsp {
public:
    CN6fx021Dsp(void* ram, long events);
    ~CN6fx021Dsp() override;

    static const tagN6fxOvdRam sm_mInitRamFx021;
};
