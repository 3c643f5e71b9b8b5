/*
 * Puts several kinds of lock through one shared check: the calling thread takes the lock twice,
 * and a second thread must stay out until both holds are gone. The locks differ in interface, so
 * each is handed over as a pair of callables, and the scoped ones keep their lockers in
 * thread-local pointers. Separate cases cover the mutex's return values when it is used out of
 * order, and a locker's release with and without a guard.
 */
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "platform/CWynCriticalSection.h"
#include "platform/CWynGuard.h"
#include "platform/CWynMutex.h"
#include "platform/CWynUiLock.h"

namespace {

// Both callables run on the test's thread and on the second one, so they must act for whichever
// thread calls them.
struct LockOps {
    const char* name;
    std::function<void()> lock;
    std::function<void()> unlock;
};

// The holder takes the lock twice; another thread must wait until the
// second release, not the first.
void ExpectReentrantAndExclusive(const LockOps& ops) {
    SCOPED_TRACE(ops.name);
    ops.lock();
    ops.lock();  // re-entry on the same thread must not deadlock
    std::atomic<bool> acquired{false};
    std::thread other([&] {
        ops.lock();
        acquired = true;
        ops.unlock();
    });
    ops.unlock();
    // Time for the other thread to get in if one release were enough; a slow start can hide a
    // fault but cannot cause a false failure.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // EXPECT rather than ASSERT: returning here would destroy a joinable thread, which ends the
    // program.
    EXPECT_FALSE(acquired.load()) << "another thread got in while the lock was still held once";
    ops.unlock();
    other.join();
    EXPECT_TRUE(acquired.load());
}

TEST(Locks, AllFourAreReentrantAndExcludeOtherThreads) {
    CWynMutex mutex;
    ASSERT_TRUE(mutex.Create());
    CWynCriticalSection section;
    CWynGuard guard;

    ExpectReentrantAndExclusive({"CWynMutex", [&] { EXPECT_TRUE(mutex.Lock()); }, [&] { EXPECT_TRUE(mutex.Unlock()); }});
    ExpectReentrantAndExclusive(
        {"CWynCriticalSection", [&] { EXPECT_EQ(0, section.Lock()); }, [&] { EXPECT_EQ(0, section.Unlock()); }});
    ExpectReentrantAndExclusive({"CWynGuard", [&] { EXPECT_TRUE(guard.Lock()); }, [&] { guard.Unlock(); }});

    // Scoped forms: the lockers live on a stack per thread.
    thread_local std::unique_ptr<CWynUiLock> uiOuter, uiInner;
    ExpectReentrantAndExclusive({"CWynUiLock",
                                 [&] {
                                     // Thread-locals are not captured, so each thread sees its own
                                     // pair: the test's thread fills both, the second thread only
                                     // the outer.
                                     if (!uiOuter) uiOuter = std::make_unique<CWynUiLock>();
                                     else uiInner = std::make_unique<CWynUiLock>();
                                 },
                                 [&] {
                                     // Inner goes first, so holds end in reverse order.
                                     if (uiInner) uiInner.reset();
                                     else uiOuter.reset();
                                 }});
    thread_local std::unique_ptr<CWynGuard::Locker> outer, inner;
    ExpectReentrantAndExclusive({"CWynGuard::Locker",
                                 [&] {
                                     if (!outer) outer = std::make_unique<CWynGuard::Locker>(guard);
                                     else inner = std::make_unique<CWynGuard::Locker>(guard);
                                 },
                                 [&] {
                                     if (inner) inner.reset();
                                     else outer.reset();
                                 }});
    EXPECT_TRUE(mutex.Destroy());
}

TEST(Locks, MutexReportsMisuseAsFalse) {
    CWynMutex mutex;
    EXPECT_FALSE(mutex.Lock()) << "not created yet";
    EXPECT_FALSE(mutex.Destroy());
    ASSERT_TRUE(mutex.Create());
    EXPECT_FALSE(mutex.Create()) << "a live mutex is not initialised twice";
    EXPECT_TRUE(mutex.Destroy());
    EXPECT_FALSE(mutex.Unlock());
}

TEST(Locks, LockerReleasesOnlyWhatItTook) {
    CWynGuard guard;
    {
        CWynGuard::Locker locker(guard);
        EXPECT_TRUE(locker.IsLocked());
    }
    // Released: another thread can take it now.
    std::thread([&] {
        // Were the guard still held, this would block and the join would hang, not report a
        // failure.
        guard.Lock();
        guard.Unlock();
    }).join();

    // A locker without a guard took nothing and releases nothing.
    { CWynGuard::Locker none(static_cast<CWynGuard*>(nullptr)); EXPECT_FALSE(none.IsLocked()); }
}

}  // namespace
