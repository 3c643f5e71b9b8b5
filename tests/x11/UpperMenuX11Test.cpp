// The upper strip's File menu on a real X server, through the plug-in loaded
// like a host loads it: a second client clicks the File switch with XTest,
// goes into the Save submenu, picks "Make Current All Data Default" and
// answers the question with Return; the default bank file appears. While
// the Save submenu is open, the strip of the editor the Load submenu
// covered shows the editor again. The host hiding the editor closes the menu.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/x11/X11ChildClient.h"
#include "tests/x11/X11UpperMenu.h"

// Last: Xlib's macros clash with names of the test framework.
#include "tests/x11/X11PluginFixture.h"

namespace {

using Table = CN6UpperLayerMenuTable;

using UpperMenuX11Test = x11test::X11PluginFixture;

TEST_F(UpperMenuX11Test, AMenuOpenedByAClickRunsTheChosenItem) {
    const std::string data = std::getenv("XDG_DATA_HOME");
    const std::string bank = data + "/VELTOR/N6 Vx/N6 Vx.fxb";
    std::filesystem::remove(bank);
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_NO_FATAL_FAILURE(OpenEditor(40));
    const pid_t child = x11test::StartChild([&](Display* d) {
        if (const int failed = x11test::ChildPickFileMenuItem(d, 1, Table::kSaveItemAllDefault)) return failed;
        auto alert = x11test::WaitForWindows(d, "N6 Vx", 1);
        if (alert.empty() || !x11test::WaitForFocus(d, alert[0].window)) return 4;
        x11test::ChildKey(d, XK_Return);
        return x11test::WaitForWindowsGone(d, "N6 Vx") ? 0 : 5;
    }, true);
    // The host keeps idling; the menu and the question run inside its calls.
    EXPECT_EQ(IdleUntilChildEnds(child), 0);
    EXPECT_TRUE(std::filesystem::exists(bank)) << bank;
}

TEST_F(UpperMenuX11Test, WhileTheSaveSubmenuIsOpenWhatTheLoadSubmenuCoveredShowsTheEditor) {
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_NO_FATAL_FAILURE(OpenEditor(40));
    int width = 0, height = 0;
    ASSERT_TRUE(m_host.EditorRect(&width, &height));
    const x11test::Found editor{0, 0, 0, width, height};
    const tagWynSystemMenu file = x11test::UpperMenuLike(Table::kFile);
    const CWynPopupMenuView fileView(&file);
    const pid_t child = x11test::StartChild([&](Display* d) {
        // The editor as it stands, the pointer on the File switch.
        x11test::ChildMoveTo(d, 41, 52);
        XImage* before = XGetImage(d, DefaultRootWindow(d), 0, 0, width, height, AllPlanes, ZPixmap);
        if (!before) return 1;
        x11test::ChildClick(d);
        auto menus = x11test::WaitForWindows(d, "N6 Vx menu", 1);
        if (menus.size() != 1 || !x11test::WaitForPointerGrab(d)) return 2;
        const x11test::Found r = menus[0];
        // The submenu of a row opens level with it.
        auto submenu = [&](int row) {
            x11test::ChildMoveTo(d, r.x + 20, r.y + fileView.GetItemTop(row) + 9);
            const int top = r.y + fileView.GetItemTop(row) - CWynPopupMenuView::kBorder - CWynPopupMenuView::kPadTop;
            return x11test::WaitForSubmenu(d, r, [&](const x11test::Found& f) { return f.y == top; });
        };
        const x11test::Found load = submenu(0), save = submenu(1);
        if (!load.window || !save.window) return 3;
        const int wrong = x11test::WaitForScreen(d, load.x, load.y, load.width, load.height, [&](int x, int y) {
            if (r.Holds(x, y) || save.Holds(x, y) || !editor.Holds(x, y)) return x11test::kAnyPixel;
            return static_cast<uint32_t>(XGetPixel(before, x, y) & 0xFFFFFF);
        });
        XDestroyImage(before);
        if (wrong != 0) return 4;
        return x11test::ChildEscapeMenus(d, 2) ? 0 : 5;
    }, true);
    EXPECT_EQ(IdleUntilChildEnds(child), 0);
}

// The host hides the editor while its File menu is open: the menu goes as
// Escape would take it, leaving the pointer free; shown again, the editor
// opens the menu as before.
TEST_F(UpperMenuX11Test, TheFileMenuClosesWhenTheHostHidesTheEditor) {
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_NO_FATAL_FAILURE(OpenEditor(40));
    const Window host = m_parent;
    pid_t child = x11test::StartChild([&](Display* d) {
        x11test::ChildMoveTo(d, 41, 52);
        x11test::ChildClick(d);
        return x11test::ChildHideHostUnderMenu(d, host);
    });
    EXPECT_EQ(IdleUntilChildEnds(child), 0);
    ShowHost(true, 20);
    EXPECT_TRUE(x11test::WaitForWindows(m_pDisplay, "N6 Vx menu", 1, 100).empty());
    child = x11test::StartChild([](Display* d) {
        x11test::ChildMoveTo(d, 41, 52);
        x11test::ChildClick(d);
        if (x11test::WaitForWindows(d, "N6 Vx menu", 1).empty() || !x11test::WaitForPointerGrab(d)) return 1;
        return x11test::ChildEscapeMenus(d, 1) ? 0 : 2;
    }, true);
    EXPECT_EQ(IdleUntilChildEnds(child), 0);
}

}  // namespace
