// Type 1, "Hall": a reverb leaf (tables and constants only).
#pragma once

#include "engine/fx/CN6fxREVDsp.h"

class CN6fx001Dsp : public CN6fxREVDsp {
public:
    CN6fx001Dsp(void* ram, long events);
    ~CN6fx001Dsp() override;

    static const tagN6fxRevRam sm_mInitRamFx001;
    static const float sm_afRTTable001[4][kRTEntries];
    static const float sm_afHDTable001[4][kHDEntries];
    static const tagLeaf sm_mLeaf001;
};
