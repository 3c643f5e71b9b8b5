// A recursive mutex that is ready from construction on.
#pragma once

#include <pthread.h>

class CWynCriticalSection {
public:
    CWynCriticalSection();
    virtual ~CWynCriticalSection();

    CWynCriticalSection(const CWynCriticalSection&) = delete;
    CWynCriticalSection& operator=(const CWynCriticalSection&) = delete;

    // The system result is passed on (0 on success).
    int Lock();
    int Unlock();

private:
    pthread_mutex_t m_mMutex;
};
