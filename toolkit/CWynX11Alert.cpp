#include "toolkit/CWynX11Alert.h"

#include <algorithm>
#include <cstdlib>

#include <poll.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "toolkit/CWynBmp.h"
#include "toolkit/CWynHostWindow.h"
#include "toolkit/CWynWindow.h"
#include "toolkit/CWynX11ErrorTrap.h"
#include "toolkit/CWynX11EventBatch.h"
#include "toolkit/CWynX11Window.h"
#include "toolkit/WynX11Bitmap.h"
#include "toolkit/WynX11Dialog.h"

namespace {

// The alert had the keyboard: once it is gone the keyboard goes back to the
// window that had it before, unless another took it meanwhile (a window
// manager hands it on itself; without one it would stay with the root).
void GiveKeyboardBack(Display* d, Window before) {
    const Window root = DefaultRootWindow(d);
    if (before == None || before == PointerRoot || before == root) return;
    XSync(d, False);
    Window now = 0;
    int revert = 0;
    XGetInputFocus(d, &now, &revert);
    if (now != None && now != PointerRoot && now != root) return;
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, before, &a) || a.map_state != IsViewable) return;
    XSetInputFocus(d, before, RevertToParent, CurrentTime);
    XSync(d, False);
}

}  // namespace

CWynX11Alert::CWynX11Alert(Display* d, const tagWynAlert& alert) : m_pDisplay(d), m_mView(alert) {}

CWynX11Alert::~CWynX11Alert() {
    {
        CWynX11ErrorTrap trap(m_pDisplay);
        if (m_uWindow) XDestroyWindow(m_pDisplay, m_uWindow);
        m_uWindow = 0;
        GiveKeyboardBack(m_pDisplay, m_uFocusBefore);
    }
    CWynX11ErrorTrap::CloseDisplay(m_pDisplay);
}

std::unique_ptr<CWynX11Alert> CWynX11Alert::Open(const tagWynAlert& alert, CWynWindow* window) {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return nullptr;
    Display* d = CWynX11ErrorTrap::OpenDisplay();
    if (!d) return nullptr;
    std::unique_ptr<CWynX11Alert> a(new CWynX11Alert(d, alert));
    // What closed before the alert (a file dialog) uncovered is shown again
    // at once.
    CWynX11Window::RepairUncovered(true);
    CWynX11ErrorTrap trap(d);
    if (!WynX11IsTrueColour(d)) return nullptr;
    Window owner = 0;
    if (window && window->GetHostWindow()) {
        window->GetHostWindow()->ReleasePointer();
        owner = WynX11TopLevelOf(d, CWynX11Window::GetWindowId(window->GetHostWindow()));
    }
    Window before = 0;
    int revert = 0;
    XGetInputFocus(d, &before, &revert);
    a->m_uFocusBefore = before;
    if (!a->Make(owner, alert.message.c_str())) return nullptr;
    XFlush(d);
    if (trap.Failed()) return nullptr;
    return a;
}

bool CWynX11Alert::Make(unsigned long owner, const char* title) {
    m_uOwner = owner;
    const int screen = DefaultScreen(m_pDisplay);
    const int w = m_mView.GetWidth(), h = m_mView.GetHeight();
    const int sw = DisplayWidth(m_pDisplay, screen), sh = DisplayHeight(m_pDisplay, screen);
    // Centred over the owner's window, else on the screen.
    int x = (sw - w) / 2, y = (sh - h) / 3;
    XWindowAttributes oa;
    int ox = 0, oy = 0;
    Window child = 0;
    // A window manager's frame holds the owner: its own x and y are its
    // place in the frame, not on the screen.
    if (owner && XGetWindowAttributes(m_pDisplay, owner, &oa) &&
        XTranslateCoordinates(m_pDisplay, owner, DefaultRootWindow(m_pDisplay), 0, 0, &ox, &oy, &child)) {
        x = std::clamp(ox + (oa.width - w) / 2, 0, std::max(0, sw - w));
        y = std::clamp(oy + (oa.height - h) / 3, 0, std::max(0, sh - h));
    }
    XSetWindowAttributes a{};
    a.background_pixel = BlackPixel(m_pDisplay, screen);
    a.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | ButtonMotionMask |
                   KeyPressMask | StructureNotifyMask;
    m_uWindow = XCreateWindow(m_pDisplay, DefaultRootWindow(m_pDisplay), x, y, w, h, 0,
                              CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &a);
    if (!m_uWindow) return false;
    XStoreName(m_pDisplay, m_uWindow, title);
    XSizeHints* size = XAllocSizeHints();
    if (size) {
        // Static gravity: the alert itself, not a frame a window manager
        // puts around it, lies where it was placed.
        size->flags = PPosition | PMinSize | PMaxSize | PWinGravity;
        size->x = x, size->y = y;
        size->win_gravity = StaticGravity;
        size->min_width = size->max_width = w;
        size->min_height = size->max_height = h;
        XSetWMNormalHints(m_pDisplay, m_uWindow, size);
        XFree(size);
    }
    WynX11MarkDialog(m_pDisplay, m_uWindow, owner);
    m_uDelete = XInternAtom(m_pDisplay, "WM_DELETE_WINDOW", False);
    Atom protocols = m_uDelete;
    XSetWMProtocols(m_pDisplay, m_uWindow, &protocols, 1);
    CWynX11Restacks::Watch(m_pDisplay);
    XMapRaised(m_pDisplay, m_uWindow);
    return true;
}

void CWynX11Alert::Draw() {
    CWynBmp bmp;
    m_mView.Render(&bmp, m_iPressed);
    WynX11PutBmp(m_pDisplay, m_uWindow, bmp, 0, 0);
}

void CWynX11Alert::Raise() {
    if (!m_uWindow || m_bHidden) return;
    CWynX11ErrorTrap trap(m_pDisplay);
    XMapRaised(m_pDisplay, m_uWindow);
    XSetInputFocus(m_pDisplay, m_uWindow, RevertToParent, CurrentTime);
    XFlush(m_pDisplay);
}

void CWynX11Alert::FollowOwner(bool ownerShown, CWynWindow* window) {
    if (!m_uWindow) return;
    CWynX11ErrorTrap trap(m_pDisplay);
    // Up only while the window it belongs to is up on the server, as this
    // connection sees it: a file dialog shown again at this tick is not
    // until a window manager has taken it in, and a question mapped before
    // its dialog may be stacked under it. The host's show may also land
    // between the dialog's look and this one.
    const unsigned long id = window ? CWynX11Window::GetWindowId(window->GetHostWindow()) : 0;
    XWindowAttributes a;
    const bool up = ownerShown && (!id || (XGetWindowAttributes(m_pDisplay, id, &a) && a.map_state == IsViewable));
    if (up != m_bHidden) return;
    m_bHidden = !up;
    if (m_bHidden) {
        // Withdrawn, as the host's window is: a window manager lets it go.
        XWithdrawWindow(m_pDisplay, m_uWindow, DefaultScreen(m_pDisplay));
    } else {
        // The host may have put the editor in another window meanwhile.
        if (id) m_uOwner = WynX11TopLevelOf(m_pDisplay, id);
        if (m_uOwner) XSetTransientForHint(m_pDisplay, m_uWindow, m_uOwner);
        XMapRaised(m_pDisplay, m_uWindow);
    }
    XFlush(m_pDisplay);
}

long CWynX11Alert::Step() {
    // A connection that broke is not read: Xlib would end the program.
    pollfd fd{ConnectionNumber(m_pDisplay), POLLIN, 0};
    if (poll(&fd, 1, 0) < 0 || (fd.revents & (POLLERR | POLLHUP | POLLNVAL))) return -1;
    CWynX11ErrorTrap trap(m_pDisplay);
    // What arrives meanwhile waits for the next step.
    CWynX11EventBatch batch(m_pDisplay);
    XEvent e;
    while (m_uWindow && batch.Next(&e)) {
        if (m_mRestacks.Take(&e)) continue;
        if (const long answer = Handle(&e); answer != kPending) return answer;
    }
    // Above the owner's window whenever the host raises that: as soon as a
    // restack is heard, and a few times a second in any case.
    if (m_mRestacks.Heard() || ++m_iSteps >= kWynX11KeepAboveSteps) {
        m_iSteps = 0;
        WynX11KeepAbove(m_pDisplay, m_uWindow, m_uOwner, &m_mRestacks);
    }
    XFlush(m_pDisplay);
    return m_uWindow ? kPending : -1;
}

long CWynX11Alert::Handle(const void* event) {
    const XEvent& e = *static_cast<const XEvent*>(event);
    switch (e.type) {
        case MapNotify:
            // Keys come to the alert when it comes up.
            XSetInputFocus(m_pDisplay, m_uWindow, RevertToParent, CurrentTime);
            break;
        case Expose:
            if (e.xexpose.count == 0) Draw();
            break;
        case ButtonPress:
            if (e.xbutton.button != 1) break;
            m_iHeld = m_iPressed = m_mView.ButtonAt(e.xbutton.x, e.xbutton.y);
            Draw();
            break;
        case MotionNotify: {
            const int over = m_mView.ButtonAt(e.xmotion.x, e.xmotion.y);
            const int pressed = m_iHeld && over == m_iHeld ? m_iHeld : 0;
            if (pressed != m_iPressed) {
                m_iPressed = pressed;
                Draw();
            }
            break;
        }
        case ButtonRelease: {
            if (e.xbutton.button != 1) break;
            const int over = m_mView.ButtonAt(e.xbutton.x, e.xbutton.y);
            if (m_iHeld && over == m_iHeld) return m_iHeld;
            m_iHeld = m_iPressed = 0;
            Draw();
            break;
        }
        case KeyPress: {
            XKeyEvent key = e.xkey;
            const KeySym sym = XLookupKeysym(&key, 0);
            if (sym == XK_Return || sym == XK_KP_Enter) return 1;
            if (sym == XK_Escape) return m_mView.GetCancelNumber();
            break;
        }
        case ClientMessage:
            if (static_cast<Atom>(e.xclient.data.l[0]) == m_uDelete) return m_mView.GetCancelNumber();
            break;
        case DestroyNotify:
            if (e.xdestroywindow.window != m_uWindow) break;
            m_uWindow = 0;
            return m_mView.GetCancelNumber();
        default:
            break;
    }
    return kPending;
}
