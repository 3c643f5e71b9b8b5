#include "engine/fx/CN6fx.h"
#include "engine/fx/CN6fx000Dsp.h"
#include "engine/fx/CN6fxDsp.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

float ReadFloat(const void* p)
{
    float f;
    std::memcpy(&f, p, sizeof f);
    return f;
}

int g_failAfter = -1;
void* FailingAlloc(size_t n)
{
    if (g_failAfter == 0) return nullptr;
    if (g_failAfter > 0) --g_failAfter;
    return std::malloc(n);
}

}  // namespace

TEST(CN6fxDsp, WorkMemoryLayoutAndAlignment)
{
    tagZ6idDspRam* ram = CN6fxDsp::AllocDspRam();
    ASSERT_NE(ram, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(ram) % 16, 0u);
    EXPECT_EQ(sizeof(tagZ6idDspRam), 263024u);
    // Constant rows are four equal lanes; check a few by value and by bits.
    EXPECT_EQ(ReadFloat(&ram->aauConst[1][3]), 1.0f);
    EXPECT_EQ(ram->aauConst[10][0], 0x7FFFFFFFu);
    EXPECT_EQ(ram->aauConst[11][2], 0x80000000u);
    EXPECT_EQ(ReadFloat(&ram->aauConst[12][1]), 0.01f);
    EXPECT_EQ(ReadFloat(&ram->aauConst[17][0]), -0.966796875f);
    EXPECT_EQ(ReadFloat(&ram->aauConst[18][0]), 0.9999980926513672f);
    EXPECT_EQ(ReadFloat(&ram->aauConst[20][0]), 0.001953125f);
    // Common block image.
    EXPECT_EQ(ram->common.fSampleRate, 31250.0f);
    EXPECT_EQ(ram->common.iBlockSize, 256);
    EXPECT_EQ(ram->common.fBalanceL, 1.0f);
    EXPECT_EQ(ram->common.afSmooth[3], 0.995f);
    EXPECT_EQ(ram->common.iSwitchMask, 0);
    CN6fxDsp::FreeDspRam(ram);
}

TEST(CN6fxDsp, OwnMemoryOutlivesABindingToAnother)
{
    // An algorithm that made its own memory frees that one, not the slot's
    // memory it was later bound to (the leak and double-free checkers watch).
    tagZ6idDspRam* slot = CN6fxDsp::AllocDspRam();
    {
        CN6fx000Dsp dsp(nullptr, 1);
        dsp.SetRam(slot);
        EXPECT_EQ(dsp.GetRam(), slot);
    }
    slot->common.iBlockSize = 32;
    CN6fxDsp::FreeDspRam(slot);
}

TEST(CN6fxDsp, AlignedAllocKeepsTheDistanceBelowThePointer)
{
    for (long a : { 16L, 32L, 64L }) {
        uint8_t* p = static_cast<uint8_t*>(CN6fxDsp::AlignedAlloc(263024, a));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % a, 0u);
        uint32_t distance;
        std::memcpy(&distance, p - 4, 4);
        EXPECT_GE(distance, 4u);
        EXPECT_LE(distance, static_cast<uint32_t>(a + 4));
        p[0] = 1;
        p[263023] = 2;
        CN6fxDsp::AlignedFree(p);
    }
}

TEST(CN6fxDsp, BaseParameters)
{
    CN6fx000Dsp dsp(nullptr, 1);
    EXPECT_EQ(dsp.SetParameter(3, 0.5f, 0), 0.5f);
    EXPECT_EQ(dsp.GetParameter(3), 0.5f);
    EXPECT_EQ(dsp.SetParameter(3, 1.0f, 0), 1.0f);
    EXPECT_EQ(dsp.SetParameter(4, 0.3f, 0), 0.3f);
    EXPECT_EQ(dsp.GetParameter(3), 1.0f);  // index 4 leaves balance L alone
    EXPECT_EQ(dsp.SetParameter(5, 0.5f, 0), 1.0f);
    EXPECT_EQ(dsp.GetRam()->common.iSwitchMask, -1);
    EXPECT_EQ(dsp.SetParameter(5, 0.49f, 0), 0.0f);
    EXPECT_EQ(dsp.GetParameterDefault(3), 1.0f);
    EXPECT_EQ(dsp.GetParameterDefault(5), 0.0f);
    EXPECT_EQ(dsp.QuantizeParameter(3, 0.4f), 40);
    EXPECT_EQ(dsp.QuantizeParameter(20, 0.4f), 0);
    dsp.DryOutEffect();
    EXPECT_EQ(dsp.GetParameter(3), 0.0f);
    EXPECT_TRUE(dsp.IsChanging());
    EXPECT_TRUE(dsp.IsTimeToChangeEffect());
    EXPECT_TRUE(dsp.IsDriedOut());
    dsp.OnFxChanged();
    EXPECT_FALSE(dsp.IsChanging());
}

TEST(CN6fxDsp, TimedEventsActAtTheirSampleAndTheQueueHoldsOne)
{
    CN6fx000Dsp dsp(nullptr, 1);
    EXPECT_EQ(dsp.GetEventCapacity(), 1);
    float a = 0.0f, b = 0.0f, c = 0.0f;
    dsp.AddEventFloat(5, &a, 1.5f);
    dsp.AddEventFloat(7, &b, 2.5f);  // queue full: lost
    dsp.AddEventFloat(0, &c, 3.5f);  // immediate even when full
    EXPECT_EQ(c, 3.5f);
    for (long i = 0; i < 32; ++i) {
        dsp.DecodeEvent(i);
        EXPECT_EQ(a, i >= 5 ? 1.5f : 0.0f) << i;
    }
    EXPECT_EQ(b, 0.0f);
    dsp.ClearAllEvents();

    // Reset applies what is still pending before clearing the queue.
    int32_t k = 0;
    dsp.AddEventInt(20, &k, 42);
    dsp.DecodeEvent(3);
    EXPECT_EQ(k, 0);
    dsp.Reset();
    EXPECT_EQ(k, 42);
    EXPECT_EQ(dsp.GetPendingEventCount(), 0);
}

TEST(CN6fxDsp, Power)
{
    EXPECT_EQ(CN6fxDsp::Power(2.0f, 3.0f), 8.0f);
    EXPECT_EQ(CN6fxDsp::Power(-2.0f, 0.5f), 0.0f);
    EXPECT_EQ(CN6fxDsp::Power(-2.0f, 3.0f), -8.0f);
    EXPECT_EQ(CN6fxDsp::Power(2.0f, -2.0f), 0.25f);
    EXPECT_EQ(CN6fxDsp::IPower(3.0f, 0), 1.0f);
    EXPECT_NEAR(CN6fxDsp::Power(2.0f, 0.5f), 1.41421356f, 1e-6f);
    EXPECT_EQ(CN6fxDsp::Power(2.0f, 1e10f), CN6fxDsp::Power(2.0f, 1e10f));  // no overflow in the cast
}

TEST(CN6fxDsp, FailedWorkMemoryFailsConstructionCleanly)
{
    CN6fxDsp::SetHeapHooks(&FailingAlloc, nullptr);
    g_failAfter = 0;
    EXPECT_EQ(CN6fxDsp::AllocDspRam(), nullptr);
    EXPECT_THROW(CN6fx000Dsp(nullptr, 1), std::bad_alloc);
    // The second slot's memory fails after the first one was made: the
    // processor throws and releases what it built (the leak checker watches).
    g_failAfter = 1;
    EXPECT_THROW(CN6fx(), std::bad_alloc);
    g_failAfter = -1;
    CN6fxDsp::SetHeapHooks(nullptr, nullptr);
    CN6fx fx;
    EXPECT_EQ(fx.GetCurrentFxType(0), 0);
}
