// The framework list and the browser's list on a panel in their states,
// composited by the window and compared with committed pictures in
// tests/editor/controls/reference (a changed pixel fails and writes
// <name>.new.png beside the reference).
#include <string>

#include <gtest/gtest.h>

#include "editor/controls/CN6CtrlList.h"
#include "editor/controls/CPaxCtrlList.h"
#include "tests/editor/controls/ControlsTestSupport.h"
#include "toolkit/CWynMouse.h"

namespace {

using controltest::LoadResource;

class ListSnapshotTest : public controltest::PanelSnapshotTest {
protected:
    ListSnapshotTest() : PanelSnapshotTest("tests/editor/controls/reference/") {}
    void SetUp() override {
        PanelSnapshotTest::SetUp();
        Panel("LayerBackGlobal");
        ASSERT_TRUE(LoadResource(m_font, "TextW6H9"));
        ASSERT_TRUE(LoadResource(m_glyphs, "TextG9"));
        CN6CtrlList::sm_mFontInfoGeneva9.glyphs = &m_glyphs;
        // The panel with a sunken well under each list.
        ASSERT_TRUE(m_back.Create(320, 200));
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) m_back.SetPixel(x, y, m_panel.GetPixel(x, y));
        for (const tagWynRect& r : {tagWynRect{8, 22, 312, 92}, tagWynRect{8, 98, 312, 196}}) {
            m_back.FillRect(r.left, r.top, r.right, r.bottom, 0xFF0B0C0E);
            m_back.FillRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, 0xFF121418);
        }
        m_layer.GetOffscreen()->CopyBmp(0, 0, 320, 200, &m_back, 0, 0);
    }
    void TearDown() override {
        CN6CtrlList::sm_mFontInfoGeneva9.glyphs = nullptr;
        if (CWynMouse* mouse = CWynMouse::GetInstance()) mouse->SetKeyModifiers(0);
        PanelSnapshotTest::TearDown();
    }
    tagWynCtrlListParam Record(int x, int y, int w, int h, int columns, int lines) {
        tagWynCtrlListParam p{};
        p.x = x;
        p.y = y;
        p.width = w;
        p.height = h;
        p.backX = x;
        p.backY = y;
        p.back = &m_back;
        p.font = &m_font;
        p.columns = columns;
        p.lines = lines;
        p.cellXMargin = 1;
        p.cellYMargin = 1;
        p.selectedColour = 0xFF2C4A56;
        p.heldColour = 0xFF262B33;
        p.dropTargetColour = 0xFFE8A33C;
        return p;
    }
    CWynBmp m_font, m_glyphs, m_back;
};

TEST_F(ListSnapshotTest, Lists) {
    // Above, the framework list holding the key focus: a selected item (in
    // the bright font), a held one, a drop target, a disabled one (in the
    // dimmed font). Below, the browser list filled by columns: cards and
    // numbers, the selected item, a disabled one, and a drop target framed
    // (second picture: the insertion bar, Command held).
    CWynBmp bright, dim;
    ASSERT_TRUE(bright.Create(m_font.GetWidth(), m_font.GetHeight()));
    bright.FilterColor(0xFFFFE2A8, &m_font, 0, 0);
    ASSERT_TRUE(dim.Create(m_font.GetWidth(), m_font.GetHeight()));
    dim.FilterColor(0x60FFFFFF, &m_font, 0, 0);
    CPaxCtrlList plain;
    tagWynCtrlListParam p = Record(10, 24, 300, 66, 3, 6);
    p.selectedFont = &bright;
    p.disabledFont = &dim;
    p.textXOffset = 4;
    ASSERT_TRUE(plain.Create(&p, 1, 0));
    const char* names[] = {"MIDI Ch 01", "MIDI Ch 02", "MIDI Ch 03", "MIDI Ch 04", "MIDI Ch 05",
                           "MIDI Ch 06", "MIDI Ch 07", "MIDI Ch 08", "MIDI Ch 09", "MIDI Ch 10",
                           "MIDI Ch 11", "MIDI Ch 12", "MIDI Ch 13", "MIDI Ch 14", "Omni"};
    for (const char* n : names) plain.AddItem()->SetCaption(n);
    plain.SetItemSelected(4, true);
    plain.GetItem(7)->SetHold(true);
    plain.SetItemDropTarget(9, true);
    plain.GetItem(14)->SetEnabled(false);
    Show(plain);
    plain.SetFocus(0);

    CN6CtrlList browser;
    const tagWynCtrlListParam q = Record(10, 100, 300, 94, 2, 6);
    tagWynCtrlListParam columns = q;
    columns.orientation = 1;
    ASSERT_TRUE(browser.Create(&columns, 2, 0));
    ASSERT_NE(browser.GetTextYOffset(), 0);
    browser.SetDigitFont(Bmp("BrowserTextSmallDigit"));
    struct Row {
        const char* name;
        int32_t card, number;
    } rows[] = {{"Concert Grand", 0, 0},   {"Bright Upright", 0, 1}, {"Suitcase EP", 0, 2},
                {"Glass Pad", 0, 3},       {"Warm Strings", 0, 4},   {"Brass Section", 0, 5},
                {"My Lead", 22, 0},        {"My Pad", 22, 1},        {"Init Program", 22, 2},
                {"Pluck Bass", 21, 17},    {"Tine Bell Layer With A Long Name", 36, 63},
                {"Choir Aahs", 12, 47}};
    int32_t data[12][4];
    for (int i = 0; i < 12; ++i) {
        data[i][0] = 1;
        data[i][1] = rows[i].card;
        data[i][2] = rows[i].number;
        data[i][3] = 0;
        CWynCtrlListItem* item = browser.AddItem();
        item->SetCaption(rows[i].name);
        item->SetItemData(data[i]);
    }
    browser.SetItemSelected(2, true);
    browser.GetItem(8)->SetEnabled(false);
    browser.SetItemDropTarget(4, true);
    browser.SetShowDropTarget(true);
    Show(browser);
    Snapshot("lists");

    // Command held over an item after the selected one: the bar below it.
    CWynMouse::GetInstance()->SetKeyModifiers(2);
    browser.SetItemDropTarget(7, true);
    Snapshot("lists-insert");
}

}  // namespace
