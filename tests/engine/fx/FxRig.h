// One effect algorithm bound to its own work memory as the processor binds
// it, with the signal helpers the effect tests share.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/fx/CN6fx020Dsp.h"
#include "engine/fx/CN6fx021Dsp.h"
#include "engine/fx/CN6fx023Dsp.h"
#include "engine/fx/CN6fx034Dsp.h"

namespace fxtest {

// The algorithms of the types built on the parameter base, by type number;
// null for any other number.
inline std::unique_ptr<CN6fxDsp> MakeFx(int type, tagZ6idDspRam* ram)
{
    switch (type) {
    case 20: return std::make_unique<CN6fx020Dsp>(ram, 1);
    case 21: return std::make_unique<CN6fx021Dsp>(ram, 1);
    case 23: return std::make_unique<CN6fx023Dsp>(ram, 1);
    case 34: return std::make_unique<CN6fx034Dsp>(ram, 1);
    default: return nullptr;
    }
}

// Memory, reset, activation, every parameter at its default (as the
// processor does on a type change), then the switch on at full wet.
struct FxRig {
    explicit FxRig(int type) : type(type)
    {
        ram = CN6fxDsp::AllocDspRam();
        dsp = MakeFx(type, ram);
        dsp->SetRam(ram);
        dsp->Reset();
        dsp->OnFxChanged();
        for (int i = 3; i < 32; ++i) dsp->SetParameter(i, dsp->GetParameterDefault(i), 0);
        dsp->SetParameter(5, 1.0f, 0);
        Set(3, 100);
    }
    ~FxRig()
    {
        dsp.reset();
        CN6fxDsp::FreeDspRam(ram);
    }
    FxRig(const FxRig&) = delete;
    FxRig& operator=(const FxRig&) = delete;

    // An integer value as the processor delivers it.
    void Set(int index, int value) { dsp->SetParameter(index, dsp->RegulateParameter(index, value), 0); }
    void Switch(bool on) { dsp->SetParameter(5, on ? 1.0f : 0.0f, 0); }

    // Processes both channels in place in engine blocks of 32 frames.
    void Process(std::vector<float>& L, std::vector<float>& R)
    {
        const long frames = static_cast<long>(std::min(L.size(), R.size()));
        for (long at = 0; at < frames; at += 32) {
            float* ch[2] = { &L[at], &R[at] };
            dsp->processReplacing(ch, ch, std::min<long>(32, frames - at), 0);
            dsp->ClearAllEvents();
        }
    }

    template <class T>
    T& Block() { return *reinterpret_cast<T*>(ram->abPerType); }

    int type;
    tagZ6idDspRam* ram = nullptr;
    std::unique_ptr<CN6fxDsp> dsp;
};

constexpr double kRate = 31250.0;

inline std::vector<float> Sine(double hz, double amp, long frames, double phase = 0.0)
{
    std::vector<float> v(static_cast<size_t>(frames));
    for (long i = 0; i < frames; ++i)
        v[static_cast<size_t>(i)] = static_cast<float>(amp * std::sin(2.0 * M_PI * hz * i / kRate + phase));
    return v;
}

// Amplitude of the component at `hz` over frames [from, from + n) (a
// single-bin Fourier sum; choose n as whole periods).
inline double Amplitude(const std::vector<float>& x, long from, long n, double hz)
{
    double re = 0.0, im = 0.0;
    for (long i = 0; i < n; ++i) {
        const double a = 2.0 * M_PI * hz * (from + i) / kRate;
        re += x[static_cast<size_t>(from + i)] * std::cos(a);
        im += x[static_cast<size_t>(from + i)] * std::sin(a);
    }
    return 2.0 * std::sqrt(re * re + im * im) / static_cast<double>(n);
}

inline double Db(double ratio) { return 20.0 * std::log10(ratio); }

inline bool IsDenormal(float x) { return x != 0.0f && std::fpclassify(x) == FP_SUBNORMAL; }

}  // namespace fxtest
