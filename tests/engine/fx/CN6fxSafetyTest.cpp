// What every effect type must hold whatever its parameters: finite output
// within -1..1 at the extremes of every parameter, no denormals while a tail
// decays, exact silence once it has decayed, and parameter changes that land
// at their sample of the block.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/engine/fx/FxRig.h"

using fxtest::FxRig;
using fxtest::IsDenormal;

namespace {

constexpr int kFirstType = 7;
constexpr int kLastType = 34;

void Noise(std::vector<float>& L, std::vector<float>& R, long frames, float amp, unsigned& seed)
{
    L.resize(frames);
    R.resize(frames);
    for (long i = 0; i < frames; ++i) {
        seed = seed * 1664525u + 1013904223u;
        L[i] = amp * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
        seed = seed * 1664525u + 1013904223u;
        R[i] = amp * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
    }
}

// Every type parameter at its minimum (which < 0), its maximum (which > 0)
// or its default (which == 0).
void SetAll(FxRig& rig, int which)
{
    for (int p = 0; p < 8; ++p) {
        const tagN6fxParamSetting& s = rig.Setting(p);
        rig.Set(p, which < 0 ? s.iMin : (which > 0 ? s.iMax : s.iDefault));
    }
}

bool DelayMemorySilent(const FxRig& rig, bool& denormal)
{
    const float* mem = reinterpret_cast<const float*>(rig.ram->abDelay);
    bool silent = true;
    for (size_t k = 0; k < tagZ6idDspRam::kDelayBytes / 4; ++k) {
        silent = silent && mem[k] == 0.0f;
        denormal = denormal || IsDenormal(mem[k]);
    }
    return silent;
}

}  // namespace

TEST(FxSafety, FiniteAndBoundedAtEveryExtreme)
{
    unsigned seed = 7;
    for (int type = kFirstType; type <= kLastType; ++type) {
        // All at one end, then each parameter alone at each end.
        for (int config = 0; config < 2 + 16; ++config) {
            FxRig rig(type);
            rig.Wet(100);
            if (config < 2) {
                SetAll(rig, config == 0 ? -1 : 1);
            } else {
                const int p = (config - 2) / 2;
                rig.Set(p, (config & 1) ? rig.Setting(p).iMax : rig.Setting(p).iMin);
            }
            std::vector<float> L, R;
            Noise(L, R, config < 2 ? 20000 : 4096, 1.0f, seed);
            rig.Run(L, R);
            for (size_t i = 0; i < L.size(); ++i) {
                ASSERT_TRUE(std::isfinite(L[i]) && std::isfinite(R[i])) << type << " config " << config << " " << i;
                ASSERT_LE(std::fabs(L[i]), 1.0f) << type << " config " << config;
                ASSERT_LE(std::fabs(R[i]), 1.0f) << type << " config " << config;
            }
        }
    }
}

TEST(FxSafety, TailsDecayToExactSilenceWithoutDenormals)
{
    unsigned seed = 11;
    const long second = 31250;
    for (int type = kFirstType; type <= kLastType; ++type) {
        for (int which : { 0, -1, 1 }) {
            FxRig rig(type);
            rig.Wet(100);
            SetAll(rig, which);
            std::vector<float> L, R;
            Noise(L, R, second, 0.5f, seed);
            rig.Run(L, R);
            // Silence in, a second at a time, until output and memory are
            // exactly silent for a whole second (at most a minute).
            bool denormal = false, settled = false;
            for (int s = 0; s < 60 && !settled; ++s) {
                L.assign(second, 0.0f);
                R.assign(second, 0.0f);
                rig.Run(L, R);
                bool silent = true;
                for (long i = 0; i < second; ++i) {
                    denormal = denormal || IsDenormal(L[i]) || IsDenormal(R[i]);
                    silent = silent && L[i] == 0.0f && R[i] == 0.0f;
                }
                settled = DelayMemorySilent(rig, denormal) && silent;
            }
            EXPECT_FALSE(denormal) << type << " params " << which;
            EXPECT_TRUE(settled) << type << " params " << which << " still sounding after a minute";
        }
    }
}

TEST(FxSafety, ParameterChangesLandAtTheirSample)
{
    // A change posted at sample 13 of a block leaves samples 0-12 as they
    // would have been without it.
    unsigned seed = 5;
    for (int type = kFirstType; type <= kLastType; ++type) {
        for (int p = 0; p < 8; ++p) {
            FxRig a(type), b(type);
            a.Wet(100);
            b.Wet(100);
            std::vector<float> L, R;
            Noise(L, R, 64 * 32, 0.5f, seed);
            std::vector<float> L2 = L, R2 = R;
            a.Run(L, R);
            b.Run(L2, R2);
            std::vector<float> xL, xR;
            Noise(xL, xR, 32, 0.5f, seed);
            std::vector<float> yL = xL, yR = xR;
            const tagN6fxParamSetting& s = a.Setting(p);
            a.Set(p, s.iDefault == s.iMax ? s.iMin : s.iMax, 13);
            float* ca[2] = { xL.data(), xR.data() };
            float* cb[2] = { yL.data(), yR.data() };
            a.dsp->processReplacing(ca, ca, 32, 0);
            b.dsp->processReplacing(cb, cb, 32, 0);
            for (int i = 0; i < 13; ++i) {
                ASSERT_EQ(xL[i], yL[i]) << type << " p" << p << " " << i;
                ASSERT_EQ(xR[i], yR[i]) << type << " p" << p << " " << i;
            }
            for (int i = 13; i < 32; ++i) ASSERT_TRUE(std::isfinite(xL[i]) && std::isfinite(xR[i]));
        }
    }
}
