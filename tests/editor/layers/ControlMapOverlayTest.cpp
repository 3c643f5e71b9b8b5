// The controller-map overlays through the real plug-in and editor: learning
// a performance parameter from its menu opens the learn overlay, a
// controller sent through the model's MIDI input (on the audio thread)
// finishes it and the overlay is gone at the next tick with the map saved
// in the global record; the all-view shows every assignment and stays when
// a learn finishes; a learn nobody can finish ends with its page.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <thread>

#include "editor/controls/CN6CtrlCCDisplay.h"
#include "editor/layers/CN6LayerControlMapAllView.h"
#include "editor/layers/CN6LayerControlMapPiece.h"
#include "editor/layers/CN6LayerManager.h"
#include "editor/pages/N6MainTabGeometry.h"
#include "model/data/tagN6GlobalParam.h"
#include "plugin/CN6Host.h"
#include "plugin/N6BitmapGeometry.h"
#include "tests/editor/layers/EditorHarness.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynOffscreenContext.h"

namespace {

namespace G = N6MainTabGeometry;
namespace C = N6ControlMapGeometry;

constexpr long kAttack = 22, kCutoff = 19, kDecay = 23;

class ControlMapOverlayTest : public ::testing::Test {
protected:
    // The Main tab of Combination mode in one table, nothing assigned.
    void Open(int table) {
        ASSERT_TRUE(h.Open(0));
        model = h.Model();
        manager = h.Manager();
        model->SetCurPerformanceTable(0, table);
        model->SetPage(1, true);
        for (long p = 0; p < 28; ++p) model->SetTrackParamCC(p, 255);
        h.Tick(3);
    }
    // A control change through the model's MIDI input and the plug-in's
    // audio block, on another thread, on the channel track 0 receives.
    void SendController(int cc, int value) {
        const int ch = static_cast<int>(model->GetTrackParameter(0, 11, 0, nullptr));
        std::thread audio([&] {
            model->MidiInProc(static_cast<uint8_t>(0xB0 | ch), static_cast<uint8_t>(cc), static_cast<uint8_t>(value), 0);
            h.ProcessBlock(32);
        });
        audio.join();
    }
    // Window points of the knob page's knob k and of a full row's bar.
    static int KnobX(int k) { return kN6LeftWidth + G::kKnobPage.x + G::kKnobX[k] + 17; }
    static int KnobY(int k) { return kN6UpperHeight + G::kKnobPage.y + G::kKnobY[k] + 17; }
    static int BarX(int k) { return kN6LeftWidth + G::kFullRow.x + G::kFullBarX + G::kFullBarPitch * k + 10; }
    static int BarY(int r) { return kN6UpperHeight + G::kFullRow.y + G::kFullPitch * r + 17; }
    void RightClick(int x, int y, const std::string& answer) {
        h.AnswerMenu(answer);
        h.Press(x, y, 0, 2);
        h.Release(x, y, 0, 2);
        h.Tick();
    }
    // The model's learn capture record: shown, mode, target.
    std::array<long, 3> Capture() const {
        return {model->IsLearnShown(0), model->GetLearnState(), model->GetLearnTarget()};
    }
    CN6ControlMapLayer* Overlay() const { return dynamic_cast<CN6ControlMapLayer*>(manager->GetControlMapLayer()); }
    std::string Text(C::Group g, long param) const {
        CN6CtrlCCDisplay* d = Overlay()->GetDisplay(g, CN6ControlMapLayer::GetConvertIndex(g, param));
        return d && d->GetPtrValue() ? std::string(static_cast<const char*>(d->GetPtrValue())).substr(0, 2) : "?";
    }

    edtest::EditorHarness h;
    CN6Host* model = nullptr;
    CN6LayerManager* manager = nullptr;
};

TEST_F(ControlMapOverlayTest, LearnFromTheKnobPageCompletesWithAControllerFromTheAudioThread) {
    Open(0);
    RightClick(KnobX(4), KnobY(4), "Learn");
    h.Tick();
    auto* piece = dynamic_cast<CN6LayerControlMapPiece*>(manager->GetControlMapLayer());
    ASSERT_NE(piece, nullptr) << "the learn overlay opened";
    CN6CtrlCCDisplay* d = piece->GetDisplay(C::kMain, 4);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->IsShown());
    EXPECT_TRUE(d->IsBlinking());
    EXPECT_FALSE(piece->GetDisplay(C::kMain, 3)->IsShown()) << "only the learnt parameter";
    EXPECT_EQ(Text(C::kMain, kAttack), "--");
    // The highlight column behind attack (row 4), drawn translucent.
    const CWynBmp* surface = piece->GetOffscreen()->GetBitmap();
    EXPECT_EQ(surface->GetPixel(C::kMainColumnX + 4 * C::kMainColumnPitch + 10, 100), C::kPerfLearnColor);
    EXPECT_EQ(surface->GetPixel(C::kMainColumnX + 3 * C::kMainColumnPitch + 10, 100), 0u);
    EXPECT_EQ(Capture(), (std::array<long, 3>{1, 1, kAttack}));

    SendController(7, 64);
    EXPECT_EQ(model->GetTrackParamCC(kAttack), 7);
    EXPECT_EQ(GlobalCCMapTarget(*model->GetGlobalParam(), 7), kAttack) << "kept in the global record";
    EXPECT_NE(manager->GetControlMapLayer(), nullptr) << "nothing changes off the editor's thread";
    h.Tick();
    EXPECT_EQ(manager->GetControlMapLayer(), nullptr) << "gone at the next tick";
    EXPECT_EQ(model->GetControlMapLayerType(), -1);
    EXPECT_EQ(Capture(), (std::array<long, 3>{0, 0, -1})) << "the overlay's closing ended the capture";
    EXPECT_EQ(manager->m_iLearnIndex.load(), -1);
    // A further controller assigns nothing.
    SendController(9, 64);
    EXPECT_EQ(model->GetTrackParamCC(kAttack), 7);
}

TEST_F(ControlMapOverlayTest, TheAllViewShowsEveryAssignmentAndStaysWhenALearnFinishes) {
    Open(1);
    model->SetTrackParamCC(kCutoff, 12);
    model->SetTrackParamCC(kAttack, 40);
    model->ShowControlMapLayer(0);
    h.Tick(2);
    auto* all = dynamic_cast<CN6LayerControlMapAllView*>(manager->GetControlMapLayer());
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(Text(C::kMainTable, kCutoff), "12");
    EXPECT_EQ(Text(C::kMainTable, kAttack), "40");
    EXPECT_EQ(Text(C::kMainTable, 18), "--");
    for (long row = 0; row < 8; ++row) EXPECT_TRUE(all->GetDisplay(C::kMainTable, row)->IsShown()) << row;
    EXPECT_FALSE(all->GetDisplay(C::kMain, 0)->IsShown()) << "the other layout's group";
    EXPECT_TRUE(h.MatchesReference("tests/editor/layers/reference/control-map-all-view.png"));

    // Learn decay from a full row's menu: its display blinks among the others.
    RightClick(BarX(5), BarY(2), "Learn");
    h.Tick();
    ASSERT_EQ(manager->GetControlMapLayer(), all) << "the all-view stays";
    EXPECT_TRUE(all->GetDisplay(C::kMainTable, 5)->IsBlinking());
    // Controller 40 moves from attack to decay and finishes the learn.
    SendController(40, 1);
    h.Tick(2);
    EXPECT_EQ(manager->GetControlMapLayer(), all);
    EXPECT_EQ(Text(C::kMainTable, kAttack), "--");
    EXPECT_EQ(Text(C::kMainTable, kDecay), "40");
    for (long row = 0; row < 8; ++row) EXPECT_FALSE(all->GetDisplay(C::kMainTable, row)->IsBlinking()) << row;
    EXPECT_EQ(manager->m_iLearnIndex.load(), -1);
    EXPECT_EQ(Capture(), (std::array<long, 3>{0, -1, -1})) << "finished by the all-view, which stays";
}

TEST_F(ControlMapOverlayTest, TheMenuAssignsAControllerAndNoneRemovesItWhileTheAllViewShowsIt) {
    Open(1);
    model->ShowControlMapLayer(0);
    h.Tick(2);
    RightClick(BarX(2), BarY(4), "Control Change/CC74");
    EXPECT_EQ(model->GetTrackParamCC(kCutoff), 74);
    h.Tick();
    EXPECT_EQ(Text(C::kMainTable, kCutoff), "74");
    RightClick(BarX(2), BarY(6), "Control Change/None");
    EXPECT_EQ(model->GetTrackParamCC(kCutoff), -1);
    h.Tick();
    EXPECT_EQ(Text(C::kMainTable, kCutoff), "--");
}

TEST_F(ControlMapOverlayTest, ALearnEndsWithItsPageInsteadOfWaitingForever) {
    Open(0);
    RightClick(KnobX(5), KnobY(5), "Learn");
    h.Tick();
    ASSERT_NE(dynamic_cast<CN6LayerControlMapPiece*>(manager->GetControlMapLayer()), nullptr);
    model->SetPage(5, true);  // Osc: no display of the performance parameters
    h.Tick(3);
    EXPECT_EQ(manager->GetControlMapLayer(), nullptr);
    EXPECT_EQ(model->IsLearnShown(0), 0) << "the model no longer waits";
    SendController(21, 100);
    EXPECT_EQ(model->GetTrackParamCC(kDecay), -1) << "a later controller assigns nothing";

    // The all-view drops a learn on a table change; the model stops waiting too.
    model->SetPage(1, true);
    model->ShowControlMapLayer(0);
    h.Tick(3);
    RightClick(KnobX(5), KnobY(5), "Learn");
    EXPECT_EQ(model->IsLearnShown(0), 1);
    model->SetCurPerformanceTable(0, 1);
    h.Tick(3);
    EXPECT_EQ(manager->m_iLearnIndex.load(), -1);
    EXPECT_EQ(model->IsLearnShown(0), 0);
    EXPECT_NE(manager->GetControlMapLayer(), nullptr);
}

TEST_F(ControlMapOverlayTest, GroupTablesConvertAsTheOverlaysNeed) {
    EXPECT_EQ(CN6ControlMapLayer::GetConvertIndex(C::kMain, 20), 1);
    EXPECT_EQ(CN6ControlMapLayer::GetConvertIndex(C::kVdf, 102), 1);
    EXPECT_EQ(C::kGroups[C::kVdf].rows[1].param, 77);
    EXPECT_EQ(CN6ControlMapLayer::GetConvertIndex(C::kMain, 17), -1);
    EXPECT_EQ(C::kGroups[C::kMFx].rows[2].x, C::kGroups[C::kMFx].rows[3].x) << "two MFx rows share a place";
    char text[3];
    CN6ControlMapLayer::FormatCC(-1, text);
    EXPECT_STREQ(text, "--");
    CN6ControlMapLayer::FormatCC(5, text);
    EXPECT_STREQ(text, "05");
}

}  // namespace
