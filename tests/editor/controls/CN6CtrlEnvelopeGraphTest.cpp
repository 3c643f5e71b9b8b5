// The envelope graph: point positions and time slots, point names, the hit
// test, presses and speed-scaled drags on a fake clock, arrow keys, the zone
// and the page's setters, driven through a headless window.
#include <algorithm>
#include <utility>
#include <string>

#include <gtest/gtest.h>

#include "editor/controls/CN6EnvelopeGlyphTable.h"
#include "tests/editor/controls/EnvelopeGraphTestSupport.h"
#include "toolkit/CWynDrawContext.h"
#include "toolkit/CWynOffscreenContext.h"

namespace {

using controltest::Log;
using envelopetest::Kind;
using envelopetest::Record;
using envelopetest::SetPoints;
using toolkittest::FakeNow;
using G = CN6EnvelopeGlyphTable::Glyph;

// The graphs' value area starts at (20, 20) of the layer; the control rect
// two pixels before it.
constexpr int kX = 20, kY = 20;

class EnvelopeGraphTest : public controltest::ControlTest {
protected:
    void Make(Kind kind) {
        const auto r = Record(kind, kX, kY);
        ASSERT_TRUE(m_graph.Create(&r, 1, 0));
        Place(m_graph);
        m_graph.m_pListener = &m_env;
        if (kind == Kind::kVda)
            // A typical amplifier envelope: start, attack, decay, sustain,
            // break point (fixed), release.
            SetPoints(m_graph, {{99, 0}, {99, 50}, {50, 40}, {70, 60}, {70, 99}, {0, 60}});
        else
            SetPoints(m_graph, {{99, 0}, {198, 150}, {140, 120}, {120, 150}, {99, 198}, {0, 120}});
        m_env.log.clear();
    }
    // Layer point of point i's drawn centre.
    int X(int i) const { return kX + m_graph.GetPosition(i).x; }
    int Y(int i) const { return kY + m_graph.GetPosition(i).y; }
    CN6CtrlEnvelopeGraph m_graph;
    envelopetest::EnvelopeRecorder m_env;
};

TEST_F(EnvelopeGraphTest, PositionsAndSlots) {
    // Point size 9: h = 4, H = 57 - 9 = 48; slot = (170 - 9) / 5 = 32.
    struct Case {
        int level, time;  // of point 2 (point 1 at time 0, level 0)
        int wantX, wantY;
    } cases[] = {
        {198, 198, 4 + 32, 4},      // maximum: the top, one whole slot on
        {0, 0, 4, 52},              // zero: the bottom, on the previous point
        {99, 99, 4 + 16, 28},       // half way
        {1, 197, 4 + 31, 52},       // truncated toward zero
        {300, 400, 4 + 32, 4},      // beyond the range: drawn at its end
    };
    Make(Kind::kVdf);
    EXPECT_EQ(m_graph.SlotWidth(), 32);
    for (const Case& c : cases) {
        SetPoints(m_graph, {{198, 0}, {0, 0}, {c.level, c.time}});
        EXPECT_EQ(m_graph.GetPosition(0).x, 4);
        EXPECT_EQ(m_graph.GetPosition(0).y, 4);
        EXPECT_EQ(m_graph.GetPosition(2).x, c.wantX) << c.level << "/" << c.time;
        EXPECT_EQ(m_graph.GetPosition(2).y, c.wantY) << c.level << "/" << c.time;
    }
    // The shadow shares the own time scale.
    const tagEnvelopeValue v{0, 99, 198};
    m_graph.SetShadowEnvelopeValue(1, &v, false);
    EXPECT_EQ(m_graph.GetPosition(6 + 1).x, 4 + 32);
    EXPECT_EQ(m_graph.GetPosition(6 + 1).y, 28);
}

TEST_F(EnvelopeGraphTest, PointNamesTable) {
    struct Case {
        bool a, b;
        G want[6];
    } cases[] = {
        {true, true, {G::kNone, G::kAttack, G::kDecay, G::kStart, G::kNone, G::kRelease}},
        {false, false, {G::kStart, G::kAttack, G::kDecay, G::kNone, G::kRelease, G::kRelease}},
        {true, false, {G::kNone, G::kAttack, G::kDecay, G::kNone, G::kNone, G::kRelease}},
    };
    for (const Case& c : cases)
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(CN6EnvelopeGlyphTable::RowGlyph(i, c.a, c.b), c.want[i]) << i;
    const G current[7] = {G::kStart, G::kAttack, G::kDecay, G::kStart, G::kRelease, G::kRelease, G::kNone};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(CN6EnvelopeGlyphTable::CurrentGlyph(i), current[i]) << i;
    EXPECT_EQ(CN6EnvelopeGlyphTable::RowGlyph(-1, true, true), G::kNone);
}

// What is drawn at each point: "S", "A", "D", "R" (a square carrying that
// name), "sq" (a square without a name) or "dot".
std::string DrawnPoint(const CWynBmp& img, int X, int Y, uint32_t line) {
    if (img.GetPixel(X - 3, Y) != 0xFF999999 && img.GetPixel(X - 3, Y) != 0xFFE5E5E5)
        return img.GetPixel(X, Y) == line && img.GetPixel(X - 1, Y - 1) == line ? "dot" : "?";
    for (int g = 0; g < CN6EnvelopeGlyphTable::kGlyphCount; ++g) {
        bool same = true;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                same = same && ((img.GetPixel(X - 1 + c, Y - 2 + r) == 0xFF141414) ==
                                (CN6EnvelopeGlyphTable::sm_aszRows[g][r][c] == '#'));
        if (same) return std::string(1, "SADR"[g]);
    }
    return "sq";
}

TEST_F(EnvelopeGraphTest, DrawnPointSequences) {
    struct Case {
        Kind kind;
        std::vector<std::string> want;
    } cases[] = {
        // Fixed start level and fixed break point 4.
        {Kind::kVdf, {"dot", "A", "D", "S", "dot", "R"}},
        // The pitch envelope: a free start, fixed point 3.
        {Kind::kPitch, {"S", "A", "D", "dot", "R"}},
    };
    for (const Case& c : cases) {
        CN6CtrlEnvelopeGraph g;
        auto r = Record(c.kind, 10, 10);
        ASSERT_TRUE(g.Create(&r, 0, 0));
        g.Show();
        // Points spread a slot apart across the middle.
        for (int i = 0; i < r.points; ++i) {
            const tagEnvelopeValue v{i, 99 + (i % 2) * 60, 198};
            g.SetEnvelopeValue(&v, false);
        }
        CWynBmp img;
        ASSERT_TRUE(img.Create(200, 90));
        CWynDrawContext ctx(&img);
        g.Draw(&ctx);
        std::vector<std::string> got;
        for (int i = 0; i < r.points; ++i)
            got.push_back(DrawnPoint(img, 10 + g.GetPosition(i).x, 10 + g.GetPosition(i).y, r.lineColor));
        EXPECT_EQ(got, c.want);
    }
}

TEST_F(EnvelopeGraphTest, HitTestTable) {
    Make(Kind::kVdf);
    // Positions: 0 (4, 28) fixed start, 1 (28, 4), 2 (47, 19), 3 (71, 23),
    // 4 (103, 28) fixed, 5 (122, 52). A box of 19 strictly around each,
    // two pixels left of and above the drawn point.
    struct Case {
        int x, y, want;
    } cases[] = {
        {28, 4, 1},   {37, 4, 1},   {38, 4, -2},   {20, 4, 1},  {19, 4, -2}, {28, 13, 1},
        {47, 19, 2},  {71, 23, 3},  {122, 52, 5},  {131, 60, 5}, {132, 52, -2},
        {4, 28, -2},  // the fixed start
        {103, 28, -2},  // the fixed break point
        {0, 0, -2},
    };
    for (const Case& c : cases) {
        const tagWynPoint p{c.x, c.y};
        EXPECT_EQ(m_graph.GetPointNumberFromPosition(&p), c.want) << c.x << "," << c.y;
    }
    // With the shadow shown, the shadow point under a fixed own point can be
    // picked, but not the shadow's own fixed points.
    m_graph.m_bShowShadowLines = m_graph.m_bShowShadowPoints = true;
    SetPoints(m_graph, {{99, 0}, {198, 150}, {140, 120}, {120, 150}, {99, 198}, {0, 120}}, true);
    const tagWynPoint onFour{103, 28};
    EXPECT_EQ(m_graph.GetPointNumberFromPosition(&onFour), -2);  // shadow 4 is fixed too
    const tagEnvelopeValue moved{0, 0, 100};  // shadow 3 to (63, 52), clear of own points
    m_graph.SetShadowEnvelopeValue(3, &moved, false);
    const tagWynPoint shadowThree{m_graph.GetPosition(9).x, m_graph.GetPosition(9).y};
    EXPECT_EQ(m_graph.GetPointNumberFromPosition(&shadowThree), 9);
}

TEST_F(EnvelopeGraphTest, PressReportsThePointAndReleaseEndsTheEdit) {
    Make(Kind::kVda);
    Press(X(2), Y(2));
    EXPECT_TRUE(m_graph.IsZoneShown());
    EXPECT_EQ(m_graph.GetCurrentPoint(), 2);
    EXPECT_EQ(m_graph.GetFocusPoint(), -2);
    Release(X(2), Y(2));
    EXPECT_EQ(m_env.log, (Log{"begin", "pt 2 50 40", "pt 2 50 40", "end", "lost"}));
    EXPECT_FALSE(m_graph.IsZoneShown());
    EXPECT_EQ(m_graph.GetFocusPoint(), 2);
    // Fixed points and empty places report nothing.
    m_env.log.clear();
    for (int i : {0, 4}) {
        Press(X(i), Y(i));
        Release(X(i), Y(i));
    }
    Press(kX + 160, kY + 2);
    Release(kX + 160, kY + 2);
    EXPECT_TRUE(m_env.log.empty());
    // A press the page takes goes no further.
    m_env.m_bTakeDown = true;
    Press(X(2), Y(2));
    Release(X(2), Y(2));
    EXPECT_TRUE(m_env.log.empty());
    EXPECT_EQ(m_graph.GetZoneCountdown(), 1);
}

TEST_F(EnvelopeGraphTest, DragTable) {
    struct Case {
        std::vector<std::pair<int, int>> moves;  // pixels from the press
        uint64_t apartMs;
        int mods;
        Log want;
    } cases[] = {
        // Quick moves right: 100 values over 32 px, 3.125 per pixel.
        {{{1, 0}, {2, 0}, {3, 0}, {4, 0}}, 10, 0,
         {"pt 2 50 43", "pt 2 50 46", "pt 2 50 49", "pt 2 50 53"}},
        // Down: 100 values over 48 px lowers the level.
        {{{0, 1}, {0, 2}, {0, 3}}, 10, 0, {"pt 2 48 40", "pt 2 46 40", "pt 2 44 40"}},
        // 200 ms apart: 50 / 200, halved: an eighth of the quick rate.
        {{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}}, 200, 0,
         {"pt 2 50 41", "pt 2 50 42", "pt 2 50 43"}},
        // Shift: half an accumulator step per pixel (0.05 values) at any speed.
        {{{5, 0}, {10, 0}, {29, 0}, {30, 0}}, 2000, 1, {"pt 2 50 41", "pt 2 50 42"}},
        {{{0, -20}}, 10, 1, {"pt 2 51 40"}},
    };
    for (const Case& c : cases) {
        m_env.log.clear();
        Make(Kind::kVda);
        Press(X(2), Y(2));
        const int x0 = X(2), y0 = Y(2);
        m_env.log.clear();
        for (const auto& [dx, dy] : c.moves) {
            FakeNow() += c.apartMs;
            Drag(x0 + dx, y0 + dy, c.mods);
        }
        EXPECT_EQ(m_env.log, c.want) << c.moves.size() << " moves " << c.apartMs << " ms apart";
        Release(x0, y0);
        m_layer.RemoveAllControls();
        m_graph.Destroy();
    }
}

TEST_F(EnvelopeGraphTest, DragPastTheEndsIsClampedAndQuiet) {
    Make(Kind::kVda);
    Press(X(2), Y(2));
    const int x0 = X(2), y0 = Y(2);
    m_env.log.clear();
    for (int k = 1; k <= 30; ++k) Drag(x0 + k, y0);
    ASSERT_EQ(m_env.log.size(), 19u);  // 43, 46, ... 96, 99: then held
    EXPECT_EQ(m_env.log.back(), "pt 2 50 99");
    Drag(x0 + 29, y0);  // the accumulator ran on: coming back first unwinds
    EXPECT_EQ(m_env.log.size(), 19u);
    // Up past the top.
    m_env.log.clear();
    Drag(x0 + 29, y0 - 40);
    EXPECT_EQ(m_env.log, (Log{"pt 2 99 99"}));
    Drag(x0 + 29, y0 - 45);
    EXPECT_EQ(m_env.log.size(), 1u);
    Release(x0, y0);
}

TEST_F(EnvelopeGraphTest, ArrowKeysTable) {
    struct Case {
        Kind kind;
        int key;
        const char* want;  // "" when nothing is reported
        bool handled;
    } cases[] = {
        {Kind::kVdf, 29, "pt 2 140 122", true},  // right: 2 on a filter graph
        {Kind::kVdf, 28, "pt 2 140 118", true},
        {Kind::kVda, 29, "pt 2 50 41", true},  // 1 on an amplifier graph
        {Kind::kVda, 28, "pt 2 50 39", true},
        {Kind::kVda, 30, "pt 2 51 40", true},
        {Kind::kVda, 31, "pt 2 49 40", true},
        {Kind::kVda, 'a', "", false},
    };
    for (const Case& c : cases) {
        Make(c.kind);
        m_graph.SetFocusOnClick(true);
        Press(X(2), Y(2));
        Release(X(2), Y(2));
        ASSERT_TRUE(m_graph.IsFocused());
        m_env.log.clear();
        EXPECT_EQ(m_graph.OnKeyDown(c.key, 0, 0), c.handled) << c.key;
        EXPECT_EQ(m_env.log, c.want[0] ? Log{c.want} : Log{}) << c.key;
        EXPECT_EQ(m_graph.GetZoneCountdown(), c.handled ? 150 : 1);
        m_layer.RemoveAllControls();
        m_graph.Destroy();
    }
}

TEST_F(EnvelopeGraphTest, KeysThroughTheWindowAndTheirLimits) {
    Make(Kind::kVda);
    m_graph.SetFocusOnClick(true);
    // No point focused yet: the keys go elsewhere.
    m_graph.SetFocus(0);
    m_env.log.clear();
    Key(29, 124);
    EXPECT_TRUE(m_env.log.empty());
    Press(X(1), Y(1));
    Key(29, 124);  // while dragging: ignored
    Release(X(1), Y(1));
    m_env.log.clear();
    Key(30, 126);  // level 99 is the top: nothing to report
    Key(29, 124);
    EXPECT_EQ(m_env.log, (Log{"pt 1 99 51"}));
    // The zone stays 150 ticks after an arrow key.
    for (int i = 0; i < 149; ++i) m_graph.OnIdle(17);
    EXPECT_TRUE(m_graph.IsZoneShown());
    m_graph.OnIdle(17);
    EXPECT_FALSE(m_graph.IsZoneShown());
    m_graph.OnIdle(17);
    EXPECT_EQ(m_graph.GetZoneCountdown(), 0);
}

TEST_F(EnvelopeGraphTest, SetActivePoint) {
    Make(Kind::kVdf);
    m_graph.SetActivePoint(3, true);
    EXPECT_EQ(m_env.log, (Log{"lost"}));
    EXPECT_EQ(m_graph.GetCurrentPoint(), 3);
    EXPECT_EQ(m_graph.GetFocusPoint(), 3);
    EXPECT_FALSE(m_graph.IsZoneShown());
    EXPECT_EQ(m_graph.GetZoneCountdown(), 1);
    // Below -1 and beyond the shadow's points: nothing.
    m_env.log.clear();
    for (int i : {-2, -7, 12, 100}) m_graph.SetActivePoint(i, false);
    EXPECT_TRUE(m_env.log.empty());
    EXPECT_EQ(m_graph.GetCurrentPoint(), 3);
    m_graph.SetActivePoint(-1, false);
    EXPECT_EQ(m_graph.GetCurrentPoint(), -1);
    // With focus on click the graph takes the key focus instead.
    m_graph.SetFocusOnClick(true);
    m_graph.SetActivePoint(5, true);
    EXPECT_TRUE(m_graph.IsFocused());
    m_env.log.clear();
    EXPECT_TRUE(m_graph.OnKeyDown(31, 0, 0));  // level 0 is the bottom: nothing to report
    EXPECT_TRUE(m_graph.OnKeyDown(30, 0, 0));
    EXPECT_EQ(m_env.log, (Log{"pt 5 1 120"}));
}

TEST_F(EnvelopeGraphTest, SettersIgnoreOtherIndexes) {
    Make(Kind::kVdf);
    const tagEnvelopeValue v{0, 198, 198};
    for (int i : {-1, 6, 99}) {
        m_graph.SetShadowEnvelopeValue(i, &v, true);
        m_graph.SetEnvelopeValue(i, &v, true);
    }
    const int levels[12] = {99, 198, 140, 120, 99, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(m_graph.GetValue(i).level, levels[i]) << i;
        EXPECT_NE(m_graph.GetValue(i).time, 198 + (i == 4 ? 1 : 0)) << i;
    }
    const tagEnvelopeValue indexed{5, 7, 9};
    m_graph.SetPtrValue(&indexed, false);
    EXPECT_EQ(m_graph.GetValue(5).level, 7);
    EXPECT_EQ(m_graph.GetValue(5).time, 9);
}

TEST_F(EnvelopeGraphTest, CreateChecksItsRecord) {
    struct Case {
        const char* what;
        void (*spoil)(tagN6CtrlEnvelopeGraphParam&);
    } cases[] = {
        {"width 0", [](tagN6CtrlEnvelopeGraphParam& r) { r.width = 0; }},
        {"height 0", [](tagN6CtrlEnvelopeGraphParam& r) { r.height = 0; }},
        {"one point", [](tagN6CtrlEnvelopeGraphParam& r) { r.points = 1; }},
        {"negative shadow count", [](tagN6CtrlEnvelopeGraphParam& r) { r.shadowPoints = -1; }},
    };
    for (const Case& c : cases) {
        CN6CtrlEnvelopeGraph g;
        auto r = Record(Kind::kVdf, 0, 0);
        c.spoil(r);
        EXPECT_FALSE(g.Create(&r, 0, 0)) << c.what;
        EXPECT_FALSE(g.IsCreated()) << c.what;
        EXPECT_EQ(g.GetParam().width, 250) << c.what;
    }
    CN6CtrlEnvelopeGraph g;
    EXPECT_FALSE(g.Create(nullptr, 0, 0));
    auto r = Record(Kind::kVdf, 30, 40);
    ASSERT_TRUE(g.Create(&r, 7, 2));
    tagWynRect rect;
    g.GetRect(&rect);
    EXPECT_EQ(rect.left, 28);
    EXPECT_EQ(rect.top, 38);
    EXPECT_EQ(rect.right, 30 + 170 + 4);
    EXPECT_EQ(rect.bottom, 40 + 57 + 4);
    EXPECT_EQ(g.GetMaxIntValue(), 198);
    g.Destroy();
    EXPECT_EQ(g.GetParam().maxValue, 127);
    EXPECT_TRUE(g.Create(&r, 7, 2));  // again after Destroy
}

TEST_F(EnvelopeGraphTest, MendedFaultsDrawAndDragWithoutDividingByNothing) {
    // A range ending at 0, a graph narrower and lower than its points and no
    // drag resolution: positions, a press and a drag stay in range.
    auto r = Record(Kind::kEasyVdf, kX, kY);
    r.maxValue = 0;
    r.width = 12;
    r.height = 6;
    r.dragResolution = 0;
    ASSERT_TRUE(m_graph.Create(&r, 1, 0));
    Place(m_graph);
    m_graph.m_pListener = &m_env;
    SetPoints(m_graph, {{5, 5}, {3, 3}});
    EXPECT_EQ(m_graph.GetPosition(1).x, m_graph.GetPosition(0).x);
    Press(kX + 4, kY + 4);
    Drag(kX + 30, kY - 30);
    Drag(kX - 30, kY + 30);
    Release(kX - 30, kY + 30);
    m_graph.Update(true, false);
    EXPECT_EQ(m_env.log, (Log{"begin", "pt 5 0 0", "pt 5 0 0", "end", "lost"}));
    m_layer.RemoveAllControls();
    m_graph.Destroy();
    m_env.log.clear();

    // No own point picked before a shadow point: nothing to keep highlighted.
    r = Record(Kind::kEasyVdf, kX, kY);
    ASSERT_TRUE(m_graph.Create(&r, 1, 0));
    Place(m_graph);
    m_graph.m_pListener = &m_env;
    for (int i = 0; i < 6; ++i) {
        const tagEnvelopeValue top{i, 198, 198}, bottom{i, 0, 198};
        m_graph.SetEnvelopeValue(&top, false);
        m_graph.SetShadowEnvelopeValue(i, &bottom, false);
    }
    m_graph.SetActivePoint(-1, false);
    Press(kX + 76, kY + 90);
    EXPECT_EQ(m_graph.GetCurrentPoint(), 8);
    m_graph.Update(true, false);
    Release(kX + 76, kY + 90);
    // A time-only point 0 has no point before it: the usual zone.
    m_graph.m_iTimeOnlyPoint = 0;
    m_graph.SetActivePoint(0, false);
    Press(kX + 4, kY + 4);
    EXPECT_TRUE(m_graph.IsZoneShown());
    m_graph.Update(true, false);
    Release(kX + 4, kY + 4);

    // Shadows asked for without shadow points.
    auto none = Record(Kind::kVdf, kX, kY);
    none.shadowPoints = 0;
    none.showShadowLines = none.showShadowPoints = 1;
    CN6CtrlEnvelopeGraph g;
    ASSERT_TRUE(g.Create(&none, 2, 0));
    m_layer.AddControl(&g, false);
    g.Show(true);
    g.SetActivePoint(0, false);
    g.Update(true, false);
    const tagWynPoint p = g.GetPosition(0);
    EXPECT_EQ(g.GetPointNumberFromPosition(&p), 0);  // the active point first
}

TEST_F(EnvelopeGraphTest, MovesWithoutCaptureGoToTheListener) {
    Make(Kind::kVdf);
    m_env.m_bLogMoves = true;
    EXPECT_TRUE(m_graph.OnWynMouseMove(nullptr, 52, 32, 0));
    EXPECT_EQ(m_env.log, (Log{"move 52,32"}));
}

}  // namespace

namespace {

class EnvelopeGraphDrawTest : public EnvelopeGraphTest {
protected:
    uint32_t Pixel(int x, int y) const { return m_layer.GetOffscreen()->GetPort()->GetPixel(x, y); }
    void Redraw() { m_graph.Update(true, false); }
};

TEST_F(EnvelopeGraphDrawTest, ShadowPointsKeepTheOwnPointHighlighted) {
    auto r = Record(Kind::kEasyVdf, kX, kY);
    ASSERT_TRUE(m_graph.Create(&r, 1, 0));
    Place(m_graph);
    m_graph.m_pListener = &m_env;
    // Own points along the top, the shadow's along the bottom.
    for (int i = 0; i < 6; ++i) {
        const tagEnvelopeValue top{i, 198, 198}, bottom{i, 0, 198};
        m_graph.SetEnvelopeValue(&top, false);
        m_graph.SetShadowEnvelopeValue(i, &bottom, false);
    }
    const auto fill = [&](int i) { return Pixel(X(i) - 3, Y(i)); };
    constexpr uint32_t kCurrent = 0xFFE5E5E5, kPoint = 0xFF999999;
    constexpr uint32_t kShadowCurrent = 0xFFADC9E0, kShadowPoint = 0xFF657481;
    Press(X(2), Y(2));
    Release(X(2), Y(2));
    Redraw();
    EXPECT_EQ(fill(2), kCurrent);
    EXPECT_EQ(fill(8), kShadowPoint);
    // A shadow point: it and the own point picked before are highlighted.
    Press(X(8), Y(8));
    Redraw();
    EXPECT_EQ(m_env.log.back(), "pt 8 0 198");
    EXPECT_EQ(fill(8), kShadowCurrent);
    EXPECT_EQ(fill(2), kCurrent);
    Release(X(8), Y(8));
    // Another shadow point keeps the same own point.
    Press(X(9), Y(9));
    Release(X(9), Y(9));
    Redraw();
    EXPECT_EQ(fill(9), kShadowCurrent);
    EXPECT_EQ(fill(8), kShadowPoint);
    EXPECT_EQ(fill(2), kCurrent);
    // A press on no point switches the shadow's highlight off.
    Press(kX + 100, kY + 50);
    Release(kX + 100, kY + 50);
    Redraw();
    EXPECT_EQ(fill(9), kShadowPoint);
    // An own point again: the shadow is no longer current.
    Press(X(3), Y(3));
    Release(X(3), Y(3));
    Redraw();
    EXPECT_EQ(fill(3), kCurrent);
    EXPECT_EQ(fill(2), kPoint);
}

TEST_F(EnvelopeGraphDrawTest, EraseRestoresTheWholeRectFromTheBack) {
    CWynBmp back;
    ASSERT_TRUE(back.Create(320, 200));
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) back.SetPixel(x, y, 0xFF000000u | static_cast<uint32_t>(x << 8 | y));
    auto r = Record(Kind::kVdf, kX, kY, &back);
    ASSERT_TRUE(m_graph.Create(&r, 1, 0));
    Place(m_graph);
    SetPoints(m_graph, {{99, 0}, {198, 150}, {140, 120}, {120, 150}, {99, 198}, {0, 120}});
    Redraw();
    m_graph.Hide(true);
    m_graph.Update(false, false);
    for (const auto& [x, y] : {std::pair{kX - 2, kY - 2}, std::pair{kX + 60, kY + 10},
                               std::pair{kX + 170 + 3, kY + 57 + 3}, std::pair{X(2), Y(2)}})
        EXPECT_EQ(Pixel(x, y), back.GetPixel(x, y)) << x << "," << y;
}

TEST_F(EnvelopeGraphDrawTest, DoubleClickAndCommandPress) {
    Make(Kind::kVda);
    Press(X(2), Y(2));
    Release(X(2), Y(2));
    m_env.log.clear();
    Press(X(2), Y(2), 0, 2);
    Release(X(2), Y(2));
    EXPECT_EQ(m_env.log, (Log{"begin", "pt 2 50 40", "pt 2 50 40", "end", "lost"}));
    // The page may take a double click: nothing else happens.
    m_env.log.clear();
    m_env.m_bTakeDown = true;
    Press(X(2), Y(2), 0, 2);
    Release(X(2), Y(2));
    EXPECT_TRUE(m_env.log.empty());
    EXPECT_EQ(m_graph.GetZoneCountdown(), 0);
    // Command asks the page for a default int value; the press goes on.
    m_env.m_bTakeDown = false;
    m_env.m_iDefault = 7;
    Press(X(2), Y(2), 2);
    Release(X(2), Y(2));
    EXPECT_EQ(m_graph.GetIntValue(), 7);
    EXPECT_EQ(m_env.log.front(), "begin");
}

TEST_F(EnvelopeGraphDrawTest, ZoneCountdownRestsWhileDisabled) {
    Make(Kind::kVda);
    m_graph.SetFocusOnClick(true);
    Press(X(2), Y(2));
    Release(X(2), Y(2));
    ASSERT_TRUE(m_graph.OnKeyDown(30, 0, 0));
    m_graph.Disable(true);
    for (int i = 0; i < 300; ++i) m_graph.OnIdle(17);
    EXPECT_EQ(m_graph.GetZoneCountdown(), 150);
    EXPECT_TRUE(m_graph.IsZoneShown());
    m_graph.Enable(true);
    for (int i = 0; i < 150; ++i) m_graph.OnIdle(17);
    EXPECT_FALSE(m_graph.IsZoneShown());
}

TEST_F(EnvelopeGraphDrawTest, FocusBracketsAroundTheFocusPoint) {
    Make(Kind::kVda);
    CWynBmp img;
    ASSERT_TRUE(img.Create(320, 200));
    CWynDrawContext ctx(&img);
    m_graph.DrawFocus(&ctx);  // no focus point yet
    EXPECT_EQ(img.GetPixel(X(2) - 6, Y(2) - 6), 0u);
    m_graph.SetFocusOnClick(true);
    Press(X(2), Y(2));
    Release(X(2), Y(2));
    m_graph.DrawFocus(&ctx);
    const uint32_t c = m_graph.GetFocusColor();
    for (const auto& [dx, dy] : {std::pair{-6, -6}, std::pair{-5, -6}, std::pair{-6, -5},
                                 std::pair{6, 6}, std::pair{5, 6}, std::pair{6, -5}})
        EXPECT_EQ(img.GetPixel(X(2) + dx, Y(2) + dy), c) << dx << "," << dy;
    for (const auto& [dx, dy] : {std::pair{0, -6}, std::pair{-6, 0}, std::pair{0, 0}})
        EXPECT_EQ(img.GetPixel(X(2) + dx, Y(2) + dy), 0u) << dx << "," << dy;
}

}  // namespace
