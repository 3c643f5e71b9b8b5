// The model's guard and the process-wide preferences store meet on two
// threads: a host thread reads preferences under the guard (as a model being
// made does) and saves them there (as Pre Load Data does when a host thread
// calls it), while the editor's thread saves from inside its hold of the
// guard, and that save's file write steps out of the guard and takes it
// back. Were the store's lock held across the write, the guard would be
// taken inside it: the thread sanitizer build reports that lock-order
// inversion, and a host thread waiting for the store under the guard would
// deadlock with the editor's. Every build checks that each thread's last
// value is the one in the file.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/CWynGuard.h"
#include "platform/CWynPreferences.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr int kRounds = 60;

TEST(PreferencesLockOrderStress, HostReadsUnderTheGuardWhileTheEditorSavesFromItsHold) {
    // The test program's own configuration folder (a temporary one).
    const std::string file = CWynPreferences::FilePathForDomain("com.test.lockorder");
    std::remove(file.c_str());
    CWynPreferences prefs;
    ASSERT_TRUE(prefs.Open("com.test.lockorder"));
    CWynGuard guard;

    // Once each, one after the other: the orders are recorded without any
    // chance of the two threads meeting.
    std::thread([&] {
        CWynGuard::Locker lock(guard);
        EXPECT_EQ(32, prefs.ReadInteger("MaxVoices", 32));
    }).join();
    std::thread([&] {
        CWynGuard::UiHold hold(&guard);
        prefs.WriteInteger("MaxVoices", 16);
        EXPECT_TRUE(prefs.Synchronize());
    }).join();

    // Then side by side. A deadlock ends the program rather than the run.
    std::atomic<int> done{0};
    std::thread host([&] {
        for (int i = 0; i < kRounds; ++i) {
            CWynGuard::Locker lock(guard);
            prefs.ReadInteger("Editor", 0);
            prefs.WriteInteger("Host", i);
            EXPECT_TRUE(prefs.Synchronize());
        }
        ++done;
    });
    std::thread editor([&] {
        for (int i = 0; i < kRounds; ++i) {
            CWynGuard::UiHold hold(&guard);
            prefs.WriteInteger("Editor", i);
            EXPECT_TRUE(prefs.Synchronize());
        }
        ++done;
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (done.load() < 2 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (done.load() < 2) {
        std::fprintf(stderr, "the host's and the editor's saves deadlocked\n");
        std::abort();
    }
    host.join();
    editor.join();

    const std::string last = std::to_string(kRounds - 1);
    EXPECT_EQ("Editor=" + last + "\nHost=" + last + "\nMaxVoices=16\n",
              n6test::ReadFile(file));
}

}  // namespace
