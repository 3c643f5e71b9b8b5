/*
 * Puts a flag in front of a recursive pthread mutex, so that Lock, Unlock and Destroy return
 * false, without touching the mutex, until Create has succeeded and again after Destroy.
 */
#include "platform/CWynMutex.h"

#include <cstring>

CWynMutex::CWynMutex() : m_bCreated(false) { std::memset(&m_mMutex, 0, sizeof m_mMutex); }

CWynMutex::~CWynMutex() = default;

bool CWynMutex::Create() {
    if (m_bCreated) return false;  // initialising a live mutex twice is undefined
    pthread_mutexattr_t attr;
    if (pthread_mutexattr_init(&attr) != 0) return false;
    bool ok = pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE) == 0 &&
              pthread_mutex_init(&m_mMutex, &attr) == 0;
    pthread_mutexattr_destroy(&attr);
    m_bCreated = ok;
    return ok;
}

bool CWynMutex::Destroy() {
    if (!m_bCreated) return false;
    // When pthread refuses, the flag stays set and Destroy can be tried again.
    if (pthread_mutex_destroy(&m_mMutex) != 0) return false;
    m_bCreated = false;
    return true;
}

bool CWynMutex::Lock() { return m_bCreated && pthread_mutex_lock(&m_mMutex) == 0; }

bool CWynMutex::Unlock() { return m_bCreated && pthread_mutex_unlock(&m_mMutex) == 0; }
