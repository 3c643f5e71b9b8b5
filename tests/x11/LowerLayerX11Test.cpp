// The on-screen keyboard through the real plug-in, the X11 backend and
// XTest input: a click on a key is heard in the next rendered block.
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

}  // namespace
