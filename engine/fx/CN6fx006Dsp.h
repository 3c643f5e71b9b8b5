// Type 6, "Live Stage": a reverb leaf (tables and constants only).
#pragma once

#include "engine/fx/CN6fxREVDsp.h"

class CN6fx006Dsp : public CN6fxREVDsp {
public:
    CN6fx006Dsp(void* ram, long events);
    ~CN6fx006Dsp() override;

    static const tagN6fxRevRam sm_mInitRamFx006;
    static const float sm_afRTTable006[4][kRTEntries];
    static const float sm_afHDTable006[4][kHDEntries];
    static const tagLeaf sm_mLeaf006;
};
