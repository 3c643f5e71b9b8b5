#include "toolkit/CWynHostWindow.h"

#include "toolkit/CWynX11Window.h"

namespace {
CWynHostWindow::Factory g_factory = nullptr;
}  // namespace

CWynHostWindow* CWynHostWindow::Create(void* parent, int width, int height) {
    // Nothing of a backend's failure may reach the host's call.
    try {
        return g_factory ? g_factory(parent, width, height)
                         : CWynX11Window::Create(parent, width, height);
    } catch (...) {
        return nullptr;
    }
}

CWynHostWindow::Factory CWynHostWindow::SetFactory(Factory factory) {
    Factory previous = g_factory;
    g_factory = factory;
    return previous;
}
