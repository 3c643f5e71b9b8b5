// Type 16, "Phaser 1": the phaser with the right notches moving against the left ones.
#pragma once

#include "engine/fx/CN6fxPHASERDsp.h"

class CN6fx016Dsp : public CN6fxPHASERDsp {
public:
    CN6fx016Dsp(void* ram, long events);
    ~CN6fx016Dsp() override;

    static const tagN6fxPhsRam sm_mInitRamFx016;
};
