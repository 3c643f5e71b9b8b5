// The exact output of every type but the reverbs (pinned on their own),
// pinned by a checksum over every sample's bits: noise in, a parameter change
// landing inside a block, then silence. Work on their speed must leave these
// numbers as they are: the scalar routines and the faster forms alike
// (tolerance: none).

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/engine/fx/FxRig.h"
#include "tests/engine/fx/FxRoutes.h"

using fxtest::FxRig;

namespace {

// 64-bit FNV-1a over the bits of both channels, sample by sample.
uint64_t RenderChecksum(int type)
{
    FxRig rig(type);
    rig.Wet(60, 70);
    const tagN6fxParamSetting& s1 = rig.Setting(1);
    const tagN6fxParamSetting& s4 = rig.Setting(4);
    constexpr int kNoiseBlocks = 300;
    constexpr int kBlocks = 1200;
    float buf[2][32] = {};
    float* ch[2] = { buf[0], buf[1] };
    uint32_t seed = 777u + static_cast<uint32_t>(type);
    uint64_t h = 1469598103934665603ull;
    for (int b = 0; b < kBlocks; ++b) {
        if (b == 100) rig.Set(1, (s1.iMin + s1.iMax) / 2, 13);
        if (b == 200) rig.Set(4, (s4.iMin + 2 * s4.iMax) / 3, 29);
        for (int i = 0; i < 32; ++i)
            for (int c = 0; c < 2; ++c) {
                seed = seed * 1664525u + 1013904223u;
                buf[c][i] = b < kNoiseBlocks ? (static_cast<int32_t>(seed) >> 8) * (0.5f / 8388608.0f) : 0.0f;
            }
        rig.dsp->processReplacing(ch, ch, 32, 0);
        rig.dsp->ClearAllEvents();
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 32; ++i) {
                h ^= std::bit_cast<uint32_t>(buf[c][i]);
                h *= 1099511628211ull;
            }
    }
    return h;
}

// The same over blocks of uneven sizes, in place and into buffers of their
// own, with changes of random type parameters landing at several samples of
// one block, stretches loud enough to clip, then silence: for the types whose
// routines run the samples between two changes in one stretch, or both
// outputs of a frame side by side.
uint64_t ChangesInsideBlocksChecksum(int type)
{
    FxRig rig(type);
    rig.Wet(60, 80);
    constexpr long kSizes[] = { 32, 1, 7, 45, 16, 3, 32, 29 };
    uint32_t seed = 4242u + static_cast<uint32_t>(type);
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    uint64_t h = 1469598103934665603ull;
    float in[2][45], out[2][45];
    for (int b = 0; b < 1600; ++b) {
        const long n = kSizes[b % 8];
        if (b % 5 == 2)
            for (int e = 0; e < 3; ++e) {
                const int p = static_cast<int>(next() % 8);
                const tagN6fxParamSetting& s = rig.Setting(p);
                // In order: the arguments of one call may be worked out in any.
                const int value = s.iMin + static_cast<int>(next() % static_cast<uint32_t>(s.iMax - s.iMin + 1));
                const int at = static_cast<int>(next() % static_cast<uint32_t>(n));
                rig.Set(p, value, at);
            }
        if (b % 40 == 7) rig.dsp->SetParameter(4, static_cast<float>(next() % 101) / 100.0f, static_cast<int>(n / 2));
        const float gain = b % 100 < 20 ? 4.0f : 0.5f;
        for (long i = 0; i < n; ++i)
            for (float* ch : in) ch[i] = b < 1300 ? (static_cast<int32_t>(next()) >> 8) * (gain / 8388608.0f) : 0.0f;
        float* pin[2] = { in[0], in[1] };
        float* pout[2] = { out[0], out[1] };
        rig.dsp->processReplacing(pin, b % 2 ? pin : pout, n, 0);
        rig.dsp->ClearAllEvents();
        for (const float* ch : b % 2 ? pin : pout)
            for (long i = 0; i < n; ++i) {
                h ^= std::bit_cast<uint32_t>(ch[i]);
                h *= 1099511628211ull;
            }
    }
    return h;
}

}  // namespace

TEST(FxChecksum, ChangesInsideBlocksRenderExactlyAsBefore)
{
    struct Pin {
        int type;
        uint64_t sum;
    };
    static const Pin kPins[] = {
        { 7, 0x304cba430cf572ceull },  { 8, 0x3a03e4e1c60e6e0aull },  { 9, 0x7364a25548563d3bull },
        { 10, 0x501dc6c3bc81d692ull }, { 11, 0xaa3c4cb086c18b36ull }, { 12, 0xebbbfdf4d1316956ull },
        { 13, 0x452b8f50692fe17aull }, { 14, 0x429c7c54b2bac82dull }, { 15, 0xc560913e334a5e26ull },
        { 24, 0x1c54ecf6dfe4664full }, { 30, 0x410ed667eac84b74ull }, { 31, 0x3ad4e1994746263dull },
    };
    const bool print = std::getenv("N6VX_PRINT_CHECKSUMS") != nullptr;
    for (const Pin& p : kPins) {
        const uint64_t sum = ChangesInsideBlocksChecksum(p.type);
        if (print) std::printf("        { %d, 0x%016llxull },\n", p.type, static_cast<unsigned long long>(sum));
        EXPECT_EQ(sum, p.sum) << "type " << p.type;
    }
}

TEST(FxChecksum, EveryTypeRendersExactlyAsBefore)
{
    struct Pin {
        int type;
        uint64_t sum;
    };
    static const Pin kPins[] = {
        { 7, 0x44029e6644342c9cull },
        { 8, 0x4d05b2517b2a7bbdull },
        { 9, 0x91fe8dc78c01b3dbull },
        { 10, 0xfd9fc089639ee449ull },
        { 11, 0xd257ed862b0ba958ull },
        { 14, 0xcc041f8463fb0a4dull },
        { 15, 0xa1aa25400ee61c06ull },
        { 22, 0x2b5ef34f657f5211ull },
        { 24, 0x3108d985306b715cull },
        { 25, 0x563ea657e114c202ull },
        { 26, 0x3059dc1884e8cb2full },
        { 27, 0x2db3a5bc3e04876dull },
        { 28, 0x40ed850f7f27fa0cull },
        { 29, 0xe7fec2726d834accull },
        { 30, 0x41c13f2680e5707aull },
        { 31, 0x6441d4ceb75b59b3ull },
        { 12, 0x399a0c836cbb4f1full },
        { 13, 0x30ce6eff08c10081ull },
        { 16, 0xa90d4595a80c59acull },
        { 17, 0xf5e875ae7b8de533ull },
        { 18, 0xd619dd75ebd8d369ull },
        { 19, 0x9fff16f0c2a53fd1ull },
        { 20, 0x3397e183099d03c7ull },
        { 21, 0xb25d552b2ca6a9c3ull },
        { 23, 0x1e4589a724727d65ull },
        { 32, 0x1b318c4bf2363c4full },
        { 33, 0x5ea7c670d1eccaefull },
        { 34, 0x89e80ad61fb70acaull },
    };
    const bool print = std::getenv("N6VX_PRINT_CHECKSUMS") != nullptr;
    // The faster forms differ from the scalar routines only where they exist;
    // one vector route (the widest) stands for them.
    const std::vector<fxtest::Route> all = fxtest::Routes();
    for (const fxtest::Route& route : { all.front(), all.back() }) {
        fxtest::RouteScope scope(route);
        for (const Pin& p : kPins) {
            const uint64_t sum = RenderChecksum(p.type);
            if (print) std::printf("        { %d, 0x%016llxull },\n", p.type, static_cast<unsigned long long>(sum));
            EXPECT_EQ(sum, p.sum) << route.name << " type " << p.type;
        }
    }
}
