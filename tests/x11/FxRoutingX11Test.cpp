// The MasterFx page of Combination mode through the real plug-in on a real
// X server: a second client opens effect 1's type menu with XTest, goes
// into "Reverb" and picks "Hall"; the bank chunk then holds the new type and
// a rendered note sounds through the reverb.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "editor/fxpages/N6FxRoutingGeometry.h"
#include "editor/fxpages/N6FxTypeMenu.h"
#include "model/data/CN6AllDataCodec.h"
#include "model/data/COMBI.h"
#include "model/data/INSERT_FX.h"
#include "model/data/TIMBRE.h"
#include "model/data/tagN6AllData.h"
#include "plugin/N6BitmapGeometry.h"
#include "tests/support/OneMidiEvent.h"
#include "tests/support/TestEnv.h"
#include "tests/x11/X11ChildClient.h"
#include "toolkit/CWynPopupMenuView.h"
#include "tools/host/VstHost.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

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

void MoveTo(Display* d, int x, int y) {
    XTestFakeMotionEvent(d, DefaultScreen(d), x, y, CurrentTime);
    XFlush(d);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
}

class FxRoutingX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        ASSERT_TRUE(display && *display) << "the X11 tests run under Xvfb";
        m_pDisplay = XOpenDisplay(nullptr);
        ASSERT_NE(m_pDisplay, nullptr);
        std::string error;
        ASSERT_TRUE(m_host.Load(n6test::PluginPath(), &error)) << error;
        int width = 0, height = 0;
        ASSERT_TRUE(m_host.EditorRect(&width, &height));
        m_parent = XCreateSimpleWindow(m_pDisplay, DefaultRootWindow(m_pDisplay), 0, 0, width, height, 0, 0,
                                       WhitePixel(m_pDisplay, 0));
        XMapWindow(m_pDisplay, m_parent);
        XSync(m_pDisplay, False);
        ASSERT_EQ(m_host.Dispatch(vst::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(m_parent))), 1);
        Idle(30);
    }
    void TearDown() override {
        m_host.Dispatch(vst::effEditClose);
        m_host.Unload();
        if (m_parent) XDestroyWindow(m_pDisplay, m_parent);
        if (m_pDisplay) XCloseDisplay(m_pDisplay);
    }
    void Idle(int times) {
        for (int i = 0; i < times; ++i) {
            m_host.Dispatch(vst::effEditIdle);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    std::vector<uint8_t> Image() {
        std::vector<uint8_t> chunk, image(AllDataOfs::Size);
        EXPECT_TRUE(m_host.GetChunk(false, &chunk));
        EXPECT_TRUE(CN6AllDataCodec::Decompress(chunk.data(), chunk.size(), image.data()));
        return image;
    }
    void Load(const std::vector<uint8_t>& image) {
        std::vector<uint8_t> chunk;
        ASSERT_TRUE(CN6AllDataCodec::Compress(image.data(), image.size(), &chunk));
        ASSERT_TRUE(m_host.SetChunk(false, chunk));
        Idle(30);
    }
    static std::size_t MasterFx() {
        return AllDataOfs::ModeBlock + ModeBlockOfs::CombiRecord + CombiOfs::MasterFx;
    }
    // A chord held for a while and its tail, from silence.
    std::vector<float> Render() {
        vst::AEffect* e = m_host.Effect();
        constexpr int kFrames = 256;
        std::vector<float> buf(static_cast<size_t>(e->numOutputs) * kFrames);
        std::vector<float*> outs(static_cast<size_t>(e->numOutputs));
        for (int c = 0; c < e->numOutputs; ++c) outs[static_cast<size_t>(c)] = buf.data() + c * kFrames;
        std::vector<float> out;
        const auto block = [&] {
            m_host.Process(nullptr, outs.data(), kFrames);
            out.insert(out.end(), buf.begin(), buf.begin() + 2 * kFrames);
        };
        for (int b = 0; b < 40; ++b) block();  // whatever sounded before dies
        out.clear();
        for (int key : {60, 64, 67}) {
            n6test::OneMidiEvent on(0x90, key, 110, 0);
            m_host.ProcessEvents(on.List());
        }
        for (int b = 0; b < 60; ++b) block();
        for (int key : {60, 64, 67}) {
            n6test::OneMidiEvent off(0x80, key, 0, 0);
            m_host.ProcessEvents(off.List());
        }
        for (int b = 0; b < 200; ++b) block();
        return out;
    }

    Display* m_pDisplay = nullptr;
    Window m_parent = 0;
    n6host::VstHost m_host;
};

TEST_F(FxRoutingX11Test, ChoosingAMasterEffectTypeFromTheMenuChangesTheChunkAndTheSound) {
    // Combination mode on its MasterFx page, effect 1 "No Effect" and on,
    // every timbre sending to it.
    std::vector<uint8_t> image = Image();
    N6PutMasked(image.data(), AllDataOfs::ModeMask, AllDataOfs::ModeMask + 4, kN6ImageMask, 0);
    const std::size_t pageMask = AllDataOfs::ModeBlock + ModeBlockOfs::CombiPageMask;
    N6PutMasked(image.data(), pageMask, pageMask + 4, kN6ImageMask, 3);
    image[MasterFx() + FxOfs::Fx1No] = 0;
    image[MasterFx() + FxOfs::Switch] |= 3;
    for (int t = 0; t < 8; ++t)
        image[AllDataOfs::ModeBlock + ModeBlockOfs::CombiRecord + CombiOfs::Timbre(t) + TimbreOfs::Send1] = 99;
    Load(image);
    ASSERT_EQ(Image()[MasterFx() + FxOfs::Fx1No], 0);

    m_host.SetSampleRate(44100);
    m_host.SetBlockSize(256);
    m_host.MainsChanged(true);
    m_host.StartProcess();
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
        MoveTo(d, x, y);
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
        XFlush(d);
        auto menus = x11test::WaitForWindows(d, "N6 Vx menu", 1);
        if (menus.size() != 1 || !x11test::WaitForPointerGrab(d)) return 1;
        const x11test::Found& r = menus[0];
        MoveTo(d, r.x + 20, r.y + mainView.GetItemTop(2) + 6);
        menus = x11test::WaitForWindows(d, "N6 Vx menu", 2);
        if (menus.size() != 2) return 2;
        const x11test::Found& s = menus[1].x > menus[0].x ? menus[1] : menus[0];
        MoveTo(d, s.x + 20, s.y + reverbView.GetItemTop(0) + 6);
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
        XFlush(d);
        return x11test::WaitForWindowsGone(d, "N6 Vx menu") ? 0 : 3;
    }, true);
    int status = -1;
    for (int i = 0; i < 3000 && status < 0; ++i) {
        m_host.Dispatch(vst::effEditIdle);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        int s = 0;
        if (waitpid(child, &s, WNOHANG) == child) status = WIFEXITED(s) ? WEXITSTATUS(s) : -2;
    }
    if (status < 0) status = x11test::WaitChild(child, 100);
    ASSERT_EQ(status, 0);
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
    m_host.StopProcess();
    m_host.MainsChanged(false);
}

}  // namespace
