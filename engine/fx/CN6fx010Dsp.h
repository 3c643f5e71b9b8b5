// Type 10, "Stereo Delay": each output reads its own channel's line.
#pragma once

#include "engine/fx/CN6fxFIXDLY1Dsp.h"

class CN6fx010Dsp : public CN6fxFIXDLY1Dsp {
public:
    CN6fx010Dsp(void* ram, long events);
    ~CN6fx010Dsp() override;

    void SetDelayPtr() override;
};
