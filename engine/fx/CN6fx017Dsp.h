// Type 17, "Phaser 2": the phaser with both channels swept together.
#pragma once

#include "engine/fx/CN6fxPHASERDsp.h"

class CN6fx017Dsp : public CN6fxPHASERDsp {
public:
    CN6fx017Dsp(void* ram, long events);
    ~CN6fx017Dsp() override;

    static const tagN6fxPhsRam sm_mInitRamFx017;
};
