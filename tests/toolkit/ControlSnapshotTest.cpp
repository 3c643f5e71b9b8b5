// Each control drawn on a panel of the instrument in its states (enabled,
// disabled, pressed, focused), composited by the window and compared with
// a committed picture in tests/toolkit/reference.
#include <gtest/gtest.h>

#include "plugin/N6BitmapGeometry.h"
#include "plugin/N6KeyboardLayout.h"
#include "tests/toolkit/ControlTestSupport.h"
#include "toolkit/CWynCtrlButton.h"
#include "toolkit/CWynCtrlCharEditText.h"
#include "toolkit/CWynCtrlKeyboard.h"
#include "toolkit/CWynCtrlList.h"
#include "toolkit/CWynCtrlSlideSwitch.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynCtrlWheel.h"

namespace {

using controltest::ControlTest;
using controltest::ExpectLikeReference;
using controltest::LoadResource;

// Passes on the folder in which the reference pictures are looked up by the names given to
// Snapshot.
class SnapshotTest : public controltest::PanelSnapshotTest {
protected:
    SnapshotTest() : PanelSnapshotTest("tests/toolkit/reference/") {}
};

TEST_F(SnapshotTest, Switches) {
    Panel("LayerBackGlobal");
    // Rows: two-state switches with a disabled frame; press-look tabs; LED
    // switches; slide switches; buttons. Columns: off/released, on/pressed,
    // disabled, on (the last LED switch holds the window's one key focus).
    CWynCtrlSwitch modes[4], tabs[4], lights[4];
    // One row of four switches sharing a bitmap and a y position. The last two flags go straight
    // into the creation parameters.
    struct Row {
        CWynCtrlSwitch* s;
        const char* bmp;
        int y, states;
        bool one, disabledFrame;
    } rows[] = {{modes, "SwitchModeBlue", 12, 2, true, true},
                {tabs, "SwitchTab4Easy", 44, 1, false, false},
                {lights, "SwitchLightMidiCh", 76, 2, true, false}};
    for (const Row& r : rows) {
        CWynBmp* strip = Bmp(r.bmp);
        for (int i = 0; i < 4; ++i) {
            // The columns start at x 10, 86, 162 and 238.
            const int x = 10 + i * 76;
            // The position is given twice: once for the control and once as the spot in m_panel to
            // take its background from. They are equal here, and would have to differ if the panel
            // were drawn at an offset.
            tagWynCtrlSwitchParamEx p{x, r.y, 0, 0, strip, &m_panel, x, r.y, r.states, r.one,
                                      r.disabledFrame};
            ASSERT_TRUE(r.s[i].CreateEx(&p, i, 0));
            Show(r.s[i]);
        }
        // The tabs have a single state, so column 1 gets -1 and column 3 gets 0; the two-state
        // rows get 1 in both.
        r.s[1].SetIntValue(r.states > 1 ? 1 : -1, true);
        r.s[2].Disable(true);
        r.s[3].SetIntValue(r.states - 1, true);
        r.s[3].SetFocus(0);
    }
    CWynCtrlSlideSwitch slides[4];
    CWynBmp* slideStrip = Bmp("SlideSwitchPlusZeroMinus");
    for (int i = 0; i < 4; ++i) {
        const int x = 30 + i * 76;
        tagWynCtrlSlideSwitchParam p{x, 104, 0, 0, slideStrip, &m_panel, x, 104, 3, 0};
        ASSERT_TRUE(slides[i].Create(&p, i, 0));
        // The values run 0, 1, 2, 0, so each of the three positions appears once and the fourth
        // switch repeats the first, but disabled.
        slides[i].SetIntValue(i % 3, true);
        Show(slides[i]);
    }
    slides[3].Disable(true);
    CWynCtrlButton buttons[4];
    CWynBmp* buttonBmp = Bmp("ButtonSaveSetting");
    for (int i = 0; i < 4; ++i) {
        // A two by two grid: x is 40 or 190, y is 146 or 172.
        const int x = 40 + (i % 2) * 150, y = 146 + (i / 2) * 26;
        tagWynCtrlButtonParam p{x, y, 0, 0, buttonBmp, &m_panel, x, y, 2, 0};
        ASSERT_TRUE(buttons[i].Create(&p, i, 0));
        Show(buttons[i]);
    }
    buttons[2].Disable(true);
    buttons[3].SetIntValue(1, true);
    // Lands in the button at (190,146), the second one. The release comes only after the snapshot,
    // or the picture would show the button up.
    Press(200, 150);  // held down while the picture is taken
    Snapshot("switches");
    Release(200, 150);
}

TEST_F(SnapshotTest, EditTexts) {
    Panel("LayerBackGlobal");
    CWynBmp* font = Bmp("TextW6H9");
    CWynBmp* big = Bmp("TextW11H17");
    CWynCtrlCharEditText fields[4], numbers[2];
    const char* texts[4] = {"Piano 1", "Disabled", "Typing", "Focused"};
    for (int i = 0; i < 4; ++i) {
        // The braces zero the fields that are not set below.
        tagWynCtrlCharEditTextParamEx p{};
        // Fills a two by two grid with x 20 or 170 and y 20 or 60.
        p.x = 20 + (i % 2) * 150;
        p.y = 20 + (i / 2) * 40;
        p.font = font;
        p.lines = 1;
        p.columns = 12;
        p.minValue = 0;
        p.maxValue = 127;
        p.selectionColour = 0xFF2C4A56;
        p.backColour = 0xFF0E1012;
        p.cursorColour = 0xFFE8A33C;
        p.dragStep = 0.5f;
        p.fineDragStep = 0.1f;
        ASSERT_TRUE(fields[i].CreateEx(&p, i, 0));
        fields[i].SetPtrValue(texts[i], true);
        Show(fields[i]);
    }
    fields[1].Disable(true);
    fields[3].SetFocus(0);
    // The numbers differ from the fields above in taking their background from the panel, in place
    // of a plain back colour. Their ids start at 10 to stay clear of 0 to 3.
    for (int i = 0; i < 2; ++i) {
        tagWynCtrlCharEditTextParam p{};
        p.x = 20 + i * 150;
        p.y = 120;
        p.font = big;
        p.back = &m_panel;
        p.backX = p.x;
        p.backY = p.y;
        p.lines = 1;
        p.columns = 4;
        p.keyDelta = 1;
        ASSERT_TRUE(numbers[i].Create(&p, 10 + i, 0));
        // Both texts are three characters long and fit the four columns.
        numbers[i].SetPtrValue(i ? "-12" : "127", true);
        Show(numbers[i]);
    }
    numbers[1].Disable(true);
    // Taken before any field enters editing, so the focus set on the fourth field is still the one
    // shown. The pictures after it build on each other, so their order cannot be changed without
    // changing the references.
    Snapshot("edittexts");
    // Typing takes the window's key focus: pictures of their own, with a
    // selection and with the cursor (after one blink).
    ASSERT_TRUE(fields[2].EnterEdit(nullptr));
    // Selects from position 0 to 3, leaving part of the field unselected for comparison.
    fields[2].GetEngine()->SetSelection(0, 3);
    Snapshot("edittexts-selection");
    ASSERT_TRUE(fields[0].EnterEdit("Grand"));
    fields[0].Idle(0);
    Snapshot("edittexts-cursor");
}

TEST_F(SnapshotTest, List) {
    Panel("LayerBackGlobal");
    CWynBmp* font = Bmp("TextW6H9");
    CWynCtrlList list;
    tagWynCtrlListParam p{};
    p.x = 10;
    p.y = 20;
    p.width = 300;
    p.height = 176;
    p.back = &m_panel;
    p.backX = 10;
    p.backY = 20;
    p.font = font;
    // Disabled items in the font at half opacity.
    CWynBmp dim;
    // The same size as the font, so each glyph sits at the same place in both bitmaps. The list is
    // given its address, so dim has to live as long as the list draws.
    dim.Create(font->GetWidth(), font->GetHeight());
    dim.FilterColor(0x60FFFFFF, font, 0, 0);
    p.disabledFont = &dim;
    // Two columns of 11 lines make 22 cells for 20 names, so two cells stay empty in the picture.
    // The height of 176 gives 16 pixels a line.
    p.columns = 2;
    p.lines = 11;
    p.cellXMargin = 1;
    p.cellYMargin = 1;
    p.textXOffset = 4;
    p.selectedColour = 0xFF2C4A56;
    p.heldColour = 0xFF30353D;
    p.dropTargetColour = 0xFFE8A33C;
    ASSERT_TRUE(list.Create(&p, 1, 0));
    const char* names[] = {"Grand Piano", "Bright Piano", "E.Piano 1", "E.Piano 2", "Clav",
                           "Vibes", "Marimba", "Organ 1", "Organ 2", "Accordion", "Nylon Gtr",
                           "Steel Gtr", "Jazz Gtr", "Muted Gtr", "Fretless", "Pick Bass",
                           "Strings", "Slow Strings", "Choir", "Brass"};
    // Items are numbered in the order they are added, from 0, and the calls below rely on it: 2
    // and 3 are the two E.Piano entries, 5 is Vibes, 8 is Organ 2 and 11 is Steel Gtr.
    for (const char* n : names) list.AddItem()->SetCaption(n);
    list.SetItemSelected(2, true);
    list.SetItemSelected(3, true);
    list.GetItem(5)->SetHold(true);
    list.SetItemDropTarget(8, true);
    list.GetItem(11)->SetEnabled(false);
    Show(list);
    Snapshot("list");
}

TEST_F(SnapshotTest, WheelsAndKeyboard) {
    // The lower layer's own geometry: keyboard at (101, 1), wheels at (39, 10) and (68, 10).
    CWynWindow window;
    // Uses a window of its own, because this picture has the size of the lower layer and not that
    // of the fixture's panel.
    ASSERT_TRUE(window.CreateWindow(Parent(), kN6WindowWidth, kN6LowerHeight));
    CWynWindowLayer layer;
    ASSERT_TRUE(layer.Create(0, 0, kN6WindowWidth, kN6LowerHeight, &window));
    layer.Show(false);
    CWynBmp* panel = Bmp("LayerBackLower");
    // The panel is copied into the layer before the controls are drawn, and the same bitmap serves
    // as the wheels' background, so the two match at the same coordinates.
    layer.GetOffscreen()->CopyBmp(0, 0, kN6WindowWidth, kN6LowerHeight, panel, 0, 0);
    CWynBmp* wheelStrip = Bmp("ControllerWheel");
    CWynCtrlWheel wheels[2];
    for (int i = 0; i < 2; ++i) {
        const int x = i ? 68 : 39;
        tagWynCtrlWheelParam p{x, 10, 0, 0, wheelStrip, panel, x, 10, kN6WheelFrames,
                               i ? 0 : -8192, i ? 127 : 8191, i ? 1 : 128, i ? 0 : 0, !i};
        ASSERT_TRUE(wheels[i].Create(&p, i, 0));
        // Both values lie inside the wheel's own limits: 2048 within -8192 to 8191, and 96 within
        // 0 to 127.
        wheels[i].SetIntValue(i ? 96 : 2048, true);
        layer.AddControl(&wheels[i], false);
        wheels[i].Show(true);
    }
    const tagN6KeyboardLayout& l = N6GetKeyboardLayout();
    CWynCtrlKeyboard keyboard;
    tagWynCtrlKeyboardParam k{};
    k.x = kN6KeyboardX;
    k.y = kN6KeyboardY;
    k.bmp = Bmp("ControllerKeyboard");
    k.keys = kN6KeyboardKeys;
    k.slices = kN6KeyboardSlices;
    k.sliceTable = l.slices;
    k.keyTable = l.keys;
    k.keyMap = l.map;
    k.lowestNote = kN6KeyboardLowestNote;
    ASSERT_TRUE(keyboard.Create(&k, 2, 0));
    layer.AddControl(&keyboard, false);
    keyboard.Show(true);
    // A chord (C4 E4 G4), a black key next to a white one (F#5 G5) and the
    // two lowest keys.
    for (int note : {60, 64, 67, 78, 79, 21, 22})
        keyboard.SetIntValue(static_cast<int>(static_cast<uint32_t>(note) | 0x80000000u), true);
    // The controls have to be drawn into the layer before the window composites it, as the
    // comparison reads the window's finished image.
    for (int i = 0; i < layer.GetNumControls(); ++i) layer.GetControlByIndex(i)->Update(true, false);
    window.Update(nullptr);
    ExpectLikeReference(window.GetImage(), "wheels-keyboard");
    // Wheels and keyboard are declared after the layer and are destroyed before it, so the layer
    // drops its pointers to them first.
    layer.RemoveAllControls();
    window.RemoveLayer(&layer, false);
    window.DestroyWindow();
}

}  // namespace
