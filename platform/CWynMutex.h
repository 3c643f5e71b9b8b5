// A recursive mutex with explicit set-up (Create) and tear-down (Destroy).
// The destructor does not tear the mutex down: the owner calls Destroy.
#pragma once

#include <pthread.h>

class CWynMutex {
public:
    CWynMutex();
    virtual ~CWynMutex();

    CWynMutex(const CWynMutex&) = delete;
    CWynMutex& operator=(const CWynMutex&) = delete;

    bool Create();
    bool Destroy();
    bool Lock();
    bool Unlock();

private:
    pthread_mutex_t m_mMutex;
    bool m_bCreated;
};
