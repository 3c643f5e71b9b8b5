#include "toolkit/CWynVstEditor.h"

#include <gtest/gtest.h>

#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/CWynControl.h"
#include "toolkit/CWynKeyFocusListener.h"

namespace {

class CountingEditor : public CWynVstEditor {
public:
    CountingEditor() : CWynVstEditor(nullptr) { SetEditorRect(0, 0, 120, 80); }
    ~CountingEditor() override { close(); }
    void OnIdle() override { ++passes; }
    int passes = 0;
};

class EditorTest : public toolkittest::HeadlessTest {};

TEST_F(EditorTest, TimerFiresTenTicksAfterOpeningThenEveryTick) {
    CountingEditor editor;
    ASSERT_TRUE(editor.open(Parent()));
    EXPECT_TRUE(editor.IsIdleTimerInstalled());
    struct Step {
        uint64_t advanceMs;
        int passes;
    } steps[] = {{0, 0}, {100, 0}, {66, 0}, {1, 1}, {1, 1}, {16, 2}, {17, 3}, {0, 3}, {1000, 4}, {16, 4}, {1, 5}};
    for (const Step& s : steps) {
        toolkittest::FakeNow() += s.advanceMs;
        editor.idle();
        EXPECT_EQ(editor.passes, s.passes) << "at " << toolkittest::FakeNow();
    }
    editor.close();
    toolkittest::FakeNow() += 1000;
    editor.idle();
    EXPECT_EQ(editor.passes, 5);  // closed: no timer
}

TEST_F(EditorTest, WithoutSuperIdleEveryHostIdleIsAPass) {
    CountingEditor editor;
    editor.SetSuperIdle(false);
    ASSERT_TRUE(editor.open(Parent()));
    EXPECT_FALSE(editor.IsIdleTimerInstalled());
    editor.idle();
    editor.idle();
    EXPECT_EQ(editor.passes, 2);
}

TEST_F(EditorTest, OpenMakesAWindowOfTheEditorSizeAndCloseRemovesIt) {
    CountingEditor editor;
    vst::ERect* rect = nullptr;
    ASSERT_TRUE(editor.getRect(&rect));
    EXPECT_EQ(rect->right, 120);
    EXPECT_EQ(rect->bottom, 80);
    EXPECT_FALSE(editor.open(nullptr));
    ASSERT_TRUE(editor.open(Parent()));
    CWynHeadlessWindow* host = CWynHeadlessWindow::Latest();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetParent(), Parent());
    EXPECT_EQ(host->GetImage().GetWidth(), 120);
    EXPECT_EQ(host->GetImage().GetHeight(), 80);
    EXPECT_EQ(CWynMouse::GetRefCount(), 1);
    // Reopening without closing leaves one mouse service and one window.
    ASSERT_TRUE(editor.open(Parent()));
    EXPECT_EQ(CWynMouse::GetRefCount(), 1);
    editor.close();
    EXPECT_EQ(CWynHeadlessWindow::Latest(), nullptr);
    EXPECT_EQ(CWynMouse::GetInstance(), nullptr);
    EXPECT_FALSE(editor.isOpen());
}

TEST_F(EditorTest, NoBackendWindowMeansOpenFails) {
    CWynHeadlessWindow::Uninstall();  // X11, and no display in this test
    const char* display = getenv("DISPLAY");
    std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    CountingEditor editor;
    EXPECT_FALSE(editor.open(Parent()));
    EXPECT_FALSE(editor.isOpen());
    EXPECT_EQ(CWynMouse::GetInstance(), nullptr);
    if (display) setenv("DISPLAY", saved.c_str(), 1);
}

// A window whose creation fails in OnCreate (or throws) is no open editor:
// open reports false and nothing stays registered or made.
class FailingEditor : public CWynVstEditor {
public:
    explicit FailingEditor(bool throws) : CWynVstEditor(nullptr), m_bThrows(throws) {
        SetEditorRect(0, 0, 120, 80);
    }
    ~FailingEditor() override { close(); }
    bool OnCreate() override {
        if (m_bThrows) throw 0;
        return false;
    }

private:
    bool m_bThrows;
};

TEST_F(EditorTest, AFailingOnCreateMeansOpenFailsAndLeavesNothing) {
    for (bool throws : {false, true}) {
        SCOPED_TRACE(throws);
        FailingEditor editor(throws);
        EXPECT_FALSE(editor.open(Parent()));
        EXPECT_FALSE(editor.isOpen());
        EXPECT_FALSE(editor.IsWindowCreated());
        EXPECT_FALSE(editor.IsIdleTimerInstalled());
        EXPECT_EQ(CWynHeadlessWindow::Latest(), nullptr) << "no host window left";
        EXPECT_EQ(CWynMouse::GetInstance(), nullptr) << "no service left joined";
        editor.idle();  // a host idling on regardless finds nothing to do
    }
}

// An open editor whose window one logging layer covers.
class EditorWithLayerTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ASSERT_TRUE(editor.open(Parent()));
        layer.Make(&editor, 0, 0, 120, 80, 0xFF000000);
        host = CWynHeadlessWindow::Latest();
    }
    void TearDown() override {
        editor.RemoveLayer(&layer, false);
        editor.close();
        EditorTest::TearDown();
    }

    CountingEditor editor;
    std::vector<std::string> log;
    toolkittest::LogLayer layer{"l", &log};
    CWynHeadlessWindow* host = nullptr;
};

TEST_F(EditorWithLayerTest, HoverMovesReachTheLayersAndSleepReleasesTheCapture) {
    host->InjectMove(7, 9);
    editor.idle();
    EXPECT_EQ(log, (std::vector<std::string>{"l move 7,9"}));
    CWynMouse::GetInstance()->SetCapture(&layer);
    editor.sleep();
    EXPECT_EQ(CWynMouse::GetInstance()->GetCapture(), nullptr);
    EXPECT_FALSE(editor.setKnobMode(1));
    EXPECT_EQ(CWynControl::sm_iGlobalKnobMode, 1);
    CWynControl::sm_iGlobalKnobMode = 2;
}

}  // namespace

namespace {

// What the display says about the pointer and the keyboard focus, not what
// the last event said: the editor asks its window, the mouse service asks
// the window of the last event and has nothing to ask without one.
TEST_F(EditorTest, ActivityPointerAndPointComeFromTheDisplay) {
    CountingEditor editor;
    ASSERT_TRUE(editor.open(Parent()));
    CWynHeadlessWindow* host = CWynHeadlessWindow::Latest();
    ASSERT_NE(host, nullptr);
    CWynMouse* mouse = CWynMouse::GetInstance();
    ASSERT_NE(mouse, nullptr);
    tagWynPoint p{7, 7};
    EXPECT_FALSE(mouse->GetPoint(&p)) << "no window has had a mouse event yet";
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);

    host->SetScreenOrigin(300, 400);
    host->InjectMove(10, 20);
    editor.MacPumpEvents();
    const struct {
        const char* name;
        int pointerX, pointerY;
        bool over, focused;
    } cases[] = {
        {"over the editor, focused", 310, 420, true, true},
        {"over the editor, another window focused", 315, 425, true, false},
        {"over another window", 900, 100, false, true},
        {"moved without an event", 301, 401, false, false},
    };
    for (const auto& c : cases) {
        host->SetPointer(c.pointerX, c.pointerY, c.over);
        host->SetSystemFocus(c.focused);
        EXPECT_EQ(editor.IsMouseOnWindow(), c.over) << c.name;
        EXPECT_EQ(editor.IsWindowActive(), c.focused) << c.name;
        ASSERT_TRUE(mouse->GetPoint(&p)) << c.name;
        EXPECT_EQ(p.x, c.pointerX) << c.name;
        EXPECT_EQ(p.y, c.pointerY) << c.name;
    }
    // Focus events of the display reach the answer too.
    WynHostEvent focusIn{};
    focusIn.kind = WynHostEventKind::kFocusIn;
    host->Inject(focusIn);
    editor.MacPumpEvents();
    EXPECT_TRUE(editor.IsWindowActive());

    editor.close();
    CWynMouse::Initialize(false);
    EXPECT_FALSE(editor.IsWindowActive());
    EXPECT_FALSE(editor.IsMouseOnWindow());
    EXPECT_FALSE(CWynMouse::GetInstance()->GetPoint(&p)) << "the window is gone";
    EXPECT_EQ(p.x, 0);
    CWynMouse::Uninitialize();
}

}  // namespace

namespace {

// A key focus holder that may be typing text; what it heard of the focus.
class Holder : public CWynKeyFocusListener {
public:
    explicit Holder(bool typing) : m_bTyping(typing) {}
    bool OnWynKeyIsTyping(CWynKeyFocus*) override { return m_bTyping; }
    void OnWynKeyLostFocus(CWynKeyFocus*) override { lost = true; }
    bool lost = false;

private:
    bool m_bTyping;
};

// The keyboard is the host's but while text is typed: a holder that took it
// for other keys gives it back when the pointer leaves the editor.
TEST_F(EditorTest, ThePointerLeavingGivesTheKeyboardBackUnlessTextIsTyped) {
    for (bool typing : {false, true}) {
        SCOPED_TRACE(typing ? "typing" : "arrow keys");
        CountingEditor editor;
        ASSERT_TRUE(editor.open(Parent()));
        CWynHeadlessWindow* host = CWynHeadlessWindow::Latest();
        Holder holder(typing);
        ASSERT_TRUE(editor.SetFocus(&holder));
        ASSERT_TRUE(host->HasKeyboard());
        WynHostEvent leave{};
        leave.kind = WynHostEventKind::kMouseLeave;
        host->Inject(leave);
        editor.idle();
        EXPECT_EQ(host->HasKeyboard(), typing);
        EXPECT_EQ(editor.IsFocused(&holder), typing);
        EXPECT_EQ(holder.lost, !typing);
        editor.ReleaseFocus(&holder);
    }
}

// A press whose release will never come (the window stopped being viewable
// under it) ends like a release: the holder of the capture loses it.
TEST_F(EditorWithLayerTest, APressTheWindowLostEndsTheCapture) {
    host->InjectPress(10, 10);
    editor.idle();
    CWynMouse::GetInstance()->SetCapture(&layer);
    WynHostEvent lost{};
    lost.kind = WynHostEventKind::kMouseCaptureLost;
    host->Inject(lost);
    editor.idle();
    EXPECT_EQ(CWynMouse::GetInstance()->GetCapture(), nullptr);
    // Moves are hover again, not drags.
    log.clear();
    host->InjectMove(12, 14);
    editor.idle();
    EXPECT_EQ(log, (std::vector<std::string>{"l move 12,14"}));
}

}  // namespace
