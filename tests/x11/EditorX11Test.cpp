// The editor on a real X server (the test command starts Xvfb): the
// plug-in loaded with dlopen like a host, opened on a parent window of the
// test's own, and the toolkit's X11 backend driven with XTest input.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestEnv.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "tools/host/VstHost.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynVstEditor.h"
#include "toolkit/CWynX11Window.h"

// Last: Xlib's macros clash with names of the test framework.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include "tests/x11/X11Gestures.h"

namespace {

// Drives the editor window against a live X server in two ways: through a loaded plug-in, using
// the host's open, idle and close opcodes, and through a bare toolkit editor built inside the test
// process. The fixture keeps its own Display connection, with which it creates the parent windows,
// sends input and reads back the window tree and pixels, so results are judged by what the server
// holds. Nothing runs the editor in the background here: a test has to idle it before expecting
// drawing or input handling. The last test runs the host command as a separate process instead.
class X11Test : public ::testing::Test {
protected:
    void SetUp() override {
        m_pDisplay = x11test::OpenTestDisplay();
        ASSERT_NE(m_pDisplay, nullptr) << "the X11 tests run under Xvfb";
    }
    // Runs even when SetUp failed; the list is then empty, so the loop makes no Xlib call on a
    // null display. A window in the list must still exist, because destroying a dead id raises
    // BadWindow, which Xlib's default handler answers by ending the process.
    void TearDown() override {
        for (Window w : m_aParents) XDestroyWindow(m_pDisplay, w);
        if (m_pDisplay) XCloseDisplay(m_pDisplay);
    }
    Window MakeParent(int x, int y, int w, int h) {
        Window parent = XCreateSimpleWindow(m_pDisplay, DefaultRootWindow(m_pDisplay), x, y, w, h,
                                            0, 0, WhitePixel(m_pDisplay, 0));
        XMapWindow(m_pDisplay, parent);
        // The server must have created the window before its id is handed to code that may use
        // another connection, since requests on different connections have no order between them.
        XSync(m_pDisplay, False);
        m_aParents.push_back(parent);
        return parent;
    }
    std::vector<Window> Children(Window parent) {
        Window root = 0, up = 0, *kids = nullptr;
        unsigned int n = 0;
        std::vector<Window> out;
        // Lists direct children only, not deeper descendants. A failed query and a childless
        // window both give an empty vector.
        if (XQueryTree(m_pDisplay, parent, &root, &up, &kids, &n)) {
            out.assign(kids, kids + n);
            XFree(kids);
        }
        return out;
    }
    // Distinct colours in a window's pixels (sampled on a grid).
    size_t Colours(Window w, int width, int height) {
        // The window must be viewable and the rectangle must lie within it, or the server answers
        // BadMatch. Reading every third pixel in both directions looks at about a ninth of the
        // picture.
        XImage* image = XGetImage(m_pDisplay, w, 0, 0, width, height, AllPlanes, ZPixmap);
        if (!image) return 0;
        std::set<unsigned long> seen;
        for (int y = 0; y < height; y += 3)
            for (int x = 0; x < width; x += 3) seen.insert(XGetPixel(image, x, y));
        XDestroyImage(image);
        return seen.size();
    }
    // The window id itself travels as the pointer's value, as the open call expects; it is not the
    // address of a variable holding the id.
    static void* Id(Window w) { return reinterpret_cast<void*>(static_cast<uintptr_t>(w)); }

    Display* m_pDisplay = nullptr;
    std::vector<Window> m_aParents;
};

void Idle(n6host::VstHost& host, int times) { x11test::IdleEditor(host, times); }

TEST_F(X11Test, EditorOpensAsAChildOfTheReportedSizeAndShowsThePanel) {
    n6host::VstHost host;
    std::string error;
    ASSERT_TRUE(host.Load(n6test::PluginPath(), &error)) << error;
    int width = 0, height = 0;
    ASSERT_TRUE(host.EditorRect(&width, &height));
    // A window of zero width is a BadValue error in X, so the size is checked before the parent is
    // made from it.
    ASSERT_GT(width, 0);
    const Window parent = MakeParent(0, 0, width, height);
    ASSERT_EQ(host.Dispatch(vst::effEditOpen, 0, 0, Id(parent)), 1);
    Idle(host, 40);
    const std::vector<Window> kids = Children(parent);
    ASSERT_EQ(kids.size(), 1u);
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(m_pDisplay, kids[0], &a));
    EXPECT_EQ(a.width, width);
    EXPECT_EQ(a.height, height);
    EXPECT_EQ(a.map_state, IsViewable);
    EXPECT_GT(Colours(kids[0], width, height), 8u);  // a picture, not a blank
    host.Dispatch(vst::effEditClose);
    XSync(m_pDisplay, False);
    EXPECT_TRUE(Children(parent).empty());
    host.Unload();
}

TEST_F(X11Test, OpenAndClose100TimesAndTwoEditorsAtOnce) {
    // The plug-in runs one instance per loaded module: the second instance
    // comes from a copy of the bundle, as a second plug-in would.
    namespace fs = std::filesystem;
    // dlopen hands back the already loaded module when given the same file again. A copy is a
    // different file, so it is loaded separately with static data of its own.
    const std::string copy = n6test::MakeTempDir("bundle") + "/N6 Vx.vst";
    fs::copy(n6test::BundlePath(), copy, fs::copy_options::recursive);
    n6host::VstHost first, second;
    std::string error;
    ASSERT_TRUE(first.Load(n6test::PluginPath(), &error)) << error;
    ASSERT_TRUE(second.Load(copy + "/Contents/x86_64-linux/N6 Vx.so", &error)) << error;
    int width = 0, height = 0;
    ASSERT_TRUE(first.EditorRect(&width, &height));
    const Window a = MakeParent(0, 0, width, height), b = MakeParent(20, 20, width, height);
    // Each round idles just once, so the close hits an editor that has barely started. A window
    // left behind by one of the rounds would show up as a child of the parent afterwards.
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(first.Dispatch(vst::effEditOpen, 0, 0, Id(a)), 1) << i;
        first.Dispatch(vst::effEditIdle);
        first.Dispatch(vst::effEditClose);
    }
    XSync(m_pDisplay, False);
    EXPECT_TRUE(Children(a).empty());
    ASSERT_EQ(first.Dispatch(vst::effEditOpen, 0, 0, Id(a)), 1);
    ASSERT_EQ(second.Dispatch(vst::effEditOpen, 0, 0, Id(b)), 1);
    Idle(first, 20);
    Idle(second, 20);
    EXPECT_EQ(Children(a).size(), 1u);
    EXPECT_EQ(Children(b).size(), 1u);
    // Closing the plug-in with its editor open takes the window with it.
    second.Unload();
    XSync(m_pDisplay, False);
    EXPECT_TRUE(Children(b).empty());
    first.Dispatch(vst::effEditClose);
    first.Unload();
}

TEST_F(X11Test, ParentDestroyedByTheHostIsSurvived) {
    n6host::VstHost host;
    std::string error;
    ASSERT_TRUE(host.Load(n6test::PluginPath(), &error)) << error;
    int width = 0, height = 0;
    ASSERT_TRUE(host.EditorRect(&width, &height));
    const Window parent = MakeParent(0, 0, width, height);
    ASSERT_EQ(host.Dispatch(vst::effEditOpen, 0, 0, Id(parent)), 1);
    Idle(host, 3);
    // Destroying a window also destroys its subwindows, so the editor's window disappears without
    // the editor having closed it.
    XDestroyWindow(m_pDisplay, parent);
    // Keeps TearDown from destroying the same id a second time.
    m_aParents.clear();
    XSync(m_pDisplay, False);
    Idle(host, 3);  // errors of the server are trapped, not fatal
    host.Dispatch(vst::effEditClose);
    EXPECT_EQ(host.Dispatch(vst::effEditOpen, 0, 0, Id(parent)), 0);  // gone: no editor
    host.Unload();
}

TEST_F(X11Test, WithoutADisplayOpenReturnsZero) {
    n6host::VstHost host;
    std::string error;
    ASSERT_TRUE(host.Load(n6test::PluginPath(), &error)) << error;
    const Window parent = MakeParent(0, 0, 50, 50);
    // Copied into a string because the pointer from getenv may no longer be valid once the
    // environment changes. The fixture's own connection is already open and does not depend on the
    // variable any more.
    const std::string saved = std::getenv("DISPLAY");
    unsetenv("DISPLAY");
    EXPECT_EQ(host.Dispatch(vst::effEditOpen, 0, 0, Id(parent)), 0);
    setenv("DISPLAY", saved.c_str(), 1);
    setenv("DISPLAY", ":31999", 1);  // a server that is not there
    EXPECT_EQ(host.Dispatch(vst::effEditOpen, 0, 0, Id(parent)), 0);
    // The environment belongs to the whole process, so later tests need the real display back.
    setenv("DISPLAY", saved.c_str(), 1);
    host.Unload();
}

// A toolkit editor with no plug-in passed to it, sized to match the 160 by 100 parents used below.
// Closing in the destructor covers tests that leave early through a fatal assertion: the local
// editor goes before TearDown destroys its parent.
class ProbeEditor : public CWynVstEditor {
public:
    ProbeEditor() : CWynVstEditor(nullptr) { SetEditorRect(0, 0, 160, 100); }
    ~ProbeEditor() override { close(); }
};

TEST_F(X11Test, XTestClickReachesTheToolkit) {
    const Window parent = MakeParent(0, 0, 160, 100);
    ProbeEditor editor;
    ASSERT_TRUE(editor.open(Id(parent)));
    std::vector<std::string> log;
    toolkittest::LogLayer layer("l", &log);
    ASSERT_TRUE(layer.Make(&editor, 10, 10, 100, 60, 0xFF336699));
    editor.Update(nullptr);
    const std::vector<Window> kids = Children(parent);
    ASSERT_EQ(kids.size(), 1u);
    EXPECT_EQ(CWynX11Window::GetWindowId(editor.GetHostWindow()), kids[0]);
    for (int i = 0; i < 5; ++i) editor.idle();
    // The parent sits at the root's origin, so root and editor coordinates agree. The layer starts
    // at 10,10, which turns 40,30 into the 30,20 expected in the log.
    x11test::MoveTo(m_pDisplay, 40, 30);
    x11test::Button(m_pDisplay, true);
    x11test::Button(m_pDisplay, false);
    // Input arrives asynchronously, so the editor is idled for up to about a second (100 rounds of
    // 10 ms) instead of a fixed number of times.
    for (int i = 0; i < 100 && log.size() < 2; ++i) {
        editor.idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GE(log.size(), 2u);
    std::vector<std::string> presses;
    // Pointer motion may be logged as well, in numbers that do not matter here; only the press and
    // release are compared, in order.
    for (const std::string& s : log)
        if (s.find("move") == std::string::npos) presses.push_back(s);
    EXPECT_EQ(presses, (std::vector<std::string>{"l down 30,20", "l up 30,20"}));
    // Shown pixels: the layer's colour where it lies.
    XImage* image = XGetImage(m_pDisplay, kids[0], 40, 30, 1, 1, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(XGetPixel(image, 0, 0), 0x336699u);
    XDestroyImage(image);
    // The layer is declared after the editor and so is destroyed before it; it is detached while
    // both still exist.
    editor.RemoveLayer(&layer, false);
    editor.close();
}

// The X server's own answers: the pointer over the editor or over a window
// lying on top of it, and the keyboard focus on the host's window or not.
TEST_F(X11Test, ThePointerAndTheFocusAreAskedOfTheServer) {
    const Window parent = MakeParent(0, 0, 160, 100);
    ProbeEditor editor;
    ASSERT_TRUE(editor.open(Id(parent)));
    for (int i = 0; i < 5; ++i) editor.idle();
    // Another program's window over the editor's right half.
    const Window cover = MakeParent(80, 0, 80, 100);
    CWynMouse* mouse = CWynMouse::GetInstance();
    ASSERT_NE(mouse, nullptr);
    const struct {
        const char* name;
        int x, y;
        bool over;
    } cases[] = {{"over the editor", 40, 30, true}, {"over the window on top", 120, 30, false},
                 {"outside both", 400, 300, false}, {"back over the editor", 10, 90, true}};
    for (const auto& c : cases) {
        x11test::MoveTo(m_pDisplay, c.x, c.y);
        // Asked before the idle, so the answer cannot rest on a move event handled in this round.
        EXPECT_EQ(editor.IsMouseOnWindow(), c.over) << c.name;
        editor.idle();  // the move's event tells the mouse service the window
        tagWynPoint p{-1, -1};
        // The mouse service may have no window, and then there is no position to compare. The
        // check after the loop makes sure the service ends up with one, as the last case lies over
        // the editor.
        if (mouse->GetWindow()) {
            ASSERT_TRUE(mouse->GetPoint(&p)) << c.name;
            EXPECT_EQ(p.x, c.x) << c.name;
            EXPECT_EQ(p.y, c.y) << c.name;
        }
    }
    EXPECT_NE(mouse->GetWindow(), nullptr) << "no move reached the editor";
    // Focus goes to the parent, not to the editor's own child window, and that must already count
    // as active. X accepts only a viewable window as focus target.
    XSetInputFocus(m_pDisplay, parent, RevertToParent, CurrentTime);
    XSync(m_pDisplay, False);
    EXPECT_TRUE(editor.IsWindowActive());
    XSetInputFocus(m_pDisplay, cover, RevertToParent, CurrentTime);
    XSync(m_pDisplay, False);
    EXPECT_FALSE(editor.IsWindowActive());
    // Takes the focus off the cover before TearDown destroys that window.
    XSetInputFocus(m_pDisplay, PointerRoot, RevertToParent, CurrentTime);
    XSync(m_pDisplay, False);
    editor.close();
}

}  // namespace

namespace {

TEST(X11HostTest, EditorScreenshotSavesTheWindow) {
    const std::string png = n6test::MakeTempDir("shot") + "/editor.png";
    std::string output;
    const int rc = n6test::RunCommand(n6test::Quote(n6test::HostPath()) + " editor " +
                                          n6test::Quote(n6test::BundlePath()) + " --screenshot " +
                                          n6test::Quote(png) + " --ticks 20",
                                      &output);
    ASSERT_EQ(rc, 0) << output;
    CWynBmp shot;
    ASSERT_TRUE(shot.LoadPNGFromFile(png.c_str(), nullptr, 0));
    n6host::VstHost host;
    std::string error;
    ASSERT_TRUE(host.Load(n6test::PluginPath(), &error)) << error;
    int width = 0, height = 0;
    ASSERT_TRUE(host.EditorRect(&width, &height));
    EXPECT_EQ(shot.GetWidth(), width);
    EXPECT_EQ(shot.GetHeight(), height);
    // More than one colour on a grid of every fifth pixel rules out a flat, undrawn picture,
    // without tying the test to the panel's artwork.
    std::set<uint32_t> colours;
    for (int y = 0; y < height; y += 5)
        for (int x = 0; x < width; x += 5) colours.insert(shot.GetPixel(x, y));
    EXPECT_GT(colours.size(), 1u);
    host.Unload();
    // Without a display the command says so and fails.
    EXPECT_NE(n6test::RunCommand("env -u DISPLAY " + n6test::Quote(n6test::HostPath()) +
                                 " editor --screenshot " + n6test::Quote(png) + " 2>&1", &output),
              0);
    // The command line redirects stderr into stdout, so the message is found whichever stream it
    // was written to.
    EXPECT_NE(output.find("no X display"), std::string::npos) << output;
}

}  // namespace
