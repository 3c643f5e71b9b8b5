#include "toolkit/CWynCtrlList.h"

#include <cstring>

#include <gtest/gtest.h>

#include "tests/toolkit/ControlTestSupport.h"
#include "tests/toolkit/ListTestSupport.h"
#include "toolkit/CWynDragFlavor.h"

namespace {

using controltest::ControlTest;
using controltest::Log;

using Owner = controltest::ListOwner;
using controltest::ListRecord;

void Fill(CWynCtrlList& list, int n) {
    for (int i = 0; i < n; ++i) list.AddItem()->SetCaption(("Item " + std::to_string(i)).c_str());
}

TEST(ListGeometryTest, LinesViewIndicesAndPoints) {
    CWynCtrlList list;
    tagWynCtrlListParam p = ListRecord(4, 2, false);
    ASSERT_TRUE(list.Create(&p, 0, 0));
    Fill(list, 10);
    EXPECT_EQ(list.GetNumLines(), 3);
    list.DeleteItem(9);
    EXPECT_EQ(list.GetNumLines(), 2);  // trunc(9 / 4 + 0.5)
    list.SetCurrentLine(5);
    EXPECT_EQ(list.GetCurrentLine(), 1);
    EXPECT_EQ(list.ViewIndexToIndex(0), 4);
    EXPECT_EQ(list.ViewIndexToIndex(5), -1);  // 9 items: index 9 does not exist
    EXPECT_EQ(list.IndexToViewIndex(3), -1);
    EXPECT_EQ(list.IndexToViewIndex(6), 2);
    struct Row {
        int orientation, x, y, view;
    } rows[] = {{0, 5, 5, 0}, {0, 45, 5, 1}, {0, 5, 13, 4}, {0, 159, 23, 7}, {0, 160, 5, -1},
                {0, -1, 5, -1}, {1, 5, 13, 1}, {1, 45, 5, 2}, {1, 45, 13, 3}};
    for (const Row& r : rows) {
        CWynCtrlList l;
        tagWynCtrlListParam q = ListRecord(4, 2, false, r.orientation);
        ASSERT_TRUE(l.Create(&q, 0, 0));
        EXPECT_EQ(l.PointToViewIndex(r.x, r.y, nullptr, nullptr), r.view)
            << r.orientation << " " << r.x << "," << r.y;
    }
    tagWynPoint pt;
    list.ViewIndexToPoint(&pt, 5);
    EXPECT_EQ(pt.x, 10 + 40);
    EXPECT_EQ(pt.y, 10 + 12);
    // The default text y offset centres the glyphs in the line.
    EXPECT_EQ(list.GetTextYOffset(), 6 - 4 - 1);
}

TEST(ListGeometryTest, ItemsInsertDeleteAndScroll) {
    CWynCtrlList list;
    tagWynCtrlListParam p = ListRecord(1, 3, false);
    p.maxItems = 12;
    ASSERT_TRUE(list.Create(&p, 0, 0));
    Fill(list, 5);
    EXPECT_EQ(list.InsertItem(-1), nullptr);
    CWynCtrlListItem* appended = list.InsertItem(list.GetNumItems() + 3);
    ASSERT_NE(appended, nullptr);
    EXPECT_EQ(appended->GetIndex(), 5);
    CWynCtrlListItem* inserted = list.InsertItem(1);
    inserted->SetCaption("new");
    EXPECT_EQ(list.GetItem(2)->GetIndex(), 2);
    EXPECT_STREQ(list.GetItem(2)->GetCaptionPtr(), "Item 1");
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_FALSE(list.DeleteItem(6));
    EXPECT_STREQ(list.GetItem(0)->GetCaptionPtr(), "new");
    while (list.AddItem()) {
    }
    EXPECT_EQ(list.GetNumItems(), 12);
    // Scrolling: minimal (mode 0) and by pages (mode 1).
    EXPECT_TRUE(list.CheckNeedScroll(7));
    list.AutoScroll(7, 0);
    EXPECT_EQ(list.GetCurrentLine(), 5);
    list.AutoScroll(2, 0);
    EXPECT_EQ(list.GetCurrentLine(), 2);
    list.AutoScroll(7, 1);
    EXPECT_EQ(list.GetCurrentLine(), 6);
    EXPECT_FALSE(list.CheckNeedScroll(8));
    list.ClearItems();
    EXPECT_EQ(list.GetNumItems(), 0);
}

// A buffer of n bytes is never written past, whatever the caption.
TEST(ListItemTest, GetCaptionStaysInsideItsBuffer) {
    CWynCtrlListItem item;
    item.SetCaption("0123456789");
    struct Row {
        int size;
        const char* expected;
    } rows[] = {{4, "012"}, {1, ""}, {11, "0123456789"}, {64, "0123456789"}};
    for (const Row& r : rows) {
        std::vector<char> buffer(r.size + 8, '#');
        ASSERT_EQ(item.GetCaption(buffer.data(), r.size), buffer.data());
        EXPECT_STREQ(buffer.data(), r.expected) << r.size;
        for (int i = r.size; i < r.size + 8; ++i) EXPECT_EQ(buffer[i], '#') << r.size;
    }
    char b[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(item.GetCaption(b, 0), nullptr);
    EXPECT_EQ(b[0], '#');
    const std::string longCaption(400, 'x');
    item.SetCaption(longCaption.c_str());
    EXPECT_EQ(std::strlen(item.GetCaptionPtr()), 256u);
    item.SetDirty(false);
    item.SetCaption((longCaption + "tail").c_str());  // same first 256: unchanged
    EXPECT_FALSE(item.GetDirty());
}

class ListTest : public ControlTest {
protected:
    void Make(bool multi, int n = 8) {
        tagWynCtrlListParam p = ListRecord(2, 4, multi);
        ASSERT_TRUE(m_list.Create(&p, 1, 0));
        Fill(m_list, n);
        m_layer.AddControl(&m_list, false);
        m_list.m_pListener = &m_owner;
        m_list.Show(true);
    }
    // Window point of item i (2 columns of 40 x 12 from (10, 10)).
    static int X(int i) { return 10 + (i % 2) * 40 + 5; }
    static int Y(int i) { return 10 + (i / 2) * 12 + 5; }
    void Click(int i, int mods = 0) {
        Press(X(i), Y(i), mods);
        Release(X(i), Y(i), mods);
    }
    CWynCtrlList m_list;
    Owner m_owner;
};

TEST_F(ListTest, SingleSelectionClickDeselectsOthersAndSelectsAgainAtRelease) {
    Make(false);
    m_list.SetItemSelected(1, true);
    Press(X(3), Y(3));
    EXPECT_EQ(m_owner.log, (Log{"e0 0 #1", "e0 1 #3", "e1 0"}));
    m_owner.log.clear();
    Release(X(3), Y(3));
    EXPECT_EQ(m_owner.log, (Log{"e0 0 #3", "e0 1 #3", "e1 0"}));
    EXPECT_EQ(m_list.GetSelectedItemIndex(), 3);
}

TEST_F(ListTest, MultipleSelectionShiftAddsARangeAndCommandToggles) {
    Make(true);
    m_list.SetItemSelected(5, true);
    Press(X(2), Y(2), 1);
    EXPECT_EQ(m_owner.log, (Log{"e0 1 #2", "e0 1 #3", "e0 1 #4", "e1 0"}));
    m_owner.log.clear();
    Release(X(2), Y(2), 1);
    EXPECT_TRUE(m_owner.log.empty());
    Press(X(3), Y(3), 2);
    EXPECT_TRUE(m_owner.log.empty());  // the toggle waits for the release
    Release(X(3), Y(3), 2);
    EXPECT_EQ(m_owner.log, (Log{"e0 0 #3", "e1 0"}));
    // A disabled item takes no selection.
    m_owner.log.clear();
    m_list.GetItem(6)->SetEnabled(false);
    Click(6);
    EXPECT_TRUE(m_owner.log.empty());
}

TEST_F(ListTest, DragStartsBeyondThreePixelsAndContextClicks) {
    Make(false);
    struct Row {
        int dx, dy;
        bool drags;
    } rows[] = {{2, 1, false}, {2, 2, true}, {-4, 0, true}, {0, 3, false}};
    for (const Row& r : rows) {
        m_owner.log.clear();
        Press(X(2), Y(2));
        Drag(X(2) + r.dx, Y(2) + r.dy);
        const bool dragged = !m_owner.log.empty() && m_owner.log.back() == "e5 2";
        EXPECT_EQ(dragged, r.drags) << r.dx << "," << r.dy;
        Release(X(2) + r.dx, Y(2) + r.dy);
    }
    // The drag payload: screen pointer and the cell's offset from it.
    m_owner.log.clear();
    Press(X(2), Y(2));
    Drag(X(2) + 3, Y(2) + 3);
    int ox = 0, oy = 0;
    m_host->GetScreenOrigin(&ox, &oy);
    EXPECT_EQ(m_owner.drag.index, 2);
    EXPECT_EQ(m_owner.drag.x, ox + X(2) + 3);
    EXPECT_EQ(m_owner.drag.dx, -8);
    EXPECT_EQ(m_owner.drag.dy, -8);
    Release(X(2) + 3, Y(2) + 3);
    // Control + press on empty space: context event with -1.
    m_list.DeleteItem(7);
    m_owner.log.clear();
    EXPECT_TRUE(m_list.OnWynMouseLButtonDown(nullptr, 50, 46, 8));
    m_list.OnWynMouseLButtonUp(nullptr, 50, 46, 8);
    EXPECT_EQ(m_owner.log, (Log{"e6 -1"}));
    EXPECT_EQ(m_owner.context.x, 60);
    EXPECT_EQ(m_owner.context.y, 56);
    // Right click on an item: selected at the press, context at the release.
    m_owner.log.clear();
    RightPress(X(5), Y(5));
    RightRelease(X(5), Y(5));
    EXPECT_EQ(m_owner.log, (Log{"e0 0 #2", "e0 1 #5", "e1 0", "e6 5"}));
    // A right press released off the list: the next left click is a click.
    RightPress(X(5), Y(5));
    RightRelease(200, 150);
    m_owner.log.clear();
    Click(4);
    EXPECT_EQ(m_owner.log, (Log{"e0 0 #5", "e0 1 #4", "e1 0", "e0 0 #4", "e0 1 #4", "e1 0"}));
    // Double click activates.
    m_owner.log.clear();
    Press(X(4), Y(4), 0, 2);
    Release(X(4), Y(4));
    ASSERT_GE(m_owner.log.size(), 3u);
    EXPECT_EQ(m_owner.log[2], "e2 4");
}

// The capture taken from the list while an item is held (the editor put to
// sleep, a gesture the host's load ended): the press is over, and a later
// move over the list with the button down from a press elsewhere drags
// nothing.
TEST_F(ListTest, APressWhoseCaptureWasTakenAwayDragsNothingLater) {
    Make(false);
    Press(X(2), Y(2));
    ASSERT_TRUE(m_list.HasCapture());
    CWynMouse::GetInstance()->ReleaseCapture();
    Release(200, 150);
    m_owner.log.clear();
    Press(200, 150);
    Drag(X(2) + 6, Y(2));
    Drag(X(3), Y(3));
    Release(X(3), Y(3));
    for (const std::string& line : m_owner.log) EXPECT_NE(line, "e5 2");
}

// A drag whose own grab took the release of the press it began with (a
// drop, anywhere): the press is over in the window all the same. The next
// press and move drag again at once, and a move with no button held is no
// input.
int g_drags = 0;
uint32_t DropTaken(CWynDragFlavor*, int, int) {
    ++g_drags;
    return CWynDragFlavor::kActionCopy;
}

class DraggingOwner : public Owner {
public:
    bool OnWynCtrlEvent(CWynControl* c, int kind, int arg, void* ptr) override {
        if (kind == CWynCtrlList::kEventDrag) {
            CWynDragFlavor list;
            list.Create(40, 12);
            list.AddData(1, "x", 1);
            list.TrackDrag(0, 0);
        }
        return Owner::OnWynCtrlEvent(c, kind, arg, ptr);
    }
};

TEST_F(ListTest, ADragWhoseDropTookTheReleaseLeavesTheNextPressToDrag) {
    Make(false);
    DraggingOwner owner;
    m_list.m_pListener = &owner;
    const CWynDragFlavor::Tracker previous = CWynDragFlavor::SetTracker(DropTaken);
    g_drags = 0;
    Press(X(2), Y(2));
    Drag(X(2) + 6, Y(2));
    ASSERT_EQ(g_drags, 1);
    EXPECT_FALSE(m_list.HasCapture());
    const uint64_t input = m_window.GetInputEventCount();
    m_host->InjectMove(X(4), Y(4));
    m_window.MacPumpEvents();
    EXPECT_EQ(m_window.GetInputEventCount(), input) << "the window still holds a button";
    Press(X(3), Y(3));
    Drag(X(3) + 6, Y(3));
    EXPECT_EQ(g_drags, 2) << "the second press began no drag";
    CWynDragFlavor::SetTracker(previous);
}

TEST_F(ListTest, FewChangesRedrawCellsAndManyRedrawTheGrid) {
    Make(false);
    m_window.SetUpdateMethod(1);
    m_list.Update(false, false);  // 8 new items: the whole grid, one rect
    ASSERT_EQ(m_window.GetUpdateRects().size(), 1u);
    EXPECT_EQ(m_window.GetUpdateRects()[0].right, 90);
    m_window.FlushUpdateRect();
    m_list.SetItemSelected(1, true);
    m_list.SetItemSelected(2, true);
    m_list.Update(false, false);
    EXPECT_EQ(m_window.GetUpdateRects().size(), 2u);
    m_window.FlushUpdateRect();
    for (int i = 0; i < 5; ++i) m_list.SetItemSelected(i, !m_list.GetItemSelected(i));
    m_list.Update(false, false);
    ASSERT_EQ(m_window.GetUpdateRects().size(), 1u);
    EXPECT_EQ(m_window.GetUpdateRects()[0].bottom, 58);
    m_window.FlushUpdateRect();
}

}  // namespace
