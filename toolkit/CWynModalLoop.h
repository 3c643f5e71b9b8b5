// A modal loop of the toolkit (a menu, a drag) runs inside a host's call
// into the editor and waits for the user holding no lock of ours: it lets
// go of the UI lock while it waits for events (Poll), so the host's other
// threads go on making and closing instances, and calling other editors,
// meanwhile.
//
// A loop belongs to a window, and with it to that window's family (the
// window and the dialogs it owns). While a loop runs on one thread, other
// threads leave the family alone: its ticks, its dialogs' and alerts' steps
// wait, and drags pass it by. A host thread that closes the window (or opens
// it anew) first ends the family's loops and waits until their threads are
// back out of them and done with the window, so that nothing a loop's
// callers use is destroyed under them.
//
// A loop is about the state its window shows when it begins: once the host
// replaces that state (a chunk, a program it chose) the loop is ended, as a
// question about that state is withdrawn, and what its user does afterwards
// acts on nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <thread>

#include <poll.h>

class CWynWindow;

class CWynModalLoop {
public:
    // A loop for window (may be null) on the calling thread for the
    // object's lifetime.
    explicit CWynModalLoop(CWynWindow* window);
    ~CWynModalLoop();

    CWynModalLoop(const CWynModalLoop&) = delete;
    CWynModalLoop& operator=(const CWynModalLoop&) = delete;

    // Another thread closes the loop's window, or the host replaced the
    // state it shows since the loop began: the loop goes, choosing nothing.
    // Asked in a hold of the window's model, the answer covers every
    // replacement up to then.
    bool IsEnded() const;

    // The calling thread's innermost loop (null outside any).
    static CWynModalLoop* Current();
    // Whether the calling thread's innermost loop was ended.
    static bool IsCurrentEnded();

    // Waits as poll(2) does for fds, letting go of the UI lock meanwhile;
    // an ending of the calling thread's loop wakes it (0 is returned then,
    // and at once when the loop has ended already). A loop of a window
    // waits a fifth of a second at most (0 is returned then too), so that
    // it sees the host replace the state without an event to wake it.
    static int Poll(pollfd* fds, nfds_t count, int timeoutMs);

    // Ends the loops of window's family that run on other threads and
    // returns once their threads are done with it. The caller holds the UI
    // lock; it and the model's locks are let go while it waits.
    static void EndLoopsOf(CWynWindow* window);

    // A loop of window's family runs on another thread.
    static bool IsBusyElsewhere(const CWynWindow* window);

private:
    struct State;

    CWynWindow* m_pWindow;
    // The window's count of the host's replacements when the loop began.
    uint32_t m_uReplacements;
    std::thread::id m_mThread;
    CWynModalLoop* m_pOuter;
    std::shared_ptr<State> m_pState;
};
