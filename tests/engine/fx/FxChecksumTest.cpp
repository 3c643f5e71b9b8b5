// The exact output of the chorus, phaser, tremolo, equalizer, overdrive,
// exciter, delay/phaser, delay/tremolo and compressor types, pinned by a
// checksum over every sample's bits: noise in, parameter changes landing
// inside blocks, then the tail. Work on their speed must leave these numbers
// as they are.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "tests/engine/fx/FxRig.h"

namespace {

using fxtest::FxRig;

// 64-bit FNV-1a over the bits of both channels, sample by sample.
uint64_t RenderChecksum(int type)
{
    FxRig rig(type);
    rig.Wet(70, 80);
    struct Change {
        int block, p, offset;
        bool max;
    };
    static const Change kChanges[] = {
        { 30, 0, 5, true }, { 60, 1, 11, true }, { 90, 2, 0, true }, { 120, 3, 31, true }, { 150, 4, 1, true },
        { 180, 5, 16, false }, { 210, 6, 3, true }, { 240, 7, 7, false }, { 270, 0, 9, false },
    };
    constexpr int kNoiseBlocks = 320;
    constexpr int kBlocks = 1200;
    std::vector<float> L(32), R(32);
    uint32_t seed = 777u + static_cast<uint32_t>(type);
    uint64_t h = 1469598103934665603ull;
    for (int b = 0; b < kBlocks; ++b) {
        for (const Change& c : kChanges)
            if (c.block == b) rig.Set(c.p, c.max ? rig.Setting(c.p).iMax : rig.Setting(c.p).iMin, c.offset);
        for (int i = 0; i < 32; ++i) {
            seed = seed * 1664525u + 1013904223u;
            L[i] = b < kNoiseBlocks ? (static_cast<int32_t>(seed) >> 8) * (0.5f / 8388608.0f) : 0.0f;
            seed = seed * 1664525u + 1013904223u;
            R[i] = b < kNoiseBlocks ? (static_cast<int32_t>(seed) >> 8) * (0.5f / 8388608.0f) : 0.0f;
        }
        rig.Run(L, R);
        for (int i = 0; i < 32; ++i) {
            h ^= std::bit_cast<uint32_t>(L[i]);
            h *= 1099511628211ull;
            h ^= std::bit_cast<uint32_t>(R[i]);
            h *= 1099511628211ull;
        }
    }
    return h;
}

}  // namespace

TEST(FxChecksum, EveryTypeRendersExactlyAsBefore)
{
    static const struct { int type; uint64_t sum; } kExpected[] = {
        { 12, 0x76046886f520fb31ull }, { 13, 0xaa865c2978fb5728ull }, { 16, 0x13ac63356140a072ull },
        { 17, 0x51d4cbce32357fa0ull }, { 18, 0x3d1a1cb66779feebull }, { 19, 0xfffb70271a0ad0edull },
        { 20, 0x91381ee62150b49full }, { 21, 0xf2ce686dff056f46ull }, { 23, 0xc534d95786fbe9c3ull },
        { 32, 0x9a5a300ca42e3fdbull }, { 33, 0x45fd386629f14a6bull }, { 34, 0xba98d4c8ee49a8eeull },
    };
    for (const auto& c : kExpected) {
        const uint64_t got = RenderChecksum(c.type);
        EXPECT_EQ(got, c.sum) << "type " << c.type << std::hex << " got 0x" << got;
    }
}
