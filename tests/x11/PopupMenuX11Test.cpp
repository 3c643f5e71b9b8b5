// A popup menu on a real X server: our own override-redirect windows open
// at the point, a second client moves the pointer with XTest into a
// submenu and clicks, and TrackPopup answers that item's number. What a
// closed level uncovered is drawn again while the menu is still up; a
// submenu taller than the screen fits it and scrolls (also while the
// pointer moves about on its band), and the wheel never chooses.
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/x11/X11ChildClient.h"
#include "tests/x11/X11TallMenu.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/CWynPopupMenuView.h"
#include "toolkit/CWynWindow.h"
#include "toolkit/WynX11Bitmap.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

class MenuX11Test : public x11test::ToolkitWindowTest {
protected:
    void SetUp() override { OpenWindow(100, 100, 300, 200); }
    // A knob's controller menu: "Control Change" opens "None" and 96
    // controllers, a level taller than the screen.
    void ControllerMenus(CWynPopupMenu& root, CWynPopupMenu& list) {
        ASSERT_TRUE(root.Create(0));
        ASSERT_TRUE(list.Create(300));
        root.InsertItem(0, 0, "Control Change", 0);
        root.InsertItem(1, 1, "Learn", 0);
        list.InsertItem(0, 0, "None", 0);
        for (int cc = 0; cc < 96; ++cc) list.InsertItem(cc + 1, cc + 1, ("CC" + std::to_string(cc)).c_str(), 0);
        root.SetSubMenu(0, &list);
        ASSERT_LT(DisplayHeight(m_pDisplay, DefaultScreen(m_pDisplay)),
                  CWynPopupMenuView(list.MacGetSystemMenu()).GetHeight());
    }
};

TEST_F(MenuX11Test, AnItemOfASubmenuChosenWithXTestReturnsItsNumber) {
    CWynPopupMenu root, sub;
    ASSERT_TRUE(root.Create(0));
    ASSERT_TRUE(sub.Create(257));
    root.InsertItem(0, 1, "Load All...", 0);
    root.InsertItem(1, 2, "Banks", 0);
    root.InsertItem(2, 3, "Save All...", 0);
    for (int i = 0; i < 4; ++i) sub.InsertItem(i, 10 + i, ("Bank " + std::to_string(i + 1)).c_str(), 0);
    root.SetSubMenu(1, &sub);
    CWynPopupMenuView rootView(root.MacGetSystemMenu()), subView(sub.MacGetSystemMenu());

    const pid_t child = x11test::StartChild([&](Display* d) {
        auto menus = x11test::WaitForWindows(d, "N6 Vx menu", 1);
        if (menus.size() != 1 || !x11test::WaitForPointerGrab(d)) return 1;
        const x11test::Found& r = menus[0];
        if (r.width != rootView.GetWidth() || r.height != rootView.GetHeight()) return 2;
        x11test::ChildMoveTo(d, r.x + 40, r.y + rootView.GetItemTop(1) + 9);
        menus = x11test::WaitForWindows(d, "N6 Vx menu", 2);
        if (menus.size() != 2) return 3;
        const x11test::Found& s = menus[1].x > menus[0].x ? menus[1] : menus[0];
        // Across the submenu's first row to its third.
        x11test::ChildMoveTo(d, s.x + 30, s.y + subView.GetItemTop(0) + 9);
        x11test::ChildMoveTo(d, s.x + 30, s.y + subView.GetItemTop(2) + 9);
        x11test::ChildClick(d);
        return x11test::WaitForWindowsGone(d, "N6 Vx menu") ? 0 : 20;
    }, true);
    const int result = root.TrackPopup(20, 30, &m_mWindow, 0);
    EXPECT_EQ(x11test::WaitChild(child), 0);
    EXPECT_EQ(result, 16842754);
    // The menu windows are gone.
    EXPECT_TRUE(x11test::WaitForWindows(m_pDisplay, "N6 Vx menu", 1, 100).empty());
}

TEST_F(MenuX11Test, EscapeAndAClickOutsideDismissAndKeysChoose) {
    CWynPopupMenu menu;
    ASSERT_TRUE(menu.Create(0));
    menu.InsertItem(0, 1, "One", 0);
    menu.InsertItem(1, 2, "Two", CWynPopupMenu::kFlagDisabled);
    menu.InsertItem(2, 3, "Three", 0);
    auto keys = [](std::vector<KeySym> syms) {
        return [syms](Display* d) {
            if (x11test::WaitForWindows(d, "N6 Vx menu", 1).empty() || !x11test::WaitForPointerGrab(d))
                return 1;
            // The keyboard is grabbed right after the pointer.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            for (KeySym s : syms) {
                x11test::ChildKey(d, s);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            return x11test::WaitForWindowsGone(d, "N6 Vx menu") ? 0 : 20;
        };
    };
    // Down twice skips the disabled item: the third is chosen.
    pid_t child = x11test::StartChild(keys({XK_Down, XK_Down, XK_Return}), true);
    EXPECT_EQ(menu.TrackPopup(10, 10, &m_mWindow, 0), 2);
    EXPECT_EQ(x11test::WaitChild(child), 0);
    child = x11test::StartChild(keys({XK_Down, XK_Escape}), true);
    EXPECT_EQ(menu.TrackPopup(10, 10, &m_mWindow, 0), -1);
    EXPECT_EQ(x11test::WaitChild(child), 0);
    // A click anywhere else ends the menu: on the desktop, in the host's
    // window the editor lies in (away from the menu), in another window of
    // the host (one of the second client's own).
    const struct Click {
        const char* where;
        int x, y;
        bool hostWindow;
    } clicks[] = {{"the desktop", 5, 900, false}, {"the editor's window", 370, 280, false},
                  {"another window of the host", 700, 200, true}};
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.where);
        child = x11test::StartChild([&c](Display* d) {
            if (c.hostWindow) {
                const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 600, 100, 300, 300, 0, 0, 0);
                XMapRaised(d, w);
                XSync(d, False);
            }
            if (x11test::WaitForWindows(d, "N6 Vx menu", 1).empty() || !x11test::WaitForPointerGrab(d))
                return 1;
            x11test::ChildMoveTo(d, c.x, c.y);
            x11test::ChildClick(d);
            return x11test::WaitForWindowsGone(d, "N6 Vx menu") ? 0 : 20;
        }, true);
        EXPECT_EQ(menu.TrackPopup(10, 10, &m_mWindow, 0), -1);
        EXPECT_EQ(x11test::WaitChild(child), 0);
    }
}

TEST_F(MenuX11Test, WhatAClosedLevelUncoveredIsDrawnAgainAtOnce) {
    constexpr uint32_t kColour = 0xFF3C8A5A;
    Paint(kColour);
    const uint32_t shown = WynX11PixelOver(kColour);
    // Two rows opening a submenu each: Save's opens a row lower and covers
    // all of Load's but the strip above it.
    CWynPopupMenu root, load, save;
    ASSERT_TRUE(root.Create(0));
    ASSERT_TRUE(load.Create(257));
    ASSERT_TRUE(save.Create(258));
    root.InsertItem(0, 1, "Load", 0);
    root.InsertItem(1, 2, "Save", 0);
    for (int i = 0; i < 4; ++i) load.InsertItem(i, 10 + i, ("Load " + std::to_string(i + 1)).c_str(), 0);
    for (int i = 0; i < 6; ++i) save.InsertItem(i, 20 + i, ("Save this as item " + std::to_string(i + 1)).c_str(), 0);
    root.SetSubMenu(0, &load);
    root.SetSubMenu(1, &save);
    const CWynPopupMenuView rootView(root.MacGetSystemMenu());
    const x11test::Found window{0, m_iX, m_iY, 300, 200};

    const pid_t child = x11test::StartChild([&](Display* d) {
        auto menus = x11test::WaitForWindows(d, "N6 Vx menu", 1);
        if (menus.size() != 1 || !x11test::WaitForPointerGrab(d)) return 1;
        const x11test::Found r = menus[0];
        x11test::ChildMoveTo(d, r.x + 20, r.y + rootView.GetItemTop(0) + 9);
        const x11test::Found l = x11test::WaitForSubmenu(d, r, [](const x11test::Found&) { return true; });
        if (!l.window) return 2;
        x11test::ChildMoveTo(d, r.x + 20, r.y + rootView.GetItemTop(1) + 9);
        const x11test::Found s = x11test::WaitForSubmenu(d, r, [&](const x11test::Found& f) { return f.y != l.y; });
        if (!s.window || s.y <= l.y) return 3;
        // Where Load was and nothing of the menu is now, the window shows again.
        const int wrong = x11test::WaitForScreen(d, l.x, l.y, l.width, l.height, [&](int x, int y) {
            return r.Holds(x, y) || s.Holds(x, y) || !window.Holds(x, y) ? x11test::kAnyPixel : shown;
        });
        if (wrong != 0) return 4;
        return x11test::ChildEscapeMenus(d, 2) ? 0 : 20;
    }, true);
    EXPECT_EQ(root.TrackPopup(20, 30, &m_mWindow, 0), -1);
    // Before the window reads a single event: all of it shows again.
    XSync(m_pDisplay, False);
    EXPECT_EQ(x11test::ScreenMismatches(m_pDisplay, window.x, window.y, window.width, window.height,
                                        [&](int, int) { return shown; }),
              0);
    EXPECT_EQ(x11test::WaitChild(child), 0);
}

TEST_F(MenuX11Test, ASubmenuTallerThanTheScreenFitsItAndScrollsAndTheWheelNeverChooses) {
    CWynPopupMenu root, list;
    ASSERT_NO_FATAL_FAILURE(ControllerMenus(root, list));
    const CWynPopupMenuView rootView(root.MacGetSystemMenu());

    const pid_t child = x11test::StartChild([&](Display* d) {
        auto menus = x11test::WaitForWindows(d, "N6 Vx menu", 1);
        if (menus.size() != 1 || !x11test::WaitForPointerGrab(d)) return 1;
        const x11test::Found r = menus[0];
        // A notch over "Learn": a menu that does not scroll ignores it.
        x11test::ChildMoveTo(d, r.x + 20, r.y + rootView.GetItemTop(1) + 9);
        x11test::ChildWheel(d, true);
        return x11test::ChildChooseLastRowOfTallSubmenu(d, r, rootView, 0, list.MacGetSystemMenu());
    }, true);
    const int result = root.TrackPopup(20, 30, &m_mWindow, 0);
    EXPECT_EQ(x11test::WaitChild(child), 0);
    EXPECT_EQ(result, 300 * 65536 + 96) << "the last controller";
}

TEST_F(MenuX11Test, ALevelScrollsWhileThePointerMovesAboutOnItsBand) {
    CWynPopupMenu root, list;
    ASSERT_NO_FATAL_FAILURE(ControllerMenus(root, list));
    const CWynPopupMenuView rootView(root.MacGetSystemMenu());

    const pid_t child = x11test::StartChild([&](Display* d) {
        auto menus = x11test::WaitForWindows(d, "N6 Vx menu", 1);
        if (menus.size() != 1 || !x11test::WaitForPointerGrab(d)) return 1;
        const x11test::Found r = menus[0];
        x11test::ChildMoveTo(d, r.x + 20, r.y + rootView.GetItemTop(0) + 9);
        const x11test::Found s = x11test::WaitForSubmenu(d, r, [](const x11test::Found&) { return true; });
        if (!s.window) return 2;
        CWynPopupMenuView view(list.MacGetSystemMenu());
        view.FitHeight(DisplayHeight(d, DefaultScreen(d)));
        // At a row each 50 ms, a second scrolls many. On a machine whose
        // cores are all taken the menu's thread may get little of that
        // second: the hand rests there again, up to ten seconds in all, while
        // fewer rows than that have scrolled. Jitter that held the scrolling
        // back would scroll none in any of them.
        int shown = -1;
        for (int second = 0; second < 10 && shown < 5; ++second) {
            // A hand resting on the lower band is never quite still: a
            // pixel's move every 20 ms, for a second.
            for (int i = 0; i < 50; ++i) x11test::ChildMoveTo(d, s.x + 30 + i % 2, s.y + s.height - 5, 20);
            // Off the menus the scrolling stops: the rows show scrolled by
            // some rows, none lit.
            x11test::ChildMoveTo(d, r.x + r.width + s.width + 20, r.y + 5);
            shown = -1;
            for (int first = 0; first <= view.GetLastFirst() && shown < 0; ++first) {
                view.ScrollBy(first - view.GetFirstShown());
                CWynBmp bmp;
                view.Render(&bmp, -1);
                const int wrong = x11test::ScreenMismatches(d, s.x, s.y, s.width, s.height, [&](int x, int y) {
                    return WynX11PixelOver(bmp.GetPixel(x - s.x, y - s.y));
                });
                if (wrong == 0) shown = first;
            }
            if (shown < 0) break;
        }
        if (!x11test::ChildEscapeMenus(d, 2)) return 2;
        return shown < 0 ? 3 : shown < 5 ? 10 + shown : 0;
    }, true);
    EXPECT_EQ(root.TrackPopup(20, 30, &m_mWindow, 0), -1);
    EXPECT_EQ(x11test::WaitChild(child), 0) << "10 + the rows scrolled, when fewer than 5";
}

}  // namespace
