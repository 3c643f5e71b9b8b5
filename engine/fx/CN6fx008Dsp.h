// Type 8, "Early Ref 2": an early-reflection leaf (its tap gains).
#pragma once

#include "engine/fx/CN6fxERDsp.h"

class CN6fx008Dsp : public CN6fxERDsp {
public:
    CN6fx008Dsp(void* ram, long events);
    ~CN6fx008Dsp() override;

    static const tagN6fxERRam sm_mInitRamFx008;
};
