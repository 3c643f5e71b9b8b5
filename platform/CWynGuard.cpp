#include "platform/CWynGuard.h"

#include "platform/CWynCriticalSection.h"

CWynGuard::CWynGuard() : m_pCriticalSection(new CWynCriticalSection) {}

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
