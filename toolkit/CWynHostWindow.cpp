/*
 * Makes child and top-level windows through two replaceable function pointers, using X11 while the
 * one concerned is null. The two are set independently, so a backend meant for both kinds of
 * window has to go through both setters.
 */
#include "toolkit/CWynHostWindow.h"

#include "toolkit/CWynX11Window.h"

namespace {
CWynHostWindow::Factory g_factory = nullptr;
CWynHostWindow::TopLevelFactory g_topLevelFactory = nullptr;
}  // namespace

CWynHostWindow* CWynHostWindow::Create(void* parent, int width, int height) {
    // Nothing of a backend's failure may reach the host's call.
    try {
        // The pointer is read on each call, so a swap affects only windows made afterwards.
        return g_factory ? g_factory(parent, width, height)
                         : CWynX11Window::Create(parent, width, height);
    } catch (...) {
        return nullptr;
    }
}

// The result may be null, which stands for X11; passing it back in restores the earlier backend.
CWynHostWindow::Factory CWynHostWindow::SetFactory(Factory factory) {
    Factory previous = g_factory;
    g_factory = factory;
    return previous;
}

CWynHostWindow* CWynHostWindow::CreateTopLevel(const char* title, int x, int y, int width, int height,
                                               unsigned attributes) {
    try {
        return g_topLevelFactory ? g_topLevelFactory(title, x, y, width, height, attributes)
                                 : CWynX11Window::CreateTopLevel(title, x, y, width, height, attributes);
    } catch (...) {
        return nullptr;
    }
}

CWynHostWindow::TopLevelFactory CWynHostWindow::SetTopLevelFactory(TopLevelFactory factory) {
    TopLevelFactory previous = g_topLevelFactory;
    g_topLevelFactory = factory;
    return previous;
}
