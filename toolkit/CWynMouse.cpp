/*
 * Keeps one reference-counted mouse service for the process, which tracks the listener holding the
 * capture, the window the pointer is grabbed for and the cursor last chosen. A capture remembers
 * its window and that window's count of host replacements, so that IsCaptureOutdated can tell when
 * the state it began on is gone. Mouse moves go to a separate list of listeners, whoever has the
 * capture.
 */
#include "toolkit/CWynMouse.h"

#include <algorithm>
#include <new>

#include "toolkit/CWynHostWindow.h"
#include "toolkit/CWynMouseListener.h"
#include "toolkit/CWynWindow.h"

namespace {
CWynMouse* g_instance = nullptr;
int g_refCount = 0;
}  // namespace

bool CWynMouse::Initialize(bool allEvents) {
    if (!g_instance) {
        // allEvents matters only in the call that makes the instance; later calls just add a
        // reference.
        g_instance = new (std::nothrow) CWynMouse(allEvents);
        if (!g_instance) return false;
    }
    ++g_refCount;
    return true;
}

bool CWynMouse::Uninitialize() {
    if (g_refCount <= 0) return false;
    if (--g_refCount == 0) {
        delete g_instance;
        g_instance = nullptr;
    }
    return true;
}

CWynMouse* CWynMouse::GetInstance() { return g_instance; }
int CWynMouse::GetRefCount() { return g_refCount; }

CWynMouse::CWynMouse(bool allEvents)
    : m_pCapture(nullptr), m_pWindow(nullptr), m_pGrabWindow(nullptr), m_mScreen{0, 0}, m_mWindowPoint{0, 0},
      m_iModifiers(0), m_bAllEvents(allEvents), m_iCursor(0) {}

CWynMouse::~CWynMouse() { GrabFor(nullptr); }

void CWynMouse::SetCapture(CWynMouseListener* l, CWynWindow* window) {
    CWynMouseListener* previous = m_pCapture;
    m_pCapture = l;
    // Without a window given, the capture belongs to the service's current window; a null listener
    // clears it.
    m_pCaptureWindow = l ? (window ? window : m_pWindow) : nullptr;
    m_uCaptureReplacements = m_pCaptureWindow ? m_pCaptureWindow->GetHostReplacements() : 0;
    if (m_bAllEvents) GrabFor(m_pCaptureWindow);
    // Told last, when the new capture is already in place.
    if (previous) previous->OnWynMouseLostCapture(this);
}

void CWynMouse::ReleaseCapture() {
    CWynMouseListener* previous = m_pCapture;
    if (previous) previous->OnWynMouseLostCapture(this);
    m_pCapture = nullptr;
    m_pCaptureWindow = nullptr;
    GrabFor(nullptr);
}

bool CWynMouse::IsCaptureOutdated() const {
    // A capture begun at count 4 is outdated once its window reports 5. Without a capture window
    // the answer is false.
    return m_pCapture && m_pCaptureWindow && m_pCaptureWindow->GetHostReplacements() != m_uCaptureReplacements;
}

// Holds at most one grab, giving up the old one before asking for the next. A refused grab is
// stored as null, so a later call for the same window tries again.
void CWynMouse::GrabFor(CWynWindow* window) {
    if (window == m_pGrabWindow) return;
    if (m_pGrabWindow) m_pGrabWindow->MacGrabPointer(false);
    m_pGrabWindow = window && window->MacGrabPointer(true) ? window : nullptr;
}

void CWynMouse::MacForgetWindow(CWynWindow* window) {
    if (m_pWindow == window) m_pWindow = nullptr;
    if (m_pCaptureWindow == window) m_pCaptureWindow = nullptr;
    // Its display connection goes with it, and the grab with that.
    if (m_pGrabWindow == window) m_pGrabWindow = nullptr;
}

void CWynMouse::OnLostCaptureBySystem() { ReleaseCapture(); }

bool CWynMouse::GetPoint(tagWynPoint* p) const {
    if (!p) return false;
    // Zeroed first, so a false result leaves the point at (0, 0).
    WynSetPoint(p, 0, 0);
    CWynHostWindow* host = m_pWindow ? m_pWindow->GetHostWindow() : nullptr;
    int x = 0, y = 0;
    if (!host || !host->QueryPointer(&x, &y, nullptr)) return false;
    WynSetPoint(p, x, y);
    return true;
}

void CWynMouse::SetCursorById(int id) {
    // Ids from 128 up are ignored here; negative ones are turned away by SetCursorByIndex.
    if (id < 128) SetCursorByIndex(id);
}

void CWynMouse::SetCursorByIndex(int index) {
    if (index < 0 || index >= kNumCursors) return;
    // Kept even when there is no window to show it on.
    m_iCursor = index;
    if (m_pWindow) m_pWindow->MacSetCursor(index);
}

void CWynMouse::MacAddEventListener(CWynMouseListener* l) {
    MacLock();
    m_aListeners.push_back(l);
    MacUnlock();
}

void CWynMouse::MacRemoveEventListener(CWynMouseListener* l) {
    MacLock();
    auto it = std::find(m_aListeners.begin(), m_aListeners.end(), l);
    // Removes one entry only: a listener added twice has to be removed twice.
    if (it != m_aListeners.end()) m_aListeners.erase(it);
    MacUnlock();
}

// Offers the move to the listeners in the order they were added; the first to answer true ends the
// round.
bool CWynMouse::MacDispatchMouseMoved(const WynHostEvent* event) {
    MacLock();
    bool taken = false;
    // By index: a listener may leave the list while it is called.
    for (size_t i = 0; i < m_aListeners.size() && !taken; ++i)
        taken = m_aListeners[i]->OnWynMouseMacMouseMove(this, event);
    MacUnlock();
    return taken;
}
