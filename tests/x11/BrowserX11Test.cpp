// The preset browser through the real plug-in on a real X server: opened
// with the upper strip's Browse switch, a program chosen by a click and OK
// changes what the host saves and what the instrument plays; Cancel after an
// audition leaves the saved state as it was.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "editor/layers/N6BrowserGeometry.h"
#include "editor/layers/N6UpperLayerGeometry.h"
#include "model/data/CN6AllDataCodec.h"
#include "model/data/tagN6AllData.h"
#include "plugin/N6BitmapGeometry.h"
#include "tests/support/TestEnv.h"
#include "tools/host/VstHost.h"

// Last: Xlib's macros clash with names of the test framework.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

namespace G = N6BrowserGeometry;
constexpr int kBlock = 256;

class BrowserX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        ASSERT_TRUE(display && *display) << "the X11 tests run under Xvfb";
        m_pDisplay = XOpenDisplay(nullptr);
        ASSERT_NE(m_pDisplay, nullptr);
        std::string error;
        ASSERT_TRUE(m_host.Load(n6test::PluginPath(), &error)) << error;
        m_host.SetSampleRate(48000);
        m_host.SetBlockSize(kBlock);
        int width = 0, height = 0;
        ASSERT_TRUE(m_host.EditorRect(&width, &height));
        m_parent = XCreateSimpleWindow(m_pDisplay, DefaultRootWindow(m_pDisplay), 0, 0, width, height, 0, 0,
                                       WhitePixel(m_pDisplay, 0));
        XMapWindow(m_pDisplay, m_parent);
        XSync(m_pDisplay, False);
        ASSERT_EQ(m_host.Dispatch(vst::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(m_parent))), 1);
        Idle(30);
        m_host.MainsChanged(true);
        m_host.StartProcess();
        // Program mode, through the saved state as a host restores it.
        std::vector<uint8_t> image = Image();
        N6PutMasked(image.data(), AllDataOfs::ModeMask, AllDataOfs::ModeMask + 4, kN6ImageMask, 2);
        Load(image);
    }
    void TearDown() override {
        m_host.StopProcess();
        m_host.MainsChanged(false);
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
    void Click(int x, int y) {
        XTestFakeMotionEvent(m_pDisplay, DefaultScreen(m_pDisplay), x, y, CurrentTime);
        XTestFakeButtonEvent(m_pDisplay, 1, True, CurrentTime);
        XSync(m_pDisplay, False);
        Idle(10);
        XTestFakeButtonEvent(m_pDisplay, 1, False, CurrentTime);
        XSync(m_pDisplay, False);
        Idle(20);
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
    // The Program-mode record of the saved state.
    static std::vector<uint8_t> ProgramRecord(const std::vector<uint8_t>& image) {
        return std::vector<uint8_t>(image.begin() + 3503283, image.begin() + 3503283 + 1888);
    }
    // A middle C held for a while: what the instrument plays now.
    std::vector<float> Play() {
        const int outputs = m_host.Effect()->numOutputs;
        std::vector<std::vector<float>> buffers(static_cast<size_t>(outputs), std::vector<float>(kBlock));
        std::vector<float*> out;
        for (auto& b : buffers) out.push_back(b.data());
        auto render = [&](std::vector<float>* keep) {
            for (auto& b : buffers) std::fill(b.begin(), b.end(), 0.0f);
            m_host.Process(nullptr, out.data(), kBlock);
            if (keep) keep->insert(keep->end(), buffers[0].begin(), buffers[0].end());
        };
        for (int i = 0; i < 200; ++i) render(nullptr);  // whatever rang before dies away
        Midi(0x90, 60, 100);
        std::vector<float> played;
        for (int i = 0; i < 20; ++i) render(&played);
        Midi(0x80, 60, 0);
        for (int i = 0; i < 200; ++i) render(nullptr);
        return played;
    }
    void Midi(int status, int d1, int d2) {
        vst::VstMidiEvent e{};
        e.type = vst::kVstMidiType;
        e.byteSize = sizeof e;
        e.midiData[0] = static_cast<char>(status);
        e.midiData[1] = static_cast<char>(d1);
        e.midiData[2] = static_cast<char>(d2);
        vst::VstEvents list{};
        list.numEvents = 1;
        list.events[0] = reinterpret_cast<vst::VstEvent*>(&e);
        m_host.ProcessEvents(&list);
    }
    // Window positions of the program browser's parts.
    static int BrowserX(int x) { return G::kLayouts[1].defaultRect.left + x; }
    static int BrowserY(int y) { return G::kLayouts[1].defaultRect.top + y; }
    void OpenBrowser() {
        const tagN6UpperPlace& browse = N6UpperLayerGeometry::kCommonSwitch[0];
        tagN6BitmapGeometry g{};
        ASSERT_TRUE(N6GetBitmapGeometry("SwitchBrowser", &g));
        Click(browse.x + g.width / 2, browse.y + g.frameHeight / 2);
        Idle(10);
    }
    // Item i of the list, filled column by column.
    void ClickItem(int i) {
        const tagN6BrowserLayout& L = G::kLayouts[1];
        const int cw = L.listWidth / L.listColumns, lh = L.listHeight / L.listLines;
        Click(BrowserX(L.listX + (i / L.listLines) * cw + cw / 2), BrowserY(L.listY + (i % L.listLines) * lh + lh / 2));
    }
    void ClickButton(int button) {
        const tagN6BrowserCtrlRow& b = G::kLayouts[1].buttons[button];
        Click(BrowserX(b.x + 10), BrowserY(b.y + 6));
    }

    Display* m_pDisplay = nullptr;
    Window m_parent = 0;
    n6host::VstHost m_host;
};

TEST_F(BrowserX11Test, AProgramChosenByClickAndOkChangesTheSavedStateAndTheSound) {
    const std::vector<uint8_t> before = Image();
    const std::vector<float> soundBefore = Play();
    OpenBrowser();
    ClickItem(12);
    ClickButton(3);  // OK
    Idle(10);
    const std::vector<uint8_t> after = Image();
    EXPECT_NE(ProgramRecord(after), ProgramRecord(before)) << "the chosen program is in the saved state";
    EXPECT_NE(Play(), soundBefore) << "and it is what plays";
}

TEST_F(BrowserX11Test, CancelAfterAnAuditionLeavesTheSavedStateAsItWas) {
    const std::vector<uint8_t> before = Image();
    OpenBrowser();
    ClickItem(7);
    Idle(5);
    ClickButton(1);  // Cancel
    Idle(10);
    EXPECT_EQ(Image(), before);
}

}  // namespace
