// Type 31, "Delay/Flanger": the delay section on the left, a flanger on the right: 4 ms base delay with feedback.
#pragma once

#include "engine/fx/CN6fxDLYMODDsp.h"

class CN6fx031Dsp : public CN6fxDLYMODDsp {
public:
    CN6fx031Dsp(void* ram, long events);
    ~CN6fx031Dsp() override;

    static const tagN6fxDlyModRam sm_mInitRamFx031;
    static const tagLeaf sm_mLeaf031;
};
