// Helpers of the X11 tests: a second X client (a forked process with a
// display connection of its own that acts on the screen, with XTest input
// or as a drag source, while the test process waits in a modal loop of the
// toolkit), and a fixture with a toolkit window inside a window of the test.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynWindow.h"
#include "toolkit/CWynWindowLayer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace x11test {

// Runs body(display) in a child process; its result is the exit status.
// For a test process that waits in a modal loop which only the child's
// input ends: a failing child (status not 0) aborts the test process, so
// that a lost event fails the test instead of hanging it.
inline pid_t StartChild(const std::function<int(Display*)>& body, bool parentWaitsModally = false) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // Windows come and go while the child looks at them: their errors are
    // not the child's end.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Display* d = XOpenDisplay(nullptr);
    const int status = d ? body(d) : 90;
    if (d) XCloseDisplay(d);
    if (status != 0 && parentWaitsModally) {
        fprintf(stderr, "the X11 test's second client failed with %d\n", status);
        kill(getppid(), SIGABRT);
    }
    _exit(status);
}

// The child's exit status; -1 (and the child killed) after the time-out.
inline int WaitChild(pid_t pid, int timeoutMs = 15000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// Calls tick() (the parent's event loop or editor tick) every `sleepMs`
// until the child ends or `ticks` ticks have passed; the child's exit
// status, WaitChild's with `lastWaitMs` after that.
inline int TickUntilChildEnds(pid_t pid, const std::function<void()>& tick, int ticks, int sleepMs, int lastWaitMs) {
    for (int i = 0; i < ticks; ++i) {
        tick();
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    }
    return WaitChild(pid, lastWaitMs);
}

// The child's pointer moved to (x, y), and time for the windows under it
// (a menu opening its sub-menu) to follow.
inline void ChildMoveTo(Display* d, int x, int y, int settleMs = 120) {
    XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
    XFlush(d);
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
}

// A left click where the child's pointer is.
inline void ChildClick(Display* d) {
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XFlush(d);
}

// A key typed by the child.
inline void ChildKey(Display* d, KeySym sym) {
    const KeyCode code = XKeysymToKeycode(d, sym);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XFlush(d);
}

// What a window manager sends when the user closes window w: the
// WM_DELETE_WINDOW message of the WM_PROTOCOLS it announces.
inline void AskToClose(Display* d, Window w) {
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
}

struct Found {
    Window window = 0;
    int x = 0, y = 0, width = 0, height = 0;
    bool Holds(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

// The top-level windows named name that are mapped, in stacking order
// (waits up to timeoutMs for at least count of them).
inline std::vector<Found> WaitForWindows(Display* d, const char* name, size_t count,
                                         int timeoutMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::vector<Found> out;
    do {
        out.clear();
        Window root = 0, up = 0, *kids = nullptr;
        unsigned int n = 0;
        if (XQueryTree(d, DefaultRootWindow(d), &root, &up, &kids, &n)) {
            for (unsigned int i = 0; i < n; ++i) {
                char* title = nullptr;
                XWindowAttributes a;
                if (XFetchName(d, kids[i], &title) && title) {
                    const bool match = std::string(title) == name;
                    XFree(title);
                    if (match && XGetWindowAttributes(d, kids[i], &a) && a.map_state == IsViewable)
                        out.push_back({kids[i], a.x, a.y, a.width, a.height});
                }
            }
            if (kids) XFree(kids);
        }
        if (out.size() >= count) return out;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    return out;
}

// Waits until no mapped top-level window is named name; false when one
// still is after timeoutMs.
inline bool WaitForWindowsGone(Display* d, const char* name, int timeoutMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        if (WaitForWindows(d, name, 1, 0).empty()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// The longest a host's call may take while a question it raised stays up.
// A call that waits for the user lasts until the second client below
// answers (seconds); a starved one on a busy machine (checking build, two
// cores shared with other work) has been seen at a fifth of a second.
constexpr double kQuestionCallMs = 1000.0;

// A second client that watches for a window named name: once it is up it
// has afterMs to go; one still up then is answered with key where the
// keyboard is, so that a test process waiting inside it fails instead of
// hanging. Its status: 0 when the window went by itself, 1 when it was
// answered, 2 when it never came.
inline pid_t StartAnsweringIfStillUp(const char* name, KeySym key, int afterMs) {
    const std::string title = name;
    return StartChild([title, key, afterMs](Display* d) {
        if (WaitForWindows(d, title.c_str(), 1, 10000).empty()) return 2;
        if (WaitForWindowsGone(d, title.c_str(), afterMs)) return 0;
        ChildKey(d, key);
        return 1;
    });
}

// A mapped menu window other than root that wanted takes (the submenu open
// now); an empty one when none comes within timeoutMs.
inline Found WaitForSubmenu(Display* d, const Found& root, const std::function<bool(const Found&)>& wanted,
                            int timeoutMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    do {
        for (const Found& f : WaitForWindows(d, "N6 Vx menu", 2, 0))
            if (f.window != root.window && wanted(f)) return f;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    return {};
}

// Escape pressed `levels` times, a level each; false when a menu window is
// still up after them.
inline bool ChildEscapeMenus(Display* d, int levels) {
    for (int i = 0; i < levels; ++i) {
        if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ChildKey(d, XK_Escape);
    }
    return WaitForWindowsGone(d, "N6 Vx menu");
}

// Waits until another client holds the pointer grab (a menu or a drag
// has begun): a grab of our own then fails.
inline bool WaitForPointerGrab(Display* d, int timeoutMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        const int rc = XGrabPointer(d, DefaultRootWindow(d), False, 0, GrabModeAsync, GrabModeAsync,
                                    None, None, CurrentTime);
        if (rc == GrabSuccess) {
            XUngrabPointer(d, CurrentTime);
            XSync(d, False);
        } else if (rc == AlreadyGrabbed) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// In the second client, as a menu of ours comes up: once it is up and holds
// the pointer, the host unmaps its window `host`. 0 when the menu then goes
// and another client can grab the pointer; else the step that failed (a
// menu still up is closed with Escape first).
inline int ChildHideHostUnderMenu(Display* d, Window host) {
    if (WaitForWindows(d, "N6 Vx menu", 1).empty() || !WaitForPointerGrab(d)) return 11;
    XUnmapWindow(d, host);
    XSync(d, False);
    if (!WaitForWindowsGone(d, "N6 Vx menu", 3000)) {
        ChildKey(d, XK_Escape);
        WaitForWindowsGone(d, "N6 Vx menu");
        return 12;
    }
    if (XGrabPointer(d, DefaultRootWindow(d), False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime) !=
        GrabSuccess)
        return 13;
    XUngrabPointer(d, CurrentTime);
    XSync(d, False);
    return 0;
}

// Two pipes between a second client and a host thread of the test: the
// client says when its gesture has a menu or a drag of the editor up, and
// waits until the host has made its call meanwhile. Made before the client
// is forked; the forked client uses the same object.
class HandRelay {
public:
    HandRelay() {
        if (pipe(m_aiUp) != 0 || pipe(m_aiGo) != 0) ADD_FAILURE() << "no pipes";
    }
    ~HandRelay() {
        for (int fd : {m_aiUp[0], m_aiUp[1], m_aiGo[0], m_aiGo[1]})
            if (fd >= 0) close(fd);
    }
    HandRelay(const HandRelay&) = delete;
    HandRelay& operator=(const HandRelay&) = delete;

    // The client: the loop is up.
    void SayUp() { Say(m_aiUp[1]); }
    // The host thread: false when the client never said so.
    bool AwaitUp(int timeoutMs = 8000) { return Await(m_aiUp[0], timeoutMs); }
    // The host thread: its call is made.
    void Go() { Say(m_aiGo[1]); }
    // The client: false when the host never said so.
    bool AwaitGo(int timeoutMs = 8000) { return Await(m_aiGo[0], timeoutMs); }

private:
    static void Say(int fd) { [[maybe_unused]] const ssize_t n = write(fd, "x", 1); }
    static bool Await(int fd, int timeoutMs) {
        pollfd p{fd, POLLIN, 0};
        char byte = 0;
        return poll(&p, 1, timeoutMs) == 1 && read(fd, &byte, 1) == 1;
    }

    int m_aiUp[2] = {-1, -1}, m_aiGo[2] = {-1, -1};
};

// What an expected pixel is where any pixel will do.
constexpr uint32_t kAnyPixel = 0xFFFFFFFF;

// How many pixels of the screen's rect (x, y, w, h) differ from what
// expected(screen x, screen y) says (0x00RRGGBB, or kAnyPixel); -1 when it
// cannot be read.
inline int ScreenMismatches(Display* d, int x, int y, int w, int h,
                            const std::function<uint32_t(int, int)>& expected) {
    XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, w, h, AllPlanes, ZPixmap);
    if (!image) return -1;
    int wrong = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const uint32_t want = expected(x + i, y + j);
            if (want != kAnyPixel && (XGetPixel(image, i, j) & 0xFFFFFF) != want) ++wrong;
        }
    XDestroyImage(image);
    return wrong;
}

// Waits until the screen's rect shows what expected says; the pixels still
// wrong after timeoutMs (0 once right).
inline int WaitForScreen(Display* d, int x, int y, int w, int h, const std::function<uint32_t(int, int)>& expected,
                         int timeoutMs = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int wrong = ScreenMismatches(d, x, y, w, h, expected);
    while (wrong != 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        wrong = ScreenMismatches(d, x, y, w, h, expected);
    }
    return wrong;
}

// Waits until window w has the keyboard focus.
inline bool WaitForFocus(Display* d, Window w, int timeoutMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(d, &focus, &revert);
        if (focus == w) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// A top-level window of the test at (x, y) with a toolkit window of the
// same size inside (the X11 backend).
class ToolkitWindowTest : public ::testing::Test {
protected:
    void OpenWindow(int x, int y, int width, int height) {
        ASSERT_TRUE(std::getenv("DISPLAY")) << "the X11 tests run under Xvfb";
        m_pDisplay = XOpenDisplay(nullptr);
        ASSERT_NE(m_pDisplay, nullptr);
        m_uParent = XCreateSimpleWindow(m_pDisplay, DefaultRootWindow(m_pDisplay), x, y, width,
                                        height, 0, 0, WhitePixel(m_pDisplay, 0));
        XMapWindow(m_pDisplay, m_uParent);
        XSync(m_pDisplay, False);
        ASSERT_TRUE(m_mWindow.CreateWindow(reinterpret_cast<void*>(m_uParent), width, height));
        m_iX = x;
        m_iY = y;
    }
    // The window covered by one opaque colour, shown at once.
    void Paint(uint32_t argb) {
        const CWynBmp& image = m_mWindow.GetImage();
        if (!m_mLayer.GetOffscreen()) {
            ASSERT_TRUE(m_mLayer.Create(0, 0, image.GetWidth(), image.GetHeight(), &m_mWindow));
        }
        m_mLayer.GetOffscreen()->SetBrushColor(argb);
        m_mLayer.GetOffscreen()->FillRect(0, 0, m_mLayer.GetWidth(), m_mLayer.GetHeight());
        m_mLayer.Show(true);
    }
    void TearDown() override {
        m_mWindow.DestroyWindow();
        if (m_pDisplay) {
            XDestroyWindow(m_pDisplay, m_uParent);
            XCloseDisplay(m_pDisplay);
        }
    }
    Display* m_pDisplay = nullptr;
    Window m_uParent = 0;
    int m_iX = 0, m_iY = 0;  // the window's place on the screen
    CWynWindow m_mWindow;
    CWynWindowLayer m_mLayer;
};

}  // namespace x11test
