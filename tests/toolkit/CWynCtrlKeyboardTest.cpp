/*
 * Checks the keyboard control with the instrument's real layout tables: which key lies under a
 * pixel, which notes a mouse glissando reports, and which slices are redrawn when the owner lights
 * a key. Notes are key numbers plus the lowest note, 21, in both directions. The keyboard sits 20
 * pixels down the window, so window and layer heights are 20 more than the control's own.
 */
#include "toolkit/CWynCtrlKeyboard.h"

#include <gtest/gtest.h>

#include "plugin/N6KeyboardLayout.h"
#include "tests/toolkit/ControlTestSupport.h"

namespace {

using controltest::ControlTest;
using controltest::Log;

// The instrument's layout, placed at (0, 20) of a 700-wide window.
class KeyboardTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        m_pictures.Create(kN6KeyboardWidth, kN6KeyboardHeight * 8);
        // Picture k is filled with colour value k, so a pixel read back later tells which picture
        // its slice was drawn from.
        for (int k = 0; k < 8; ++k)
            m_pictures.FillRect(0, k * kN6KeyboardHeight, kN6KeyboardWidth,
                                (k + 1) * kN6KeyboardHeight, 0xFF000000u | k);
        const tagN6KeyboardLayout& l = N6GetKeyboardLayout();
        tagWynCtrlKeyboardParam p{};
        p.x = 0;
        p.y = 20;
        p.bmp = &m_pictures;
        p.keys = kN6KeyboardKeys;
        p.slices = kN6KeyboardSlices;
        p.sliceTable = l.slices;
        p.keyTable = l.keys;
        p.keyMap = l.map;
        p.lowestNote = kN6KeyboardLowestNote;
        ASSERT_TRUE(m_keyboard.Create(&p, 0, 0));
        Place(m_keyboard);
    }
    // Window point in the lower (white) part of white key w.
    static int WhiteX(int w) { return w * 13 + 6; }
    CWynBmp m_pictures;
    CWynCtrlKeyboard m_keyboard;
};

TEST_F(KeyboardTest, LayoutMapsPixelsToKeys) {
    EXPECT_EQ(m_keyboard.GetHeight(), 70);
    // Points are relative to the control. White keys are 13 wide, so x 12 is key 0 and x 13 is key
    // 2, but higher up black key 1 covers 10 to 17. The 52 white keys end at 52 x 13 = 676.
    struct Row {
        int x, y, key;
    } rows[] = {{0, 60, 0}, {12, 60, 0}, {13, 60, 2}, {10, 10, 1}, {17, 10, 1}, {18, 10, 2},
                {675, 10, 87}, {676, 10, -1}, {5, 70, -1}, {36, 10, 4}, {28, 10, 3}, {36, 50, 3}};
    for (const Row& r : rows) EXPECT_EQ(m_keyboard.GetNoteByPosition(r.x, r.y), r.key) << r.x;
}

TEST_F(KeyboardTest, GlissandoSoundsTheNewKeyBeforeStoppingTheOld) {
    Press(WhiteX(2), 80);  // key 3 (C1)
    // This is x 36 at height 60 within the control, still key 3, so nothing is reported; near the
    // top the same x would hit black key 4.
    Drag(WhiteX(2) + 4, 80);
    Drag(WhiteX(3), 80);   // key 5 (D1)
    Drag(WhiteX(3), 200);  // off the keyboard: note off now
    Release(WhiteX(3), 200);
    EXPECT_EQ(m_rec.log, (Log{"begin", "int *" + std::to_string(21 + 3), "int *" + std::to_string(21 + 5),
                              "int " + std::to_string(21 + 3), "int " + std::to_string(21 + 5), "end"}));
}

TEST_F(KeyboardTest, OwnerNotesLightOnlyTheirSlices) {
    m_keyboard.Update(false, false);  // the first draw takes every slice
    EXPECT_EQ(m_keyboard.GetDirtySpan().left, 0);
    EXPECT_EQ(m_keyboard.GetDirtySpan().right, 676);
    // Key 200 lies beyond the last key, 87, and is ignored.
    m_keyboard.SetIntValue(21 + 200, true);
    m_keyboard.Update(false, false);
    EXPECT_EQ(m_keyboard.GetDirtySpan().right, 0);  // nothing to do
    // Bit 31 switches the note on, and the same value without it switches the note off. The sum is
    // unsigned because the bit does not fit a positive int.
    m_keyboard.SetIntValue(static_cast<int>((21u + 5) | 0x80000000u), true);  // D1: white key 3
    EXPECT_EQ(m_keyboard.GetSliceState(3), 0x80000004u);
    EXPECT_EQ(m_keyboard.GetSliceState(4), 0x80000004u);
    m_keyboard.Update(false, false);
    // White key 3 covers 39 to 52 and straddles slices 3 (32 to 45) and 4 (45 to 58), so the span
    // is 32 to 58.
    EXPECT_EQ(m_keyboard.GetDirtySpan().left, 2 * 13 + 6);
    EXPECT_EQ(m_keyboard.GetDirtySpan().right, 4 * 13 + 6);
    const CWynBmp* layer = m_layer.GetOffscreen()->GetBitmap();
    EXPECT_EQ(layer->GetPixel(WhiteX(3), 20 + 60), 0xFF000004u);
    // x 58 is the first column past the redrawn span and still shows picture 0.
    EXPECT_EQ(layer->GetPixel(WhiteX(4), 20 + 60), 0xFF000000u);
    // The black key between adds its bit in its one slice.
    m_keyboard.SetIntValue(static_cast<int>((21u + 6) | 0x80000000u), true);
    EXPECT_EQ(m_keyboard.GetSliceState(4), 0x80000006u);
    m_keyboard.SetIntValue(21 + 5, true);
    EXPECT_EQ(m_keyboard.GetSliceState(3), 0x80000000u);
    // Releasing D1 takes bit 4 out of both slices, while the black key's bit 2 stays in slice 4.
    EXPECT_EQ(m_keyboard.GetSliceState(4), 0x80000002u);
}

TEST(KeyboardCreateTest, RefusesMissingTables) {
    CWynBmp pictures;
    pictures.Create(10, 80);
    CWynCtrlKeyboard k;
    tagWynCtrlKeyboardParam p{};
    p.bmp = &pictures;
    p.keys = 1;
    p.slices = 1;
    // The record has a bitmap and counts, but its table pointers are still null from the zero
    // initialisation.
    EXPECT_FALSE(k.Create(&p, 0, 0));
    EXPECT_FALSE(k.Create(nullptr, 0, 0));
    EXPECT_FALSE(k.IsCreated());
}

}  // namespace
