// Our dialogs under a window manager (openbox, started for these tests
// alone), in the arrangement Ardour makes: its main window, and the plug-in
// window transient for it, of the utility type in the manager's normal
// layer, the editor inside a socket of it. Ardour's show/hide toggle on a
// plug-in window that is up but partly covered sets that window's
// transient-for anew and raises it: the save dialog and its question stay
// above the editor, and hide and come back with it. A click in the host's
// main window gives it the keyboard while the dialog is up (the dialog is
// modal to the editor alone), and the editor still takes no click. Hidden
// and shown again, a question comes back at the editor's first tick after
// its dialog is up, above it, whenever in a tick the host shows the window.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "editor/layers/N6UpperLayerGeometry.h"
#include "tests/support/TestEnv.h"
#include "tests/x11/X11ChildClient.h"
#include "tests/x11/X11UpperMenu.h"
#include "tests/x11/X11WindowManager.h"
#include "toolkit/CWynAlertView.h"
#include "toolkit/CWynFileDialogWindow.h"

// Last: Xlib's macros clash with names of the test framework.
#include "tests/x11/X11PluginFixture.h"
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

// The window manager is asked to make w the active window, as a toolkit
// does when it presents a window.
void Activate(Display* d, Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = 1;  // from an application
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(d, False);
}

// The host's show, made in the middle of one of the editor's ticks: at the
// first look of the plug-in's that finds editor not up (in a tick, the file
// dialog's look), the host maps and presents `shown` on its own connection,
// and the look returns once the window manager has put it up, so that the
// plug-in's next look (the question's) finds the editor up.
struct ShowAtLook {
    Display* host;
    Window editor, shown;
};
std::atomic<ShowAtLook*> g_showAtLook{nullptr};

}  // namespace

// Every look at a window's state passes here (this program exports it, and
// the plug-in's calls find it first).
extern "C" __attribute__((visibility("default"))) Status XGetWindowAttributes(Display* d, Window w,
                                                                               XWindowAttributes* a) {
    using Fn = Status (*)(Display*, Window, XWindowAttributes*);
    static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "XGetWindowAttributes"));
    const Status got = real(d, w, a);
    ShowAtLook* show = g_showAtLook.load();
    if (show && d != show->host && w == show->editor && got && a->map_state != IsViewable &&
        g_showAtLook.compare_exchange_strong(show, nullptr)) {
        XMapWindow(show->host, show->shown);
        XSync(show->host, False);
        XWindowAttributes up;
        for (int i = 0; i < 2000 && !(real(show->host, show->editor, &up) && up.map_state == IsViewable); ++i)
            usleep(1000);
        Activate(show->host, show->shown);
    }
    return got;
}

namespace {

using Layout = CWynFileDialogWindow::tagLayout;

constexpr const char* kTitle = "Save a N6 Vx all data.";
constexpr const char* kQuestion = "Replace the existing file?";
constexpr int kSocketTop = 34;  // the plug-in window's own bar above the editor

class DialogsUnderWindowManagerX11Test : public x11test::X11PluginFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadPlugin());
        std::string why;
        ASSERT_TRUE(m_wm.Start(m_pDisplay, &why)) << why;
        int width = 0, height = 0;
        ASSERT_TRUE(m_host.EditorRect(&width, &height));
        m_main = TopLevel("Host main window", 20, 20, 1200, 900, "_NET_WM_WINDOW_TYPE_NORMAL", 0);
        XSelectInput(m_pDisplay, m_main, KeyPressMask);
        m_parent = TopLevel("Host plug-in window", 220, 110, width, height + kSocketTop, "_NET_WM_WINDOW_TYPE_UTILITY",
                            m_main);
        m_socket = XCreateSimpleWindow(m_pDisplay, m_parent, 0, kSocketTop, width, height, 0, 0, 0);
        XMapWindow(m_pDisplay, m_socket);
        XSync(m_pDisplay, False);
        ASSERT_TRUE(WaitViewable(m_socket));
        ASSERT_EQ(m_host.Dispatch(vst::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(m_socket))),
                  1);
        x11test::SettleEditor(m_host, 40);
        x11test::ScreenPlace(m_pDisplay, m_socket, &m_iEditorX, &m_iEditorY);
    }
    void TearDown() override {
        if (m_main && m_pDisplay) XDestroyWindow(m_pDisplay, m_main);
        X11PluginFixture::TearDown();
        m_wm.Stop();
    }

    // A top-level window placed where asked, as a host's toolkit makes one.
    Window TopLevel(const char* name, int x, int y, int w, int h, const char* type, Window transientFor) {
        const Window win = XCreateSimpleWindow(m_pDisplay, DefaultRootWindow(m_pDisplay), x, y, w, h, 0, 0,
                                               0x303030);
        XStoreName(m_pDisplay, win, name);
        XSizeHints size{};
        size.flags = USPosition | PPosition;
        size.x = x;
        size.y = y;
        XSetWMNormalHints(m_pDisplay, win, &size);
        XWMHints hints{};
        hints.flags = InputHint | WindowGroupHint;
        hints.input = True;
        hints.window_group = transientFor ? transientFor : win;
        XSetWMHints(m_pDisplay, win, &hints);
        const Atom kind = XInternAtom(m_pDisplay, type, False);
        XChangeProperty(m_pDisplay, win, XInternAtom(m_pDisplay, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&kind), 1);
        if (transientFor) XSetTransientForHint(m_pDisplay, win, transientFor);
        XMapWindow(m_pDisplay, win);
        XSync(m_pDisplay, False);
        EXPECT_TRUE(WaitViewable(win)) << name;
        return win;
    }
    bool WaitViewable(Window w) {
        for (int i = 0; i < 250; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(m_pDisplay, w, &a) && a.map_state == IsViewable) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // Editor ticks until a window named name is up (or has gone); 0 when
    // it did not come.
    Window IdleUntilUp(const char* name) {
        for (int i = 0; i < 300; ++i) {
            if (const Window w = x11test::FindNamed(m_pDisplay, DefaultRootWindow(m_pDisplay), name)) return w;
            Idle(1);
        }
        return 0;
    }
    bool IdleUntilGone(const char* name) {
        for (int i = 0; i < 300; ++i) {
            if (!x11test::FindNamed(m_pDisplay, DefaultRootWindow(m_pDisplay), name)) return true;
            Idle(1);
        }
        return false;
    }
    // File > Save > All Data, worked by a second client.
    Window OpenSaveDialog() {
        const int x = m_iEditorX, y = m_iEditorY;
        const pid_t child = x11test::StartChild(
            [x, y](Display* d) { return x11test::ChildPickFileMenuItem(d, 1, 0, x, y); }, true);
        EXPECT_EQ(IdleUntilChildEnds(child), 0);
        return IdleUntilUp(kTitle);
    }
    void ClickOn(Window w, const tagWynRect& r) {
        int x = 0, y = 0;
        x11test::ScreenPlace(m_pDisplay, w, &x, &y);
        Click(x + (r.left + r.right) / 2, y + (r.top + r.bottom) / 2);
    }
    // Home, then OK on the name offered, which a file there has: the
    // question before replacing it (0 when it does not come).
    Window AskToReplace(Window dialog) {
        const Layout l = CWynFileDialogWindow::LayoutOf(true, true);
        ClickOn(dialog, l.home);
        ClickOn(dialog, l.ok);
        return IdleUntilUp(kQuestion);
    }
    // "No" to that question, then Cancel: nothing written.
    void NoThenCancel(Window question, Window dialog) {
        ClickOn(question, CWynAlertView({kQuestion, "", 1, 3}).GetButtons()[1].rect);
        EXPECT_TRUE(IdleUntilGone(kQuestion));
        ClickOn(dialog, CWynFileDialogWindow::LayoutOf(true, true).cancel);
        EXPECT_TRUE(IdleUntilGone(kTitle));
        EXPECT_EQ(n6test::ReadFile(Home() + "/Untitled All.n6vxall"), "an older file");
    }
    // What Ardour's show/hide toggle does to a plug-in window that is up but
    // partly covered: its transient-for set anew, then raised and activated;
    // and the editor's ticks after it.
    void ToggleAsArdourDoes() {
        RaiseAsArdourDoes();
        Idle(60);
    }
    void RaiseAsArdourDoes() {
        XDeleteProperty(m_pDisplay, m_parent, XA_WM_TRANSIENT_FOR);
        XSync(m_pDisplay, False);
        // Set again at a later turn of the host's loop, once the manager
        // has taken in its going (openbox then loses the dialogs' tie).
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        XSetTransientForHint(m_pDisplay, m_parent, m_main);
        XRaiseWindow(m_pDisplay, m_parent);
        Activate(m_pDisplay, m_parent);
    }
    // Milliseconds from the host's raise covering `order`'s dialogs until
    // they stand above its window again in that order, the editor idled
    // every 40 ms as Ardour idles it; -1 when the raise never covered them,
    // kNever when they did not come back within a second.
    static constexpr double kNever = 1e9;
    double BackOnTopMs(const std::vector<Window>& order) {
        using Clock = std::chrono::steady_clock;
        RaiseAsArdourDoes();
        const auto covering = Clock::now() + std::chrono::seconds(2);
        while (Stacked(order) == order)
            if (Clock::now() > covering) return -1;
        const auto raised = Clock::now();
        for (int tick = 1; tick <= 25; ++tick) {
            m_host.Dispatch(vst::effEditIdle);
            while (Clock::now() < raised + std::chrono::milliseconds(40 * tick)) {
                if (Stacked(order) == order)
                    return std::chrono::duration<double, std::milli>(Clock::now() - raised).count();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        return kNever;
    }
    // The best of three tries, each the slower of two raises in a row (the
    // second at once after the first was answered), in milliseconds.
    double BestBackOnTopMs(const std::vector<Window>& order) {
        double best = kNever;
        for (int attempt = 0; attempt < 3; ++attempt) {
            const double first = BackOnTopMs(order), second = BackOnTopMs(order);
            EXPECT_GE(first, 0) << "the host's raise covers the dialogs";
            EXPECT_GE(second, 0) << "the host's raise covers the dialogs";
            best = std::min(best, std::max(first, second));
            Idle(10);
        }
        return best;
    }
    std::vector<Window> Stacked(const std::vector<Window>& windows) {
        XSync(m_pDisplay, False);
        return x11test::FramesBottomUp(m_pDisplay, windows);
    }
    static std::string Home() { return std::getenv("HOME"); }
    bool Viewable(Window w) {
        x11test::IgnoreXErrors quiet(m_pDisplay);
        XWindowAttributes a;
        return XGetWindowAttributes(m_pDisplay, w, &a) && a.map_state == IsViewable;
    }
    // The one window inside w (the editor inside the host's socket); 0
    // unless there is exactly one.
    Window OnlyChildOf(Window w) {
        Window root = 0, parent = 0, *kids = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(m_pDisplay, w, &root, &parent, &kids, &n)) return 0;
        const Window only = n == 1 ? kids[0] : 0;
        if (kids) XFree(kids);
        return only;
    }
    // One pass of the editor's tick: its timer is due again after a
    // sixtieth of a second.
    void OneTick() {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        m_host.Dispatch(vst::effEditIdle);
    }
    // Whether `order`'s windows come up in that order, bottom to top,
    // within `ms` of the window manager's work (no editor tick meanwhile).
    bool WaitStacked(const std::vector<Window>& order, int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        do {
            const bool up = std::all_of(order.begin(), order.end(), [this](Window w) {
                XWindowAttributes a;
                x11test::IgnoreXErrors quiet(m_pDisplay);
                return XGetWindowAttributes(m_pDisplay, w, &a) && a.map_state == IsViewable;
            });
            if (up && Stacked(order) == order) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

    x11test::Openbox m_wm;
    Window m_main = 0, m_socket = 0;
    int m_iEditorX = 0, m_iEditorY = 0;
};

TEST_F(DialogsUnderWindowManagerX11Test, TheShowHideToggleLeavesTheDialogAndItsQuestionAboveTheEditor) {
    const std::string older = Home() + "/Untitled All.n6vxall";
    n6test::WriteFile(older, "an older file");
    const Window dialog = OpenSaveDialog();
    ASSERT_NE(dialog, 0u);
    EXPECT_EQ(Stacked({m_parent, dialog}), (std::vector<Window>{m_parent, dialog}));
    ToggleAsArdourDoes();
    EXPECT_EQ(Stacked({m_parent, dialog}), (std::vector<Window>{m_parent, dialog})) << "the dialog above the editor";
    // The question before replacing, over the dialog.
    const Layout l = CWynFileDialogWindow::LayoutOf(true, true);
    ClickOn(dialog, l.home);
    ClickOn(dialog, l.ok);
    Window question = IdleUntilUp(kQuestion);
    ASSERT_NE(question, 0u);
    EXPECT_EQ(Stacked({m_parent, dialog, question}), (std::vector<Window>{m_parent, dialog, question}));
    ToggleAsArdourDoes();
    EXPECT_EQ(Stacked({m_parent, dialog, question}), (std::vector<Window>{m_parent, dialog, question}))
        << "the dialog and its question above the editor";
    // The toggle that hides the plug-in window takes them along; shown
    // again, they come back above it.
    XWithdrawWindow(m_pDisplay, m_parent, DefaultScreen(m_pDisplay));
    XSync(m_pDisplay, False);
    EXPECT_TRUE(IdleUntilGone(kQuestion));
    EXPECT_TRUE(IdleUntilGone(kTitle));
    XMapWindow(m_pDisplay, m_parent);
    XSync(m_pDisplay, False);
    ASSERT_TRUE(WaitViewable(m_socket));
    ASSERT_NE(IdleUntilUp(kTitle), 0u);
    question = IdleUntilUp(kQuestion);
    ASSERT_NE(question, 0u);
    Idle(20);
    EXPECT_EQ(Stacked({m_parent, dialog, question}), (std::vector<Window>{m_parent, dialog, question}));
    ToggleAsArdourDoes();
    EXPECT_EQ(Stacked({m_parent, dialog, question}), (std::vector<Window>{m_parent, dialog, question}));
    // "No", then Cancel: nothing written.
    const CWynAlertView view({kQuestion, "", 1, 3});
    ClickOn(question, view.GetButtons()[1].rect);
    EXPECT_TRUE(IdleUntilGone(kQuestion));
    ClickOn(dialog, l.cancel);
    EXPECT_TRUE(IdleUntilGone(kTitle));
    EXPECT_EQ(n6test::ReadFile(older), "an older file");
}

TEST_F(DialogsUnderWindowManagerX11Test, TheDialogAndItsQuestionAreBackAboveTheEditorWithin100msOfTheHostRaisingIt) {
    n6test::WriteFile(Home() + "/Untitled All.n6vxall", "an older file");
    const Window dialog = OpenSaveDialog();
    ASSERT_NE(dialog, 0u);
    Idle(10);
    EXPECT_LE(BestBackOnTopMs({m_parent, dialog}), 100.0) << "the dialog";
    const Window question = AskToReplace(dialog);
    ASSERT_NE(question, 0u);
    Idle(10);
    EXPECT_LE(BestBackOnTopMs({m_parent, dialog, question}), 100.0) << "the dialog and its question";
    NoThenCancel(question, dialog);
}

// The toggle that hides the plug-in window, then shows it: the question's
// window is hidden, not taken down. The editor's first tick after the show
// brings the editor's own question back, and the save dialog; the first
// tick after the window manager has put the dialog up brings its question
// back, which the manager then stacks above the dialog with no tick more.
TEST_F(DialogsUnderWindowManagerX11Test, AQuestionComesBackAtTheFirstTickAfterTheShowAsItsDialogDoes) {
    using Table = CN6UpperLayerMenuTable;
    struct Case {
        const char* name;
        bool saveDialog;  // the save dialog's question, else the editor's own
        const char* title;
    };
    const Case kCases[] = {
        {"the question before replacing, over the save dialog", true, kQuestion},
        {"Make Current All Data Default's question, over the editor", false, "N6 Vx"},
    };
    const std::string older = Home() + "/Untitled All.n6vxall";
    n6test::WriteFile(older, "an older file");
    const Layout l = CWynFileDialogWindow::LayoutOf(true, true);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Window dialog = 0;
        if (c.saveDialog) {
            dialog = OpenSaveDialog();
            ASSERT_NE(dialog, 0u);
            ClickOn(dialog, l.home);
            ClickOn(dialog, l.ok);
        } else {
            const int x = m_iEditorX, y = m_iEditorY;
            const pid_t child = x11test::StartChild(
                [x, y](Display* d) { return x11test::ChildPickFileMenuItem(d, 1, Table::kSaveItemAllDefault, x, y); },
                true);
            ASSERT_EQ(IdleUntilChildEnds(child), 0);
        }
        const Window question = IdleUntilUp(c.title);
        ASSERT_NE(question, 0u);
        Idle(10);
        XWithdrawWindow(m_pDisplay, m_parent, DefaultScreen(m_pDisplay));
        XSync(m_pDisplay, False);
        ASSERT_TRUE(IdleUntilGone(c.title));
        ASSERT_TRUE(IdleUntilGone(kTitle));
        {
            // Hidden, not taken down: one made anew on a connection of its
            // own comes up later than its dialog.
            x11test::IgnoreXErrors quiet(m_pDisplay);
            XWindowAttributes a;
            EXPECT_TRUE(XGetWindowAttributes(m_pDisplay, question, &a)) << "the question's window went with the hide";
        }
        XMapWindow(m_pDisplay, m_parent);
        XSync(m_pDisplay, False);
        ASSERT_TRUE(WaitViewable(m_socket));
        OneTick();
        if (dialog) {
            EXPECT_TRUE(WaitStacked({m_parent, dialog}, 2000)) << "the dialog not back at the first tick after the show";
            OneTick();
        }
        const std::vector<Window> order =
            dialog ? std::vector<Window>{m_parent, dialog, question} : std::vector<Window>{m_parent, question};
        EXPECT_TRUE(WaitStacked(order, 2000)) << "not back above the plug-in window at the first tick it could be";
        EXPECT_EQ(x11test::FindNamed(m_pDisplay, DefaultRootWindow(m_pDisplay), c.title), question)
            << "another window";
        // No: nothing written.
        const Window back = IdleUntilUp(c.title);
        ASSERT_NE(back, 0u);
        const tagWynAlert asked{c.title, c.saveDialog ? "" : Table::sm_szSaveAllDefaultText, c.saveDialog ? 1 : 2, 3};
        ClickOn(back, CWynAlertView(asked).GetButtons()[1].rect);
        EXPECT_TRUE(IdleUntilGone(c.title));
        if (dialog) {
            ClickOn(dialog, l.cancel);
            EXPECT_TRUE(IdleUntilGone(kTitle));
        }
    }
    EXPECT_EQ(n6test::ReadFile(older), "an older file");
}

// The host shows the plug-in window again at any moment of the editor's
// tick, from a thread of its own (Ardour's toolkit does, while its plug-in
// thread idles the editor): here at the worst one, between the save
// dialog's look at the window and its question's. The question comes back
// only once its dialog is up, and above it: looked at after every tick
// until both are back, it is never up without its dialog nor under it.
TEST_F(DialogsUnderWindowManagerX11Test, AQuestionComesBackOnlyOnceItsDialogIsUpWhenTheShowLandsBetweenTheirLooks) {
    n6test::WriteFile(Home() + "/Untitled All.n6vxall", "an older file");
    const Window dialog = OpenSaveDialog();
    ASSERT_NE(dialog, 0u);
    const Window question = AskToReplace(dialog);
    ASSERT_NE(question, 0u);
    Idle(10);
    const Window editor = OnlyChildOf(m_socket);
    ASSERT_NE(editor, 0u);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        XWithdrawWindow(m_pDisplay, m_parent, DefaultScreen(m_pDisplay));
        XSync(m_pDisplay, False);
        ASSERT_TRUE(IdleUntilGone(kQuestion));
        ASSERT_TRUE(IdleUntilGone(kTitle));
        ShowAtLook show{m_pDisplay, editor, m_parent};
        g_showAtLook = &show;
        int alone = 0, under = 0;
        // Ticks until both are up, and a few more; after each, looks while
        // the window manager takes in what it mapped.
        for (int tick = 0, upFor = 0; tick < 100 && upFor < 5; ++tick) {
            OneTick();
            bool both = false;
            for (int look = 0; look < 6; ++look) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                // The question first: one that comes up after its dialog
                // is never seen up without it.
                const bool questionUp = Viewable(question), dialogUp = Viewable(dialog);
                if (questionUp && !dialogUp) ++alone;
                if (questionUp && dialogUp && Stacked({dialog, question}) != std::vector<Window>{dialog, question})
                    ++under;
                both = dialogUp && questionUp;
            }
            upFor = both ? upFor + 1 : 0;
        }
        EXPECT_EQ(g_showAtLook.exchange(nullptr), nullptr) << "the host's show was made at the dialog's look";
        EXPECT_EQ(alone, 0) << "looks that found the question up without its dialog";
        EXPECT_EQ(under, 0) << "looks that found the question under its dialog";
        EXPECT_EQ(Stacked({m_parent, dialog, question}), (std::vector<Window>{m_parent, dialog, question}));
    }
    NoThenCancel(question, dialog);
}

TEST_F(DialogsUnderWindowManagerX11Test, AClickInTheHostsMainWindowGivesItTheKeyboardWhileTheDialogIsUp) {
    const Window dialog = OpenSaveDialog();
    ASSERT_NE(dialog, 0u);
    Idle(10);
    ASSERT_EQ(x11test::KeyboardHolder(m_pDisplay), dialog) << "the dialog takes the keyboard when it comes up";
    // A click in the main window, beside the plug-in window, then Space.
    Click(60, 700);
    EXPECT_EQ(x11test::KeyboardHolder(m_pDisplay), m_main) << "the host's main window has the keyboard";
    for (XEvent e; XPending(m_pDisplay);) XNextEvent(m_pDisplay, &e);
    x11test::Key(m_pDisplay, m_host, XK_space, 10);
    bool spaceInMain = false;
    for (XEvent e; XPending(m_pDisplay);) {
        XNextEvent(m_pDisplay, &e);
        if (e.type == KeyPress && e.xkey.window == m_main && XLookupKeysym(&e.xkey, 0) == XK_space) spaceInMain = true;
    }
    EXPECT_TRUE(spaceInMain) << "Space reached the host's main window";
    EXPECT_NE(x11test::FindNamed(m_pDisplay, DefaultRootWindow(m_pDisplay), kTitle), 0u) << "the dialog is still up";
    // The editor takes no click while the dialog is up: the dialog comes
    // forward with the keyboard instead.
    const int mode = Mode(Image());
    const tagN6UpperPlace& to = N6UpperLayerGeometry::kModeSwitch[(mode + 1) % 3];
    Click(m_iEditorX + to.x + 24, m_iEditorY + to.y + 10);
    Idle(10);
    EXPECT_EQ(Mode(Image()), mode);
    EXPECT_EQ(x11test::KeyboardHolder(m_pDisplay), dialog) << "the dialog has the keyboard again";
    x11test::Key(m_pDisplay, m_host, XK_Escape, 20);
    EXPECT_TRUE(IdleUntilGone(kTitle));
}

}  // namespace
