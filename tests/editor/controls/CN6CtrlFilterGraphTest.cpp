// The filter graph: its table rows and coefficient tables, the response and
// the gaps of its curve, handle positions and hit boxes, drags on a fake
// clock, the end of a drag and the arrow keys, driven through a headless
// window.
#include <cmath>
#include <cstdio>
#include <complex>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "editor/controls/FilterCoefTBL.h"
#include "tests/editor/controls/FilterGraphTestSupport.h"

namespace {

using controltest::Log;
using filtergraphtest::EasyRecord;
using filtergraphtest::Value;
using toolkittest::FakeNow;
using Graph = CN6CtrlFilterGraph;

constexpr int kId = 0x66696772;  // "figr"

// ---- Rows and tables.

TEST(FilterGraphTables, RowFromCutoffAndSwitch) {
    struct Case {
        int cutoff;
        bool resonanceOn;
        int row;
    } cases[] = {
        {0, true, 6},    {0, false, 6},   {5, true, 11},  {6, true, 11},  {49, true, 50},
        {49, false, 50}, {89, true, 87},  {89, false, 87},
        // With the switch on the top cutoffs keep the real-wave rows...
        {90, true, 88},  {91, true, 88},  {92, true, 89}, {93, true, 90}, {94, true, 91},
        {95, true, 92},  {96, true, 93},  {97, true, 94}, {98, true, 95}, {99, true, 99},
        // ...with it off they take their own.
        {90, false, 83}, {91, false, 85}, {92, false, 86}, {93, false, 87}, {94, false, 89},
        {95, false, 91}, {96, false, 93}, {97, false, 95}, {98, false, 97}, {99, false, 99},
        // Values outside the range read the nearest end.
        {-4, true, 6},   {150, true, 99}, {150, false, 99},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Graph::TableRow(c.cutoff, c.resonanceOn), c.row)
            << "cutoff " << c.cutoff << (c.resonanceOn ? " on" : " off");
}

TEST(FilterGraphTables, AnchorRows) {
    struct Case {
        const float (*table)[3];
        int row;
        float a, aResonant, b;
    } cases[] = {
        {FilterCoefTBLRealWave, 0, 0.998358f, 0.998358f, -0.0004f},
        {FilterCoefTBLRealWave, 50, 0.933621f, 0.933621f, -0.017485f},
        {FilterCoefTBLRealWave, 90, 0.300183f, 0.304656f, -0.486097f},
        {FilterCoefTBLRealWave, 99, 0.091232f, 0.178479f, -0.954657f},
        {FilterCoefTBLResoOffWave, 0, 0.995591f, 0.995591f, -0.001107f},
        {FilterCoefTBLResoOffWave, 50, 0.87979f, 0.87979f, -0.033162f},
        {FilterCoefTBLResoOffWave, 90, 0.192793f, 0.226276f, -0.716292f},
        {FilterCoefTBLResoOffWave, 98, 0.021479f, 0.171574f, -1.0f},
        {FilterCoefTBLResoOffWave, 99, 0.0f, 0.171574f, -1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.table[c.row][0], c.a) << "row " << c.row;
        EXPECT_FLOAT_EQ(c.table[c.row][1], c.aResonant) << "row " << c.row;
        EXPECT_FLOAT_EQ(c.table[c.row][2], c.b) << "row " << c.row;
    }
}

TEST(FilterGraphTables, ColumnsFallSmoothlyWithTheRow) {
    struct Case {
        const char* name;
        const float (*table)[3];
        int sameUpTo;      // columns 1 and 2 equal in rows 0..sameUpTo
        int strictUpTo[3];  // strictly falling up to this row, level after
    } cases[] = {
        {"real wave", FilterCoefTBLRealWave, 86, {99, 99, 99}},
        {"reso off", FilterCoefTBLResoOffWave, 74, {99, 98, 98}},
    };
    for (const Case& c : cases) {
        for (int k = 0; k < 100; ++k) {
            if (k <= c.sameUpTo) {
                EXPECT_EQ(c.table[k][0], c.table[k][1]) << c.name << " row " << k;
            } else {
                EXPECT_GT(c.table[k][1], c.table[k][0]) << c.name << " row " << k;
            }
            EXPECT_GE(c.table[k][2], -1.0f) << c.name << " row " << k;
            EXPECT_LT(c.table[k][2], 0.0f) << c.name << " row " << k;
            if (k == 0) continue;
            for (int col = 0; col < 3; ++col) {
                if (k <= c.strictUpTo[col]) {
                    EXPECT_LT(c.table[k][col], c.table[k - 1][col]) << c.name << " col " << col + 1 << " row " << k;
                } else {
                    EXPECT_EQ(c.table[k][col], c.table[k - 1][col]) << c.name << " col " << col + 1 << " row " << k;
                }
            }
        }
        // The stage cutoff (-ln a) rises 6.5 to 8 per cent a row below the
        // fast top, and the rise changes gently from row to row.
        const int top = c.table == FilterCoefTBLRealWave ? 86 : 90;
        double previous = 0;
        for (int k = 1; k <= top; ++k) {
            const double rise = std::log(c.table[k][0]) / std::log(c.table[k - 1][0]);
            EXPECT_GT(rise, 1.064) << c.name << " row " << k;
            EXPECT_LT(rise, 1.080) << c.name << " row " << k;
            if (k > 1) {
                EXPECT_NEAR(rise, previous, 0.004) << c.name << " row " << k;
            }
            previous = rise;
        }
    }
    // From row 86 the real-wave column 1 falls about 0.0233 a row.
    for (int k = 87; k < 100; ++k)
        EXPECT_NEAR(FilterCoefTBLRealWave[k - 1][0] - FilterCoefTBLRealWave[k][0], 0.0233, 0.0003) << k;
}

// ---- The response.

double Frequency(int i) { return 440.0 * std::pow(2.0, (i - 690) / 120.0); }

TEST(FilterGraphResponse, RisesWithTheCutoffInEveryMode) {
    // The drawn curve never steps back as the cutoff rises: switch off, switch
    // on below resonance 0 (no resonance), switch on at resonance 0.
    struct Mode {
        const char* name;
        int resonance;
        bool on;
    } modes[] = {{"off", -1, false}, {"on, none", -1, true}, {"on, 0", 0, true}};
    for (const Mode& m : modes) {
        for (double f : {50.0, 440.0, 2000.0, 9000.0}) {
            double previous = -1e9;
            for (int c = 0; c < 100; ++c) {
                const double db = Graph::ResponseDb(c, m.resonance, m.on, f);
                EXPECT_GE(db, previous - 1e-9) << m.name << " " << f << " Hz, cutoff " << c;
                previous = db;
            }
        }
    }
}

TEST(FilterGraphResponse, FallsWithFrequencyWithoutResonance) {
    for (int c : {0, 20, 50, 89, 90, 95, 98}) {
        for (bool on : {false, true}) {
            double previous = 1e9;
            for (int i = 0; Frequency(i) <= 15625.0; i += 2) {
                const double db = Graph::ResponseDb(c, -1, on, Frequency(i));
                EXPECT_LE(db, previous + 1e-9) << "cutoff " << c << " i " << i;
                EXPECT_LE(db, 1e-9) << "cutoff " << c << " i " << i;
                previous = db;
            }
        }
    }
}

TEST(FilterGraphResponse, EdgeValues) {
    // Cutoff 99 with the switch off: the open filter, 0 dB everywhere.
    for (int i = 0; i < 1380; i += 50) EXPECT_NEAR(Graph::ResponseDb(99, -1, false, Frequency(i)), 0.0, 1e-9);
    // Full resonance: a peak well above 0 dB and the low end at 1 / (1 + 3.9).
    double peak = -1e9;
    for (int i = 0; Frequency(i) <= 15625.0; i += 2) peak = std::max(peak, Graph::ResponseDb(60, 99, true, Frequency(i)));
    EXPECT_GT(peak, 10.0);
    EXPECT_NEAR(Graph::ResponseDb(60, 99, true, 1.0), 20 * std::log10(1 / 4.9), 0.05);
    // Resonance above 99 counts as 99.
    EXPECT_EQ(Graph::ResponseDb(60, 140, true, 3000.0), Graph::ResponseDb(60, 99, true, 3000.0));
    // Resonance 0 with the switch on still takes column 2 (and 3) of its row:
    // four plain stages of that a, not column 1 of the reso-off table.
    const double a = FilterCoefTBLRealWave[92][1], w = 2 * std::numbers::pi * 5000.0 / 31250.0;
    const double plain = 20 * std::log10(std::pow(1 - a, 4) / std::pow(std::abs(1.0 - a * std::polar(1.0, -w)), 4));
    EXPECT_NEAR(Graph::ResponseDb(95, 0, true, 5000.0), plain, 1e-6);
    EXPECT_GT(std::fabs(Graph::ResponseDb(95, -1, true, 5000.0) - plain), 0.5);
}

TEST(FilterGraphResponse, SamplePositions) {
    float x = 0, y = 0, x50 = 0, y50 = 0;
    // i = 690 is 440 Hz; the open filter lies on 0 dB at y = 39.5.
    ASSERT_TRUE(Graph::CurvePoint(99, -1, false, 690, &x, &y));
    ASSERT_TRUE(Graph::CurvePoint(50, -1, false, 690, &x50, &y50));
    EXPECT_NEAR(x50, 45 * std::log10(440.0) - 44 - 1, 1e-4);
    EXPECT_FLOAT_EQ(y, 39.5f);
    // Cutoff 99 (row 99) sits 3.85 pixels further left than any other cutoff.
    EXPECT_NEAR(x50 - x, 3.85f, 1e-4);
    ASSERT_TRUE(Graph::CurvePoint(99, 20, true, 690, &x, &y));
    EXPECT_NEAR(x50 - x, 3.85f, 1e-4);
    ASSERT_TRUE(Graph::CurvePoint(98, -1, false, 690, &x, &y));
    EXPECT_NEAR(x50 - x, 0.0f, 1e-4);
    // Own curves step i by 2, shadows by 4, up to 15,625 Hz.
    std::vector<Graph::tagCurveSample> s(700);
    const int own = Graph::CurveSamples(50, -1, false, 2, s.data(), 700);
    const int shadow = Graph::CurveSamples(50, -1, false, 4, s.data(), 700);
    EXPECT_EQ(own, 655);  // i = 0..1308
    EXPECT_EQ(shadow, 328);
    EXPECT_LE(Frequency(2 * (own - 1)), 15625.0);
    EXPECT_GT(Frequency(2 * own), 15625.0);
}

TEST(FilterGraphResponse, LowCutoffsEndInAGap) {
    // Cutoff 0: the top of the range lies below -90 dB and is not drawn.
    std::vector<Graph::tagCurveSample> s(700);
    const int n = Graph::CurveSamples(0, -1, false, 2, s.data(), 700);
    int firstGap = -1;
    for (int k = 0; k < n; ++k)
        if (!s[k].audible && firstGap < 0) firstGap = k;
    ASSERT_GT(firstGap, 0);
    for (int k = firstGap; k < n; ++k) EXPECT_FALSE(s[k].audible) << k;
    EXPECT_NEAR(Graph::ResponseDb(0, -1, false, Frequency(2 * firstGap)), -90.0, 2.0);
}

// A context that writes what it is asked to draw.
class DrawLog : public CWynDrawContext {
public:
    void MoveTo(float x, float y) override {
        m_fX = x;
        m_fY = y;
    }
    void LineTo(float x, float y) override {
        const char* what = GetPenColor() == 0xFF0000FF ? "fill" : "line";
        char text[96];
        std::snprintf(text, sizeof text, "%s %g,%g-%g,%g", what, m_fX, m_fY, x, y);
        log.emplace_back(text);
        MoveTo(x, y);
    }
    Log log;

private:
    float m_fX = 0, m_fY = 0;
};

TEST(FilterGraphResponse, GapsRestartTheCurveAndTheBoxOnlyStopsDrawing) {
    // Box of a 20 x 10 value area: 2 < x < 21, 2 < y < 11; control at (100, 50).
    const Graph::tagCurveSample samples[] = {
        {3, 5, true},    // the first sample only becomes the previous one
        {4, 6, true},    // drawn from the first
        {5, 6, false},   // a gap: nothing
        {6, 7, true},    // restarts: a segment of no length
        {7, 7, true},    // joined to the restart
        {8, 12, true},   // below the box: nothing drawn, still the previous sample
        {9, 8, true},    // joined to the sample outside the box
        {22, 8, true},   // right of the box: nothing
    };
    DrawLog ctx;
    Graph::DrawSamples(&ctx, samples, 8, 100, 50, 20, 10, 0xFF0000FF, 0xFFFFFFFF);
    const Log want = {"fill 104,56-104,61", "line 103,55-104,56", "fill 106,57-106,61",
                      "line 106,57-106,57", "fill 107,57-107,61", "line 106,57-107,57",
                      "fill 109,58-109,61", "line 108,62-109,58"};
    EXPECT_EQ(ctx.log, want);
}

// ---- The control on a window.

class FilterGraphTest : public controltest::ControlTest {
protected:
    // Value area 138 x 77 at (40, 40): the control rect starts at (38, 38).
    static constexpr int kX = 40, kY = 40;
    void Make(int resonance, int cutoff, bool focusOnClick = false) {
        const auto r = EasyRecord(kX, kY);
        ASSERT_TRUE(m_graph.Create(&r, kId, 0));
        m_layer.AddControl(&m_graph, false);
        m_graph.m_pListener = &m_listen;
        m_graph.SetFocusOnClick(focusOnClick);
        m_graph.Show(true);
        Set(resonance, cutoff);
        m_listen.log.clear();
    }
    void Set(int resonance, int cutoff) {
        const Value v{0, resonance, cutoff};
        m_graph.SetFilterValue(0, &v, true);
    }
    void SetShadow(int resonance, int cutoff) {
        const Value v{0, resonance, cutoff};
        m_graph.SetShadowFilterValue(0, &v, true);
    }
    // The window point of handle i's drawn centre.
    tagWynPoint Centre(int i) const {
        const tagWynPoint p = m_graph.GetPosition(i);
        return {kX + p.x, kY + p.y};
    }
    Graph m_graph;
    filtergraphtest::Recorder m_listen;
};

TEST_F(FilterGraphTest, CreateChecksItsRecord) {
    struct Case {
        const char* what;
        int width, height, points, shadowPoints;
        bool ok;
    } cases[] = {
        {"easy page", 138, 77, 1, 1, true}, {"no shadow", 138, 77, 1, 0, true},
        {"no width", 0, 77, 1, 1, false},   {"no height", 138, 0, 1, 1, false},
        {"no point", 138, 77, 0, 1, false}, {"negative shadow count", 138, 77, 1, -1, false},
    };
    for (const Case& c : cases) {
        Graph g;
        auto r = EasyRecord(72, 105);
        r.width = c.width;
        r.height = c.height;
        r.points = c.points;
        r.shadowPoints = c.shadowPoints;
        EXPECT_EQ(g.Create(&r, kId, 0), c.ok) << c.what;
        EXPECT_EQ(g.IsCreated(), c.ok) << c.what;
    }
    Graph g;
    EXPECT_FALSE(g.Create(nullptr, kId, 0));
    const auto r = EasyRecord(72, 105);
    ASSERT_TRUE(g.Create(&r, kId, 3));
    tagWynRect rect;
    g.GetRect(&rect);
    EXPECT_EQ(rect.left, 70);
    EXPECT_EQ(rect.top, 103);
    EXPECT_EQ(rect.right, 72 + 138 + 4);
    EXPECT_EQ(rect.bottom, 105 + 77 + 4);
    EXPECT_EQ(g.GetMaxIntValue(), 198);
    EXPECT_FALSE(g.IsShown());
    g.Destroy();
    EXPECT_FALSE(g.IsCreated());
    EXPECT_EQ(g.GetParam().width, 250);  // the defaults again
}

TEST_F(FilterGraphTest, HandlePositions) {
    Make(99, 0);
    struct Case {
        int resonance, cutoff, x, y;
    } cases[] = {
        // h = 3, W = 131, H = 70, max = 198.
        {99, 0, 3, 38}, {198, 198, 134, 3}, {0, 0, 3, 73}, {99, 100, 69, 38}, {150, 57, 40, 20},
    };
    for (const Case& c : cases) {
        Set(c.resonance, c.cutoff);
        SetShadow(c.resonance, c.cutoff);
        for (int i : {0, 1}) {
            EXPECT_EQ(m_graph.GetPosition(i).x, c.x) << c.resonance << "/" << c.cutoff << " point " << i;
            EXPECT_EQ(m_graph.GetPosition(i).y, c.y) << c.resonance << "/" << c.cutoff << " point " << i;
        }
    }
    // A maximum of 0 divides by nothing: the handle rests at the zero value.
    Graph g;
    auto r = EasyRecord(0, 0);
    r.maxValue = 0;
    ASSERT_TRUE(g.Create(&r, kId, 0));
    const Value v{0, 0, 0};
    g.SetFilterValue(0, &v, false);
    EXPECT_EQ(g.GetPosition(0).x, 3);
    EXPECT_EQ(g.GetPosition(0).y, 73);
}

TEST_F(FilterGraphTest, SettersAndGettersKeepToTheirPoints) {
    Make(120, 40);
    SetShadow(150, 80);
    Value v{};
    ASSERT_TRUE(m_graph.GetFilterValue(&v, 0));
    EXPECT_EQ(v.index, 0);
    EXPECT_EQ(v.resonance, 120);
    EXPECT_EQ(v.cutoff, 40);
    EXPECT_FALSE(m_graph.GetFilterValue(&v, 1));
    ASSERT_TRUE(m_graph.GetShadowFilterValue(&v, 0));
    EXPECT_EQ(v.index, 0);
    EXPECT_EQ(v.resonance, 150);
    EXPECT_EQ(v.cutoff, 80);
    EXPECT_FALSE(m_graph.GetShadowFilterValue(&v, 1));
    // Indexes outside their envelope change nothing.
    const Value other{0, 1, 2};
    m_graph.SetShadowFilterValue(-1, &other, true);
    m_graph.SetShadowFilterValue(1, &other, true);
    m_graph.SetFilterValue(1, &other, true);
    const Value indexed{5, 1, 2};
    m_graph.SetFilterValue(&indexed, true);
    Value all[2] = {{7, 7, 7}, {7, 7, 7}};
    ASSERT_TRUE(m_graph.GetShadowFilterAllValue(all));
    EXPECT_EQ(all[0].resonance, 7);  // the caller's own slot untouched
    EXPECT_EQ(all[1].resonance, 150);
    EXPECT_EQ(all[1].cutoff, 80);
    ASSERT_TRUE(m_graph.GetFilterAllValue(all));
    EXPECT_EQ(all[0].resonance, 120);
    EXPECT_EQ(all[0].cutoff, 40);
    EXPECT_EQ(all[0].index, 7);  // index fields untouched
    // SetPtrValue takes the index from the value.
    const Value viaPtr{0, 99, 198};
    m_graph.SetPtrValue(&viaPtr, true);
    ASSERT_TRUE(m_graph.GetFilterValue(&v, 0));
    EXPECT_EQ(v.cutoff, 198);
    // The raw cutoffs of the curves come from Draw.
    m_graph.Update(true, false);
    EXPECT_EQ(m_graph.GetOwnRawCutoff(), 99);
    EXPECT_EQ(m_graph.GetShadowRawCutoff(), 40);
}

TEST_F(FilterGraphTest, HitBoxes) {
    Make(99, 100);  // own handle at (69, 38)
    SetShadow(150, 20);  // shadow at (16, 20)
    struct Case {
        const char* what;
        int x, y;  // control-local
        bool startFixed;
        int fixed;
        bool shadows;
        int want;
    } cases[] = {
        {"own centre", 69, 38, false, -1, true, 0},
        {"box left edge excluded", 61, 38, false, -1, true, -2},
        {"box left", 62, 38, false, -1, true, 0},
        {"box right", 77, 46, false, -1, true, 0},
        {"box right edge excluded", 78, 38, false, -1, true, -2},
        {"shadow", 16, 20, false, -1, true, 1},
        {"shadow hidden", 16, 20, false, -1, false, -2},
        {"own fixed by the start flag", 69, 38, true, -1, true, -2},
        {"own fixed point", 69, 38, false, 0, true, -2},
        {"nothing", 120, 70, false, -1, true, -2},
    };
    for (const Case& c : cases) {
        Graph g;
        auto r = EasyRecord(kX, kY);
        r.startFixedA = c.startFixed;
        r.fixedPoint = c.fixed;
        ASSERT_TRUE(g.Create(&r, kId, 0));
        g.m_bShowShadowPoints = c.shadows;
        const Value own{0, 99, 100}, shadow{0, 150, 20};
        g.SetFilterValue(0, &own, false);
        g.SetShadowFilterValue(0, &shadow, false);
        const tagWynPoint p{c.x, c.y};
        EXPECT_EQ(g.GetPointNumberFromPosition(&p), c.want) << c.what;
    }
    // A fixed own handle leaves the shadow under it pickable.
    Graph g;
    auto r = EasyRecord(kX, kY);
    r.startFixedB = 1;
    ASSERT_TRUE(g.Create(&r, kId, 0));
    g.m_bShowShadowPoints = true;
    const Value same{0, 99, 100};
    g.SetFilterValue(0, &same, false);
    g.SetShadowFilterValue(0, &same, false);
    const tagWynPoint p{69, 38};
    EXPECT_EQ(g.GetPointNumberFromPosition(&p), 1);
}

TEST_F(FilterGraphTest, PressOnAHandleStartsAnEdit) {
    Make(99, 100);
    const tagWynPoint c = Centre(0);
    Press(c.x, c.y);
    EXPECT_EQ(m_listen.log, (Log{"begin", "value 0 99 100"}));
    EXPECT_TRUE(m_graph.HasCapture());
    EXPECT_EQ(m_graph.GetCurrentPoint(), 0);
    EXPECT_EQ(m_graph.GetFocusPoint(), -2);
    // Release: the stored values once more (the page had set nothing back),
    // the end of the edit, the focus point for the arrow keys.
    m_listen.log.clear();
    Release(c.x, c.y);
    EXPECT_EQ(m_listen.log, (Log{"value 0 99 100", "end", "lost capture"}));
    EXPECT_FALSE(m_graph.HasCapture());
    EXPECT_EQ(m_graph.GetCurrentPoint(), -2);
    EXPECT_EQ(m_graph.GetFocusPoint(), 0);
}

TEST_F(FilterGraphTest, PressesThatDoNotStartAnEdit) {
    Make(99, 100);
    // Nothing under the pointer: the press goes on to the layer.
    Press(kX + 120, kY + 70);
    Release(kX + 120, kY + 70);
    EXPECT_TRUE(m_listen.log.empty());
    EXPECT_EQ(m_graph.GetCurrentPoint(), -2);
    // The listener takes the press.
    m_listen.m_bTakeDown = true;
    const tagWynPoint c = Centre(0);
    Press(c.x, c.y);
    EXPECT_TRUE(m_listen.log.empty());
    EXPECT_FALSE(m_graph.HasCapture());
    Release(c.x, c.y);
    m_listen.m_bTakeDown = false;
    // A double click is not the graph's.
    Press(c.x, c.y, 0, 2);
    Release(c.x, c.y);
    EXPECT_TRUE(m_listen.log.empty());
    EXPECT_FALSE(m_graph.HasCapture());
    // Command with a default: the base value is set, the handle press goes on.
    m_listen.m_iDefault = 42;
    Press(c.x, c.y, 2);
    EXPECT_EQ(m_graph.GetIntValue(), 42);
    EXPECT_EQ(m_listen.log, (Log{"begin", "value 0 99 100"}));
    Release(c.x, c.y);
}

TEST_F(FilterGraphTest, DragTable) {
    struct Case {
        const char* what;
        int dx, dy;  // per move
        int moves;
        uint64_t apartMs;
        int mods;
        const char* last;  // the last value reported
    } cases[] = {
        // Sideways: 199 / 131 values a pixel, quick or slow alike.
        {"right 1 px", 1, 0, 1, 10, 0, "value 0 99 102"},
        {"right 10 px quickly", 1, 0, 10, 10, 0, "value 0 99 115"},
        {"right 10 px slowly", 1, 0, 10, 1000, 0, "value 0 99 115"},
        {"left 10 px", -1, 0, 10, 10, 0, "value 0 99 85"},
        // Up and down: 199 / 70 a pixel, slowed after pauses over 100 ms.
        {"up 1 px", 0, -1, 1, 10, 0, "value 0 102 100"},
        {"up 10 px quickly", 0, -1, 10, 10, 0, "value 0 127 100"},
        {"up 10 px slowly", 0, -1, 10, 1000, 0, "value 0 100 100"},
        {"down 10 px quickly", 0, 1, 10, 10, 0, "value 0 71 100"},
        // Shift: half a value a pixel both ways, whatever the speed.
        {"shift right 10 px", 1, 0, 10, 10, 1, "value 0 99 105"},
        {"shift up 10 px slowly", 0, -1, 10, 1000, 1, "value 0 104 100"},
        // Past the ends: clamped.
        {"far right", 40, 0, 5, 10, 0, "value 0 99 198"},
        {"far down", 0, 40, 5, 10, 0, "value 0 0 100"},
    };
    for (const Case& c : cases) {
        Make(99, 100);
        const tagWynPoint p = Centre(0);
        Press(p.x, p.y, c.mods);
        for (int i = 1; i <= c.moves; ++i) {
            FakeNow() += c.apartMs;
            Drag(p.x + i * c.dx, p.y + i * c.dy, c.mods);
        }
        ASSERT_FALSE(m_listen.log.empty());
        EXPECT_EQ(m_listen.log.back(), c.last) << c.what;
        Release(p.x + c.moves * c.dx, p.y + c.moves * c.dy);
        m_layer.RemoveAllControls();
        m_graph.Destroy();
    }
}

TEST_F(FilterGraphTest, ClampedDragReportsOnlyChanges) {
    Make(99, 190);
    const tagWynPoint p = Centre(0);
    Press(p.x, p.y);
    Drag(p.x + 20, p.y);
    Drag(p.x + 30, p.y);
    Drag(p.x + 40, p.y);
    EXPECT_EQ(m_listen.log, (Log{"begin", "value 0 99 190", "value 0 99 198"}));
    Release(p.x + 40, p.y);
}

TEST_F(FilterGraphTest, MovesWithoutADragGoToTheListener) {
    Make(99, 100);
    m_listen.m_bLogMoves = true;
    EXPECT_TRUE(m_graph.OnWynMouseMove(nullptr, 12, 12, 0));
    EXPECT_EQ(m_listen.log, (Log{"move 12,12"}));
}

TEST_F(FilterGraphTest, DeltaRatioOnItsOwnClock) {
    Make(99, 100);
    const tagWynPoint p = Centre(0);
    Press(p.x, p.y);
    Release(p.x, p.y);
    struct Case {
        uint64_t afterMs;
        float want;
    } cases[] = {{50, 1.0f}, {100, 1.0f}, {101, 50.0f / 101}, {1000, 0.05f}, {5000, 50.0f / 1600}};
    for (const Case& c : cases) {
        FakeNow() += c.afterMs;
        EXPECT_FLOAT_EQ(m_graph.GetDeltaRatio(), c.want) << c.afterMs;
    }
}

TEST_F(FilterGraphTest, ArrowKeysAfterADrag) {
    struct Case {
        int key, fineStep, resonance, cutoff;
        bool handled;
        const char* want;  // nullptr: nothing reported
    } cases[] = {
        {29, 0, 99, 100, true, "value 0 99 102"},  // one cutoff step
        {28, 0, 99, 100, true, "value 0 99 98"},
        {30, 0, 99, 100, true, "value 0 100 100"},
        {31, 0, 99, 100, true, "value 0 98 100"},
        {29, 1, 99, 100, true, "value 0 99 101"},  // a finer step
        {29, 0, 99, 198, true, nullptr},           // at the end: nothing to report
        {31, 0, 0, 100, true, nullptr},
        {'a', 0, 99, 100, false, nullptr},
    };
    for (const Case& c : cases) {
        Graph g;
        auto r = EasyRecord(kX, kY);
        r.fineStep = c.fineStep;
        ASSERT_TRUE(g.Create(&r, kId, 0));
        m_layer.AddControl(&g, false);
        g.m_pListener = &m_listen;
        g.Show(true);
        const Value v{0, c.resonance, c.cutoff};
        g.SetFilterValue(0, &v, false);
        EXPECT_FALSE(g.OnKeyDown(29, 0, 0)) << "no focus point yet";
        const tagWynPoint p = g.GetPosition(0);
        Press(kX + p.x, kY + p.y);
        EXPECT_FALSE(g.OnKeyDown(29, 0, 0)) << "keys wait for the drag to end";
        Release(kX + p.x, kY + p.y);
        m_listen.log.clear();
        EXPECT_EQ(g.OnKeyDown(c.key, 0, 0), c.handled) << c.key;
        EXPECT_EQ(g.OnKeyRepeat(c.key, 0, 0), c.handled) << c.key;
        const Log want = c.want ? Log{c.want, c.want} : Log{};
        EXPECT_EQ(m_listen.log, want) << c.key << " fine " << c.fineStep;
        m_layer.RemoveAllControls();
    }
}

TEST_F(FilterGraphTest, KeysThroughTheWindowWithFocusOnClick) {
    Make(99, 100, true);
    const tagWynPoint p = Centre(0);
    Press(p.x, p.y);
    Release(p.x, p.y);
    EXPECT_TRUE(m_graph.IsFocused());
    m_listen.log.clear();
    Key(29, 39);
    Key(30, 38);
    EXPECT_EQ(m_listen.log, (Log{"value 0 99 102", "value 0 100 100"}));
}

TEST_F(FilterGraphTest, HidingLeavesThePageAsItWas) {
    // A page picture whose every pixel differs from its neighbours.
    CWynBmp page;
    ASSERT_TRUE(page.Create(320, 200));
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            page.SetPixel(x, y, 0xFF000000u | static_cast<uint32_t>(x * 0x010305 + y * 0x070100));
    const auto r = EasyRecord(kX, kY, &page);
    ASSERT_TRUE(m_graph.Create(&r, kId, 0));
    m_layer.AddControl(&m_graph, false);
    m_graph.Show(true);
    const Value v{0, 198, 198};  // the handle in the far corner
    m_graph.SetFilterValue(0, &v, true);
    m_graph.Update(true, false);
    m_graph.Hide(true);
    m_graph.Update(false, false);
    tagWynRect rect;
    m_graph.GetRect(&rect);
    CWynBmp* layer = m_layer.GetOffscreen()->GetPort();
    int differing = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if (layer->GetPixel(x, y) != page.GetPixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
}

}  // namespace
