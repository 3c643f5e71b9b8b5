#include "platform/CWynUiLock.h"

#include "platform/CWynHostGate.h"

namespace {

thread_local int t_iDepth = 0;

}  // namespace

// Built before any other static object of the program, so that static
// constructors elsewhere may already take the UI lock.
__attribute__((init_priority(101))) CWynCriticalSection CWynUiLock::sm_mLock;

CWynUiLock::CWynUiLock() {
    sm_mLock.Lock();
    ++t_iDepth;
    CWynHostGate::Enter();
}

// Calls to the host made under the lock go once it is let go: hosts make
// and close instances, which take it, on threads that hold their own mutex.
CWynUiLock::~CWynUiLock() {
    --t_iDepth;
    sm_mLock.Unlock();
    CWynHostGate::Leave();
}

CWynUiLock::Released::Released() : m_iDepth(t_iDepth) {
    t_iDepth = 0;
    for (int i = 0; i < m_iDepth; ++i) sm_mLock.Unlock();
}

CWynUiLock::Released::~Released() {
    for (int i = 0; i < m_iDepth; ++i) sm_mLock.Lock();
    t_iDepth = m_iDepth;
}

int CWynUiLock::HeldByCallingThread() { return t_iDepth; }
