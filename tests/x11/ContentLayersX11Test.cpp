// The left, right and Global layers through the real plug-in on a real X
// server: XTest clicks on the editor and the instrument's state read back
// from its bank chunk, as a host would save it.
#include <algorithm>
#include <cstdint>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/layers/N6LayerLayout.h"
#include "editor/pages/N6TrackStripGeometry.h"
#include "model/data/COMBI.h"
#include "model/data/TIMBRE.h"
#include "model/data/tagN6AllData.h"
#include "model/data/tagN6GlobalParam.h"
#include "plugin/N6BitmapGeometry.h"
#include "tests/support/TestEnv.h"
#include "tests/x11/X11ChildClient.h"
#include "toolkit/CWynAlertView.h"

// Last: Xlib's macros clash with names of the test framework.
#include "tests/x11/X11PluginFixture.h"
#include <X11/keysym.h>

namespace {

using namespace n6layout;

class LayersX11Test : public x11test::X11PluginFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenPluginEditor()); }
    // The share of a held note's energy on the right output, rendered as a
    // host would: note on, a fifth of a second, note off, and its release
    // rung out so the next note starts from silence.
    double RightShareOfANote() {
        constexpr int kBlock = 256;
        double left = 0, right = 0;
        Send(0x90, 60, 100);
        for (int i = 0; i < 40; ++i) {
            const std::vector<std::vector<float>>& out = RenderBlock(kBlock);
            for (int s = 0; s < kBlock; ++s) {
                left += double(out[0][s]) * out[0][s];
                right += double(out[1][s]) * out[1][s];
            }
        }
        Send(0x80, 60, 0);
        for (int i = 0; i < 400; ++i) RenderBlock(kBlock);
        return left + right > 0 ? right / (left + right) : -1;
    }
};

TEST_F(LayersX11Test, ClickingATabChangesThePage) {
    std::vector<uint8_t> image = Image();
    int mode = Mode(image);
    if (mode == 3) {
        SetMode(image, 2);
        Load(image);
        mode = 2;
    }
    const int before = Page(Image(), mode);
    // The tab of page 5 (Osc), or of page 6 (Vdf) when Osc is already shown.
    const int tab = before == 5 ? 2 : 1;
    tagN6BitmapGeometry g{};
    ASSERT_TRUE(N6GetBitmapGeometry("SwitchTab5Osc", &g));
    Click(kN6LeftWidth + kRightTabs[tab].x + g.width / 2, kN6UpperHeight + kRightTabs[tab].y + g.frameHeight / 2);
    EXPECT_EQ(Page(Image(), mode), tab + 4);
}

TEST_F(LayersX11Test, InGlobalModeASwitchChangesAGlobalSetting) {
    std::vector<uint8_t> image = Image();
    SetMode(image, 3);
    Load(image);
    ASSERT_EQ(Mode(Image()), 3);
    const uint8_t tips = Image()[AllDataOfs::Global + GlobalOfs::ToolTipOnOff];
    // Switch 6: tool tips on and off.
    tagN6BitmapGeometry g{};
    ASSERT_TRUE(N6GetBitmapGeometry("SwitchEnableDisable", &g));
    const SwitchRow& s = kGlobalSwitches[6];
    Click(s.x + g.width / 2, kN6UpperHeight + s.y + g.frameHeight / 2);
    EXPECT_EQ(Image()[AllDataOfs::Global + GlobalOfs::ToolTipOnOff], tips ? 0 : 1);
}

// The question of the Global layer's save-default button stays up while
// the host's calls go on: the idle calls return at once; "No" saves
// nothing, "Yes" writes the preferences.
TEST_F(LayersX11Test, TheSaveDefaultQuestionKeepsNoHostCallWaiting) {
    std::vector<uint8_t> image = Image();
    SetMode(image, 3);
    Load(image);
    ASSERT_EQ(Mode(Image()), 3);
    n6test::RemovePreferences();
    tagN6BitmapGeometry g{};
    ASSERT_TRUE(N6GetBitmapGeometry("ButtonSaveSetting", &g));
    const CWynAlertView view({"Save Default", "Do you want to save this setting as the default ?", 2, 2});
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        // A busy machine holds a call up now and then: the best of three
        // questions counts (one answered no is asked again), while a call
        // that waits for the user is slow in every one.
        double best = 1e9;
        for (int attempt = 0; attempt < 3; ++attempt) {
            const pid_t watchdog = x11test::StartAnsweringIfStillUp("Save Default", XK_Escape, 3000);
            x11test::MoveTo(m_pDisplay, kGlobalButton.x + g.width / 2,
                            kN6UpperHeight + kGlobalButton.y + g.frameHeight / 2);
            x11test::Button(m_pDisplay, true);
            Idle(3);
            x11test::Button(m_pDisplay, false);
            std::vector<x11test::Found> question;
            double longest = 0;
            for (int i = 0; i < 200 && question.empty(); ++i) {
                longest = std::max(longest, LongestIdleMs(1));
                question = x11test::WaitForWindows(m_pDisplay, "Save Default", 1, 0);
            }
            ASSERT_EQ(question.size(), 1u) << "the question is up after an idle call";
            longest = std::max(longest, LongestIdleMs(40));
            EXPECT_EQ(x11test::WaitForWindows(m_pDisplay, "Save Default", 1, 0).size(), 1u) << "still up, unanswered";
            EXPECT_EQ(n6test::SavedPreferences(), "");
            best = std::min(best, longest);
            const bool last = best < x11test::kQuestionCallMs || attempt == 2;
            const tagWynRect& b = view.GetButtons()[last && yes ? 0 : 1].rect;
            Click(question[0].x + (b.left + b.right) / 2, question[0].y + (b.top + b.bottom) / 2);
            for (int i = 0; i < 200 && !x11test::WaitForWindows(m_pDisplay, "Save Default", 1, 0).empty(); ++i) Idle(1);
            EXPECT_TRUE(x11test::WaitForWindows(m_pDisplay, "Save Default", 1, 0).empty()) << "answered";
            EXPECT_EQ(x11test::WaitChild(watchdog), 0) << "the test's own click answered";
            if (last) break;
            Idle(5);
            EXPECT_EQ(n6test::SavedPreferences(), "") << "no writes nothing";
        }
        EXPECT_LT(best, x11test::kQuestionCallMs) << "a host's idle call, the one that asked among them, waited for the user";
        Idle(5);
        if (yes)
            EXPECT_NE(n6test::SavedPreferences(), "") << "the defaults written";
        else
            EXPECT_EQ(n6test::SavedPreferences(), "") << "nothing written";
    }
}

TEST_F(LayersX11Test, DraggingStripThreesPanKnobChangesTheTracksPanAndWhereItSounds) {
    std::vector<uint8_t> image = Image();
    // Combination mode with track 3 alone sounding, centred, on the main
    // outputs and dry, so that its pan alone places it.
    SetMode(image, 0);
    const std::size_t combi = AllDataOfs::ModeBlock + ModeBlockOfs::CombiRecord;
    for (int t = 0; t < 8; ++t) {
        uint8_t* timbre = &image[combi + CombiOfs::Timbre(t)];
        timbre[TimbreOfs::MidiCh] = static_cast<uint8_t>(t == 3 ? 0 : 1u << TimbreOfs::OffBit);
        timbre[TimbreOfs::ABOutBus] = t == 3 ? 1 : 0;
        timbre[TimbreOfs::CDOutBus] = 0;
        timbre[TimbreOfs::Send1] = timbre[TimbreOfs::Send2] = 0;
        timbre[TimbreOfs::IfxSwitch] = 0;
    }
    const std::size_t pan = combi + CombiOfs::Timbre(3) + TimbreOfs::Pan;
    image[pan] = 50;
    image[AllDataOfs::Global + GlobalOfs::InsertFxOnOff] = 1;
    image[AllDataOfs::Global + GlobalOfs::MasterFxOnOff] = 1;
    Load(image);
    ASSERT_EQ(Mode(Image()), 0);
    ASSERT_EQ(Image()[pan], 50);
    m_host.SetSampleRate(48000);
    m_host.SetBlockSize(256);
    Resume();
    const double centred = RightShareOfANote();
    ASSERT_GT(centred, 0.3) << "track 3 sounds on both sides";
    ASSERT_LT(centred, 0.7);

    // Upward from the dial's centre: to the right.
    namespace G = N6TrackStripGeometry;
    const int x = G::kLeft + G::kPanKnob.x + static_cast<int>(G::kPanDial.centerX);
    const int y = kN6UpperHeight + G::kTop + 3 * G::kHeight + G::kPanKnob.y + static_cast<int>(G::kPanDial.centerY);
    Drag(x, y, 0, -30, 30);
    EXPECT_GT(Image()[pan], 60);
    const double right = RightShareOfANote();
    EXPECT_GT(right, centred + 0.1) << "the note moved to the right";
    m_host.StopProcess();
    m_host.MainsChanged(false);
}

}  // namespace
