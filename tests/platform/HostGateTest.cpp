// Calls to the host wait until the calling thread holds none of the locks a
// host's thread may wait for: the model's guard, the UI lock, the image and
// lifecycle mutexes, in any nesting.
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/CWynGuard.h"
#include "platform/CWynHostGate.h"
#include "platform/CWynUiLock.h"

namespace {

TEST(HostGate, CallsWaitUntilTheThreadHoldsNoneOfOurLocksInOrder) {
    CWynGuard guard;
    std::mutex image;
    std::recursive_mutex lifecycle;
    std::vector<std::string> log;
    const int owner = 0;
    auto note = [&](const char* what) {
        return [&log, what] {
            EXPECT_EQ(CWynHostGate::HeldByCallingThread(), 0) << what;
            log.push_back(what);
        };
    };
    CWynHostGate::Defer(&owner, note("none held: at once"));
    ASSERT_EQ(log.size(), 1u);
    {
        CWynHostGate::Locked<std::recursive_mutex> made(lifecycle);
        CWynUiLock ui;
        {
            CWynGuard::UiHold hold(&guard);
            CWynHostGate::Defer(&owner, note("under the model's lock"));
        }
        EXPECT_EQ(log.size(), 1u) << "the model's lock went, the UI lock is still held";
        {
            CWynHostGate::Locked<std::mutex> images(image);
            CWynGuard::Released outside;
            CWynHostGate::Defer(&owner, note("under the image lock"));
        }
        // Calls made while waiting calls run wait in their turn.
        CWynHostGate::Defer(&owner, [&] {
            CWynGuard::Locker again(guard);
            CWynHostGate::Defer(&owner, note("made by a waiting call"));
            log.emplace_back("under the UI lock");  // in place: g++ 12 warns falsely on a move here
        });
        EXPECT_EQ(CWynHostGate::HeldByCallingThread(), 2);
        // Another thread holds none of this thread's locks.
        std::thread([&] {
            bool ran = false;
            CWynHostGate::Defer(&owner, [&] { ran = true; });
            EXPECT_TRUE(ran);
        }).join();
        EXPECT_EQ(log.size(), 1u) << "the lifecycle lock is still held";
    }
    EXPECT_EQ(log, (std::vector<std::string>{"none held: at once", "under the model's lock", "under the image lock",
                                             "under the UI lock", "made by a waiting call"}));
}

TEST(HostGate, AnOwnerThatGoesFirstTakesItsWaitingCallsWithIt) {
    const int gone = 0, staying = 0;
    std::vector<const int*> called;
    {
        CWynUiLock ui;
        CWynHostGate::Defer(&gone, [&] { called.push_back(&gone); });
        CWynHostGate::Defer(&staying, [&] { called.push_back(&staying); });
        CWynHostGate::Forget(&gone);
    }
    EXPECT_EQ(called, std::vector<const int*>{&staying});
}

}  // namespace
