// Type 7, "Early Ref 1": an early-reflection leaf (its tap gains).
#pragma once

#include "engine/fx/CN6fxERDsp.h"

class CN6fx007Dsp : public CN6fxERDsp {
public:
    CN6fx007Dsp(void* ram, long events);
    ~CN6fx007Dsp() override;

    static const tagN6fxERRam sm_mInitRamFx007;
};
