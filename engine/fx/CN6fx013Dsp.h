// Type 13, "Stereo Chorus 2": the chorus with both LFOs in phase.
#pragma once

#include "engine/fx/CN6fxCHRDsp.h"

class CN6fx013Dsp : public CN6fxCHRDsp {
public:
    CN6fx013Dsp(void* ram, long events);
    ~CN6fx013Dsp() override;

    static const tagN6fxChrRam sm_mInitRamFx013;
};
