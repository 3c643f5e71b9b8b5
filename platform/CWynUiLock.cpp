#include "platform/CWynUiLock.h"

// Built before any other static object of the program, so that static
// constructors elsewhere may already take the UI lock.
__attribute__((init_priority(101))) CWynCriticalSection CWynUiLock::sm_mLock;

CWynUiLock::CWynUiLock() { sm_mLock.Lock(); }

CWynUiLock::~CWynUiLock() { sm_mLock.Unlock(); }
