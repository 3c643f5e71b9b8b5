#include "platform/CWynCallGate.h"

#include <thread>

namespace {

// The calling thread's calls in progress, innermost first. The audio
// thread's list is empty between blocks, so a block looks at no more than
// its own frame.
thread_local CWynCallGate::Frame* t_pInnermost = nullptr;

}  // namespace

bool CWynCallGate::Enter(Frame& frame) {
    bool nested = false;
    for (const Frame* f = t_pInnermost; f && !nested; f = f->outer) nested = f->gate == this;
    uint32_t state = m_uState.load(std::memory_order_relaxed);
    do {
        if ((state & kClosing) && !nested) return false;
    } while (!m_uState.compare_exchange_weak(state, state + 1, std::memory_order_acq_rel, std::memory_order_relaxed));
    frame.gate = this;
    frame.outer = t_pInnermost;
    t_pInnermost = &frame;
    return true;
}

bool CWynCallGate::Leave(Frame& frame) {
    t_pInnermost = frame.outer;
    // Release: what the call did happens before the close sees it out.
    const uint32_t before = m_uState.fetch_sub(1, std::memory_order_acq_rel);
    return (before & kHandedOver) && (before & kCountMask) == 1;
}

bool CWynCallGate::BeginClose() {
    return (m_uState.fetch_or(kClosing, std::memory_order_acq_rel) & kClosing) == 0;
}

int CWynCallGate::CallsOfThisThread() const {
    int n = 0;
    for (const Frame* f = t_pInnermost; f; f = f->outer) n += f->gate == this;
    return n;
}

bool CWynCallGate::AwaitOtherThreads(std::chrono::milliseconds bound) const {
    const auto own = static_cast<uint32_t>(CallsOfThisThread());
    const auto end = std::chrono::steady_clock::now() + bound;
    // A call comes out within microseconds, or a menu's thread within a
    // few milliseconds of the editor closing: short naps, no lock.
    while ((m_uState.load(std::memory_order_acquire) & kCountMask) > own) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

bool CWynCallGate::FinishClose(Frame& frame) {
    t_pInnermost = frame.outer;
    // Handing over and coming out in one step: a call of another thread
    // coming out meanwhile sees either its own count or the hand-over.
    const uint32_t before = m_uState.fetch_add(kHandedOver - 1, std::memory_order_acq_rel);
    return (before & kCountMask) == 1;
}
