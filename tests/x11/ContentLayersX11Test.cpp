// The left, right and Global layers through the real plug-in on a real X
// server: XTest clicks on the editor and the instrument's state read back
// from its bank chunk, as a host would save it.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "editor/layers/N6LayerLayout.h"
#include "editor/pages/N6TrackStripGeometry.h"
#include "model/data/CN6AllDataCodec.h"
#include "model/data/COMBI.h"
#include "model/data/TIMBRE.h"
#include "model/data/tagN6AllData.h"
#include "model/data/tagN6GlobalParam.h"
#include "plugin/N6BitmapGeometry.h"
#include "tests/support/TestEnv.h"
#include "tools/host/VstHost.h"

// Last: Xlib's macros clash with names of the test framework.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

using namespace n6layout;

class LayersX11Test : public ::testing::Test {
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
    // A click at window coordinates (the parent lies at the screen's origin).
    void Click(int x, int y) {
        XTestFakeMotionEvent(m_pDisplay, DefaultScreen(m_pDisplay), x, y, CurrentTime);
        XTestFakeButtonEvent(m_pDisplay, 1, True, CurrentTime);
        XSync(m_pDisplay, False);
        Idle(10);
        XTestFakeButtonEvent(m_pDisplay, 1, False, CurrentTime);
        XSync(m_pDisplay, False);
        Idle(20);
    }
    // The whole-instrument image of the bank chunk.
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
    static int Mode(const std::vector<uint8_t>& image) {
        return static_cast<int>(N6GetMasked(image.data(), AllDataOfs::ModeMask, AllDataOfs::ModeMask + 4));
    }
    static int Page(const std::vector<uint8_t>& image, int mode) {
        const std::size_t mask = AllDataOfs::ModeBlock + (mode == 0   ? ModeBlockOfs::CombiPageMask
                                                          : mode == 1 ? ModeBlockOfs::MultiPageMask
                                                                      : ModeBlockOfs::ProgPageMask);
        return static_cast<int>(N6GetMasked(image.data(), mask, mask + 4));
    }

    Display* m_pDisplay = nullptr;
    Window m_parent = 0;
    n6host::VstHost m_host;
};

TEST_F(LayersX11Test, ClickingATabChangesThePage) {
    std::vector<uint8_t> image = Image();
    int mode = Mode(image);
    if (mode == 3) {
        N6PutMasked(image.data(), AllDataOfs::ModeMask, AllDataOfs::ModeMask + 4, kN6ImageMask, 2);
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
    N6PutMasked(image.data(), AllDataOfs::ModeMask, AllDataOfs::ModeMask + 4, kN6ImageMask, 3);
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

TEST_F(LayersX11Test, DraggingStripThreesPanKnobChangesTheTracksPan) {
    std::vector<uint8_t> image = Image();
    // Combination mode, Main page.
    N6PutMasked(image.data(), AllDataOfs::ModeMask, AllDataOfs::ModeMask + 4, kN6ImageMask, 0);
    Load(image);
    ASSERT_EQ(Mode(Image()), 0);
    const std::size_t pan = AllDataOfs::ModeBlock + ModeBlockOfs::CombiRecord + CombiOfs::Timbre(3) + TimbreOfs::Pan;
    const uint8_t before = Image()[pan];
    namespace G = N6TrackStripGeometry;
    const int x = G::kLeft + G::kPanKnob.x + static_cast<int>(G::kPanDialX);
    const int y = kN6UpperHeight + G::kTop + 3 * G::kHeight + G::kPanKnob.y + static_cast<int>(G::kPanDialY);
    XTestFakeMotionEvent(m_pDisplay, DefaultScreen(m_pDisplay), x, y, CurrentTime);
    XTestFakeButtonEvent(m_pDisplay, 1, True, CurrentTime);
    XSync(m_pDisplay, False);
    Idle(5);
    // Upward in small steps, as a hand moves.
    for (int d = 1; d <= 30; ++d) {
        XTestFakeMotionEvent(m_pDisplay, DefaultScreen(m_pDisplay), x, y - d * (before > 50 ? -1 : 1), CurrentTime);
        XSync(m_pDisplay, False);
        Idle(1);
    }
    XTestFakeButtonEvent(m_pDisplay, 1, False, CurrentTime);
    XSync(m_pDisplay, False);
    Idle(10);
    EXPECT_NE(Image()[pan], before);
}

}  // namespace
