#include "toolkit/CWynCtrlCharEditText.h"

#include <cstring>

#include <gtest/gtest.h>

#include "tests/toolkit/ControlTestSupport.h"
#include "toolkit/CWynOffscreenContext.h"

namespace {

using controltest::ControlTest;
using controltest::Log;

// Glyph k filled with 0xFF0000kk; cells 6 x 8.
void TestFont(CWynBmp& font) {
    font.Create(6, 8 * 128);
    for (int k = 0; k < 128; ++k) font.FillRect(0, k * 8, 6, k * 8 + 8, 0xFF000000u | k);
}

class EditTextTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        TestFont(m_font);
    }
    void MakePlain(int keyDelta, int value) {
        tagWynCtrlCharEditTextParam p{};
        p.x = 20;
        p.y = 20;
        p.font = &m_font;
        p.lines = 1;
        p.columns = 4;
        p.minValue = 0;
        p.maxValue = 20;
        p.keyDelta = keyDelta;
        ASSERT_TRUE(m_field.Create(&p, 1, 0));
        m_field.SetIntValue(value, false);
        Place(m_field);
    }
    void MakeEx() {
        tagWynCtrlCharEditTextParamEx p{};
        p.x = 20;
        p.y = 20;
        p.font = &m_font;
        p.lines = 1;
        p.columns = 8;
        p.minValue = -100;
        p.maxValue = 100;
        p.selectionColour = 0xFF3F3F7F;
        p.cursorColour = 0xFFFFFFFF;
        p.dragStep = 0.5f;
        p.fineDragStep = 0.1f;
        ASSERT_TRUE(m_field.CreateEx(&p, 1, 0));
        m_field.SetPtrValue("Name", false);
        Place(m_field);
    }
    CWynBmp m_font;
    CWynCtrlCharEditText m_field;
};

TEST_F(EditTextTest, CreationChecksTheRecord) {
    CWynCtrlCharEditText f;
    tagWynCtrlCharEditTextParam p{};
    EXPECT_FALSE(f.Create(&p, 0, 0));  // no font
    p.font = &m_font;
    p.lines = 1;
    EXPECT_FALSE(f.Create(&p, 0, 0));  // no columns
    p.columns = 3;
    ASSERT_TRUE(f.Create(&p, 0, 0));
    EXPECT_EQ(f.GetWidth(), 18);
    EXPECT_EQ(f.GetHeight(), 8);
    tagWynCtrlCharEditTextParamEx e{};
    e.font = &m_font;
    e.lines = 1;
    e.columns = 3;
    CWynCtrlCharEditText g;
    ASSERT_TRUE(g.CreateEx(&e, 0, 0));
    EXPECT_EQ(g.GetWidth(), 19);
    EXPECT_EQ(g.GetFocusMergin(), 3);
    EXPECT_TRUE(g.IsFocusSetOnClick());
}

// Pixels dragged (up positive) from a press at y 24, and what is reported.
TEST_F(EditTextTest, PlainDragStepsByTheKeyDelta) {
    struct Row {
        const char* name;
        int delta, value, mods;
        std::vector<int> moves;  // pointer y after the press at 24
        Log reported;
    } rows[] = {
        {"up one", 5, 7, 0, {23}, {"int 10"}},
        {"down one", 5, 7, 0, {25}, {"int 5"}},
        {"shift: steps of one", 5, 7, 1, {23, 22, 25}, {"int 8", "int 9", "int 6"}},
        {"beyond the maximum and back", 5, 10, 0, {22, 10, 25, 26}, {"int 20", "int 5", "int 0"}},
    };
    for (const Row& r : rows) {
        MakePlain(r.delta, r.value);
        Press(22, 24, r.mods);
        for (int y : r.moves) Drag(22, y, r.mods);
        Release(22, r.moves.back());
        Log expected{"begin"};
        expected.insert(expected.end(), r.reported.begin(), r.reported.end());
        expected.push_back("end");
        EXPECT_EQ(m_rec.log, expected) << r.name;
        m_rec.log.clear();
        m_field.Destroy();
    }
}

TEST_F(EditTextTest, ArrowKeysStepUnlessTheMouseIsHeld) {
    MakePlain(5, 7);
    m_field.SetFocus(0);
    m_rec.log.clear();
    Key(30, 126);  // up
    Key(28, 123);  // left
    m_field.SetIntValue(20, false);
    Key(29, 124);  // right: already at the maximum
    Press(22, 24);
    m_rec.log.clear();
    Key(31, 125);
    EXPECT_TRUE(m_rec.log.empty());
    Release(22, 24);
    // A press on a field without focus-on-click let go of the key focus.
    EXPECT_FALSE(m_field.IsFocused());
    m_field.SetFocus(0);
    m_rec.log.clear();
    Key(31, 125);
    EXPECT_EQ(m_rec.log, (Log{"int 15"}));
}

// A field holding the key focus uses its arrows; other keys are the host's
// until text is typed in it, when every key is the field's.
TEST_F(EditTextTest, OutsideTypingOnlyTheArrowsAreTheFields) {
    MakeEx();
    m_field.SetFocus(0);
    const struct {
        const char* name;
        int key;
        bool used, usedTyping;
    } keys[] = {
        {"space", ' ', false, true}, {"s", 's', false, true}, {"control-s", 19, false, true},
        {"up", 30, true, true},      {"left", 28, true, true},
    };
    for (bool typing : {false, true}) {
        if (typing) {
            ASSERT_TRUE(m_field.EnterEdit(nullptr));
        }
        EXPECT_EQ(m_field.IsTyping(), typing);
        for (const auto& k : keys)
            EXPECT_EQ(m_field.OnWynKeyDown(nullptr, k.key, 0, 0), typing ? k.usedTyping : k.used)
                << k.name << (typing ? ", typing" : "");
    }
}

TEST_F(EditTextTest, ExtendedFineDragAddsAFractionOfTheStep) {
    MakeEx();
    m_field.SetIntValue(0, false);
    Press(22, 24);
    EXPECT_EQ(m_rec.log, (Log{"focus"}));  // focus on click
    m_rec.log.clear();
    Drag(22, 21, 1);  // 3 px up with Shift: + 0.3
    EXPECT_FLOAT_EQ(m_field.GetFloatAccumulator(), 0.3f);
    EXPECT_TRUE(m_rec.log.empty());
    for (int y = 20; y >= 14; --y) Drag(22, y, 1);  // 7 more: 1.0
    EXPECT_EQ(m_rec.log, (Log{"int 1"}));
    // Without Shift the step is scaled by the drag speed: fast moves 1:1.
    Drag(22, 10);
    EXPECT_NEAR(m_field.GetFloatAccumulator(), 3.0f, 1e-5);
    Release(22, 10);
    EXPECT_EQ(m_rec.log, (Log{"int 1", "int 3"}));
}

TEST_F(EditTextTest, DoubleClickTypesReturnReportsEscapeAndFocusLossDrop) {
    MakeEx();
    Press(22, 24);
    Release(22, 24);
    Press(22, 24, 0, 2);
    Release(22, 24);
    ASSERT_TRUE(m_field.IsInEdit());
    EXPECT_EQ(m_field.GetFocusPart(), 1);
    CWynEditTextEngine* e = m_field.GetEngine();
    EXPECT_EQ(e->GetSelectionStart(), 0);
    EXPECT_EQ(e->GetSelectionEnd(), 4);
    Key('4');
    Key('2');
    EXPECT_STREQ(e->GetTextPtr(), "42");
    m_rec.log.clear();
    Key(13, 76);
    EXPECT_EQ(m_rec.log, (Log{"text 42", "lost focus"}));
    EXPECT_FALSE(m_field.IsInEdit());
    EXPECT_STREQ(static_cast<const char*>(m_field.GetPtrValue()), "Name");
    // Escape: nothing reported.
    ASSERT_TRUE(m_field.EnterEdit(nullptr));
    EXPECT_FALSE(m_field.EnterEdit("again"));
    Key('x');
    m_rec.log.clear();
    Key(27, 53);
    EXPECT_EQ(m_rec.log, (Log{"lost focus"}));
    EXPECT_FALSE(m_field.IsInEdit());
    // Another holder takes the key focus: the edit is dropped, nothing reported.
    ASSERT_TRUE(m_field.EnterEdit(nullptr));
    Key('y');
    CWynCtrlCharEditText other;
    tagWynCtrlCharEditTextParam p{};
    p.font = &m_font;
    p.lines = 1;
    p.columns = 2;
    p.x = 100;
    ASSERT_TRUE(other.Create(&p, 2, 0));
    m_layer.AddControl(&other, false);
    m_rec.log.clear();
    other.SetFocus(0);
    EXPECT_FALSE(m_field.IsInEdit());
    EXPECT_EQ(m_rec.log, (Log{"lost focus"}));
    EXPECT_STREQ(static_cast<const char*>(m_field.GetPtrValue()), "Name");
    EXPECT_EQ(m_host->GetCursor(), 0);
    m_layer.RemoveControl(&other, false);
}

TEST_F(EditTextTest, ShowsAtMostItsColumnsAndSevenBitGlyphs) {
    MakePlain(1, 0);
    m_field.SetPtrValue("ABCDEFG", true);
    EXPECT_EQ(std::strlen(static_cast<const char*>(m_field.GetPtrValue())), 4u);
    const char high[] = {static_cast<char>(0xC1), 'B', 0};
    m_field.SetPtrValue(high, true);
    CWynOffscreenContext ctx(80, 40);
    m_field.Draw(&ctx);
    EXPECT_EQ(ctx.GetBitmap()->GetPixel(21, 21), 0xFF000041u);
    EXPECT_EQ(ctx.GetBitmap()->GetPixel(27, 21), 0xFF000042u);
    EXPECT_EQ(ctx.GetBitmap()->GetPixel(33, 21), 0xFF000000u);  // NUL: glyph 0
}

// A field of UTF-8 text (a strip of 256 cells): its columns count
// characters, kept whole, each shown in its own cell, a Latin-1 letter in
// its cell and any other character in the placeholder's (128); typed text
// beyond ASCII is taken.
TEST_F(EditTextTest, AUtf8FieldKeepsAndShowsWholeCharacters) {
    m_font.Create(6, 8 * 256);
    for (int k = 0; k < 256; ++k) m_font.FillRect(0, k * 8, 6, k * 8 + 8, 0xFF000000u | k);
    tagWynCtrlCharEditTextParam p{};
    p.x = p.y = 20;
    p.font = &m_font;
    p.charHeight = 8;  // the height of a strip of 128 cells would be taken otherwise
    p.lines = 1;
    p.columns = 4;
    ASSERT_TRUE(m_field.Create(&p, 1, 0));
    Place(m_field);
    ASSERT_TRUE(m_field.SetUtf8(true));
    m_field.SetPtrValue("\xC3\x89\xE2\x82\xAC" "ab\xC3\xA9", true);
    EXPECT_STREQ(static_cast<const char*>(m_field.GetPtrValue()), "\xC3\x89\xE2\x82\xAC" "ab");
    CWynOffscreenContext ctx(80, 40);
    m_field.Draw(&ctx);
    const uint32_t shown[] = {0xFF0000C9u, 0xFF000080u, 0xFF000061u, 0xFF000062u};
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(ctx.GetBitmap()->GetPixel(21 + column * 6, 21), shown[column]) << column;
    ASSERT_TRUE(m_field.EnterEdit(nullptr));
    m_field.OnKeyText("\xC3\xA9");
    EXPECT_STREQ(m_field.GetEngine()->GetTextPtr(), "\xC3\x89\xE2\x82\xAC" "ab\xC3\xA9");
}

}  // namespace
