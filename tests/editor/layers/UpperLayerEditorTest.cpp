// The upper strip through the real plug-in and editor (the harness): what a
// user's clicks and drags on it do to the model and tell the host.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "editor/controls/CPaxCtrlValueBar.h"
#include "editor/layers/CN6LayerManager.h"
#include "editor/layers/CN6UpperLayer.h"
#include "editor/layers/N6UpperLayerGeometry.h"
#include "plugin/CN6Host.h"
#include "tests/editor/layers/EditorHarness.h"
#include "toolkit/CWynControl.h"
#include "toolkit/CWynCtrlSwitch.h"
#include "toolkit/CWynMouse.h"

namespace {

namespace G = N6UpperLayerGeometry;

CN6UpperLayer* Upper(edtest::EditorHarness& h) { return static_cast<CN6UpperLayer*>(h.Manager()->GetUpperLayer()); }

void ClickSwitch(edtest::EditorHarness& h, const tagN6UpperPlace& p) {
    h.Click(p.x + 24, p.y + 10);
    h.Pump();
}

TEST(UpperLayerEditor, ModeSwitchesDriveTheModelAndTheLampsFollowAtTheNextTick) {
    edtest::EditorHarness h;
    ASSERT_TRUE(h.Open(0));
    h.Tick();
    ASSERT_NE(Upper(h), nullptr);
    for (int mode : {2, 3, 1, 0}) {
        ClickSwitch(h, G::kModeSwitch[mode]);
        EXPECT_EQ(h.Model()->GetMode(), mode);
        h.Tick();
        for (int i = 0; i < CN6UpperLayer::kModeCount; ++i)
            EXPECT_EQ(Upper(h)->GetModeSwitch(i)->GetIntValue(), i == mode ? 1 : 0) << mode << " lamp " << i;
        EXPECT_EQ(Upper(h)->GetDataSwitch(CN6UpperLayer::kDataWrite)->IsEnabled(), mode != 3);
        EXPECT_EQ(Upper(h)->GetBrowseSwitch()->IsEnabled(), mode != 3);
    }
    const auto modes = h.Notifications().With("mode");
    ASSERT_EQ(modes.size(), 4u);
    EXPECT_EQ(modes.front(), "mode 2 0");
    EXPECT_EQ(modes.back(), "mode 0 1");
}

TEST(UpperLayerEditor, VolumeDragTellsTheHostOneGestureOnParameterZero) {
    edtest::EditorHarness h;
    ASSERT_TRUE(h.Open(0));
    h.Tick();
    if (h.Model()->GetGlobalParameter(15, 0, nullptr) != 1) h.Model()->SetGlobalParameter(15, 0, 1, nullptr);
    const int y = G::kVolumeBar.y + 5;
    h.Drag(G::kVolumeBar.x + 8, y, G::kVolumeBar.x + 30, y, 4);
    h.Pump();
    EXPECT_EQ(h.BeginEdits(), std::vector<int32_t>{0});
    EXPECT_EQ(h.EndEdits(), std::vector<int32_t>{0});
    ASSERT_FALSE(h.AutomatedIndices().empty());
    for (int32_t index : h.AutomatedIndices()) EXPECT_EQ(index, 0);
    const int volume = h.Model()->GetMasterVolume();
    EXPECT_LT(volume, 99);
    h.Tick();
    EXPECT_EQ(Upper(h)->GetVolumeBar()->GetIntValue(), volume);
    EXPECT_EQ(h.Notifications().With("volume").back(), "volume " + std::to_string(volume));
}

// The volume's tip reads what each step of a drag has just set, whether the
// host hears the edits as automation (which reaches the model only once the
// editor lets go of it) or not.
TEST(UpperLayerEditor, TheVolumeTipShowsTheValueEachDragStepSets) {
    for (long automation : {1L, 0L}) {
        SCOPED_TRACE("automation " + std::to_string(automation));
        edtest::EditorHarness h;
        ASSERT_TRUE(h.Open(0));
        h.Tick();
        h.Model()->SetGlobalParameter(15, 0, automation, nullptr);
        h.Model()->SetGlobalParameter(17, 0, 1, nullptr);
        h.Model()->SetMasterVolume(33L);
        h.Tick(2);
        const int x = G::kVolumeBar.x + 40, y = G::kVolumeBar.y + 5;
        h.Move(x, y);
        h.Press(x, y);
        h.Pump();
        for (int step = 1; step <= 6; ++step) {
            h.Move(x - 3 * step, y, 0, true);
            h.Pump();
            char shown[8];
            std::snprintf(shown, sizeof shown, "%02d", h.Model()->GetMasterVolume());
            ASSERT_TRUE(h.Manager()->IsToolTipShown()) << "step " << step;
            EXPECT_STREQ(h.Manager()->GetToolTipLine(1), shown) << "step " << step;
            h.Tick();
            EXPECT_STREQ(h.Manager()->GetToolTipLine(1), shown) << "step " << step << ", a tick later";
        }
        h.Release(x - 18, y);
        h.Pump();
    }
}

// The host putting the editor to sleep in the middle of a drag ends it:
// the capture is let go and the host hears the gesture's end. The knob
// mode the host asks for is kept for the controls and not taken up.
TEST(UpperLayerEditor, TheHostsSleepEndsADragAndItsGesture) {
    edtest::EditorHarness h;
    ASSERT_TRUE(h.Open(0));
    h.Tick();
    if (h.Model()->GetGlobalParameter(15, 0, nullptr) != 1) h.Model()->SetGlobalParameter(15, 0, 1, nullptr);
    const int x = G::kVolumeBar.x + 8, y = G::kVolumeBar.y + 5;
    h.Press(x, y);
    h.Move(x + 6, y, 0, true);
    h.Pump();
    ASSERT_NE(CWynMouse::GetInstance()->GetCapture(), nullptr);
    EXPECT_EQ(h.BeginEdits(), std::vector<int32_t>{0});
    EXPECT_TRUE(h.EndEdits().empty());
    vst::AEffect* e = h.Effect();
    EXPECT_EQ(e->dispatcher(e, vst::effEditSleep, 0, 0, nullptr, 0.0f), 0);
    EXPECT_EQ(CWynMouse::GetInstance()->GetCapture(), nullptr);
    EXPECT_EQ(h.EndEdits(), std::vector<int32_t>{0});
    // The release that follows finds nothing to end.
    h.Release(x + 6, y);
    h.Pump();
    EXPECT_EQ(h.EndEdits(), std::vector<int32_t>{0});

    EXPECT_EQ(e->dispatcher(e, vst::effSetEditKnobMode, 0, 1, nullptr, 0.0f), 0);
    EXPECT_EQ(CWynControl::sm_iGlobalKnobMode, 1);
    e->dispatcher(e, vst::effSetEditKnobMode, 0, 2, nullptr, 0.0f);
    EXPECT_EQ(CWynControl::sm_iGlobalKnobMode, 2);
}

TEST(UpperLayerEditor, ReopenedEditorShowsTheStateTheModelKept) {
    edtest::EditorHarness h;
    ASSERT_TRUE(h.Open(0));
    h.Tick();
    ClickSwitch(h, G::kModeSwitch[1]);
    h.Tick();
    h.Close();
    h.Model()->SetMasterVolume(40L);
    ASSERT_TRUE(h.Open());
    h.Tick();
    EXPECT_EQ(Upper(h)->GetModeSwitch(1)->GetIntValue(), 1);
    EXPECT_EQ(Upper(h)->GetVolumeBar()->GetIntValue(), h.Model()->GetMasterVolume());
}

}  // namespace
