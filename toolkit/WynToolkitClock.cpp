/*
 * Tells the toolkit's time from g_clock when one is set, otherwise from steady_clock, which does
 * not jump when the wall clock is changed.
 */
#include "toolkit/WynToolkitClock.h"

#include <chrono>

namespace {

uint64_t SystemMs() {
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

WynClockFunction g_clock = nullptr;

}  // namespace

uint64_t WynToolkitTimeMs() { return g_clock ? g_clock() : SystemMs(); }

WynClockFunction WynSetToolkitClock(WynClockFunction clock) {
    WynClockFunction previous = g_clock;
    g_clock = clock;
    return previous;
}
