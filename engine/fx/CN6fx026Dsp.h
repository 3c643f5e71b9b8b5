// Type 26, "Delay/Hall": the delay and reverb family with a hall's tables.
#pragma once

#include "engine/fx/CN6fxDLYRVBDsp.h"

class CN6fx026Dsp : public CN6fxDLYRVBDsp {
public:
    CN6fx026Dsp(void* ram, long events);
    ~CN6fx026Dsp() override;

    static const tagN6fxDlyRvbRam sm_mInitRamFx026;
    static const float sm_afRTTable026[4][kRTEntries];
    static const float sm_afHDTable026[4][kHDEntries];
    static const tagLeaf sm_mLeaf026;
};
