/*
 * Opens a window on an X connection of its own, tracks whether it is still there and copies its
 * pixels into memory. Connect must succeed before Open or Pump, which use the display unchecked.
 * Pump and the lost-connection callback both set closed_, after which Pump returns false for good,
 * while Capture keeps the last picture read and a drawn flag that is never cleared.
 */
#include "tools/host/EditorWindow.h"

// Last: Xlib's macros clash with ordinary names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace n6host {

namespace {

int IgnoreError(Display*, XErrorEvent*) { return 0; }

// Xlib's own handler ends the process on a lost connection before the
// display's exit handler is called: this one returns, so that each
// connection's exit handler (ours, and the plug-in's for its own) decides.
int LetExitHandlersDecide(Display*) { return 0; }

// While one lives, a protocol error (the window gone or off screen) fails
// the request instead of ending the process.
class IgnoredErrors {
public:
    IgnoredErrors() : before_(XSetErrorHandler(IgnoreError)) {}
    ~IgnoredErrors() { XSetErrorHandler(before_); }
    IgnoredErrors(const IgnoredErrors&) = delete;
    IgnoredErrors& operator=(const IgnoredErrors&) = delete;

private:
    XErrorHandler before_;
};

}  // namespace

EditorWindow::~EditorWindow() {
    if (!display_) return;
    if (!connectionLost_ && window_) {
        IgnoredErrors ignore;
        XDestroyWindow(display_, window_);
        // Errors arrive asynchronously: this round trip brings in one from the destroy while it is
        // still ignored.
        XSync(display_, False);
    }
    XCloseDisplay(display_);
    XSetIOErrorHandler(previousIoHandler_);
}

void EditorWindow::ConnectionLost(Display*, void* self) {
    auto* window = static_cast<EditorWindow*>(self);
    window->connectionLost_ = true;
    window->closed_ = true;
}

bool EditorWindow::Connect(std::string* error) {
    display_ = XOpenDisplay(nullptr);
    if (!display_) {
        *error = "no X display (set DISPLAY, or run under xvfb-run)";
        return false;
    }
    // This handler is process-wide, so the one it replaces is kept for the destructor to restore;
    // the exit handler belongs to this display alone.
    previousIoHandler_ = XSetIOErrorHandler(LetExitHandlersDecide);
    XSetIOErrorExitHandler(display_, &EditorWindow::ConnectionLost, this);
    return true;
}

bool EditorWindow::Open(const char* title, int width, int height) {
    width_ = width;
    height_ = height;
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, width, height, 0, 0,
                                  BlackPixel(display_, DefaultScreen(display_)));
    XStoreName(display_, window_, title);
    Atom deleteWindow = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    deleteWindow_ = deleteWindow;
    XSetWMProtocols(display_, window_, &deleteWindow, 1);
    XSelectInput(display_, window_, StructureNotifyMask);
    XMapWindow(display_, window_);
    // The round trip makes the window exist on the server before its id is used from another
    // connection, and lets a lost connection show in the result.
    XSync(display_, False);
    return !connectionLost_;
}

bool EditorWindow::Pump() {
    // XNextEvent blocks on an empty queue, hence the count first.
    while (!closed_ && XPending(display_) > 0) {
        XEvent e;
        XNextEvent(display_, &e);
        if (e.type == ClientMessage && e.xclient.window == window_ && e.xclient.format == 32 &&
            static_cast<unsigned long>(e.xclient.data.l[0]) == deleteWindow_) {
            closed_ = true;
        } else if (e.type == DestroyNotify && e.xdestroywindow.window == window_) {
            // The id is dead now: zero keeps Capture and the destructor from using it.
            window_ = 0;
            closed_ = true;
        }
    }
    return !closed_;
}

void EditorWindow::Capture() {
    if (connectionLost_ || !window_) return;
    XImage* image = nullptr;
    {
        IgnoredErrors ignore;
        image = XGetImage(display_, window_, 0, 0, width_, height_, AllPlanes, ZPixmap);
    }
    // Returning before the resize leaves the last picture whole.
    if (!image) return;
    rgba_.resize(static_cast<size_t>(width_) * height_ * 4);
    const unsigned long first = XGetPixel(image, 0, 0);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            drawn_ = drawn_ || p != first;
            unsigned char* d = rgba_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
            // Red comes from bits 16 to 23, green and blue from the two bytes below: 0x336699
            // gives 0x33, 0x66, 0x99.
            d[0] = static_cast<unsigned char>(p >> 16);
            d[1] = static_cast<unsigned char>(p >> 8);
            d[2] = static_cast<unsigned char>(p);
            d[3] = 255;
        }
    }
    XDestroyImage(image);
}

}  // namespace n6host
