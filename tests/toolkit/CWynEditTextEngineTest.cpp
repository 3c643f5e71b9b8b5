#include "toolkit/CWynEditTextEngine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "toolkit/CWynBmp.h"
#include "toolkit/CWynEditTextEngineListener.h"
#include "toolkit/CWynOffscreenContext.h"

namespace {

using Log = std::vector<std::string>;

class EngineLog : public CWynEditTextEngineListener {
public:
    void OnWynEditTextEngineBufferIsModified(CWynEditTextEngine*) override { log.push_back("mod"); }
    void OnWynEditTextEngineCursorPositionIsChanged(CWynEditTextEngine*, int p) override {
        log.push_back("cur " + std::to_string(p));
    }
    void OnWynEditTextEngineSelectionIsChanged(CWynEditTextEngine*, int s, int e) override {
        log.push_back("sel " + std::to_string(s) + "-" + std::to_string(e));
    }
    void OnWynEditTextEngineNeedRedrawn(CWynEditTextEngine*) override { ++redraws; }
    void OnWynEditTextEngineReturn(CWynEditTextEngine*) override { log.push_back("return"); }
    void OnWynEditTextEngineEsc(CWynEditTextEngine*) override { log.push_back("esc"); }
    Log log;
    int redraws = 0;
};

struct State {
    int cursor, start, end;
};

void ExpectState(const CWynEditTextEngine& e, State s, const std::string& what) {
    EXPECT_EQ(e.GetCursorPosition(), s.cursor) << what;
    EXPECT_EQ(e.GetSelectionStart(), s.start) << what;
    EXPECT_EQ(e.GetSelectionEnd(), s.end) << what;
}

// Key sequences from a known start: cursor and selection after each.
TEST(EditTextEngineTest, CursorKeysMoveAndGrowTheSelection) {
    struct Row {
        const char* name;
        State from;
        std::vector<std::pair<int, int>> keys;  // key, modifiers
        State to;
    } rows[] = {
        {"shift-left twice", {4, 4, 4}, {{28, 1}, {28, 1}}, {2, 2, 4}},
        {"then shift-right shrinks", {4, 4, 4}, {{28, 1}, {28, 1}, {29, 1}}, {3, 3, 4}},
        {"left collapses to the start", {3, 1, 3}, {{28, 0}}, {1, 1, 1}},
        {"right collapses to the end", {1, 1, 3}, {{29, 0}}, {3, 3, 3}},
        {"shift-up selects to the start", {2, 2, 2}, {{30, 1}}, {0, 0, 2}},
        {"shift-down selects to the end", {2, 2, 2}, {{31, 1}}, {4, 2, 4}},
        {"up goes home", {3, 3, 3}, {{30, 0}}, {0, 0, 0}},
        {"left at 0 stays", {0, 0, 0}, {{28, 0}, {28, 1}}, {0, 0, 0}},
        {"right at the end stays", {4, 4, 4}, {{29, 0}, {29, 1}}, {4, 4, 4}},
        {"shift-right grows at the end", {1, 1, 1}, {{29, 1}, {29, 1}}, {3, 1, 3}},
        {"other keys do nothing", {2, 2, 2}, {{65, 0}, {9, 0}}, {2, 2, 2}},
    };
    for (const Row& r : rows) {
        CWynEditTextEngine e(nullptr, 16);
        e.SetText("abcd");
        e.SetCursorPosition(r.from.cursor);
        if (r.from.end > r.from.start) e.SetSelection(r.from.start, r.from.end);
        else {
            // No selection: both ends at the cursor, as plain moves leave them.
            e.KeyDown(30, 0);
            for (int i = 0; i < r.from.cursor; ++i) e.KeyDown(29, 0);
        }
        for (auto [key, mods] : r.keys) e.KeyDown(key, mods);
        ExpectState(e, r.to, r.name);
        EXPECT_STREQ(e.GetTextPtr(), "abcd") << r.name;
    }
}

TEST(EditTextEngineTest, TypingDeletingAndFilters) {
    EngineLog l;
    CWynEditTextEngine e(&l, 0);
    EXPECT_EQ(e.GetCapacity(), 1024u);
    e.SetText("abc");
    l.log.clear();
    e.Input('\t');
    e.Input(13);
    EXPECT_TRUE(l.log.empty());
    e.SetInputFilter("0123456789");
    e.Input('x');
    EXPECT_TRUE(l.log.empty());
    e.Input('7');
    EXPECT_STREQ(e.GetTextPtr(), "abc7");
    e.SetInputFilter("");
    e.KeyDown(30, 0);  // home
    e.Input('_');
    EXPECT_STREQ(e.GetTextPtr(), "_abc7");
    EXPECT_EQ(e.GetCursorPosition(), 1);
    // Delete at the end reports a change that changed nothing.
    e.KeyDown(31, 0);
    l.log.clear();
    e.KeyDown(127, 0);
    EXPECT_EQ(l.log, (Log{"mod"}));
    EXPECT_STREQ(e.GetTextPtr(), "_abc7");
    e.KeyDown(8, 0);
    EXPECT_STREQ(e.GetTextPtr(), "_abc");
    // Typing over a selection replaces it.
    e.SetSelection(1, 3);
    e.Input('Z');
    EXPECT_STREQ(e.GetTextPtr(), "_Zc");
    ExpectState(e, {2, 2, 2}, "after replacing");
    e.KeyDown(13, 0);
    e.KeyDown(27, 0);
    EXPECT_EQ(l.log.back(), "esc");
    EXPECT_EQ(l.log[l.log.size() - 2], "return");
}

TEST(EditTextEngineTest, SelectionRequestsOutOfRangeAreIgnored) {
    EngineLog l;
    CWynEditTextEngine e(&l, 16);
    e.SetText("hello");
    l.log.clear();
    e.SetSelection(2, 2);
    e.SetSelection(0, 6);
    e.SetSelection(-1, 2);
    e.SetCursorPosition(6);
    EXPECT_TRUE(l.log.empty());
    e.SetSelection(0, 5);
    EXPECT_EQ(l.log, (Log{"sel 0-5"}));
}

TEST(EditTextEngineTest, LongTextsGrowTheBuffer) {
    CWynEditTextEngine e(nullptr, 16);
    const std::string longText(3000, 'q');
    ASSERT_TRUE(e.SetText(longText.c_str()));
    EXPECT_EQ(e.GetCapacity(), 4096u);
    EXPECT_EQ(e.GetLength(), 3000);
    EXPECT_EQ(e.GetCursorPosition(), 3000);
    for (int i = 0; i < 1100; ++i) e.Input('r');
    EXPECT_EQ(e.GetLength(), 4100);
    EXPECT_EQ(e.GetCapacity(), 8192u);
}

TEST(EditTextEngineTest, MousePositionsGoToTheNearerGap) {
    CWynBmp font;
    font.Create(8, 8 * 128);
    CWynEditTextEngine e(nullptr, 16);
    e.SetDrawParameters(&font, 0xFF3F3F7F, 0xFFFFFFFF, 0, 0, 0);
    e.SetText("12345");
    const std::pair<int, int> rows[] = {{13, 2}, {-30, 0}, {500, 5}, {3, 0}, {4, 1}, {11, 1}, {12, 2}};
    for (auto [x, p] : rows) EXPECT_EQ(e.PositionAt(x), p) << x;
    // Press at 2, drag to 4, back to the anchor: the selection stays [2, 4).
    e.MouseLButtonDown(nullptr, 13, 0, 0);
    ExpectState(e, {2, 2, 2}, "press");
    e.MouseMove(nullptr, 30, 0, 0);
    ExpectState(e, {4, 2, 4}, "drag right");
    e.MouseMove(nullptr, 14, 0, 0);
    ExpectState(e, {2, 2, 4}, "back to the anchor");
    e.MouseMove(nullptr, 0, 0, 0);
    ExpectState(e, {0, 0, 2}, "left of the anchor");
    e.MouseLostCapture(nullptr);
    EXPECT_FALSE(e.MouseMove(nullptr, 30, 0, 0));
}

TEST(EditTextEngineTest, BlinkFlipsAtTheFirstAndThirteenthTick) {
    EngineLog l;
    CWynEditTextEngine e(&l, 16);
    std::vector<int> flips;
    bool visible = e.IsCursorVisible();
    for (int tick = 1; tick <= 50; ++tick) {
        e.Idle(0);
        if (e.IsCursorVisible() != visible) flips.push_back(tick);
        visible = e.IsCursorVisible();
    }
    // One period is 25 ticks: shown for 12, hidden for 13.
    EXPECT_EQ(flips, (std::vector<int>{1, 13, 26, 38}));
    EXPECT_EQ(l.redraws, 4);
}

// Glyph k of the test font is filled with 0xFF0000kk; cell 8 x 4.
TEST(EditTextEngineTest, DrawCutsGlyphsAtHalfACellAndShowsTheCursor) {
    CWynBmp font;
    font.Create(8, 4 * 128);
    for (int k = 0; k < 128; ++k) font.FillRect(0, k * 4, 8, k * 4 + 4, 0xFF000000u | k);
    CWynEditTextEngine e(nullptr, 16);
    e.SetDrawParameters(&font, 0xFF3F3F7F, 0xFFFFFFFF, 0, 0, 0);
    e.SetText("ABCD");
    CWynOffscreenContext ctx(64, 8);
    e.Draw(&ctx, 0, 0, 20, 4);
    const CWynBmp* b = ctx.GetBitmap();
    EXPECT_EQ(b->GetPixel(7, 1), 0xFF000041u);
    EXPECT_EQ(b->GetPixel(15, 1), 0xFF000042u);
    EXPECT_EQ(b->GetPixel(19, 1), 0xFF000043u);  // glyph 2 at width 4
    EXPECT_EQ(b->GetPixel(20, 1), 0u);
    EXPECT_EQ(b->GetPixel(25, 1), 0u);
    // Cursor after the blink turns it on, at cursor x cell - 1.
    e.Idle(0);
    e.SetCursorPosition(1);
    CWynOffscreenContext c2(64, 8);
    e.Draw(&c2, 0, 0, 40, 4);
    EXPECT_EQ(c2.GetBitmap()->GetPixel(7, 0), 0xFFFFFFFFu);
    EXPECT_EQ(c2.GetBitmap()->GetPixel(7, 3), 0xFFFFFFFFu);
    // A selection is filled and hides the cursor.
    e.SetSelection(1, 3);
    CWynOffscreenContext c3(64, 8);
    e.SetSelectedColor(0xFF102030);
    e.Draw(&c3, 0, 0, 40, 4);
    EXPECT_EQ(c3.GetBitmap()->GetPixel(7, 0), 0xFF000041u);
    EXPECT_EQ(c3.GetBitmap()->GetPixel(26, 0) & 0xFFFFFF00u, 0xFF000000u);  // glyph over the fill
    EXPECT_EQ(c3.GetBitmap()->GetPixel(8, 6), 0u);
}

// The instrument's own names hold printable ASCII: anything else typed is
// refused, a code point from 128 as much as DEL or a control character.
TEST(EditTextEngineTest, AnAsciiTextRefusesWhatItsCharacterSetCannotHold) {
    EngineLog l;
    CWynEditTextEngine e(&l, 16);
    e.SetText("Pad");
    l.log.clear();
    for (int ch : {0xE9, 0xC9, 127, 0x85, 0x20AC, 0x1F600}) e.Input(ch);
    e.InputText("\xC3\xA9");
    EXPECT_STREQ(e.GetTextPtr(), "Pad");
    EXPECT_TRUE(l.log.empty());
    e.InputText("s!");
    EXPECT_STREQ(e.GetTextPtr(), "Pads!");
    // Bytes from elsewhere stay bytes: the keys step over one at a time.
    e.SetText("\xC3\x9C");
    e.KeyDown(28, 0);
    EXPECT_EQ(e.GetCursorPosition(), 1);
}

// UTF-8 text ("\xC3\x9Cn\xC3\xAF" is U+00DC n U+00EF, gaps 0 2 3 5): keys,
// deletions, selections and the mouse move over whole characters.
TEST(EditTextEngineTest, Utf8TextIsEditedAWholeCharacterAtATime) {
    const std::string text = "\xC3\x9Cn\xC3\xAF";
    struct Row {
        const char* name;
        int from;  // cursor, no selection
        std::vector<std::pair<int, int>> keys;
        State to;
        const char* left;  // the text after
    } rows[] = {
        {"left from the end", 5, {{28, 0}}, {3, 3, 3}, "\xC3\x9Cn\xC3\xAF"},
        {"left twice", 5, {{28, 0}, {28, 0}}, {2, 2, 2}, "\xC3\x9Cn\xC3\xAF"},
        {"right from the start", 0, {{29, 0}}, {2, 2, 2}, "\xC3\x9Cn\xC3\xAF"},
        {"shift-left selects the last", 5, {{28, 1}}, {3, 3, 5}, "\xC3\x9Cn\xC3\xAF"},
        {"shift-right twice, then one back", 0, {{29, 1}, {29, 1}, {28, 1}}, {2, 0, 2}, "\xC3\x9Cn\xC3\xAF"},
        {"backspace at the end", 5, {{8, 0}}, {3, 3, 3}, "\xC3\x9Cn"},
        {"backspace after the first", 2, {{8, 0}}, {0, 0, 0}, "n\xC3\xAF"},
        {"delete at the start", 0, {{127, 0}}, {0, 0, 0}, "n\xC3\xAF"},
        {"delete before the last", 3, {{127, 0}}, {3, 3, 3}, "\xC3\x9Cn"},
        {"a selection deleted", 5, {{28, 1}, {28, 1}, {8, 0}}, {2, 2, 2}, "\xC3\x9C"},
    };
    for (const Row& r : rows) {
        CWynEditTextEngine e(nullptr, 16);
        e.SetUtf8(true);
        e.SetText(text.c_str());
        e.KeyDown(30, 0);
        while (e.GetCursorPosition() < r.from) e.KeyDown(29, 0);
        for (auto [key, mods] : r.keys) e.KeyDown(key, mods);
        ExpectState(e, r.to, r.name);
        EXPECT_STREQ(e.GetTextPtr(), r.left) << r.name;
    }
    // Gaps only: a place inside a character is ignored.
    CWynEditTextEngine e(nullptr, 16);
    e.SetUtf8(true);
    e.SetText(text.c_str());
    e.SetCursorPosition(1);
    e.SetSelection(1, 3);
    ExpectState(e, {5, 5, 5}, "inside a character");
    e.SetSelection(0, 3);
    ExpectState(e, {5, 0, 3}, "whole characters");
    // The mouse: a cell a character.
    CWynBmp font;
    font.Create(8, 8 * 256);
    e.SetDrawParameters(&font, 0xFF3F3F7F, 0xFFFFFFFF, 8, 8, 0);
    const std::pair<int, int> clicks[] = {{3, 0}, {4, 2}, {13, 3}, {20, 5}, {500, 5}};
    for (auto [x, p] : clicks) EXPECT_EQ(e.PositionAt(x), p) << x;
}

TEST(EditTextEngineTest, Utf8TextTakesWholePrintableCharactersTyped) {
    EngineLog l;
    CWynEditTextEngine e(&l, 16);
    e.SetUtf8(true);
    e.Input(0xC9);  // a code point
    e.InputText("tude \xE2\x82\xAC\xFF!");  // a stray byte is refused
    EXPECT_STREQ(e.GetTextPtr(), "\xC3\x89tude \xE2\x82\xAC!");
    EXPECT_EQ(e.GetCursorPosition(), e.GetLength());
    l.log.clear();
    for (int ch : {0x85, 127, 31, 0xD800, 0x110000}) e.Input(ch);
    EXPECT_TRUE(l.log.empty());
    // A filter holds characters, not bytes.
    e.SetText("");
    e.SetInputFilter("\xC3\xA9\xC3\xA8");
    e.InputText("e\xC3\xA9\xC3\xA0\xC3\xA8");
    EXPECT_STREQ(e.GetTextPtr(), "\xC3\xA9\xC3\xA8");
}

// A strip of 256 cells, cell k filled with 0xFF0000kk (8 x 4): Latin-1
// letters in their own cells, any other character and a stray byte in the
// placeholder's (128); a strip of 128 cells has none and draws nothing.
TEST(EditTextEngineTest, Utf8TextDrawsACellACharacter) {
    for (const int cells : {256, 128}) {
        SCOPED_TRACE(cells);
        CWynBmp font;
        font.Create(8, 4 * cells);
        for (int k = 0; k < cells; ++k) font.FillRect(0, k * 4, 8, k * 4 + 4, 0xFF000000u | k);
        CWynEditTextEngine e(nullptr, 16);
        e.SetUtf8(true);
        e.SetDrawParameters(&font, 0xFF3F3F7F, 0xFFFFFFFF, 8, 4, 0);
        e.SetText("A\xC3\xA9\xE2\x82\xAC\xFFz");
        e.Idle(0);  // the cursor lit, at the end
        CWynOffscreenContext ctx(64, 8);
        e.Draw(&ctx, 0, 0, 64, 4);
        const CWynBmp* b = ctx.GetBitmap();
        const uint32_t none = 0;
        const uint32_t expected[] = {0xFF000041u, cells == 256 ? 0xFF0000E9u : none, cells == 256 ? 0xFF000080u : none,
                                     cells == 256 ? 0xFF000080u : none, 0xFF00007Au};
        for (int column = 0; column < 5; ++column) EXPECT_EQ(b->GetPixel(column * 8 + 3, 1), expected[column]) << column;
        EXPECT_EQ(b->GetPixel(5 * 8 - 1, 2), 0xFFFFFFFFu) << "the cursor after five cells";
    }
}

}  // namespace
