// The whole editor in each mode, headless over the real plug-in, against
// committed pictures (a change writes the new picture beside the old one).
#include <gtest/gtest.h>

#include <string>

#include "editor/layers/CN6LayerManager.h"
#include "plugin/CN6Host.h"
#include "tests/editor/layers/EditorHarness.h"
#include "toolkit/CWynBmp.h"

namespace {

struct ModeShot {
    int mode;
    const char* name;
};

TEST(EditorScreenshot, EveryModeMatchesItsPicture) {
    for (const ModeShot& shot : {ModeShot{0, "combination"}, ModeShot{1, "multi"}, ModeShot{2, "program"},
                                 ModeShot{3, "global"}}) {
        SCOPED_TRACE(shot.name);
        edtest::EditorHarness h;
        ASSERT_TRUE(h.Open(shot.mode));
        h.Tick(3);
        EXPECT_EQ(h.Model()->GetMode(), shot.mode);
        const CWynBmp& image = h.Image();
        ASSERT_GT(image.GetWidth(), 0);
        EXPECT_TRUE(h.MatchesReference(std::string("tests/editor/layers/reference/editor-") + shot.name + ".png"));
    }
}

}  // namespace
