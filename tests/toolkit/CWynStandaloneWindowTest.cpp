// Standalone windows (headless backend): placement and attributes, a
// refused OnCreate leaving the object to its caller, the close box asking
// OnClose, activation clicks and double clicks, each button through its
// own forms, moves and resizes through OnMoving and OnSizeChanging, titles
// and finding windows by title.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/CWynHeadlessWindow.h"
#include "toolkit/CWynKey.h"
#include "toolkit/CWynKeyFocusListener.h"
#include "toolkit/CWynKeyListener.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynMouseListener.h"
#include "toolkit/CWynStandaloneWindow.h"

namespace {

using toolkittest::HeadlessTest;
using toolkittest::LogLayer;

// Counts TestWindow destructor runs. A test can read it after the object is gone, when the pointer
// itself may no longer be used.
int g_deleted = 0;

// A window whose answers to creating and closing are set through m_bCreateOk and m_bCloseOk, and
// which writes down what it was told. Create it with new: a successful Destroy, or an agreed
// close, deletes the object.
class TestWindow : public CWynStandaloneWindow {
public:
    ~TestWindow() override { ++g_deleted; }
    bool OnCreate() override { return m_bCreateOk; }
    bool OnClose() override {
        ++m_iCloses;
        return m_bCloseOk;
    }
    // Corrects the size in place before OnSizeChanged hears of it, each side by itself: 150 x 400
    // becomes 200 x 400.
    void OnSizeChanging(int* w, int* h) override {
        *w = std::max(*w, 200);
        *h = std::max(*h, 100);
    }
    void OnSizeChanged(int w, int h) override { m_sSized = std::to_string(w) + "x" + std::to_string(h); }
    // The same 200 x 100 as the clamp in OnSizeChanging. PlacementAndAttributes reads these
    // numbers back as the host's size limits, so a change here has to be made there too.
    bool OnGetMinSize(int* w, int* h) override {
        *w = 200, *h = 100;
        return true;
    }
    void OnMoving(int* x, int* y) override {
        // Kept on the screen.
        *x = std::max(*x, 0);
        *y = std::max(*y, 0);
    }
    void OnMoved(int x, int y) override { m_sMoved = std::to_string(x) + "," + std::to_string(y); }
    // The screen-coordinate forms of the three buttons, logged.
    bool OnWynMouseLButtonDownGlobal(CWynMouse*, int, int, int) override { return Note("down"); }
    bool OnWynMouseLButtonDoubleClickGlobal(CWynMouse*, int, int, int) override { return Note("double"); }
    bool OnWynMouseLButtonUpGlobal(CWynMouse*, int, int, int) override { return Note("up"); }
    bool OnWynMouseRButtonDownGlobal(CWynMouse*, int, int, int) override { return Note("rdown"); }
    bool OnWynMouseRButtonDoubleClickGlobal(CWynMouse*, int, int, int) override { return Note("rdouble"); }
    bool OnWynMouseRButtonUpGlobal(CWynMouse*, int, int, int) override { return Note("rup"); }
    bool OnWynMouseMButtonDownGlobal(CWynMouse*, int, int, int) override { return Note("mdown"); }
    bool OnWynMouseMButtonUpGlobal(CWynMouse*, int, int, int) override { return Note("mup"); }
    // Returning true makes each button handler report its event as taken. The order of the entries
    // is the order of delivery.
    bool Note(const char* what) {
        m_aLog.push_back(what);
        return true;
    }
    std::string m_sMoved;
    bool m_bCreateOk = true;
    bool m_bCloseOk = true;
    int m_iCloses = 0;
    std::string m_sSized;
    std::vector<std::string> m_aLog;
};

class StandaloneTest : public HeadlessTest {
protected:
    // The mouse service joins after the base fixture is up and leaves before it goes down. The
    // deletion count is shared by the whole process, so it starts from zero for each test.
    void SetUp() override {
        HeadlessTest::SetUp();
        CWynMouse::Initialize(false);
        g_deleted = 0;
    }
    void TearDown() override {
        CWynMouse::Uninitialize();
        HeadlessTest::TearDown();
    }
    // The cast is unchecked and holds only while the windows come from the headless backend. It
    // goes through w, so it may not be used once the window has deleted itself.
    static CWynHeadlessWindow* Host(CWynWindow* w) { return static_cast<CWynHeadlessWindow*>(w->GetHostWindow()); }
    static WynHostEvent Event(WynHostEventKind kind) {
        // The braces zero the fields, so a test sets only those its kind of event needs.
        WynHostEvent e{};
        e.kind = kind;
        return e;
    }
};

TEST_F(StandaloneTest, PlacementAndAttributes) {
    // The content starts below the 22 passed in and a further 22: 40 + 22 + 22 = 84. The sides
    // follow from the size: 50 + 400 = 450 and 84 + 300 = 384.
    const tagWynRect r = CWynStandaloneWindow::MacContentRect(50, 40, 400, 300, 22);
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, 84);
    EXPECT_EQ(r.right, 450);
    EXPECT_EQ(r.bottom, 384);
    // 0x2000000 is set in each result, even for no input. The last row shows the full set of bits
    // that can come through; 0x80000 is not among them, which is why the row before it yields the
    // bare 0x2000000.
    struct Case {
        unsigned in, out;
    } cases[] = {
        {0, 0x2000000},
        {0x1 | 0x10, 0x2000011},
        {0x80000, 0x2000000},  // compositing is not a window attribute here
        {0xFFFFFFFF, 0x1F27003F},
    };
    for (const Case& c : cases) EXPECT_EQ(CWynStandaloneWindow::MacAttrToWindowAttributes(c.in), c.out) << c.in;
    auto* w = new TestWindow();
    ASSERT_TRUE(w->Create("Scratch", 50, 40, 400, 300, 0x11, nullptr, nullptr, nullptr));
    // A second Create on a living window is refused. The checks below still find the first call's
    // place and attributes.
    EXPECT_FALSE(w->Create("Again", 0, 0, 10, 10, 0, nullptr, nullptr, nullptr));
    int x = 0, y = 0;
    Host(w)->GetScreenOrigin(&x, &y);
    EXPECT_EQ(x, 50);
    // Only one 22 is added here, 40 + 22, against the two in the rectangle above.
    EXPECT_EQ(y, 62);  // no menu bar on this desktop
    EXPECT_EQ(Host(w)->GetAttributes(), 0x2000011u);
    int limits[4];
    Host(w)->GetSizeLimits(limits);
    EXPECT_EQ(limits[0], 200);
    EXPECT_EQ(limits[1], 100);
    EXPECT_TRUE(w->Show());
    EXPECT_TRUE(Host(w)->IsShown());
    EXPECT_TRUE(w->Collapse());
    EXPECT_TRUE(Host(w)->IsCollapsed());
    EXPECT_FALSE(w->Activate());
    EXPECT_TRUE(w->Destroy());  // deletes the object
    EXPECT_EQ(g_deleted, 1);
}

TEST_F(StandaloneTest, ARefusedCreateLeavesTheObjectToItsCaller) {
    auto* w = new TestWindow();
    // Has to be set before Create, because OnCreate is asked during that call.
    w->m_bCreateOk = false;
    EXPECT_FALSE(w->Create("Refused", 0, 0, 100, 100, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ(g_deleted, 0);
    EXPECT_FALSE(w->IsWindowCreated());
    // With no window made, Destroy reports false and does not delete. The delete below is
    // therefore the only one, and the count of exactly 1 confirms it.
    EXPECT_FALSE(w->Destroy());
    delete w;
    EXPECT_EQ(g_deleted, 1);
}

TEST_F(StandaloneTest, TheCloseBoxAsksOnClose) {
    auto* w = new TestWindow();
    ASSERT_TRUE(w->Create("Closing", 0, 0, 100, 100, 1, nullptr, nullptr, nullptr));
    // A refused close still counts as asked, but the window stays created and can be asked again.
    w->m_bCloseOk = false;
    Host(w)->Inject(Event(WynHostEventKind::kWindowClose));
    w->MacPumpEvents();
    EXPECT_EQ(w->m_iCloses, 1);
    EXPECT_TRUE(w->IsWindowCreated());
    w->m_bCloseOk = true;
    // Events behind the close are not delivered to the deleted object.
    Host(w)->Inject(Event(WynHostEventKind::kWindowClose));
    // Queued before the pump runs, so the press is still waiting when the close deletes the
    // window.
    Host(w)->InjectPress(5, 5);
    // The object is deleted inside its own MacPumpEvents. From here on w dangles, and only
    // g_deleted may be looked at.
    w->MacPumpEvents();
    EXPECT_EQ(g_deleted, 1);
}

TEST_F(StandaloneTest, AnActivatingClickIsNoPressAndTheFirstPressIsNeverADoubleClick) {
    auto* w = new TestWindow();
    ASSERT_TRUE(w->Create("Clicks", 0, 0, 100, 100, 0, nullptr, nullptr, nullptr));
    Host(w)->InjectPress(5, 5);  // inactive: activates only
    w->MacPumpEvents();
    EXPECT_TRUE(w->m_aLog.empty());
    // Makes the window active, so the presses that follow are delivered and not spent on
    // activation.
    Host(w)->Inject(Event(WynHostEventKind::kFocusIn));
    // The last argument is the system's click count. The first press arrives as "down" in spite of
    // its 2; the second, with the same count, arrives as "double" because the window has now seen
    // a press before it.
    Host(w)->InjectPress(5, 5, 1, 0, 2);  // the system counts two, we have seen none
    Host(w)->InjectRelease(5, 5);
    Host(w)->InjectPress(5, 5, 1, 0, 2);
    Host(w)->InjectRelease(5, 5);
    w->MacPumpEvents();
    EXPECT_EQ(w->m_aLog, (std::vector<std::string>{"down", "up", "double", "up"}));
    EXPECT_TRUE(w->IsWindowActive());
    // Losing and regaining the focus starts the count afresh: even a system count of 3 is a plain
    // "down" again.
    Host(w)->Inject(Event(WynHostEventKind::kFocusOut));
    Host(w)->Inject(Event(WynHostEventKind::kFocusIn));
    Host(w)->InjectPress(5, 5, 1, 0, 3);
    w->MacPumpEvents();
    EXPECT_EQ(w->m_aLog.back(), "down");
    w->Destroy();
}

// A window of its own reports each button by itself: presses and releases
// of the secondary and tertiary buttons reach their own forms (the capture
// holder's while there is one), and a Control-click stays a primary press.
TEST_F(StandaloneTest, EachButtonPressesAndReleasesThroughItsOwnForms) {
    // Overrides only the secondary and tertiary releases. A primary release leaves no line in its
    // log, so the empty lists in the table say only that neither of these two forms was called.
    struct Holder : CWynMouseListener {
        bool OnWynMouseRButtonUpGlobal(CWynMouse*, int x, int y, int) override {
            log.push_back("holder rup " + std::to_string(x) + "," + std::to_string(y));
            return true;
        }
        bool OnWynMouseMButtonUpGlobal(CWynMouse*, int, int, int) override {
            log.push_back("holder mup");
            return true;
        }
        std::vector<std::string> log;
    } holder;
    auto* w = new TestWindow();
    ASSERT_TRUE(w->Create("Buttons", 0, 0, 100, 100, 0, nullptr, nullptr, nullptr));
    Host(w)->Inject(Event(WynHostEventKind::kFocusIn));
    const struct {
        int button, modifiers;
        std::vector<std::string> window, held;
    } cases[] = {
        {1, 0, {"down", "up"}, {}},
        {2, 0, {"rdown", "rup"}, {"holder rup"}},
        {3, 0, {"mdown", "mup"}, {"holder mup"}},
        {1, kWynModControl, {"down", "up"}, {}},
    };
    // The Global forms carry screen coordinates, so a release at 7,8 in the window is expected at
    // the window's origin plus 7,8.
    int origin[2] = {};
    Host(w)->GetScreenOrigin(&origin[0], &origin[1]);
    for (const auto& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button) + (c.modifiers ? " with Control" : ""));
        w->m_aLog.clear();
        Host(w)->InjectPress(5, 6, c.button, c.modifiers);
        Host(w)->InjectRelease(7, 8, c.button, c.modifiers);
        w->MacPumpEvents();
        EXPECT_EQ(w->m_aLog, c.window);
        // The release of a held press goes to the capture holder.
        w->m_aLog.clear();
        holder.log.clear();
        Host(w)->InjectPress(5, 6, c.button, c.modifiers);
        w->MacPumpEvents();
        // Set only after the press has been pumped: the window gets the press, and the release
        // alone goes to the holder. The capture is given back at the end of each round, since the
        // next one begins by expecting the window to get its own release.
        CWynMouse::GetInstance()->SetCapture(&holder);
        Host(w)->InjectRelease(7, 8, c.button, c.modifiers);
        w->MacPumpEvents();
        CWynMouse::GetInstance()->ReleaseCapture();
        std::vector<std::string> held;
        // Cuts off the coordinates. "holder " is 7 characters long, so the search from index 7
        // finds the space after "rup", and "holder rup 7,8" becomes "holder rup". "holder mup" has
        // no further space and is kept whole.
        for (const std::string& line : holder.log) held.push_back(line.substr(0, line.find(' ', 7)));
        EXPECT_EQ(held, c.held);
        if (!holder.log.empty() && c.button == 2) {
            EXPECT_EQ(holder.log[0], "holder rup " + std::to_string(origin[0] + 7) + "," + std::to_string(origin[1] + 8));
        }
    }
    w->Destroy();
}

// A move OnMoving corrects is carried out: the window goes where it says.
TEST_F(StandaloneTest, AMoveGoesWhereOnMovingPutsIt) {
    auto* w = new TestWindow();
    ASSERT_TRUE(w->Create("Moving", 50, 40, 100, 100, 0, nullptr, nullptr, nullptr));
    struct Case {
        int x, y, wantX, wantY;
    };
    // One move left alone, then one corrected on each axis: -40,30 goes to 0,30 and 10,-5 goes to
    // 10,0.
    for (const Case& c : {Case{120, 90, 120, 90}, Case{-40, 30, 0, 30}, Case{10, -5, 10, 0}}) {
        // The event only reports a move, so the host is put there first. In the corrected cases
        // the window then has to be moved back for the origin to match.
        Host(w)->SetScreenOrigin(c.x, c.y);  // the user dragged it there
        WynHostEvent e = Event(WynHostEventKind::kWindowMoved);
        e.screenX = c.x;
        e.screenY = c.y;
        Host(w)->Inject(e);
        w->MacPumpEvents();
        int x = 0, y = 0;
        Host(w)->GetScreenOrigin(&x, &y);
        EXPECT_EQ(x, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.wantY) << c.x << "," << c.y;
        // OnMoved hears the corrected place, not the one the event carried.
        EXPECT_EQ(w->m_sMoved, std::to_string(c.wantX) + "," + std::to_string(c.wantY));
    }
    w->Destroy();
}

TEST_F(StandaloneTest, ResizesGoThroughOnSizeChangingAndTitlesAreFound) {
    auto* w = new TestWindow();
    ASSERT_TRUE(w->Create("Resizable", 0, 0, 300, 200, 0x10, nullptr, nullptr, nullptr));
    WynHostEvent e = Event(WynHostEventKind::kWindowResized);
    e.windowX = 150;  // below the minimum: widened
    e.windowY = 400;
    Host(w)->Inject(e);
    w->MacPumpEvents();
    EXPECT_EQ(w->m_sSized, "200x400");
    tagWynRect client;
    w->GetClientRect(&client);
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 400);
    // The drawing surface follows the corrected width of 200, not the 150 of the event.
    EXPECT_EQ(w->GetImage().GetWidth(), 200);
    EXPECT_EQ(CWynStandaloneWindow::FindChildWindow("Resizable"), w);
    EXPECT_EQ(CWynStandaloneWindow::FindChildWindow("Other"), nullptr);
    EXPECT_TRUE(w->SetTitle("Renamed"));
    EXPECT_EQ(Host(w)->GetTitle(), "Renamed");
    // Room for three characters and the terminator: "Renamed" is cut to "Ren", and GetTitle still
    // reports success.
    char shortTitle[4];
    EXPECT_TRUE(w->GetTitle(shortTitle, sizeof shortTitle));
    EXPECT_STREQ(shortTitle, "Ren");
    EXPECT_EQ(CWynStandaloneWindow::FindChildWindow("Renamed"), w);
    w->Destroy();
    // The lookup has to forget the window, or it would hand out a pointer to a deleted object.
    EXPECT_EQ(CWynStandaloneWindow::FindChildWindow("Renamed"), nullptr);
}

// Keys of a window of its own go to the key service's holder as toolkit
// characters (arrows and forward delete mapped), unless a field holding the
// window's key focus takes them first; releases never reach the service.
TEST_F(StandaloneTest, RawKeysReachTheKeyServiceAsToolkitCharacters) {
    struct Holder : CWynKeyListener {
        std::vector<int> chars;
        bool OnWynKeyChar(CWynKey*, int c, int b) override {
            chars.push_back(c);
            EXPECT_EQ(b, 0);
            return true;
        }
    } holder;
    // Returning true takes the key, which keeps it from the key service.
    struct Field : CWynKeyFocusListener {
        bool OnWynKeyDown(CWynKeyFocus*, int, int, int) override { return true; }
    } field;
    // The fixture brings up only the mouse service, so this test starts the key service and ends
    // it itself.
    ASSERT_TRUE(CWynKey::Initialize());
    CWynKey::GetInstance()->SetFocus(&holder);
    auto* w = new TestWindow();
    ASSERT_TRUE(w->Create("Keys", 0, 0, 100, 100, 0, nullptr, nullptr, nullptr));
    // The arrows are not a fixed offset apart: 28 becomes 37, but 29 becomes 39 and 30 becomes 38.
    // Codes outside the mapping, such as 97 and -3, pass unchanged.
    const struct {
        int in, out;
    } cases[] = {{8, 8}, {13, 13}, {27, 27}, {28, 37}, {29, 39}, {30, 38}, {31, 40}, {127, 46}, {97, 97}, {-3, -3}};
    for (const auto& c : cases) {
        EXPECT_EQ(CWynStandaloneWindow::MacRawKeyCode(c.in), c.out) << c.in;
        // Each kind is pumped by itself with an empty list. A repeat delivers the character just
        // as a press does, and a release delivers nothing.
        for (WynHostEventKind kind : {WynHostEventKind::kKeyDown, WynHostEventKind::kKeyRepeat, WynHostEventKind::kKeyUp}) {
            holder.chars.clear();
            Host(w)->InjectKey(kind, c.in, 0);
            w->MacPumpEvents();
            const std::vector<int> want = kind == WynHostEventKind::kKeyUp ? std::vector<int>{} : std::vector<int>{c.out};
            EXPECT_EQ(holder.chars, want) << c.in << " kind " << static_cast<int>(kind);
        }
    }
    // A field being edited takes the key; the service hears nothing.
    ASSERT_TRUE(w->SetFocus(&field));
    holder.chars.clear();
    // Key 28 reached the service as 37 in the table above, so silence now is the field's doing.
    Host(w)->InjectKey(WynHostEventKind::kKeyDown, 28, 123);
    w->MacPumpEvents();
    EXPECT_TRUE(holder.chars.empty());
    // Without this the field would take the next key too, and the case with no holder would not be
    // reached.
    w->ReleaseFocus(&field);
    // Without a holder nothing takes it, and nothing breaks.
    CWynKey::GetInstance()->SetFocus(nullptr);
    Host(w)->InjectKey(WynHostEventKind::kKeyDown, 28, 123);
    w->MacPumpEvents();
    w->Destroy();
    CWynKey::Uninitialize();
}

}  // namespace
