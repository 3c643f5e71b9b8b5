#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/CWynZeroPages.h"
#include "tests/support/ResidentPages.h"

namespace {

TEST(ZeroPages, ZerosThatCostNothingUntilTouchedAndKeepTheirContents)
{
    constexpr size_t kBytes = 1 << 20;
    uint8_t* p = static_cast<uint8_t*>(CWynZeroPages::Allocate(kBytes));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 4096, 0u);
    EXPECT_EQ(n6test::ResidentPages(p, kBytes).resident, 0u) << "nothing present before a write";

    // A write brings in its page alone.
    p[5000] = 7;
    EXPECT_EQ(n6test::ResidentPages(p, kBytes).resident, 1u);

    // Touching a stretch that starts and ends inside pages brings in every
    // page it reaches, and changes no byte.
    CWynZeroPages::Touch(p + 4097, 3 * 4096);
    EXPECT_EQ(n6test::ResidentPages(p + 4096, 4 * 4096).resident, 4u);
    EXPECT_EQ(n6test::ResidentPages(p, kBytes).resident, 4u);
    EXPECT_EQ(p[5000], 7);
    CWynZeroPages::Touch(p, kBytes);
    const n6test::PageCount all = n6test::ResidentPages(p, kBytes);
    EXPECT_EQ(all.resident, all.total);
    size_t nonZero = 0;
    for (size_t i = 0; i < kBytes; ++i) nonZero += p[i] != 0;
    EXPECT_EQ(nonZero, 1u);
    EXPECT_EQ(p[5000], 7);
    CWynZeroPages::Release(p, kBytes);
}

}  // namespace
