// Type 11, "Cross Delay": each output reads the other channel's line, so the echoes alternate sides.
#pragma once

#include "engine/fx/CN6fxFIXDLY1Dsp.h"

class CN6fx011Dsp : public CN6fxFIXDLY1Dsp {
public:
    CN6fx011Dsp(void* ram, long events);
    ~CN6fx011Dsp() override;

    void SetDelayPtr() override;
};
