// Type 4, "Room": a reverb leaf (tables and constants only).
#pragma once

#include "engine/fx/CN6fxREVDsp.h"

class CN6fx004Dsp : public CN6fxREVDsp {
public:
    CN6fx004Dsp(void* ram, long events);
    ~CN6fx004Dsp() override;

    static const tagN6fxRevRam sm_mInitRamFx004;
    static const float sm_afRTTable004[4][kRTEntries];
    static const float sm_afHDTable004[4][kHDEntries];
    static const tagLeaf sm_mLeaf004;
};
