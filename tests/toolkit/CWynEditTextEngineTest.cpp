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

}  // namespace
