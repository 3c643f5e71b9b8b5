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
#include "model/data/CN6AllDataCodec.h"
#include "model/data/COMBI.h"
#include "model/data/TIMBRE.h"
#include "model/data/tagN6AllData.h"
#include "model/data/tagN6GlobalParam.h"
#include "plugin/N6BitmapGeometry.h"
#include "tests/support/TestEnv.h"
#include "tools/host/VstHost.h"

// Last: Xlib's macros clash with names of the test framework.
#include "tests/x11/X11Gestures.h"

namespace {

using namespace n6layout;

class LayersX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        m_pDisplay = x11test::OpenTestDisplay();
        ASSERT_NE(m_pDisplay, nullptr) << "the X11 tests run under Xvfb";
        std::string error;
        ASSERT_TRUE(m_host.Load(n6test::PluginPath(), &error)) << error;
        m_parent = x11test::OpenEditorWindow(m_pDisplay, m_host);
        ASSERT_NE(m_parent, 0u);
        Idle(30);
    }
    void TearDown() override {
        if (m_parent) m_host.Dispatch(vst::effEditClose);
        m_host.Unload();
        if (m_parent) XDestroyWindow(m_pDisplay, m_parent);
        if (m_pDisplay) XCloseDisplay(m_pDisplay);
    }
    void Idle(int times) { x11test::IdleEditor(m_host, times); }
    // A click at window coordinates (the parent lies at the screen's origin).
    void Click(int x, int y) { x11test::Click(m_pDisplay, m_host, x, y); }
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

// The share of a held note's energy on the right output, rendered through
// the plug-in as a host would: note on, a fifth of a second, note off, and
// its release rung out so the next note starts from silence.
double RightShareOfANote(n6host::VstHost& host) {
    constexpr int kBlock = 256;
    const int outputs = host.Effect()->numOutputs;
    std::vector<std::vector<float>> buffers(static_cast<std::size_t>(std::max(outputs, 2)), std::vector<float>(kBlock));
    std::vector<float*> out;
    for (auto& b : buffers) out.push_back(b.data());
    double left = 0, right = 0;
    const auto render = [&](bool count) {
        for (auto& b : buffers) std::fill(b.begin(), b.end(), 0.0f);
        host.Process(nullptr, out.data(), kBlock);
        if (!count) return;
        for (int i = 0; i < kBlock; ++i) {
            left += double(buffers[0][i]) * buffers[0][i];
            right += double(buffers[1][i]) * buffers[1][i];
        }
    };
    const auto send = [&](uint8_t status, uint8_t velocity) {
        vst::VstMidiEvent e{};
        e.type = vst::kVstMidiType;
        e.byteSize = sizeof e;
        e.midiData[0] = static_cast<char>(status);
        e.midiData[1] = 60;
        e.midiData[2] = static_cast<char>(velocity);
        vst::VstEvents events{};
        events.numEvents = 1;
        events.events[0] = reinterpret_cast<vst::VstEvent*>(&e);
        host.ProcessEvents(&events);
    };
    send(0x90, 100);
    for (int i = 0; i < 40; ++i) render(true);
    send(0x80, 0);
    for (int i = 0; i < 400; ++i) render(false);
    return left + right > 0 ? right / (left + right) : -1;
}

TEST_F(LayersX11Test, DraggingStripThreesPanKnobChangesTheTracksPanAndWhereItSounds) {
    std::vector<uint8_t> image = Image();
    // Combination mode with track 3 alone sounding, centred, on the main
    // outputs and dry, so that its pan alone places it.
    N6PutMasked(image.data(), AllDataOfs::ModeMask, AllDataOfs::ModeMask + 4, kN6ImageMask, 0);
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
    m_host.MainsChanged(true);
    m_host.StartProcess();
    const double centred = RightShareOfANote(m_host);
    ASSERT_GT(centred, 0.3) << "track 3 sounds on both sides";
    ASSERT_LT(centred, 0.7);

    // Upward from the dial's centre: to the right.
    namespace G = N6TrackStripGeometry;
    const int x = G::kLeft + G::kPanKnob.x + static_cast<int>(G::kPanDialX);
    const int y = kN6UpperHeight + G::kTop + 3 * G::kHeight + G::kPanKnob.y + static_cast<int>(G::kPanDialY);
    x11test::Drag(m_pDisplay, m_host, x, y, 0, -30, 30);
    EXPECT_GT(Image()[pan], 60);
    const double right = RightShareOfANote(m_host);
    EXPECT_GT(right, centred + 0.1) << "the note moved to the right";
    m_host.StopProcess();
    m_host.MainsChanged(false);
}

}  // namespace
