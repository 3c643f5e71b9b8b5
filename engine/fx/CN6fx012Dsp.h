// Type 12, "Stereo Chorus 1": the chorus with the right LFO half a cycle behind the left.
#pragma once

#include "engine/fx/CN6fxCHRDsp.h"

class CN6fx012Dsp : public CN6fxCHRDsp {
public:
    CN6fx012Dsp(void* ram, long events);
    ~CN6fx012Dsp() override;

    static const tagN6fxChrRam sm_mInitRamFx012;
};
