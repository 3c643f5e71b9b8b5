/*
 * Wraps a recursive pthread mutex and counts, per thread, the distinct sections held, changing
 * that count only at the outermost lock and unlock.
 */
#include "platform/CWynCriticalSection.h"

CWynCriticalSection::CWynCriticalSection(bool inheritPriority) {
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    if (inheritPriority) pthread_mutexattr_setprotocol(&attr, PTHREAD_PRIO_INHERIT);
    pthread_mutex_init(&m_mMutex, &attr);
    pthread_mutexattr_destroy(&attr);
}

CWynCriticalSection::~CWynCriticalSection() { pthread_mutex_destroy(&m_mMutex); }

namespace {
thread_local int t_iHeld = 0;
}  // namespace

int CWynCriticalSection::Lock() {
    const int rc = pthread_mutex_lock(&m_mMutex);
    // Locked twice by one thread, m_iDepth goes 0, 1, 2 while t_iHeld rises once.
    if (rc == 0 && m_iDepth++ == 0) ++t_iHeld;
    return rc;
}

int CWynCriticalSection::Unlock() {
    // Taken before the unlock, after which another holder may change m_iDepth.
    const bool last = m_iDepth == 1;
    if (m_iDepth > 0) --m_iDepth;
    const int rc = pthread_mutex_unlock(&m_mMutex);
    if (rc == 0 && last) --t_iHeld;
    return rc;
}

int CWynCriticalSection::HeldByCallingThread() { return t_iHeld; }
