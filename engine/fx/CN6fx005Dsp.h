// Type 5, "Large Room": a reverb leaf (tables and constants only).
#pragma once

#include "engine/fx/CN6fxREVDsp.h"

class CN6fx005Dsp : public CN6fxREVDsp {
public:
    CN6fx005Dsp(void* ram, long events);
    ~CN6fx005Dsp() override;

    static const tagN6fxRevRam sm_mInitRamFx005;
    static const float sm_afRTTable005[4][kRTEntries];
    static const float sm_afHDTable005[4][kHDEntries];
    static const tagLeaf sm_mLeaf005;
};
