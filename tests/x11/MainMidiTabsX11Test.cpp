// The Main and Midi tabs through the real plug-in on a real X server: an
// XTest drag along a performance bar changes the bank chunk, and a channel
// chosen from a Midi row's menu moves the track to that channel in what
// the plug-in renders; a bar's controller list, taller than the screen,
// scrolls to its last controller, and the wheel over it assigns nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/pages/CN6ContainerBase.h"
#include "editor/pages/N6MainTabGeometry.h"
#include "editor/pages/N6MidiPageGeometry.h"
#include "model/data/COMBI.h"
#include "model/data/TIMBRE.h"
#include "model/data/tagN6AllData.h"
#include "model/data/tagN6CurParam.h"
#include "model/data/tagN6GlobalParam.h"
#include "model/data/tagN6MainParam.h"
#include "plugin/N6BitmapGeometry.h"
#include "tests/x11/X11ChildClient.h"
#include "tests/x11/X11TallMenu.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/CWynPopupMenuView.h"

// Last: Xlib's macros clash with names of the test framework.
#include "tests/x11/X11PluginFixture.h"

namespace {

class MainMidiTabsX11Test : public x11test::X11PluginFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadPlugin(44100, 256));
        Resume(false);
        ASSERT_NO_FATAL_FAILURE(OpenEditor());
    }
    // Combination mode on page 1 (Main) or 2 (Midi), with the given table.
    void ShowCombination(int page, int table) {
        std::vector<uint8_t> image = Image();
        SetMode(image, 0);
        SetPage(image, 0, page);
        image[AllDataOfs::ModeBlock + ModeBlockOfs::CombiSel + CurCombiOfs::PerformanceTable] = static_cast<uint8_t>(table);
        Load(image);
        Idle(20);
    }
    // The controller (0-95) that drives track parameter param, -1 none.
    static int ControllerOf(const std::vector<uint8_t>& image, int param) {
        for (int cc = 0; cc < GlobalOfs::CCMapAssignable; ++cc)
            if (image[AllDataOfs::Global + GlobalOfs::CCMapTarget(cc)] == param &&
                image[AllDataOfs::Global + GlobalOfs::CCMapEnabled(cc)] == 1)
                return cc;
        return -1;
    }
    // The loudness of a note on a channel, rendered through the plug-in.
    double NoteEnergy(int channel) {
        Send(0x90 | channel, 60, 110);
        double energy = 0;
        for (int block = 0; block < 20; ++block)
            for (float s : RenderBlock(256)[0]) energy += static_cast<double>(s) * s;
        Send(0x80 | channel, 60, 0);
        for (int block = 0; block < 40; ++block) RenderBlock(256);
        return energy;
    }
};

TEST_F(MainMidiTabsX11Test, ADragAlongAPerformanceBarChangesTheChunk) {
    ShowCombination(1, 1);
    namespace G = N6MainTabGeometry;
    // Track 0's oscillator balance in the Combination part records.
    const std::size_t balance = AllDataOfs::ModeBlock + ModeBlockOfs::Parts + MainOfs::OscBalance;
    const std::vector<uint8_t> before = Image();
    const int y = kN6UpperHeight + G::kFullRow.y + G::kFullBarY + G::kFullLitY + 2;
    const int x0 = kN6LeftWidth + G::kFullRow.x + G::kFullBarX + G::kFullLitX;
    const int towards = static_cast<int8_t>(before[balance]) > 0 ? 0 : 40;
    Drag(x0 + 20, y, towards - 20, 0, 20);
    const std::vector<uint8_t> after = Image();
    EXPECT_NE(after[balance], before[balance]) << "the offset of track 1 moved";
    EXPECT_NE(after, before);
}

TEST_F(MainMidiTabsX11Test, AChannelChosenFromTheMenuMovesTheTrackInTheRender) {
    ShowCombination(2, 1);
    namespace G = N6MidiPageGeometry;
    const std::size_t channel =
        AllDataOfs::ModeBlock + ModeBlockOfs::CombiRecord + CombiOfs::Timbre(0) + TimbreOfs::MidiCh;
    const int target = 9;  // "10"
    ASSERT_NE(Image()[channel] & 15, target);
    EXPECT_LT(NoteEnergy(target), 1e-6) << "nobody plays channel 10 yet";
    // The menu as the page builds it, for its rows' places.
    CWynPopupMenu menu;
    ASSERT_TRUE(menu.Create(0));
    for (int i = 0; i < 16; ++i) menu.InsertItem(i, i, i < 9 ? (std::to_string(i + 1) + " ").c_str() : std::to_string(i + 1).c_str(), 0);
    CWynPopupMenuView view(menu.MacGetSystemMenu());
    const int itemY = view.GetItemTop(target) + 9;
    const pid_t child = x11test::StartChild([&](Display* d) {
        auto menus = x11test::WaitForWindows(d, "N6 Vx menu", 1);
        if (menus.size() != 1 || !x11test::WaitForPointerGrab(d)) return 1;
        x11test::ChildMoveTo(d, menus[0].x + 10, menus[0].y + itemY, 100);
        x11test::ChildClick(d);
        return x11test::WaitForWindowsGone(d, "N6 Vx menu") ? 0 : 20;
    }, true);
    const int x = kN6LeftWidth + G::kLeft + G::kChannelArea.x + 5;
    const int y = kN6UpperHeight + G::kTop + G::kChannelArea.y + 5;
    Click(x, y, 10, 0);
    EXPECT_EQ(x11test::WaitChild(child), 0);
    Idle(10);
    EXPECT_EQ(Image()[channel] & 15, target);
    EXPECT_GT(NoteEnergy(target), 1e-6) << "track 1 now plays channel 10";
}

TEST_F(MainMidiTabsX11Test, TheControllerListScrollsToItsLastControllerAndTheWheelAssignsNothing) {
    ShowCombination(1, 1);
    namespace G = N6MainTabGeometry;
    using Base = CN6ContainerBase;
    const int k = 2, param = 19;  // cutoff
    const int before = ControllerOf(Image(), param);
    ASSERT_NE(before, 95);
    // The menus as the bar builds them, for their rows and looks.
    CWynPopupMenu root, list;
    ASSERT_TRUE(root.Create(0));
    ASSERT_TRUE(list.Create(1));
    root.InsertItem(0, 0, Base::sm_asCtrlRButtonMenuItemTextLearn[0], 0);
    root.InsertItem(1, 1, Base::sm_asCtrlRButtonMenuItemTextLearn[1], 0);
    list.InsertItem(0, 0, "None", 0);
    for (int cc = 0; cc < 96; ++cc) list.InsertItem(cc + 1, cc + 1, Base::sm_asControlChangeNameShort[cc], 0);
    list.CheckItem(before + 1, true);
    const CWynPopupMenuView rootView(root.MacGetSystemMenu());
    const int x = kN6LeftWidth + G::kFullRow.x + G::kFullBarX + G::kFullBarPitch * k + 20;
    const int y = kN6UpperHeight + G::kFullRow.y + G::kFullBarY + 5;
    const pid_t child = x11test::StartChild([&](Display* d) {
        x11test::ChildMoveTo(d, x, y);
        XTestFakeButtonEvent(d, 3, True, CurrentTime);
        XTestFakeButtonEvent(d, 3, False, CurrentTime);
        XFlush(d);
        auto menus = x11test::WaitForWindows(d, "N6 Vx menu", 1);
        if (menus.size() != 1 || !x11test::WaitForPointerGrab(d)) return 1;
        return x11test::ChildChooseLastRowOfTallSubmenu(d, menus[0], rootView, 0, list.MacGetSystemMenu());
    }, true);
    EXPECT_EQ(IdleUntilChildEnds(child), 0);
    Idle(10);
    EXPECT_EQ(ControllerOf(Image(), param), 95);
}

}  // namespace
