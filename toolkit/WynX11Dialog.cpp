#include "toolkit/WynX11Dialog.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include "toolkit/CWynX11ErrorTrap.h"
#include "toolkit/CWynX11Window.h"

namespace {

// w or its nearest ancestor that stop takes; else the child of the root
// that holds w; 0 when the tree cannot be read.
template <class Stop>
Window UpTo(Display* d, Window w, Stop&& stop) {
    for (int depth = 0; w && depth < 64; ++depth) {
        if (stop(w)) return w;
        Window root = 0, parent = 0, *kids = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d, w, &root, &parent, &kids, &n)) return 0;
        if (kids) XFree(kids);
        if (parent == root) return w;
        w = parent;
    }
    return 0;
}

}  // namespace

unsigned long WynX11TopLevelOf(Display* d, unsigned long window) {
    const Atom managed = XInternAtom(d, "WM_STATE", False);
    return UpTo(d, window, [d, managed](Window w) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const bool marked = XGetWindowProperty(d, w, managed, 0, 0, False, AnyPropertyType, &type, &format, &count,
                                               &after, &data) == Success &&
                            type != None;
        if (data) XFree(data);
        return marked;
    });
}

unsigned long WynX11FrameOf(Display* d, unsigned long window) {
    return UpTo(d, window, [](Window) { return false; });
}

void WynX11MarkDialog(Display* d, unsigned long dialog, unsigned long owner) {
    if (owner) XSetTransientForHint(d, dialog, owner);
    Atom type = XInternAtom(d, "_NET_WM_WINDOW_TYPE", False);
    Atom kind = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(d, dialog, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&kind), 1);
    // Window managers and task bars group and name windows by their class,
    // and end them by their process, which is only known with its machine.
    XClassHint cls{const_cast<char*>("n6vx-dialog"), const_cast<char*>("N6Vx")};
    XSetClassHint(d, dialog, &cls);
    char machine[256] = {};
    char* names[] = {machine};
    XTextProperty text{};
    if (gethostname(machine, sizeof machine - 1) != 0 || !XStringListToTextProperty(names, 1, &text)) return;
    XSetWMClientMachine(d, dialog, &text);
    XFree(text.value);
    const long pid = static_cast<long>(getpid());
    XChangeProperty(d, dialog, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
}

bool WynX11KeepAbove(Display* d, unsigned long dialog, unsigned long owner, CWynX11Restacks* restacks) {
    if (!dialog || !owner) return false;
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, dialog, &a) || a.map_state != IsViewable) return false;
    const Window mine = WynX11FrameOf(d, dialog), theirs = WynX11FrameOf(d, owner);
    if (restacks) restacks->Frames(mine, theirs);
    if (!mine || !theirs || mine == theirs) return false;
    Window root = 0, up = 0, *kids = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &up, &kids, &n)) return false;
    // The root's children go from the bottom up.
    long at = -1, theirsAt = -1;
    for (unsigned int i = 0; i < n; ++i) {
        if (kids[i] == mine) at = i;
        if (kids[i] == theirs) theirsAt = i;
    }
    if (kids) XFree(kids);
    if (at < 0 || theirsAt < 0 || at > theirsAt) return false;
    // Told anew whose dialog it is, the manager ties it to the owner again
    // and raises it above.
    XSetTransientForHint(d, dialog, owner);
    XRaiseWindow(d, dialog);
    XFlush(d);
    return true;
}

void CWynX11Restacks::Watch(Display* d) { XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask); }

bool CWynX11Restacks::Take(const void* event) {
    const XEvent& e = *static_cast<const XEvent*>(event);
    if (!e.xany.display || e.xany.window != DefaultRootWindow(e.xany.display)) return false;
    switch (e.type) {
        case ConfigureNotify: {
            // Only these two frames' order matters (a move of either is
            // looked at too: a look, nothing more).
            const unsigned long w = e.xconfigure.window;
            if (!m_uMine || w == m_uMine || w == m_uTheirs) m_bHeard = true;
            break;
        }
        case MapNotify:
        case ReparentNotify:
        case CirculateNotify:
            // The frames may be others now.
            m_uMine = m_uTheirs = 0;
            m_bHeard = true;
            break;
        default:
            break;
    }
    return true;
}

bool CWynX11Restacks::Heard() {
    const bool heard = m_bHeard;
    m_bHeard = false;
    return heard;
}

void CWynX11Restacks::Frames(unsigned long mine, unsigned long theirs) {
    m_uMine = mine;
    m_uTheirs = theirs;
}

namespace {

// Runs step on a short connection of our own (properties and the focus
// live on the server, whichever connection made the windows); false when
// the dialog is no X11 window (headless) or the server refused.
template <class Step>
bool OnOwnConnection(const CWynHostWindow* dialog, const CWynHostWindow* owner, Step&& step) {
    const unsigned long id = CWynX11Window::GetWindowId(dialog);
    if (!id) return false;
    Display* d = CWynX11ErrorTrap::OpenDisplay();
    if (!d) return false;
    bool ok = false;
    {
        CWynX11ErrorTrap trap(d);
        const unsigned long ownerId = owner ? CWynX11Window::GetWindowId(owner) : 0;
        step(d, id, ownerId ? WynX11TopLevelOf(d, ownerId) : 0);
        XSync(d, False);
        ok = !trap.Failed();
    }
    CWynX11ErrorTrap::CloseDisplay(d);
    return ok;
}

}  // namespace

bool WynX11MarkDialogOf(const CWynHostWindow* dialog, const CWynHostWindow* owner) {
    return OnOwnConnection(dialog, owner, [](Display* d, Window id, Window top) { WynX11MarkDialog(d, id, top); });
}

bool WynX11KeepDialogAboveOf(const CWynHostWindow* dialog, const CWynHostWindow* owner) {
    const unsigned long id = CWynX11Window::GetWindowId(dialog);
    const unsigned long ownerId = owner ? CWynX11Window::GetWindowId(owner) : 0;
    Display* d = CWynX11Window::GetDisplay(dialog);
    if (!id || !ownerId || !d) return false;
    CWynX11ErrorTrap trap(d);
    const bool raised = WynX11KeepAbove(d, id, WynX11TopLevelOf(d, ownerId), CWynX11Window::RestacksOf(dialog));
    return raised && !trap.Failed();
}

bool WynX11ReturnFocusOf(const CWynHostWindow* dialog, const CWynHostWindow* owner) {
    return OnOwnConnection(dialog, owner, [](Display* d, Window id, Window top) {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(d, &focus, &revert);
        if (focus == id && top) XSetInputFocus(d, top, RevertToParent, CurrentTime);
    });
}
