// Counts heap allocations made through operator new while counting is on.
#pragma once

namespace tgtest {
void StartCountingAllocations();
// Stops counting; the number of allocations since the start.
long StopCountingAllocations();
}  // namespace tgtest
