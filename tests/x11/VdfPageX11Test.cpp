// The filter page through the real plug-in on a real X server: dragging the
// VDF 1 cutoff knob on page 6 with XTest changes the program's cutoff in
// the bank chunk, and the rendered note gets brighter (its spectral
// centroid rises) as the cutoff opens.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "editor/pages/N6FilterAmpGeometry.h"
#include "model/data/CN6AllDataCodec.h"
#include "model/data/PROG.h"
#include "model/data/PROG_MODE.h"
#include "model/data/TIMBRE.h"
#include "model/data/tagN6AllData.h"
#include "plugin/N6BitmapGeometry.h"
#include "tests/support/OneMidiEvent.h"
#include "tests/support/TestEnv.h"
#include "tools/host/VstHost.h"

// Last: Xlib's macros clash with names of the test framework.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

namespace G = N6FilterAmpGeometry;

constexpr int kRate = 44100, kBlock = 256;
constexpr std::size_t kCutoffByte = AllDataOfs::ModeBlock + ModeBlockOfs::ProgModeRecord + ProgModeOfs::Prog +
                                    ProgOfs::Osc(0, ProgOscOfs::VdfCutoff);

class VdfPageX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        ASSERT_TRUE(display && *display) << "the X11 tests run under Xvfb";
        m_pDisplay = XOpenDisplay(nullptr);
        ASSERT_NE(m_pDisplay, nullptr);
        std::string error;
        ASSERT_TRUE(m_host.Load(n6test::PluginPath(), &error)) << error;
        m_host.SetSampleRate(kRate);
        m_host.SetBlockSize(kBlock);
        m_host.MainsChanged(true);
        int width = 0, height = 0;
        ASSERT_TRUE(m_host.EditorRect(&width, &height));
        m_parent = XCreateSimpleWindow(m_pDisplay, DefaultRootWindow(m_pDisplay), 0, 0, width, height, 0, 0,
                                       WhitePixel(m_pDisplay, 0));
        XMapWindow(m_pDisplay, m_parent);
        XSync(m_pDisplay, False);
        // Program mode, page 6.
        std::vector<uint8_t> image = Image();
        N6PutMasked(image.data(), AllDataOfs::ModeMask, AllDataOfs::ModeMask + 4, kN6ImageMask, 2);
        const std::size_t page = AllDataOfs::ModeBlock + ModeBlockOfs::ProgPageMask;
        N6PutMasked(image.data(), page, page + 4, kN6ImageMask, 6);
        // The program's part switched on, whatever the saved state had.
        image[AllDataOfs::ModeBlock + ModeBlockOfs::ProgModeRecord + ProgModeOfs::Timbre + TimbreOfs::MidiCh] &=
            static_cast<uint8_t>(~(1u << TimbreOfs::OffBit));
        Load(image);
        ASSERT_EQ(m_host.Dispatch(vst::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(m_parent))), 1);
        Idle(30);
    }
    void TearDown() override {
        m_host.Dispatch(vst::effEditClose);
        m_host.MainsChanged(false);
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
    int Cutoff() { return Image()[kCutoffByte]; }
    // A vertical drag on the cutoff knob by XTest: pixels up open it.
    void DragCutoff(int pixelsUp) {
        const G::tagKnob& k = G::Vdf::kKnobs[0];
        const int x = kN6LeftWidth + G::Vdf::kLeft[0] + k.x + 17;
        const int y = kN6UpperHeight + G::Vdf::kTop + k.y + 17;
        const int screen = DefaultScreen(m_pDisplay);
        XTestFakeMotionEvent(m_pDisplay, screen, x, y, CurrentTime);
        XTestFakeButtonEvent(m_pDisplay, 1, True, CurrentTime);
        XSync(m_pDisplay, False);
        Idle(2);
        const int steps = std::abs(pixelsUp) / 4;
        for (int i = 1; i <= steps; ++i) {
            XTestFakeMotionEvent(m_pDisplay, screen, x, y - (pixelsUp > 0 ? 4 : -4) * i, CurrentTime);
            XSync(m_pDisplay, False);
            Idle(1);
        }
        XTestFakeButtonEvent(m_pDisplay, 1, False, CurrentTime);
        XSync(m_pDisplay, False);
        Idle(10);
    }
    // A held note C5 on every channel (the program hears one), rendered,
    // and the spectral centroid of its middle part.
    double Centroid() {
        std::vector<float> left(kBlock), right(kBlock), a(kBlock), b(kBlock);
        float* outs[4] = {left.data(), right.data(), a.data(), b.data()};
        std::vector<float> mono;
        for (int ch = 0; ch < 16; ++ch) {
            n6test::OneMidiEvent on(0x90 | ch, 72, 127);
            m_host.Dispatch(vst::effProcessEvents, 0, 0, on.List());
        }
        for (int n = 0; n < kRate / kBlock; ++n) {  // one second
            m_host.Process(nullptr, outs, kBlock);
            for (int i = 0; i < kBlock; ++i) mono.push_back(left[i] + right[i]);
        }
        for (int ch = 0; ch < 16; ++ch) {
            n6test::OneMidiEvent off(0x80 | ch, 72, 0);
            m_host.Dispatch(vst::effProcessEvents, 0, 0, off.List());
        }
        for (int n = 0; n < kRate / kBlock; ++n) m_host.Process(nullptr, outs, kBlock);  // the release dies away
        // Hann-windowed DFT of 2048 samples from 50 ms on, where the note is brightest.
        constexpr int kN = 2048;
        const std::size_t start = kRate / 20;
        double energy = 0, weighted = 0;
        for (int k = 1; k < kN / 2; ++k) {
            double re = 0, im = 0;
            for (int i = 0; i < kN; ++i) {
                const double w = 0.5 - 0.5 * std::cos(2 * M_PI * i / (kN - 1));
                const double s = mono[start + i] * w;
                re += s * std::cos(2 * M_PI * k * i / kN);
                im -= s * std::sin(2 * M_PI * k * i / kN);
            }
            const double m = re * re + im * im;
            energy += m;
            weighted += m * k * kRate / kN;
        }
        EXPECT_GT(energy, 1e-6) << "the note sounds";
        return energy > 0 ? weighted / energy : 0;
    }

    Display* m_pDisplay = nullptr;
    Window m_parent = 0;
    n6host::VstHost m_host;
};

TEST_F(VdfPageX11Test, DraggingTheCutoffKnobChangesTheProgramAndItsSound) {
    // Close the filter well down first, from wherever the program had it.
    DragCutoff(-120);
    // A second press at once on the same spot would be a double click, which
    // opens typed entry: the pointer leaves and a while passes first.
    XTestFakeMotionEvent(m_pDisplay, DefaultScreen(m_pDisplay), 5, 5, CurrentTime);
    XSync(m_pDisplay, False);
    Idle(200);
    const int closed = Cutoff();
    ASSERT_LE(closed, 40) << "the drag down closed the cutoff";
    const double dark = Centroid();
    DragCutoff(160);
    const int open = Cutoff();
    EXPECT_GE(open, closed + 90) << "the drag up opened it, in the chunk";
    const double bright = Centroid();
    EXPECT_GT(bright, dark * 1.2) << "centroid " << dark << " Hz then " << bright << " Hz";
}

}  // namespace
