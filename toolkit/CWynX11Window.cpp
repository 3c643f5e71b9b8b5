#include "toolkit/CWynX11Window.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/XShm.h>
#include <X11/keysym.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include "toolkit/CWynBmp.h"
#include "toolkit/WynToolkitClock.h"

namespace {

// ---- Error trapping: errors on our connections are counted, not fatal.

int g_trapDepth = 0;
int g_trappedErrors = 0;
XErrorHandler g_previousHandler = nullptr;

int TrapHandler(Display*, XErrorEvent*) {
    ++g_trappedErrors;
    return 0;
}

// Scoped: while it lives, X errors are counted. Ends with a round trip so
// that the errors of the calls inside arrive before it ends.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* dpy) : m_pDisplay(dpy), m_iBefore(g_trappedErrors) {
        if (g_trapDepth++ == 0) g_previousHandler = XSetErrorHandler(TrapHandler);
    }
    ~ErrorTrap() {
        if (m_pDisplay) XSync(m_pDisplay, False);
        if (--g_trapDepth == 0) XSetErrorHandler(g_previousHandler);
    }
    bool Failed() {
        if (m_pDisplay) XSync(m_pDisplay, False);
        return g_trappedErrors != m_iBefore;
    }

private:
    Display* m_pDisplay;
    int m_iBefore;
};

// ---- Keys: X keysyms to the character and virtual key numbers the key
// focus converts.

struct KeyRow {
    KeySym sym;
    int charCode;
    int virtualKey;
};

const KeyRow kKeys[] = {
    {XK_BackSpace, 8, 51},   {XK_Return, 13, 36},     {XK_KP_Enter, 3, 76},
    {XK_Escape, 27, 53},     {XK_Left, 28, 123},      {XK_Right, 29, 124},
    {XK_Up, 30, 126},        {XK_Down, 31, 125},      {XK_Delete, 127, 117},
    {XK_KP_Left, 28, 123},   {XK_KP_Right, 29, 124},  {XK_KP_Up, 30, 126},
    {XK_KP_Down, 31, 125},   {XK_KP_Delete, 127, 117}, {XK_Tab, 9, 48},
};

// Ctrl acts as the Command key and Alt as Option, as PC users expect of
// shortcuts; the secondary button stands for Control-click.
int Modifiers(unsigned int state) {
    int m = 0;
    if (state & ShiftMask) m |= kWynModShift;
    if (state & ControlMask) m |= kWynModCommand;
    if (state & Mod1Mask) m |= kWynModOption;
    return m;
}

// X buttons 1 left, 2 middle, 3 right to primary, tertiary, secondary.
int Button(unsigned int xButton) { return xButton == 3 ? 2 : xButton == 2 ? 3 : 1; }

unsigned int FontCursorOf(int id) {
    switch (id) {
        case 1: return XC_plus;      // copy
        case 2: return XC_exchange;  // alias
        case 4: return XC_xterm;
        case 10: return XC_hand2;
        default: return XC_left_ptr;
    }
}

WynHostEvent Blank(WynHostEventKind kind) {
    WynHostEvent e;
    std::memset(&e, 0, sizeof e);
    e.kind = kind;
    return e;
}

class X11Window : public CWynHostWindow {
public:
    X11Window() = default;
    ~X11Window() override { Close(); }

    bool Open(Window parent, int width, int height);

    void Present(const CWynBmp& image, int left, int top, int right, int bottom) override;
    void PollEvents(std::vector<WynHostEvent>& out) override;
    void SetCursor(int id) override;
    void TakeKeyFocus() override;
    void GetScreenOrigin(int* x, int* y) override;
    void Resize(int width, int height) override;
    bool IsAlive() const override { return m_pDisplay && !m_bDead; }

    Window Id() const { return m_uWindow; }

private:
    bool MakeImage(int width, int height);
    void FreeImage();
    void Close();
    void Translate(XEvent& xe, std::vector<WynHostEvent>& out);
    static void OnConnectionLost(Display*, void* self) { static_cast<X11Window*>(self)->m_bDead = true; }

    Display* m_pDisplay = nullptr;
    Window m_uWindow = 0;
    GC m_pGc = nullptr;
    XImage* m_pImage = nullptr;
    XShmSegmentInfo m_mShm{};
    bool m_bShm = false;
    std::vector<uint32_t> m_aPixels;  // the image's own buffer without shared memory
    int m_iWidth = 0, m_iHeight = 0;
    bool m_bDead = false;
    Cursor m_aCursors[18] = {};
    int m_iCursor = -1;
    std::set<unsigned int> m_aKeysDown;
    // Double clicks: same button, close in time and place.
    unsigned int m_uLastButton = 0;
    Time m_uLastPressTime = 0;
    int m_iLastPressX = 0, m_iLastPressY = 0;
    int m_iClickCount = 0;
};

bool X11Window::Open(Window parent, int width, int height) {
    m_pDisplay = XOpenDisplay(nullptr);
    if (!m_pDisplay) return false;
    XSetIOErrorExitHandler(m_pDisplay, &X11Window::OnConnectionLost, this);
    const int screen = DefaultScreen(m_pDisplay);
    Visual* visual = DefaultVisual(m_pDisplay, screen);
    const int depth = DefaultDepth(m_pDisplay, screen);
    if (visual->c_class != TrueColor || (depth != 24 && depth != 32) ||
        visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF)
        return false;

    ErrorTrap trap(m_pDisplay);
    XWindowAttributes parentAttributes;
    if (!XGetWindowAttributes(m_pDisplay, parent, &parentAttributes) || trap.Failed()) return false;
    XSetWindowAttributes attributes;
    std::memset(&attributes, 0, sizeof attributes);
    attributes.background_pixel = BlackPixel(m_pDisplay, screen);
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            KeyPressMask | KeyReleaseMask | FocusChangeMask | StructureNotifyMask;
    m_uWindow = XCreateWindow(m_pDisplay, parent, 0, 0, width, height, 0, CopyFromParent,
                              InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    if (trap.Failed() || !m_uWindow) {
        m_uWindow = 0;
        return false;
    }
    m_pGc = XCreateGC(m_pDisplay, m_uWindow, 0, nullptr);
    XkbSetDetectableAutoRepeat(m_pDisplay, True, nullptr);
    if (!MakeImage(width, height) || trap.Failed()) return false;
    XMapWindow(m_pDisplay, m_uWindow);
    return !trap.Failed();
}

bool X11Window::MakeImage(int width, int height) {
    FreeImage();
    const int screen = DefaultScreen(m_pDisplay);
    Visual* visual = DefaultVisual(m_pDisplay, screen);
    const int depth = DefaultDepth(m_pDisplay, screen);
    // Shared memory only for a server on this machine that offers it.
    const char* name = DisplayString(m_pDisplay);
    const bool local = name && name[0] == ':';
    if (local && XShmQueryExtension(m_pDisplay)) {
        m_pImage = XShmCreateImage(m_pDisplay, visual, depth, ZPixmap, nullptr, &m_mShm, width, height);
        if (m_pImage && m_pImage->bits_per_pixel == 32) {
            m_mShm.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(m_pImage->bytes_per_line) * height,
                                  IPC_CREAT | 0600);
            if (m_mShm.shmid >= 0) {
                m_mShm.shmaddr = m_pImage->data = static_cast<char*>(shmat(m_mShm.shmid, nullptr, 0));
                m_mShm.readOnly = False;
                bool attached = false;
                if (m_mShm.shmaddr != reinterpret_cast<char*>(-1)) {
                    ErrorTrap trap(m_pDisplay);
                    attached = XShmAttach(m_pDisplay, &m_mShm) && !trap.Failed();
                }
                // Marked for removal now: it goes when both sides detach.
                shmctl(m_mShm.shmid, IPC_RMID, nullptr);
                if (attached) {
                    m_bShm = true;
                    m_iWidth = width;
                    m_iHeight = height;
                    return true;
                }
                if (m_mShm.shmaddr != reinterpret_cast<char*>(-1)) shmdt(m_mShm.shmaddr);
            }
            m_pImage->data = nullptr;
        }
        if (m_pImage) XDestroyImage(m_pImage);
        m_pImage = nullptr;
        std::memset(&m_mShm, 0, sizeof m_mShm);
    }
    m_aPixels.assign(static_cast<size_t>(width) * height, 0);
    m_pImage = XCreateImage(m_pDisplay, visual, depth, ZPixmap, 0,
                            reinterpret_cast<char*>(m_aPixels.data()), width, height, 32, width * 4);
    if (!m_pImage || m_pImage->bits_per_pixel != 32) {
        FreeImage();
        return false;
    }
    m_iWidth = width;
    m_iHeight = height;
    return true;
}

void X11Window::FreeImage() {
    if (m_pImage) {
        if (m_bShm) {
            ErrorTrap trap(m_pDisplay);
            XShmDetach(m_pDisplay, &m_mShm);
        }
        // The pixels are ours (vector or shared segment), not Xlib's.
        m_pImage->data = nullptr;
        XDestroyImage(m_pImage);
        m_pImage = nullptr;
    }
    if (m_bShm) shmdt(m_mShm.shmaddr);
    m_bShm = false;
    std::memset(&m_mShm, 0, sizeof m_mShm);
    m_aPixels.clear();
}

void X11Window::Close() {
    if (!m_pDisplay) return;
    if (!m_bDead) {
        ErrorTrap trap(m_pDisplay);
        FreeImage();
        for (Cursor& c : m_aCursors)
            if (c) XFreeCursor(m_pDisplay, c);
        if (m_pGc) XFreeGC(m_pDisplay, m_pGc);
        if (m_uWindow) XDestroyWindow(m_pDisplay, m_uWindow);
    } else {
        // The server is gone: only our own memory is left to free.
        if (m_pImage) {
            m_pImage->data = nullptr;
            XDestroyImage(m_pImage);
            m_pImage = nullptr;
        }
        if (m_bShm) shmdt(m_mShm.shmaddr);
    }
    XCloseDisplay(m_pDisplay);
    m_pDisplay = nullptr;
}

void X11Window::Present(const CWynBmp& image, int left, int top, int right, int bottom) {
    if (!IsAlive() || !m_pImage) return;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min({right, m_iWidth, static_cast<int>(image.GetWidth())});
    bottom = std::min({bottom, m_iHeight, static_cast<int>(image.GetHeight())});
    if (right <= left || bottom <= top) return;
    // A,R,G,B bytes to the server's 0x00RRGGBB words, over black.
    for (int y = top; y < bottom; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(m_pImage->data + y * m_pImage->bytes_per_line);
        for (int x = left; x < right; ++x) {
            const uint32_t p = image.GetPixel(x, y);
            const uint32_t a = p >> 24;
            uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            if (a != 255) {
                r = r * a / 255;
                g = g * a / 255;
                b = b * a / 255;
            }
            row[x] = (r << 16) | (g << 8) | b;
        }
    }
    ErrorTrap trap(m_pDisplay);
    if (m_bShm)
        XShmPutImage(m_pDisplay, m_uWindow, m_pGc, m_pImage, left, top, left, top, right - left,
                     bottom - top, False);
    else
        XPutImage(m_pDisplay, m_uWindow, m_pGc, m_pImage, left, top, left, top, right - left,
                  bottom - top);
}

void X11Window::PollEvents(std::vector<WynHostEvent>& out) {
    if (!IsAlive()) return;
    ErrorTrap trap(m_pDisplay);
    while (!m_bDead && XPending(m_pDisplay) > 0) {
        XEvent xe;
        XNextEvent(m_pDisplay, &xe);
        Translate(xe, out);
    }
}

void X11Window::Translate(XEvent& xe, std::vector<WynHostEvent>& out) {
    switch (xe.type) {
        case ButtonPress:
        case ButtonRelease: {
            const XButtonEvent& b = xe.xbutton;
            if (b.button >= 4 && b.button <= 7) {
                if (xe.type == ButtonRelease) return;
                WynHostEvent e = Blank(WynHostEventKind::kMouseWheel);
                e.wheelAxis = b.button <= 5 ? 1 : 0;
                e.wheelDelta = (b.button == 4 || b.button == 6) ? 1 : -1;
                e.windowX = b.x, e.windowY = b.y, e.screenX = b.x_root, e.screenY = b.y_root;
                e.modifiers = Modifiers(b.state);
                out.push_back(e);
                return;
            }
            WynHostEvent e = Blank(xe.type == ButtonPress ? WynHostEventKind::kMouseDown
                                                          : WynHostEventKind::kMouseUp);
            e.button = Button(b.button);
            e.windowX = b.x, e.windowY = b.y, e.screenX = b.x_root, e.screenY = b.y_root;
            e.modifiers = Modifiers(b.state);
            if (xe.type == ButtonPress) {
                const bool again = b.button == m_uLastButton && b.time - m_uLastPressTime < 400 &&
                                   std::abs(b.x - m_iLastPressX) <= 4 &&
                                   std::abs(b.y - m_iLastPressY) <= 4;
                m_iClickCount = again ? m_iClickCount + 1 : 1;
                m_uLastButton = b.button;
                m_uLastPressTime = b.time;
                m_iLastPressX = b.x;
                m_iLastPressY = b.y;
                e.clickCount = m_iClickCount;
                // The press takes the keyboard, as a click into a text field would.
                TakeKeyFocus();
            }
            out.push_back(e);
            return;
        }
        case MotionNotify: {
            // Only the latest position of a burst of moves matters.
            while (XCheckTypedWindowEvent(m_pDisplay, m_uWindow, MotionNotify, &xe)) {
            }
            const XMotionEvent& m = xe.xmotion;
            WynHostEvent e = Blank(WynHostEventKind::kMouseMove);
            e.button = (m.state & Button1Mask) ? 1 : (m.state & Button3Mask) ? 2
                                                   : (m.state & Button2Mask) ? 3 : 0;
            e.windowX = m.x, e.windowY = m.y, e.screenX = m.x_root, e.screenY = m.y_root;
            e.modifiers = Modifiers(m.state);
            out.push_back(e);
            return;
        }
        case KeyPress:
        case KeyRelease: {
            XKeyEvent& k = xe.xkey;
            char text[8] = {};
            KeySym sym = NoSymbol;
            const int n = XLookupString(&k, text, sizeof text, &sym, nullptr);
            WynHostEvent e = Blank(WynHostEventKind::kKeyDown);
            if (xe.type == KeyRelease) {
                e.kind = WynHostEventKind::kKeyUp;
                m_aKeysDown.erase(k.keycode);
            } else if (!m_aKeysDown.insert(k.keycode).second) {
                e.kind = WynHostEventKind::kKeyRepeat;
            }
            e.modifiers = Modifiers(k.state);
            e.charCode = n > 0 ? static_cast<signed char>(text[0]) : 0;
            e.virtualKey = -1;
            for (const KeyRow& row : kKeys) {
                if (row.sym == sym) {
                    e.charCode = row.charCode;
                    e.virtualKey = row.virtualKey;
                }
            }
            // Modifier keys alone are not keys of the editor.
            if (e.charCode == 0 && e.virtualKey < 0) return;
            out.push_back(e);
            return;
        }
        case FocusIn:
        case FocusOut:
            if (xe.xfocus.mode == NotifyGrab || xe.xfocus.mode == NotifyUngrab) return;
            out.push_back(Blank(xe.type == FocusIn ? WynHostEventKind::kFocusIn
                                                   : WynHostEventKind::kFocusOut));
            if (xe.type == FocusOut) m_aKeysDown.clear();
            return;
        case Expose:
            if (xe.xexpose.count == 0) out.push_back(Blank(WynHostEventKind::kExpose));
            return;
        case DestroyNotify:
            if (xe.xdestroywindow.window == m_uWindow) {
                // The host destroyed its window and ours with it.
                m_uWindow = 0;
                m_bDead = true;
            }
            return;
        default:
            return;
    }
}

void X11Window::SetCursor(int id) {
    if (!IsAlive() || id < 0 || id >= 18 || id == m_iCursor) return;
    ErrorTrap trap(m_pDisplay);
    if (!m_aCursors[id]) m_aCursors[id] = XCreateFontCursor(m_pDisplay, FontCursorOf(id));
    XDefineCursor(m_pDisplay, m_uWindow, m_aCursors[id]);
    m_iCursor = id;
}

void X11Window::TakeKeyFocus() {
    if (!IsAlive()) return;
    ErrorTrap trap(m_pDisplay);
    XSetInputFocus(m_pDisplay, m_uWindow, RevertToParent, CurrentTime);
}

void X11Window::GetScreenOrigin(int* x, int* y) {
    int sx = 0, sy = 0;
    if (IsAlive()) {
        ErrorTrap trap(m_pDisplay);
        Window child = 0;
        if (!XTranslateCoordinates(m_pDisplay, m_uWindow, DefaultRootWindow(m_pDisplay), 0, 0,
                                   &sx, &sy, &child))
            sx = sy = 0;
    }
    if (x) *x = sx;
    if (y) *y = sy;
}

void X11Window::Resize(int width, int height) {
    if (!IsAlive() || width <= 0 || height <= 0) return;
    ErrorTrap trap(m_pDisplay);
    XResizeWindow(m_pDisplay, m_uWindow, width, height);
    MakeImage(width, height);
}

}  // namespace

CWynHostWindow* CWynX11Window::Create(void* parent, int width, int height) {
    if (!parent || width <= 0 || height <= 0) return nullptr;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return nullptr;
    auto* window = new X11Window();
    if (!window->Open(static_cast<Window>(reinterpret_cast<uintptr_t>(parent)), width, height)) {
        delete window;
        return nullptr;
    }
    return window;
}

unsigned long CWynX11Window::GetWindowId(const CWynHostWindow* window) {
    const auto* x11 = dynamic_cast<const X11Window*>(window);
    return x11 && x11->IsAlive() ? x11->Id() : 0;
}
