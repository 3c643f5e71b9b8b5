#include "toolkit/WynMenuTracker.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "toolkit/CWynBmp.h"
#include "toolkit/CWynHostWindow.h"
#include "toolkit/CWynModalLoop.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/CWynPopupMenuView.h"
#include "toolkit/CWynWindow.h"
#include "toolkit/CWynX11ErrorTrap.h"
#include "toolkit/CWynX11Window.h"
#include "toolkit/WynX11Bitmap.h"
#include "toolkit/WynX11ModalWait.h"

namespace {

// Submenus deeper than this are not opened (menus may name each other).
constexpr size_t kMaxLevels = 8;
// Rows a wheel notch scrolls; the pace of a scroll while the pointer rests
// on a band.
constexpr int kWheelRows = 3;
constexpr auto kScrollStep = std::chrono::milliseconds(50);

using Clock = std::chrono::steady_clock;

struct Level {
    tagWynSystemMenu* menu;
    std::unique_ptr<CWynPopupMenuView> view;
    Window window = 0;
    int x = 0, y = 0;
    int highlighted = -1;
};

class Tracker {
public:
    // window: the one the menu belongs to (may be null).
    Tracker(Display* d, CWynWindow* window) : m_pDisplay(d), m_pWindow(window) {
        const int screen = DefaultScreen(d);
        m_iScreenW = DisplayWidth(d, screen);
        m_iScreenH = DisplayHeight(d, screen);
    }
    ~Tracker() {
        while (!m_aLevels.empty()) CloseDeepest();
    }

    bool OpenLevel(tagWynSystemMenu* menu, int x, int y, int parentRight, int parentLeft);
    void CloseDeepest();
    void CloseBelow(size_t level) {
        while (m_aLevels.size() > level + 1) CloseDeepest();
    }
    bool Grab();
    uint32_t Run(int startX, int startY);

private:
    void Draw(Level& level);
    int LevelAt(int rx, int ry) const;
    void Hover(int rx, int ry);
    void OpenSubOf(size_t level, int item, bool highlightFirst);
    // Level index scrolled by rows: what hung from its rows closes.
    bool Scroll(size_t index, int rows);
    void Wheel(const XButtonEvent& b);
    // One step of the scroll the pointer resting on a band asks for.
    void StepScroller();
    // Our windows put back what the closed levels uncovered.
    void RepairUncovered();

    Display* m_pDisplay;
    CWynWindow* m_pWindow;
    int m_iScreenW, m_iScreenH;
    std::vector<Level> m_aLevels;
    bool m_bArmed = false;
    bool m_bUncovered = false;
    // The band the pointer rests on (level -1: none) and when it next steps.
    int m_iScrollLevel = -1;
    int m_iScrollDir = 0;
    Clock::time_point m_tNextStep;
};

bool Tracker::OpenLevel(tagWynSystemMenu* menu, int x, int y, int parentRight, int parentLeft) {
    if (m_aLevels.size() >= kMaxLevels) return false;
    Level level;
    level.menu = menu;
    level.view = std::make_unique<CWynPopupMenuView>(menu);
    // Taller than the screen: the whole height, scrolling.
    level.view->FitHeight(m_iScreenH);
    const int w = level.view->GetWidth(), h = level.view->GetHeight();
    // Keep the whole level on the screen; a submenu that does not fit to the
    // right of its parent opens to the left.
    if (x + w > m_iScreenW) x = parentRight >= 0 ? parentLeft - w + 2 : m_iScreenW - w;
    x = std::max(0, x);
    y = std::clamp(y, 0, std::max(0, m_iScreenH - h));
    level.x = x;
    level.y = y;
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.save_under = True;
    a.background_pixel = BlackPixel(m_pDisplay, DefaultScreen(m_pDisplay));
    a.event_mask = ExposureMask;
    level.window = XCreateWindow(m_pDisplay, DefaultRootWindow(m_pDisplay), x, y, w, h, 0,
                                 CopyFromParent, InputOutput, CopyFromParent,
                                 CWOverrideRedirect | CWSaveUnder | CWBackPixel | CWEventMask, &a);
    if (!level.window) return false;
    Atom type = XInternAtom(m_pDisplay, "_NET_WM_WINDOW_TYPE", False);
    Atom popup = XInternAtom(m_pDisplay, "_NET_WM_WINDOW_TYPE_POPUP_MENU", False);
    XChangeProperty(m_pDisplay, level.window, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&popup), 1);
    XStoreName(m_pDisplay, level.window, "N6 Vx menu");
    XMapRaised(m_pDisplay, level.window);
    m_aLevels.push_back(std::move(level));
    Draw(m_aLevels.back());
    return true;
}

void Tracker::CloseDeepest() {
    if (m_aLevels.empty()) return;
    XDestroyWindow(m_pDisplay, m_aLevels.back().window);
    m_aLevels.pop_back();
    m_bUncovered = true;
    if (m_iScrollLevel >= static_cast<int>(m_aLevels.size())) m_iScrollLevel = -1;
    if (!m_aLevels.empty()) Draw(m_aLevels.back());
}

void Tracker::Draw(Level& level) {
    CWynBmp bmp;
    level.view->Render(&bmp, level.highlighted);
    WynX11PutBmp(m_pDisplay, level.window, bmp, 0, 0);
}

bool Tracker::Grab() {
    if (m_aLevels.empty()) return false;
    const Window w = m_aLevels.front().window;
    XSync(m_pDisplay, False);
    // The window must be viewable and another client's grab may still be
    // ending: try for a while.
    for (int tries = 0; tries < 100; ++tries) {
        const int p = XGrabPointer(m_pDisplay, w, False,
                                   ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                                   GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
        if (p == GrabSuccess) {
            if (XGrabKeyboard(m_pDisplay, w, False, GrabModeAsync, GrabModeAsync, CurrentTime) ==
                GrabSuccess)
                return true;
            XUngrabPointer(m_pDisplay, CurrentTime);
        }
        CWynModalLoop::Poll(nullptr, 0, 10);
        if (CWynModalLoop::IsCurrentEnded()) return false;
    }
    return false;
}

int Tracker::LevelAt(int rx, int ry) const {
    for (int i = static_cast<int>(m_aLevels.size()) - 1; i >= 0; --i) {
        const Level& l = m_aLevels[i];
        if (rx >= l.x && ry >= l.y && rx < l.x + l.view->GetWidth() &&
            ry < l.y + l.view->GetHeight())
            return i;
    }
    return -1;
}

void Tracker::OpenSubOf(size_t index, int item, bool highlightFirst) {
    Level& l = m_aLevels[index];
    tagWynSystemMenu* sub = l.menu->items[item].sub;
    if (!sub || !l.menu->items[item].enabled) return;
    const int x = l.x + l.view->GetWidth() - 2;
    const int y = l.y + l.view->GetItemTop(item) - CWynPopupMenuView::kBorder -
                  CWynPopupMenuView::kPadTop;
    const int parentLeft = l.x, parentRight = l.x + l.view->GetWidth();
    if (OpenLevel(sub, x, y, parentRight, parentLeft) && highlightFirst) {
        Level& s = m_aLevels.back();
        s.highlighted = s.view->NextSelectable(-1, 1);
        Draw(s);
    }
}

void Tracker::Hover(int rx, int ry) {
    const int i = LevelAt(rx, ry);
    const int wasLevel = m_iScrollLevel, wasDir = m_iScrollDir;
    m_iScrollLevel = -1;
    if (i < 0) return;  // outside: what is open stays open
    Level& l = m_aLevels[i];
    if (const int dir = l.view->ScrollerAt(rx - l.x, ry - l.y)) {
        // Moves within the band keep its pace: a hand is never quite still.
        if (wasLevel != i || wasDir != dir) m_tNextStep = Clock::now() + kScrollStep;
        m_iScrollLevel = i;
        m_iScrollDir = dir;
    }
    const int item = l.view->ItemAt(rx - l.x, ry - l.y);
    const int hl = l.view->IsSelectable(item) ? item : -1;
    if (hl >= 0) m_bArmed = true;
    if (hl == l.highlighted) return;
    CloseBelow(i);
    Level& same = m_aLevels[i];
    same.highlighted = hl;
    Draw(same);
    if (hl >= 0 && same.menu->items[hl].sub) OpenSubOf(i, hl, false);
}

bool Tracker::Scroll(size_t index, int rows) {
    Level& l = m_aLevels[index];
    if (!l.view->ScrollBy(rows)) return false;
    CloseBelow(index);
    Level& same = m_aLevels[index];
    same.highlighted = -1;
    Draw(same);
    return true;
}

void Tracker::Wheel(const XButtonEvent& b) {
    // Up and down only; sideways means nothing to a menu.
    if (b.button != Button4 && b.button != Button5) return;
    const int i = LevelAt(b.x_root, b.y_root);
    if (i < 0) return;
    // The row now under the pointer is the one lit.
    if (Scroll(i, b.button == Button4 ? -kWheelRows : kWheelRows)) Hover(b.x_root, b.y_root);
}

void Tracker::StepScroller() {
    if (m_iScrollLevel < 0 || Clock::now() < m_tNextStep) return;
    m_tNextStep = Clock::now() + kScrollStep;
    Scroll(m_iScrollLevel, m_iScrollDir);
}

void Tracker::RepairUncovered() {
    if (!m_bUncovered) return;
    m_bUncovered = false;
    // Our requests first, so that the server has uncovered what they did.
    XSync(m_pDisplay, False);
    CWynX11Window::RepairUncovered(true);
}

uint32_t Tracker::Run(int startX, int startY) {
    const auto opened = Clock::now();
    for (;;) {
        // The host closed the window the menu belongs to, on another thread.
        if (CWynModalLoop::IsCurrentEnded()) return 0;
        RepairUncovered();
        StepScroller();
        if (!XPending(m_pDisplay)) {
            // The host hid the window the menu belongs to: the menu goes as
            // Escape would take it, and the pointer with it.
            if (m_pWindow && m_pWindow->IsHiddenByHost()) return 0;
            const auto wait = m_iScrollLevel >= 0 ? std::chrono::duration_cast<std::chrono::milliseconds>(
                                                        std::max(m_tNextStep - Clock::now(), Clock::duration::zero()))
                                                  : std::chrono::milliseconds(200);
            if (!WynX11ModalWait(m_pDisplay, static_cast<int>(wait.count()) + 1)) return 0;
            continue;
        }
        XEvent e;
        XNextEvent(m_pDisplay, &e);
        switch (e.type) {
            case Expose:
                for (Level& l : m_aLevels)
                    if (l.window == e.xexpose.window && e.xexpose.count == 0) Draw(l);
                break;
            case MotionNotify:
                while (XCheckTypedEvent(m_pDisplay, MotionNotify, &e)) {
                }
                if (std::abs(e.xmotion.x_root - startX) > 3 || std::abs(e.xmotion.y_root - startY) > 3)
                    Hover(e.xmotion.x_root, e.xmotion.y_root);
                break;
            case ButtonPress:
                // The wheel's notches come as presses of buttons 4 to 7.
                if (e.xbutton.button > Button3) {
                    Wheel(e.xbutton);
                    break;
                }
                if (LevelAt(e.xbutton.x_root, e.xbutton.y_root) < 0) return 0;
                m_bArmed = true;
                break;
            case ButtonRelease: {
                if (e.xbutton.button > Button3) break;
                const int i = LevelAt(e.xbutton.x_root, e.xbutton.y_root);
                const bool late = Clock::now() - opened > std::chrono::milliseconds(400);
                if (i < 0) {
                    if (m_bArmed || late) return 0;
                    break;
                }
                Level& l = m_aLevels[i];
                const int item = l.view->ItemAt(e.xbutton.x_root - l.x, e.xbutton.y_root - l.y);
                if ((m_bArmed || late) && l.menu->IsChoosable(item)) return l.menu->SelectionOf(item);
                break;
            }
            case KeyPress: {
                const KeySym sym = XLookupKeysym(&e.xkey, 0);
                Level& l = m_aLevels.back();
                switch (sym) {
                    case XK_Escape:
                        if (m_aLevels.size() == 1) return 0;
                        CloseDeepest();
                        break;
                    case XK_Left:
                    case XK_KP_Left:
                        if (m_aLevels.size() > 1) CloseDeepest();
                        break;
                    case XK_Up:
                    case XK_KP_Up:
                    case XK_Down:
                    case XK_KP_Down: {
                        const int step = (sym == XK_Up || sym == XK_KP_Up) ? -1 : 1;
                        l.highlighted = l.view->NextSelectable(l.highlighted, step);
                        l.view->ScrollToShow(l.highlighted);
                        Draw(l);
                        break;
                    }
                    case XK_Right:
                    case XK_KP_Right:
                        if (l.highlighted >= 0 && l.menu->items[l.highlighted].sub)
                            OpenSubOf(m_aLevels.size() - 1, l.highlighted, true);
                        break;
                    case XK_Return:
                    case XK_KP_Enter:
                    case XK_space:
                        if (l.highlighted >= 0 && l.menu->items[l.highlighted].sub)
                            OpenSubOf(m_aLevels.size() - 1, l.highlighted, true);
                        else if (l.menu->IsChoosable(l.highlighted))
                            return l.menu->SelectionOf(l.highlighted);
                        break;
                    default:
                        break;
                }
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace

uint32_t WynX11TrackMenu(tagWynSystemMenu* menu, CWynWindow* window, int screenX, int screenY,
                         int initialItem) {
    if (!menu || menu->items.empty()) return 0;
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return 0;
    Display* d = CWynX11ErrorTrap::OpenDisplay();
    if (!d) return 0;
    uint32_t result = 0;
    {
        CWynX11ErrorTrap trap(d);
        if (WynX11IsTrueColour(d)) {
            // The press that opened the menu holds the editor's pointer grab.
            if (window && window->GetHostWindow()) window->GetHostWindow()->ReleasePointer();
            Tracker tracker(d, window);
            CWynPopupMenuView view(menu);
            const int top = initialItem > 0 ? view.GetItemTop(initialItem) : 0;
            if (tracker.OpenLevel(menu, screenX, screenY - top, -1, -1)) {
                if (tracker.Grab()) {
                    result = tracker.Run(screenX, screenY);
                    XUngrabKeyboard(d, CurrentTime);
                    XUngrabPointer(d, CurrentTime);
                }
            }
        }
    }
    CWynX11ErrorTrap::CloseDisplay(d);
    // Closing the display took the menu's windows: what they covered is
    // shown again before the caller goes on.
    CWynX11Window::RepairUncovered(true);
    return result;
}
