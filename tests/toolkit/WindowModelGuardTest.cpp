// A window that names its model's lock: every input event and every idle
// tick works under it, a control draws outside it, and the modal loops a
// handler runs (a menu, a message box, a drag) let it go entirely, so the
// audio thread is never kept waiting by the user; the handler has it back
// when the loop ends.
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/CWynGuard.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/CWynControl.h"
#include "toolkit/CWynDrawContext.h"
#include "toolkit/CWynDragFlavor.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/CWynWindow.h"
#include "toolkit/WynMessageBox.h"

namespace {

CWynGuard g_model;
std::vector<std::string> g_seen;

// What the guard looks like from here: its depth on this thread, and, when
// this thread lets it be, whether another thread (the audio thread, say)
// takes it.
std::string Look(const char* where) {
    std::string state = "held";
    if (!g_model.IsHeldByCurrentThread()) {
        std::thread([] {
            g_model.Lock();
            g_model.Unlock();
        }).join();
        state = "free";
    }
    return std::string(where) + " depth " + std::to_string(g_model.GetDepth()) + " " + state;
}

uint32_t MenuTracker(tagWynSystemMenu*, CWynWindow*, int, int, int) {
    g_seen.push_back(Look("menu"));
    return 0;
}
long BoxProvider(const tagWynAlert&, CWynWindow*) {
    g_seen.push_back(Look("box"));
    return 1;
}
uint32_t DragTracker(CWynDragFlavor*, int, int) {
    g_seen.push_back(Look("drag"));
    return 0;
}

// A control whose press runs one modal loop and then redraws at once.
class ProbeControl : public CWynControl {
public:
    enum class Modal { kNone, kMenu, kBox, kDrag };
    Modal modal = Modal::kNone;

    bool OnWynMouseLButtonDown(CWynMouse*, int, int, int) override {
        g_seen.push_back(Look("press"));
        switch (modal) {
            case Modal::kMenu: {
                CWynPopupMenu menu;
                menu.Create(1);
                menu.InsertItem(0, 1, "One", 0);
                menu.TrackPopup(0, 0, nullptr, -1);
                break;
            }
            case Modal::kBox:
                WynMessageBox("text", "caption", 0, 0);
                break;
            case Modal::kDrag: {
                CWynDragFlavor list;
                list.Create(8, 8);
                list.AddData(1, "x", 1);
                list.TrackDrag(0, 0);
                break;
            }
            case Modal::kNone:
                break;
        }
        g_seen.push_back(Look("after"));
        SetDirty(true);
        Update(false, true);
        return true;
    }
    void Draw(CWynDrawContext*) override { g_seen.push_back(Look("draw")); }
};

class GuardedWindow : public CWynWindow {
public:
    void OnIdle() override { g_seen.push_back(Look("tick")); }
};

class WindowModelGuardTest : public toolkittest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        CWynMouse::Initialize(false);
        m_menus = CWynPopupMenu::SetTracker(MenuTracker);
        m_boxes = WynSetMessageBoxProvider(BoxProvider);
        m_drags = CWynDragFlavor::SetTracker(DragTracker);
        m_window.SetModelGuard(&g_model);
        ASSERT_TRUE(m_window.CreateWindow(Parent(), 100, 100));
        ASSERT_TRUE(m_layer.Create(0, 0, 100, 100, &m_window));
        m_layer.Show(false);
        ASSERT_TRUE(m_probe.Create({10, 10, 30, 30}, 1, 0));
        m_layer.AddControl(&m_probe, false);
        m_probe.Show(false);
        g_seen.clear();
    }
    void TearDown() override {
        m_layer.RemoveControl(&m_probe, false);
        m_window.DestroyWindow();
        CWynPopupMenu::SetTracker(m_menus);
        WynSetMessageBoxProvider(m_boxes);
        CWynDragFlavor::SetTracker(m_drags);
        CWynMouse::Uninitialize();
        HeadlessTest::TearDown();
    }
    GuardedWindow m_window;
    CWynWindowLayer m_layer;
    ProbeControl m_probe;
    CWynPopupMenu::Tracker m_menus = nullptr;
    WynMessageBoxProvider m_boxes = nullptr;
    CWynDragFlavor::Tracker m_drags = nullptr;
};

TEST_F(WindowModelGuardTest, EventsHoldTheGuardAndLetItGoForModalLoopsAndDrawing) {
    using Modal = ProbeControl::Modal;
    const struct Case {
        Modal modal;
        const char* loop;
    } cases[] = {{Modal::kNone, nullptr}, {Modal::kMenu, "menu"}, {Modal::kBox, "box"}, {Modal::kDrag, "drag"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop ? c.loop : "no modal loop");
        g_seen.clear();
        m_probe.modal = c.modal;
        CWynHeadlessWindow::Latest()->InjectPress(15, 15);
        m_window.MacPumpEvents();
        std::vector<std::string> expected{"press depth 1 held"};
        if (c.loop) expected.push_back(std::string(c.loop) + " depth 0 free");
        expected.insert(expected.end(), {"after depth 1 held", "draw depth 0 free"});
        EXPECT_EQ(g_seen, expected);
        EXPECT_FALSE(g_model.IsHeldByCurrentThread()) << "let go after the event";
        CWynHeadlessWindow::Latest()->InjectRelease(15, 15);
        m_window.MacPumpEvents();
    }
}

// An alert is made outside the guard and returns at once; its answer runs
// at the window's next tick, in a hold of the window's guard.
TEST_F(WindowModelGuardTest, AnAlertsAnswerRunsAtTheNextTickHoldingTheGuard) {
    {
        CWynGuard::UiHold hold(&g_model);
        WynMessageBoxForWindow("text", "caption", &m_window, 0, 0, [](long answer) {
            g_seen.push_back(Look("answer") + " " + std::to_string(answer));
        });
    }
    EXPECT_EQ(g_seen, (std::vector<std::string>{"box depth 0 free"}));
    g_seen.clear();
    m_window.Tick();
    EXPECT_EQ(g_seen, (std::vector<std::string>{"answer depth 1 held 1", "tick depth 1 held"}));
}

TEST_F(WindowModelGuardTest, ATickHoldsTheGuardAndAWindowWithoutOneHoldsNothing) {
    m_window.Tick();
    EXPECT_EQ(g_seen, (std::vector<std::string>{"tick depth 1 held"}));
    g_seen.clear();
    m_window.SetModelGuard(nullptr);
    m_window.Tick();
    EXPECT_EQ(g_seen, (std::vector<std::string>{"tick depth 0 free"}));
}

}  // namespace
