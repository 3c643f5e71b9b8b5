/*
 * Keeps one reference-counted key service for the process and passes its key events to the single
 * listener holding the focus; without a holder they count as not handled.
 */
#include "toolkit/CWynKey.h"

#include <new>

#include "toolkit/CWynKeyListener.h"

namespace {
CWynKey* g_instance = nullptr;
int g_refCount = 0;
}  // namespace

bool CWynKey::Initialize() {
    if (!g_instance) {
        g_instance = new (std::nothrow) CWynKey();
        if (!g_instance) return false;
    }
    // Counted only once the instance exists, so a failed call needs no matching Uninitialize.
    ++g_refCount;
    return true;
}

bool CWynKey::Uninitialize() {
    if (g_refCount <= 0) return false;
    if (--g_refCount == 0) {
        delete g_instance;
        g_instance = nullptr;
    }
    return true;
}

CWynKey* CWynKey::GetInstance() { return g_instance; }

bool CWynKey::OnKeyDown(int a, int b) { return m_pHolder && m_pHolder->OnWynKeyDown(this, a, b); }
bool CWynKey::OnKeyUp(int a, int b) { return m_pHolder && m_pHolder->OnWynKeyUp(this, a, b); }
bool CWynKey::OnKeyChar(int a, int b) { return m_pHolder && m_pHolder->OnWynKeyChar(this, a, b); }

void CWynKey::OnKeyLostFocus() {
    // Cleared before the call, so a focus the handler sets anew is kept.
    CWynKeyListener* holder = m_pHolder;
    m_pHolder = nullptr;
    if (holder) holder->OnWynKeyLostFocus(this);
}
