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

int CWynCriticalSection::Lock() { return pthread_mutex_lock(&m_mMutex); }

int CWynCriticalSection::Unlock() { return pthread_mutex_unlock(&m_mMutex); }
