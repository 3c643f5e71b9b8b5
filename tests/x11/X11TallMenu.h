// A submenu taller than the screen worked by the second client of an X11
// test: wheel notches, the lower band, and the rows read back from the
// server against what the menu's view draws.
#pragma once

#include "tests/x11/X11ChildClient.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynPopupMenuView.h"
#include "toolkit/WynX11Bitmap.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace x11test {

// A wheel notch where the child's pointer is: up or down.
inline void ChildWheel(Display* d, bool down) {
    const unsigned int button = down ? 5 : 4;
    XTestFakeButtonEvent(d, button, True, CurrentTime);
    XTestFakeButtonEvent(d, button, False, CurrentTime);
    XFlush(d);
}

// From the open menu r, whose row `row` opens menu (taller than the
// screen): opens it and finds it on the screen, whole and scrolling; turns
// the wheel a notch down over its eleventh row (the rows move by three, the
// one now under the pointer is lit, nothing is chosen); rests on the lower
// band until the last row shows; clicks that row. 0 once the menus have
// closed, else the step that failed (from 2).
inline int ChildChooseLastRowOfTallSubmenu(Display* d, const Found& r, const CWynPopupMenuView& rootView, int row,
                                           const tagWynSystemMenu* menu) {
    ChildMoveTo(d, r.x + 20, r.y + rootView.GetItemTop(row) + 9);
    const Found s = WaitForSubmenu(d, r, [](const Found&) { return true; });
    if (!s.window) return 2;
    const int screenH = DisplayHeight(d, DefaultScreen(d));
    CWynPopupMenuView view(menu);
    view.FitHeight(screenH);
    if (s.y < 0 || s.y + s.height > screenH || s.height != view.GetHeight() || !view.Scrolls()) return 3;
    // The submenu shows what the view draws, scrolled and lit alike.
    auto looks = [&](int highlighted, int timeoutMs) {
        CWynBmp bmp;
        view.Render(&bmp, highlighted);
        return WaitForScreen(d, s.x, s.y, s.width, s.height,
                             [&](int x, int y) { return WynX11PixelOver(bmp.GetPixel(x - s.x, y - s.y)); },
                             timeoutMs) == 0;
    };
    const int pointerY = view.GetItemTop(10) + 9;
    ChildMoveTo(d, s.x + 30, s.y + pointerY);
    ChildWheel(d, true);
    view.ScrollBy(3);
    if (!looks(view.ItemAt(30, pointerY), 3000)) return 4;
    ChildMoveTo(d, s.x + 30, s.y + s.height - 5);
    view.ScrollBy(1000);
    if (!looks(-1, 8000)) return 5;
    ChildMoveTo(d, s.x + 30, s.y + view.GetItemTop(view.GetNumItems() - 1) + 9);
    ChildClick(d);
    return WaitForWindowsGone(d, "N6 Vx menu") ? 0 : 6;
}

}  // namespace x11test
