#include "toolkit/WynX11Alert.h"

#include <algorithm>
#include <cstdlib>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "toolkit/CWynBmp.h"
#include "toolkit/CWynHostWindow.h"
#include "toolkit/CWynWindow.h"
#include "toolkit/CWynX11ErrorTrap.h"
#include "toolkit/CWynX11Window.h"
#include "toolkit/WynX11Bitmap.h"
#include "toolkit/WynMessageBox.h"
#include "toolkit/WynX11Dialog.h"
#include "toolkit/WynX11ModalWait.h"

namespace {

class Alert {
public:
    // window: the one the alert belongs to (may be null).
    Alert(Display* d, const tagWynAlert& alert, CWynWindow* window)
        : m_pDisplay(d), m_pWindow(window), m_mView(alert) {}
    ~Alert() {
        if (m_uWindow) XDestroyWindow(m_pDisplay, m_uWindow);
    }
    bool Open(Window owner, const char* title);
    long Run();

private:
    void Draw() {
        CWynBmp bmp;
        m_mView.Render(&bmp, m_iPressed);
        WynX11PutBmp(m_pDisplay, m_uWindow, bmp, 0, 0);
    }

    Display* m_pDisplay;
    CWynWindow* m_pWindow;
    CWynAlertView m_mView;
    Window m_uWindow = 0;
    Atom m_uDelete = 0;
    int m_iPressed = 0;
    int m_iHeld = 0;  // the button the press began on
};

bool Alert::Open(Window owner, const char* title) {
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
    XClassHint cls{const_cast<char*>("n6vx-alert"), const_cast<char*>("N6Vx")};
    XSetClassHint(m_pDisplay, m_uWindow, &cls);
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
    XSetWMProtocols(m_pDisplay, m_uWindow, &m_uDelete, 1);
    XMapRaised(m_pDisplay, m_uWindow);
    return true;
}

long Alert::Run() {
    for (;;) {
        // Our windows stay drawn meanwhile: what closed just before (a file
        // dialog) or moves over them uncovers them.
        if (!XPending(m_pDisplay)) {
            // The host hid the window the alert belongs to (its editor
            // closing, say): the alert goes unanswered rather than stay up
            // over the host with its editor's ticks held behind it.
            if (m_pWindow && m_pWindow->IsHiddenByHost()) return kWynAlertWithdrawn;
            if (!WynX11ModalWait(m_pDisplay, 200)) return -1;
            continue;
        }
        XEvent e;
        XNextEvent(m_pDisplay, &e);
        switch (e.type) {
            case MapNotify:
                // Keys come to the alert while it is up.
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
                const KeySym sym = XLookupKeysym(&e.xkey, 0);
                if (sym == XK_Return || sym == XK_KP_Enter) return 1;
                if (sym == XK_Escape) return m_mView.GetCancelNumber();
                break;
            }
            case ClientMessage:
                if (static_cast<Atom>(e.xclient.data.l[0]) == m_uDelete) return m_mView.GetCancelNumber();
                break;
            case DestroyNotify:
                m_uWindow = 0;
                return m_mView.GetCancelNumber();
            default:
                break;
        }
    }
}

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

long WynX11RunAlert(const tagWynAlert& alert, CWynWindow* window) {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return -1;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return -1;
    long result = -1;
    // What closed before the alert (a file dialog) uncovered is shown again
    // before the alert waits.
    CWynX11Window::RepairUncovered(true);
    {
        CWynX11ErrorTrap trap(d);
        if (WynX11IsTrueColour(d)) {
            Window owner = 0;
            if (window && window->GetHostWindow()) {
                window->GetHostWindow()->ReleasePointer();
                owner = WynX11TopLevelOf(d, CWynX11Window::GetWindowId(window->GetHostWindow()));
            }
            Window before = 0;
            int revert = 0;
            XGetInputFocus(d, &before, &revert);
            {
                Alert a(d, alert, window);
                if (a.Open(owner, alert.message.c_str()) && !trap.Failed()) result = a.Run();
            }
            GiveKeyboardBack(d, before);
        }
    }
    XCloseDisplay(d);
    CWynX11Window::RepairUncovered(true);
    return result;
}
