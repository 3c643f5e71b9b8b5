// The clock of the toolkit's timers and double clicks: monotonic
// milliseconds. Tests replace it to run timers on a clock of their own.
#pragma once

#include <cstdint>

using WynClockFunction = uint64_t (*)();

uint64_t WynToolkitTimeMs();
// Returns the previous clock; null restores the system's.
WynClockFunction WynSetToolkitClock(WynClockFunction clock);
