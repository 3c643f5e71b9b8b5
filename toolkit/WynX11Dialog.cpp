#include "toolkit/WynX11Dialog.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "toolkit/CWynX11ErrorTrap.h"
#include "toolkit/CWynX11Window.h"

unsigned long WynX11TopLevelOf(Display* d, unsigned long window) {
    const Atom managed = XInternAtom(d, "WM_STATE", False);
    Window w = window;
    for (int depth = 0; w && depth < 64; ++depth) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const bool marked = XGetWindowProperty(d, w, managed, 0, 0, False, AnyPropertyType, &type, &format, &count,
                                               &after, &data) == Success &&
                            type != None;
        if (data) XFree(data);
        if (marked) return w;
        Window root = 0, parent = 0, *kids = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d, w, &root, &parent, &kids, &n)) return 0;
        if (kids) XFree(kids);
        if (parent == root) return w;
        w = parent;
    }
    return 0;
}

void WynX11MarkDialog(Display* d, unsigned long dialog, unsigned long owner) {
    if (owner) XSetTransientForHint(d, dialog, owner);
    Atom type = XInternAtom(d, "_NET_WM_WINDOW_TYPE", False);
    Atom kind = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(d, dialog, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&kind), 1);
    Atom state = XInternAtom(d, "_NET_WM_STATE", False);
    Atom modal = XInternAtom(d, "_NET_WM_STATE_MODAL", False);
    XChangeProperty(d, dialog, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&modal), 1);
}

namespace {

// Runs step on a short connection of our own (properties and the focus
// live on the server, whichever connection made the windows); false when
// the dialog is no X11 window (headless) or the server refused.
template <class Step>
bool OnOwnConnection(const CWynHostWindow* dialog, const CWynHostWindow* owner, Step&& step) {
    const unsigned long id = CWynX11Window::GetWindowId(dialog);
    if (!id) return false;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    bool ok = false;
    {
        CWynX11ErrorTrap trap(d);
        const unsigned long ownerId = owner ? CWynX11Window::GetWindowId(owner) : 0;
        step(d, id, ownerId ? WynX11TopLevelOf(d, ownerId) : 0);
        XSync(d, False);
        ok = !trap.Failed();
    }
    XCloseDisplay(d);
    return ok;
}

}  // namespace

bool WynX11MarkDialogOf(const CWynHostWindow* dialog, const CWynHostWindow* owner) {
    return OnOwnConnection(dialog, owner, [](Display* d, Window id, Window top) { WynX11MarkDialog(d, id, top); });
}

bool WynX11ReturnFocusOf(const CWynHostWindow* dialog, const CWynHostWindow* owner) {
    return OnOwnConnection(dialog, owner, [](Display* d, Window id, Window top) {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(d, &focus, &revert);
        if (focus == id && top) XSetInputFocus(d, top, RevertToParent, CurrentTime);
    });
}
