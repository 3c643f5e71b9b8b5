// Processors run as one batch, with the faster forms (reverbs side by side
// in vector lanes, the block-wise distortion, the bypass at rest), give what
// each gives alone on the scalar routines, bit for bit (tolerance: none), for
// every effect type, in each routing, with processing switched off and on,
// a type change and parameter edits on the way.

#include "engine/fx/CN6fx.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "tests/engine/fx/FxRoutes.h"

namespace {

constexpr int kProcessors = 4;  // routings 0, 2, 1 and 2 again (the insert of a drum program is 0)

struct Rack {
    std::unique_ptr<CN6fx> fx[kProcessors];
    float in[kProcessors][4][32] = {};
    float out[kProcessors][4][32] = {};
    float* pin[kProcessors][4];
    float* pout[kProcessors][4];

    explicit Rack(int type)
    {
        static const int kRouting[kProcessors] = { 0, 2, 1, 2 };
        for (int p = 0; p < kProcessors; ++p) {
            fx[p] = std::make_unique<CN6fx>();
            CN6fx& f = *fx[p];
            f.SetParameter(2, 8, kRouting[p], 0);
            f.SetParameter(2, 0, type, 0);
            f.SetParameter(2, 1, p == 3 ? (type + 7) % 35 : type, 0);
            f.SetParameter(2, 6, 139 + 25 * p, 0);
            f.SetParameter(2, 7, 209 - 30 * p, 0);
            for (int c = 0; c < 4; ++c) {
                pin[p][c] = in[p][c];
                pout[p][c] = out[p][c];
            }
        }
    }
    // Effect parameter `index` of both slots of every processor.
    void Set(int index, int value)
    {
        for (auto& f : fx)
            for (int slot = 0; slot < 2; ++slot) f->SetParameter(slot, index, value, 0);
    }
};

bool SameBits(float a, float b)
{
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

}  // namespace

TEST(CN6fxBatch, EveryTypeInABatchGivesTheScalarRoutinesBitsAlone)
{
    const std::vector<fxtest::Route> routes = fxtest::Routes();
    const fxtest::Route& scalar = routes.front();
    const fxtest::Route& fastest = routes.back();
    constexpr int kBlocks = 240;
    for (int type = 0; type < CN6fx::kTypeCount; ++type) {
        SCOPED_TRACE(type);
        Rack batch(type), alone(type);
        uint32_t seed = 4242u + static_cast<uint32_t>(type);
        for (int b = 0; b < kBlocks; ++b) {
            // Switched on and half wet after the type change; an edit of
            // every type parameter; a second type change in the last slot.
            if (b == 3)
                for (Rack* r : { &batch, &alone }) {
                    r->Set(5, 1);
                    r->Set(3, 50);
                    r->Set(4, 50);
                }
            if (b == 40)
                for (Rack* r : { &batch, &alone })
                    for (int p = 20; p < 28; ++p) r->Set(p, 3 * b + p);
            if (b == 90)
                for (Rack* r : { &batch, &alone }) r->fx[kProcessors - 1]->SetParameter(2, 0, (type + 1) % 35, 0);
            // Noise, with stretches of silence and of processing switched off.
            const bool quiet = b >= 60 && b < 75;
            int processing[kProcessors];
            for (int p = 0; p < kProcessors; ++p) {
                processing[p] = (b >= 200 && b < 230 && p != 1) ? 0 : 1;
                for (int c = 0; c < 4; ++c)
                    for (int i = 0; i < 32; ++i) {
                        seed = seed * 1664525u + 1013904223u;
                        const float x = quiet ? 0.0f : (static_cast<int32_t>(seed) >> 8) * (0.4f / 8388608.0f);
                        batch.in[p][c][i] = alone.in[p][c][i] = x;
                    }
            }
            // What a host leaves in the bypassed outputs.
            for (int p = 0; p < kProcessors; ++p)
                for (int c = 0; c < 4; ++c)
                    for (int i = 0; i < 32; ++i) batch.out[p][c][i] = alone.out[p][c][i] = 0.25f;
            {
                fxtest::RouteScope route(fastest);
                CN6fx* fx[kProcessors];
                float** in[kProcessors];
                float** out[kProcessors];
                for (int p = 0; p < kProcessors; ++p) {
                    fx[p] = batch.fx[p].get();
                    in[p] = batch.pin[p];
                    out[p] = batch.pout[p];
                }
                CN6fx::ProcessBatch(fx, in, out, processing, kProcessors, 32);
            }
            {
                fxtest::RouteScope route(scalar);
                for (int p = 0; p < kProcessors; ++p)
                    alone.fx[p]->processReplacing(alone.pin[p], alone.pout[p], 32, processing[p]);
            }
            for (int p = 0; p < kProcessors; ++p) {
                for (int c = 0; c < 4; ++c)
                    for (int i = 0; i < 32; ++i) {
                        ASSERT_TRUE(SameBits(batch.out[p][c][i], alone.out[p][c][i]))
                            << "block " << b << " processor " << p << " channel " << c << " frame " << i << ": "
                            << batch.out[p][c][i] << " vs " << alone.out[p][c][i];
                        ASSERT_TRUE(SameBits(batch.in[p][c][i], alone.in[p][c][i]));
                    }
                for (int pair = 0; pair < 2; ++pair)
                    ASSERT_EQ(batch.fx[p]->IsFxBusActivated(pair), alone.fx[p]->IsFxBusActivated(pair));
            }
        }
        // The bypass at rest took the blocks with processing off (the
        // scalar route never takes it).
        for (int p : { 0, 2, 3 }) EXPECT_GT(batch.fx[p]->GetRestBlocks(), 20) << p;
        EXPECT_EQ(alone.fx[0]->GetRestBlocks(), 0);
    }
}
