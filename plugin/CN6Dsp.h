// The instrument model's DSP object. The model renders its blocks itself;
// this object only answers the framework's hooks.
#pragma once

#include "plugin/CPaxDsp.h"

class CN6Dsp : public CPaxDsp {
public:
    void VstProcess(float** in, float** out, long n) override;
    // Writes n zeros into out[0] and out[1].
    void VstProcessReplacing(float** in, float** out, long n) override;
};
