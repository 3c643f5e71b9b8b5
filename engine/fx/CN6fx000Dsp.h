// Type 0, "No Effect": passes its input pair to its output pair.
#pragma once

#include "engine/fx/CN6fxDsp.h"

class CN6fx000Dsp : public CN6fxDsp {
public:
    CN6fx000Dsp(void* ram, long events);
    ~CN6fx000Dsp() override;
    void processReplacing(float** in, float** out, long frames, int channel) override;
};
