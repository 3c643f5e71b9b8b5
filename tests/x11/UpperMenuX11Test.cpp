// The upper strip's File menu on a real X server, through the plug-in loaded
// like a host loads it: a second client clicks the File switch with XTest,
// goes into the Save submenu, picks "Make Current All Data Default" and
// answers the question with Return; the default bank file appears.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "editor/layers/CN6UpperLayerMenuTable.h"
#include "tests/x11/X11ChildClient.h"
#include "toolkit/CWynPopupMenuView.h"

// Last: Xlib's macros clash with names of the test framework.
#include "tests/x11/X11PluginFixture.h"

namespace {

using Table = CN6UpperLayerMenuTable;

// The menu as the layer builds it, for the rows' places on the screen.
tagWynSystemMenu MenuLike(long index) {
    const Table::Def* def = Table::Find(index);
    tagWynSystemMenu m{def->menuId, {}};
    for (int i = 0; i < def->count; ++i) {
        std::string caption = def->items[i].caption;
        caption.resize(std::max<size_t>(caption.size(), static_cast<size_t>(def->padTo)), ' ');
        m.items.push_back({caption, Table::Command(*def, i), (def->items[i].flags & 1) != 0, true, false, nullptr});
    }
    return m;
}

using UpperMenuX11Test = x11test::X11PluginFixture;

TEST_F(UpperMenuX11Test, AMenuOpenedByAClickRunsTheChosenItem) {
    const std::string data = std::getenv("XDG_DATA_HOME");
    const std::string bank = data + "/VELTOR/N6 Vx/N6 Vx.fxb";
    std::filesystem::remove(bank);
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_NO_FATAL_FAILURE(OpenEditor(40));
    const tagWynSystemMenu file = MenuLike(Table::kFile), save = MenuLike(Table::kSave);
    const CWynPopupMenuView fileView(&file), saveView(&save);
    const pid_t child = x11test::StartChild([&](Display* d) {
        // The File switch lies at (35, 46) of the editor, which lies at (0, 0).
        x11test::ChildMoveTo(d, 41, 52);
        x11test::ChildClick(d);
        auto menus = x11test::WaitForWindows(d, "N6 Vx menu", 1);
        if (menus.size() != 1 || !x11test::WaitForPointerGrab(d)) return 1;
        const x11test::Found& r = menus[0];
        x11test::ChildMoveTo(d, r.x + 20, r.y + fileView.GetItemTop(1) + 9);
        menus = x11test::WaitForWindows(d, "N6 Vx menu", 2);
        if (menus.size() != 2) return 2;
        const x11test::Found& s = menus[1].x > menus[0].x ? menus[1] : menus[0];
        x11test::ChildMoveTo(d, s.x + 30, s.y + saveView.GetItemTop(0) + 9);
        x11test::ChildMoveTo(d, s.x + 30, s.y + saveView.GetItemTop(Table::kSaveItemAllDefault) + 9);
        x11test::ChildClick(d);
        if (!x11test::WaitForWindowsGone(d, "N6 Vx menu")) return 3;
        auto alert = x11test::WaitForWindows(d, "N6 Vx", 1);
        if (alert.empty() || !x11test::WaitForFocus(d, alert[0].window)) return 4;
        x11test::ChildKey(d, XK_Return);
        return x11test::WaitForWindowsGone(d, "N6 Vx") ? 0 : 5;
    }, true);
    // The host keeps idling; the menu and the question run inside its calls.
    EXPECT_EQ(IdleUntilChildEnds(child), 0);
    EXPECT_TRUE(std::filesystem::exists(bank)) << bank;
}

}  // namespace
