// The calls in progress on one object that a host calls into from several
// threads at once, and its closing. Each call goes in through the gate and
// comes out through it; the host's close shuts the gate (no new call comes
// in, and what is inside calls out to the host no more), waits, holding no
// lock, until the calls other threads are making have come out, and then
// the object goes. Nothing is torn down while a call is inside it:
//
// - A call nested in one the same thread is making (the host calling back
//   into the object from a callback the object made) still comes in: the
//   outer call keeps the object alive anyway.
// - The close waits only for other threads: the calls of its own thread
//   (a close from inside another call, as some hosts make it) are below it
//   on the stack, and the last of them to come out takes the object down.
// - The wait is bounded: a thread inside the object may be waiting for the
//   host, and the host for the close to return (a mutex of its own held
//   around the close and taken in its callbacks). The close then returns,
//   and the last call out of the object takes it down.
//
// The count and the closing state are one atomic word, so that a call
// coming in and the close deciding whether any is left see each other in
// one order. A call that has come out touches the object no more.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

class CWynCallGate {
public:
    // A call's place among the calls in progress on its thread (on the
    // caller's stack, for the call's length).
    struct Frame {
        const CWynCallGate* gate = nullptr;
        Frame* outer = nullptr;
    };

    // A call comes in on the calling thread; false when the object is
    // closing and the thread is not inside it already: the call did not
    // come in and must touch nothing of the object.
    bool Enter(Frame& frame);
    // The call comes out; true when it was the last call out of an object
    // whose close has returned: the caller takes the object down now.
    [[nodiscard]] bool Leave(Frame& frame);

    // Inside a call that came in: the host closes the object. False when it
    // was closing already (the call is a second close).
    bool BeginClose();
    // Waits, holding nothing, until the calls other threads are making have
    // come out, or for at most bound; whether they did.
    bool AwaitOtherThreads(std::chrono::milliseconds bound) const;
    // The close's own call comes out; true when no call is left in the
    // object: the caller takes it down now (else the last call out does).
    [[nodiscard]] bool FinishClose(Frame& frame);

    // The host is closing the object: calls out to the host are dropped.
    bool IsClosing() const { return (m_uState.load(std::memory_order_acquire) & kClosing) != 0; }

private:
    static constexpr uint32_t kClosing = 1u << 30;
    static constexpr uint32_t kHandedOver = 1u << 31;  // the close returned: the last call out takes it down
    static constexpr uint32_t kCountMask = kClosing - 1;

    // How many calls into this object the calling thread is making.
    int CallsOfThisThread() const;

    std::atomic<uint32_t> m_uState{0};
};
