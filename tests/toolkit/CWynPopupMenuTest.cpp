// Popup menus: building, the selection numbers (root items, submenu items,
// nothing) through a scripted tracker, the press a menu opened on, and the
// drawn look against the committed reference picture.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/ReferenceImage.h"
#include "tests/toolkit/ControlTestSupport.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/CWynPopupMenuView.h"

namespace {

// The script: a path of item indices from the root (each but the last
// naming a submenu), or empty for a dismissed menu.
std::vector<int> g_path;
int g_tracked = 0;
int g_screenX = 0, g_screenY = 0;

uint32_t ScriptTracker(tagWynSystemMenu* menu, CWynWindow*, int x, int y, int) {
    ++g_tracked;
    g_screenX = x;
    g_screenY = y;
    if (g_path.empty()) return 0;
    for (size_t i = 0; i + 1 < g_path.size(); ++i) {
        if (g_path[i] < 0 || g_path[i] >= static_cast<int>(menu->items.size())) return 0;
        menu = menu->items[g_path[i]].sub;
        if (!menu) return 0;
    }
    return menu->SelectionOf(g_path.back());
}

class PopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = CWynPopupMenu::SetTracker(ScriptTracker);
        g_tracked = 0;
    }
    void TearDown() override { CWynPopupMenu::SetTracker(m_previous); }
    CWynPopupMenu::Tracker m_previous = nullptr;
};

// A root menu (id 0) with a submenu 257 on its second item.
struct Menus {
    CWynPopupMenu root, sub;
    Menus() {
        root.Create(0);
        sub.Create(257);
        root.InsertItem(0, 10, "Load All...", 0);
        root.InsertItem(1, 11, "Load Program", 0);
        root.InsertItem(2, 0, "-", CWynPopupMenu::kFlagSeparator);
        root.InsertItem(3, 12, "Save All...", CWynPopupMenu::kFlagDisabled);
        for (int i = 0; i < 4; ++i) sub.InsertItem(i, 20 + i, ("Bank " + std::to_string(i + 1)).c_str(), 0);
        root.SetSubMenu(1, &sub);
    }
};

TEST_F(PopupMenuTest, SelectionNumbersDecodeAsTheTableSays) {
    Menus m;
    struct Case {
        std::vector<int> path;
        int expected;
    } cases[] = {
        {{}, -1},                   // dismissed
        {{0}, 0},                   // first item of the root
        {{1, 2}, 16842754},         // third item of submenu 257 = 257 x 65,536 + 2
        {{1, 0}, 257 * 65536},      // first item of the submenu
        {{3}, -1},                  // disabled: nothing
        {{2}, -1},                  // separator: nothing
        {{1}, -1},                  // an item with a submenu is not a choice
    };
    for (const Case& c : cases) {
        g_path = c.path;
        EXPECT_EQ(m.root.TrackPopup(5, 6, nullptr, 0), c.expected) << ::testing::PrintToString(c.path);
    }
    // A root menu with a non-zero id answers in the upper half too.
    CWynPopupMenu other;
    ASSERT_TRUE(other.Create(3));
    other.InsertItem(0, 1, "a", 0);
    other.InsertItem(1, 1, "b", 0);
    g_path = {1};
    EXPECT_EQ(other.TrackPopup(0, 0, nullptr, 0), 3 * 65536 + 1);
    // Upper 16 bits: the menu, lower 16 bits: the item.
    EXPECT_EQ(16842754 >> 16, 257);
    EXPECT_EQ(16842754 & 0xFFFF, 2);
}

TEST_F(PopupMenuTest, DestroyedOrUncreatedMenusDoNothing) {
    CWynPopupMenu menu;
    EXPECT_FALSE(menu.InsertItem(0, 1, "x", 0));
    EXPECT_FALSE(menu.EnableItem(0, true));
    EXPECT_FALSE(menu.CheckItem(0, true));
    EXPECT_EQ(menu.GetNumItems(), 0);
    EXPECT_FALSE(menu.Destroy());
    ASSERT_TRUE(menu.Create(0));
    EXPECT_FALSE(menu.Create(1));  // keeps the old menu
    EXPECT_EQ(menu.MacGetSystemMenu()->id, 0);
    menu.InsertItem(0, 1, "x", 0);
    EXPECT_TRUE(menu.Destroy());
    g_path = {0};
    EXPECT_EQ(menu.TrackPopup(0, 0, nullptr, 0), -1);
    EXPECT_EQ(g_tracked, 0);  // nothing shown
    ASSERT_TRUE(menu.Create(0));  // may be made again
    EXPECT_EQ(menu.GetNumItems(), 0);
}

// A switch whose listener opens a menu on its press. The menu's own grab
// takes the release of that press, so none comes to the window: the press
// is over there all the same when the menu is, whether the listener took
// the press or left it to the switch (which takes the capture after the
// menu). A move with no button is then hover, not input; the next press
// opens the menu again.
class MenuOnPress : public controltest::Recorder {
public:
    bool OnWynCtrlMouseLButtonDown(CWynControl*, int x, int y, int) override {
        ++opened;
        menu.TrackPopup(x, y, window, -1);
        return m_bTakeDown;
    }
    CWynPopupMenu menu;
    CWynWindow* window = nullptr;
    int opened = 0;
};

class MenuOnPressTest : public controltest::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        m_previous = CWynPopupMenu::SetTracker(ScriptTracker);
        g_path.clear();
    }
    void TearDown() override {
        CWynPopupMenu::SetTracker(m_previous);
        ControlTest::TearDown();
    }
    CWynPopupMenu::Tracker m_previous = nullptr;
};

TEST_F(MenuOnPressTest, ThePressAMenuOpenedOnIsOverWhenTheMenuIs) {
    CWynBmp strip;
    strip.Create(20, 40);
    for (const bool listenerTakes : {true, false}) {
        SCOPED_TRACE(listenerTakes ? "the listener takes the press" : "the switch takes the press too");
        MenuOnPress listener;
        listener.window = &m_window;
        listener.m_bTakeDown = listenerTakes;
        ASSERT_TRUE(listener.menu.Create(0));
        listener.menu.InsertItem(0, 1, "One", 0);
        CWynCtrlSwitch s;
        tagWynCtrlSwitchParamEx p{10, 10, 0, 0, &strip, nullptr, 0, 0, 2, false, false};
        ASSERT_TRUE(s.CreateEx(&p, 1, 0));
        Place(s);
        s.m_pListener = &listener;
        Press(15, 15);
        ASSERT_EQ(listener.opened, 1);
        EXPECT_EQ(CWynMouse::GetInstance()->GetCapture(), nullptr) << "the switch keeps the capture";
        EXPECT_FALSE(s.IsPressed());
        const uint64_t input = m_window.GetInputEventCount();
        m_host->InjectMove(200, 150);
        m_window.MacPumpEvents();
        EXPECT_EQ(m_window.GetInputEventCount(), input) << "the window still holds a button";
        Press(16, 16);
        EXPECT_EQ(listener.opened, 2);
        EXPECT_EQ(CWynMouse::GetInstance()->GetCapture(), nullptr);
        m_layer.RemoveAllControls();
    }
}

TEST_F(PopupMenuTest, InsertOrderFlagsChecksAndCaptions) {
    CWynPopupMenu menu;
    ASSERT_TRUE(menu.Create(0));
    menu.InsertItem(0, 1, "A", 0);
    menu.InsertItem(0, 2, "B", 0);
    menu.InsertItem(99, 3, "-Minus", 0);  // past the end: appended
    menu.InsertItem(3, 4, "", 3);         // disabled separator
    EXPECT_FALSE(menu.InsertItem(0, 5, nullptr, 0));
    const tagWynSystemMenu* m = menu.MacGetSystemMenu();
    ASSERT_EQ(menu.GetNumItems(), 4);
    EXPECT_EQ(m->items[0].caption, "B");
    EXPECT_EQ(m->items[1].caption, "A");
    // A leading hyphen is text, not a separator.
    EXPECT_FALSE(m->items[2].separator);
    EXPECT_EQ(m->items[2].caption, "-Minus");
    EXPECT_TRUE(m->items[3].separator);
    EXPECT_FALSE(m->items[3].enabled);
    menu.EnableAllItems(true);
    for (int n = 0; n < 3; ++n) EXPECT_TRUE(m->IsChoosable(n));
    EXPECT_FALSE(m->IsChoosable(3));  // still a separator
    menu.CheckAllItems(false);
    EXPECT_TRUE(menu.CheckItem(1, true));
    EXPECT_TRUE(m->items[1].checked);
    EXPECT_TRUE(menu.RenameItem(1, "Renamed"));
    EXPECT_EQ(m->items[1].caption, "Renamed");
    EXPECT_FALSE(menu.RenameItem(7, "x"));
    EXPECT_EQ(m->items[1].command, 1);
}

TEST_F(PopupMenuTest, ASubmenuThatGoesIsDetachedAndAMenuCannotHoldItself) {
    CWynPopupMenu root;
    root.Create(0);
    root.InsertItem(0, 1, "More", 0);
    {
        CWynPopupMenu sub;
        sub.Create(300);
        sub.InsertItem(0, 1, "x", 0);
        EXPECT_TRUE(root.SetSubMenu(0, &sub));
        EXPECT_EQ(root.MacGetSystemMenu()->items[0].sub, sub.MacGetSystemMenu());
    }
    EXPECT_EQ(root.MacGetSystemMenu()->items[0].sub, nullptr);
    EXPECT_FALSE(root.SetSubMenu(0, &root));
    EXPECT_FALSE(root.SetSubMenu(4, nullptr));
}

TEST_F(PopupMenuTest, TheWindowPointBecomesAScreenPointWithoutAWindowItStays) {
    CWynPopupMenu menu;
    menu.Create(0);
    menu.InsertItem(0, 1, "x", 0);
    g_path = {};
    menu.TrackPopup(12, 34, nullptr, 0);
    EXPECT_EQ(g_screenX, 12);
    EXPECT_EQ(g_screenY, 34);
}

TEST_F(PopupMenuTest, ViewGeometryAndKeyboardOrder) {
    Menus m;
    CWynPopupMenuView view(m.root.MacGetSystemMenu());
    EXPECT_EQ(view.GetItemTop(0), 4);
    EXPECT_EQ(view.GetItemTop(1), 4 + 18);
    EXPECT_EQ(view.GetItemTop(3), 4 + 18 + 18 + 9);
    EXPECT_EQ(view.GetHeight(), 4 + 3 * 18 + 9 + 4);
    EXPECT_EQ(view.ItemAt(10, 4 + 18 + 5), 1);
    EXPECT_EQ(view.ItemAt(0, 10), -1);  // the frame
    // Down from the second item skips the separator and the disabled item.
    EXPECT_EQ(view.NextSelectable(1, 1), 0);
    EXPECT_EQ(view.NextSelectable(-1, -1), 1);
}

// A controller list as the pages build it: "None" and 96 controllers.
struct TallMenu {
    CWynPopupMenu menu;
    TallMenu() {
        menu.Create(300);
        menu.InsertItem(0, 0, "None", 0);
        for (int cc = 0; cc < 96; ++cc) menu.InsertItem(cc + 1, cc + 1, ("CC" + std::to_string(cc)).c_str(), 0);
    }
};

TEST_F(PopupMenuTest, ALevelTallerThanItsRoomScrollsARowAtATime) {
    TallMenu m;
    CWynPopupMenuView view(m.menu.MacGetSystemMenu());
    ASSERT_EQ(view.GetHeight(), 4 + 97 * 18 + 4);
    view.FitHeight(1754);  // room enough: nothing changes
    EXPECT_FALSE(view.Scrolls());
    EXPECT_FALSE(view.ScrollBy(3));
    EXPECT_EQ(view.ScrollerAt(10, 2), 0);
    // 1,200 pixels: a band of 14 above and below, 65 whole rows between.
    view.FitHeight(1200);
    ASSERT_TRUE(view.Scrolls());
    EXPECT_EQ(view.GetHeight(), 1200);
    EXPECT_EQ(view.GetItemTop(0), 15);
    EXPECT_TRUE(view.IsShown(64));
    EXPECT_FALSE(view.IsShown(65));
    EXPECT_EQ(view.GetLastFirst(), 97 - 65);
    EXPECT_EQ(view.ItemAt(10, 15 + 64 * 18 + 5), 64);
    EXPECT_EQ(view.ItemAt(10, 15 + 65 * 18 + 5), -1) << "a row cut by the band is not offered";
    EXPECT_EQ(view.ItemAt(10, 5), -1);
    EXPECT_EQ(view.ScrollerAt(10, 5), -1);
    EXPECT_EQ(view.ScrollerAt(10, 1195), 1);
    EXPECT_EQ(view.ScrollerAt(10, 600), 0);
    struct Step {
        int rows;      // ScrollBy, or INT32_MIN: ScrollToShow(show)
        int show;
        bool moved;
        int first;
    } steps[] = {
        {-1, 0, false, 0},           // at the top already
        {3, 0, true, 3},             // a wheel notch down
        {1000, 0, true, 32},         // to the end, no further
        {1, 0, false, 32},
        {INT32_MIN, 96, false, 32},  // shown already
        {INT32_MIN, 10, true, 10},   // up to an earlier row: it comes first
        {INT32_MIN, 80, true, 16},   // down to a later one: it comes last
        {-1000, 0, true, 0},
    };
    for (const Step& s : steps) {
        const bool moved = s.rows == INT32_MIN ? view.ScrollToShow(s.show) : view.ScrollBy(s.rows);
        EXPECT_EQ(moved, s.moved) << s.rows << " " << s.show;
        EXPECT_EQ(view.GetFirstShown(), s.first) << s.rows << " " << s.show;
    }
    // The rows move under the point: the first shown is where row 0 was.
    view.ScrollBy(3);
    EXPECT_EQ(view.GetItemTop(3), 15);
    EXPECT_EQ(view.ItemAt(10, 15 + 5), 3);
    EXPECT_EQ(view.ItemAt(10, 15 + 64 * 18 + 5), 67);
    // Fitted again, a level shows its rows from the top.
    view.FitHeight(1200);
    EXPECT_EQ(view.GetFirstShown(), 0);
}

TEST_F(PopupMenuTest, AScrollingLevelLooksAsTheReferencePicture) {
    TallMenu m;
    m.menu.CheckItem(5, true);
    CWynPopupMenuView view(m.menu.MacGetSystemMenu());
    view.FitHeight(160);
    view.ScrollBy(3);
    CWynBmp bmp;
    view.Render(&bmp, 5);
    EXPECT_EQ(bmp.GetHeight(), 160);
    std::string why;
    EXPECT_TRUE(n6test::MatchesReference(bmp, "tests/toolkit/reference/popup-menu-scrolling.png", &why)) << why;
}

TEST_F(PopupMenuTest, LooksAsTheReferencePicture) {
    Menus m;
    m.root.CheckItem(0, true);
    CWynPopupMenuView view(m.root.MacGetSystemMenu());
    CWynBmp root;
    view.Render(&root, 1);
    CWynPopupMenuView subView(m.sub.MacGetSystemMenu());
    CWynBmp sub;
    subView.Render(&sub, 2);
    // Both levels side by side as they open on the screen.
    CWynBmp shot;
    ASSERT_TRUE(shot.Create(root.GetWidth() + sub.GetWidth() + 4, root.GetHeight() + 20));
    shot.FillRect(0, 0, shot.GetWidth(), shot.GetHeight(), 0xFF3A3F47);
    for (int y = 0; y < root.GetHeight(); ++y)
        for (int x = 0; x < root.GetWidth(); ++x) shot.SetPixel(x + 2, y + 2, root.GetPixel(x, y));
    const int sy = 2 + view.GetItemTop(1) - 4;
    for (int y = 0; y < sub.GetHeight(); ++y)
        for (int x = 0; x < sub.GetWidth(); ++x)
            shot.SetPixel(x + 2 + root.GetWidth() - 2, y + sy, sub.GetPixel(x, y));
    std::string why;
    EXPECT_TRUE(n6test::MatchesReference(shot, "tests/toolkit/reference/popup-menu.png", &why)) << why;
}

}  // namespace
