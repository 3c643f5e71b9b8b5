// A recursive mutex that is ready from construction on.
#pragma once

#include <pthread.h>

class CWynCriticalSection {
public:
    // With `inheritPriority`, a thread holding the section runs at the
    // priority of the highest one waiting for it, so a real-time thread
    // never waits behind a holder the scheduler has set aside.
    explicit CWynCriticalSection(bool inheritPriority = false);
    virtual ~CWynCriticalSection();

    CWynCriticalSection(const CWynCriticalSection&) = delete;
    CWynCriticalSection& operator=(const CWynCriticalSection&) = delete;

    // The system result is passed on (0 on success).
    int Lock();
    int Unlock();

    // How many sections the calling thread holds (one taken again counts
    // once).
    static int HeldByCallingThread();

private:
    pthread_mutex_t m_mMutex;
    int m_iDepth = 0;  // the holder's, changed only by it
};
