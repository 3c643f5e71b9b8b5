// The reverbs' exact output, pinned by a checksum over every sample's bits:
// noise in, parameter changes landing inside blocks, then the tail down to
// silence. Work on the reverb's speed must leave these numbers as they are:
// the scalar routine and the vector forms alike (tolerance: none).

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>

#include "tests/engine/fx/FxRoutes.h"
#include "tests/engine/fx/MakeReverb.h"

namespace {

using fxtest::MakeReverb;

struct Change {
    int block;
    int index;   // algorithm parameter index
    int value;   // integer value, regulated by the algorithm
    int offset;  // sample in the block
};

// 64-bit FNV-1a over the bits of both channels, sample by sample.
uint64_t RenderChecksum(int type, int pair)
{
    tagZ6idDspRam* ram = CN6fxDsp::AllocDspRam();
    std::unique_ptr<CN6fxDsp> dsp = MakeReverb(type, ram);
    dsp->SetRam(ram);
    dsp->Reset();
    dsp->OnFxChanged();
    for (int i = 3; i < 28; ++i) dsp->SetParameter(i, dsp->GetParameterDefault(i), 0);
    dsp->SetParameter(5, 1.0f, 0);
    dsp->SetParameter(3, dsp->RegulateParameter(3, 60), 0);

    static const Change kChanges[] = {
        {40, 20, 90, 5},  {90, 22, 30, 11}, {130, 23, 120, 0}, {170, 24, 80, 31},
        {210, 26, 7, 1},  {250, 27, -9, 16}, {300, 20, 99, 3},  {330, 20, 30, 0},
    };
    constexpr int kNoiseBlocks = 320;  // about a third of a second
    constexpr int kBlocks = 4000;      // long enough for every tail to end

    float buf[4][32] = {};
    float* ch[4] = {buf[0], buf[1], buf[2], buf[3]};
    uint32_t seed = 12345u + static_cast<uint32_t>(type);
    uint64_t h = 1469598103934665603ull;
    for (int b = 0; b < kBlocks; ++b) {
        for (const Change& c : kChanges)
            if (c.block == b) dsp->SetParameter(c.index, dsp->RegulateParameter(c.index, c.value), c.offset);
        for (int i = 0; i < 32; ++i) {
            for (int c = pair; c < pair + 2; ++c) {
                seed = seed * 1664525u + 1013904223u;
                buf[c][i] = b < kNoiseBlocks ? (static_cast<int32_t>(seed) >> 8) * (0.5f / 8388608.0f) : 0.0f;
            }
        }
        dsp->processReplacing(ch, ch, 32, pair);
        dsp->ClearAllEvents();
        for (int c = pair; c < pair + 2; ++c)
            for (int i = 0; i < 32; ++i) {
                h ^= std::bit_cast<uint32_t>(buf[c][i]);
                h *= 1099511628211ull;
            }
    }
    // The tail has ended in exact silence.
    for (int c = pair; c < pair + 2; ++c)
        for (int i = 0; i < 32; ++i) EXPECT_EQ(std::bit_cast<uint32_t>(buf[c][i]), 0u) << type;
    dsp.reset();
    CN6fxDsp::FreeDspRam(ram);
    return h;
}

TEST(ReverbChecksum, EveryTypeRendersExactlyAsBefore)
{
    static const uint64_t kExpected[7] = {
        0,                     0x6a1aa4713264b466ull, 0x08d3840864014a33ull, 0x344cf91d91b9bf4eull,
        0x08601772822c7e7dull, 0x7794f4110f6ebc12ull, 0x3cd225caeae5cbc1ull,
    };
    for (const fxtest::Route& route : fxtest::Routes()) {
        fxtest::RouteScope scope(route);
        for (int type = 1; type <= 6; ++type) {
            const uint64_t first = RenderChecksum(type, 0);
            EXPECT_EQ(first, kExpected[type]) << route.name << " type " << type << std::hex << " got 0x" << first;
            // The second pair of a processor gives the same numbers.
            if (route.reference) {
                EXPECT_EQ(RenderChecksum(type, 2), first) << "type " << type;
            }
        }
    }
}

}  // namespace
