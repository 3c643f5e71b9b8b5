// Scoped lock on the one process-wide UI critical section; may be nested on
// one thread.
#pragma once

#include "platform/CWynCriticalSection.h"

class CWynUiLock {
public:
    CWynUiLock();
    ~CWynUiLock();

    CWynUiLock(const CWynUiLock&) = delete;
    CWynUiLock& operator=(const CWynUiLock&) = delete;

    // Lets go of the calling thread's holds of the lock, whatever their
    // depth, for its lifetime (a modal loop waiting for the user's events,
    // or for another thread's loop to end), and takes them back after.
    // Calls to the host stay held back meanwhile (CWynHostGate still counts
    // the lock): the thread is inside a call that took it.
    class Released {
    public:
        Released();
        ~Released();

        Released(const Released&) = delete;
        Released& operator=(const Released&) = delete;

    private:
        int m_iDepth;
    };

    // How deeply the calling thread holds the lock (0: not at all).
    static int HeldByCallingThread();

    static CWynCriticalSection sm_mLock;
};
