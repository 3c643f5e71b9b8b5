// Drag lists and the drag service: items and flavours, bounds of reading,
// the drop effects as a table, the cases where no drag starts, and the
// service's reference count.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "toolkit/CWynDrag.h"
#include "toolkit/CWynDragFlavor.h"
#include "toolkit/CWynOffscreenContext.h"

namespace {

// Counts the calls that reach the tracker, which tells a drag that never started from one that
// ended with no effect.
int g_tracks = 0;
// The action bits the next tracked drag will report. SetUp does not reset it, so a test sets it
// before relying on TrackDrag.
uint32_t g_answer = 0;
uint32_t Script(CWynDragFlavor*, int, int) {
    ++g_tracks;
    return g_answer;
}

class DragFlavorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetTracker hands back the tracker it replaces. Keeping it lets TearDown undo the swap,
        // so the script does not stay installed for later tests.
        m_previous = CWynDragFlavor::SetTracker(Script);
        g_tracks = 0;
    }
    void TearDown() override { CWynDragFlavor::SetTracker(m_previous); }
    CWynDragFlavor::Tracker m_previous = nullptr;
};

// When several actions are allowed, copy comes before move and move before alias, so move with
// alias gives 1. Bits outside these three count for nothing: 0x80 gives 0.
TEST_F(DragFlavorTest, DropEffectsFromTheAllowedActions) {
    struct Case {
        uint32_t actions;
        int effect;
    } cases[] = {
        {0, 0},
        {CWynDragFlavor::kActionMove, 1},
        {CWynDragFlavor::kActionCopy, 2},
        {CWynDragFlavor::kActionAlias, 3},
        {CWynDragFlavor::kActionCopy | CWynDragFlavor::kActionMove, 2},  // copy wins
        {CWynDragFlavor::kActionMove | CWynDragFlavor::kActionAlias, 1},
        {CWynDragFlavor::kActionCopy | CWynDragFlavor::kActionAlias, 2},
        {0x80, 0},
    };
    CWynDragFlavor list;
    ASSERT_TRUE(list.Create(16, 8));
    const char payload[] = "N6P_";
    // One entry is enough for TrackDrag to reach the tracker; with an empty list it would return 0
    // for every row.
    list.AddData(CWynDrag::RegisterType("N6P "), payload, 4);
    for (const Case& c : cases) {
        EXPECT_EQ(CWynDragFlavor::EffectOfActions(c.actions), c.effect) << c.actions;
        g_answer = c.actions;
        EXPECT_EQ(list.TrackDrag(3, 4), c.effect) << c.actions;
    }
}

TEST_F(DragFlavorTest, NoDragStartsForEmptyReceivedOrUncreatedLists) {
    CWynDragFlavor list;
    // With copy as the scripted answer, a drag that did start would return 2, so each 0 below
    // means the call was turned away earlier.
    g_answer = CWynDragFlavor::kActionCopy;
    EXPECT_EQ(list.TrackDrag(0, 0), 0);  // not created
    ASSERT_TRUE(list.Create(32, 32));
    EXPECT_FALSE(list.Create(32, 32));  // already
    EXPECT_EQ(list.TrackDrag(0, 0), 0);  // no entries
    list.AddData(0x4E364320u, "x", 1);
    list.SetAttribute(1);
    EXPECT_EQ(list.TrackDrag(0, 0), 0);  // received from the system
    // None of the three refused calls got as far as the tracker.
    EXPECT_EQ(g_tracks, 0);
    list.SetAttribute(0);
    EXPECT_EQ(list.TrackDrag(0, 0), 2);
    // The image is transparent at its size until drawn into.
    ASSERT_NE(list.GetOffscreen(), nullptr);
    list.Destroy();
    EXPECT_EQ(list.GetOffscreen(), nullptr);
    EXPECT_EQ(list.GetNumData(), 0);
}

TEST_F(DragFlavorTest, ItemsFlavoursAndBoundedReads) {
    CWynDragFlavor list;
    list.Create(32, 32);
    const char a[] = "first", b[] = "second";
    list.AddData(0x41414141u, a, 5);
    list.AddData(0x42424242u, b, 6);
    EXPECT_EQ(list.GetItem(0), 0u);  // -1: a new item per entry
    EXPECT_EQ(list.GetItem(1), 1u);
    list.ClearData();
    // The same item number on both entries makes them two forms of one thing, where the default
    // gave them items 0 and 1.
    list.AddData(0x41414141u, a, 5, 0);
    list.AddData(0x42424242u, b, 6, 0);  // two flavours of one item
    EXPECT_EQ(list.GetItem(0), list.GetItem(1));
    EXPECT_EQ(list.GetType(-1), 0u);
    EXPECT_EQ(list.GetType(2), 0u);
    EXPECT_FALSE(list.IsIndexValid(2));
    char out[16];
    // Fills the buffer with a known character so that a refused read can be seen to have written
    // nothing.
    std::memset(out, '#', sizeof out);
    EXPECT_FALSE(list.GetData(5, out, 1));
    EXPECT_FALSE(list.GetData(0, out, 6));  // more than the entry holds
    EXPECT_EQ(out[0], '#');                 // nothing copied
    EXPECT_TRUE(list.GetData(1, out, 3));   // less is fine
    EXPECT_EQ(std::string(out, 3), "sec");
    EXPECT_FALSE(list.AddData(0x43434343u, nullptr, 3));
    // The refused entry above took no place in the list, so the file lands at index 2.
    EXPECT_TRUE(list.AddFile("/tmp/x.fxb"));
    EXPECT_EQ(list.GetType(2), static_cast<uint32_t>(CWynDragFlavor::kTypeFile));
}

TEST(DragService, ReferenceCountAndTypes) {
    const int before = CWynDrag::GetRefCount();
    // The count is shared by the whole process and may already be above zero, so the test first
    // brings it down to nothing and later puts back the same number of references.
    for (int i = 0; i < before; ++i) CWynDrag::Uninitialize();
    EXPECT_FALSE(CWynDrag::Uninitialize());  // without a matching Initialize
    EXPECT_EQ(CWynDrag::GetInstance(), nullptr);
    EXPECT_TRUE(CWynDrag::Initialize());
    EXPECT_NE(CWynDrag::GetInstance(), nullptr);
    EXPECT_TRUE(CWynDrag::Uninitialize());
    EXPECT_EQ(CWynDrag::GetInstance(), nullptr);
    for (int i = 0; i < before; ++i) CWynDrag::Initialize();
    // A type is the first four characters packed with the first in the highest byte. Longer names
    // are cut, and shorter ones are padded with spaces: "ab" becomes 61 62 20 20. A null name is
    // treated as empty and gives four spaces.
    EXPECT_EQ(CWynDrag::RegisterType("N6C "), 0x4E364320u);
    EXPECT_EQ(CWynDrag::RegisterType("N6K extra"), 0x4E364B20u);
    EXPECT_EQ(CWynDrag::RegisterType("ab"), 0x61622020u);
    EXPECT_EQ(CWynDrag::RegisterType(nullptr), 0x20202020u);
}

}  // namespace
