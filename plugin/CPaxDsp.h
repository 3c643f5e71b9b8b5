// The framework's DSP object of a model: two processing hooks that do
// nothing unless a derived class fills them.
#pragma once

class CPaxDsp {
public:
    virtual ~CPaxDsp() = default;
    virtual void VstProcess(float** in, float** out, long n) { (void)in; (void)out; (void)n; }
    virtual void VstProcessReplacing(float** in, float** out, long n) { (void)in; (void)out; (void)n; }
};
