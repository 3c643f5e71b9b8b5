#include "engine/fx/CN6fxTypeTable.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <vector>

#include "tests/engine/fx/MakeReverb.h"

namespace {

using fxtest::MakeReverb;

// A reverb bound to its own work memory as the processor binds it: memory,
// reset, activation, then every parameter at its default.
struct Reverb {
    explicit Reverb(int type) : type(type)
    {
        ram = CN6fxDsp::AllocDspRam();
        dsp = MakeReverb(type, ram);
        dsp->SetRam(ram);
        dsp->Reset();
        dsp->OnFxChanged();
        for (int i = 3; i < 28; ++i) dsp->SetParameter(i, dsp->GetParameterDefault(i), 0);
    }
    ~Reverb()
    {
        dsp.reset();
        CN6fxDsp::FreeDspRam(ram);
    }
    void Set(int p, int value) { dsp->SetParameter(20 + p, dsp->RegulateParameter(20 + p, value), 0); }

    // Renders blocks of 32 frames; the input is an impulse of `amp` at frame 0.
    void Render(std::vector<float>& L, std::vector<float>& R, long frames, float amp)
    {
        L.assign(frames, 0.0f);
        R.assign(frames, 0.0f);
        if (frames) L[0] = R[0] = amp;
        for (long at = 0; at < frames; at += 32) {
            const long n = std::min<long>(32, frames - at);
            float* ch[2] = { &L[at], &R[at] };
            dsp->processReplacing(ch, ch, n, 0);
            dsp->ClearAllEvents();
        }
    }

    int type;
    tagZ6idDspRam* ram = nullptr;
    std::unique_ptr<CN6fxDsp> dsp;
};

bool IsDenormal(float x) { return x != 0.0f && std::fpclassify(x) == FP_SUBNORMAL; }

}  // namespace

TEST(CN6fxREVDsp, SwitchOffPassesTheInput)
{
    for (int type = 1; type <= 6; ++type) {
        Reverb r(type);
        r.dsp->SetParameter(3, 1.0f, 0);
        r.dsp->SetParameter(5, 0.0f, 0);
        std::vector<float> L(64), R(64), inL(64), inR(64);
        for (int i = 0; i < 64; ++i) {
            inL[i] = L[i] = 0.5f * std::sin(0.1f * i);
            inR[i] = R[i] = 0.25f * std::cos(0.07f * i);
        }
        for (int at = 0; at < 64; at += 32) {
            float* ch[2] = { &L[at], &R[at] };
            r.dsp->processReplacing(ch, ch, 32, 0);
        }
        for (int i = 0; i < 64; ++i) {
            // The output passes the denormal guard, which rounds to a 2^-30 grid.
            EXPECT_NEAR(L[i], inL[i], 6e-8f) << "type " << type << " frame " << i;
            EXPECT_NEAR(R[i], inR[i], 6e-8f) << "type " << type << " frame " << i;
        }
    }
}

TEST(CN6fxREVDsp, PreDelayInSamples)
{
    // Pre-delay 200 ms is 6,250 samples; each read offset adds its leaf
    // offset and 6, and the longest stays inside the 16,384-sample line.
    for (int type = 1; type <= 6; ++type) {
        Reverb r(type);
        r.Set(3, 200);
        const tagN6fxRevRam* blk = reinterpret_cast<const tagN6fxRevRam*>(r.ram->abPerType);
        EXPECT_EQ(blk->P[1], 6250 + 0 + 6) << type;
        for (int t = 0; t < 4; ++t) {
            EXPECT_GE(blk->P[t], 6256) << type;
            EXPECT_LT(blk->P[t], 16384) << type;
        }
    }
    Reverb hall(1);
    hall.Set(3, 200);
    const tagN6fxRevRam* blk = reinterpret_cast<const tagN6fxRevRam*>(hall.ram->abPerType);
    EXPECT_EQ(blk->P[0], 6250 + 469 + 6);
    EXPECT_EQ(blk->P[2], 6250 + 354 + 6);
    EXPECT_EQ(blk->P[3], 6250 + 446 + 6);
    hall.Set(3, 7);  // 218.75 truncates
    EXPECT_EQ(blk->P[1], 218 + 6);
}

TEST(CN6fxREVDsp, EarlyTapsInTheImpulseResponse)
{
    // Hall, pre-delay 10 ms (312 samples), wet only: silence until the first
    // early tap, then taps at the leaf offsets (left tap 2, right tap 3).
    Reverb r(1);
    r.dsp->SetParameter(3, 1.0f, 0);
    r.dsp->SetParameter(5, 1.0f, 0);
    r.Set(3, 10);
    r.Set(4, 99);
    std::vector<float> L, R;
    r.Render(L, R, 1024, 0.5f);
    const int t1 = 312 + 6, t2 = 312 + 354 + 6, t3 = 312 + 446 + 6;
    for (int i = 0; i < t1; ++i) {
        ASSERT_EQ(L[i], 0.0f) << i;
        ASSERT_EQ(R[i], 0.0f) << i;
    }
    EXPECT_GT(std::fabs(L[t1]), 0.05f);
    EXPECT_GT(std::fabs(R[t1]), 0.05f);
    // A tap shows as a jump against the decaying shelving tail before it.
    EXPECT_GT(std::fabs(L[t2] - L[t2 - 1]), 0.05f);
    EXPECT_LT(std::fabs(R[t2] - R[t2 - 1]), 0.01f);
    EXPECT_GT(std::fabs(R[t3] - R[t3 - 1]), 0.05f);
    EXPECT_LT(std::fabs(L[t3] - L[t3 - 1]), 0.01f);
}

TEST(CN6fxREVDsp, TailDecaysToExactSilenceWithoutDenormals)
{
    for (int type = 1; type <= 6; ++type) {
        Reverb r(type);
        r.dsp->SetParameter(3, 1.0f, 0);
        r.dsp->SetParameter(5, 1.0f, 0);
        const tagN6fxParamSetting* s = CN6fxTypeTable::GetSettings(type);
        r.Set(0, s[0].iMax);  // longest reverb time
        r.Set(2, 0);          // no damping
        std::vector<float> L, R;
        const long frames = 31250L * 40;
        r.Render(L, R, frames, 1.0f);
        long lastSound = -1;
        bool denormal = false;
        for (long i = 0; i < frames; ++i) {
            if (L[i] != 0.0f || R[i] != 0.0f) lastSound = i;
            denormal = denormal || IsDenormal(L[i]) || IsDenormal(R[i]);
        }
        const float* mem = reinterpret_cast<const float*>(r.ram->abDelay);
        for (size_t k = 0; k < tagZ6idDspRam::kDelayBytes / 4; ++k) denormal = denormal || IsDenormal(mem[k]);
        EXPECT_FALSE(denormal) << type;
        EXPECT_GT(lastSound, 31250) << type;
        EXPECT_LT(lastSound, frames - 31250) << type << " still sounding at the end";
        bool memSilent = true;
        for (size_t k = 0; k < tagZ6idDspRam::kDelayBytes / 4; ++k) memSilent = memSilent && mem[k] == 0.0f;
        EXPECT_TRUE(memSilent) << type;
    }
}

TEST(CN6fxREVDsp, ReverbTimeBeyondTheTableIsClamped)
{
    // Type 1 accepts 2..99 while its rows hold 98 entries: 98 and 99 use the
    // last entry.
    Reverb r(1);
    const tagN6fxRevRam* blk = reinterpret_cast<const tagN6fxRevRam*>(r.ram->abPerType);
    for (int q : { 97, 98, 99, 150 }) {
        r.Set(0, q);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(blk->f[k], -CN6fx001Dsp::sm_afRTTable001[k][97]) << q;
    }
    EXPECT_EQ(r.dsp->QuantizeParameter(20, r.dsp->GetParameter(20)), 99);
    EXPECT_EQ(CN6fx001Dsp::sm_afRTTable001[0][0], -0.005859375f);
    EXPECT_EQ(CN6fx001Dsp::sm_afRTTable001[0][97], -0.931640625f);
    EXPECT_EQ(CN6fx001Dsp::sm_afRTTable001[3][0], 0.115234375f);
    EXPECT_EQ(CN6fx001Dsp::sm_afRTTable001[3][97], 0.98828125f);
}

TEST(CN6fxREVDsp, TinyInputIsZeroedInPlace)
{
    Reverb r(4);
    std::vector<float> L(32, 4.0e-10f), R(32, -4.0e-10f);
    L[1] = 1.0e-9f;
    float* ch[2] = { L.data(), R.data() };
    float outL[32], outR[32];
    float* out[2] = { outL, outR };
    r.dsp->processReplacing(ch, out, 32, 0);
    EXPECT_EQ(L[0], 0.0f);
    EXPECT_EQ(R[0], 0.0f);
    EXPECT_EQ(L[1], 1.0e-9f);
}
