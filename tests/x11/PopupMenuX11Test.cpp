// A popup menu on a real X server: our own override-redirect windows open
// at the point, a second client moves the pointer with XTest into a
// submenu and clicks, and TrackPopup answers that item's number.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/x11/X11ChildClient.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/CWynPopupMenuView.h"
#include "toolkit/CWynWindow.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

class MenuX11Test : public x11test::ToolkitWindowTest {
protected:
    void SetUp() override { OpenWindow(100, 100, 300, 200); }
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
    child = x11test::StartChild([](Display* d) {
        if (x11test::WaitForWindows(d, "N6 Vx menu", 1).empty() || !x11test::WaitForPointerGrab(d))
            return 1;
        x11test::ChildMoveTo(d, 5, 900);
        x11test::ChildClick(d);
        return x11test::WaitForWindowsGone(d, "N6 Vx menu") ? 0 : 20;
    }, true);
    EXPECT_EQ(menu.TrackPopup(10, 10, &m_mWindow, 0), -1);
    EXPECT_EQ(x11test::WaitChild(child), 0);
}

}  // namespace
