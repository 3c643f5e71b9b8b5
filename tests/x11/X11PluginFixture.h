// The fixture of the X11 tests that drive the real plug-in: the test's
// display, the plug-in loaded as n6vx-host loads it, its editor opened in a
// window of the test's own at the screen's origin, the instrument's state
// read and restored through the bank chunk a host saves, and blocks rendered
// as a host renders them. Each test calls the pieces in the order its story
// needs; TearDown undoes whatever was done.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/data/CN6AllDataCodec.h"
#include "model/data/tagN6AllData.h"
#include "tests/support/OneMidiEvent.h"
#include "tests/support/TestEnv.h"
#include "tests/x11/X11ChildClient.h"
#include "tools/host/VstHost.h"

// Last: Xlib's macros clash with names of the test framework.
#include "tests/x11/X11Gestures.h"

namespace x11test {

class X11PluginFixture : public ::testing::Test {
protected:
    void TearDown() override {
        if (m_parent) m_host.Dispatch(vst::effEditClose);
        Suspend();
        m_host.Unload();
        if (m_parent) XDestroyWindow(m_pDisplay, m_parent);
        if (m_pDisplay) XCloseDisplay(m_pDisplay);
    }

    // The test's display and the plug-in, its editor still closed.
    void LoadPlugin() {
        m_pDisplay = OpenTestDisplay();
        ASSERT_NE(m_pDisplay, nullptr) << "the X11 tests run under Xvfb";
        std::string error;
        ASSERT_TRUE(m_host.Load(n6test::PluginPath(), &error)) << error;
    }
    // The same, for a host that renders at `rate` in blocks of `block`.
    void LoadPlugin(double rate, int block) {
        ASSERT_NO_FATAL_FAILURE(LoadPlugin());
        m_host.SetSampleRate(rate);
        m_host.SetBlockSize(block);
    }
    // The editor open in the test's window, given `idles` ticks to settle.
    void OpenEditor(int idles = 30) {
        m_parent = OpenEditorWindow(m_pDisplay, m_host);
        ASSERT_NE(m_parent, 0u) << "the editor opens in the test's window";
        SettleEditor(m_host, idles);
    }
    void OpenPluginEditor() {
        ASSERT_NO_FATAL_FAILURE(LoadPlugin());
        ASSERT_NO_FATAL_FAILURE(OpenEditor());
    }

    // The plug-in switched on, and processing when `start`; Suspend (or
    // TearDown) switches it off again.
    void Resume(bool start = true) {
        m_host.MainsChanged(true);
        m_bResumed = true;
        if (start) {
            m_host.StartProcess();
            m_bStarted = true;
        }
    }
    void Suspend() {
        if (m_bStarted) m_host.StopProcess();
        if (m_bResumed) m_host.MainsChanged(false);
        m_bStarted = m_bResumed = false;
    }

    void Idle(int times) { IdleEditor(m_host, times); }
    // The longest of `times` editor ticks a few milliseconds apart, as a
    // host's effEditIdle calls take them, in milliseconds.
    double LongestIdleMs(int times) {
        double longest = 0;
        for (int i = 0; i < times; ++i) {
            const auto start = std::chrono::steady_clock::now();
            m_host.Dispatch(vst::effEditIdle);
            longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return longest;
    }
    // The host shows or hides its window, and the editor ticks on `idles`
    // times.
    void ShowHost(bool shown, int idles = 10) {
        if (shown)
            XMapWindow(m_pDisplay, m_parent);
        else
            XUnmapWindow(m_pDisplay, m_parent);
        XSync(m_pDisplay, False);
        Idle(idles);
    }
    // Gestures at window coordinates (the parent lies at the screen's origin).
    void Click(int x, int y, int held = 10, int after = 20) { x11test::Click(m_pDisplay, m_host, x, y, held, after); }
    void Drag(int x, int y, int dx, int dy, int steps, int pressed = 5, int perStep = 1, int after = 10) {
        x11test::Drag(m_pDisplay, m_host, x, y, dx, dy, steps, pressed, perStep, after);
    }

    // Editor ticks, as a host goes on sending them while a second client
    // works a menu or a question that runs inside them, until the client
    // ends; its exit status.
    int IdleUntilChildEnds(pid_t child) {
        return TickUntilChildEnds(child, [this] { m_host.Dispatch(vst::effEditIdle); }, 3000, 5, 100);
    }

    // The whole-instrument image of the bank chunk.
    std::vector<uint8_t> Image() {
        std::vector<uint8_t> chunk, image(AllDataOfs::Size);
        EXPECT_TRUE(m_host.GetChunk(false, &chunk));
        EXPECT_TRUE(CN6AllDataCodec::Decompress(chunk.data(), chunk.size(), image.data()));
        return image;
    }
    // An image given to the plug-in as a host restores its saved state, and
    // `idles` editor ticks for the editor to follow it.
    void Load(const std::vector<uint8_t>& image, int idles = 20) {
        std::vector<uint8_t> chunk;
        ASSERT_TRUE(CN6AllDataCodec::Compress(image.data(), image.size(), &chunk));
        ASSERT_TRUE(m_host.SetChunk(false, chunk));
        Idle(idles);
    }
    // The mode (0 Combination, 1 Multi, 2 Program, 3 Global) and a mode's
    // page in an image.
    static int Mode(const std::vector<uint8_t>& image) {
        return static_cast<int>(N6GetMasked(image.data(), AllDataOfs::ModeMask, AllDataOfs::ModeMask + 4));
    }
    static void SetMode(std::vector<uint8_t>& image, int mode) {
        N6PutMasked(image.data(), AllDataOfs::ModeMask, AllDataOfs::ModeMask + 4, kN6ImageMask,
                    static_cast<uint32_t>(mode));
    }
    static int Page(const std::vector<uint8_t>& image, int mode) {
        const std::size_t mask = PageMask(mode);
        return static_cast<int>(N6GetMasked(image.data(), mask, mask + 4));
    }
    static void SetPage(std::vector<uint8_t>& image, int mode, int page) {
        const std::size_t mask = PageMask(mode);
        N6PutMasked(image.data(), mask, mask + 4, kN6ImageMask, static_cast<uint32_t>(page));
    }

    // One MIDI message as the host hands it over.
    void Send(int status, int data1, int data2) {
        n6test::OneMidiEvent event(status, data1, data2);
        m_host.ProcessEvents(event.List());
    }
    // One block of `frames` rendered into cleared outputs, one buffer an
    // output.
    const std::vector<std::vector<float>>& RenderBlock(int frames) {
        const auto outputs = static_cast<std::size_t>(m_host.Effect()->numOutputs);
        if (m_aBlock.size() != outputs || m_aBlock[0].size() != static_cast<std::size_t>(frames)) {
            m_aBlock.assign(outputs, std::vector<float>(static_cast<std::size_t>(frames)));
            m_aOut.clear();
            for (auto& b : m_aBlock) m_aOut.push_back(b.data());
        }
        for (auto& b : m_aBlock) std::fill(b.begin(), b.end(), 0.0f);
        m_host.Process(nullptr, m_aOut.data(), frames);
        return m_aBlock;
    }

    Display* m_pDisplay = nullptr;
    Window m_parent = 0;
    n6host::VstHost m_host;

private:
    static std::size_t PageMask(int mode) {
        return AllDataOfs::ModeBlock + (mode == 0   ? ModeBlockOfs::CombiPageMask
                                        : mode == 1 ? ModeBlockOfs::MultiPageMask
                                                    : ModeBlockOfs::ProgPageMask);
    }

    bool m_bResumed = false, m_bStarted = false;
    std::vector<std::vector<float>> m_aBlock;
    std::vector<float*> m_aOut;
};

}  // namespace x11test
