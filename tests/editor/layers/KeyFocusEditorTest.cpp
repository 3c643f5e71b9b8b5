// The key focus across a page rebuilt under it, through the real plug-in and
// editor (the harness): a knob holds the keyboard (its value being typed,
// or dragged for its arrow keys), the host takes the keyboard away, loads a
// bank (the page's controls are made anew at the next tick) and gives the
// keyboard back; the focus return and the keys that follow reach no control
// that is gone.
#include <gtest/gtest.h>

#include <vector>

#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/layers/CN6LayerManager.h"
#include "editor/layers/CN6RightLayer.h"
#include "plugin/CN6VstEditor.h"
#include "tests/editor/layers/EditorHarness.h"
#include "tests/support/EffectCalls.h"
#include "toolkit/CWynHeadlessWindow.h"
#include "toolkit/CWynKeyFocus.h"

namespace {

// The first knob the right layer shows.
CPaxCtrlKnob* ShownKnob(CWynWindowLayer* layer) {
    for (int i = 0; layer && i < layer->GetNumControls(); ++i) {
        auto* knob = dynamic_cast<CPaxCtrlKnob*>(layer->GetControlByIndex(i));
        if (knob && knob->IsShown() && knob->IsEnabled()) return knob;
    }
    return nullptr;
}

void SystemFocus(CWynHeadlessWindow* window, bool in) {
    WynHostEvent e{};
    e.kind = in ? WynHostEventKind::kFocusIn : WynHostEventKind::kFocusOut;
    window->Inject(e);
}

// The knob's centre in window coordinates.
void Centre(CWynWindowLayer* layer, CWynControl* c, int* x, int* y) {
    tagWynRect lr{}, cr{};
    layer->GetRect(&lr);
    c->GetRect(&cr);
    *x = lr.left + (cr.left + cr.right) / 2;
    *y = lr.top + (cr.top + cr.bottom) / 2;
}

TEST(KeyFocusEditor, APageRebuiltWhileTheHostHasTheKeyboardLeavesNoHolderBehind) {
    // A typed entry lets the keyboard go when the host takes it; a knob
    // dragged keeps it for its arrow keys until it is gone.
    const struct {
        const char* name;
        bool typed;
    } takers[] = {{"a knob's value being typed", true}, {"a knob dragged", false}};
    for (const auto& taker : takers) {
        SCOPED_TRACE(taker.name);
        edtest::EditorHarness h;
        ASSERT_TRUE(h.Open(2));
        h.Tick(3);
        std::vector<char> bank = n6test::SavedChunk(h.Effect(), false);
        ASSERT_FALSE(bank.empty());
        CN6RightLayer* right = h.Manager()->GetRightLayer();
        ASSERT_NE(right, nullptr);
        CPaxCtrlKnob* knob = ShownKnob(right);
        ASSERT_NE(knob, nullptr);
        int x = 0, y = 0;
        Centre(right, knob, &x, &y);
        if (taker.typed) {
            h.DoubleClick(x, y);
        } else {
            h.Move(x, y);
            h.Drag(x, y, x, y - 6, 3);
        }
        h.Tick();
        CWynKeyFocus* focus = h.Editor()->GetKeyFocus();
        ASSERT_EQ(focus->GetListener(), static_cast<CWynKeyFocusListener*>(knob));
        ASSERT_EQ(knob->IsEditing(), taker.typed);
        if (taker.typed) h.Type("1");

        // The user clicks into the host's window; the host loads a bank.
        SystemFocus(h.Window(), false);
        h.Tick();
        ASSERT_FALSE(focus->IsFocused());
        EXPECT_FALSE(knob->IsEditing()) << "an entry the keyboard left is dropped";
        const int rebuilds = right->GetRebuildCount();
        ASSERT_EQ(n6test::Dispatch(h.Effect(), vst::effSetChunk, 0, static_cast<intptr_t>(bank.size()), bank.data()), 1);
        h.Tick(3);
        ASSERT_GT(right->GetRebuildCount(), rebuilds) << "the page's controls were made anew";
        EXPECT_EQ(focus->GetListener(), nullptr) << "a control that is gone holds nothing";

        // Back in the editor: the focus return and keys reach nothing gone.
        SystemFocus(h.Window(), true);
        h.Key('5', 23);
        h.Key(30, 126);
        h.Key(13, 36);
        h.Tick(2);
        EXPECT_EQ(focus->GetListener(), nullptr);
        // The new page takes the keyboard as the first did.
        knob = ShownKnob(right);
        ASSERT_NE(knob, nullptr);
        Centre(right, knob, &x, &y);
        h.DoubleClick(x, y);
        h.Tick();
        EXPECT_EQ(focus->GetListener(), static_cast<CWynKeyFocusListener*>(knob));
        EXPECT_TRUE(knob->IsEditing());
    }
}

}  // namespace
