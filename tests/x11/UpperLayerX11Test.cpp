// The upper strip of the real plug-in on a real X server: a host loads the
// module, opens its editor in a window of the test's own, and XTest clicks a
// mode switch; the mode comes back in the host's chunk.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "editor/layers/N6UpperLayerGeometry.h"
#include "tests/plugin/ModelTestSupport.h"
#include "tests/plugin/SpineTestHost.h"
#include "tests/support/TestEnv.h"
#include "tools/host/VstHost.h"

// Last: Xlib's macros clash with names of the test framework.
#include "tests/x11/X11Gestures.h"

namespace {

namespace G = N6UpperLayerGeometry;

class UpperLayerX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        m_pDisplay = x11test::OpenTestDisplay();
        ASSERT_NE(m_pDisplay, nullptr) << "the X11 tests run under Xvfb";
        spinetest::UseBundleResources();
    }
    void TearDown() override {
        if (m_parent) XDestroyWindow(m_pDisplay, m_parent);
        if (m_pDisplay) XCloseDisplay(m_pDisplay);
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
    m_parent = x11test::OpenEditorWindow(m_pDisplay, host);
    ASSERT_NE(m_parent, 0u);
    x11test::IdleEditor(host, 40);
    ASSERT_EQ(ChunkMode(host), 0);

    const tagN6UpperPlace& program = G::kModeSwitch[2];
    x11test::Click(m_pDisplay, host, program.x + 24, program.y + 10, 0, 40);
    EXPECT_EQ(ChunkMode(host), 2);

    const tagN6UpperPlace& multi = G::kModeSwitch[1];
    x11test::Click(m_pDisplay, host, multi.x + 24, multi.y + 10, 0, 40);
    EXPECT_EQ(ChunkMode(host), 1);

    host.Dispatch(vst::effEditClose);
    host.Unload();
}

}  // namespace
