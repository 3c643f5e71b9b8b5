// The X11 host window backend: a child window of the X11 window the host
// hands over, on a display connection of its own. Images are shown with
// XPutImage (through shared memory when the server is local and offers
// it); input is read without blocking when the editor idles; errors of the
// server are trapped and turn the window dead instead of ending the host.
#pragma once

#include <vector>

#include "toolkit/CWynHostWindow.h"

typedef struct _XDisplay Display;
class CWynX11Restacks;

class CWynX11Window : public CWynHostWindow {
public:
    // None when there is no display, the parent does not exist or the
    // screen is not a true-colour one.
    static CWynHostWindow* Create(void* parent, int width, int height);
    // A top-level window of its own (not shown yet), client area at (x, y).
    static CWynHostWindow* CreateTopLevel(const char* title, int x, int y, int width, int height,
                                          unsigned attributes);

    // X11 key and button state to the toolkit's modifier bits.
    static int Modifiers(unsigned int state);
    // The X11 window id of a live backend window (tests read it), 0 else.
    static unsigned long GetWindowId(const CWynHostWindow* window);
    // The display connection of a live backend window (its own), null else.
    static Display* GetDisplay(const CWynHostWindow* window);
    // For modal loops of our own (menus, alerts), while the editor's ticks
    // wait: the backend windows of this thread put back, from the image
    // they last showed, what other windows uncovered. With wait, the server
    // first answers each window's connection, so that every uncovering it
    // made by then is heard.
    static void RepairUncovered(bool wait);
    // The display connections of those windows, for such a loop to wait on.
    static std::vector<int> ConnectionsOfThisThread();
    // Requests its connection has sent (tests read it: a tick at rest sends
    // none), 0 for no live backend window.
    static unsigned long GetRequestCount(const CWynHostWindow* window);
    // A dialog's window hears of the screen's restacks from now on (see
    // CWynX11Restacks); Restacked tells whether it heard of one since the
    // last call, events still unread included.
    static void WatchRestacks(CWynHostWindow* window);
    static bool Restacked(CWynHostWindow* window);
    // What it heard of them; null when it does not watch them.
    static CWynX11Restacks* RestacksOf(const CWynHostWindow* window);
};
