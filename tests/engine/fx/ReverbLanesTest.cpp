// Reverbs run side by side in vector lanes give, block by block, the bits
// their scalar routine gives each of them alone (tolerance: none): output,
// zapped input and every byte of the work memory they leave, across
// parameter changes inside blocks, blocks of other lengths, groups of one to
// eight, both channel pairs and the wrap of every delay line.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/fx/CN6fxREVDsp.h"
#include "tests/engine/fx/FxRoutes.h"
#include "tests/engine/fx/MakeReverb.h"

namespace {

using fxtest::MakeReverb;

// One reverb set up twice alike: `dsp[0]` runs in lanes, `dsp[1]` through
// the scalar routine.
struct Twin {
    Twin(int type, int preDelay, int wet, bool on, int channel) : channel(channel)
    {
        for (int t = 0; t < 2; ++t) {
            ram[t] = CN6fxDsp::AllocDspRam();
            dsp[t] = MakeReverb(type, ram[t]);
            dsp[t]->SetRam(ram[t]);
            dsp[t]->Reset();
            dsp[t]->OnFxChanged();
            for (int i = 3; i < 28; ++i) dsp[t]->SetParameter(i, dsp[t]->GetParameterDefault(i), 0);
            dsp[t]->SetParameter(5, on ? 1.0f : 0.0f, 0);
            dsp[t]->SetParameter(3, dsp[t]->RegulateParameter(3, wet), 0);
            Set(t, 3, preDelay, 0);
            Set(t, 0, 90, 0);
        }
    }
    ~Twin()
    {
        for (int t = 0; t < 2; ++t) {
            dsp[t].reset();
            CN6fxDsp::FreeDspRam(ram[t]);
        }
    }
    void Set(int t, int p, int value, int offset)
    {
        dsp[t]->SetParameter(20 + p, dsp[t]->RegulateParameter(20 + p, value), offset);
    }

    int channel;
    tagZ6idDspRam* ram[2] = {};
    std::unique_ptr<CN6fxDsp> dsp[2];
    float buf[2][4][32] = {};
    float* ch[2][4] = { { buf[0][0], buf[0][1], buf[0][2], buf[0][3] },
                        { buf[1][0], buf[1][1], buf[1][2], buf[1][3] } };
};

bool SameBits(float a, float b)
{
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b) || (std::isnan(a) && std::isnan(b));
}

void RunSideBySide(const fxtest::Route& route)
{
    fxtest::RouteScope scope(route);
    // Types, pre-delays (0 reads the block's own newest entries), balances,
    // switch, channel pair.
    std::vector<std::unique_ptr<Twin>> twins;
    twins.push_back(std::make_unique<Twin>(1, 0, 60, true, 0));
    twins.push_back(std::make_unique<Twin>(2, 30, 100, true, 2));
    twins.push_back(std::make_unique<Twin>(3, 0, 40, true, 0));
    twins.push_back(std::make_unique<Twin>(4, 200, 50, true, 2));
    twins.push_back(std::make_unique<Twin>(5, 7, 70, false, 0));
    twins.push_back(std::make_unique<Twin>(6, 120, 30, true, 0));
    twins.push_back(std::make_unique<Twin>(3, 50, 100, true, 2));
    twins.push_back(std::make_unique<Twin>(1, 1, 20, true, 0));
    const int count = static_cast<int>(twins.size());

    // Block lengths in turn: most are whole engine blocks; 7 takes the scalar
    // routine inside a group, lengths that are not whole vectors of the wider
    // forms take the narrower ones.
    static const long kFrames[] = { 32, 32, 16, 32, 8, 32, 4, 32, 12, 32, 7, 32, 20, 32, 24 };
    constexpr int kBlocks = 900;     // past the wrap of every line
    constexpr int kNoiseBlocks = 300;
    uint32_t seed = 99;
    for (int b = 0; b < kBlocks; ++b) {
        const long n = kFrames[b % (sizeof kFrames / sizeof kFrames[0])];
        // Parameter changes: at once, and inside the block (that reverb then
        // takes the scalar routine for the block).
        for (int k = 0; k < count; ++k) {
            if (b % 97 == 13 * k % 97)
                for (int t = 0; t < 2; ++t) twins[k]->Set(t, 2, (b + k) % 100, 0);
            if (b % 61 == 7 * k % 61)
                for (int t = 0; t < 2; ++t) twins[k]->Set(t, 6, (b % 25) - 12, static_cast<int>(n / 2));
        }
        for (auto& tw : twins)
            for (long i = 0; i < n; ++i)
                for (int c = tw->channel; c < tw->channel + 2; ++c) {
                    seed = seed * 1664525u + 1013904223u;
                    float x = b < kNoiseBlocks ? (static_cast<int32_t>(seed) >> 8) * (0.5f / 8388608.0f) : 0.0f;
                    if ((seed >> 24) == 7) x = 3e-10f;  // below 2^-31: zapped
                    tw->buf[0][c][i] = tw->buf[1][c][i] = x;
                }

        // The first `group` reverbs run together, the others each alone.
        const int group = 1 + b % count;
        std::vector<tagN6fxJob> jobs;
        for (int k = 0; k < group; ++k)
            jobs.push_back({ twins[k]->dsp[0].get(), twins[k]->ch[0], twins[k]->ch[0], n, twins[k]->channel });
        CN6fxDsp::ProcessJobs(jobs.data(), group);
        for (int k = group; k < count; ++k)
            twins[k]->dsp[0]->processReplacing(twins[k]->ch[0], twins[k]->ch[0], n, twins[k]->channel);
        for (auto& tw : twins) {
            static_cast<CN6fxREVDsp*>(tw->dsp[1].get())->processReplacingCPP(tw->ch[1], tw->ch[1], n, tw->channel);
            for (int t = 0; t < 2; ++t) tw->dsp[t]->ClearAllEvents();
        }

        for (int k = 0; k < count; ++k)
            for (int c = 0; c < 4; ++c)
                for (long i = 0; i < n; ++i)
                    ASSERT_TRUE(SameBits(twins[k]->buf[0][c][i], twins[k]->buf[1][c][i]))
                        << route.name << " block " << b << " reverb " << k << " channel " << c << " frame " << i
                        << ": " << twins[k]->buf[0][c][i] << " vs " << twins[k]->buf[1][c][i];
    }
    for (int k = 0; k < count; ++k)
        EXPECT_EQ(std::memcmp(twins[k]->ram[0], twins[k]->ram[1], sizeof(tagZ6idDspRam)), 0)
            << route.name << " reverb " << k << ": the work memories differ";
}

TEST(ReverbLanes, SideBySideBlocksAreTheScalarRoutinesBits)
{
    for (const fxtest::Route& route : fxtest::Routes())
        if (!route.reference) RunSideBySide(route);
}

// A NaN or an infinity in the input ruins a reverb's state either way; the
// lanes ruin it the same way, and leave their neighbours alone.
TEST(ReverbLanes, NonFiniteInputSpoilsOnlyItsOwnLane)
{
    for (const fxtest::Route& route : fxtest::Routes()) {
        if (route.reference) continue;
        fxtest::RouteScope scope(route);
        Twin bad(1, 0, 60, true, 0);
        Twin good(4, 0, 60, true, 0);
        for (int b = 0; b < 40; ++b) {
            for (Twin* tw : { &bad, &good })
                for (int i = 0; i < 32; ++i)
                    for (int c = 0; c < 2; ++c) tw->buf[0][c][i] = tw->buf[1][c][i] = 0.25f * std::sin(0.1f * (32 * b + i));
            if (b == 3) bad.buf[0][0][5] = bad.buf[1][0][5] = std::nanf("");
            if (b == 9) bad.buf[0][1][17] = bad.buf[1][1][17] = INFINITY;
            const tagN6fxJob jobs[2] = { { bad.dsp[0].get(), bad.ch[0], bad.ch[0], 32, 0 },
                                         { good.dsp[0].get(), good.ch[0], good.ch[0], 32, 0 } };
            CN6fxDsp::ProcessJobs(jobs, 2);
            for (Twin* tw : { &bad, &good })
                static_cast<CN6fxREVDsp*>(tw->dsp[1].get())->processReplacingCPP(tw->ch[1], tw->ch[1], 32, 0);
            for (Twin* tw : { &bad, &good })
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < 32; ++i)
                        ASSERT_TRUE(SameBits(tw->buf[0][c][i], tw->buf[1][c][i]))
                            << route.name << " block " << b << " frame " << i;
            for (int i = 0; i < 32; ++i) ASSERT_TRUE(std::isfinite(good.buf[0][0][i]));
        }
    }
}

}  // namespace
