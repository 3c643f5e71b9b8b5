#include "toolkit/CWynX11EventBatch.h"

#include <X11/Xlib.h>

CWynX11EventBatch::CWynX11EventBatch(Display* display)
    : m_pDisplay(display), m_iLeft(XEventsQueued(display, QueuedAfterFlush)) {}

// Never a wait on the server: the queue may have shrunk meanwhile (a look
// for one type of event takes it from anywhere in the queue).
bool CWynX11EventBatch::Any() const { return m_iLeft > 0 && XEventsQueued(m_pDisplay, QueuedAlready) > 0; }

bool CWynX11EventBatch::Next(XEvent* event) {
    if (!Any()) return false;
    --m_iLeft;
    XNextEvent(m_pDisplay, event);
    return true;
}

bool CWynX11EventBatch::Peek(XEvent* event) {
    if (!Any()) return false;
    XPeekEvent(m_pDisplay, event);
    return true;
}

bool CWynX11EventBatch::NextOfWindow(unsigned long window, long mask, XEvent* event) {
    if (m_iLeft <= 0 || !XCheckWindowEvent(m_pDisplay, window, mask, event)) return false;
    --m_iLeft;
    return true;
}

bool CWynX11EventBatch::NextOfWindowTyped(unsigned long window, int type, XEvent* event) {
    if (m_iLeft <= 0 || !XCheckTypedWindowEvent(m_pDisplay, window, type, event)) return false;
    --m_iLeft;
    return true;
}
