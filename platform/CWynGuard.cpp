#include "platform/CWynGuard.h"

#include "platform/CWynCriticalSection.h"

// The audio thread takes the model's guard; hosts run it at real-time
// priority, and a host thread holding the guard inherits that priority.
CWynGuard::CWynGuard() : m_pCriticalSection(new CWynCriticalSection(true)) {}

CWynGuard::~CWynGuard() { delete m_pCriticalSection; }

bool CWynGuard::Lock() {
    m_pCriticalSection->Lock();
    return true;
}

void CWynGuard::Unlock() { m_pCriticalSection->Unlock(); }

CWynGuard::Locker::Locker(CWynGuard* guard) : m_pGuard(guard), m_bLocked(false) {
    if (m_pGuard) m_bLocked = m_pGuard->Lock();
}

CWynGuard::Locker::~Locker() {
    if (m_bLocked) m_pGuard->Unlock();
}
