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

    static CWynCriticalSection sm_mLock;
};
