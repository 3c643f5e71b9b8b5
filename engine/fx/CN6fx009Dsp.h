// Type 9, "Early Ref 3": an early-reflection leaf (its tap gains).
#pragma once

#include "engine/fx/CN6fxERDsp.h"

class CN6fx009Dsp : public CN6fxERDsp {
public:
    CN6fx009Dsp(void* ram, long events);
    ~CN6fx009Dsp() override;

    static const tagN6fxERRam sm_mInitRamFx009;
};
