// Envelope graphs on a page of the instrument in their states, composited by
// the window and compared with committed pictures in
// tests/editor/controls/reference (a changed pixel fails and writes
// <name>.new.png beside the reference).
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "tests/editor/controls/EnvelopeGraphTestSupport.h"
#include "toolkit/CWynOffscreenContext.h"

namespace {

using controltest::LoadResource;
using envelopetest::Kind;
using envelopetest::Record;
using envelopetest::SetPoints;

class EnvelopeSnapshotTest : public controltest::PanelSnapshotTest {
protected:
    EnvelopeSnapshotTest() : PanelSnapshotTest("tests/editor/controls/reference/") {}
    void SetUp() override {
        PanelSnapshotTest::SetUp();
        Panel("LayerBackGlobal");
        ASSERT_TRUE(LoadResource(m_font, "TextW6H9"));
    }
    // The page: its title strip, one empty section below it and a dark
    // well under each graph; the layer shows it and the graphs take it as
    // their back.
    void Wells(std::initializer_list<tagWynRect> wells) {
        ASSERT_TRUE(m_back.Create(320, 200));
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) m_back.SetPixel(x, y, m_panel.GetPixel(x, y));
        m_back.FillRect(312, 0, 320, 200, 0xFF1B1E24);
        m_back.FillRect(0, 22, 8, 200, 0xFF1B1E24);
        m_back.FillRect(0, 198, 320, 200, 0xFF1B1E24);
        m_back.FillRect(8, 22, 312, 198, 0xFF0D0F12);
        m_back.FillRect(9, 23, 311, 197, 0xFF14161B);
        m_back.FillRect(10, 24, 310, 196, 0xFF181B20);
        m_back.FillRect(9, 197, 312, 198, 0xFF3C424A);
        m_back.FillRect(311, 23, 312, 198, 0xFF3C424A);
        for (const tagWynRect& r : wells) {
            m_back.FillRect(r.left, r.top, r.right, r.bottom, 0xFF0A0B0D);
            m_back.FillRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, 0xFF111317);
        }
        m_layer.GetOffscreen()->CopyBmp(0, 0, 320, 200, &m_back, 0, 0);
    }
    static tagWynRect WellOf(const tagN6CtrlEnvelopeGraphParam& r) {
        return {r.x - 2, r.y - 2, r.x + r.width + 4, r.y + r.height + 4};
    }
    // A graph on the page with the page's settings for its kind.
    void Make(CN6CtrlEnvelopeGraph& g, const tagN6CtrlEnvelopeGraphParam& r, Kind kind) {
        ASSERT_TRUE(g.Create(&r, 0, 0));
        if (kind == Kind::kVda || kind == Kind::kEasyVda) {
            g.m_iTimeOnlyPoint = 5;
            g.m_uTimeOnlyZoneColor = 0x55A5ACB3;
        } else if (kind == Kind::kPitch) {
            g.m_iLevelOnlyPoint = 0;
            g.m_iTimeOnlyPoint = 2;
            g.m_uTimeOnlyZoneColor = 0x40A5ACB3;
        }
        Show(g);
        g.m_pListener = &m_rec;
    }
    // A one-digit label cut from the value font, tinted.
    void Label(CWynBmp* out, char digit, uint32_t rgb) {
        ASSERT_TRUE(out->Create(6, 9));
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 6; ++x) {
                const uint32_t a = m_font.GetPixel(x, digit * 9 + y) >> 24;
                out->SetPixel(x, y, a ? (a << 24) | rgb : 0);
            }
    }
    // Presses and holds the point's drawn centre (release with Let()).
    void Hold(const CN6CtrlEnvelopeGraph& g, int i) {
        m_held = {g.GetParam().x + g.GetPosition(i).x, g.GetParam().y + g.GetPosition(i).y};
        Press(m_held.x, m_held.y);
    }
    void Let() { Release(m_held.x, m_held.y); }
    void Click(const CN6CtrlEnvelopeGraph& g, int i) {
        Hold(g, i);
        Let();
    }

    // Two graphs of the pages' size, one above the other, on their wells.
    void Pair(Kind upper, Kind lower) {
        const auto u = Record(upper, 75, 40, &m_back), l = Record(lower, 75, 122, &m_back);
        Wells({WellOf(u), WellOf(l)});
        Make(m_upper, u, upper);
        Make(m_lower, l, lower);
    }
    // The upper graph's point held by the pointer, the lower one's picked
    // by its page and nudged with an arrow key (it holds the key focus).
    void HoldAndNudge(int upperPoint, int lowerPoint, int key) {
        Hold(m_upper, upperPoint);
        m_lower.SetFocusOnClick(true);
        m_lower.SetActivePoint(lowerPoint, true);
        ASSERT_TRUE(m_lower.OnKeyDown(key, 0, 0));
    }

    CWynBmp m_font, m_back;
    tagWynPoint m_held{0, 0};
    CN6CtrlEnvelopeGraph m_upper, m_lower;
};

TEST_F(EnvelopeSnapshotTest, Shapes) {
    // A filter envelope with a sustain and a percussive amplifier envelope.
    Pair(Kind::kVdf, Kind::kVda);
    SetPoints(m_upper, {{99, 0}, {198, 30}, {150, 70}, {130, 90}, {130, 198}, {99, 110}});
    SetPoints(m_lower, {{0, 0}, {99, 6}, {40, 45}, {12, 70}, {12, 99}, {0, 30}});
    Snapshot("envelopes");
}

TEST_F(EnvelopeSnapshotTest, SelectedPoints) {
    // Above, the decay point held by the pointer: its zone covers the slot
    // it can move in. Below, the release point nudged with an arrow key:
    // a strip at its fixed level, the key-focus brackets around it.
    Pair(Kind::kVdf, Kind::kVda);
    SetPoints(m_upper, {{99, 0}, {198, 30}, {150, 70}, {130, 90}, {130, 198}, {99, 110}});
    SetPoints(m_lower, {{0, 0}, {99, 15}, {60, 40}, {45, 60}, {45, 99}, {0, 50}});
    HoldAndNudge(2, 5, 29);
    Snapshot("envelopes-selected");
    Let();
}

TEST_F(EnvelopeSnapshotTest, PitchZones) {
    // The pitch envelope: a free start whose time is fixed (a vertical
    // strip) and a decay back to the centre whose level is fixed (a
    // horizontal strip), fixed point 3.
    Pair(Kind::kPitch, Kind::kPitch);
    for (CN6CtrlEnvelopeGraph* g : {&m_upper, &m_lower})
        SetPoints(*g, {{150, 0}, {70, 50}, {99, 80}, {99, 198}, {125, 90}});
    HoldAndNudge(0, 2, 28);
    Snapshot("envelopes-pitch");
    Let();
}

TEST_F(EnvelopeSnapshotTest, EasyPageWithShadowAndDisabled) {
    // The easy page's larger graph in double mode: oscillator 1's envelope
    // (label 1) over oscillator 2's (label 2, blue). Point 2 was picked, then
    // a point of the shadow is held: both stay highlighted. Disabled, the
    // labels are veiled (the page covers the rest).
    auto easy = Record(Kind::kEasyVdf, 65, 60, &m_back);
    Wells({WellOf(easy)});
    CWynBmp one, two;
    Label(&one, '1', 0xE5E5E5);
    Label(&two, '2', 0x8FB4D9);
    // As the page's factory fills them in: one cell, two pixels right.
    easy.ownLabel = {0, 0, &one, 2, 0, 1};
    easy.shadowLabel = {0, 0, &two, 2, 0, 1};
    CN6CtrlEnvelopeGraph g;
    Make(g, easy, Kind::kEasyVdf);
    SetPoints(g, {{99, 0}, {198, 40}, {150, 80}, {135, 100}, {135, 198}, {140, 120}});
    SetPoints(g, {{99, 0}, {170, 90}, {120, 120}, {90, 60}, {90, 198}, {60, 70}}, true);
    Click(g, 2);
    Hold(g, 6 + 3);
    ASSERT_EQ(g.GetCurrentPoint(), 9);
    Snapshot("envelopes-easy");
    Let();
    g.Disable(true);
    Snapshot("envelopes-disabled");
}

}  // namespace
