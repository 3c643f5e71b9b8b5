// The master effect's type page through the real plug-in on a real X
// server: a stereo delay shown on the master-effect page, its time knob
// turned with XTest, the new time read back from the bank chunk and heard
// in the render.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "editor/fxpages/N6FxTypePageGeometry.h"
#include "model/data/CN6AllDataCodec.h"
#include "model/data/COMBI.h"
#include "model/data/INSERT_FX.h"
#include "model/data/TIMBRE.h"
#include "model/data/tagN6AllData.h"
#include "model/data/tagN6GlobalParam.h"
#include "plugin/N6BitmapGeometry.h"
#include "tests/support/OneMidiEvent.h"
#include "tests/support/TestEnv.h"
#include "tools/host/VstHost.h"

// Last: Xlib's macros clash with names of the test framework.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

namespace G = N6FxTypePageGeometry;

class FxTypeX11Test : public ::testing::Test {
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
        m_host.SetSampleRate(kRate);
        m_host.SetBlockSize(kBlock);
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
    // One second from a note on track 1 (held 0.3 s), both channels of the
    // first output pair.
    std::vector<float> Render() {
        const int outputs = m_host.Effect()->numOutputs;
        std::vector<std::vector<float>> buf(static_cast<size_t>(outputs), std::vector<float>(kBlock));
        std::vector<float*> out;
        for (auto& b : buf) out.push_back(b.data());
        std::vector<float> sound;
        m_host.MainsChanged(true);
        m_host.StartProcess();
        for (int block = 0; block < kRate / kBlock; ++block) {
            if (block == 0) {
                n6test::OneMidiEvent on(0x90, 60, 110);
                m_host.ProcessEvents(on.List());
            } else if (block == kRate / kBlock * 3 / 10) {
                n6test::OneMidiEvent off(0x80, 60, 0);
                m_host.ProcessEvents(off.List());
            }
            for (auto& b : buf) std::fill(b.begin(), b.end(), 0.0f);
            m_host.Process(nullptr, out.data(), kBlock);
            sound.insert(sound.end(), buf[0].begin(), buf[0].end());
            sound.insert(sound.end(), buf[1].begin(), buf[1].end());
        }
        m_host.StopProcess();
        m_host.MainsChanged(false);
        return sound;
    }
    static double Difference(const std::vector<float>& a, const std::vector<float>& b) {
        double d = 0.0;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) d += std::fabs(a[i] - b[i]);
        return d;
    }

    static constexpr int kRate = 44100, kBlock = 441;
    Display* m_pDisplay = nullptr;
    Window m_parent = 0;
    n6host::VstHost m_host;
};

TEST_F(FxTypeX11Test, TurningTheMasterDelaysTimeKnobChangesTheTimeAndTheSound) {
    // Combination mode on the master-effect page: effect 1 a stereo delay
    // of 100 ms on both sides, fully wet, effect 2 off; track 1 alone on
    // channel 1, sending all of itself to the effects.
    std::vector<uint8_t> image = Image();
    N6PutMasked(image.data(), AllDataOfs::ModeMask, AllDataOfs::ModeMask + 4, kN6ImageMask, 0);
    const std::size_t page = AllDataOfs::ModeBlock + ModeBlockOfs::CombiPageMask;
    N6PutMasked(image.data(), page, page + 4, kN6ImageMask, 3);
    image[AllDataOfs::ModeBlock + ModeBlockOfs::CombiSel + CurCombiOfs::MFxNum] = 0;
    image[AllDataOfs::Global + GlobalOfs::MasterFxOnOff] = 0;
    const std::size_t combi = AllDataOfs::ModeBlock + ModeBlockOfs::CombiRecord;
    uint8_t* fx = image.data() + combi + CombiOfs::MasterFx;
    fx[FxOfs::Fx1No] = 10;
    fx[FxOfs::Fx2No] = 0;
    fx[FxOfs::Fx1Balance] = 100;
    fx[FxOfs::Switch] = 3;
    const uint8_t params[8] = {100, 0, 0, 0, 100, 0, 0, 0};
    std::copy(params, params + 8, fx + FxOfs::Fx1Param);
    for (int t = 0; t < 8; ++t) {
        uint8_t* timbre = image.data() + combi + CombiOfs::Timbre(t);
        timbre[TimbreOfs::MidiCh] = t == 0 ? 0 : (1u << 4);
        timbre[TimbreOfs::Send1] = 99;
        timbre[TimbreOfs::Send2] = 99;
        timbre[TimbreOfs::Level] = 99;
    }
    Load(image);
    const auto time = [&] {
        const std::vector<uint8_t> now = Image();
        const uint8_t* f = now.data() + combi + CombiOfs::MasterFx + FxOfs::Fx1Param;
        return f[0] | (f[1] << 8);
    };
    ASSERT_EQ(time(), 100);
    const std::vector<uint8_t> before = Image();
    const std::vector<float> first = Render();
    Load(before);
    const std::vector<float> again = Render();
    double peak = 0.0;
    for (float s : first) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    ASSERT_GT(peak, 0.001) << "the note sounds";
    const double noise = Difference(first, again);

    // The left time knob of the page, dragged up 40 pixels in small steps.
    const G::tagKnob& knob = G::kDelay[0];
    const int x = kN6LeftWidth + G::kOffsetX + knob.x + 17;
    const int y = kN6UpperHeight + G::kOffsetY + knob.y + 17;
    XTestFakeMotionEvent(m_pDisplay, DefaultScreen(m_pDisplay), x, y, CurrentTime);
    XTestFakeButtonEvent(m_pDisplay, 1, True, CurrentTime);
    XSync(m_pDisplay, False);
    Idle(5);
    for (int d = 1; d <= 40; ++d) {
        XTestFakeMotionEvent(m_pDisplay, DefaultScreen(m_pDisplay), x, y - d, CurrentTime);
        XSync(m_pDisplay, False);
        Idle(1);
    }
    XTestFakeButtonEvent(m_pDisplay, 1, False, CurrentTime);
    XSync(m_pDisplay, False);
    Idle(10);
    EXPECT_GT(time(), 100) << "the knob set a longer time";

    Load(Image());
    const std::vector<float> later = Render();
    EXPECT_GT(Difference(first, later), 10.0 * noise + 1.0) << "the echo moved";
}

}  // namespace
