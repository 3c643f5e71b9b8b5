// Type 30, "Delay/Chorus": the delay section on the left, a chorus on the right: 30 ms base delay, no feedback.
#pragma once

#include "engine/fx/CN6fxDLYMODDsp.h"

class CN6fx030Dsp : public CN6fxDLYMODDsp {
public:
    CN6fx030Dsp(void* ram, long events);
    ~CN6fx030Dsp() override;

    static const tagN6fxDlyModRam sm_mInitRamFx030;
    static const tagLeaf sm_mLeaf030;
};
