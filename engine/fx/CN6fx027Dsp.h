// Type 27, "Delay/Room": the delay and reverb family with a room's tables.
#pragma once

#include "engine/fx/CN6fxDLYRVBDsp.h"

class CN6fx027Dsp : public CN6fxDLYRVBDsp {
public:
    CN6fx027Dsp(void* ram, long events);
    ~CN6fx027Dsp() override;

    static const tagN6fxDlyRvbRam sm_mInitRamFx027;
    static const float sm_afRTTable027[4][kRTEntries];
    static const float sm_afHDTable027[4][kHDEntries];
    static const tagLeaf sm_mLeaf027;
};
