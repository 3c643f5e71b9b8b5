// The filter graph on a panel of the instrument in its states, composited
// by the window and compared with committed pictures in
// tests/editor/controls/reference (a changed pixel fails and writes
// <name>.new.png beside the reference).
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "tests/editor/controls/ControlsTestSupport.h"
#include "tests/editor/controls/FilterGraphTestSupport.h"

namespace {

using filtergraphtest::EasyRecord;
using filtergraphtest::Value;

// Four graphs a picture: value areas of 138 x 77.
constexpr int kPlaces[4][2] = {{16, 22}, {166, 22}, {16, 113}, {166, 113}};

struct Setting {
    int cutoff;          // 0..99
    int resonance;       // 0..99
    int resonanceState;  // -1: the switch is off
};

class FilterGraphSnapshotTest : public controltest::PanelSnapshotTest {
protected:
    FilterGraphSnapshotTest() : PanelSnapshotTest("tests/editor/controls/reference/") {}
    void SetUp() override {
        PanelSnapshotTest::SetUp();
        Panel("LayerBackGlobal");
        m_pOwnLabel = Bmp("PartsBackEgNo1White");
        m_pShadowLabel = Bmp("PartsBackEgNo2Blue");
        PageBack();
    }
    // The page under the graphs: a dark screen for each, with faint lines at
    // 100 Hz, 1 kHz and 10 kHz and a brighter one at 0 dB.
    void PageBack() {
        ASSERT_TRUE(m_back.Create(320, 200));
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) m_back.SetPixel(x, y, m_panel.GetPixel(x, y));
        for (const auto& p : kPlaces) {
            const int x = p[0], y = p[1];
            m_back.FillRect(x - 2, y - 2, x + 140, y + 79, 0xFF08090B);
            m_back.FillRect(x - 1, y - 1, x + 139, y + 78, 0xFF2A2F37);
            m_back.FillRect(x, y, x + 138, y + 77, 0xFF0E1014);
            for (double f : {100.0, 1000.0, 10000.0}) {
                // Where the curve puts f: 45 px a decade from the control's left.
                const int gx = x - 2 + static_cast<int>(std::lround(45 * std::log10(f) - 45));
                for (int gy = y; gy < y + 77; ++gy) m_back.SetPixel(gx, gy, 0xFF1B1F26);
            }
            const int zero = y - 2 + 40;  // 0 dB, where the curve draws it
            for (int gx = x; gx < x + 138; ++gx) m_back.SetPixel(gx, zero, 0xFF262C35);
        }
    }
    // Graph i with its own setting and, when given, a shadow.
    void Place(int i, const Setting& own, const Setting* shadow = nullptr) {
        const int x = kPlaces[i][0], y = kPlaces[i][1];
        const auto r = EasyRecord(x, y, &m_back, shadow ? m_pOwnLabel : nullptr,
                                  shadow ? m_pShadowLabel : nullptr);
        CN6CtrlFilterGraph& g = m_graphs[i];
        ASSERT_TRUE(g.Create(&r, i, 0));
        g.m_bShowShadowPoints = shadow != nullptr;
        g.m_iOwnResonanceState = own.resonanceState;
        const Value v{0, own.resonance + 99, own.cutoff * 2};
        g.SetFilterValue(0, &v, true);
        if (shadow) {
            g.m_iShadowResonanceState = shadow->resonanceState;
            const Value s{0, shadow->resonance + 99, shadow->cutoff * 2};
            g.SetShadowFilterValue(0, &s, true);
        }
        Show(g);
    }
    // The window point of handle h of graph i.
    tagWynPoint Handle(int i, int h) const {
        const tagWynPoint p = m_graphs[i].GetPosition(h);
        return {kPlaces[i][0] + p.x, kPlaces[i][1] + p.y};
    }
    CWynBmp m_back;
    CWynBmp* m_pOwnLabel = nullptr;
    CWynBmp* m_pShadowLabel = nullptr;
    CN6CtrlFilterGraph m_graphs[4];
};

TEST_F(FilterGraphSnapshotTest, Types) {
    // The resonance switch off; on at resonance 0; on at 70; and the double
    // mode: own filter (resonant, handle held) over the other oscillator's.
    Place(0, {60, 0, -1});
    Place(1, {60, 0, 0});
    Place(2, {60, 70, 0});
    const Setting shadow{40, 0, -1};
    Place(3, {75, 50, 0}, &shadow);
    const tagWynPoint h = Handle(3, 0);
    Press(h.x, h.y);
    Snapshot("filtergraphs-types");
    Release(h.x, h.y);
}

TEST_F(FilterGraphSnapshotTest, Cutoffs) {
    // The lowest cutoff; a low cutoff at full resonance; the top cutoff with
    // the switch off (the open filter) and on.
    Place(0, {0, 0, -1});
    Place(1, {30, 99, 0});
    Place(2, {99, 0, -1});
    Place(3, {99, 40, 0});
    Snapshot("filtergraphs-cutoffs");
}

TEST_F(FilterGraphSnapshotTest, States) {
    // Disabled; focused after a drag (the arrow keys edit it now); at rest
    // with the switch off; the double mode at rest.
    Place(0, {70, 30, 0});
    m_graphs[0].Disable(true);
    Place(1, {50, 40, 0});
    m_graphs[1].SetFocusOnClick(true);
    const tagWynPoint f = Handle(1, 0);
    Press(f.x, f.y);
    Release(f.x, f.y);
    ASSERT_TRUE(m_graphs[1].IsFocused());
    Place(2, {55, 0, -1});
    const Setting shadow{80, 60, 0};
    Place(3, {35, 20, -1}, &shadow);
    Snapshot("filtergraphs-states");
}

TEST_F(FilterGraphSnapshotTest, HeldHandles) {
    // Held with the switch off: only the cutoff can change (the band), the
    // handle focused; the shadow's handle held in double mode, its switch on.
    Place(0, {55, 0, -1});
    m_graphs[0].SetFocusOnClick(true);
    const Setting shadow{80, 60, 0};
    Place(1, {35, 20, -1}, &shadow);
    const tagWynPoint band = Handle(0, 0);
    Press(band.x, band.y);
    Snapshot("filtergraphs-held-own");
    Release(band.x, band.y);
    const tagWynPoint s = Handle(1, 1);
    Press(s.x, s.y);
    Snapshot("filtergraphs-held-shadow");
    Release(s.x, s.y);
}

}  // namespace
