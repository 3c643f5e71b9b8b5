// A host whose X error handler ends it on any error it is handed, as a
// host's toolkit installs one (process-wide, swapped in around its own
// requests from its GUI thread). That thread hides, shows and at last
// destroys the window the editor lives in, hundreds of times, while another
// thread idles the editor with a dialog, a question or a menu up: our
// requests on windows that went away fail, and none of their errors may
// reach the host's handler.
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/TestEnv.h"
#include "tests/x11/X11ChildClient.h"
#include "tests/x11/X11UpperMenu.h"
#include "tests/x11/X11WindowManager.h"
#include "toolkit/CWynFileDialogWindow.h"

// Last: Xlib's macros clash with names of the test framework.
#include "tests/x11/X11PluginFixture.h"

namespace {

constexpr const char* kTitle = "Save a N6 Vx all data.";
constexpr const char* kQuestion = "Replace the existing file?";

// The host's connections: their own errors are the host's business.
std::atomic<Display*> g_hostMain{nullptr}, g_hostGui{nullptr};
std::atomic<int> g_handed{0}, g_request{0}, g_code{0};

int HostHandler(Display* d, XErrorEvent* e) {
    if (d == g_hostMain.load() || d == g_hostGui.load()) return 0;
    if (g_handed++ == 0) {
        g_request = e->request_code;
        g_code = e->error_code;
    }
    return 0;
}

enum class Up { kDialog, kQuestion, kMenu };

class HostErrorHandlerX11Test : public x11test::X11PluginFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenPluginEditor());
        m_pGui = x11test::OpenTestDisplay();
        ASSERT_NE(m_pGui, nullptr);
        g_hostMain = m_pDisplay;
        g_hostGui = m_pGui;
        m_pBefore = XSetErrorHandler(HostHandler);
    }
    void TearDown() override {
        if (m_pGui) XCloseDisplay(m_pGui);
        XSetErrorHandler(m_pBefore);
        g_hostMain = g_hostGui = nullptr;
        X11PluginFixture::TearDown();
    }

    // The host's GUI thread at work for `span`: its toolkit traps the
    // errors of its own requests, its handler swapped in and out around
    // each.
    void HostWork(std::chrono::microseconds span) {
        const auto end = std::chrono::steady_clock::now() + span;
        do {
            const XErrorHandler before = XSetErrorHandler(HostHandler);
            XSync(m_pGui, False);
            XSetErrorHandler(before);
        } while (std::chrono::steady_clock::now() < end);
    }
    // What the host's GUI thread does to the editor's window, `cycles`
    // times: hidden and shown again.
    void HideAndShow(int cycles) {
        for (int i = 0; i < cycles; ++i) {
            XUnmapWindow(m_pGui, m_parent);
            HostWork(std::chrono::microseconds(1500));
            XMapWindow(m_pGui, m_parent);
            HostWork(std::chrono::microseconds(1500));
        }
    }
    // Runs work on the host's GUI thread while this one idles the editor
    // as a host's event thread does, until the work is done.
    void IdleBeside(const std::function<void()>& work) {
        std::atomic<bool> done{false};
        std::thread gui([&] {
            work();
            done = true;
        });
        while (!done) {
            m_host.Dispatch(vst::effEditIdle);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        gui.join();
    }
    // The host destroys the editor's window, goes on idling a moment, and
    // closes the editor.
    void DestroyParent() {
        IdleBeside([this] {
            XDestroyWindow(m_pGui, m_parent);
            HostWork(std::chrono::milliseconds(100));
        });
        m_host.Dispatch(vst::effEditClose);
        m_parent = 0;
    }
    // Editor ticks until a window named name is up; 0 when it did not come.
    Window IdleUntilUp(const char* name) {
        for (int i = 0; i < 300; ++i) {
            if (const Window w = x11test::FindNamed(m_pDisplay, DefaultRootWindow(m_pDisplay), name)) return w;
            Idle(1);
        }
        return 0;
    }
    void ClickOn(Window w, const tagWynRect& r) {
        int x = 0, y = 0;
        x11test::ScreenPlace(m_pDisplay, w, &x, &y);
        Click(x + (r.left + r.right) / 2, y + (r.top + r.bottom) / 2);
    }
    void ExpectNoneHanded(const char* what) {
        EXPECT_EQ(g_handed.load(), 0) << what << ": errors of ours reached the host's handler, the first of request "
                                      << g_request.load() << " with code " << g_code.load();
    }

    Display* m_pGui = nullptr;
    XErrorHandler m_pBefore = nullptr;
};

TEST_F(HostErrorHandlerX11Test, NoErrorOfOursReachesTheHostsHandlerWhileItsThreadHidesAndDestroysTheWindow) {
    const struct {
        Up up;
        const char* what;
    } cases[] = {{Up::kDialog, "the save dialog"}, {Up::kQuestion, "its question"}, {Up::kMenu, "the File menu"}};
    for (const auto& c : cases) {
        if (!m_parent) {
            ASSERT_NO_FATAL_FAILURE(OpenEditor());
        }
        g_handed = 0;
        if (c.up == Up::kMenu) {
            // The menu runs inside an idle call and goes when the window
            // is hidden: opened anew for a few rounds.
            for (int round = 0; round < 2; ++round) {
                const pid_t child = x11test::StartChild([](Display* d) {
                    x11test::ChildMoveTo(d, 41, 52);
                    x11test::ChildClick(d);
                    return 0;
                });
                IdleBeside([this] {
                    if (x11test::WaitForWindows(m_pGui, "N6 Vx menu", 1).empty()) return;
                    HideAndShow(40);
                    // Hidden until the menu has gone with it.
                    XUnmapWindow(m_pGui, m_parent);
                    for (int i = 0; i < 100 && !x11test::WaitForWindows(m_pGui, "N6 Vx menu", 1, 0).empty(); ++i)
                        HostWork(std::chrono::milliseconds(20));
                    XMapWindow(m_pGui, m_parent);
                    HostWork(std::chrono::milliseconds(20));
                });
                EXPECT_EQ(x11test::WaitChild(child), 0);
                EXPECT_TRUE(x11test::WaitForWindowsGone(m_pDisplay, "N6 Vx menu")) << c.what;
            }
        } else {
            n6test::WriteFile(std::string(std::getenv("HOME")) + "/Untitled All.n6vxall", "an older file");
            const pid_t child =
                x11test::StartChild([](Display* d) { return x11test::ChildPickFileMenuItem(d, 1, 0); }, true);
            ASSERT_EQ(IdleUntilChildEnds(child), 0) << c.what;
            const Window dialog = IdleUntilUp(kTitle);
            ASSERT_NE(dialog, 0u) << c.what;
            if (c.up == Up::kQuestion) {
                const CWynFileDialogWindow::tagLayout l = CWynFileDialogWindow::LayoutOf(true, true);
                ClickOn(dialog, l.home);
                ClickOn(dialog, l.ok);
                ASSERT_NE(IdleUntilUp(kQuestion), 0u) << c.what;
            }
            IdleBeside([this] { HideAndShow(300); });
            ASSERT_NE(IdleUntilUp(c.up == Up::kQuestion ? kQuestion : kTitle), 0u) << c.what << " is back";
        }
        DestroyParent();
        ExpectNoneHanded(c.what);
        EXPECT_TRUE(x11test::WaitForWindowsGone(m_pDisplay, kTitle)) << c.what;
    }
}

}  // namespace
