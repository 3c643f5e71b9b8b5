#include "toolkit/WynDragTracker.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include <X11/Xlib.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#include <poll.h>

#include "toolkit/CWynDrag.h"
#include "toolkit/CWynDragFlavor.h"
#include "toolkit/CWynHostWindow.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynWindow.h"
#include "toolkit/CWynX11ErrorTrap.h"
#include "toolkit/CWynX11Window.h"
#include "toolkit/WynHostEvent.h"

namespace {

std::vector<CWynWindow*> g_windows;

CWynWindow* WindowAt(int x, int y) {
    for (CWynWindow* w : g_windows) {
        if (!w->IsWindowCreated() || !w->GetHostWindow() || !w->GetHostWindow()->IsAlive()) continue;
        tagWynRect r;
        w->GetClientRect(&r);
        tagWynPoint origin{0, 0};
        w->LocalToGlobal(&origin);
        if (x >= origin.x + r.left && x < origin.x + r.right && y >= origin.y + r.top &&
            y < origin.y + r.bottom)
            return w;
    }
    return nullptr;
}

int Modifiers(unsigned int state) { return CWynX11Window::Modifiers(state); }

uint32_t ActionsOf(int effect) {
    switch (effect) {
        case CWynDragFlavor::kEffectMove: return CWynDragFlavor::kActionMove;
        case CWynDragFlavor::kEffectCopy: return CWynDragFlavor::kActionCopy;
        case CWynDragFlavor::kEffectAlias: return CWynDragFlavor::kActionAlias;
        default: return 0;
    }
}

}  // namespace

void WynDragRegisterWindow(CWynWindow* window) {
    if (window && std::find(g_windows.begin(), g_windows.end(), window) == g_windows.end())
        g_windows.push_back(window);
}

void WynDragUnregisterWindow(CWynWindow* window) {
    g_windows.erase(std::remove(g_windows.begin(), g_windows.end(), window), g_windows.end());
}

uint32_t WynTrackDragInProcess(CWynDragFlavor* list, int, int) {
    CWynDrag* drag = CWynDrag::GetInstance();
    const char* name = std::getenv("DISPLAY");
    if (!drag || !list || !name || !*name) return 0;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 0;
    uint32_t actions = 0;
    {
        CWynX11ErrorTrap trap(d);
        // The press that started the drag holds the source window's grab.
        CWynMouse* mouse = CWynMouse::GetInstance();
        if (mouse && mouse->GetWindow() && mouse->GetWindow()->GetHostWindow())
            mouse->GetWindow()->GetHostWindow()->ReleasePointer();
        const Window root = DefaultRootWindow(d);
        const Cursor cursor = XCreateFontCursor(d, XC_hand2);
        bool grabbed = false;
        for (int tries = 0; tries < 100 && !grabbed; ++tries) {
            grabbed = XGrabPointer(d, root, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                                   GrabModeAsync, GrabModeAsync, None, cursor, CurrentTime) == GrabSuccess;
            if (!grabbed) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (grabbed) {
            XGrabKeyboard(d, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
            CWynWindow* over = nullptr;
            int effect = 0;
            const int fd = ConnectionNumber(d);
            for (bool done = false; !done;) {
                if (!XPending(d)) {
                    pollfd p{fd, POLLIN, 0};
                    if (poll(&p, 1, 200) < 0 || (p.revents & (POLLERR | POLLHUP))) break;
                    continue;
                }
                XEvent e;
                XNextEvent(d, &e);
                if (e.type == MotionNotify) {
                    while (XCheckTypedEvent(d, MotionNotify, &e)) {
                    }
                    const int x = e.xmotion.x_root, y = e.xmotion.y_root, m = Modifiers(e.xmotion.state);
                    CWynWindow* now = WindowAt(x, y);
                    if (now != over) {
                        if (over) over->OnWynDragTrackingLeaveWindowGlobal(drag);
                        over = now;
                        effect = 0;
                        if (over) over->OnWynDragTrackingEnterWindowGlobal(drag, list, x, y, m, &effect);
                    } else if (over) {
                        over->OnWynDragTrackingInWindowGlobal(drag, list, x, y, m, &effect);
                    }
                } else if (e.type == ButtonRelease) {
                    CWynWindow* target = WindowAt(e.xbutton.x_root, e.xbutton.y_root);
                    if (target && target != over) {
                        if (over) over->OnWynDragTrackingLeaveWindowGlobal(drag);
                        effect = 0;
                        target->OnWynDragTrackingEnterWindowGlobal(drag, list, e.xbutton.x_root,
                                                                   e.xbutton.y_root, 0, &effect);
                    }
                    if (target) {
                        effect = 0;
                        target->OnWynDragReceiveGlobal(drag, list, e.xbutton.x_root, e.xbutton.y_root,
                                                       Modifiers(e.xbutton.state), &effect);
                        actions = ActionsOf(effect);
                    }
                    done = true;
                } else if (e.type == KeyPress && XLookupKeysym(&e.xkey, 0) == XK_Escape) {
                    if (over) over->OnWynDragTrackingLeaveWindowGlobal(drag);
                    done = true;
                }
            }
            XUngrabKeyboard(d, CurrentTime);
            XUngrabPointer(d, CurrentTime);
        }
        XFreeCursor(d, cursor);
    }
    XCloseDisplay(d);
    return actions;
}
