// The audio thread of a host that plays beside the editor: one block of
// `frames` every `budgetMs` on the clock, at real-time priority where the
// system allows it, a note struck and another let go every eight blocks,
// until `stop`. The rows that watch the model's lock beside an open editor
// all play this way.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

#include <benchmark/benchmark.h>

#include "bench/RealtimePriority.h"
#include "compat/vst/VstAbi.h"
#include "tests/support/EffectCalls.h"
#include "tests/support/OneMidiEvent.h"

namespace n6bench {

// `started` runs on the audio thread before its first block (a row notes
// the thread's id there); *realtime tells whether it got its priority.
template <class Started>
void PlayBlocksUntil(vst::AEffect* e, float** outs, int frames, double budgetMs, const std::atomic<bool>& stop,
                     bool* realtime, Started started) {
    RealtimePriority priority;
    *realtime = priority.On();
    started();
    auto due = std::chrono::steady_clock::now();
    for (long b = 0; !stop.load(std::memory_order_relaxed); ++b) {
        std::this_thread::sleep_until(due);
        due += std::chrono::microseconds(static_cast<long>(budgetMs * 1000.0));
        n6test::OneMidiEvent on(0x90, 48 + static_cast<int>(b / 8) % 24, 100);
        n6test::OneMidiEvent off(0x80, 48 + static_cast<int>(b / 8 + 23) % 24, 0);
        if (b % 8 == 0) {
            n6test::Dispatch(e, vst::effProcessEvents, 0, 0, off.List());
            n6test::Dispatch(e, vst::effProcessEvents, 0, 0, on.List());
        }
        e->processReplacing(e, nullptr, outs, frames);
        benchmark::DoNotOptimize(outs[0][0]);
    }
}

}  // namespace n6bench
