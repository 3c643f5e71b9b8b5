#include "platform/CWynUiLock.h"

#include "platform/CWynHostGate.h"

// Built before any other static object of the program, so that static
// constructors elsewhere may already take the UI lock.
__attribute__((init_priority(101))) CWynCriticalSection CWynUiLock::sm_mLock;

CWynUiLock::CWynUiLock() {
    sm_mLock.Lock();
    CWynHostGate::Enter();
}

// Calls to the host made under the lock go once it is let go: hosts make
// and close instances, which take it, on threads that hold their own mutex.
CWynUiLock::~CWynUiLock() {
    sm_mLock.Unlock();
    CWynHostGate::Leave();
}
