// A modal loop of a window waiting for events that do not come (a menu left
// open, the hand still) sees the host replace the window's state from a
// thread of its own, which posts nothing to the loop: the wait ends well
// before the one the loop asked for, and the loop is ended.
#include "toolkit/CWynModalLoop.h"

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include <gtest/gtest.h>

#include "toolkit/CWynWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

class HostReplacedWindow : public CWynWindow {
public:
    uint32_t GetHostReplacements() const override { return replacements.load(); }
    std::atomic<uint32_t> replacements{0};
};

TEST(CWynModalLoopTest, AWaitWithoutEventsEndsOnceTheHostReplacesTheState) {
    const struct {
        const char* name;
        bool quietFd;   // else no descriptor at all
        int timeoutMs;  // what the loop asks for
    } rows[] = {
        {"no descriptor", false, 20000},
        {"a descriptor nobody writes", true, 20000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        int quiet[2] = {-1, -1};
        ASSERT_EQ(pipe(quiet), 0);
        HostReplacedWindow window;
        std::thread host;
        Clock::duration waited{};
        {
            CWynModalLoop loop(&window);
            host = std::thread([&window] {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                ++window.replacements;
            });
            const auto start = Clock::now();
            pollfd p{quiet[0], POLLIN, 0};
            // One wait, or a few: a wait may end early for its own reasons.
            for (int i = 0; i < 100 && !CWynModalLoop::IsCurrentEnded(); ++i)
                CWynModalLoop::Poll(row.quietFd ? &p : nullptr, row.quietFd ? 1 : 0, row.timeoutMs);
            waited = Clock::now() - start;
            EXPECT_TRUE(loop.IsEnded());
        }
        host.join();
        close(quiet[0]);
        close(quiet[1]);
        EXPECT_LT(waited, std::chrono::seconds(5)) << "the loop waited for an event to see the host's call";
    }
}

}  // namespace
