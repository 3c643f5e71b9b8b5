// A window of the host's windowing system that a toolkit window draws into:
// created as a child of the window the host hands over, shown with whole
// A,R,G,B images, and read for input events. Backends: X11 (the default)
// and headless (tests).
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/WynHostEvent.h"

class CWynBmp;

class CWynHostWindow {
public:
    virtual ~CWynHostWindow() = default;

    // Shows the given part of the image (whose size is the window's).
    virtual void Present(const CWynBmp& image, int left, int top, int right, int bottom) = 0;
    // Appends the events that arrived since the last call.
    virtual void PollEvents(std::vector<WynHostEvent>& out) = 0;
    // Theme cursor 0..17 (0 arrow, 1 copy arrow, 2 alias arrow, 4 I-beam,
    // 10 pointing hand).
    virtual void SetCursor(int id) = 0;
    // Asks for the keyboard: key events come to this window from now on.
    virtual void TakeKeyFocus() = 0;
    // Top left of the client area in screen coordinates.
    virtual void GetScreenOrigin(int* x, int* y) = 0;
    virtual void Resize(int width, int height) = 0;
    // False once the window or its connection is gone.
    virtual bool IsAlive() const = 0;

    // Makes a window of the current backend inside parent; none on failure
    // (no display, no such parent).
    static CWynHostWindow* Create(void* parent, int width, int height);

    using Factory = CWynHostWindow* (*)(void* parent, int width, int height);
    // Replaces the backend; returns the previous one. Null restores X11.
    static Factory SetFactory(Factory factory);
};
