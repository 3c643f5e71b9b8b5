// Type 2, "Ensemble Hall": a reverb leaf (tables and constants only).
#pragma once

#include "engine/fx/CN6fxREVDsp.h"

class CN6fx002Dsp : public CN6fxREVDsp {
public:
    CN6fx002Dsp(void* ram, long events);
    ~CN6fx002Dsp() override;

    static const tagN6fxRevRam sm_mInitRamFx002;
    static const float sm_afRTTable002[4][kRTEntries];
    static const float sm_afHDTable002[4][kHDEntries];
    static const tagLeaf sm_mLeaf002;
};
