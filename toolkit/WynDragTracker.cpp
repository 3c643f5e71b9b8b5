/*
 * Runs one mouse drag from grab to release on a display connection of its own, inside a modal
 * event loop. A pointer position goes first to the registered toolkit windows, which get enter,
 * move, leave and receive calls; where none of them lies, it goes to foreign windows by the X11
 * drag and drop protocol. The loop keeps the window under the pointer and its effect, and turns
 * the outcome of the drop into action bits, 0 for none. The window list may change while the loop
 * polls, so a kept pointer is looked up again afterwards.
 */
#include "toolkit/WynDragTracker.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/cursorfont.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>
#include <poll.h>

#include "platform/CWynGuard.h"
#include "toolkit/CWynDrag.h"
#include "toolkit/CWynDragFlavor.h"
#include "toolkit/CWynHostWindow.h"
#include "toolkit/CWynModalLoop.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynWindow.h"
#include "toolkit/CWynX11ErrorTrap.h"
#include "toolkit/CWynX11Window.h"
#include "toolkit/WynDragPayload.h"
#include "toolkit/WynHostEvent.h"
#include "toolkit/WynX11Message.h"
#include "toolkit/WynX11Bitmap.h"

namespace {

// A window the drag passes works on its model in a hold of its own (the
// drag's own thread let go of every lock before it began).
template <class Fn>
void InHold(CWynWindow* window, Fn fn) {
    if (!window) return;
    CWynGuard::UiHold hold(window->GetModelGuard());
    fn();
}

// Under the UI lock.
std::vector<CWynWindow*> g_windows;

// Compares addresses only and never dereferences window, so it can be asked about one that is
// already gone.
bool IsRegistered(const CWynWindow* window) {
    return std::find(g_windows.begin(), g_windows.end(), window) != g_windows.end();
}

// Takes root coordinates and returns the first match in registration order, null for none. The
// right and bottom edges are outside: a client area of 200 x 100 with its origin at (50, 20) holds
// x 50 to 249 and y 20 to 119.
CWynWindow* WindowAt(int x, int y) {
    for (CWynWindow* w : g_windows) {
        if (!w->IsWindowCreated() || !w->GetHostWindow() || !w->GetHostWindow()->IsAlive()) continue;
        // Its own menu or drag runs on another thread: it takes nothing now.
        if (CWynModalLoop::IsBusyElsewhere(w)) continue;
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

// The source side of X11 drag and drop (version 5) for windows that are not
// ours in this process: the drag list goes as our private type.
class XdndSource {
public:
    XdndSource(Display* d, std::string payload) : m_pDisplay(d), m_sPayload(std::move(payload)) {
        // The order is that of the enum below, since m_aAtoms is indexed by it; a name added here
        // needs its place there, a larger array and a larger count.
        const char* names[] = {"XdndAware", "XdndEnter", "XdndPosition", "XdndStatus", "XdndLeave",
                               "XdndDrop", "XdndFinished", "XdndSelection", "XdndActionCopy",
                               "XdndActionMove", "XdndActionLink", kWynDragPayloadMime};
        XInternAtoms(d, const_cast<char**>(names), 12, False, m_aAtoms);
        // Never mapped: it only serves as the selection's owner and as the source's address in
        // protocol messages.
        m_uWindow = XCreateWindow(d, DefaultRootWindow(d), -10, -10, 1, 1, 0, 0, InputOnly,
                                  CopyFromParent, 0, nullptr);
        // Owned before the first enter message, so that a target can ask for the payload as soon
        // as it hears of the drag.
        XSetSelectionOwner(d, m_aAtoms[kSelection], m_uWindow, CurrentTime);
    }
    ~XdndSource() { XDestroyWindow(m_pDisplay, m_uWindow); }

    // The top-level-most window under the point that takes X11 drops.
    Window TargetAt(int x, int y) {
        // Each step asks the server for the child under the point, so chain runs from the root's
        // child inwards. With a frame, a host and an editor in it, the last two aware, the search
        // from the back gives the editor.
        const Window root = DefaultRootWindow(m_pDisplay);
        std::vector<Window> chain;
        Window w = root;
        for (int depth = 0; depth < 32; ++depth) {
            Window child = 0;
            int cx = 0, cy = 0;
            if (!XTranslateCoordinates(m_pDisplay, root, w, x, y, &cx, &cy, &child) || !child) break;
            chain.push_back(child);
            w = child;
        }
        // The deepest aware window (a plug-in's editor lives inside its host's window).
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            if (VersionOf(*it) >= 3) return *it;
        return 0;
    }

    // The pointer is over target (0: none of theirs).
    void Over(Window target, int x, int y, Time time) {
        // A change of target closes the old conversation before it opens the new one, and the new
        // target counts as refusing until its own status arrives.
        if (target != m_uTarget) {
            if (m_uTarget) Send(kLeave, 0, 0, 0, 0);
            m_uTarget = target;
            m_bAccepted = false;
            m_bWaiting = false;
            if (!m_uTarget) return;
            // The lower of both versions goes into the top byte, 5 as 0x05000000. Bit 0 stays
            // clear, which says that the types are in this message and not in a longer list.
            const long version = std::min(5L, VersionOf(m_uTarget));
            Send(kEnter, version << 24, static_cast<long>(m_aAtoms[kPayload]), 0, 0);
        }
        if (!m_uTarget) return;
        m_iX = x, m_iY = y, m_uTime = time;
        // One position is in flight at a time. Later ones overwrite m_iX and m_iY, so with x at
        // 10, 11 and 12 before the answer, 10 and then 12 are sent.
        if (m_bWaiting) {
            m_bPending = true;  // sent when the answer to the last one came
            return;
        }
        SendPosition();
    }

    // The release: drops on an accepting target and waits for its answer.
    uint32_t Drop(Time time) {
        if (!m_uTarget) return 0;
        // The answer to the last position may still be on its way.
        WaitFor([this] { return !m_bWaiting; }, 500);
        // A status that arrives during the wait may send the pending position, which sets
        // m_bWaiting again, so the wait goes on for the newest answer. After a timeout the last
        // answer received decides.
        if (!m_bAccepted) {
            Send(kLeave, 0, 0, 0, 0);
            m_uTarget = 0;
            return 0;
        }
        Send(kDrop, 0, static_cast<long>(time), 0, 0);
        m_bFinished = false;
        WaitFor([this] { return m_bFinished; }, 3000);
        // Cleared only now: Handle ignores messages from any window but m_uTarget, the finish
        // message included.
        m_uTarget = 0;
        return m_bFinished ? m_uFinishedActions : 0;
    }

    // The protocol's own events; false for the others.
    bool Handle(XEvent& e) {
        // A target may ask for the payload before or after the release, so both the drag loop and
        // WaitFor pass their events through here.
        if (e.type == SelectionRequest && e.xselectionrequest.owner == m_uWindow) {
            Serve(e.xselectionrequest);
            return true;
        }
        if (e.type != ClientMessage || e.xclient.window != m_uWindow) return false;
        // A late answer from a window the pointer has left is swallowed, or it would be taken for
        // the current target's.
        if (static_cast<Window>(e.xclient.data.l[0]) != m_uTarget) return true;
        if (e.xclient.message_type == m_aAtoms[kStatus]) {
            m_bWaiting = false;
            m_bAccepted = e.xclient.data.l[1] & 1;
            m_uAction = static_cast<Atom>(e.xclient.data.l[4]);
            if (m_bPending) {
                m_bPending = false;
                SendPosition();
            }
        } else if (e.xclient.message_type == m_aAtoms[kFinished]) {
            m_bFinished = true;
            // Version 5 tells whether and how it took the drop; earlier ones
            // take it as the status said.
            const bool took = VersionOf(m_uTarget) < 5 ? m_bAccepted : (e.xclient.data.l[1] & 1) != 0;
            const Atom action = VersionOf(m_uTarget) < 5 ? m_uAction : static_cast<Atom>(e.xclient.data.l[2]);
            // An action that is neither move nor link counts as a copy.
            uint32_t actions = CWynDragFlavor::kActionCopy;
            if (action == m_aAtoms[kMove]) actions = CWynDragFlavor::kActionMove;
            if (action == m_aAtoms[kLink]) actions = CWynDragFlavor::kActionAlias;
            m_uFinishedActions = took ? actions : 0;
        }
        return true;
    }

private:
    enum { kAware, kEnter, kPosition, kStatus, kLeave, kDrop, kFinished, kSelection, kCopy, kMove, kLink, kPayload };

    // A window without the property, or with one of another form, gives 0 and so fails the test in
    // TargetAt. Xlib returns format 32 data as an array of long, even where long has 64 bits,
    // hence the cast.
    long VersionOf(Window w) {
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        long version = 0;
        if (XGetWindowProperty(m_pDisplay, w, m_aAtoms[kAware], 0, 1, False, XA_ATOM, &type, &format,
                               &n, &after, &data) == Success && data && n == 1 && format == 32)
            version = *reinterpret_cast<long*>(data);
        if (data) XFree(data);
        return version;
    }
    void Send(int message, long l1, long l2, long l3, long l4) {
        WynX11SendMessage(m_pDisplay, m_uTarget, m_aAtoms[message], m_uWindow, l1, l2, l3, l4);
    }
    void SendPosition() {
        // x goes above the low 16 bits and y into them: (300, 200) gives 19661000. The mask keeps
        // the sign bits of a negative y out of the x part.
        Send(kPosition, 0, (static_cast<long>(m_iX) << 16) | (m_iY & 0xFFFF), static_cast<long>(m_uTime),
             static_cast<long>(m_aAtoms[kCopy]));
        m_bWaiting = true;
    }
    void Serve(const XSelectionRequestEvent& r) {
        // Stays None, the protocol's refusal, for a request of another type or without a property
        // to write to.
        Atom property = None;
        if (r.target == m_aAtoms[kPayload] && r.property != None) {
            XChangeProperty(m_pDisplay, r.requestor, r.property, m_aAtoms[kPayload], 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(m_sPayload.data()),
                            static_cast<int>(m_sPayload.size()));
            property = r.property;
        }
        WynX11AnswerSelection(m_pDisplay, r, property);
    }
    // Runs the protocol until done holds, the time is up or the modal loop is ended; the short
    // poll lets the last two be noticed without events. Events that Handle does not take are
    // dropped.
    template <typename Done>
    void WaitFor(Done done, int timeoutMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done() && std::chrono::steady_clock::now() < end && !CWynModalLoop::IsCurrentEnded()) {
            if (!XPending(m_pDisplay)) {
                pollfd p{ConnectionNumber(m_pDisplay), POLLIN, 0};
                CWynModalLoop::Poll(&p, 1, 20);
                continue;
            }
            XEvent e;
            XNextEvent(m_pDisplay, &e);
            Handle(e);
        }
    }

    Display* m_pDisplay;
    std::string m_sPayload;
    Atom m_aAtoms[12] = {};
    Window m_uWindow = 0;
    Window m_uTarget = 0;
    bool m_bAccepted = false, m_bWaiting = false, m_bPending = false, m_bFinished = false;
    Atom m_uAction = 0;
    uint32_t m_uFinishedActions = 0;
    int m_iX = 0, m_iY = 0;
    Time m_uTime = CurrentTime;
};

// The drag image: a borderless window that follows the pointer at the
// offset the drag began with (the dragged cell stays under the pointer as it
// lay). Clicks and drop targets see through it: its input shape is empty.
class DragImage {
public:
    // The bitmap is borrowed from the list's offscreen context and not freed here, so it must
    // outlive this object. Without a bitmap, a true-colour screen or the shape extension,
    // m_uWindow stays 0 and the drag goes on without a picture.
    DragImage(Display* d, CWynDragFlavor* list, int dx, int dy) : m_pDisplay(d), m_iDx(dx), m_iDy(dy) {
        CWynOffscreenContext* image = list ? list->GetOffscreen() : nullptr;
        m_pBmp = image ? image->GetBitmap() : nullptr;
        if (!m_pBmp || m_pBmp->GetWidth() <= 0 || m_pBmp->GetHeight() <= 0 || !WynX11IsTrueColour(d)) return;
        int event = 0, error = 0;
        if (!XShapeQueryExtension(d, &event, &error)) return;
        XSetWindowAttributes a{};
        a.override_redirect = True;
        a.background_pixel = 0;
        m_uWindow = XCreateWindow(d, DefaultRootWindow(d), -10000, -10000, static_cast<unsigned>(m_pBmp->GetWidth()),
                                  static_cast<unsigned>(m_pBmp->GetHeight()), 0, CopyFromParent, InputOutput,
                                  CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
        // No rectangles with ShapeSet make the input region empty. This comes before the mapping,
        // so the window never takes the pointer.
        XShapeCombineRectangles(d, m_uWindow, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
        XMapRaised(d, m_uWindow);
    }
    ~DragImage() {
        if (m_uWindow) XDestroyWindow(m_pDisplay, m_uWindow);
    }
    // False when there is no picture to move.
    bool MoveTo(int x, int y) {
        if (!m_uWindow) return false;
        XMoveWindow(m_pDisplay, m_uWindow, x + m_iDx, y + m_iDy);
        WynX11PutBmp(m_pDisplay, m_uWindow, *m_pBmp, 0, 0);
        XFlush(m_pDisplay);
        return true;
    }
    Window GetWindow() const { return m_uWindow; }

private:
    Display* m_pDisplay;
    int m_iDx, m_iDy;
    CWynBmp* m_pBmp = nullptr;
    Window m_uWindow = 0;
};

}  // namespace

void WynDragRegisterWindow(CWynWindow* window) {
    if (window && std::find(g_windows.begin(), g_windows.end(), window) == g_windows.end())
        g_windows.push_back(window);
}

void WynDragUnregisterWindow(CWynWindow* window) {
    g_windows.erase(std::remove(g_windows.begin(), g_windows.end(), window), g_windows.end());
}

// The offsets are the image's top left corner relative to the pointer. The result is 0 when the
// drag cannot start, is cancelled or finds no taker.
uint32_t WynTrackDragInProcess(CWynDragFlavor* list, int offsetX, int offsetY) {
    CWynDrag* drag = CWynDrag::GetInstance();
    const char* name = std::getenv("DISPLAY");
    if (!drag || !list || !name || !*name) return 0;
    Display* d = CWynX11ErrorTrap::OpenDisplay();
    if (!d) return 0;
    // The host's replacements of each window's state as the drag begins;
    // the source's own are its loop's.
    std::vector<std::pair<const CWynWindow*, uint32_t>> begun;
    for (const CWynWindow* w : g_windows) begun.emplace_back(w, w->GetHostReplacements());
    const auto replaced = [&begun](const CWynWindow* w) {
        for (const auto& [window, count] : begun)
            if (window == w) return w->GetHostReplacements() != count;
        return false;
    };
    uint32_t actions = 0;
    {
        // The enclosing block sets the order of the ends: the picture and the protocol window are
        // destroyed first, then the trap goes, and the connection closes last.
        CWynX11ErrorTrap trap(d);
        // The press that started the drag holds the source window's grab.
        CWynMouse* mouse = CWynMouse::GetInstance();
        if (mouse && mouse->GetWindow() && mouse->GetWindow()->GetHostWindow())
            mouse->GetWindow()->GetHostWindow()->ReleasePointer();
        const Window root = DefaultRootWindow(d);
        const Cursor cursor = XCreateFontCursor(d, XC_hand2);
        bool grabbed = false;
        // The release above travels on the source window's own connection, so the server may still
        // hold the old grab when it sees this request. 100 tries with 10 ms between them give it
        // about a second.
        for (int tries = 0; tries < 100 && !grabbed; ++tries) {
            grabbed = XGrabPointer(d, root, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                                   GrabModeAsync, GrabModeAsync, None, cursor, CurrentTime) == GrabSuccess;
            if (!grabbed) CWynModalLoop::Poll(nullptr, 0, 10);
            if (CWynModalLoop::IsCurrentEnded()) break;
        }
        if (grabbed) {
            // The keyboard is taken so that Escape reaches this loop whichever window has the
            // focus.
            XGrabKeyboard(d, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
            XdndSource other(d, WynEncodeDragPayload(*list));
            DragImage picture(d, list, offsetX, offsetY);
            CWynWindow* over = nullptr;
            int effect = 0;
            const int fd = ConnectionNumber(d);
            for (bool done = false; !done;) {
                if (!XPending(d)) {
                    pollfd p{fd, POLLIN, 0};
                    // The 200 ms limit lets the loop notice that it was ended even while the
                    // pointer rests and no events come.
                    const int polled = CWynModalLoop::Poll(&p, 1, 200);
                    // Windows may have gone while the lock was let go.
                    if (over && !IsRegistered(over)) over = nullptr;
                    if (CWynModalLoop::IsCurrentEnded()) {
                        InHold(over, [&] { over->OnWynDragTrackingLeaveWindowGlobal(drag); });
                        other.Over(0, 0, 0, CurrentTime);
                        break;
                    }
                    if (polled < 0 || (p.revents & (POLLERR | POLLHUP))) break;
                    continue;
                }
                XEvent e;
                XNextEvent(d, &e);
                if (other.Handle(e)) continue;
                if (e.type == MotionNotify) {
                    // Drains the queued moves and keeps the last one, so that slow windows do not
                    // make the drag lag behind the pointer.
                    while (XCheckTypedEvent(d, MotionNotify, &e)) {
                    }
                    const int x = e.xmotion.x_root, y = e.xmotion.y_root, m = Modifiers(e.xmotion.state);
                    if (picture.MoveTo(x, y)) {
                        // What the picture uncovered of our windows shows again
                        // now: their own ticks wait for the drag. The server has
                        // moved it once our requests are through.
                        XSync(d, False);
                        CWynX11Window::RepairUncovered(true);
                    }
                    CWynWindow* now = WindowAt(x, y);
                    // over and effect change together: a window just entered starts with effect 0,
                    // and later moves inside it pass in the effect it last set.
                    if (now != over) {
                        InHold(over, [&] { over->OnWynDragTrackingLeaveWindowGlobal(drag); });
                        over = now;
                        effect = 0;
                        InHold(over, [&] { over->OnWynDragTrackingEnterWindowGlobal(drag, list, x, y, m, &effect); });
                    } else if (over) {
                        InHold(over, [&] { over->OnWynDragTrackingInWindowGlobal(drag, list, x, y, m, &effect); });
                    }
                    // Windows of other instances and programs: X11 drag and drop.
                    other.Over(now ? 0 : other.TargetAt(x, y), x, y, e.xmotion.time);
                } else if (e.type == ButtonRelease) {
                    CWynWindow* target = WindowAt(e.xbutton.x_root, e.xbutton.y_root);
                    // The release can land on a window no motion was seen for; it still gets its
                    // enter call before the drop.
                    if (target && target != over) {
                        InHold(over, [&] { over->OnWynDragTrackingLeaveWindowGlobal(drag); });
                        effect = 0;
                        InHold(target, [&] {
                            target->OnWynDragTrackingEnterWindowGlobal(drag, list, e.xbutton.x_root,
                                                                       e.xbutton.y_root, 0, &effect);
                        });
                    }
                    if (target) {
                        // Only what the receive call sets counts. If the window gets a leave
                        // instead, effect stays 0 and so do the actions.
                        effect = 0;
                        InHold(target, [&] {
                            // In the target's hold: what its host replaced up to now is seen.
                            if (CWynModalLoop::IsCurrentEnded() || replaced(target))
                                target->OnWynDragTrackingLeaveWindowGlobal(drag);
                            else
                                target->OnWynDragReceiveGlobal(drag, list, e.xbutton.x_root, e.xbutton.y_root,
                                                               Modifiers(e.xbutton.state), &effect);
                        });
                        actions = ActionsOf(effect);
                        other.Over(0, 0, 0, e.xbutton.time);
                    } else if (CWynModalLoop::IsCurrentEnded()) {
                        other.Over(0, 0, 0, e.xbutton.time);
                    } else {
                        // Blocks until the target finishes, refuses or runs out of time, with the
                        // grabs still held.
                        actions = other.Drop(e.xbutton.time);
                    }
                    done = true;
                } else if (e.type == KeyPress && XLookupKeysym(&e.xkey, 0) == XK_Escape) {
                    InHold(over, [&] { over->OnWynDragTrackingLeaveWindowGlobal(drag); });
                    other.Over(0, 0, 0, e.xkey.time);
                    done = true;
                }
            }
            XUngrabKeyboard(d, CurrentTime);
            XUngrabPointer(d, CurrentTime);
        }
        XFreeCursor(d, cursor);
    }
    CWynX11ErrorTrap::CloseDisplay(d);
    return actions;
}
