// The upper strip of the real plug-in on a real X server: a host loads the
// module, opens its editor in a window of the test's own, and XTest clicks a
// mode switch; the mode comes back in the host's chunk.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "editor/layers/N6UpperLayerGeometry.h"
#include "tests/plugin/ModelTestSupport.h"
#include "tests/plugin/SpineTestHost.h"

// Last: Xlib's macros clash with names of the test framework.
#include "tests/x11/X11PluginFixture.h"

namespace {

namespace G = N6UpperLayerGeometry;

class UpperLayerX11Test : public x11test::X11PluginFixture {
protected:
    void SetUp() override {
        spinetest::UseBundleResources();
        ASSERT_NO_FATAL_FAILURE(LoadPlugin());
        ASSERT_NO_FATAL_FAILURE(OpenEditor(40));
    }
    // The mode the plug-in's chunk carries, read back through a model.
    int ChunkMode() {
        void* chunk = nullptr;
        const intptr_t size = m_host.Dispatch(vst::effGetChunk, 0, 0, &chunk);
        if (size <= 0 || !chunk) return -1;
        modeltest::TestOwner owner;
        auto model = std::make_unique<modeltest::TestModel>(&owner);
        if (!model->IsReady() || !model->SetChunk(chunk, static_cast<long>(size), false)) return -1;
        return model->GetMode();
    }
};

TEST_F(UpperLayerX11Test, ClickOnTheProgramSwitchChangesTheChunksMode) {
    ASSERT_EQ(ChunkMode(), 0);

    const tagN6UpperPlace& program = G::kModeSwitch[2];
    Click(program.x + 24, program.y + 10, 0, 40);
    EXPECT_EQ(ChunkMode(), 2);

    const tagN6UpperPlace& multi = G::kModeSwitch[1];
    Click(multi.x + 24, multi.y + 10, 0, 40);
    EXPECT_EQ(ChunkMode(), 1);
}

}  // namespace
