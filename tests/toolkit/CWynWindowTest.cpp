/*
 * Drives a toolkit window on a headless host and checks what it redraws, how it stacks its layers
 * and who receives its input. Drawing tests add rects or layers, flush or update, then read pixels
 * or rect lists. Input tests inject events into the host, call MacPumpEvents to deliver them, and
 * compare a text log that the layers and controls of one test share, so the order of entries is
 * the order of delivery. The mouse and drag services are process-wide: they are initialized before
 * use and uninitialized afterwards, or the next test would meet a leftover instance.
 */
#include "toolkit/CWynWindow.h"

#include <gtest/gtest.h>

#include "tests/support/TestEnv.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/CWynControl.h"
#include "toolkit/CWynDrag.h"
#include "toolkit/CWynOffscreenContext.h"

namespace {

using toolkittest::LogLayer;
using Log = std::vector<std::string>;

// Gives each test a fresh 200 by 100 window and a mouse service in the mode that does not grab the
// pointer. TearDown undoes SetUp in reverse, so the window goes while the mouse service still
// exists.
class WindowTest : public toolkittest::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        CWynMouse::Initialize(false);
        // A failed fatal assertion in SetUp makes gtest skip the test body, so the tests can use
        // m_window and m_host without checking them again.
        ASSERT_TRUE(m_window.CreateWindow(Parent(), 200, 100));
        // Latest() has to be asked right after CreateWindow: a test that creates another window
        // would get that one's host instead.
        m_host = CWynHeadlessWindow::Latest();
        ASSERT_NE(m_host, nullptr);
    }
    void TearDown() override {
        m_window.DestroyWindow();
        CWynMouse::Uninitialize();
        HeadlessTest::TearDown();
    }
    CWynWindow m_window;
    // Borrowed, not owned: the fixture never deletes it, and it is of use only until
    // DestroyWindow.
    CWynHeadlessWindow* m_host = nullptr;
};

// Rects are added in the order of the first list; the second list is compared index by index, so
// the slot a rect ends up in matters as well as its bounds.
struct RectListCase {
    std::vector<tagWynRect> add;
    std::vector<tagWynRect> expected;
};

bool Same(const tagWynRect& a, const tagWynRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(WindowTest, RectListKeepsOnlyTheFirstDecidingEntry) {
    // A rect inside a stored one is dropped, and one that covers stored ones takes their place. In
    // the second case {0,0,10,10} covers {2,2,5,5} and takes slot 0, while {20,20,30,30} stays in
    // slot 1. In the third the rects only overlap, so both stay. In the fourth {3,3,4,4} lies
    // within the first rect, and the last covers everything, leaving one entry.
    const RectListCase cases[] = {
        {{{0, 0, 10, 10}, {2, 2, 5, 5}}, {{0, 0, 10, 10}}},
        {{{2, 2, 5, 5}, {20, 20, 30, 30}, {0, 0, 10, 10}}, {{0, 0, 10, 10}, {20, 20, 30, 30}}},
        {{{0, 0, 10, 10}, {5, 5, 15, 15}}, {{0, 0, 10, 10}, {5, 5, 15, 15}}},
        {{{2, 2, 5, 5}, {3, 3, 4, 4}, {0, 0, 40, 40}}, {{0, 0, 40, 40}}},
    };
    // The list is checked under method 1; the union test below leaves the method as the window was
    // created with it.
    m_window.SetUpdateMethod(1);
    for (const RectListCase& c : cases) {
        // Empties the list left by the case before, since the window is shared by the whole loop.
        m_window.FlushUpdateRect();
        for (const tagWynRect& r : c.add) m_window.AddUpdateRect(&r);
        const auto& rects = m_window.GetUpdateRects();
        ASSERT_EQ(rects.size(), c.expected.size());
        for (size_t i = 0; i < rects.size(); ++i) EXPECT_TRUE(Same(rects[i], c.expected[i])) << i;
    }
    m_window.FlushUpdateRect();
    EXPECT_TRUE(m_window.GetUpdateRects().empty());
    m_window.SetUpdateMethod(7);  // ignored
    EXPECT_EQ(m_window.GetUpdateMethod(), 1);
}

TEST_F(WindowTest, UnionRectReplacesAZeroWidthRect) {
    // thin has left equal to right, so it covers no area. Were it merged with r, the union would
    // be {5,5,20,50}; the test expects exactly r.
    tagWynRect thin{5, 5, 5, 50}, r{10, 10, 20, 20}, s{30, 0, 40, 5};
    m_window.AddUpdateRect(&thin);
    m_window.AddUpdateRect(&r);
    EXPECT_TRUE(Same(m_window.GetUpdateUnion(), r));
    m_window.AddUpdateRect(&s);
    // With real areas the union takes the outermost edges: left min(10,30)=10, top min(10,0)=0,
    // right max(20,40)=40, bottom max(20,5)=20.
    EXPECT_TRUE(Same(m_window.GetUpdateUnion(), tagWynRect{10, 0, 40, 20}));
    m_window.FlushUpdateRect();
    EXPECT_TRUE(Same(m_window.GetUpdateUnion(), tagWynRect{0, 0, 0, 0}));
}

TEST_F(WindowTest, TwoLayersCompositeBottomToTopAndShow) {
    Log log;
    LogLayer lower("lower", &log), upper("upper", &log);
    ASSERT_TRUE(lower.Make(&m_window, 0, 0, 200, 100, 0xFF203040));
    // The upper layer covers x 50 to 90 and y 20 to 50, so (10,10) shows the lower layer alone and
    // (60,30) shows both.
    ASSERT_TRUE(upper.Make(&m_window, 50, 20, 40, 30, 0x80FFFFFF));
    EXPECT_EQ(m_window.GetNumLayers(), 2);
    m_window.FlushUpdateRect();
    // A reference to the host's picture, so the checks after Hide read the new pixels without
    // fetching it again.
    const CWynBmp& shown = m_host->GetImage();
    EXPECT_EQ(shown.GetPixel(10, 10), 0xFF203040u);
    // Half-transparent white over the background: the integer blend.
    EXPECT_EQ(shown.GetPixel(60, 30), 0xFF9199A1u);
    // Passing true redraws at once, which is why no FlushUpdateRect stands between this call and
    // the check.
    upper.Hide(true);
    EXPECT_EQ(shown.GetPixel(60, 30), 0xFF203040u);
    // Saved after the upper layer was hidden, so the reloaded pixel must be the plain background
    // and not the blend.
    const std::string png = n6test::MakeTempDir("window") + "/window.png";
    ASSERT_TRUE(m_host->SavePNG(png.c_str()));
    CWynBmp back;
    ASSERT_TRUE(back.LoadPNGFromFile(png.c_str(), nullptr, 0));
    EXPECT_EQ(back.GetPixel(60, 30), 0xFF203040u);
    // The layers are locals that end before the fixture's window does, so they are taken out while
    // both sides still exist.
    m_window.RemoveAllLayers(false);
    EXPECT_EQ(m_window.GetNumLayers(), 0);
}

// The window becomes the parent of a layer it takes in, so a layer taken
// out and put back draws and is drawn again.
TEST_F(WindowTest, ALayerRemovedAndAddedAgainDrawsAgain) {
    Log log;
    LogLayer lower("lower", &log), upper("upper", &log);
    ASSERT_TRUE(lower.Make(&m_window, 0, 0, 200, 100, 0xFF203040));
    // Opaque red first, then green after the layer is put back: a green pixel at (60,30) can only
    // come from the second drawing.
    ASSERT_TRUE(upper.Make(&m_window, 50, 20, 40, 30, 0xFFFF0000));
    m_window.FlushUpdateRect();
    ASSERT_TRUE(m_window.RemoveLayer(&upper, false));
    // Removal clears the parent pointer and AddLayer sets it again. CopyToWindow depends on it,
    // because it reaches the window through the parent.
    EXPECT_EQ(upper.GetParentWindow(), nullptr);
    ASSERT_TRUE(m_window.AddLayer(&upper, false));
    EXPECT_EQ(upper.GetParentWindow(), &m_window);
    upper.GetOffscreen()->SetBrushColor(0xFF00FF00);
    upper.GetOffscreen()->FillRect(0, 0, 40, 30);
    upper.CopyToWindow(false);  // queued through the parent
    m_window.FlushUpdateRect();
    EXPECT_EQ(m_host->GetImage().GetPixel(60, 30), 0xFF00FF00u);
    m_window.RemoveAllLayers(false);
}

// The upper layer is built to refuse presses, so the press at (60,30) is logged there first as
// 10,10, local to its origin (50,20), and then falls through to the lower layer. The press at
// (10,10) misses the upper layer and reaches the lower one only.
TEST_F(WindowTest, PressGoesToTheUpperLayerFirst) {
    Log log;
    LogLayer lower("lower", &log), upper("upper", &log, false);
    lower.Make(&m_window, 0, 0, 200, 100, 0xFF000000);
    upper.Make(&m_window, 50, 20, 40, 30, 0xFFFFFFFF);
    m_host->InjectPress(60, 30);
    m_host->InjectPress(10, 10);
    m_window.MacPumpEvents();
    EXPECT_EQ(log, (Log{"upper down 10,10", "lower down 60,30", "lower down 10,10"}));
    // Hidden layers get nothing.
    log.clear();
    upper.Hide(false);
    m_host->InjectPress(60, 30);
    m_window.MacPumpEvents();
    EXPECT_EQ(log, (Log{"lower down 60,30"}));
}

// Control with button 1 arrives as a secondary press, just like button 2. Both releases are logged
// as the plain "up", so a handler cannot tell from the release which button it was.
TEST_F(WindowTest, ControlClickIsASecondaryPressAndEveryReleaseIsPrimary) {
    Log log;
    LogLayer layer("l", &log);
    layer.Make(&m_window, 0, 0, 200, 100, 0xFF000000);
    m_host->InjectPress(5, 6, 1, kWynModControl);
    m_host->InjectRelease(5, 6, 1, kWynModControl);
    m_host->InjectPress(7, 8, 2);
    m_host->InjectRelease(7, 8, 2);
    // The last argument is the click count: with 2 the layer gets a double click in place of a
    // down.
    m_host->InjectPress(7, 8, 1, 0, 2);
    m_host->InjectWheel(9, 9, 1, -2);
    m_window.MacPumpEvents();
    EXPECT_EQ(log, (Log{"l rdown 5,6", "l up 5,6", "l rdown 7,8", "l up 7,8", "l double 7,8",
                        "l wheel1:-2 9,9"}));
}

TEST_F(WindowTest, CaptureHolderGetsTheDragAndRelease) {
    Log log;
    LogLayer lower("lower", &log), upper("upper", &log);
    lower.Make(&m_window, 0, 0, 200, 100, 0xFF000000);
    upper.Make(&m_window, 100, 0, 100, 100, 0xFFFFFFFF);
    CWynMouse* mouse = CWynMouse::GetInstance();
    m_host->InjectPress(10, 10);
    // The press is delivered before the capture is set, so it finds its layer by position; the
    // move and release that follow go by the capture.
    m_window.MacPumpEvents();
    mouse->SetCapture(&lower);
    // The holder's origin is (0,0), so it logs the window position 150,20 unchanged.
    m_host->InjectMove(150, 20, 1);  // over the upper layer, but captured
    m_host->InjectRelease(150, 20);
    m_window.MacPumpEvents();
    EXPECT_EQ(log, (Log{"lower down 10,10", "lower move 150,20", "lower up 150,20"}));
    // Taking the capture again tells the holder, which keeps it.
    log.clear();
    mouse->SetCapture(&lower);
    EXPECT_EQ(log, (Log{"lower lost"}));
    EXPECT_EQ(mouse->GetCapture(), &lower);
    mouse->ReleaseCapture();
    EXPECT_EQ(mouse->GetCapture(), nullptr);
}

// A control that takes the capture with the primary button and logs what
// reaches it while it holds it.
class CapturingControl : public CWynControl {
public:
    explicit CapturingControl(Log* log) : m_pLog(log) {}
    bool OnWynMouseLButtonDown(CWynMouse* m, int, int, int) override {
        m->SetCapture(this, nullptr);
        return Note("down");
    }
    bool OnWynMouseLButtonUp(CWynMouse* m, int, int, int) override {
        if (m->GetCapture() == this) m->ReleaseCapture();
        return Note("up");
    }
    bool OnWynMouseMove(CWynMouse*, int, int, int) override { return Note("move"); }

private:
    bool Note(const char* what) {
        m_pLog->push_back(what);
        return true;
    }
    Log* m_pLog;
};

// While the primary button drags, a second button is pressed and let go. The control must log no
// extra "up" and keep the capture, or the drag would end early; only the primary release at
// (30,40) ends it.
TEST_F(WindowTest, DuringACaptureOnlyThePrimaryButtonsReleaseIsARelease) {
    CWynWindowLayer layer;
    ASSERT_TRUE(layer.Create(0, 0, 200, 100, &m_window));
    layer.Show(false);
    Log log;
    CapturingControl control(&log);
    ASSERT_TRUE(control.Create({10, 10, 60, 60}, 0, 0));
    layer.AddControl(&control, false);
    control.Show();
    CWynMouse* mouse = CWynMouse::GetInstance();
    const struct {
        const char* name;
        int button;
    } others[] = {{"secondary", 2}, {"middle", 3}};
    for (const auto& other : others) {
        SCOPED_TRACE(other.name);
        log.clear();
        m_host->InjectPress(20, 20);
        m_host->InjectMove(25, 30, 1);
        m_host->InjectPress(25, 30, other.button);
        m_host->InjectRelease(25, 30, other.button);
        m_window.MacPumpEvents();
        EXPECT_EQ(mouse->GetCapture(), &control) << "the drag goes on";
        m_host->InjectMove(30, 40, 1);
        m_host->InjectRelease(30, 40);
        m_window.MacPumpEvents();
        EXPECT_EQ(log, (Log{"down", "move", "move", "up"}));
        // Also the starting condition for the next round, which begins with nobody holding the
        // capture.
        EXPECT_EQ(mouse->GetCapture(), nullptr);
    }
    // control is declared after layer and so is destroyed first; without this the layer would
    // still list a dead control.
    layer.RemoveAllControls();
}

// Drops run in the opposite order to presses: the lower layer is asked first, refuses, and the
// upper one accepts. The effect 2 it supplies is what MacHandleSystemDrag returns.
TEST_F(WindowTest, DragsAreOfferedBottomUp) {
    CWynDrag::Initialize();
    Log log;
    LogLayer lower("lower", &log, false), upper("upper", &log);
    lower.Make(&m_window, 0, 0, 200, 100, 0xFF000000);
    upper.Make(&m_window, 0, 0, 200, 100, 0xFFFFFFFF);
    upper.m_iEffect = 2;
    int x = 0, y = 0;
    // System drags come in screen coordinates, so the host's origin is added here and the layers
    // must log 5,6 after it is taken off again.
    m_host->GetScreenOrigin(&x, &y);
    const int effect = m_window.MacHandleSystemDrag(CWynWindow::SystemDrag::kDrop,
                                                    {"/tmp/a.wav", "/tmp/b.wav"}, x + 5, y + 6, 0);
    EXPECT_EQ(log, (Log{"lower drop 5,6", "upper drop 5,6"}));
    EXPECT_EQ(effect, 2);
    EXPECT_EQ(upper.m_iLastDropEntries, 2);  // one file entry per item
    EXPECT_EQ(m_host->GetCursor(), 1);       // copy arrow
    CWynDrag::Uninitialize();
}

// Index 0 is the bottom. Starting from a, b, c, mode 1 sends c down to give c, a, b, and mode 0
// sends it up to give a, b, c. The call with mode 2 finds a at index 0 and it stays there.
TEST_F(WindowTest, OrderLayerMovesToBottomOrTop) {
    Log log;
    LogLayer a("a", &log), b("b", &log), c("c", &log);
    a.Make(&m_window, 0, 0, 10, 10, 0xFF000000);
    b.Make(&m_window, 0, 0, 10, 10, 0xFF000000);
    c.Make(&m_window, 0, 0, 10, 10, 0xFF000000);
    EXPECT_TRUE(m_window.OrderLayer(&c, 1, false));
    EXPECT_EQ(m_window.GetLayerIndex(&c), 0);
    EXPECT_EQ(m_window.GetLayerIndex(&a), 1);
    EXPECT_TRUE(m_window.OrderLayer(&c, 0, false));
    EXPECT_EQ(m_window.GetLayerIndex(&c), 2);
    EXPECT_TRUE(m_window.OrderLayer(&a, 2, true));
    EXPECT_EQ(m_window.GetLayerIndex(&a), 0);
    // Never added to the window, so ordering it must fail.
    LogLayer stray("s", &log);
    EXPECT_FALSE(m_window.OrderLayer(&stray, 0, false));
    EXPECT_FALSE(m_window.AddLayer(&a, false));  // already there
    EXPECT_FALSE(m_window.AddLayer(nullptr, false));
}

// A window that records what it redraws at once.
class RecordingWindow : public CWynWindow {
public:
    void Update(tagWynRect* rect) override {
        if (rect) drawn.push_back(*rect);
        CWynWindow::Update(rect);
    }
    std::vector<tagWynRect> drawn;
};

TEST_F(WindowTest, LayerResizeRedrawsTheLargerArea) {
    RecordingWindow window;
    ASSERT_TRUE(window.CreateWindow(Parent(), 400, 300));
    Log log;
    LogLayer layer("l", &log);
    layer.Make(&window, 100, 50, 200, 100, 0xFF000000);
    // Forgets whatever Make caused to be drawn, so only the resize counts.
    window.drawn.clear();
    // The old area is {100,50,300,150} and the new one {100,50,250,170}. The single redraw covers
    // both, since the strip the layer gives up on the right needs repainting too.
    ASSERT_TRUE(layer.Resize(150, 120, true));
    ASSERT_EQ(window.drawn.size(), 1u);
    EXPECT_TRUE(Same(window.drawn[0], tagWynRect{100, 50, 300, 170}));
    EXPECT_EQ(layer.GetWidth(), 150);
    // A shown layer moved by (10, 0) queues one rect over both places.
    window.SetUpdateMethod(1);
    // The layer now spans x 100 to 250 and moves to 110 to 260, hence one queued rect from 100 to
    // 260.
    layer.Move(110, 50, false);
    ASSERT_EQ(window.GetUpdateRects().size(), 1u);
    EXPECT_TRUE(Same(window.GetUpdateRects()[0], tagWynRect{100, 50, 260, 170}));
    window.DestroyWindow();
}

// Answering false from OnDestroy vetoes the destruction.
class RefusingLayer : public CWynWindowLayer {
public:
    bool OnDestroy() override { return false; }
};

// The veto has to be honoured before anything is freed: afterwards the layer is still created and
// keeps its control and its offscreen.
TEST_F(WindowTest, DestroyRefusedKeepsTheLayer) {
    RefusingLayer layer;
    ASSERT_TRUE(layer.Create(0, 0, 10, 10, &m_window));
    CWynControl control;
    layer.AddControl(&control, false);
    EXPECT_FALSE(layer.Destroy());
    EXPECT_TRUE(layer.IsCreated());
    EXPECT_EQ(layer.GetNumControls(), 1);
    EXPECT_NE(layer.GetOffscreen(), nullptr);
    // Since Destroy is refused, the control and the layer are detached by hand before they go out
    // of scope.
    layer.RemoveAllControls();
    m_window.RemoveLayer(&layer, false);
}

// A control that logs presses and drags and may refuse them.
class LogControl : public CWynControl {
public:
    LogControl(std::string name, Log* log, bool takes) : m_sName(name), m_pLog(log), m_bTakes(takes) {}
    bool OnWynMouseLButtonDown(CWynMouse*, int x, int y, int) override {
        m_pLog->push_back(m_sName + " down " + std::to_string(x) + "," + std::to_string(y));
        return m_bTakes;
    }
    bool OnWynDragTrackingEnterWindow(CWynDrag*, CWynDragFlavor*, int, int, int, int*) override {
        m_pLog->push_back(m_sName + " enter");
        return false;
    }
    bool OnWynDragTrackingLeaveWindow(CWynDrag*) override {
        m_pLog->push_back(m_sName + " leave");
        return false;
    }
    bool OnWynDragReceive(CWynDrag*, CWynDragFlavor*, int, int, int, int*) override {
        m_pLog->push_back(m_sName + " refuses");
        return false;
    }

private:
    std::string m_sName;
    Log* m_pLog;
    bool m_bTakes;
};

TEST_F(WindowTest, LayerOffersPressesToControlsInInsertionOrder) {
    Log log;
    LogLayer layer("layer", &log);
    // The layer's origin is (20,10), so a press at (30,20) is 10,10 in the layer and in first, and
    // 5,5 in second, which starts at (5,5).
    layer.Make(&m_window, 20, 10, 100, 50, 0xFF000000);
    LogControl first("first", &log, false), second("second", &log, true), off("off", &log, true);
    first.Create({0, 0, 30, 30}, 0, 0);
    second.Create({5, 5, 30, 30}, 0, 0);
    off.Create({0, 0, 30, 30}, 0, 0);
    // Added first on purpose: if disabled controls were still asked, "off down" would lead the
    // log.
    layer.AddControl(&off, false);  // disabled: skipped
    layer.AddControl(&first, false);
    layer.AddControl(&second, false);
    off.Show();
    off.Disable();
    first.Show();
    second.Show();
    m_host->InjectPress(30, 20);
    m_window.MacPumpEvents();
    EXPECT_EQ(log, (Log{"first down 10,10", "second down 5,5"}));
    // Holding the capture, the layer takes every press itself.
    log.clear();
    CWynMouse::GetInstance()->SetCapture(&layer);
    m_host->InjectPress(30, 20);
    m_window.MacPumpEvents();
    EXPECT_EQ(log, (Log{"layer down 10,10"}));
    CWynMouse::GetInstance()->ReleaseCapture();
    log.clear();
    // A refused drop falls back to the layer; tracking controls are told it left.
    off.Hide();
    CWynDrag::Initialize();
    int ox = 0, oy = 0;
    m_host->GetScreenOrigin(&ox, &oy);
    // Entering is refused by both controls, so the layer is asked as well. On the drop both refuse
    // again, both are told the drag left, and only then does the layer receive it.
    m_window.MacHandleSystemDrag(CWynWindow::SystemDrag::kEnter, {"/x"}, ox + 30, oy + 20, 0);
    m_window.MacHandleSystemDrag(CWynWindow::SystemDrag::kDrop, {"/x"}, ox + 30, oy + 20, 0);
    EXPECT_EQ(log, (Log{"first enter", "second enter", "layer dragenter 10,10", "first refuses",
                        "second refuses", "first leave", "second leave", "layer drop 10,10"}));
    CWynDrag::Uninitialize();
    layer.RemoveAllControls();
}

// A mouse service made for all the application's events: while a holder
// has the capture the pointer is grabbed for its window and every move,
// with or without a button, goes to the holder alone; made for raw moves
// only (the editor's way), moves without a button go to the raw listeners
// and nothing is grabbed.
class RawMoves : public CWynMouseListener {
public:
    bool OnWynMouseMacMouseMove(CWynMouse*, const WynHostEvent* e) override {
        log.push_back("raw " + std::to_string(e->windowX) + "," + std::to_string(e->windowY));
        return false;
    }
    Log log;
};

// Has a fixture of its own because WindowTest already creates the mouse service in one fixed mode,
// while this test creates it in each mode in turn.
class MouseModeTest : public toolkittest::HeadlessTest {};

TEST_F(MouseModeTest, AllEventsGrabThePointerForTheCaptureHolder) {
    for (bool allEvents : {true, false}) {
        SCOPED_TRACE(allEvents ? "all events" : "raw moves");
        ASSERT_EQ(CWynMouse::GetInstance(), nullptr);
        ASSERT_TRUE(CWynMouse::Initialize(allEvents));
        CWynWindow window;
        ASSERT_TRUE(window.CreateWindow(Parent(), 200, 100));
        CWynHeadlessWindow* host = CWynHeadlessWindow::Latest();
        Log log;
        LogLayer layer("l", &log);
        layer.Make(&window, 0, 0, 200, 100, 0xFF000000);
        RawMoves raw;
        CWynMouse* mouse = CWynMouse::GetInstance();
        mouse->MacAddEventListener(&raw);

        // The window is named along with the holder, as it is the one whose host gets the pointer
        // grab.
        mouse->SetCapture(&layer, &window);
        EXPECT_EQ(host->IsPointerGrabbed(), allEvents);
        // The position lies outside the 200 by 100 window and must arrive unclipped, negative x
        // included.
        host->InjectMove(-30, 250);  // far outside, no button
        window.MacPumpEvents();
        EXPECT_EQ(log, allEvents ? Log{"l move -30,250"} : Log{});
        EXPECT_EQ(raw.log, allEvents ? Log{} : Log{"raw -30,250"});
        mouse->ReleaseCapture();
        EXPECT_FALSE(host->IsPointerGrabbed());
        log.clear();
        raw.log.clear();
        host->InjectMove(20, 30);
        window.MacPumpEvents();
        EXPECT_TRUE(log.empty()) << "no holder: the layer's moves come from hover only";
        EXPECT_EQ(raw.log, allEvents ? Log{} : Log{"raw 20,30"});

        // A window that goes while it holds the grab leaves nothing behind.
        mouse->SetCapture(&layer, &window);
        window.RemoveLayer(&layer, false);
        // The window is destroyed while the capture is still set, so ReleaseCapture below has to
        // cope with a window that is gone.
        window.DestroyWindow();
        mouse->ReleaseCapture();
        mouse->MacRemoveEventListener(&raw);
        // Needed for the next pass, which starts by checking that no instance exists.
        CWynMouse::Uninitialize();
    }
}

TEST_F(WindowTest, CursorsBeyondTheTableAreIgnored) {
    CWynMouse* mouse = CWynMouse::GetInstance();
    m_host->InjectMove(1, 1);
    m_window.MacPumpEvents();
    EXPECT_EQ(mouse->GetNumCursors(), 18);
    // With 18 cursors the valid ids are 0 to 17. 17 is the last one accepted; 18 and 200 leave it
    // in place, and a later valid id still works.
    mouse->SetCursorById(17);
    EXPECT_EQ(m_host->GetCursor(), 17);
    mouse->SetCursorById(18);
    mouse->SetCursorById(200);
    EXPECT_EQ(m_host->GetCursor(), 17);
    mouse->SetCursorById(10);
    EXPECT_EQ(m_host->GetCursor(), 10);
}

}  // namespace
