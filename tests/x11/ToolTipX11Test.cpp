// Tool tips of the real plug-in's editor on a real X server, driven with
// XTest: a tip lives only while the gesture that shows it goes on. The
// master volume's tip shows on hover and follows a drag of the bar; it goes
// when the pointer leaves the window (even before the tick that would have
// shown it), moves onto another control, or drags a knob it does not
// describe. Hovering over an Easy page's graph point or level bar shows
// that control's tip where the page puts it. After a menu of the upper
// strip that took the release of the press it opened on, hovering shows
// tips again. What the window shows is read back from the server.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "editor/layers/N6UpperLayerGeometry.h"
#include "editor/pages/CN6ContainerEasy.h"
#include "editor/pages/N6EasyPageGeometry.h"
#include "model/data/PROG.h"
#include "model/data/PROG_MODE.h"
#include "plugin/CN6ResourceManager.h"
#include "plugin/N6BitmapGeometry.h"
#include "tests/x11/X11UpperMenu.h"

// Last: Xlib's macros clash with names of the test framework.
#include "tests/x11/X11PluginFixture.h"

namespace {

namespace U = N6UpperLayerGeometry;
namespace E = N6EasyPageGeometry;

class ToolTipX11Test : public x11test::X11PluginFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenPluginEditor());
        // Program mode on the Easy page, tool tips on.
        std::vector<uint8_t> image = Image();
        SetMode(image, 2);
        SetPage(image, 2, 4);
        image[AllDataOfs::Global + GlobalOfs::ToolTipOnOff] = 1;
        Load(image);
        Park();
    }

    // The window's pixel (0xRRGGBB) as the server shows i
    uint32_t Pixel(int x, int y) {
        XSync(m_pDisplay, False);
        XImage* image = XGetImage(m_pDisplay, m_parent, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return 0;
        const auto pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFF);
        XDestroyImage(image);
        return pixel;
    }
    // A tip is on screen at (x, y): its white frame's corner.
    bool TipShownAt(int x, int y) { return Pixel(x, y) == 0xFFFFFF; }
    bool VolumeTipShown() { return TipShownAt(U::kVolumeTipX, U::kVolumeTipY); }

    static tagN6BitmapGeometry Size(int bitmap) {
        tagN6BitmapGeometry g{};
        N6GetBitmapGeometry(CN6ResourceManager::sm_asBmpName[bitmap], &g);
        return g;
    }
    // The middle of the master-volume bar.
    static int VolumeX() { return U::kVolumeBar.x + Size(U::kVolumeBar.bitmap).width / 2; }
    static int VolumeY() { return U::kVolumeBar.y + Size(U::kVolumeBar.bitmap).frameHeight / 2; }
    // The middle of the Easy page's first knob (EG INT 1).
    static int KnobX() { return kN6LeftWidth + E::kLeft + E::kKnobs[0].x + E::kKnobSize / 2; }
    static int KnobY() { return kN6UpperHeight + E::kTop + E::kKnobs[0].y + E::kKnobSize / 2; }

    // The pointer on the bare background of the upper strip, and no tip.
    void Park() {
        MoveTo(5, 5);
        Idle(5);
    }
    void MoveTo(int x, int y) { x11test::MoveTo(m_pDisplay, x, y); }
    void Button(bool down) { x11test::Button(m_pDisplay, down); }
};

TEST_F(ToolTipX11Test, ATipLivesOnlyWhileItsGestureGoesOn) {
    // Each case: what the pointer does after showing the volume's tip by
    // hovering over the bar (the editor ticking once it is there unless the
    // case leaves at once), and whether the tip is on screen afterwards.
    struct Case {
        const char* name;
        bool tickOnBar;
        std::function<void()> then;
        bool shown;
    };
    const int outside = kN6WindowWidth + 100;
    const Case cases[] = {
        {"staying on the bar", true, [this] { Idle(5); }, true},
        {"moving within the bar", true,
         [this] {
             MoveTo(VolumeX() + 5, VolumeY());
             Idle(5);
         },
         true},
        {"leaving the window", true,
         [&] {
             MoveTo(outside, 5);
             Idle(5);
         },
         false},
        {"leaving the window before the tick", false,
         [&] {
             MoveTo(outside, 5);
             Idle(5);
         },
         false},
        {"moving straight onto a mode switch", true,
         [this] {
             MoveTo(U::kModeSwitch[0].x + 10, U::kModeSwitch[0].y + 8);
             Idle(5);
         },
         false},
        {"moving straight onto a knob", true,
         [this] {
             MoveTo(KnobX(), KnobY());
             Idle(5);
         },
         false},
        {"in the middle of a drag of a knob", true,
         [this] {
             MoveTo(KnobX(), KnobY());
             Button(true);
             for (int s = 1; s <= 10; ++s) {
                 MoveTo(KnobX(), KnobY() - s);
                 Idle(1);
             }
             Idle(3);
         },
         false},
        {"in the middle of a drag of the bar", true,
         [this] {
             Button(true);
             for (int s = 1; s <= 10; ++s) {
                 MoveTo(VolumeX() - s, VolumeY());
                 Idle(1);
             }
             Idle(3);
         },
         true},
    };
    for (const Case& c : cases) {
        MoveTo(VolumeX(), VolumeY());
        if (c.tickOnBar) {
            Idle(5);
            ASSERT_TRUE(VolumeTipShown()) << c.name << ": hovering over the bar shows its tip";
        }
        c.then();
        EXPECT_EQ(VolumeTipShown(), c.shown) << c.name;
        Button(false);
        Park();
        EXPECT_FALSE(VolumeTipShown()) << c.name << ": the background takes the tip away";
    }
}

TEST_F(ToolTipX11Test, HoveringAGraphPointOrALevelBarShowsItsTip) {
    const std::vector<uint8_t> image = Image();
    const PROG& program =
        ProgModeProg(*reinterpret_cast<const PROG_MODE*>(image.data() + AllDataOfs::ModeBlock + ModeBlockOfs::ProgModeRecord));
    // Oscillator 1's filter point: x from the cutoff (value x 2 of 198
    // across the graph less the handle), y from a resonance of 0 (99).
    const int cutoff = program.b[ProgOfs::Osc(0, ProgOscOfs::VdfCutoff)];
    const int handle = 7, w = E::kFilterGraph.width - handle, h = E::kFilterGraph.height - handle;
    const int pageX = kN6LeftWidth + E::kLeft, pageY = kN6UpperHeight + E::kTop;
    const tagN6CtrlInfo& filterTip = CN6ContainerEasy::sm_amFilterGraphInfo[0];
    const tagN6CtrlInfo& levelTip = CN6ContainerEasy::sm_amValueBarInfo[0];
    const struct {
        const char* name;
        int x, y;        // where the pointer rests
        int tipX, tipY;  // where the tip's corner shows
    } cases[] = {
        {"filter point", pageX + E::kFilterGraph.x + handle / 2 + cutoff * 2 * w / 198,
         pageY + E::kFilterGraph.y + handle / 2 + h - 99 * h / 198, filterTip.tipX, filterTip.tipY},
        {"level bar", pageX + E::kBars[0].x + E::kBars[0].width / 2, pageY + E::kBars[0].y + E::kBars[0].height / 2,
         E::kLeft + levelTip.tipX, E::kTop + levelTip.tipY},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(TipShownAt(c.tipX, c.tipY)) << c.name;
        MoveTo(c.x, c.y);
        Idle(5);
        EXPECT_TRUE(TipShownAt(c.tipX, c.tipY)) << c.name;
        // Straight onto the knob beside them: the tip goes.
        MoveTo(KnobX(), KnobY());
        Idle(5);
        EXPECT_FALSE(TipShownAt(c.tipX, c.tipY)) << c.name;
        Park();
    }
}

// A menu of the upper strip opens on the press of its switch, and its own
// grab takes that press's release: the release never comes to the editor.
// Once the menu is over, the press is too: the switch does not keep the
// pointer's moves to itself, and hovering over the bar shows its tip.
TEST_F(ToolTipX11Test, AfterAMenuThatTookThePressesReleaseHoveringShowsTipsAgain) {
    using Table = CN6UpperLayerMenuTable;
    const tagWynSystemMenu logo = x11test::UpperMenuLike(Table::kLogo);
    const CWynPopupMenuView logoView(&logo);
    const struct {
        const char* name;
        int x, y;  // the switch
        // With the button held on the menu that came up: 0 once the menu
        // has gone, else the step that failed.
        std::function<int(Display*, const x11test::Found&)> finish;
    } cases[] = {
        {"the File menu, the click ending on it and Escape closing it", U::kDataSwitch[0].x + 6,
         U::kDataSwitch[0].y + 6,
         [](Display* d, const x11test::Found&) {
             x11test::Button(d, false);
             std::this_thread::sleep_for(std::chrono::milliseconds(50));
             if (!x11test::WaitForWindows(d, "N6 Vx menu", 1, 0).empty()) x11test::ChildKey(d, XK_Escape);
             return x11test::WaitForWindowsGone(d, "N6 Vx menu") ? 0 : 3;
         }},
        {"the logo's menu, All Sound Off chosen by letting go on it", U::kGhost[1].x + U::kGhost[1].width / 2,
         U::kGhost[1].y + U::kGhost[1].height / 2,
         [&](Display* d, const x11test::Found& menu) {
             x11test::ChildMoveTo(d, menu.x + 20, menu.y + logoView.GetItemTop(0) + 9);
             x11test::Button(d, false);
             return x11test::WaitForWindowsGone(d, "N6 Vx menu") ? 0 : 3;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const pid_t child = x11test::StartChild([&](Display* d) {
            x11test::ChildMoveTo(d, c.x, c.y);
            x11test::Button(d, true);
            const std::vector<x11test::Found> menus = x11test::WaitForWindows(d, "N6 Vx menu", 1);
            if (menus.size() != 1 || !x11test::WaitForPointerGrab(d)) {
                x11test::Button(d, false);
                return 2;
            }
            if (const int failed = c.finish(d, menus[0])) return failed;
            x11test::ChildMoveTo(d, VolumeX(), VolumeY());
            return 0;
        });
        EXPECT_EQ(IdleUntilChildEnds(child), 0);
        Idle(5);
        EXPECT_TRUE(VolumeTipShown()) << "the switch keeps the pointer's moves";
        Park();
    }
}

}  // namespace
