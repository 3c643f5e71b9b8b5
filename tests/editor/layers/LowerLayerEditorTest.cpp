// The lower strip in the real plug-in's editor: a key pressed on the window
// reaches the model's MIDI input and lights at once; the model's report of
// it keeps it lit until the note ends. A key or the bend wheel still held
// when the editor closes or the window loses the press lets go as a
// release would.
#include <algorithm>
#include <string>

#include "editor/layers/CN6LayerManager.h"
#include "editor/layers/CN6LowerLayer.h"
#include "plugin/N6BitmapGeometry.h"
#include "plugin/N6KeyboardLayout.h"
#include "editor/layers/N6LowerLayerGeometry.h"
#include "tests/editor/layers/EditorHarness.h"
#include "toolkit/CWynHeadlessWindow.h"

namespace {

// Finds the note's row in the layout table, counted from the lowest key, and tests the row's bit
// mask (row[2]) in the state of the keyboard slice it names (row[0]). A note below
// kN6KeyboardLowestNote would index before the table.
bool KeyLit(CN6LowerLayer* lower, int note) {
    const int32_t* row = N6GetKeyboardLayout().keys[note - kN6KeyboardLowestNote];
    return (lower->GetKeyboard()->GetSliceState(row[0]) & static_cast<uint32_t>(row[2])) != 0;
}

TEST(LowerLayerEditor, APressedKeyLightsAtOnceAndPlaysAtTheBlock) {
    edtest::EditorHarness h;
    ASSERT_TRUE(h.Open());
    h.Tick();
    auto* lower = dynamic_cast<CN6LowerLayer*>(h.Manager()->GetLowerLayer());
    ASSERT_NE(lower, nullptr);
    // The point is in window coordinates, so y adds the heights of the two layers above the strip.
    // It lies 6 pixels in from the key's left edge and 8 above the keyboard's bottom.
    const int x = kN6KeyboardX + N6KeyboardKeyLeft(60 - kN6KeyboardLowestNote) + 6;
    const int y = kN6UpperHeight + kN6MiddleHeight + kN6KeyboardY + kN6KeyboardHeight - 8;
    h.Notifications().log.clear();
    h.Press(x, y);
    h.Pump();
    // No block has been processed since the press, so this light cannot come from the model's
    // report.
    EXPECT_TRUE(KeyLit(lower, 60)) << "held with the mouse: lit before the model hears of it";
    h.ProcessBlock();
    EXPECT_EQ(h.Notifications().With("noteon"), (std::vector<std::string>{"noteon 60 127"}));
    h.Tick();
    EXPECT_TRUE(KeyLit(lower, 60));
    h.Release(x, y);
    h.Pump();
    EXPECT_TRUE(KeyLit(lower, 60)) << "sounding until the model reports its end";
    h.ProcessBlock();
    EXPECT_EQ(h.Notifications().With("noteoff").size(), 1u);
    h.Tick();
    EXPECT_FALSE(KeyLit(lower, 60));
}

TEST(LowerLayerEditor, WhatIsHeldLetsGoWhenTheEditorClosesOrLosesThePress) {
    const int strip = kN6UpperHeight + kN6MiddleHeight;
    const int keyX = kN6KeyboardX + N6KeyboardKeyLeft(60 - kN6KeyboardLowestNote) + 6;
    const int keyY = strip + kN6KeyboardY + kN6KeyboardHeight - 8;
    const int wheelX = kN6LowerWheelRows[0].x + kN6WheelWidth / 2;
    const int wheelY = strip + kN6LowerWheelRows[0].y + kN6WheelHeight / 2;
    const struct {
        const char* name;
        bool wheel;  // else the key
        bool close;  // else the press is lost
    } cases[] = {
        {"a key, the editor closes", false, true},
        {"a key, the press lost", false, false},
        {"the bend wheel, the editor closes", true, true},
        {"the bend wheel, the press lost", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        edtest::EditorHarness h;
        ASSERT_TRUE(h.Open());
        h.Tick();
        if (c.wheel) {
            h.Press(wheelX, wheelY);
            // Fifteen moves of 2 pixels end 30 above the wheel's centre, to take the bend away
            // from the middle before it is let go.
            for (int dy = 2; dy <= 30; dy += 2) h.Move(wheelX, wheelY - dy, 0, true);
        } else {
            h.Press(keyX, keyY);
        }
        h.ProcessBlock();
        h.Tick();
        // The press has had its block by now; dropping its events leaves only what the letting go
        // causes.
        h.Notifications().log.clear();
        if (c.close) {
            h.Close();
        } else {
            WynHostEvent lost{};
            lost.kind = WynHostEventKind::kMouseCaptureLost;
            h.Window()->Inject(lost);
            h.Pump();
        }
        // The closed editor's case needs this block too: the plug-in runs on without its editor.
        h.ProcessBlock();
        if (c.wheel) {
            // back() needs a list that is not empty. Other bends may come first; only the last
            // must be the middle.
            ASSERT_FALSE(h.Notifications().With("bend").empty());
            EXPECT_EQ(h.Notifications().With("bend").back(), "bend 0 64") << "back in the middle";
        } else {
            // The whole list is compared, so a second noteoff fails as surely as none.
            EXPECT_EQ(h.Notifications().With("noteoff"), std::vector<std::string>{"noteoff 60 0"});
        }
        if (!c.close) {
            h.Tick();
            auto* lower = dynamic_cast<CN6LowerLayer*>(h.Manager()->GetLowerLayer());
            EXPECT_FALSE(KeyLit(lower, 60));
        }
    }
}

}  // namespace
