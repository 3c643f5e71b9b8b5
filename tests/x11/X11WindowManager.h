// A window manager for the X11 tests that need one: openbox, started on the
// test's X server for one test and stopped at its end (the windows it
// manages go back to the root), so that the rest of the suite runs without
// one. And what a test reads of the windows it manages: a client window by
// its name inside the manager's frames, and the frames' order.
#pragma once

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "toolkit/WynX11Dialog.h"

namespace x11test {

class Openbox {
public:
    Openbox() = default;
    Openbox(const Openbox&) = delete;
    Openbox& operator=(const Openbox&) = delete;
    ~Openbox() { Stop(); }

    // Started on d's server; false (with why) when it does not come up.
    bool Start(Display* d, std::string* why) {
        const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
        // A manager that stopped before leaves its mark: wait for a new one.
        XDeleteProperty(d, DefaultRootWindow(d), check);
        XSync(d, False);
        m_pid = fork();
        if (m_pid == 0) {
            const int null = open("/dev/null", O_RDWR);
            if (null >= 0) {
                dup2(null, 1);
                dup2(null, 2);
            }
            // Its themes lie where the system keeps them, not in the test's
            // own data folders: without one it ends at once.
            setenv("XDG_DATA_DIRS", "/usr/local/share:/usr/share", 1);
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = 0;
                *why = WIFEXITED(status) && WEXITSTATUS(status) == 127 ? "openbox is not installed"
                                                                       : "openbox ended at once";
                return false;
            }
            // Up, and managing: a window of ours it maps.
            if (Supporting(d, check)) {
                if (Maps(d)) return true;
                *why = "openbox maps no window";
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        *why = "openbox did not come up";
        return false;
    }
    void Stop() {
        if (m_pid <= 0) return;
        int status = 0;
        kill(m_pid, SIGTERM);
        for (int i = 0; i < 300 && waitpid(m_pid, &status, WNOHANG) != m_pid; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (kill(m_pid, 0) == 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
        }
        m_pid = 0;
    }

private:
    // A window it maps; a map asked for while it was still starting may
    // go unheard, so it is asked again.
    static bool Maps(Display* d) {
        const Window probe = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
        bool mapped = false;
        for (int i = 0; i < 200 && !mapped; ++i) {
            if (i % 25 == 0) XMapWindow(d, probe);
            XSync(d, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            XWindowAttributes a;
            mapped = XGetWindowAttributes(d, probe, &a) && a.map_state == IsViewable;
        }
        XDestroyWindow(d, probe);
        XSync(d, False);
        return mapped;
    }
    static bool Supporting(Display* d, Atom check) {
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        const bool set = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format,
                                            &n, &after, &data) == Success &&
                         n == 1;
        if (data) XFree(data);
        return set;
    }
    pid_t m_pid = 0;
};

// Windows come and go while a test walks the tree: their errors are not
// the test's end.
class IgnoreXErrors {
public:
    explicit IgnoreXErrors(Display* d) : m_pDisplay(d), m_pBefore(XSetErrorHandler([](Display*, XErrorEvent*) { return 0; })) {}
    ~IgnoreXErrors() {
        XSync(m_pDisplay, False);
        XSetErrorHandler(m_pBefore);
    }
    IgnoreXErrors(const IgnoreXErrors&) = delete;
    IgnoreXErrors& operator=(const IgnoreXErrors&) = delete;

private:
    Display* m_pDisplay;
    XErrorHandler m_pBefore;
};

// A viewable window named name at any depth under w; 0 when none.
inline Window FindNamedUnder(Display* d, Window w, const std::string& name, int depth) {
    Window root = 0, parent = 0, *kids = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &kids, &n)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < n && !found; ++i) {
        char* title = nullptr;
        XWindowAttributes a;
        if (XFetchName(d, kids[i], &title) && title) {
            const bool match = name == title;
            XFree(title);
            if (match && XGetWindowAttributes(d, kids[i], &a) && a.map_state == IsViewable) found = kids[i];
        }
        if (!found && depth > 1) found = FindNamedUnder(d, kids[i], name, depth - 1);
    }
    if (kids) XFree(kids);
    return found;
}
inline Window FindNamed(Display* d, Window w, const std::string& name) {
    IgnoreXErrors quiet(d);
    return FindNamedUnder(d, w, name, 4);
}

// Waits up to timeoutMs for a viewable window named name, managed or not.
inline Window WaitForNamed(Display* d, const std::string& name, int timeoutMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    do {
        if (const Window w = FindNamed(d, DefaultRootWindow(d), name)) return w;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    return 0;
}

// Where w's top left corner lies on the screen.
inline void ScreenPlace(Display* d, Window w, int* x, int* y) {
    Window child = 0;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, x, y, &child);
}

// The frames that hold the windows, bottom to top as the server stacks
// them (a window that is not up is left out).
inline std::vector<Window> FramesBottomUp(Display* d, const std::vector<Window>& windows) {
    IgnoreXErrors quiet(d);
    std::vector<Window> frames;
    for (Window w : windows) frames.push_back(WynX11FrameOf(d, w));
    Window root = 0, up = 0, *kids = nullptr;
    unsigned int n = 0;
    std::vector<Window> out;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &up, &kids, &n)) return out;
    for (unsigned int i = 0; i < n; ++i)
        for (size_t k = 0; k < frames.size(); ++k)
            if (frames[k] && kids[i] == frames[k]) out.push_back(windows[k]);
    if (kids) XFree(kids);
    return out;
}

}  // namespace x11test
