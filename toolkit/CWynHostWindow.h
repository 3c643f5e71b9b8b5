// A window of the host's windowing system that a toolkit window draws into:
// created as a child of the window the host hands over, shown with whole
// A,R,G,B images, and read for input events. Backends: X11 (the default)
// and headless (tests).
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/WynHostEvent.h"

class CWynBmp;
class CWynDragFlavor;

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
    // Gives the keyboard back to the window that had it before (the host's)
    // when this window still has it.
    virtual void ReturnKeyFocus() {}
    // A key event that reached this window while it held the keyboard and
    // that the editor did not use goes on to the host's window (a window of
    // its own keeps it).
    virtual void PassKeyToHost(const WynHostEvent& event) { (void)event; }
    // Top left of the client area in screen coordinates.
    virtual void GetScreenOrigin(int* x, int* y) = 0;
    virtual void Resize(int width, int height) = 0;
    // Lets go of the pointer (the press's implicit grab), so that a popup of
    // our own can take it.
    virtual void ReleasePointer() {}
    // While on, every pointer event of the display comes to this window,
    // moves and releases outside it too; false when the display refuses.
    virtual bool GrabPointer(bool on) {
        (void)on;
        return false;
    }
    // Adds the entries of the drag from another program (or another
    // instance) now over the window to list.
    virtual void GetDragData(CWynDragFlavor* list) { (void)list; }
    // The effect (0 none, 1 move, 2 copy, 3 alias) the window answers to the
    // last drag event it was given, for the drag's source.
    virtual void AnswerDrag(int effect) { (void)effect; }
    // False once the window or its connection is gone.
    virtual bool IsAlive() const = 0;
    // The pointer as the display has it now: its screen point, and whether
    // this window is the one under it. False when the display cannot say.
    virtual bool QueryPointer(int* screenX, int* screenY, bool* overWindow) {
        (void)screenX, (void)screenY, (void)overWindow;
        return false;
    }
    // True while the display's keyboard focus is on this window or on the
    // window it lives in.
    virtual bool HasSystemFocus() { return false; }
    // False while the window cannot be seen because it, or a window it
    // lives in, is unmapped (a host that hides the editor's window).
    virtual bool IsOnScreen() { return true; }

    // Top-level windows only (false elsewhere): title, shown or hidden,
    // collapsed (iconified) or not, size limits for the window manager.
    virtual bool SetTitle(const char* title) { (void)title; return false; }
    virtual bool ShowWindow(bool show) { (void)show; return false; }
    virtual bool Collapse(bool collapse) { (void)collapse; return false; }
    // Puts the client area's top left at (x, y) on the screen.
    virtual bool MoveTo(int x, int y) { (void)x, (void)y; return false; }
    virtual void SetSizeLimits(int minW, int minH, int maxW, int maxH) {
        (void)minW, (void)minH, (void)maxW, (void)maxH;
    }

    // Makes a window of the current backend inside parent; none on failure
    // (no display, no such parent).
    static CWynHostWindow* Create(void* parent, int width, int height);
    // A top-level window of its own with the client area at (x, y) on the
    // screen, not yet shown; attributes: the toolkit's window attribute bits.
    static CWynHostWindow* CreateTopLevel(const char* title, int x, int y, int width, int height,
                                          unsigned attributes);
    using TopLevelFactory = CWynHostWindow* (*)(const char* title, int x, int y, int width,
                                                int height, unsigned attributes);
    static TopLevelFactory SetTopLevelFactory(TopLevelFactory factory);

    using Factory = CWynHostWindow* (*)(void* parent, int width, int height);
    // Replaces the backend; returns the previous one. Null restores X11.
    static Factory SetFactory(Factory factory);
};
