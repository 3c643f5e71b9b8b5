// The Osc page through the real plug-in on a real X server: an XTest drag
// on oscillator 1's level knob lowers the program's level in the bank
// chunk the host saves, and the same note renders quieter afterwards.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "editor/pages/N6OscPageGeometry.h"
#include "model/data/CN6AllDataCodec.h"
#include "model/data/PROG.h"
#include "model/data/PROG_MODE.h"
#include "model/data/TIMBRE.h"
#include "model/data/tagN6AllData.h"
#include "plugin/N6BitmapGeometry.h"
#include "tests/support/TestEnv.h"
#include "tools/host/VstHost.h"

// Last: Xlib's macros clash with names of the test framework.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

namespace O = N6OscPageGeometry;
constexpr int kBlock = 256;

class OscPageX11Test : public ::testing::Test {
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
        const int outputs = m_host.Effect()->numOutputs;
        m_aBuffers.assign(static_cast<size_t>(outputs), std::vector<float>(kBlock));
        for (auto& b : m_aBuffers) m_aOut.push_back(b.data());
        m_host.MainsChanged(true);
        m_host.StartProcess();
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
    static PROG_MODE& ProgMode(std::vector<uint8_t>& image) {
        return *reinterpret_cast<PROG_MODE*>(image.data() + AllDataOfs::ModeBlock + ModeBlockOfs::ProgModeRecord);
    }
    static int Level(std::vector<uint8_t> image) { return ProgVdaOscLevel(ProgModeProg(ProgMode(image)), 0); }

    // The mean square of a held note's first blocks.
    double NotePower() {
        Send(0x80, 60, 0);
        for (int i = 0; i < 200; ++i) Render();
        Send(0x90, 60, 100);
        double sum = 0;
        for (int i = 0; i < 40; ++i) sum += Render();
        Send(0x80, 60, 0);
        return sum / 40;
    }
    double Render() {
        for (auto& b : m_aBuffers) std::fill(b.begin(), b.end(), 0.0f);
        m_host.Process(nullptr, m_aOut.data(), kBlock);
        double sum = 0;
        for (auto& b : m_aBuffers)
            for (float s : b) sum += double(s) * s;
        return sum / kBlock;
    }
    void Send(int status, int note, int velocity) {
        vst::VstMidiEvent e{};
        e.type = vst::kVstMidiType;
        e.byteSize = sizeof e;
        e.midiData[0] = char(status);
        e.midiData[1] = char(note);
        e.midiData[2] = char(velocity);
        vst::VstEvents events{};
        events.numEvents = 1;
        events.events[0] = reinterpret_cast<vst::VstEvent*>(&e);
        m_host.ProcessEvents(&events);
    }

    Display* m_pDisplay = nullptr;
    Window m_parent = 0;
    n6host::VstHost m_host;
    std::vector<std::vector<float>> m_aBuffers;
    std::vector<float*> m_aOut;
};

TEST_F(OscPageX11Test, DraggingTheLevelKnobLowersTheLevelInTheChunkAndTheSound) {
    // Program mode on the Osc page, a playing single-oscillator program.
    std::vector<uint8_t> image = Image();
    N6PutMasked(image.data(), AllDataOfs::ModeMask, AllDataOfs::ModeMask + 4, kN6ImageMask, 2);
    const std::size_t page = AllDataOfs::ModeBlock + ModeBlockOfs::ProgPageMask;
    N6PutMasked(image.data(), page, page + 4, kN6ImageMask, 5);
    PROG_MODE& pm = ProgMode(image);
    SetTimbreOff(ProgModeTimbre(pm), false);
    SetProgOscMode(ProgModeProg(pm), 0);
    Load(image);
    const int before = Level(Image());
    ASSERT_GT(before, 20) << "a program that sounds";
    const double loud = NotePower();
    ASSERT_GT(loud, 0.0);

    // Down 40 pixels on oscillator 1's dial.
    const O::tagKnob& k = O::kBaseKnobs[0];
    const int x = kN6LeftWidth + O::kOsc1Page.left + k.x + 17;
    const int y = kN6UpperHeight + O::kOsc1Page.top + k.y + 4;
    XTestFakeMotionEvent(m_pDisplay, DefaultScreen(m_pDisplay), x, y, CurrentTime);
    XTestFakeButtonEvent(m_pDisplay, 1, True, CurrentTime);
    XSync(m_pDisplay, False);
    Idle(3);
    for (int d = 2; d <= 40; d += 2) {
        XTestFakeMotionEvent(m_pDisplay, DefaultScreen(m_pDisplay), x, y + d, CurrentTime);
        XSync(m_pDisplay, False);
        Idle(2);
    }
    XTestFakeButtonEvent(m_pDisplay, 1, False, CurrentTime);
    XSync(m_pDisplay, False);
    Idle(20);

    const int level = Level(Image());
    EXPECT_LT(level, before) << "the program's level in the saved chunk";
    const double quiet = NotePower();
    EXPECT_LT(quiet, loud * 0.9) << "level " << level << ": the note sounds quieter";
}

}  // namespace
