// Menus that open on a press, in the whole editor over the real plug-in:
// the menu's own grab takes the release of that press, so none comes to the
// editor's window. When the menu is over, so is the press: no control keeps
// the capture (the upper strip's switches took it after their menus), the
// window holds no button, and a move with no button is hover again (what
// the pointer passes shows its cursor) and no input the host's report of
// edits would have to check.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "editor/layers/CN6LayerManager.h"
#include "editor/layers/CN6LeftLayer.h"
#include "editor/layers/CN6RightLayer.h"
#include "editor/layers/N6LayerLayout.h"
#include "plugin/CN6VstEditor.h"
#include "tests/editor/layers/EditorHarness.h"
#include "toolkit/CWynControl.h"
#include "toolkit/CWynHeadlessWindow.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynWindowLayer.h"

namespace {

enum MenuLayer { kUpper, kLeft, kRight };

struct MenuSite {
    const char* name;
    int mode;
    MenuLayer layer;
    long kind;
    int sub;
    int button;
    const char* firstItem;  // of the menu that opens
};

// The centre of the first shown, enabled control of kind and sub on the
// layer, in window coordinates; false when there is none.
bool MenuSiteAt(edtest::EditorHarness& h, const MenuSite& s, int* x, int* y) {
    CN6LayerManager* m = h.Manager();
    CWynWindowLayer* layer = s.layer == kUpper ? static_cast<CWynWindowLayer*>(m->GetUpperLayer())
                             : s.layer == kLeft ? static_cast<CWynWindowLayer*>(m->GetLeftLayer())
                                                : static_cast<CWynWindowLayer*>(m->GetRightLayer());
    tagWynRect lr{};
    layer->GetRect(&lr);
    for (int i = 0; i < layer->GetNumControls(); ++i) {
        const CWynControl* c = layer->GetControlByIndex(i);
        if (!c->IsShown() || !c->IsEnabled() || c->GetId() != s.kind || c->GetSubId() != s.sub) continue;
        tagWynRect cr{};
        c->GetRect(&cr);
        *x = lr.left + (cr.left + cr.right) / 2;
        *y = lr.top + (cr.top + cr.bottom) / 2;
        return true;
    }
    return false;
}

TEST(MenuOnPressInTheEditor, ThePressIsOverWhenTheMenuIs) {
    using n6layout::Kind;
    const MenuSite sites[] = {
        {"the upper strip's File switch", 2, kUpper, Kind("dasw"), 0, 1, "Load"},
        {"the upper strip's Utility switch", 0, kUpper, Kind("dasw"), 2, 1, "Copy From Combi Mode..."},
        {"the logo", 1, kUpper, Kind("ghos"), 1, 1, "All Sound Off"},
        {"a strip's output", 1, kLeft, Kind("ghos"), 0, 1, "-"},
        {"a strip's utility switch", 0, kLeft, Kind("swit"), 3, 1, "Load"},
        {"the phrase switch", 2, kRight, Kind("swit"), 1, 1, "1. Intro Loop"},
        {"a Global setting", 3, kRight, Kind("ghos"), 3, 1, "8"},
        {"a knob's learn menu, by the right button", 2, kLeft, Kind("knob"), 2, 2, "Control Change"},
    };
    // The upper strip's bare background.
    constexpr int kRestX = 5, kRestY = 5;
    for (const MenuSite& s : sites) {
        SCOPED_TRACE(s.name);
        edtest::EditorHarness h;
        ASSERT_TRUE(h.Open(s.mode));
        h.Tick(3);
        int x = 0, y = 0;
        ASSERT_TRUE(MenuSiteAt(h, s, &x, &y));
        h.Move(kRestX, kRestY);
        h.Tick(2);
        const int restCursor = h.Window()->GetCursor();
        h.Move(x, y);
        h.Tick();
        // The press only: its release goes to the menu.
        h.AnswerMenu("");
        h.Press(x, y, 0, s.button);
        h.Tick(2);
        ASSERT_EQ(h.ShownMenus().size(), 1u);
        EXPECT_EQ(h.ShownMenus()[0].substr(0, h.ShownMenus()[0].find('|')), s.firstItem);
        EXPECT_EQ(CWynMouse::GetInstance()->GetCapture(), nullptr) << "a control keeps the capture";
        const uint64_t input = h.Editor()->GetInputEventCount();
        h.Move(kRestX, kRestY);
        h.Tick(2);
        EXPECT_EQ(h.Editor()->GetInputEventCount(), input) << "the window still holds a button";
        EXPECT_EQ(h.Window()->GetCursor(), restCursor) << "the hover stays with the control pressed";
    }
}

}  // namespace
