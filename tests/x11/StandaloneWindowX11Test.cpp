// A standalone window on a real X server: a top-level window of its own
// with its title and client size, shown, put back where OnMoving wants it
// after another client moved it, and closed through the window manager's
// close request only when OnClose allows.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "tests/x11/X11ChildClient.h"
#include "toolkit/CWynStandaloneWindow.h"
#include "toolkit/CWynX11Window.h"

#include <X11/Xlib.h>

namespace {

int g_gone = 0;

class Closable : public CWynStandaloneWindow {
public:
    ~Closable() override { ++g_gone; }
    bool OnClose() override { return m_bAllow; }
    // Kept on the screen.
    void OnMoving(int* x, int* y) override {
        *x = std::max(*x, 0);
        *y = std::max(*y, 0);
    }
    bool m_bAllow = false;
};

TEST(StandaloneX11, ATopLevelWindowOfItsOwnClosesWhenOnCloseAllows) {
    ASSERT_TRUE(std::getenv("DISPLAY")) << "the X11 tests run under Xvfb";
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    g_gone = 0;
    auto* w = new Closable();
    ASSERT_TRUE(w->Create("N6 Vx standalone", 60, 50, 320, 200, CWynStandaloneWindow::kAttrCloseBox,
                          nullptr, nullptr, nullptr));
    ASSERT_TRUE(w->Show());
    auto found = x11test::WaitForWindows(d, "N6 Vx standalone", 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].width, 320);
    EXPECT_EQ(found[0].height, 200);
    EXPECT_EQ(found[0].x, 60);
    EXPECT_EQ(found[0].y, 50 + CWynStandaloneWindow::kTitleBarHeight);
    EXPECT_EQ(found[0].window, CWynX11Window::GetWindowId(w->GetHostWindow()));
    // Moved partly off the screen by someone else, it goes back where
    // OnMoving wants it.
    XMoveWindow(d, found[0].window, -40, 90);
    XSync(d, False);
    int x = -1, y = -1;
    for (int i = 0; i < 100 && x != 0; ++i) {
        w->MacPumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Window child = 0;
        XTranslateCoordinates(d, found[0].window, DefaultRootWindow(d), 0, 0, &x, &y, &child);
    }
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 90);
    x11test::AskToClose(d, found[0].window);
    for (int i = 0; i < 20; ++i) {
        w->MacPumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(g_gone, 0);  // refused
    EXPECT_TRUE(w->IsWindowCreated());
    w->m_bAllow = true;
    x11test::AskToClose(d, found[0].window);
    for (int i = 0; i < 100 && g_gone == 0; ++i) {
        w->MacPumpEvents();  // the last call deletes the window object
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(g_gone, 1);
    EXPECT_TRUE(x11test::WaitForWindows(d, "N6 Vx standalone", 1, 200).empty());
    XCloseDisplay(d);
}

}  // namespace
