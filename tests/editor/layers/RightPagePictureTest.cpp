// The right layer's pages in the real editor, against the same page entered
// afresh: after oscillator-mode changes and returns to the Osc page, and
// after gestures whose marks (a focus frame, an effect's phase mark) must go
// with the state that drew them, the page shows the same pages, controls
// and picture as a page built anew in that state.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/layers/CN6LayerManager.h"
#include "editor/layers/CN6LeftLayer.h"
#include "editor/layers/CN6RightLayer.h"
#include "editor/pages/CN6ContainerBase.h"
#include "editor/pages/CN6OscBasicContainer.h"
#include "plugin/CN6Host.h"
#include "plugin/N6BitmapGeometry.h"
#include "tests/editor/layers/EditorHarness.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynControl.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynHeadlessWindow.h"
#include "toolkit/CWynWindowLayer.h"

namespace {

constexpr int kCombi = 0, kProg = 2;
constexpr int kPageMasterFx = 3, kPageEasy = 4, kPageOsc = 5, kPageVdf = 6, kPageInsertFx = 9;
constexpr int kSingle = 0, kDouble = 1, kDrums = 2;

class RightPagePictureTest : public ::testing::Test {
protected:
    void Open(int mode) {
        ASSERT_TRUE(m_h.Open(mode));
        m_h.Tick(3);
    }
    CN6RightLayer* Right() { return m_h.Manager()->GetRightLayer(); }
    // The centre of a control of a layer (the right one by default), in
    // window coordinates.
    void Centre(const CWynControl* c, int* x, int* y, CWynWindowLayer* layer = nullptr) {
        tagWynRect lr{}, cr{};
        (layer ? layer : Right())->GetRect(&lr);
        c->GetRect(&cr);
        *x = lr.left + (cr.left + cr.right) / 2;
        *y = lr.top + (cr.top + cr.bottom) / 2;
    }
    void ClickAt(const CWynControl* c, CWynWindowLayer* layer = nullptr) {
        int x = 0, y = 0;
        Centre(c, &x, &y, layer);
        m_h.Move(x, y);
        m_h.Click(x, y);
        m_h.Tick(3);
    }
    // A page's tab: pages 1 to 3 on the left layer, the others on the right.
    void Enter(int page) {
        CN6LeftLayer* left = m_h.Manager()->GetLeftLayer();
        if (page <= kPageMasterFx)
            ClickAt(left->GetTabSwitch(page - 1), left);
        else
            ClickAt(Right()->GetTabSwitch(CN6RightLayer::TabOfPage(page)));
        ASSERT_EQ(Right()->GetBuiltPage(), page);
    }
    // Another page, then this one again: built anew.
    void Reenter(int page) {
        Enter(page == kPageVdf ? kPageOsc : kPageVdf);
        Enter(page);
    }
    // The right layer's control of this kind and index.
    CWynControl* Find(const char (&kind)[5], int index) {
        for (int i = 0; i < Right()->GetNumControls(); ++i) {
            CWynControl* c = Right()->GetControlByIndex(i);
            if (c && c->GetId() == N6Kind(kind) && c->GetSubId() == index) return c;
        }
        return nullptr;
    }
    // The pointer leaves the window.
    void Leave() {
        m_h.Move(kN6WindowWidth + 100, 5);
        WynHostEvent leave{};
        leave.kind = WynHostEventKind::kMouseLeave;
        m_h.Window()->Inject(leave);
        m_h.Pump();
        m_h.Tick(3);
    }
    // Each page's kind and rectangle, and each shown control of the layer.
    std::vector<std::string> Layout() {
        std::vector<std::string> out;
        for (int i = 0; i < Right()->GetNumPlannedPages(); ++i) {
            const CPaxControlContainer* page = Right()->GetPage(i);
            const std::string kind = std::to_string(static_cast<int>(Right()->GetPlannedPage(i).kind));
            if (!page) {
                out.push_back("missing page " + kind);
                continue;
            }
            const tagWynRect& r = page->GetRect();
            out.push_back("page " + kind + " at " + std::to_string(r.left) + "," + std::to_string(r.top));
        }
        for (int i = 0; i < Right()->GetNumControls(); ++i) {
            const CWynControl* c = Right()->GetControlByIndex(i);
            if (!c || !c->IsShown()) continue;
            const auto id = static_cast<uint32_t>(c->GetId());
            const char kind[5] = {static_cast<char>(id >> 24), static_cast<char>(id >> 16),
                                  static_cast<char>(id >> 8), static_cast<char>(id), 0};
            out.push_back(std::string(kind) + " " + std::to_string(c->GetSubId()) + " at " +
                          std::to_string(c->GetXPos()) + "," + std::to_string(c->GetYPos()));
        }
        return out;
    }
    // What the window shows of the right layer.
    std::vector<uint32_t> Picture() {
        m_h.Tick(2);
        tagWynRect r{};
        Right()->GetRect(&r);
        const CWynBmp& image = m_h.Image();
        std::vector<uint32_t> out;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) out.push_back(image.GetPixel(x, y));
        return out;
    }
    // The page as it stands against the same page entered afresh: the
    // pixels that differ, listed as "x,y" in window coordinates (the first few).
    std::string UnlikeFresh(int page) {
        const std::vector<std::string> layout = Layout();
        const std::vector<uint32_t> picture = Picture();
        Reenter(page);
        EXPECT_EQ(layout, Layout());
        const std::vector<uint32_t> fresh = Picture();
        if (picture.size() != fresh.size()) return "the layer changed size";
        tagWynRect r{};
        Right()->GetRect(&r);
        const int width = r.right - r.left;
        std::string out;
        int count = 0;
        for (size_t i = 0; i < picture.size(); ++i) {
            if (picture[i] == fresh[i]) continue;
            if (++count <= 8)
                out += std::to_string(r.left + static_cast<int>(i) % width) + "," +
                       std::to_string(r.top + static_cast<int>(i) / width) + " ";
        }
        return count ? std::to_string(count) + " pixels: " + out : "";
    }
    // The oscillator mode chosen with the basic page's switch, as a user does.
    void ChooseMode(int mode) {
        CN6OscBasicContainer* basic = nullptr;
        for (int i = 0; i < Right()->GetNumPlannedPages() && !basic; ++i)
            basic = dynamic_cast<CN6OscBasicContainer*>(Right()->GetPage(i));
        ASSERT_NE(basic, nullptr);
        ClickAt(basic->GetSwitch(mode));
        ASSERT_EQ(m_h.Model()->GetProgramParameter(m_h.Model()->GetCurTrackNum(), 0, 0, nullptr), mode);
    }

    edtest::EditorHarness m_h;
};

constexpr int kAwayAndBack = -1;

TEST_F(RightPagePictureTest, EveryOrderOfOscModeChangesAndReturnsShowsTheOscPageWhole) {
    Open(kProg);
    Enter(kPageOsc);
    const struct {
        const char* name;
        std::vector<int> steps;  // an oscillator mode, or away to another page and back
    } sequences[] = {
        {"drums, away and back, single", {kDrums, kAwayAndBack, kSingle}},
        {"drums, away and back, double", {kDrums, kAwayAndBack, kDouble}},
        {"single, drums", {kSingle, kDrums}},
        {"double, drums, single", {kDouble, kDrums, kSingle}},
        {"drums, double, single, drums", {kDrums, kDouble, kSingle, kDrums}},
        {"drums, away and back, double, away and back, drums", {kDrums, kAwayAndBack, kDouble, kAwayAndBack, kDrums}},
        {"single, away and back, double", {kSingle, kAwayAndBack, kDouble}},
    };
    for (const auto& s : sequences) {
        SCOPED_TRACE(s.name);
        // Each sequence starts from a page built in Single mode.
        ChooseMode(kSingle);
        Reenter(kPageOsc);
        for (int step : s.steps) {
            if (step == kAwayAndBack)
                Reenter(kPageOsc);
            else
                ChooseMode(step);
        }
        EXPECT_EQ(UnlikeFresh(kPageOsc), "");
    }
}

// A mark a control or page drew for a state that has passed goes with it:
// nothing stays behind that the page entered afresh does not show.
TEST_F(RightPagePictureTest, NoMarkOutlivesTheStateThatDrewIt) {
    const struct {
        const char* name;
        int mode, page;
        std::function<void()> gesture;
    } cases[] = {
        {"the first oscillator level dragged, then the pointer out of the window", kProg, kPageEasy,
         [this] {
             m_h.Model()->SetGlobalParameter(16, 0, 1, nullptr);  // a click takes the key focus
             Reenter(kPageEasy);
             int x = 0, y = 0;
             Centre(Find("vaba", 0), &x, &y);
             m_h.Move(x, y);
             m_h.Drag(x, y, x - 12, y, 4);
             m_h.Tick(2);
             Leave();
         }},
        {"the master effect stepped from Equalizer up to Phaser 1", kCombi, kPageMasterFx,
         [this] {
             m_h.Model()->SetMFxRoutingParameter(0, 0, 20, nullptr);
             Reenter(kPageMasterFx);
             for (int i = 0; i < 4; ++i) ClickAt(Find("basw", 6));
             ASSERT_EQ(m_h.Model()->GetMFxRoutingParameter(0, 0, nullptr), 16);
             Leave();
         }},
        {"the master effect stepped from St Tremolo 2 up to St Tremolo 1", kCombi, kPageMasterFx,
         [this] {
             m_h.Model()->SetMFxRoutingParameter(0, 0, 19, nullptr);
             Reenter(kPageMasterFx);
             ClickAt(Find("basw", 6));
             ASSERT_EQ(m_h.Model()->GetMFxRoutingParameter(0, 0, nullptr), 18);
             Leave();
         }},
        {"the insert effect stepped from Phaser 2 up to Phaser 1", kProg, kPageInsertFx,
         [this] {
             m_h.Model()->SetIFxRoutingParameter(0, 0, 0, 17, nullptr);
             Reenter(kPageInsertFx);
             ClickAt(Find("basw", 6));
             ASSERT_EQ(m_h.Model()->GetIFxRoutingParameter(0, 0, 0, nullptr), 16);
             Leave();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.mode);
        Enter(c.page);
        c.gesture();
        EXPECT_EQ(UnlikeFresh(c.page), "");
        m_h.Close();
    }
}

}  // namespace
