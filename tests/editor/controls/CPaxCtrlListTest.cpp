// The framework list and the browser's list: grid navigation with the
// arrow keys and Return (through the window's key focus), clicks that take
// the focus and select at the press, scrolling reported to the owner, the
// ends of the list and an empty one; then the cell drawing of both.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/controls/CN6CtrlList.h"
#include "editor/controls/CPaxCtrlList.h"
#include "plugin/CN6ResourceManager.h"
#include "tests/support/TestEnv.h"
#include "tests/toolkit/ControlTestSupport.h"
#include "tests/toolkit/ListTestSupport.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynOffscreenContext.h"

namespace {

using controltest::Log;
using controltest::LoadResource;

constexpr int kLeft = 28, kRight = 29, kUp = 30, kDown = 31, kReturn = 13;

using Owner = controltest::ListOwner;
using controltest::ListRecord;

class ListNavigationTest : public controltest::ControlTest {
protected:
    void Make(int columns, int lines, int orientation, int count, int selected,
              bool multi = false) {
        const tagWynCtrlListParam p = ListRecord(columns, lines, multi, orientation);
        ASSERT_TRUE(m_list.Create(&p, 1, 0));
        for (int i = 0; i < count; ++i)
            m_list.AddItem()->SetCaption(("Item " + std::to_string(i)).c_str());
        if (selected >= 0) m_list.SetItemSelected(selected, true);
        m_layer.AddControl(&m_list, false);
        m_list.m_pListener = &m_owner;
        m_list.Show(true);
        m_list.SetFocus(0);
    }
    // Window point inside the cell of view index v (row-first lists).
    int X(int v) const { return 10 + (v % m_columns) * 40 + 5; }
    int Y(int v) const { return 10 + (v / m_columns) * 12 + 5; }
    CPaxCtrlList m_list;
    Owner m_owner;
    int m_columns = 3;
};

TEST_F(ListNavigationTest, ArrowKeysWalkTheGridAndStopAtItsEnds) {
    struct Case {
        int orientation, columns, lines, count, selected;
        std::vector<int> keys;
        int expected;
    } cases[] = {
        // Rows of 3 with 7 items: down from 5 would leave the list.
        {0, 3, 3, 7, 5, {kDown}, 5},
        {0, 3, 3, 7, 5, {kRight}, 6},
        {0, 3, 3, 7, 5, {kRight, kRight}, 6},
        {0, 3, 3, 7, 5, {kUp}, 2},
        {0, 3, 3, 7, 5, {kLeft, kLeft, kLeft}, 2},
        {0, 3, 3, 7, 1, {kUp}, 1},
        {0, 3, 3, 7, 0, {kLeft}, 0},
        {0, 3, 3, 7, 1, {kDown, kDown}, 4},
        // Columns of 3 lines: right and left jump a column, up and down walk it.
        {1, 3, 3, 8, 1, {kRight}, 4},
        {1, 3, 3, 8, 4, {kRight, kRight}, 7},
        {1, 3, 3, 8, 6, {kRight}, 6},
        {1, 3, 3, 8, 4, {kLeft, kLeft}, 1},
        {1, 3, 3, 8, 2, {kDown}, 3},
        {1, 3, 3, 8, 7, {kDown}, 7},
        {1, 3, 3, 8, 0, {kUp}, 0},
        // Nothing selected: any arrow takes the first item.
        {0, 3, 3, 7, -1, {kDown}, 0},
        {1, 3, 3, 7, -1, {kLeft}, 0},
        // One item: every arrow stays on it.
        {0, 3, 3, 1, 0, {kRight, kDown, kLeft, kUp}, 0},
    };
    for (const Case& c : cases) {
        CPaxCtrlList list;
        const tagWynCtrlListParam p = ListRecord(c.columns, c.lines, false, c.orientation);
        ASSERT_TRUE(list.Create(&p, 1, 0));
        for (int i = 0; i < c.count; ++i) list.AddItem();
        if (c.selected >= 0) list.SetItemSelected(c.selected, true);
        Owner owner;
        list.m_pListener = &owner;
        for (int key : c.keys) EXPECT_TRUE(list.OnKeyDown(key, 0, 0));
        EXPECT_EQ(list.GetSelectedItemIndex(), c.expected)
            << "orientation " << c.orientation << " from " << c.selected << " count " << c.count;
        // Every arrow re-selects and finishes, moved or not.
        EXPECT_EQ(owner.log.back(), "e1 0");
    }
}

TEST_F(ListNavigationTest, KeysReportThroughTheWindowFocus) {
    struct Case {
        const char* what;
        int count, selected;
        bool disabled;  // the selected item
        int key;
        Log heard;
        int after;
    } cases[] = {
        {"down re-selects at the end", 7, 5, false, kDown, {"e0 0 #5", "e0 1 #5", "e1 0"}, 5},
        {"right moves", 7, 5, false, kRight, {"e0 0 #5", "e0 1 #6", "e1 0"}, 6},
        {"an arrow with nothing selected", 7, -1, false, kUp, {"e0 1 #0", "e1 0"}, 0},
        {"Return activates", 7, 4, false, kReturn, {"e0 0 #4", "e0 1 #4", "e2 4"}, 4},
        {"Return on a disabled item", 7, 4, true, kReturn, {}, 4},
        {"Return with nothing selected", 7, -1, false, kReturn, {"e7 -1 k13,0"}, -1},
        {"a key the list does not use", 7, 2, false, 'a', {"e7 2 k97,0"}, 2},
        {"an arrow in an empty list", 0, -1, false, kDown, {}, -1},
        {"Return in an empty list", 0, -1, false, kReturn, {"e7 -1 k13,0"}, -1},
    };
    for (const Case& c : cases) {
        CPaxCtrlList list;
        const tagWynCtrlListParam p = ListRecord(3, 3, false, 0);
        ASSERT_TRUE(list.Create(&p, 1, 0));
        for (int i = 0; i < c.count; ++i) list.AddItem();
        if (c.selected >= 0) list.SetItemSelected(c.selected, true);
        if (c.disabled) list.GetItem(c.selected)->SetEnabled(false);
        Owner owner;
        m_layer.AddControl(&list, false);
        list.m_pListener = &owner;
        list.Show(true);
        list.SetFocus(0);
        Key(c.key);
        EXPECT_EQ(owner.log, c.heard) << c.what;
        EXPECT_EQ(list.GetSelectedItemIndex(), c.after) << c.what;
        m_layer.RemoveControl(&list, false);
    }
}

TEST_F(ListNavigationTest, KeyRepeatsWalkLikePresses) {
    Make(3, 3, 0, 9, 0);
    EXPECT_TRUE(m_list.OnKeyRepeat(kDown, 0, 0));
    EXPECT_TRUE(m_list.OnKeyRepeat(kDown, 0, 0));
    EXPECT_EQ(m_list.GetSelectedItemIndex(), 6);
    EXPECT_EQ(m_list.GetSelectedItem(), m_list.GetItem(6));
    EXPECT_FALSE(m_list.OnKeyRepeat('x', 0, 0));
}

TEST_F(ListNavigationTest, LeavingTheVisibleLinesAsksTheOwnerToScroll) {
    // 3 columns x 2 visible lines of 20 items: lines 0 and 1 show.
    struct Case {
        int orientation, columns, lines, selected, currentLine;
        std::vector<int> keys;
        int expected, line;
        Log scrolls;
    } cases[] = {
        {0, 3, 2, 4, 0, {kDown}, 7, 1, {"e4 7"}},
        {0, 3, 2, 4, 0, {kRight}, 5, 0, {}},
        {0, 3, 2, 5, 0, {kRight}, 6, 1, {"e4 6"}},
        {0, 3, 2, 19, 5, {kDown}, 19, 5, {}},
        {0, 3, 2, 9, 3, {kUp, kUp}, 3, 1, {"e4 6", "e4 3"}},
        {0, 3, 2, 4, 0, {kDown, kDown, kDown, kDown, kDown, kDown}, 19, 5,
         {"e4 7", "e4 10", "e4 13", "e4 16", "e4 19"}},
        // Columns of 2 lines scroll by columns.
        {1, 3, 2, 5, 0, {kRight}, 7, 1, {"e4 7"}},
        {1, 3, 2, 5, 0, {kDown}, 6, 1, {"e4 6"}},
        {1, 3, 2, 6, 1, {kUp}, 5, 1, {}},
        {1, 3, 2, 2, 1, {kUp}, 1, 0, {"e4 1"}},
    };
    for (const Case& c : cases) {
        CPaxCtrlList list;
        const tagWynCtrlListParam p = ListRecord(c.columns, c.lines, false, c.orientation);
        ASSERT_TRUE(list.Create(&p, 1, 0));
        for (int i = 0; i < 20; ++i) list.AddItem();
        list.SetItemSelected(c.selected, true);
        list.SetCurrentLine(c.currentLine);
        Owner owner;
        list.m_pListener = &owner;
        for (int key : c.keys) list.OnKeyDown(key, 0, 0);
        Log scrolls;
        for (const std::string& s : owner.log)
            if (s.rfind("e4 ", 0) == 0) scrolls.push_back(s);
        EXPECT_EQ(list.GetSelectedItemIndex(), c.expected) << c.selected;
        EXPECT_EQ(list.GetCurrentLine(), c.line) << c.selected;
        EXPECT_EQ(scrolls, c.scrolls) << c.selected;
    }
}

TEST_F(ListNavigationTest, AClickTakesTheFocusAndSelectsOnlyAtThePress) {
    Make(3, 3, 0, 7, 1);
    CPaxCtrlList other;
    const tagWynCtrlListParam p = ListRecord(1, 1, false, 0);
    ASSERT_TRUE(other.Create(&p, 2, 0));
    other.Move(200, 150, false);
    m_layer.AddControl(&other, false);
    other.Show(true);
    other.SetFocus(0);
    ASSERT_FALSE(m_list.IsFocused());
    Press(X(4), Y(4));
    EXPECT_TRUE(m_list.IsFocused());
    EXPECT_EQ(m_list.GetFocusPart(), 0);
    EXPECT_EQ(m_owner.log, (Log{"e0 0 #1", "e0 1 #4", "e1 0"}));
    m_owner.log.clear();
    Release(X(4), Y(4));
    EXPECT_TRUE(m_owner.log.empty());
    // Clicking the selected item again selects nothing anew.
    Press(X(4), Y(4));
    Release(X(4), Y(4));
    EXPECT_TRUE(m_owner.log.empty());
    // The keys now reach the list.
    Key(kRight);
    EXPECT_EQ(m_list.GetSelectedItemIndex(), 5);
    // A press beside the items still takes the focus, and selects nothing.
    other.SetFocus(0);
    m_owner.log.clear();
    Press(X(8), Y(8));
    Release(X(8), Y(8));
    EXPECT_TRUE(m_list.IsFocused());
    EXPECT_TRUE(m_owner.log.empty());
    m_layer.RemoveControl(&other, false);
}

TEST_F(ListNavigationTest, CommandClickTogglesAtTheReleaseOverAnItem) {
    Make(3, 3, 0, 7, 1, true);
    Press(X(2), Y(2), 2);
    EXPECT_TRUE(m_owner.log.empty());
    Release(X(2), Y(2), 2);
    EXPECT_EQ(m_owner.log, (Log{"e0 1 #2", "e1 0"}));
    m_owner.log.clear();
    Press(X(1), Y(1), 2);
    Release(X(1), Y(1), 2);
    EXPECT_EQ(m_owner.log, (Log{"e0 0 #1", "e1 0"}));
    // Released beside the items, or taken by the listener: no toggle.
    m_owner.log.clear();
    Press(X(3), Y(3), 2);
    Release(X(8), Y(8), 2);
    Press(X(3), Y(3), 2);
    m_owner.takeRelease = true;
    Release(X(3), Y(3), 2);
    EXPECT_TRUE(m_owner.log.empty());
    EXPECT_EQ(m_list.GetClickMode(), CWynCtrlList::kClickNone);
    EXPECT_FALSE(m_list.HasCapture());
}

// ---- Cell drawing.

// Columns with ink in rows y0..y1 of the bitmap, as a count and the first.
// (A blend of nothing over nothing leaves an alpha of 1: not ink.)
struct Ink {
    int first = -1, columns = 0;
};
Ink InkIn(const CWynBmp& b, int y0, int y1, int x0 = 0) {
    Ink ink;
    for (int x = x0; x < b.GetWidth(); ++x) {
        bool any = false;
        for (int y = y0; y <= y1; ++y) any = any || (b.GetPixel(x, y) >> 24) > 0x10;
        if (!any) continue;
        if (ink.first < 0) ink.first = x;
        ++ink.columns;
    }
    return ink;
}

TEST(ListCellTest, CaptionsAreCentredOrStartAtTheOffsetAndCutToTheCell) {
    struct Case {
        const char* caption;
        int textX;
        int first, columns;
    } cases[] = {
        // Inner width 40 (cell 42, margins 1): 3 characters of 6 start at
        // 1 + 11 (their ink one pixel in, 4 of each 6 columns).
        {"abc", 0, 13, 12},
        {"abcd", 0, 10, 16},
        {"abc", 3, 5, 12},
        // 10 characters do not fit 40 pixels: 6 do.
        {"abcdefghij", 0, 4, 24},
        {"abcdefghij", 3, 5, 24},
        {"", 0, -1, 0},
    };
    for (const Case& c : cases) {
        CPaxCtrlList list;
        tagWynCtrlListParam p = ListRecord(1, 1, false, 0);
        p.width = 42;
        p.textXOffset = c.textX;
        ASSERT_TRUE(list.Create(&p, 1, 0));
        CWynCtrlListItem* item = list.AddItem();
        item->SetCaption(c.caption);
        CWynOffscreenContext cell(42, 12);
        list.DrawCell(&cell, item, 0, 42, 12);
        const Ink ink = InkIn(*cell.GetBitmap(), 0, 11);
        EXPECT_EQ(ink.first, c.first) << c.caption << " " << c.textX;
        EXPECT_EQ(ink.columns, c.columns) << c.caption << " " << c.textX;
    }
}

TEST_F(ListNavigationTest, TheListIsDrawnWholeWithItsFocusRingsAndErasedWithThem) {
    // A back picture of one colour; the list's area in it starts at (10, 10).
    CWynBmp back;
    ASSERT_TRUE(back.Create(200, 100));
    back.FillRect(0, 0, 200, 100, 0xFF101820);
    tagWynCtrlListParam p = ListRecord(2, 3, false);
    p.back = &back;
    p.backX = 10;
    p.backY = 10;
    ASSERT_TRUE(m_list.Create(&p, 1, 0));
    m_list.AddItem()->SetCaption("A");
    m_list.SetItemSelected(0, true);
    m_layer.AddControl(&m_list, false);
    m_list.SetFocusMergin(2);
    m_list.Show(true);
    m_list.SetFocus(0);
    m_list.Update(false, false);
    const CWynBmp& layer = *m_layer.GetOffscreen()->GetBitmap();
    // Outer ring in the focus colour, the selected cell, the back elsewhere.
    EXPECT_EQ(layer.GetPixel(8, 30), m_list.GetFocusColor());
    EXPECT_EQ(layer.GetPixel(11, 20), 0xFF2C4A56u);
    EXPECT_EQ(layer.GetPixel(70, 40), 0xFF101820u);
    m_list.Hide(false);
    m_list.Update(false, false);
    EXPECT_EQ(layer.GetPixel(8, 30), 0xFF101820u);
    EXPECT_EQ(layer.GetPixel(11, 20), 0xFF101820u);
}

TEST(BrowserListFontTest, EachListTakesTheListFontOfTheBitmapsLoadedNow) {
    // The editor's bitmaps are loaded anew each time the editor opens: a
    // list made after a reopen must not draw with the closed editor's font.
    const std::string resources = n6test::BundlePath() + "/Contents/Resources";
    setenv("N6VX_RESOURCES", resources.c_str(), 1);
    for (int opening = 0; opening < 2; ++opening) {
        ASSERT_TRUE(CN6ResourceManager::CreateInstance());
        CWynBmp* font = CN6ResourceManager::GetInstance()->GetBmp(297);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->GetHeight(), 128 * CN6CtrlList::sm_mFontInfoGeneva9.cellHeight);
        CN6CtrlList list;
        EXPECT_EQ(CN6CtrlList::sm_mFontInfoGeneva9.glyphs, font) << opening;
        CN6ResourceManager::DestroyInstance();
    }
    unsetenv("N6VX_RESOURCES");
    CN6CtrlList::sm_mFontInfoGeneva9.glyphs = nullptr;
}

class BrowserListCellTest : public ::testing::Test {
protected:
    void SetUp() override {
        CWynMouse::Initialize(false);
        ASSERT_TRUE(LoadResource(m_digits, "BrowserTextSmallDigit"));
        ASSERT_TRUE(LoadResource(m_glyphs, "TextG9"));
        CN6CtrlList::sm_mFontInfoGeneva9.glyphs = &m_glyphs;
        tagWynCtrlListParam p = ListRecord(2, 4, false, 1);
        p.width = 2 * 140;
        p.height = 4 * 14;
        p.cellXMargin = 1;
        p.cellYMargin = 1;
        ASSERT_TRUE(m_list.Create(&p, 1, 0));
        m_list.SetDigitFont(&m_digits);
        for (int i = 0; i < 4; ++i) m_list.AddItem()->SetCaption("Grand");
    }
    void TearDown() override {
        CWynMouse::GetInstance()->SetKeyModifiers(0);
        CWynMouse::Uninitialize();
        CN6CtrlList::sm_mFontInfoGeneva9.glyphs = nullptr;
    }
    CWynBmp m_digits, m_glyphs;
    CN6CtrlList m_list;
};

TEST_F(BrowserListCellTest, CardAndNumberAdvanceByTheirGlyphs) {
    struct Case {
        int card, number, digits;
        bool withData;
        int end;  // x after the last glyph, drawn from 3
    } cases[] = {
        // Three 6-px glyphs, 4 px further, then the number's digits.
        {0, 7, 2, true, 3 + 18 + 4 + 12},
        {22, 12, 3, true, 3 + 18 + 4 + 18},
        {36, 5, 2, true, 3 + 18 + 4 + 12},
        // A card outside the table has no label; the number still shows.
        {37, 5, 2, true, 3 + 4 + 12},
        {-1, 5, 2, true, 3 + 4 + 12},
        // A negative number shows its digits only.
        {3, -4, 2, true, 3 + 18 + 4 + 6},
        // No data record: nothing at all.
        {0, 0, 2, false, 3},
    };
    for (const Case& c : cases) {
        int32_t data[4] = {1, c.card, c.number, 0};
        CWynCtrlListItem* item = m_list.GetItem(0);
        item->SetItemData(c.withData ? data : nullptr);
        m_list.SetIndexDigits(c.digits);
        CWynOffscreenContext cell(140, 14);
        EXPECT_EQ(m_list.DrawCardAndIndex(&cell, 3, 2, item), c.end) << c.card << " " << c.number;
        item->SetItemData(nullptr);
    }
    // The card table: a group letter, then the number within the group.
    EXPECT_EQ(CN6CtrlList::sm_aiBankFontIndex[0][0], 10);
    EXPECT_EQ(CN6CtrlList::sm_aiBankFontIndex[20][1] * 10 + CN6CtrlList::sm_aiBankFontIndex[20][2], 21);
    EXPECT_EQ(CN6CtrlList::sm_aiBankFontIndex[21][0], 11);
    EXPECT_EQ(CN6CtrlList::sm_aiBankFontIndex[25][0], 12);
    EXPECT_EQ(CN6CtrlList::sm_aiBankFontIndex[25][2], 4);
    EXPECT_EQ(CN6CtrlList::sm_aiBankFontIndex[36][0], 13);
    EXPECT_EQ(CN6CtrlList::sm_aiBankFontIndex[36][1] * 10 + CN6CtrlList::sm_aiBankFontIndex[36][2], 11);
}

TEST_F(BrowserListCellTest, AnItemWithoutDataStartsItsCaptionAtSixPixels) {
    CWynOffscreenContext cell(140, 14);
    m_list.DrawCell(&cell, m_list.GetItem(0), 0, 140, 14);
    // mx + 2 for the missing card and number, then 4 to the caption.
    EXPECT_EQ(InkIn(*cell.GetBitmap(), 0, 13).first, 1 + 6);
    int32_t data[4] = {1, 0, 1, 0};
    m_list.GetItem(1)->SetItemData(data);
    CWynOffscreenContext numbered(140, 14);
    m_list.DrawCell(&numbered, m_list.GetItem(1), 1, 140, 14);
    const Ink label = InkIn(*numbered.GetBitmap(), 0, 13);
    EXPECT_GE(label.first, 3);
    // The caption starts 4 px after the number's last glyph (3 + 18 + 4 + 12).
    EXPECT_EQ(InkIn(*numbered.GetBitmap(), 0, 13, 37).first, 41);
    m_list.GetItem(1)->SetItemData(nullptr);
}

TEST_F(BrowserListCellTest, DropTargetIsFramedOrMarkedWhereItemsWouldGo) {
    const uint32_t mark = 0xFFE8A33C;
    m_list.SetItemSelected(1, true);
    m_list.SetItemDropTarget(2, true);
    struct Case {
        bool show;
        int mods, selected;
        bool top, bottom, sides;
    } cases[] = {
        // Without Command: the frame (the item would be replaced).
        {true, 0, 1, true, true, true},
        // With Command: an insertion bar below an item after the selected
        // one, above an item before it.
        {true, 2, 1, false, true, false},
        {true, 2, 3, true, false, false},
        // No drag over the list: no mark.
        {false, 0, 1, false, false, false},
    };
    for (const Case& c : cases) {
        m_list.SetShowDropTarget(c.show);
        CWynMouse::GetInstance()->SetKeyModifiers(c.mods);
        for (int i = 0; i < 4; ++i) m_list.SetItemSelected(i, i == c.selected);
        CWynOffscreenContext cell(140, 14);
        m_list.DrawCell(&cell, m_list.GetItem(2), 2, 140, 14);
        const CWynBmp& b = *cell.GetBitmap();
        // Inner rectangle (1, 1) .. (138, 12); the bar is 2 px high.
        EXPECT_EQ(b.GetPixel(70, 1) == mark, c.top) << c.mods << " " << c.selected;
        if (c.mods && c.top) {
            EXPECT_EQ(b.GetPixel(70, 2), mark);
        }
        EXPECT_EQ(b.GetPixel(70, 12) == mark, c.bottom) << c.mods << " " << c.selected;
        EXPECT_EQ(b.GetPixel(1, 7) == mark && b.GetPixel(138, 7) == mark, c.sides)
            << c.mods << " " << c.selected;
    }
}

}  // namespace
