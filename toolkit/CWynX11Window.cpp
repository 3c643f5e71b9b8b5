#include "toolkit/CWynX11Window.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/XShm.h>
#include <X11/keysym.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include "platform/CWynGuard.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynX11Clipboard.h"
#include "toolkit/CWynX11ErrorTrap.h"
#include "toolkit/CWynX11EventBatch.h"
#include "toolkit/WynX11Bitmap.h"
#include "toolkit/WynX11Dialog.h"
#include "toolkit/WynPixels.h"
#include "toolkit/WynX11Message.h"
#include "toolkit/WynUriList.h"
#include "toolkit/WynDragPayload.h"
#include "toolkit/CWynDragFlavor.h"
#include "toolkit/WynToolkitClock.h"
#include "toolkit/WynUtf8.h"

namespace {

// ---- Error trapping: errors on our connections are counted, not fatal.
using ErrorTrap = CWynX11ErrorTrap;
// What waits for the server (a reply, or a trap's check of the requests it
// sent) steps out of the editor's hold of the model's lock first, so that
// the audio thread never waits for the X server.
using ServerWait = CWynGuard::StepOut;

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

int Modifiers(unsigned int state) { return CWynX11Window::Modifiers(state); }

// The text of a key whose keysym names a character (Latin-1 keysyms are
// their code points, Unicode ones carry theirs), else the one ASCII byte
// the lookup gave (a control character); "" for none.
std::string KeyText(KeySym sym, const char* looked, int n) {
    char32_t code = 0;
    if ((sym >= 0x20 && sym <= 0x7E) || (sym >= 0xA0 && sym <= 0xFF))
        code = static_cast<char32_t>(sym);
    else if ((sym & 0xFF000000UL) == 0x01000000UL)
        code = static_cast<char32_t>(sym & 0x00FFFFFFUL);
    if (code && WynUtf8IsPrintable(code)) return WynUtf8Encode(code);
    if (n == 1 && static_cast<unsigned char>(looked[0]) < 0x80) return std::string(looked, 1);
    return {};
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

constexpr long kEventsWithoutKeys = ExposureMask | ButtonPressMask | ButtonReleaseMask |
                                   PointerMotionMask | LeaveWindowMask | FocusChangeMask |
                                   StructureNotifyMask;

WynHostEvent Blank(WynHostEventKind kind) {
    WynHostEvent e;
    std::memset(&e, 0, sizeof e);
    e.kind = kind;
    return e;
}

class X11Window;

// Every backend window with the thread that made it: modal loops of our own
// keep those of their thread drawn while the editor's ticks wait.
std::mutex g_windowsLock;
std::vector<std::pair<X11Window*, std::thread::id>> g_windows;

class X11Window : public CWynHostWindow {
public:
    X11Window() {
        std::lock_guard<std::mutex> lock(g_windowsLock);
        g_windows.emplace_back(this, std::this_thread::get_id());
    }
    ~X11Window() override {
        {
            std::lock_guard<std::mutex> lock(g_windowsLock);
            for (auto it = g_windows.begin(); it != g_windows.end(); ++it)
                if (it->first == this) {
                    g_windows.erase(it);
                    break;
                }
        }
        Close();
    }

    // Puts back what other windows uncovered from the image last shown.
    void RepairUncovered(bool wait);
    int Connection() const { return IsAlive() ? ConnectionNumber(m_pDisplay) : -1; }

    bool Open(Window parent, int width, int height);
    bool Connect();
    bool MakeWindow(Window parent, int x, int y, int width, int height);
    bool OpenTopLevel(const char* title, int x, int y, int width, int height, unsigned attributes);

    bool SetTitle(const char* title) override;
    bool ShowWindow(bool show) override;
    bool Collapse(bool collapse) override;
    bool MoveTo(int x, int y) override;
    void SetSizeLimits(int minW, int minH, int maxW, int maxH) override;

    void Present(const CWynBmp& image, int left, int top, int right, int bottom) override;
    void PollEvents(std::vector<WynHostEvent>& out) override;
    void SetCursor(int id) override;
    void TakeKeyFocus() override;
    void ReturnKeyFocus() override;
    void PassKeyToHost(const WynHostEvent& event) override;
    void ReleasePointer() override;
    bool GrabPointer(bool on) override;
    void GetDragData(CWynDragFlavor* list) override;
    void AnswerDrag(int effect) override;
    void GetScreenOrigin(int* x, int* y) override;
    void Resize(int width, int height) override;
    bool IsAlive() const override { return m_pDisplay && !m_bDead && m_uWindow; }
    bool QueryPointer(int* screenX, int* screenY, bool* overWindow) override;
    bool HasSystemFocus() override;
    bool IsOnScreen() override;

    Window Id() const { return m_uWindow; }
    Display* GetDisplay() const { return m_pDisplay; }
    void WatchRestacks();
    bool Restacked();
    CWynX11Restacks* Restacks() const { return m_pRestacks.get(); }
    unsigned long RequestCount() const { return m_pDisplay ? NextRequest(m_pDisplay) - 1 : 0; }

private:
    bool MakeImage(int width, int height);
    void PutImage(int left, int top, int right, int bottom);
    void InternDndAtoms();
    void TopLevelConfigure(const XConfigureEvent& c, std::vector<WynHostEvent>& out);
    void FreeImage();
    void Close();
    void Translate(XEvent& xe, CWynX11EventBatch& batch, std::vector<WynHostEvent>& out);
    void TranslateKey(XKeyEvent& k, std::vector<WynHostEvent>& out);
    void OpenInputMethod();
    void CloseInputMethod();
    void TranslateLeave(const XCrossingEvent& c, std::vector<WynHostEvent>& out);
    // Sends a key event to the host's window: the one that had the keyboard
    // before us, else the window we were put in.
    void SendKeyToHost(bool press, unsigned int keycode, unsigned int state);
    // X11 drag and drop (we are a target of protocol version 5).
    void DndClientMessage(const XClientMessageEvent& m, std::vector<WynHostEvent>& out);
    void DndSelectionArrived(const XSelectionEvent& s, std::vector<WynHostEvent>& out);
    void DndEmit(WynHostEventKind kind, std::vector<WynHostEvent>& out);
    void DndRequestData();
    void DndOffered(Atom type);
    void DndSend(Atom type, long l1, long l2, long l3, long l4);
    static void OnConnectionLost(Display*, void* self) { static_cast<X11Window*>(self)->m_bDead = true; }

    Display* m_pDisplay = nullptr;
    Window m_uWindow = 0;
    // The X input method (dead keys, compose sequences, the user's input
    // method) and our window's context in it; without them keys are read
    // by their keysyms.
    XIM m_pIm = nullptr;
    XIC m_pIc = nullptr;
    GC m_pGc = nullptr;
    XImage* m_pImage = nullptr;
    XShmSegmentInfo m_mShm{};
    bool m_bShm = false;
    std::vector<uint32_t> m_aPixels;  // the image's own buffer without shared memory
    int m_iWidth = 0, m_iHeight = 0;
    bool m_bDead = false;
    Cursor m_aCursors[18] = {};
    int m_iCursor = -1;
    int m_iPendingCursor = -1;  // asked for holding a lock, not made yet
    std::set<unsigned int> m_aKeysDown;
    // Keys whose press went on to the host's window: their releases follow.
    std::set<unsigned int> m_aKeysPassed;
    // Buttons pressed on the window and not yet released (bit per button).
    unsigned int m_uButtonsHeld = 0;
    // Double clicks: same button, close in time and place.
    unsigned int m_uLastButton = 0;
    Time m_uLastPressTime = 0;
    int m_iLastPressX = 0, m_iLastPressY = 0;
    int m_iClickCount = 0;
    // Top-level windows: the close box, where the client area is, whether
    // we hid it ourselves (an unmap we did not ask for is a collapse).
    bool m_bTopLevel = false;
    bool m_bResizable = false;
    // The host's window we were put in, and the window that had the
    // keyboard before we took it.
    Window m_uParent = 0;
    Window m_uFocusBefore = 0;
    Atom m_uDeleteWindow = 0;
    int m_iTopX = 0, m_iTopY = 0;
    bool m_bHiddenByUs = true;
    bool m_bCollapsed = false;
    // Uncoverings answered by a modal loop: the toolkit still hears of one.
    bool m_bRepaired = false;
    // A dialog's: the screen's restacks, heard from the root's events.
    std::unique_ptr<CWynX11Restacks> m_pRestacks;
    // The drag from another program now over the window.
    struct Dnd {
        Window source = 0;
        int version = 0;
        bool wanted = false;     // it offers a type we take
        Atom type = 0;           // the one asked for: our drag list, else a uri-list
        bool requested = false;  // the list was asked for
        bool ready = false;      // the list arrived (files may still be none)
        bool entered = false;    // the toolkit was told it entered
        bool dropPending = false;
        Time time = CurrentTime;
        int rootX = 0, rootY = 0;
        std::vector<std::string> files;
        std::string payload;  // a drag list of another instance (already checked)
        std::vector<WynHostEventKind> awaiting;  // events given out, not yet answered
    } m_mDnd;
    struct DndAtoms {
        Atom aware, enter, position, status, leave, drop, finished, selection, typeList,
            uriList, property, copy, move, link, payload;
    } m_mAtoms{};
};

bool X11Window::Connect() {
    m_pDisplay = CWynX11ErrorTrap::OpenDisplay();
    if (!m_pDisplay) return false;
    XSetIOErrorExitHandler(m_pDisplay, &X11Window::OnConnectionLost, this);
    return WynX11IsTrueColour(m_pDisplay);
}

bool X11Window::MakeWindow(Window parent, int x, int y, int width, int height) {
    ErrorTrap trap(m_pDisplay);
    XSetWindowAttributes attributes;
    std::memset(&attributes, 0, sizeof attributes);
    attributes.background_pixel = BlackPixel(m_pDisplay, DefaultScreen(m_pDisplay));
    attributes.event_mask = kEventsWithoutKeys | KeyPressMask | KeyReleaseMask;
    m_uWindow = XCreateWindow(m_pDisplay, parent, x, y, width, height, 0, CopyFromParent,
                              InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    if (trap.Failed() || !m_uWindow) {
        m_uWindow = 0;
        return false;
    }
    InternDndAtoms();
    // Files from other programs may be dropped on the window.
    const long version = 5;
    XChangeProperty(m_pDisplay, m_uWindow, m_mAtoms.aware, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&version), 1);
    m_pGc = XCreateGC(m_pDisplay, m_uWindow, 0, nullptr);
    XkbSetDetectableAutoRepeat(m_pDisplay, True, nullptr);
    OpenInputMethod();
    return MakeImage(width, height) && !trap.Failed();
}

void X11Window::OpenInputMethod() {
    // The process's locale and input method modifiers are the host's: they
    // are used as they are, never set here.
    m_pIm = XOpenIM(m_pDisplay, nullptr, nullptr, nullptr);
    if (!m_pIm) return;
    XIMStyles* styles = nullptr;
    bool plain = false;
    if (!XGetIMValues(m_pIm, XNQueryInputStyle, &styles, nullptr) && styles) {
        for (unsigned short i = 0; i < styles->count_styles; ++i)
            plain = plain || styles->supported_styles[i] == (XIMPreeditNothing | XIMStatusNothing);
        XFree(styles);
    }
    if (plain)
        m_pIc = XCreateIC(m_pIm, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, m_uWindow,
                          XNFocusWindow, m_uWindow, nullptr);
    if (!m_pIc) {
        XCloseIM(m_pIm);
        m_pIm = nullptr;
        return;
    }
    XSetICFocus(m_pIc);
}

void X11Window::CloseInputMethod() {
    if (m_pIc) XDestroyIC(m_pIc);
    if (m_pIm) XCloseIM(m_pIm);
    m_pIc = nullptr;
    m_pIm = nullptr;
}

bool X11Window::Open(Window parent, int width, int height) {
    if (!Connect()) return false;
    ErrorTrap trap(m_pDisplay);
    XWindowAttributes parentAttributes;
    if (!XGetWindowAttributes(m_pDisplay, parent, &parentAttributes) || trap.Failed()) return false;
    if (!MakeWindow(parent, 0, 0, width, height)) return false;
    m_uParent = parent;
    // Keys typed over the editor go on to the host's window while nothing
    // in the editor edits text (TakeKeyFocus asks for them).
    XSelectInput(m_pDisplay, m_uWindow, kEventsWithoutKeys);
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
        // The window may be gone with the host's; the rest is ours to free.
        ErrorTrap trap(m_pDisplay);
        FreeImage();
        for (Cursor& c : m_aCursors)
            if (c) XFreeCursor(m_pDisplay, c);
        CloseInputMethod();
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
    CWynX11ErrorTrap::CloseDisplay(m_pDisplay);
    m_pDisplay = nullptr;
}

void X11Window::Present(const CWynBmp& image, int left, int top, int right, int bottom) {
    if (!IsAlive() || !m_pImage || image.IsEmpty()) return;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min({right, m_iWidth, static_cast<int>(image.GetWidth())});
    bottom = std::min({bottom, m_iHeight, static_cast<int>(image.GetHeight())});
    if (right <= left || bottom <= top) return;
    // A,R,G,B bytes to the server's 0x00RRGGBB words, over black.
    const unsigned char* pixels = image.GetPixels();
    for (int y = top; y < bottom; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(m_pImage->data + y * m_pImage->bytes_per_line);
        const unsigned char* p = pixels + static_cast<size_t>(y) * image.GetRowBytes() + left * 4;
        for (int x = left; x < right; ++x, p += 4)
            row[x] = WynX11PixelOver(WynPixels::LoadPixel(p));
    }
    ErrorTrap trap(m_pDisplay);
    PutImage(left, top, right, bottom);
}

void X11Window::PutImage(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) return;
    if (m_bShm)
        XShmPutImage(m_pDisplay, m_uWindow, m_pGc, m_pImage, left, top, left, top, right - left,
                     bottom - top, False);
    else
        XPutImage(m_pDisplay, m_uWindow, m_pGc, m_pImage, left, top, left, top, right - left,
                  bottom - top);
}

void X11Window::RepairUncovered(bool wait) {
    if (!IsAlive() || !m_pImage) return;
    ErrorTrap trap(m_pDisplay);
    // The round trip brings every uncovering the server made so far.
    if (wait) XSync(m_pDisplay, False);
    // No more than the connection holds now: each look reads the server
    // again, and a flood of exposures would never end it.
    CWynX11EventBatch batch(m_pDisplay);
    XEvent e;
    while (batch.NextOfWindowTyped(m_uWindow, Expose, &e)) {
        const XExposeEvent& x = e.xexpose;
        PutImage(std::max(x.x, 0), std::max(x.y, 0), std::min(x.x + x.width, m_iWidth),
                 std::min(x.y + x.height, m_iHeight));
        m_bRepaired = true;
    }
}

void X11Window::PollEvents(std::vector<WynHostEvent>& out) {
    if (!IsAlive()) return;
    if (m_iPendingCursor >= 0) SetCursor(m_iPendingCursor);
    ErrorTrap trap(m_pDisplay);
    if (m_bRepaired) {
        m_bRepaired = false;
        out.push_back(Blank(WynHostEventKind::kExpose));
    }
    // What arrives meanwhile waits for the next poll: a host that hides and
    // shows its window over and over keeps no tick going.
    CWynX11EventBatch batch(m_pDisplay);
    XEvent xe;
    while (!m_bDead && m_uWindow && batch.Next(&xe)) {
        if (m_pRestacks && m_pRestacks->Take(&xe)) continue;
        // What the input method takes (a dead key, a step of a compose
        // sequence) comes back as text with a later key press.
        if (m_pIc && XFilterEvent(&xe, None)) continue;
        Translate(xe, batch, out);
    }
    // Other programs pasting what we copied are answered at the same pace.
    CWynX11Clipboard::Pump();
}

void X11Window::WatchRestacks() {
    if (!IsAlive() || m_pRestacks) return;
    m_pRestacks = std::make_unique<CWynX11Restacks>();
    CWynX11Restacks::Watch(m_pDisplay);
    XFlush(m_pDisplay);
}

bool X11Window::Restacked() {
    if (!IsAlive() || !m_pRestacks) return false;
    // Those the server sent since the last poll count now, not a tick later;
    // those sent meanwhile, at the next look (a host that keeps restacking
    // keeps no tick going).
    CWynX11EventBatch batch(m_pDisplay);
    XEvent e;
    while (batch.NextOfWindow(DefaultRootWindow(m_pDisplay), SubstructureNotifyMask, &e)) m_pRestacks->Take(&e);
    return m_pRestacks->Heard();
}

void X11Window::Translate(XEvent& xe, CWynX11EventBatch& batch, std::vector<WynHostEvent>& out) {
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
            const unsigned int bit = 1u << (b.button & 7);
            m_uButtonsHeld = xe.type == ButtonPress ? m_uButtonsHeld | bit : m_uButtonsHeld & ~bit;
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
                // The keyboard stays with the host: a control that edits text
                // asks for it through the key focus.
                if (m_bTopLevel) TakeKeyFocus();
            }
            out.push_back(e);
            return;
        }
        case MotionNotify: {
            // Only the latest position of a burst of moves matters. The burst
            // ends at any other event: taking later moves from beyond a press
            // or release would deliver them before it, and a quick drag read
            // in one go (a stalled host, a fast flick) would reach the control
            // as a click at the end point with no move in between.
            XEvent next;
            while (batch.Peek(&next) && next.type == MotionNotify && next.xmotion.window == xe.xmotion.window &&
                   next.xmotion.state == xe.xmotion.state)
                batch.Next(&xe);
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
        case KeyRelease:
            TranslateKey(xe.xkey, out);
            return;
        case MappingNotify:
            // Another keyboard layout: keys are read by the new one.
            XRefreshKeyboardMapping(&xe.xmapping);
            return;
        case LeaveNotify:
            TranslateLeave(xe.xcrossing, out);
            return;
        case FocusIn:
        case FocusOut:
            if (xe.xfocus.mode == NotifyGrab || xe.xfocus.mode == NotifyUngrab) return;
            // Only the window's own focus counts, not the pointer's passing
            // one (when the focus was on the root) nor a child's.
            if (xe.xfocus.detail == NotifyPointer || xe.xfocus.detail == NotifyInferior) return;
            out.push_back(Blank(xe.type == FocusIn ? WynHostEventKind::kFocusIn
                                                   : WynHostEventKind::kFocusOut));
            if (xe.type == FocusOut) m_aKeysDown.clear();
            return;
        case Expose:
            if (xe.xexpose.count == 0) out.push_back(Blank(WynHostEventKind::kExpose));
            return;
        case ClientMessage:
            if (xe.xclient.window != m_uWindow) return;
            if (m_bTopLevel && xe.xclient.format == 32 &&
                static_cast<Atom>(xe.xclient.data.l[0]) == m_uDeleteWindow) {
                out.push_back(Blank(WynHostEventKind::kWindowClose));
                return;
            }
            DndClientMessage(xe.xclient, out);
            return;
        case ConfigureNotify:
            if (m_bTopLevel && xe.xconfigure.window == m_uWindow) TopLevelConfigure(xe.xconfigure, out);
            return;
        case MapNotify:
            if (m_bTopLevel && xe.xmap.window == m_uWindow && m_bCollapsed) {
                m_bCollapsed = false;
                out.push_back(Blank(WynHostEventKind::kWindowExpanded));
            }
            return;
        case UnmapNotify:
            if (m_bTopLevel && xe.xunmap.window == m_uWindow && !m_bHiddenByUs && !m_bCollapsed) {
                m_bCollapsed = true;
                out.push_back(Blank(WynHostEventKind::kWindowCollapsed));
            }
            return;
        case SelectionNotify:
            if (xe.xselection.requestor == m_uWindow) DndSelectionArrived(xe.xselection, out);
            return;
        case DestroyNotify:
            // The host destroyed its window and ours with it.
            if (xe.xdestroywindow.window == m_uWindow) m_uWindow = 0;
            return;
        default:
            return;
    }
}

void X11Window::TranslateKey(XKeyEvent& k, std::vector<WynHostEvent>& out) {
    const bool press = k.type == KeyPress;
    char looked[64] = {};
    KeySym sym = NoSymbol;
    std::string text;
    if (press && m_pIc) {
        // The input method's text, UTF-8 whatever the process's locale.
        Status status = 0;
        const int n = Xutf8LookupString(m_pIc, &k, looked, sizeof looked - 1, &sym, &status);
        if (status == XLookupChars || status == XLookupBoth) text.assign(looked, static_cast<size_t>(std::max(n, 0)));
        if (status != XLookupKeySym && status != XLookupBoth) sym = NoSymbol;
    } else {
        const int n = XLookupString(&k, looked, sizeof looked - 1, &sym, nullptr);
        text = KeyText(sym, looked, n);
    }
    WynHostEvent e = Blank(WynHostEventKind::kKeyDown);
    if (!press) {
        e.kind = WynHostEventKind::kKeyUp;
        m_aKeysDown.erase(k.keycode);
    } else if (k.keycode && !m_aKeysDown.insert(k.keycode).second) {
        // (Text an input method composed comes without a key of its own.)
        e.kind = WynHostEventKind::kKeyRepeat;
    }
    e.modifiers = Modifiers(k.state);
    e.charCode = text.empty() ? 0 : static_cast<signed char>(text[0]);
    if (press && (static_cast<unsigned char>(e.charCode) >= 0x20 || text.size() > 1)) {
        // As many whole characters as the event holds.
        const std::string_view whole = WynUtf8Cut(text, sizeof e.text - 1);
        std::memcpy(e.text, whole.data(), whole.size());
    }
    e.virtualKey = -1;
    e.nativeCode = k.keycode;
    e.nativeState = k.state;
    for (const KeyRow& row : kKeys) {
        if (row.sym == sym) {
            e.charCode = row.charCode;
            e.virtualKey = row.virtualKey;
            e.text[0] = 0;
        }
    }
    // Keys the editor has no use for at all (modifiers alone,
    // function keys) are the host's at once.
    if (e.charCode == 0 && e.virtualKey < 0) {
        PassKeyToHost(e);
        return;
    }
    out.push_back(e);
}

void X11Window::TranslateLeave(const XCrossingEvent& c, std::vector<WynHostEvent>& out) {
    // Into a window of ours, or for a grab of ours (a menu), the pointer has
    // not left the editor.
    if (c.window != m_uWindow || c.detail == NotifyInferior || c.mode == NotifyGrab) return;
    if (m_uButtonsHeld) {
        // A window that stops being viewable under a press loses the press's
        // grab: its release goes elsewhere.
        ErrorTrap trap(m_pDisplay);
        XWindowAttributes a;
        if (!XGetWindowAttributes(m_pDisplay, m_uWindow, &a) || trap.Failed() || a.map_state != IsViewable) {
            m_uButtonsHeld = 0;
            out.push_back(Blank(WynHostEventKind::kMouseCaptureLost));
        }
    }
    WynHostEvent e = Blank(WynHostEventKind::kMouseLeave);
    e.windowX = c.x, e.windowY = c.y, e.screenX = c.x_root, e.screenY = c.y_root;
    e.modifiers = Modifiers(c.state);
    out.push_back(e);
}

void X11Window::PassKeyToHost(const WynHostEvent& event) {
    if (!IsAlive() || m_bTopLevel || !event.nativeCode) return;
    const bool press = event.kind != WynHostEventKind::kKeyUp;
    if (press)
        m_aKeysPassed.insert(event.nativeCode);
    else if (!m_aKeysPassed.erase(event.nativeCode))
        return;  // its press was the editor's
    SendKeyToHost(press, event.nativeCode, event.nativeState);
}

void X11Window::SendKeyToHost(bool press, unsigned int keycode, unsigned int state) {
    const Window target = m_uFocusBefore ? m_uFocusBefore : m_uParent;
    if (!target) return;
    ServerWait outside;
    ErrorTrap trap(m_pDisplay);
    XEvent xe;
    std::memset(&xe, 0, sizeof xe);
    XKeyEvent& k = xe.xkey;
    k.type = press ? KeyPress : KeyRelease;
    k.display = m_pDisplay;
    k.window = target;
    k.root = DefaultRootWindow(m_pDisplay);
    k.subwindow = None;
    k.time = CurrentTime;
    k.x = k.y = k.x_root = k.y_root = 1;
    k.state = state;
    k.keycode = keycode;
    k.same_screen = True;
    XSendEvent(m_pDisplay, target, True, press ? KeyPressMask : KeyReleaseMask, &xe);
    XFlush(m_pDisplay);
}

void X11Window::SetCursor(int id) {
    if (!IsAlive() || id < 0 || id >= 18) return;
    m_iPendingCursor = -1;
    if (id == m_iCursor) return;
    ServerWait outside;
    if (CWynGuard::HeldByCallingThread() > 0) {
        // A cursor is made once a window, by a round trip to the server
        // (the process's first loads the cursor theme from disk), and each
        // change is checked by one: never holding the model's lock, which a
        // pointer's move over a control may do still. The next poll for
        // events sets it.
        m_iPendingCursor = id;
        return;
    }
    ErrorTrap trap(m_pDisplay);
    if (!m_aCursors[id]) m_aCursors[id] = XCreateFontCursor(m_pDisplay, FontCursorOf(id));
    XDefineCursor(m_pDisplay, m_uWindow, m_aCursors[id]);
    m_iCursor = id;
}

void X11Window::TakeKeyFocus() {
    if (!IsAlive()) return;
    ServerWait outside;
    ErrorTrap trap(m_pDisplay);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_pDisplay, &focus, &revert);
    if (focus != m_uWindow && focus != None && focus != PointerRoot) m_uFocusBefore = focus;
    if (!m_bTopLevel) XSelectInput(m_pDisplay, m_uWindow, kEventsWithoutKeys | KeyPressMask | KeyReleaseMask);
    XSetInputFocus(m_pDisplay, m_uWindow, RevertToParent, CurrentTime);
    XFlush(m_pDisplay);
}

void X11Window::ReturnKeyFocus() {
    if (!IsAlive() || m_bTopLevel) return;
    ServerWait outside;
    ErrorTrap trap(m_pDisplay);
    XSelectInput(m_pDisplay, m_uWindow, kEventsWithoutKeys);
    m_aKeysDown.clear();
    m_aKeysPassed.clear();
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_pDisplay, &focus, &revert);
    // The user may have given it to another window meanwhile.
    if (focus != m_uWindow) return;
    const Window before = m_uFocusBefore;
    m_uFocusBefore = 0;
    if (before) XSetInputFocus(m_pDisplay, before, RevertToParent, CurrentTime);
    XSync(m_pDisplay, False);
    // The earlier holder is gone: the host's window takes it.
    if ((!before || trap.Failed()) && m_uParent) {
        ErrorTrap again(m_pDisplay);
        XSetInputFocus(m_pDisplay, m_uParent, RevertToParent, CurrentTime);
        XFlush(m_pDisplay);
    }
}

void X11Window::InternDndAtoms() {
    const char* names[] = {"XdndAware",   "XdndEnter",       "XdndPosition",    "XdndStatus",
                           "XdndLeave",   "XdndDrop",        "XdndFinished",    "XdndSelection",
                           "XdndTypeList", "text/uri-list",  "N6VX_DROP",       "XdndActionCopy",
                           "XdndActionMove", "XdndActionLink", kWynDragPayloadMime};
    Atom atoms[15] = {};
    XInternAtoms(m_pDisplay, const_cast<char**>(names), 15, False, atoms);
    m_mAtoms = {atoms[0], atoms[1], atoms[2],  atoms[3],  atoms[4],  atoms[5],  atoms[6],  atoms[7],
                atoms[8], atoms[9], atoms[10], atoms[11], atoms[12], atoms[13], atoms[14]};
}

void X11Window::DndSend(Atom type, long l1, long l2, long l3, long l4) {
    if (m_mDnd.source) WynX11SendMessage(m_pDisplay, m_mDnd.source, type, m_uWindow, l1, l2, l3, l4);
}

void X11Window::DndEmit(WynHostEventKind kind, std::vector<WynHostEvent>& out) {
    WynHostEvent e = Blank(kind);
    e.screenX = m_mDnd.rootX;
    e.screenY = m_mDnd.rootY;
    int ox = 0, oy = 0;
    GetScreenOrigin(&ox, &oy);
    e.windowX = e.screenX - ox;
    e.windowY = e.screenY - oy;
    if (kind == WynHostEventKind::kDragEnter) m_mDnd.entered = true;
    m_mDnd.awaiting.push_back(kind);
    out.push_back(e);
}

void X11Window::DndRequestData() {
    if (m_mDnd.requested) return;
    m_mDnd.requested = true;
    XDeleteProperty(m_pDisplay, m_uWindow, m_mAtoms.property);
    XConvertSelection(m_pDisplay, m_mAtoms.selection, m_mDnd.type, m_mAtoms.property, m_uWindow,
                      m_mDnd.time);
    XFlush(m_pDisplay);
}

void X11Window::DndOffered(Atom type) {
    // Our own drag list (another instance) before files.
    if (type == m_mAtoms.payload) {
        m_mDnd.type = type;
        m_mDnd.wanted = true;
    } else if (type == m_mAtoms.uriList && !m_mDnd.wanted) {
        m_mDnd.type = type;
        m_mDnd.wanted = true;
    }
}

void X11Window::GetDragData(CWynDragFlavor* list) {
    if (!list) return;
    if (!m_mDnd.payload.empty()) {
        WynDecodeDragPayload(reinterpret_cast<const unsigned char*>(m_mDnd.payload.data()),
                             m_mDnd.payload.size(), list);
        return;
    }
    int item = 1;
    for (const std::string& path : m_mDnd.files)
        if (!list->AddFile(path.c_str(), item++)) break;
}

void X11Window::DndClientMessage(const XClientMessageEvent& m, std::vector<WynHostEvent>& out) {
    if (m.format != 32) return;
    const Window source = static_cast<Window>(m.data.l[0]);
    if (m.message_type == m_mAtoms.enter) {
        // A new drag: only a uri-list of files is of use to us.
        if (m_mDnd.entered) DndEmit(WynHostEventKind::kDragLeave, out);
        m_mDnd = Dnd();
        m_mDnd.source = source;
        m_mDnd.version = static_cast<int>((static_cast<unsigned long>(m.data.l[1]) >> 24) & 0xFF);
        if (m_mDnd.version < 3) {
            m_mDnd.source = 0;
            return;
        }
        if (m.data.l[1] & 1) {
            // More than three types: the source's list, read at most 64 of them.
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            ErrorTrap trap(m_pDisplay);
            if (XGetWindowProperty(m_pDisplay, source, m_mAtoms.typeList, 0, 64, False, XA_ATOM, &type,
                                   &format, &count, &after, &data) == Success &&
                data && format == 32) {
                const long* atoms = reinterpret_cast<const long*>(data);
                for (unsigned long i = 0; i < count; ++i) DndOffered(static_cast<Atom>(atoms[i]));
            }
            if (data) XFree(data);
        } else {
            for (int i = 2; i <= 4; ++i) DndOffered(static_cast<Atom>(m.data.l[i]));
        }
        return;
    }
    if (!m_mDnd.source || source != m_mDnd.source) return;
    if (m.message_type == m_mAtoms.position) {
        m_mDnd.rootX = static_cast<int>((static_cast<unsigned long>(m.data.l[2]) >> 16) & 0xFFFF);
        m_mDnd.rootY = static_cast<int>(static_cast<unsigned long>(m.data.l[2]) & 0xFFFF);
        m_mDnd.time = static_cast<Time>(m.data.l[3]);
        if (!m_mDnd.wanted) {
            DndSend(m_mAtoms.status, 0, 0, 0, None);
        } else if (!m_mDnd.ready) {
            // Not accepted until the files are known; keep the positions coming.
            DndRequestData();
            DndSend(m_mAtoms.status, 2, 0, 0, None);
        } else {
            DndEmit(m_mDnd.entered ? WynHostEventKind::kDragWithin : WynHostEventKind::kDragEnter, out);
        }
    } else if (m.message_type == m_mAtoms.leave) {
        if (m_mDnd.entered) DndEmit(WynHostEventKind::kDragLeave, out);
        m_mDnd.source = 0;
        m_mDnd.files.clear();
        m_mDnd.payload.clear();
    } else if (m.message_type == m_mAtoms.drop) {
        m_mDnd.time = static_cast<Time>(m.data.l[2]);
        if (!m_mDnd.wanted) {
            DndSend(m_mAtoms.finished, 0, None, 0, 0);
            m_mDnd = Dnd();
        } else if (m_mDnd.ready) {
            if (!m_mDnd.entered) DndEmit(WynHostEventKind::kDragEnter, out);
            DndEmit(WynHostEventKind::kDragDrop, out);
        } else {
            m_mDnd.dropPending = true;
            DndRequestData();
        }
    }
}

void X11Window::DndSelectionArrived(const XSelectionEvent& s, std::vector<WynHostEvent>& out) {
    if (!m_mDnd.source || !m_mDnd.requested || m_mDnd.ready || s.selection != m_mAtoms.selection)
        return;
    m_mDnd.ready = true;
    m_mDnd.files.clear();
    m_mDnd.payload.clear();
    const bool ours = m_mDnd.type == m_mAtoms.payload;
    if (s.property != None) {
        // The whole of it in one read, within the cap; a longer or incremental
        // one gives nothing.
        const size_t cap = ours ? kWynDragPayloadMaxBytes : kWynUriListMaxBytes;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        ErrorTrap trap(m_pDisplay);
        if (XGetWindowProperty(m_pDisplay, m_uWindow, m_mAtoms.property, 0, cap / 4, True,
                               AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
            data && format == 8 && after == 0 && type != XInternAtom(m_pDisplay, "INCR", False)) {
            if (ours) {
                CWynDragFlavor check;
                if (WynDecodeDragPayload(data, count, &check) && check.GetNumData() > 0)
                    m_mDnd.payload.assign(reinterpret_cast<const char*>(data), count);
            } else {
                std::vector<std::string> paths;
                if (WynParseUriList(reinterpret_cast<const char*>(data), count, &paths))
                    m_mDnd.files = std::move(paths);
            }
        }
        if (data) XFree(data);
        XDeleteProperty(m_pDisplay, m_uWindow, m_mAtoms.property);
    }
    if (m_mDnd.files.empty() && m_mDnd.payload.empty()) {
        // Nothing we can take: refuse this drag to its end.
        m_mDnd.wanted = false;
        if (m_mDnd.dropPending) {
            DndSend(m_mAtoms.finished, 0, None, 0, 0);
            m_mDnd = Dnd();
        } else {
            DndSend(m_mAtoms.status, 0, 0, 0, None);
        }
        return;
    }
    DndEmit(WynHostEventKind::kDragEnter, out);
    if (m_mDnd.dropPending) DndEmit(WynHostEventKind::kDragDrop, out);
}

void X11Window::AnswerDrag(int effect) {
    if (m_mDnd.awaiting.empty()) return;
    const WynHostEventKind kind = m_mDnd.awaiting.front();
    m_mDnd.awaiting.erase(m_mDnd.awaiting.begin());
    if (!IsAlive() || !m_mDnd.source) return;
    const Atom action = effect == 1 ? m_mAtoms.move : effect == 2 ? m_mAtoms.copy
                                                   : effect == 3 ? m_mAtoms.link : None;
    if (kind == WynHostEventKind::kDragEnter || kind == WynHostEventKind::kDragWithin) {
        // Accepted or not, keep the positions coming: the answer depends on the point.
        DndSend(m_mAtoms.status, (action != None ? 1 : 0) | 2, 0, 0, static_cast<long>(action));
    } else if (kind == WynHostEventKind::kDragDrop) {
        DndSend(m_mAtoms.finished, action != None ? 1 : 0, static_cast<long>(action), 0, 0);
        m_mDnd.source = 0;
        m_mDnd.files.clear();
        m_mDnd.payload.clear();
        m_mDnd.entered = false;
    }
}

bool X11Window::OpenTopLevel(const char* title, int x, int y, int width, int height,
                             unsigned attributes) {
    if (!Connect() || !MakeWindow(DefaultRootWindow(m_pDisplay), x, y, width, height)) return false;
    ErrorTrap trap(m_pDisplay);
    m_bTopLevel = true;
    m_bResizable = (attributes & 0x10) != 0;
    m_iTopX = x;
    m_iTopY = y;
    m_uDeleteWindow = XInternAtom(m_pDisplay, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(m_pDisplay, m_uWindow, &m_uDeleteWindow, 1);
    SetTitle(title ? title : "");
    SetSizeLimits(m_bResizable ? 1 : width, m_bResizable ? 1 : height, m_bResizable ? 0 : width,
                  m_bResizable ? 0 : height);
    return !trap.Failed();
}

bool X11Window::SetTitle(const char* title) {
    if (!IsAlive() || !m_bTopLevel || !title) return false;
    ServerWait outside;
    ErrorTrap trap(m_pDisplay);
    XStoreName(m_pDisplay, m_uWindow, title);
    Atom utf8 = XInternAtom(m_pDisplay, "UTF8_STRING", False);
    XChangeProperty(m_pDisplay, m_uWindow, XInternAtom(m_pDisplay, "_NET_WM_NAME", False), utf8, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(title),
                    static_cast<int>(std::strlen(title)));
    return !trap.Failed();
}

void X11Window::SetSizeLimits(int minW, int minH, int maxW, int maxH) {
    if (!IsAlive() || !m_bTopLevel) return;
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    hints->flags = USPosition | PPosition | PMinSize | PWinGravity | (maxW > 0 && maxH > 0 ? PMaxSize : 0);
    hints->x = m_iTopX;
    hints->y = m_iTopY;
    // Positions are the client area's, whatever frame a window manager adds.
    hints->win_gravity = StaticGravity;
    hints->min_width = std::max(1, minW);
    hints->min_height = std::max(1, minH);
    hints->max_width = maxW;
    hints->max_height = maxH;
    ErrorTrap trap(m_pDisplay);
    XSetWMNormalHints(m_pDisplay, m_uWindow, hints);
    XFree(hints);
}

bool X11Window::MoveTo(int x, int y) {
    if (!IsAlive() || !m_bTopLevel) return false;
    ServerWait outside;
    ErrorTrap trap(m_pDisplay);
    // Known before the server reports it: no move event for our own move.
    m_iTopX = x;
    m_iTopY = y;
    XMoveWindow(m_pDisplay, m_uWindow, x, y);
    XFlush(m_pDisplay);
    return !trap.Failed();
}

bool X11Window::ShowWindow(bool show) {
    if (!IsAlive() || !m_bTopLevel) return false;
    ServerWait outside;
    ErrorTrap trap(m_pDisplay);
    m_bHiddenByUs = !show;
    if (show)
        XMapRaised(m_pDisplay, m_uWindow);
    else
        XUnmapWindow(m_pDisplay, m_uWindow);
    XFlush(m_pDisplay);
    return !trap.Failed();
}

bool X11Window::Collapse(bool collapse) {
    if (!IsAlive() || !m_bTopLevel) return false;
    ServerWait outside;
    ErrorTrap trap(m_pDisplay);
    if (collapse) {
        XIconifyWindow(m_pDisplay, m_uWindow, DefaultScreen(m_pDisplay));
    } else {
        m_bHiddenByUs = false;
        XMapRaised(m_pDisplay, m_uWindow);
    }
    XFlush(m_pDisplay);
    return !trap.Failed();
}

void X11Window::TopLevelConfigure(const XConfigureEvent& c, std::vector<WynHostEvent>& out) {
    // With a window manager the event's point is the frame's: ask the server.
    int x = 0, y = 0;
    GetScreenOrigin(&x, &y);
    if (c.width != m_iWidth || c.height != m_iHeight) {
        WynHostEvent e = Blank(WynHostEventKind::kWindowResized);
        e.windowX = c.width;
        e.windowY = c.height;
        out.push_back(e);
    }
    if (x != m_iTopX || y != m_iTopY) {
        m_iTopX = x;
        m_iTopY = y;
        WynHostEvent e = Blank(WynHostEventKind::kWindowMoved);
        e.screenX = x;
        e.screenY = y;
        out.push_back(e);
    }
}

void X11Window::ReleasePointer() {
    if (!IsAlive()) return;
    ServerWait outside;
    ErrorTrap trap(m_pDisplay);
    XUngrabPointer(m_pDisplay, CurrentTime);
}

bool X11Window::GrabPointer(bool on) {
    if (!IsAlive()) return false;
    ServerWait outside;
    ErrorTrap trap(m_pDisplay);
    if (!on) {
        XUngrabPointer(m_pDisplay, CurrentTime);
        XFlush(m_pDisplay);
        return true;
    }
    // Not owner_events: every event comes reported to our window, in its
    // coordinates (outside it they are negative or past its size).
    const int rc = XGrabPointer(m_pDisplay, m_uWindow, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                                GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    XFlush(m_pDisplay);
    return rc == GrabSuccess && !trap.Failed();
}

void X11Window::GetScreenOrigin(int* x, int* y) {
    int sx = 0, sy = 0;
    if (IsAlive()) {
        ServerWait outside;
        ErrorTrap trap(m_pDisplay);
        Window child = 0;
        if (!XTranslateCoordinates(m_pDisplay, m_uWindow, DefaultRootWindow(m_pDisplay), 0, 0,
                                   &sx, &sy, &child))
            sx = sy = 0;
    }
    if (x) *x = sx;
    if (y) *y = sy;
}

bool X11Window::QueryPointer(int* screenX, int* screenY, bool* overWindow) {
    if (!IsAlive()) return false;
    ServerWait outside;
    ErrorTrap trap(m_pDisplay);
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    // False: the pointer is on another screen of the display.
    if (!XQueryPointer(m_pDisplay, m_uWindow, &root, &child, &rootX, &rootY, &x, &y, &mask) || trap.Failed())
        return false;
    // The window under the pointer is the deepest one that holds it,
    // whatever other program's windows lie over ours.
    Window under = root;
    for (int depth = 0; depth < 64; ++depth) {
        Window r = 0, c = 0;
        if (!XQueryPointer(m_pDisplay, under, &r, &c, &rootX, &rootY, &x, &y, &mask) || c == None) break;
        under = c;
    }
    if (trap.Failed()) return false;
    if (screenX) *screenX = rootX;
    if (screenY) *screenY = rootY;
    if (overWindow) *overWindow = under == m_uWindow;
    return true;
}

bool X11Window::HasSystemFocus() {
    if (!IsAlive()) return false;
    ServerWait outside;
    ErrorTrap trap(m_pDisplay);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_pDisplay, &focus, &revert);
    if (trap.Failed() || focus == None || focus == PointerRoot) return false;
    // Ours, or a window ours lives in (the host's editor window and its
    // top-level), short of the root.
    for (Window w = m_uWindow; w;) {
        if (w == focus) return true;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_pDisplay, w, &root, &parent, &children, &count)) break;
        if (children) XFree(children);
        if (parent == root) break;
        w = parent;
    }
    return false;
}

bool X11Window::IsOnScreen() {
    if (!IsAlive()) return false;
    ServerWait outside;
    ErrorTrap trap(m_pDisplay);
    XWindowAttributes a;
    // Unviewable: mapped itself, but inside a window that is not.
    return XGetWindowAttributes(m_pDisplay, m_uWindow, &a) && !trap.Failed() && a.map_state == IsViewable;
}

void X11Window::Resize(int width, int height) {
    if (!IsAlive() || width <= 0 || height <= 0) return;
    ServerWait outside;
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
    // With a display the clipboard is the system's.
    CWynX11Clipboard::Activate();
    return window;
}

unsigned long CWynX11Window::GetWindowId(const CWynHostWindow* window) {
    const auto* x11 = dynamic_cast<const X11Window*>(window);
    return x11 && x11->IsAlive() ? x11->Id() : 0;
}

Display* CWynX11Window::GetDisplay(const CWynHostWindow* window) {
    const auto* x11 = dynamic_cast<const X11Window*>(window);
    return x11 && x11->IsAlive() ? x11->GetDisplay() : nullptr;
}

void CWynX11Window::RepairUncovered(bool wait) {
    std::lock_guard<std::mutex> lock(g_windowsLock);
    for (const auto& [window, thread] : g_windows)
        if (thread == std::this_thread::get_id()) window->RepairUncovered(wait);
}

std::vector<int> CWynX11Window::ConnectionsOfThisThread() {
    std::vector<int> out;
    std::lock_guard<std::mutex> lock(g_windowsLock);
    for (const auto& [window, thread] : g_windows)
        if (thread == std::this_thread::get_id() && window->Connection() >= 0) out.push_back(window->Connection());
    return out;
}

unsigned long CWynX11Window::GetRequestCount(const CWynHostWindow* window) {
    const auto* x11 = dynamic_cast<const X11Window*>(window);
    return x11 && x11->IsAlive() ? x11->RequestCount() : 0;
}

void CWynX11Window::WatchRestacks(CWynHostWindow* window) {
    if (auto* x11 = dynamic_cast<X11Window*>(window)) x11->WatchRestacks();
}

bool CWynX11Window::Restacked(CWynHostWindow* window) {
    auto* x11 = dynamic_cast<X11Window*>(window);
    return x11 && x11->Restacked();
}

CWynX11Restacks* CWynX11Window::RestacksOf(const CWynHostWindow* window) {
    const auto* x11 = dynamic_cast<const X11Window*>(window);
    return x11 && x11->IsAlive() ? x11->Restacks() : nullptr;
}

CWynHostWindow* CWynX11Window::CreateTopLevel(const char* title, int x, int y, int width, int height,
                                              unsigned attributes) {
    if (width <= 0 || height <= 0) return nullptr;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return nullptr;
    auto* window = new X11Window();
    if (!window->OpenTopLevel(title, x, y, width, height, attributes)) {
        delete window;
        return nullptr;
    }
    CWynX11Clipboard::Activate();
    return window;
}

int CWynX11Window::Modifiers(unsigned int state) {
    // Ctrl acts as the Command key and Alt as Option, as PC users expect of
    // shortcuts; the secondary button stands for Control-click.
    int m = 0;
    if (state & ShiftMask) m |= kWynModShift;
    if (state & ControlMask) m |= kWynModCommand;
    if (state & Mod1Mask) m |= kWynModOption;
    return m;
}
