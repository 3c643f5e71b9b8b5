// Zone bars of the MIDI page on a panel of the instrument in their states,
// composited by the window and compared with committed pictures in
// tests/editor/controls/reference (a changed pixel fails and writes
// <name>.new.png beside the reference).
#include <gtest/gtest.h>

#include "tests/editor/controls/ZoneBarTestSupport.h"
#include "toolkit/CWynEditTextEngine.h"

namespace {

class ZoneBarSnapshotTest : public controltest::PanelSnapshotTest {
protected:
    ZoneBarSnapshotTest() : PanelSnapshotTest("tests/editor/controls/reference/") {}
    void SetUp() override {
        PanelSnapshotTest::SetUp();
        Panel("LayerBackGlobal");
        m_pCover = Bmp("ZoneBarCover");
        m_pMeter = Bmp("ZoneBarMeter");
        m_pFont = Bmp("TextW6H9");
    }
    CWynBmp* m_pCover = nullptr;
    CWynBmp* m_pMeter = nullptr;
    CWynBmp* m_pFont = nullptr;
};

TEST_F(ZoneBarSnapshotTest, ZoneBars) {
    // Left column, top down: the whole velocity range with a velocity
    // arriving; a one-note key zone with its note playing, the lower end
    // focused on the meter; the lowest octave (octave -1 names).
    // Right column: a key zone C 2..C 6 with a chord inside and a note
    // outside it; a velocity zone with a soft velocity outside it; a
    // velocity zone crossed by typing (nothing lit). The second picture
    // has the key zone's lower text in typed entry.
    struct Row {
        bool keys;
        int lower, upper;
        int needles[4];
        int focus;
    } rows[6] = {
        {false, 1, 127, {100, -1, -1, -1}, -1},
        {true, 60, 60, {60, -1, -1, -1}, CN6CtrlZoneBar::kPartMeterLower},
        {true, 0, 11, {4, 7, -1, -1}, -1},
        {true, 36, 84, {60, 64, 67, 96}, -1},
        {false, 20, 100, {10, -1, -1, -1}, -1},
        {false, 90, 40, {-1, -1, -1, -1}, -1},
    };
    CN6CtrlZoneBar bars[6];
    for (int i = 0; i < 6; ++i) {
        const Row& r = rows[i];
        const int x = 40 + (i / 3) * 130, y = 30 + (i % 3) * 50;
        const auto rec = zonebartest::ZoneBarRecord(x, y, r.keys, m_pCover, m_pMeter, m_pFont);
        ASSERT_TRUE(bars[i].Create(&rec, 0x7A6F6261, r.keys ? 1 : 0));
        Show(bars[i]);
        bars[i].SetParamZoneMin(r.lower, true);
        bars[i].SetParamZoneMax(r.upper, true);
        for (int n : r.needles)
            if (n >= 0) bars[i].SetParamNeedleOn(n, true);
        if (r.focus >= 0) bars[i].SetFocus(r.focus);
    }
    // A released note leaves no needle.
    bars[3].SetParamNeedleOn(72, true);
    bars[3].SetParamNeedleOff(72, true);
    Snapshot("zonebars");

    bars[3].SetFocus(CN6CtrlZoneBar::kPartLowerText);
    bars[3].EnterEdit("C#4");
    bars[3].GetEngine()->SetSelection(1, 3);
    Snapshot("zonebars-typing");
}

}  // namespace
