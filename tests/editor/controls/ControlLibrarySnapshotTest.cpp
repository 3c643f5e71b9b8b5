// The library's controls on a panel of the instrument in their states,
// composited by the window and compared with committed pictures in
// tests/editor/controls/reference (a changed pixel fails and writes
// <name>.new.png beside the reference).
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/controls/CN6CtrlKnob.h"
#include "editor/controls/CPaxCtrlScrollBar.h"
#include "tests/editor/controls/ControlsTestSupport.h"
#include "toolkit/CWynEditTextEngine.h"

namespace {

using controltest::LoadResource;

class LibrarySnapshotTest : public controltest::PanelSnapshotTest {
protected:
    LibrarySnapshotTest() : PanelSnapshotTest("tests/editor/controls/reference/") {}
    void SetUp() override {
        PanelSnapshotTest::SetUp();
        Panel("LayerBackGlobal");
        ASSERT_TRUE(LoadResource(m_font, "TextW6H9"));
    }
    // The page background with a dark well under each control.
    void WellsOnPanel(CWynBmp* back, const std::vector<tagWynRect>& wells) {
        ASSERT_TRUE(back->Create(320, 200));
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) back->SetPixel(x, y, m_panel.GetPixel(x, y));
        for (const tagWynRect& r : wells) {
            back->FillRect(r.left, r.top, r.right, r.bottom, 0xFF0B0C0E);
            back->FillRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, 0xFF121418);
        }
    }
    CWynBmp m_font;
};

TEST_F(LibrarySnapshotTest, Knobs) {
    // Top row, unipolar: minimum, middle, maximum, disabled, focused.
    // Bottom row, bipolar: origin, right of it, left of it with a modulation
    // band each way, and one in typed entry (second picture).
    CWynBmp* cover = Bmp("KnobCoverBigUnsigned3Char");
    CWynBmp* meterU = Bmp("KnobMeterBigUnsigned");
    CWynBmp* meterS = Bmp("KnobMeterBigSigned");
    CN6CtrlKnob knobs[10];
    struct Row {
        int lo, hi, value, mod;
        const char* text;
    } rows[10] = {{0, 99, 0, 0, "000"},     {0, 99, 50, 50, "050"},  {0, 99, 99, 99, "099"},
                  {0, 99, 64, 64, "064"},   {0, 99, 25, 25, "025"},  {-64, 63, 0, 0, "+00"},
                  {-64, 63, 40, 40, "+40"}, {-64, 63, 30, 55, "+30"}, {-64, 63, -40, -12, "-40"},
                  {-64, 63, -20, -20, "-20"}};
    for (int i = 0; i < 10; ++i) {
        const Row& r = rows[i];
        const int x = 22 + (i % 5) * 60, y = 20 + (i / 5) * 80;
        const auto p = controlstest::KnobRecord(x, y, r.lo, r.hi, 0, cover, r.lo < 0 ? meterS : meterU, &m_font);
        const tagN6CtrlKnobParamEx rec = controlstest::OnBack(p, &m_panel, x, y);
        ASSERT_TRUE(knobs[i].CreateEx(&rec, i, 0));
        Show(knobs[i]);
        knobs[i].SetIntValue(r.value, true);
        knobs[i].SetModValue(r.mod, true);
        knobs[i].SetPtrValue(r.text, true);
    }
    knobs[3].Disable(true);
    knobs[4].SetFocus(0);
    Snapshot("knobs");
    knobs[9].EnterEdit("-20");
    knobs[9].GetEngine()->SetSelection(0, 3);
    Snapshot("knobs-typing");
}

TEST_F(LibrarySnapshotTest, ValueBars) {
    // The page background under the bars: a dark well with a frame for each.
    CWynBmp back;
    WellsOnPanel(&back, {});
    CWynBmp* frame = Bmp("ValueBarCover");
    CWynBmp* meterU = Bmp("ValueBarMeterUnsigned");
    CWynBmp* meterS = Bmp("ValueBarMeterSigned");
    CPaxCtrlValueBar bars[6];
    struct Row {
        int lo, hi, value;
        bool isSigned;
    } rows[6] = {{0, 99, 75, false}, {0, 99, 0, false},   {-50, 50, -20, true},
                 {-50, 50, 0, true}, {-50, 50, 35, true}, {0, 127, 100, false}};
    for (int i = 0; i < 6; ++i) {
        const int x = 30 + (i % 2) * 140, y = 30 + (i / 2) * 50;
        back.FillRect(x + 1, y + 1, x + 83, y + 12, 0xFF121418);
        for (int fy = 0; fy < 13; ++fy)
            for (int fx = 0; fx < 84; ++fx)
                if (frame->GetPixel(fx, fy) >> 24) back.SetPixel(x + fx, y + fy, frame->GetPixel(fx, fy));
    }
    for (int i = 0; i < 6; ++i) {
        const Row& r = rows[i];
        const int x = 30 + (i % 2) * 140, y = 30 + (i / 2) * 50;
        const auto rec = controlstest::ValueBarRecord(x, y, r.lo, r.hi, r.isSigned, &back,
                                                      r.isSigned ? meterS : meterU, &m_font);
        ASSERT_TRUE(bars[i].CreateEx(&rec, i, 0));
        Show(bars[i]);
        bars[i].SetIntValue(r.value, true);
    }
    bars[5].Disable(true);
    bars[0].SetFocus(1024);
    Snapshot("valuebars");
    bars[2].SetFocus(1);
    bars[2].EnterEdit("-20");
    Snapshot("valuebars-typing");
}

TEST_F(LibrarySnapshotTest, ScrollBars) {
    // Horizontal bars: the middle of a long list with the increment switch
    // held, the start of a list with a long page, a list of one entry (no
    // scrolling: faint thumb and switches). Vertical bars: middle, end.
    CWynBmp* arrows = Bmp("BrowserScrollBarArrowCB");
    // The browser's switches point left and right; an upright bar takes
    // each frame turned over its diagonal (pointing up and down).
    CWynBmp upright;
    const int side = arrows->GetWidth();
    ASSERT_TRUE(upright.Create(side, arrows->GetHeight()));
    for (int f = 0; f < 4; ++f)
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                upright.SetPixel(x, f * side + y, arrows->GetPixel(y, f * side + x));
    CPaxCtrlScrollBar bars[5];
    struct Row {
        int x, y, w, h, lo, hi, page, value;
        bool vertical;
    } rows[5] = {{20, 40, 246, 13, 0, 100, 1, 50, false}, {20, 80, 246, 13, 0, 20, 8, 0, false},
                 {20, 120, 246, 13, 4, 4, 1, 4, false},   {280, 30, 13, 150, 0, 30, 10, 15, true},
                 {300, 30, 13, 150, 0, 30, 10, 30, true}};
    CWynBmp back;
    std::vector<tagWynRect> wells;
    for (const Row& r : rows) wells.push_back({r.x, r.y, r.x + r.w, r.y + r.h});
    WellsOnPanel(&back, wells);
    for (int i = 0; i < 5; ++i) {
        const Row& r = rows[i];
        tagPaxCtrlScrollBarParam p{r.x, r.y, r.w, r.h, r.x, r.y, &back,
                                   r.vertical ? &upright : arrows, r.vertical,
                                   0xFF8A93A3, 0, r.lo, r.hi, r.page, 1, 1, 1, 1};
        ASSERT_TRUE(bars[i].Create(&p, i, 0));
        Show(bars[i]);
        bars[i].SetIntValue(r.value, true);
    }
    Press(20 + 240, 46);
    Snapshot("scrollbars");
    Release(20 + 240, 46);
}

}  // namespace
