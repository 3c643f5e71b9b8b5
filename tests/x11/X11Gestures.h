// Gestures of the X11 tests on the real plug-in: the test's display, an
// editor opened in a window of the test's own at the screen's origin (so
// window and screen coordinates agree), editor ticks as a host sends them,
// and XTest clicks and drags with the editor ticking in between.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "tools/host/VstHost.h"

// Last: Xlib's macros clash with names of the test framework.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace x11test {

// The display of the test's X server (the X11 tests run under Xvfb); null
// without one.
inline Display* OpenTestDisplay() {
    const char* name = std::getenv("DISPLAY");
    return name && *name ? XOpenDisplay(nullptr) : nullptr;
}

// Editor ticks a few milliseconds apart.
inline void IdleEditor(n6host::VstHost& host, int times) {
    for (int i = 0; i < times; ++i) {
        host.Dispatch(vst::effEditIdle);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The window that has the keyboard, once the server has done what was asked.
inline Window KeyboardHolder(Display* display) {
    XSync(display, False);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus;
}

// Idles a newly opened editor until its first passes have run: they come a
// few ticks after it opens (its timer's first due time, about 170 ms), and
// before them its pages are not built yet. At least `times` idle calls.
inline void SettleEditor(n6host::VstHost& host, int times) {
    const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
    for (int i = 0; i < times || std::chrono::steady_clock::now() < due; ++i) IdleEditor(host, 1);
}

// A window of the editor's size at the screen's origin with the plug-in's
// editor open in it; 0 when either fails (a window made is destroyed).
inline Window OpenEditorWindow(Display* display, n6host::VstHost& host) {
    int width = 0, height = 0;
    if (!host.EditorRect(&width, &height)) return 0;
    const Window parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, width, height, 0, 0,
                                              WhitePixel(display, 0));
    XMapWindow(display, parent);
    XSync(display, False);
    if (host.Dispatch(vst::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(parent))) != 1) {
        XDestroyWindow(display, parent);
        return 0;
    }
    return parent;
}

inline void MoveTo(Display* display, int x, int y) {
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XSync(display, False);
}

inline void Button(Display* display, bool down) {
    XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
    XSync(display, False);
}

// A left click at (x, y): the editor ticks `held` times while the button is
// down and `after` times once it is up.
inline void Click(Display* display, n6host::VstHost& host, int x, int y, int held = 10, int after = 20) {
    MoveTo(display, x, y);
    Button(display, true);
    IdleEditor(host, held);
    Button(display, false);
    IdleEditor(host, after);
}

// A double click at (x, y), the editor ticking once between the clicks.
inline void DoubleClick(Display* display, n6host::VstHost& host, int x, int y, int after = 20) {
    MoveTo(display, x, y);
    for (int i = 0; i < 2; ++i) {
        Button(display, true);
        Button(display, false);
        IdleEditor(host, 1);
    }
    IdleEditor(host, after);
}

// A key (no modifier) pressed and let go where the keyboard is, and the
// editor's ticks after it.
inline void Key(Display* display, n6host::VstHost& host, KeySym sym, int after = 5) {
    const KeyCode code = XKeysymToKeycode(display, sym);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
    IdleEditor(host, after);
}

// A left-button drag from (x, y) by (dx, dy) in `steps` even steps, as a
// hand moves: the editor ticks `pressed` times once the button is down,
// `perStep` times a step and `after` times once it is up.
inline void Drag(Display* display, n6host::VstHost& host, int x, int y, int dx, int dy, int steps,
                 int pressed = 5, int perStep = 1, int after = 10) {
    MoveTo(display, x, y);
    Button(display, true);
    IdleEditor(host, pressed);
    for (int s = 1; s <= steps; ++s) {
        MoveTo(display, x + dx * s / steps, y + dy * s / steps);
        IdleEditor(host, perStep);
    }
    Button(display, false);
    IdleEditor(host, after);
}

}  // namespace x11test
