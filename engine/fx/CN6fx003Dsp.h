// Type 3, "Concert Hall": a reverb leaf (tables and constants only).
#pragma once

#include "engine/fx/CN6fxREVDsp.h"

class CN6fx003Dsp : public CN6fxREVDsp {
public:
    CN6fx003Dsp(void* ram, long events);
    ~CN6fx003Dsp() override;

    static const tagN6fxRevRam sm_mInitRamFx003;
    static const float sm_afRTTable003[4][kRTEntries];
    static const float sm_afHDTable003[4][kHDEntries];
    static const tagLeaf sm_mLeaf003;
};
