// The on-screen keyboard through the real plug-in, the X11 backend and
// XTest input: a click on a key is heard in the next rendered block, and a
// key still held when the editor closes, or when the host hides its window
// (which takes the press's grab away), falls silent and is drawn up again.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/N6BitmapGeometry.h"
#include "plugin/N6KeyboardLayout.h"

// Last: Xlib's macros clash with names of the test framework.
#include "tests/x11/X11PluginFixture.h"

namespace {

using LowerLayerX11Test = x11test::X11PluginFixture;

TEST_F(LowerLayerX11Test, AClickOnAKeySoundsInTheNextRenderedBlock) {
    const int block = 256;
    ASSERT_NO_FATAL_FAILURE(LoadPlugin(48000, block));
    ASSERT_NO_FATAL_FAILURE(OpenEditor());

    auto render = [&]() {
        float peak = 0.0f;
        for (const std::vector<float>& b : RenderBlock(block))
            for (float s : b) peak = std::max(peak, std::fabs(s));
        return peak;
    };
    Resume();
    for (int i = 0; i < 20; ++i) render();
    ASSERT_EQ(render(), 0.0f) << "silence before the click";

    // Middle C, low on its white key, pressed across a rendered block as a
    // hand's click is.
    const int key = 60 - kN6KeyboardLowestNote;
    const int x = kN6KeyboardX + N6KeyboardKeyLeft(key) + 6;
    const int y = kN6UpperHeight + kN6MiddleHeight + kN6KeyboardY + kN6KeyboardHeight - 8;
    x11test::MoveTo(m_pDisplay, x, y);
    x11test::Button(m_pDisplay, true);
    Idle(10);
    const float held = render();
    EXPECT_GT(held, 0.0005f);
    // Let go: the note ends (its release and the effects ring out).
    x11test::Button(m_pDisplay, false);
    Idle(10);
    float ringing = 0.0f;
    for (int i = 0; i < 400; ++i) ringing = render();
    EXPECT_LT(ringing, held / 4) << "the note dies away after the release";
}

TEST_F(LowerLayerX11Test, AKeyHeldWhenTheEditorGoesFallsSilent) {
    const int block = 256;
    ASSERT_NO_FATAL_FAILURE(LoadPlugin(48000, block));
    auto render = [&]() {
        float peak = 0.0f;
        for (const std::vector<float>& b : RenderBlock(block))
            for (float s : b) peak = std::max(peak, std::fabs(s));
        return peak;
    };
    const int key = 60 - kN6KeyboardLowestNote;
    const int x = kN6KeyboardX + N6KeyboardKeyLeft(key) + 6;
    const int y = kN6UpperHeight + kN6MiddleHeight + kN6KeyboardY + kN6KeyboardHeight - 8;
    auto pixel = [&]() {
        XImage* image = XGetImage(m_pDisplay, m_parent, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return 0ul;
        const unsigned long p = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return p;
    };
    const struct {
        const char* name;
        bool hide;  // else close
    } endings[] = {{"the editor closes", false}, {"the host hides its window", true}};
    Resume();
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        ASSERT_NO_FATAL_FAILURE(OpenEditor());
        for (int i = 0; i < 20; ++i) render();
        // A loaded server may show the first picture some ticks later.
        for (int i = 0; i < 200 && pixel() == 0; ++i) Idle(1);
        const unsigned long up = pixel();
        ASSERT_NE(up, 0ul) << "the keyboard is shown";
        x11test::MoveTo(m_pDisplay, x, y);
        x11test::Button(m_pDisplay, true);
        Idle(10);
        render();
        Idle(10);
        const float held = render();
        ASSERT_GT(held, 0.0005f);
        EXPECT_NE(pixel(), up) << "drawn pressed while held";
        if (ending.hide) {
            ShowHost(false);
            // The release goes nowhere near the editor.
            x11test::Button(m_pDisplay, false);
            Idle(10);
            ShowHost(true, 0);
        } else {
            m_host.Dispatch(vst::effEditClose);
            x11test::Button(m_pDisplay, false);
        }
        // Released as a hand's release would: the tail dies away.
        float level = held;
        for (int i = 0; i < 600 && level >= held / 10; ++i) level = render();
        EXPECT_LT(level, held / 10);
        if (ending.hide) {
            Idle(20);
            EXPECT_EQ(pixel(), up) << "drawn up when shown again";
            m_host.Dispatch(vst::effEditClose);
        }
        XDestroyWindow(m_pDisplay, m_parent);
        m_parent = 0;
    }
}

}  // namespace
