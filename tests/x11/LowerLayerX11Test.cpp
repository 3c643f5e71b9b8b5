// The on-screen keyboard through the real plug-in, the X11 backend and
// XTest input: a click on a key is heard in the next rendered block.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/N6BitmapGeometry.h"
#include "plugin/N6KeyboardLayout.h"
#include "tests/support/TestEnv.h"
#include "tools/host/VstHost.h"

// Last: Xlib's macros clash with names of the test framework.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

TEST(LowerLayerX11Test, AClickOnAKeySoundsInTheNextRenderedBlock) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "the X11 tests run under Xvfb";
    n6host::VstHost host;
    std::string error;
    ASSERT_TRUE(host.Load(n6test::PluginPath(), &error)) << error;
    const int block = 256;
    host.SetSampleRate(48000);
    host.SetBlockSize(block);
    int width = 0, height = 0;
    ASSERT_TRUE(host.EditorRect(&width, &height));
    const Window parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, width, height, 0, 0,
                                              WhitePixel(display, 0));
    XMapWindow(display, parent);
    XSync(display, False);
    ASSERT_EQ(host.Dispatch(vst::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(parent))), 1);
    auto idle = [&](int times) {
        for (int i = 0; i < times; ++i) {
            host.Dispatch(vst::effEditIdle);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    idle(30);

    const int outputs = host.Effect()->numOutputs;
    std::vector<std::vector<float>> buffers(static_cast<size_t>(outputs), std::vector<float>(block));
    std::vector<float*> out;
    for (auto& b : buffers) out.push_back(b.data());
    auto render = [&]() {
        float peak = 0.0f;
        for (auto& b : buffers) std::fill(b.begin(), b.end(), 0.0f);
        host.Process(nullptr, out.data(), block);
        for (auto& b : buffers)
            for (float s : b) peak = std::max(peak, std::fabs(s));
        return peak;
    };
    host.MainsChanged(true);
    host.StartProcess();
    for (int i = 0; i < 20; ++i) render();
    ASSERT_EQ(render(), 0.0f) << "silence before the click";

    // Middle C, low on its white key, pressed across a rendered block as a
    // hand's click is.
    const int key = 60 - kN6KeyboardLowestNote;
    const int x = kN6KeyboardX + N6KeyboardKeyLeft(key) + 6;
    const int y = kN6UpperHeight + kN6MiddleHeight + kN6KeyboardY + kN6KeyboardHeight - 8;
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    idle(10);
    const float held = render();
    EXPECT_GT(held, 0.0005f);
    // Let go: the note ends (its release and the effects ring out).
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    idle(10);
    float ringing = 0.0f;
    for (int i = 0; i < 400; ++i) ringing = render();
    EXPECT_LT(ringing, held / 4) << "the note dies away after the release";

    host.StopProcess();
    host.MainsChanged(false);
    host.Dispatch(vst::effEditClose);
    host.Unload();
    XDestroyWindow(display, parent);
    XCloseDisplay(display);
}

}  // namespace
