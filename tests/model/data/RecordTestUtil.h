// Helpers for the record tests: a table of field cases, each of which writes
// one field through its accessor into a zeroed record and names the exact
// bytes that must change (every other byte must stay zero) and the value the
// getter must then return.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace n6rectest {

template <class R>
struct FieldCase {
    std::string name;
    std::function<void(R&)> set;
    std::function<long(const R&)> get;
    long value;
    std::size_t ofs;
    std::vector<uint8_t> bytes;
};

// Index of the first byte where a and b differ, or n when they agree.
inline std::size_t FirstDiff(const uint8_t* a, const uint8_t* b, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return i;
    return n;
}

template <class R>
::testing::AssertionResult SameBytes(const R& got, const R& want)
{
    const std::size_t i = FirstDiff(got.b, want.b, sizeof(R));
    if (i == sizeof(R))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "byte " << i << " is " << int(got.b[i]) << ", expected "
                                         << int(want.b[i]);
}

template <class R>
void CheckFieldCases(const std::vector<FieldCase<R>>& cases)
{
    for (const FieldCase<R>& c : cases) {
        SCOPED_TRACE(c.name);
        auto rec = std::make_unique<R>();
        std::memset(rec->b, 0, sizeof(R));
        c.set(*rec);
        auto want = std::make_unique<R>();
        std::memset(want->b, 0, sizeof(R));
        ASSERT_LE(c.ofs + c.bytes.size(), sizeof(R));
        std::memcpy(want->b + c.ofs, c.bytes.data(), c.bytes.size());
        EXPECT_TRUE(SameBytes(*rec, *want));
        EXPECT_EQ(c.get(*rec), c.value);
    }
}

template <class R>
std::unique_ptr<R> ZeroRecord()
{
    auto r = std::make_unique<R>();
    std::memset(r->b, 0, sizeof(R));
    return r;
}

}  // namespace n6rectest
