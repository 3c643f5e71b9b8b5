// The MasterFx page of Combination mode through the real plug-in on a real
// X server: a second client opens effect 1's type menu with XTest, goes
// into "Reverb" and picks "Hall"; the bank chunk then holds the new type and
// a rendered note sounds through the reverb.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "editor/fxpages/N6FxRoutingGeometry.h"
#include "editor/fxpages/N6FxTypeMenu.h"
#include "model/data/COMBI.h"
#include "model/data/INSERT_FX.h"
#include "model/data/TIMBRE.h"
#include "model/data/tagN6AllData.h"
#include "plugin/N6BitmapGeometry.h"
#include "tests/x11/X11ChildClient.h"
#include "toolkit/CWynPopupMenuView.h"

// Last: Xlib's macros clash with names of the test framework.
#include "tests/x11/X11PluginFixture.h"

namespace {

namespace G = N6FxRoutingGeometry;
namespace M = N6FxTypeMenu;

// The type menu and its reverb sub-menu as the page builds them, for the
// rows' places on the screen.
tagWynSystemMenu MenuLike(int id) {
    tagWynSystemMenu m{id, {}};
    if (id == 0) {
        for (int i = 0; i < M::kMainItems; ++i)
            m.items.push_back({M::sm_acFxMainMenuItem[i], i, M::sm_aiFxMainMenuItemFlag[i] != 0, true, false, nullptr});
    } else {
        for (int i = 0; i < M::SubMenuSize(id); ++i)
            m.items.push_back({M::SubMenuCaption(id, i), i, false, true, false, nullptr});
    }
    return m;
}

class FxRoutingX11Test : public x11test::X11PluginFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenPluginEditor()); }
    static std::size_t MasterFx() {
        return AllDataOfs::ModeBlock + ModeBlockOfs::CombiRecord + CombiOfs::MasterFx;
    }
    // A chord held for a while and its tail, from silence.
    std::vector<float> Render() {
        constexpr int kFrames = 256;
        std::vector<float> out;
        const auto block = [&] {
            const std::vector<std::vector<float>>& buf = RenderBlock(kFrames);
            out.insert(out.end(), buf[0].begin(), buf[0].end());
            out.insert(out.end(), buf[1].begin(), buf[1].end());
        };
        for (int b = 0; b < 40; ++b) block();  // whatever sounded before dies
        out.clear();
        for (int key : {60, 64, 67}) Send(0x90, key, 110);
        for (int b = 0; b < 60; ++b) block();
        for (int key : {60, 64, 67}) Send(0x80, key, 0);
        for (int b = 0; b < 200; ++b) block();
        return out;
    }
};

TEST_F(FxRoutingX11Test, ChoosingAMasterEffectTypeFromTheMenuChangesTheChunkAndTheSound) {
    // Combination mode on its MasterFx page, effect 1 "No Effect" and on,
    // every timbre sending to it.
    std::vector<uint8_t> image = Image();
    SetMode(image, 0);
    SetPage(image, 0, 3);
    image[MasterFx() + FxOfs::Fx1No] = 0;
    image[MasterFx() + FxOfs::Switch] |= 3;
    for (int t = 0; t < 8; ++t)
        image[AllDataOfs::ModeBlock + ModeBlockOfs::CombiRecord + CombiOfs::Timbre(t) + TimbreOfs::Send1] = 99;
    Load(image, 30);
    ASSERT_EQ(Image()[MasterFx() + FxOfs::Fx1No], 0);

    m_host.SetSampleRate(44100);
    m_host.SetBlockSize(256);
    Resume();
    const std::vector<float> dry = Render();
    // The same chord again: what differs without any change.
    const std::vector<float> again = Render();

    const tagWynSystemMenu main = MenuLike(0), reverb = MenuLike(1);
    const CWynPopupMenuView mainView(&main), reverbView(&reverb);
    // Effect 1's name on the Combination page, in window coordinates.
    const G::tagArea& name = G::kTypeGhosts[0];
    const int x = kN6LeftWidth + G::kCombiPage.left + name.x + 20;
    const int y = kN6UpperHeight + G::kCombiPage.top + name.y + name.height / 2;
    const pid_t child = x11test::StartChild([&](Display* d) {
        x11test::ChildMoveTo(d, x, y);
        x11test::ChildClick(d);
        auto menus = x11test::WaitForWindows(d, "N6 Vx menu", 1);
        if (menus.size() != 1 || !x11test::WaitForPointerGrab(d)) return 1;
        const x11test::Found& r = menus[0];
        x11test::ChildMoveTo(d, r.x + 20, r.y + mainView.GetItemTop(2) + 6);
        menus = x11test::WaitForWindows(d, "N6 Vx menu", 2);
        if (menus.size() != 2) return 2;
        const x11test::Found& s = menus[1].x > menus[0].x ? menus[1] : menus[0];
        x11test::ChildMoveTo(d, s.x + 20, s.y + reverbView.GetItemTop(0) + 6);
        x11test::ChildClick(d);
        return x11test::WaitForWindowsGone(d, "N6 Vx menu") ? 0 : 3;
    }, true);
    ASSERT_EQ(IdleUntilChildEnds(child), 0);
    Idle(10);
    EXPECT_EQ(Image()[MasterFx() + FxOfs::Fx1No], 1) << "Hall";

    const std::vector<float> wet = Render();
    ASSERT_EQ(wet.size(), dry.size());
    // Compared by the energy of the tail after the release: the voices'
    // phases differ from one chord to the next, that energy hardly does.
    const auto tail = [](const std::vector<float>& v) {
        double e = 0;
        for (size_t i = v.size() * 3 / 4; i < v.size(); ++i) e += v[i] * v[i];
        return e;
    };
    const double dryTail = tail(dry), againTail = tail(again), wetTail = tail(wet);
    std::printf("tail energy: no effect %g, again %g, hall %g\n", dryTail, againTail, wetTail);
    EXPECT_GT(dryTail, 0.0) << "the chord sounds";
    EXPECT_GT(std::abs(wetTail - dryTail), 10 * std::abs(againTail - dryTail) + 1e-6)
        << "the hall changes the sound more than playing it again does";
}

}  // namespace
