// The Main and Midi tabs through the real plug-in on a real X server: an
// XTest drag along a performance bar changes the bank chunk, and a channel
// chosen from a Midi row's menu moves the track to that channel in what
// the plug-in renders.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "editor/pages/N6MainTabGeometry.h"
#include "editor/pages/N6MidiPageGeometry.h"
#include "model/data/CN6AllDataCodec.h"
#include "model/data/COMBI.h"
#include "model/data/TIMBRE.h"
#include "model/data/tagN6AllData.h"
#include "model/data/tagN6CurParam.h"
#include "model/data/tagN6MainParam.h"
#include "plugin/N6BitmapGeometry.h"
#include "tests/support/TestEnv.h"
#include "tests/x11/X11ChildClient.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/CWynPopupMenuView.h"
#include "tools/host/VstHost.h"

// Last: Xlib's macros clash with names of the test framework.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

class MainMidiTabsX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        ASSERT_TRUE(display && *display) << "the X11 tests run under Xvfb";
        m_pDisplay = XOpenDisplay(nullptr);
        ASSERT_NE(m_pDisplay, nullptr);
        std::string error;
        ASSERT_TRUE(m_host.Load(n6test::PluginPath(), &error)) << error;
        m_host.SetSampleRate(44100);
        m_host.SetBlockSize(256);
        m_host.MainsChanged(true);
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
        Idle(20);
    }
    // Combination mode on page 1 (Main) or 2 (Midi), with the given table.
    void ShowCombination(int page, int table) {
        std::vector<uint8_t> image = Image();
        N6PutMasked(image.data(), AllDataOfs::ModeMask, AllDataOfs::ModeMask + 4, kN6ImageMask, 0);
        const std::size_t pageMask = AllDataOfs::ModeBlock + ModeBlockOfs::CombiPageMask;
        N6PutMasked(image.data(), pageMask, pageMask + 4, kN6ImageMask, static_cast<uint32_t>(page));
        image[AllDataOfs::ModeBlock + ModeBlockOfs::CombiSel + CurCombiOfs::PerformanceTable] = static_cast<uint8_t>(table);
        Load(image);
        Idle(20);
    }
    // The loudness of a note on a channel, rendered through the plug-in.
    double NoteEnergy(int channel) {
        vst::VstMidiEvent on{}, off{};
        on.type = off.type = vst::kVstMidiType;
        on.byteSize = off.byteSize = sizeof(vst::VstMidiEvent);
        on.midiData[0] = static_cast<char>(0x90 | channel);
        on.midiData[1] = 60;
        on.midiData[2] = 110;
        off.midiData[0] = static_cast<char>(0x80 | channel);
        off.midiData[1] = 60;
        struct {
            int32_t numEvents;
            intptr_t reserved;
            vst::VstEvent* events[2];
        } list{1, 0, {reinterpret_cast<vst::VstEvent*>(&on), nullptr}};
        m_host.ProcessEvents(reinterpret_cast<vst::VstEvents*>(&list));
        std::vector<std::vector<float>> out(4, std::vector<float>(256));
        std::vector<std::vector<float>> in(2, std::vector<float>(256));
        float* outs[4] = {out[0].data(), out[1].data(), out[2].data(), out[3].data()};
        float* ins[2] = {in[0].data(), in[1].data()};
        double energy = 0;
        for (int block = 0; block < 20; ++block) {
            for (auto& c : out) std::fill(c.begin(), c.end(), 0.0f);
            m_host.Process(ins, outs, 256);
            for (float s : out[0]) energy += static_cast<double>(s) * s;
        }
        list.events[0] = reinterpret_cast<vst::VstEvent*>(&off);
        m_host.ProcessEvents(reinterpret_cast<vst::VstEvents*>(&list));
        for (int block = 0; block < 40; ++block) m_host.Process(ins, outs, 256);
        return energy;
    }

    Display* m_pDisplay = nullptr;
    Window m_parent = 0;
    n6host::VstHost m_host;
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
    XTestFakeMotionEvent(m_pDisplay, DefaultScreen(m_pDisplay), x0 + 20, y, CurrentTime);
    XTestFakeButtonEvent(m_pDisplay, 1, True, CurrentTime);
    XSync(m_pDisplay, False);
    Idle(5);
    for (int d = 1; d <= 20; ++d) {
        XTestFakeMotionEvent(m_pDisplay, DefaultScreen(m_pDisplay), x0 + 20 + (towards - 20) * d / 20, y, CurrentTime);
        XSync(m_pDisplay, False);
        Idle(1);
    }
    XTestFakeButtonEvent(m_pDisplay, 1, False, CurrentTime);
    XSync(m_pDisplay, False);
    Idle(10);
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
        XTestFakeMotionEvent(d, DefaultScreen(d), menus[0].x + 10, menus[0].y + itemY, CurrentTime);
        XFlush(d);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
        XFlush(d);
        return x11test::WaitForWindowsGone(d, "N6 Vx menu") ? 0 : 20;
    }, true);
    const int x = kN6LeftWidth + G::kLeft + G::kChannelArea.x + 5;
    const int y = kN6UpperHeight + G::kTop + G::kChannelArea.y + 5;
    XTestFakeMotionEvent(m_pDisplay, DefaultScreen(m_pDisplay), x, y, CurrentTime);
    XTestFakeButtonEvent(m_pDisplay, 1, True, CurrentTime);
    XSync(m_pDisplay, False);
    Idle(10);
    XTestFakeButtonEvent(m_pDisplay, 1, False, CurrentTime);
    XSync(m_pDisplay, False);
    EXPECT_EQ(x11test::WaitChild(child), 0);
    Idle(10);
    EXPECT_EQ(Image()[channel] & 15, target);
    EXPECT_GT(NoteEnergy(target), 1e-6) << "track 1 now plays channel 10";
}

}  // namespace
