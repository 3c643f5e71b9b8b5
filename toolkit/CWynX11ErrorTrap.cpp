#include "toolkit/CWynX11ErrorTrap.h"

#include <X11/Xlib.h>

namespace {

int g_trapDepth = 0;
int g_trappedErrors = 0;
XErrorHandler g_previousHandler = nullptr;

int TrapHandler(Display*, XErrorEvent*) {
    ++g_trappedErrors;
    return 0;
}

}  // namespace

CWynX11ErrorTrap::CWynX11ErrorTrap(Display* display)
    : m_pDisplay(display), m_iBefore(g_trappedErrors) {
    if (g_trapDepth++ == 0) g_previousHandler = XSetErrorHandler(TrapHandler);
}

CWynX11ErrorTrap::~CWynX11ErrorTrap() {
    if (m_pDisplay) XSync(m_pDisplay, False);
    if (--g_trapDepth == 0) XSetErrorHandler(g_previousHandler);
}

bool CWynX11ErrorTrap::Failed() {
    if (m_pDisplay) XSync(m_pDisplay, False);
    return g_trappedErrors != m_iBefore;
}
