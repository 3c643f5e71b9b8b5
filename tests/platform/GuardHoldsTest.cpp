// The model's guard as the user interface uses it: which work steps outside
// a UI hold and which keeps the lock, modal loops letting go whatever the
// depth, work deferred until the lock is let go, and the hold meter. Each
// case asks another thread whether it can take the guard at the moment that
// matters, as the audio thread would.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/CWynCriticalSection.h"
#include "platform/CWynGuard.h"

namespace {

// Whether another thread takes the guard within a moment.
bool OtherThreadGetsIn(CWynGuard& guard) {
    std::atomic<bool> in{false};
    std::thread other([&] {
        guard.Lock();
        in = true;
        guard.Unlock();
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (!in.load() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
    const bool got = in.load();
    if (!got) {
        // Let it through so that it can end.
        CWynGuard::Released letGo;
        other.join();
    } else {
        other.join();
    }
    return got;
}

TEST(GuardHolds, DepthAndOwnerFollowTheHolder) {
    CWynGuard guard;
    EXPECT_FALSE(guard.IsHeldByCurrentThread());
    EXPECT_EQ(guard.GetDepth(), 0);
    {
        CWynGuard::Locker outer(guard), inner(guard);
        EXPECT_TRUE(guard.IsHeldByCurrentThread());
        EXPECT_EQ(guard.GetDepth(), 2);
        std::thread([&] {
            EXPECT_FALSE(guard.IsHeldByCurrentThread());
            EXPECT_EQ(guard.GetDepth(), 0);
        }).join();
    }
    EXPECT_EQ(guard.GetDepth(), 0);
}

// Where a step outside happens: only a UI hold that took the guard from
// nobody, at its own depth, outside any pin.
TEST(GuardHolds, StepOutLetsGoOnlyAtTheUiHoldsOwnDepth) {
    struct Case {
        const char* name;
        bool uiHold;          // a UI hold around the step
        bool heldBefore;      // the guard already held when the UI hold began
        bool innerLocker;     // the model's own hold inside the UI hold
        bool pinned;
        bool stepsOut;
        // Another section taken before the UI hold (as the UI lock is), or
        // inside it (as a listener list's lock is around its calls).
        bool sectionBefore = false;
        bool sectionInside = false;
    };
    const Case cases[] = {
        {"a UI hold alone", true, false, false, false, true},
        {"a plain locker", false, true, false, false, false},
        {"a UI hold inside a model hold", true, true, false, false, false},
        {"the model's own hold inside a UI hold", true, false, true, false, false},
        {"a pinned stretch", true, false, false, true, false},
        {"a UI hold inside another section", true, false, false, false, true, true, false},
        {"another section taken inside the UI hold", true, false, false, false, false, false, true},
        {"a section held before taken again inside", true, false, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWynGuard guard;
        CWynCriticalSection other;
        if (c.sectionBefore) other.Lock();
        std::unique_ptr<CWynGuard::Locker> before(c.heldBefore ? new CWynGuard::Locker(guard) : nullptr);
        std::unique_ptr<CWynGuard::UiHold> ui(c.uiHold ? new CWynGuard::UiHold(&guard) : nullptr);
        std::unique_ptr<CWynGuard::Locker> inner(c.innerLocker ? new CWynGuard::Locker(guard) : nullptr);
        std::unique_ptr<CWynGuard::Pin> pin(c.pinned ? new CWynGuard::Pin() : nullptr);
        if (c.sectionInside) other.Lock();
        const int depth = guard.GetDepth();
        {
            CWynGuard::StepOut outside;
            EXPECT_EQ(!guard.IsHeldByCurrentThread(), c.stepsOut);
            if (c.stepsOut) {
                EXPECT_TRUE(OtherThreadGetsIn(guard));
            }
        }
        EXPECT_EQ(guard.GetDepth(), depth) << "taken back to where it was";
        if (c.sectionInside) other.Unlock();
        pin.reset();
        inner.reset();
        ui.reset();
        before.reset();
        if (c.sectionBefore) other.Unlock();
    }
}

// A short piece of work keeps a fresh hold, so that text drawn glyph by
// glyph does not hand the lock over per glyph; once the hold has lasted its
// slice, the next piece lets go.
TEST(GuardHolds, ShortWorkStepsOutOnlyOnceTheHoldHasLastedItsSlice) {
    CWynGuard guard;
    CWynGuard::UiHold ui(&guard);
    {
        CWynGuard::StepOut none(CWynGuard::Work::kNone);
        EXPECT_TRUE(guard.IsHeldByCurrentThread());
    }
    {
        CWynGuard::StepOut fresh(CWynGuard::Work::kShort);
        EXPECT_TRUE(guard.IsHeldByCurrentThread()) << "a fresh hold keeps short work";
    }
    std::this_thread::sleep_for(std::chrono::nanoseconds(2 * CWynGuard::kSliceNs));
    {
        CWynGuard::StepOut late(CWynGuard::Work::kShort);
        EXPECT_FALSE(guard.IsHeldByCurrentThread()) << "the slice is over";
    }
    {
        CWynGuard::StepOut again(CWynGuard::Work::kShort);
        EXPECT_TRUE(guard.IsHeldByCurrentThread()) << "taken back: a new slice began";
    }
}

TEST(GuardHolds, ReleasedLetsGoOfEveryDepthAndTakesItBack) {
    CWynGuard first, second;
    CWynGuard::Locker a(first), b(first), c(second);
    {
        CWynGuard::Released modal;
        EXPECT_TRUE(modal.Any());
        EXPECT_FALSE(first.IsHeldByCurrentThread());
        EXPECT_FALSE(second.IsHeldByCurrentThread());
        EXPECT_TRUE(OtherThreadGetsIn(first));
        EXPECT_TRUE(OtherThreadGetsIn(second));
    }
    EXPECT_EQ(first.GetDepth(), 2);
    EXPECT_EQ(second.GetDepth(), 1);
    std::thread([] {
        CWynGuard::Released none;
        EXPECT_FALSE(none.Any());
    }).join();
}

std::atomic<int> g_holds{0};
std::atomic<int64_t> g_longest{0};
void CountHold(const CWynGuard*, int64_t, int64_t heldNs) {
    ++g_holds;
    if (heldNs > g_longest.load()) g_longest = heldNs;
}

TEST(GuardHolds, TheMeterReportsOutermostHoldsOnlyWhileObserved) {
    CWynGuard guard;
    g_holds = 0;
    guard.Lock();
    guard.Unlock();
    EXPECT_EQ(g_holds.load(), 0);
    CWynGuard::SetHoldObserver(CountHold);
    {
        CWynGuard::Locker outer(guard), inner(guard);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    CWynGuard::SetHoldObserver(nullptr);
    EXPECT_EQ(g_holds.load(), 1);
    EXPECT_GE(g_longest.load(), 2000000);
}

}  // namespace
