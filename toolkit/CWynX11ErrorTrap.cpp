#include "toolkit/CWynX11ErrorTrap.h"

#include <atomic>

#include <X11/Xlib.h>

namespace {

int g_trapDepth = 0;
int g_trappedErrors = 0;
XErrorHandler g_previousHandler = nullptr;
std::atomic<unsigned long> g_roundTrips{0};

int TrapHandler(Display*, XErrorEvent*) {
    ++g_trappedErrors;
    return 0;
}

}  // namespace

CWynX11ErrorTrap::CWynX11ErrorTrap(Display* display)
    : m_pDisplay(display), m_iBefore(g_trappedErrors), m_ulNextRequest(display ? NextRequest(display) : 0) {
    if (g_trapDepth++ == 0) g_previousHandler = XSetErrorHandler(TrapHandler);
}

CWynX11ErrorTrap::~CWynX11ErrorTrap() {
    SyncIfSent();
    if (--g_trapDepth == 0) XSetErrorHandler(g_previousHandler);
}

bool CWynX11ErrorTrap::Failed() {
    SyncIfSent();
    return g_trappedErrors != m_iBefore;
}

unsigned long CWynX11ErrorTrap::GetRoundTrips() { return g_roundTrips.load(); }

void CWynX11ErrorTrap::SyncIfSent() {
    // Nothing sent, nothing to hear back: errors of earlier requests are
    // no more this trap's than they were before.
    if (!m_pDisplay || NextRequest(m_pDisplay) == m_ulNextRequest) return;
    XSync(m_pDisplay, False);
    ++g_roundTrips;
    m_ulNextRequest = NextRequest(m_pDisplay);
}
