// The upper strip of the real plug-in on a real X server: a host loads the
// module, opens its editor in a window of the test's own, and XTest clicks a
// mode switch; the mode comes back in the host's chunk.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "editor/layers/N6UpperLayerGeometry.h"
#include "tests/plugin/ModelTestSupport.h"
#include "tests/plugin/SpineTestHost.h"
#include "tests/support/TestEnv.h"
#include "tools/host/VstHost.h"

// Last: Xlib's macros clash with names of the test framework.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

namespace G = N6UpperLayerGeometry;

class UpperLayerX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        ASSERT_TRUE(display && *display) << "the X11 tests run under Xvfb";
        m_pDisplay = XOpenDisplay(nullptr);
        ASSERT_NE(m_pDisplay, nullptr);
        spinetest::UseBundleResources();
    }
    void TearDown() override {
        if (m_parent) XDestroyWindow(m_pDisplay, m_parent);
        if (m_pDisplay) XCloseDisplay(m_pDisplay);
    }
    void Idle(n6host::VstHost& host, int times) {
        for (int i = 0; i < times; ++i) {
            host.Dispatch(vst::effEditIdle);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    void Click(int x, int y) {
        XTestFakeMotionEvent(m_pDisplay, DefaultScreen(m_pDisplay), x, y, CurrentTime);
        XTestFakeButtonEvent(m_pDisplay, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_pDisplay, 1, False, CurrentTime);
        XSync(m_pDisplay, False);
    }
    // The mode the plug-in's chunk carries, read back through a model.
    int ChunkMode(n6host::VstHost& host) {
        void* chunk = nullptr;
        const intptr_t size = host.Dispatch(vst::effGetChunk, 0, 0, &chunk);
        if (size <= 0 || !chunk) return -1;
        modeltest::TestOwner owner;
        auto model = std::make_unique<modeltest::TestModel>(&owner);
        if (!model->IsReady() || !model->SetChunk(chunk, static_cast<long>(size), false)) return -1;
        return model->GetMode();
    }

    Display* m_pDisplay = nullptr;
    Window m_parent = 0;
};

TEST_F(UpperLayerX11Test, ClickOnTheProgramSwitchChangesTheChunksMode) {
    n6host::VstHost host;
    std::string error;
    ASSERT_TRUE(host.Load(n6test::PluginPath(), &error)) << error;
    int width = 0, height = 0;
    ASSERT_TRUE(host.EditorRect(&width, &height));
    m_parent = XCreateSimpleWindow(m_pDisplay, DefaultRootWindow(m_pDisplay), 0, 0, width, height, 0, 0,
                                   WhitePixel(m_pDisplay, 0));
    XMapWindow(m_pDisplay, m_parent);
    XSync(m_pDisplay, False);
    ASSERT_EQ(host.Dispatch(vst::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(m_parent))), 1);
    Idle(host, 40);
    ASSERT_EQ(ChunkMode(host), 0);

    const tagN6UpperPlace& program = G::kModeSwitch[2];
    Click(program.x + 24, program.y + 10);
    Idle(host, 40);
    EXPECT_EQ(ChunkMode(host), 2);

    const tagN6UpperPlace& multi = G::kModeSwitch[1];
    Click(multi.x + 24, multi.y + 10);
    Idle(host, 40);
    EXPECT_EQ(ChunkMode(host), 1);

    host.Dispatch(vst::effEditClose);
    host.Unload();
}

}  // namespace
