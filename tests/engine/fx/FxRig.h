// One effect algorithm of any type, bound to a work memory of its own as the
// processor binds it on a type change: memory, reset, activation, then every
// parameter at its default. The algorithm object is the one a processor made
// for that type, so every type is reached through the processor's own
// factory.
#pragma once

#include "engine/fx/CN6fx.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace fxtest {

struct FxRig {
    explicit FxRig(int type) : type(type)
    {
        fx = std::make_unique<CN6fx>();
        ram = CN6fxDsp::AllocDspRam();
        dsp = fx->GetFxInstance(0, type);
        dsp->SetRam(ram);
        dsp->Reset();
        dsp->OnFxChanged();
        dsp->SetParameter(3, dsp->GetParameterDefault(3), 0);
        dsp->SetParameter(4, dsp->GetParameterDefault(4), 0);
        for (int i = 5; i < 28; ++i) dsp->SetParameter(i, dsp->GetParameterDefault(i), 0);
    }
    ~FxRig()
    {
        fx.reset();  // the algorithm objects go with their processor
        CN6fxDsp::FreeDspRam(ram);
    }
    FxRig(const FxRig&) = delete;
    FxRig& operator=(const FxRig&) = delete;

    const tagN6fxParamSetting& Setting(int p) const { return CN6fxTypeTable::GetSettings(type)[p]; }
    // Type parameter p (0..7) by its integer value, at a sample offset.
    void Set(int p, int value, int offset = 0)
    {
        dsp->SetParameter(20 + p, dsp->RegulateParameter(20 + p, value), offset);
    }
    // Balances in percent and the effect switch on.
    void Wet(int left, int right = -1)
    {
        dsp->SetParameter(5, 1.0f, 0);
        dsp->SetParameter(3, left / 100.0f, 0);
        dsp->SetParameter(4, (right < 0 ? left : right) / 100.0f, 0);
    }

    // Processes L and R in place in blocks of 32, as the processor does.
    void Run(std::vector<float>& L, std::vector<float>& R)
    {
        const long frames = static_cast<long>(std::min(L.size(), R.size()));
        for (long at = 0; at < frames; at += 32) {
            const long n = std::min<long>(32, frames - at);
            float* ch[2] = { &L[at], &R[at] };
            dsp->processReplacing(ch, ch, n, 0);
            dsp->ClearAllEvents();
        }
    }
    // An impulse of `amp` on the chosen inputs at frame 0, then silence.
    void Impulse(std::vector<float>& L, std::vector<float>& R, long frames, float ampL, float ampR)
    {
        L.assign(frames, 0.0f);
        R.assign(frames, 0.0f);
        if (frames) {
            L[0] = ampL;
            R[0] = ampR;
        }
        Run(L, R);
    }

    int type;
    std::unique_ptr<CN6fx> fx;
    tagZ6idDspRam* ram = nullptr;
    CN6fxDsp* dsp = nullptr;
};

inline bool IsDenormal(float x) { return x != 0.0f && std::fpclassify(x) == FP_SUBNORMAL; }

// Index of the largest magnitude in [from, to).
inline long Peak(const std::vector<float>& v, long from, long to)
{
    long at = from;
    for (long i = from; i < to && i < static_cast<long>(v.size()); ++i)
        if (std::fabs(v[i]) > std::fabs(v[at])) at = i;
    return at;
}

}  // namespace fxtest
