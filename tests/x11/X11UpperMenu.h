// The upper strip's menus worked by a second X client (the menus run in a
// modal loop of the test process): the File switch of an editor (at the
// screen's origin unless told), one of its submenus and an item there.
#pragma once

#include <algorithm>
#include <string>

#include "editor/layers/CN6UpperLayerMenuTable.h"
#include "tests/x11/X11ChildClient.h"
#include "toolkit/CWynPopupMenuView.h"

namespace x11test {

// A menu as the layer builds it, for the rows' places on the screen.
inline tagWynSystemMenu UpperMenuLike(long index) {
    using Table = CN6UpperLayerMenuTable;
    const Table::Def* def = Table::Find(index);
    tagWynSystemMenu m{def->menuId, {}};
    for (int i = 0; i < def->count; ++i) {
        std::string caption = def->items[i].caption;
        caption.resize(std::max<size_t>(caption.size(), static_cast<size_t>(def->padTo)), ' ');
        m.items.push_back({caption, Table::Command(*def, i), (def->items[i].flags & 1) != 0, true, false, nullptr});
    }
    return m;
}

// In the second client: clicks the File switch, goes into the submenu of
// File's row `row` (0 Load, 1 Save) and clicks its item `item`; 0 once the
// menus have closed, else the step that failed. The editor lies at (x, y)
// of the screen.
inline int ChildPickFileMenuItem(Display* d, int row, int item, int x = 0, int y = 0) {
    using Table = CN6UpperLayerMenuTable;
    const tagWynSystemMenu file = UpperMenuLike(Table::kFile), sub = UpperMenuLike(row == 0 ? Table::kLoad : Table::kSave);
    const CWynPopupMenuView fileView(&file), subView(&sub);
    // The File switch lies at (35, 46) of the editor.
    ChildMoveTo(d, x + 41, y + 52);
    ChildClick(d);
    auto menus = WaitForWindows(d, "N6 Vx menu", 1);
    if (menus.size() != 1 || !WaitForPointerGrab(d)) return 1;
    const Found& r = menus[0];
    ChildMoveTo(d, r.x + 20, r.y + fileView.GetItemTop(row) + 9);
    menus = WaitForWindows(d, "N6 Vx menu", 2);
    if (menus.size() != 2) return 2;
    const Found& s = menus[1].x > menus[0].x ? menus[1] : menus[0];
    ChildMoveTo(d, s.x + 30, s.y + subView.GetItemTop(0) + 9);
    ChildMoveTo(d, s.x + 30, s.y + subView.GetItemTop(item) + 9);
    ChildClick(d);
    return WaitForWindowsGone(d, "N6 Vx menu") ? 0 : 3;
}

}  // namespace x11test
