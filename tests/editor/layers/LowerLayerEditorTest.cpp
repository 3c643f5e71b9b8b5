// The lower strip in the real plug-in's editor: a key pressed on the window
// reaches the model's MIDI input, and the model's report of it lights the
// key at the editor's next tick.
#include <algorithm>
#include <string>

#include "editor/layers/CN6LayerManager.h"
#include "editor/layers/CN6LowerLayer.h"
#include "plugin/N6BitmapGeometry.h"
#include "plugin/N6KeyboardLayout.h"
#include "tests/editor/layers/EditorHarness.h"

namespace {

bool KeyLit(CN6LowerLayer* lower, int note) {
    const int32_t* row = N6GetKeyboardLayout().keys[note - kN6KeyboardLowestNote];
    return (lower->GetKeyboard()->GetSliceState(row[0]) & static_cast<uint32_t>(row[2])) != 0;
}

TEST(LowerLayerEditor, APressedKeyPlaysAndLightsAtTheTickAfterTheBlock) {
    edtest::EditorHarness h;
    ASSERT_TRUE(h.Open());
    h.Tick();
    auto* lower = dynamic_cast<CN6LowerLayer*>(h.Manager()->GetLowerLayer());
    ASSERT_NE(lower, nullptr);
    const int x = kN6KeyboardX + N6KeyboardKeyLeft(60 - kN6KeyboardLowestNote) + 6;
    const int y = kN6UpperHeight + kN6MiddleHeight + kN6KeyboardY + kN6KeyboardHeight - 8;
    h.Notifications().log.clear();
    h.Press(x, y);
    h.Pump();
    EXPECT_FALSE(KeyLit(lower, 60));
    h.ProcessBlock();
    EXPECT_EQ(h.Notifications().With("noteon"), (std::vector<std::string>{"noteon 60 127"}));
    EXPECT_FALSE(KeyLit(lower, 60)) << "the report waits for the tick";
    h.Tick();
    EXPECT_TRUE(KeyLit(lower, 60));
    h.Release(x, y);
    h.Pump();
    h.ProcessBlock();
    EXPECT_EQ(h.Notifications().With("noteoff").size(), 1u);
    h.Tick();
    EXPECT_FALSE(KeyLit(lower, 60));
}

}  // namespace
