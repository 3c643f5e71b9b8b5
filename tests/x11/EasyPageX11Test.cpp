// The Easy page through the real plug-in on a real X server: dragging the
// filter graph's point with XTest changes oscillator 1's cutoff in the bank
// chunk, and a held note rendered before and after the drag sounds brighter
// or darker with it (its spectral centroid moves the same way).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "editor/pages/N6EasyPageGeometry.h"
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
#include <X11/extensions/XTest.h>

namespace {

namespace G = N6EasyPageGeometry;

class EasyPageX11Test : public ::testing::Test {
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
        m_host.StartProcess();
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
        m_host.StopProcess();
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
    static const PROG& Program(const std::vector<uint8_t>& image) {
        return ProgModeProg(*reinterpret_cast<const PROG_MODE*>(image.data() + AllDataOfs::ModeBlock + ModeBlockOfs::ProgModeRecord));
    }
    // Oscillator 1's cutoff as the program mode's program holds it.
    int Cutoff() {
        const std::vector<uint8_t> image = Image();
        return Program(image).b[ProgOfs::Osc(0, ProgOscOfs::VdfCutoff)];
    }
    // A held middle C: the spectral centroid (Hz) of its sustained part.
    double Centroid() {
        const int outputs = m_host.Effect()->numOutputs;
        std::vector<std::vector<float>> buf(static_cast<size_t>(outputs), std::vector<float>(kBlock));
        std::vector<float*> out;
        for (auto& b : buf) out.push_back(b.data());
        std::vector<float> mono;
        // On every channel: the program mode's part listens on the global one.
        for (int ch = 0; ch < 16; ++ch) {
            n6test::OneMidiEvent on(0x90 | ch, 60, 100);
            m_host.ProcessEvents(on.List());
        }
        for (int i = 0; i < kRate / kBlock; ++i) {
            for (auto& b : buf) std::fill(b.begin(), b.end(), 0.0f);
            m_host.Process(nullptr, out.data(), kBlock);
            for (int s = 0; s < kBlock; ++s) mono.push_back(buf[0][static_cast<size_t>(s)] + buf[1][static_cast<size_t>(s)]);
        }
        for (int ch = 0; ch < 16; ++ch) {
            n6test::OneMidiEvent off(0x80 | ch, 60, 0);
            m_host.ProcessEvents(off.List());
        }
        for (int i = 0; i < kRate / kBlock; ++i) {
            for (auto& b : buf) std::fill(b.begin(), b.end(), 0.0f);
            m_host.Process(nullptr, out.data(), kBlock);
        }
        // The last 2048 samples of the held second, Hann-windowed.
        const int n = 2048;
        const std::size_t start = mono.size() - n;
        double weighted = 0, total = 0;
        for (int k = 1; k < n / 2; ++k) {
            double re = 0, im = 0;
            for (int t = 0; t < n; ++t) {
                const double w = 0.5 - 0.5 * std::cos(2 * M_PI * t / (n - 1));
                const double x = mono[start + static_cast<std::size_t>(t)] * w;
                re += x * std::cos(2 * M_PI * k * t / n);
                im -= x * std::sin(2 * M_PI * k * t / n);
            }
            const double mag = std::sqrt(re * re + im * im);
            weighted += mag * k * kRate / n;
            total += mag;
        }
        return total > 0 ? weighted / total : 0;
    }
    void Move(int x, int y) {
        XTestFakeMotionEvent(m_pDisplay, DefaultScreen(m_pDisplay), x, y, CurrentTime);
        XSync(m_pDisplay, False);
        Idle(1);
    }

    static constexpr int kRate = 44100, kBlock = 441;
    Display* m_pDisplay = nullptr;
    Window m_parent = 0;
    n6host::VstHost m_host;
};

TEST_F(EasyPageX11Test, DraggingTheFilterPointChangesTheCutoffAndTheSound) {
    // Program mode on the Easy page.
    std::vector<uint8_t> image = Image();
    N6PutMasked(image.data(), AllDataOfs::ModeMask, AllDataOfs::ModeMask + 4, kN6ImageMask, 2);
    const std::size_t page = AllDataOfs::ModeBlock + ModeBlockOfs::ProgPageMask;
    N6PutMasked(image.data(), page, page + 4, kN6ImageMask, 4);
    // Its part plays its program.
    PROG_MODE& record = *reinterpret_cast<PROG_MODE*>(image.data() + AllDataOfs::ModeBlock + ModeBlockOfs::ProgModeRecord);
    SetTimbreOff(ProgModeTimbre(record), false);
    Load(image);
    Idle(20);

    const int before = Cutoff();
    const double brightBefore = Centroid();
    ASSERT_GT(brightBefore, 0.0) << "the note sounds";
    // The point of oscillator 1: x from the cutoff (value x 2 of 198 across
    // the graph less the handle), y from a resonance of 0 (value 99).
    const int handle = 7, w = G::kFilterGraph.width - handle, h = G::kFilterGraph.height - handle;
    const int px = handle / 2 + before * 2 * w / 198, py = handle / 2 + h - 99 * h / 198;
    const int x = kN6LeftWidth + G::kLeft + G::kFilterGraph.x + px;
    const int y = kN6UpperHeight + G::kTop + G::kFilterGraph.y + py;
    const int direction = before > 50 ? -1 : 1;
    Move(x, y);
    XTestFakeButtonEvent(m_pDisplay, 1, True, CurrentTime);
    XSync(m_pDisplay, False);
    Idle(5);
    for (int d = 1; d <= 40; ++d) Move(x + direction * d, y);
    XTestFakeButtonEvent(m_pDisplay, 1, False, CurrentTime);
    XSync(m_pDisplay, False);
    Idle(10);

    const int after = Cutoff();
    EXPECT_EQ(after > before ? 1 : -1, direction) << before << " -> " << after;
    EXPECT_GE(std::abs(after - before), 10) << before << " -> " << after;
    const double brightAfter = Centroid();
    RecordProperty("cutoff", std::to_string(before) + " -> " + std::to_string(after) + ", centroid " + std::to_string(brightBefore) + " -> " + std::to_string(brightAfter));
    EXPECT_EQ(brightAfter > brightBefore ? 1 : -1, direction) << brightBefore << " Hz -> " << brightAfter << " Hz";
}

}  // namespace
