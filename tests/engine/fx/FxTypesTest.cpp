// What every effect type of the chorus, phaser, tremolo, equalizer,
// overdrive, exciter, delay/phaser, delay/tremolo and compressor families must
// show besides the safety rules of every type: a sound of its own at the
// defaults, and a sound that follows each of its parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "tests/engine/fx/FxRig.h"
#include "tests/engine/fx/FxSignal.h"

namespace {

using namespace fxtest;

constexpr int kMax = -1000;

struct TypeCase {
    int type;
    // Parameters 20..27 that change the sound: each is compared at its
    // minimum and at its maximum, or at the value given after a colon.
    std::vector<std::pair<int, int>> sounding;
    std::vector<std::pair<int, int>> context;  // type parameters (0..7) under which they do
};

const std::vector<TypeCase>& Types()
{
    static const std::vector<TypeCase> cases = {
        { 12, { { 20, kMax }, { 21, kMax }, { 22, 1 }, { 24, kMax }, { 26, kMax }, { 27, kMax } }, {} },
        { 13, { { 20, kMax }, { 21, kMax }, { 22, 1 }, { 24, kMax }, { 26, kMax }, { 27, kMax } }, {} },
        { 16, { { 20, kMax }, { 21, kMax }, { 22, 1 }, { 23, kMax }, { 24, kMax } }, {} },
        { 17, { { 20, kMax }, { 21, kMax }, { 22, 1 }, { 23, kMax }, { 24, kMax } }, {} },
        { 18, { { 20, kMax }, { 21, kMax }, { 22, 1 }, { 23, kMax }, { 26, kMax }, { 27, kMax } }, {} },
        { 19, { { 20, kMax }, { 21, kMax }, { 22, 1 }, { 23, kMax }, { 26, kMax }, { 27, kMax } }, {} },
        { 20, { { 24, kMax }, { 25, kMax }, { 26, kMax }, { 27, kMax } }, { { 6, 12 }, { 7, 12 } } },
        { 21, { { 22, kMax }, { 23, kMax }, { 26, kMax }, { 27, kMax } }, {} },
        { 23, { { 20, kMax }, { 21, kMax }, { 26, kMax }, { 27, kMax } }, {} },
        { 32, { { 20, kMax }, { 22, kMax }, { 23, kMax }, { 24, kMax }, { 25, kMax }, { 26, kMax } }, {} },
        { 33, { { 20, kMax }, { 22, kMax }, { 23, kMax }, { 24, kMax }, { 25, kMax }, { 27, kMax } }, {} },
        { 34, { { 20, kMax }, { 21, kMax }, { 22, kMax }, { 23, kMax }, { 24, kMax }, { 25, kMax }, { 26, kMax } }, {} },
    };
    return cases;
}

}  // namespace

TEST(FxTypes, DefaultsDoNotPassTheInputThrough)
{
    for (const TypeCase& c : Types()) {
        FxRig rig(c.type);
        rig.Wet(100);
        std::vector<float> L = Noise(8192, 0.3f, 11), R = Noise(8192, 0.3f, 12);
        const std::vector<float> inL = L, inR = R;
        rig.Run(L, R);
        EXPECT_TRUE(L != inL || R != inR) << "type " << c.type;
    }
}

TEST(FxTypes, EverySoundingParameterChangesTheOutput)
{
    for (const TypeCase& c : Types()) {
        const tagN6fxParamSetting* s = CN6fxTypeTable::GetSettings(c.type);
        for (const auto& [index, other] : c.sounding) {
            std::vector<float> out[2];
            for (int end = 0; end < 2; ++end) {
                FxRig rig(c.type);
                rig.Wet(100);
                for (const auto& [i, v] : c.context) rig.Set(i, v);
                const tagN6fxParamSetting& t = s[index - 20];
                rig.Set(index - 20, end ? (other == kMax ? t.iMax : other) : t.iMin);
                std::vector<float> L = Noise(16384, 0.3f, 21), R = Noise(16384, 0.2f, 22);
                rig.Run(L, R);
                out[end] = L;
                out[end].insert(out[end].end(), R.begin(), R.end());
            }
            double diff = 0.0, ref = 0.0;
            for (size_t i = 0; i < out[0].size(); ++i) {
                diff += (out[0][i] - out[1][i]) * (out[0][i] - out[1][i]);
                ref += out[0][i] * out[0][i] + out[1][i] * out[1][i];
            }
            EXPECT_GT(diff, 1e-4 * ref) << "type " << c.type << " parameter " << index;
        }
    }
}

TEST(FxTypes, SwitchedOffOutputIsTheInput)
{
    // Types without a shelving stage in their dry path give back the input
    // (but for the output guard's rounding to a 2^-30 grid); those with one
    // give four times the shelved input, which at flat settings is the input
    // within the stages' rounding.
    const struct { int type; float tolerance; } cases[] = {
        { 12, 2e-3f }, { 13, 2e-3f }, { 16, 6e-8f }, { 17, 6e-8f }, { 18, 2e-3f }, { 19, 2e-3f },
        { 20, 6e-8f }, { 21, 6e-8f }, { 23, 2e-3f }, { 32, 6e-8f }, { 33, 6e-8f }, { 34, 6e-8f },
    };
    for (const auto& c : cases) {
        FxRig rig(c.type);
        rig.Wet(100);
        rig.dsp->SetParameter(5, 0.0f, 0);
        std::vector<float> L = Sine(440.0, 0.5, 20000), R = Sine(2000.0, 0.3, 20000);
        const std::vector<float> inL = L, inR = R;
        rig.Run(L, R);
        for (size_t i = 100; i < L.size(); ++i) {
            ASSERT_NEAR(L[i], inL[i], c.tolerance) << "type " << c.type << " frame " << i;
            ASSERT_NEAR(R[i], inR[i], c.tolerance) << "type " << c.type << " frame " << i;
        }
    }
}
