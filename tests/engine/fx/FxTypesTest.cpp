// What every effect type built on the parameter base must show: finite output
// at its parameter extremes, a tail that ends in exact silence without
// denormals, a sound of its own at the defaults, and a sound that follows
// each of its parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "tests/engine/fx/FxRig.h"
#include "tests/engine/fx/FxSignal.h"

namespace {

using namespace fxtest;

// Stands for "this parameter's own maximum" in the second half of a `sounding` pair; it is
// resolved against `iMax` only when the test runs. A literal end value must therefore never be
// -1000.
constexpr int kMax = -1000;

// The two lists number parameters differently: `sounding` counts from 20, as SetParameter does,
// while `context` counts from 0, as `FxRig::Set` does. Parameter 26 in the first is 6 in the
// second.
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
        { 34, { { 20, kMax }, { 21, kMax }, { 22, kMax }, { 23, kMax }, { 24, kMax }, { 25, kMax }, { 26, kMax } }, {} },
    };
    return cases;
}

// Every parameter at its minimum (0), maximum (1) or alternating (2).
void SetExtremes(FxRig& rig, int pattern)
{
    const tagN6fxParamSetting* s = CN6fxTypeTable::GetSettings(rig.type);
    for (int p = 0; p < 8; ++p) {
        // Pattern 2 puts parameters 1, 3, 5 and 7 at their maximum and 0, 2, 4 and 6 at their
        // minimum.
        const bool high = pattern == 1 || (pattern == 2 && (p & 1));
        rig.Set(p, high ? s[p].iMax : s[p].iMin);
    }
}

}  // namespace

TEST(FxTypes, OutputStaysFiniteAndInRangeAtTheExtremes)
{
    for (const TypeCase& c : Types()) {
        for (int pattern = 0; pattern < 3; ++pattern) {
            for (int wet : { 0, 50, 100 }) {
                // A new rig for each combination, so no delay memory or parameter state carries
                // over from the one before.
                FxRig rig(c.type);
                SetExtremes(rig, pattern);
                rig.Wet(wet);
                std::vector<float> L = Noise(31250, 1.0f, 7), R = Noise(31250, 1.0f, 8);
                // A full-scale step on top: the worst case for every limiter.
                for (long i = 10000; i < 20000; ++i) L[i] = R[i] = (i / 500) & 1 ? 1.0f : -1.0f;
                // Run works in place, so from here L and R hold the output. 31250 frames make 976
                // blocks of 32 and a last one of 18, so a short block is covered too.
                rig.Run(L, R);
                for (size_t i = 0; i < L.size(); ++i) {
                    // ASSERT leaves the whole test at the first bad frame; later patterns and
                    // types are then not tried.
                    ASSERT_TRUE(std::isfinite(L[i]) && std::isfinite(R[i]))
                        << "type " << c.type << " pattern " << pattern << " frame " << i;
                    ASSERT_LE(std::fabs(L[i]), 1.0f) << "type " << c.type << " frame " << i;
                    ASSERT_LE(std::fabs(R[i]), 1.0f) << "type " << c.type << " frame " << i;
                }
            }
        }
    }
}

TEST(FxTypes, TailEndsInExactSilenceWithoutDenormals)
{
    for (const TypeCase& c : Types()) {
        // Pattern -1 leaves the type parameters at the defaults the rig has set.
        for (int pattern = -1; pattern < 3; ++pattern) {
            FxRig rig(c.type);
            rig.Wet(100);
            if (pattern >= 0) SetExtremes(rig, pattern);
            // Half a second of noise within six seconds at 31250 Hz.
            const long sound = 15625, frames = 31250L * 6;
            std::vector<float> L = Noise(frames, 0.7f, 3), R = Noise(frames, 0.7f, 4);
            std::fill(L.begin() + sound, L.end(), 0.0f);
            std::fill(R.begin() + sound, R.end(), 0.0f);
            rig.Run(L, R);
            long last = -1;
            bool denormal = false;
            for (long i = 0; i < frames; ++i) {
                // Compares with exact zero, not a threshold; a negative zero counts as silence.
                if (L[i] != 0.0f || R[i] != 0.0f) last = i;
                denormal = denormal || IsDenormal(L[i]) || IsDenormal(R[i]);
            }
            // Denormals can linger in the delay memory while the output is already zero, so the
            // state left after the run is scanned as floats as well.
            const float* mem = reinterpret_cast<const float*>(rig.ram->abDelay);
            for (size_t k = 0; k < tagZ6idDspRam::kDelayBytes / 4; ++k) denormal = denormal || IsDenormal(mem[k]);
            EXPECT_FALSE(denormal) << "type " << c.type << " pattern " << pattern;
            // The last sounding frame must lie before 156250, which gives the tail 4.5 seconds to
            // end and leaves the final second wholly zero.
            EXPECT_LT(last, frames - 31250) << "type " << c.type << " pattern " << pattern << " still sounding";
        }
    }
}

TEST(FxTypes, DefaultsDoNotPassTheInputThrough)
{
    for (const TypeCase& c : Types()) {
        FxRig rig(c.type);
        rig.Wet(100);
        std::vector<float> L = Noise(8192, 0.3f, 11), R = Noise(8192, 0.3f, 12);
        // Copies are needed because Run overwrites its input.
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
                // Context goes first so that the parameter under test has the last word. For type
                // 20, testing 26 replaces the 12 given to parameter 6, while 7 stays at 12.
                for (const auto& [i, v] : c.context) rig.Set(i, v);
                const tagN6fxParamSetting& t = s[index - 20];
                rig.Set(index - 20, end ? (other == kMax ? t.iMax : other) : t.iMin);
                // Fixed seeds give both renders the same input, so a difference can come only from
                // the parameter.
                std::vector<float> L = Noise(16384, 0.3f, 21), R = Noise(16384, 0.2f, 22);
                rig.Run(L, R);
                out[end] = L;
                // Right is appended to left, so a change in either channel counts.
                out[end].insert(out[end].end(), R.begin(), R.end());
            }
            double diff = 0.0, ref = 0.0;
            for (size_t i = 0; i < out[0].size(); ++i) {
                diff += (out[0][i] - out[1][i]) * (out[0][i] - out[1][i]);
                ref += out[0][i] * out[0][i] + out[1][i] * out[1][i];
            }
            // The difference must hold more than 1/10000 of the two renders' summed energy, about
            // 1 % in amplitude. The comparison is strict, so two silent renders fail (0 > 0).
            EXPECT_GT(diff, 1e-4 * ref) << "type " << c.type << " parameter " << index;
        }
    }
}
