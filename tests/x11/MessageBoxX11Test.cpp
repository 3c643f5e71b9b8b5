// A message box on a real X server: a second client finds the alert
// window, reads its pixels (the alert's picture with its texts) and clicks
// a button with XTest; the window's ticks then hear that button's number.
// While the alert is up, what a window closed just before it uncovered of
// the editor shows again; once it is gone, the keyboard is where it was.
#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/x11/X11ChildClient.h"
#include "toolkit/CWynAlertView.h"
#include "toolkit/CWynBmp.h"
#include "toolkit/CWynStandaloneWindow.h"
#include "toolkit/CWynWindow.h"
#include "toolkit/WynMessageBox.h"
#include "toolkit/WynX11Bitmap.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

constexpr long kUnanswered = -100;

class AlertX11Test : public x11test::ToolkitWindowTest {
protected:
    void SetUp() override { OpenWindow(200, 150, 500, 300); }
    // Asks, then ticks the window as an editor's idle calls do until the
    // answer comes; the call itself returns at once.
    long Ask(const char* text, const char* caption, CWynWindow* window, long type, long icon) {
        long answer = kUnanswered;
        WynMessageBoxForWindow(text, caption, window, type, icon, [&answer](long a) { answer = a; });
        EXPECT_EQ(answer, kUnanswered) << "answered inside the call";
        for (int i = 0; i < 1500 && answer == kUnanswered; ++i) {
            m_mWindow.MacPumpEvents();
            m_mWindow.Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return answer;
    }
};

TEST_F(AlertX11Test, TheAlertShowsItsTextsAndAnswersTheButtonClicked) {
    const tagWynAlert alert{"Save Default", "Do you want to save this setting as the default ?", 2, 2};
    CWynAlertView view(alert);
    CWynBmp expected;
    view.Render(&expected, 0);
    const pid_t child = x11test::StartChild([&](Display* d) {
        auto found = x11test::WaitForWindows(d, "Save Default", 1);
        if (found.size() != 1) return 1;
        const x11test::Found& w = found[0];
        if (w.width != view.GetWidth() || w.height != view.GetHeight()) return 2;
        // Centred over the editor's top-level window.
        if (w.x != 200 + (500 - w.width) / 2) return 3;
        // Drawn once the server has shown it: look until the pixels are the picture.
        int wrong = -1;
        for (int tries = 0; tries < 100 && wrong != 0; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            XImage* image = XGetImage(d, w.window, 0, 0, w.width, w.height, AllPlanes, ZPixmap);
            if (!image) continue;
            wrong = 0;
            for (int y = 0; y < w.height; ++y)
                for (int x = 0; x < w.width; ++x)
                    if ((XGetPixel(image, x, y) & 0xFFFFFF) != WynX11PixelOver(expected.GetPixel(x, y)))
                        ++wrong;
            XDestroyImage(image);
        }
        if (wrong) return 5;
        // "No" is the second button.
        const tagWynRect& no = view.GetButtons()[1].rect;
        x11test::ChildMoveTo(d, w.x + (no.left + no.right) / 2, w.y + (no.top + no.bottom) / 2, 0);
        x11test::ChildClick(d);
        return x11test::WaitForWindowsGone(d, "Save Default") ? 0 : 20;
    }, true);
    const long result = Ask(alert.explanation.c_str(), alert.message.c_str(), &m_mWindow, 2, 2);
    EXPECT_EQ(x11test::WaitChild(child), 0);
    EXPECT_EQ(result, 2);
}

TEST_F(AlertX11Test, ReturnAnswersTheDefaultAndEscapeTheCancelButton) {
    auto press = [](KeySym sym) {
        return [sym](Display* d) {
            auto found = x11test::WaitForWindows(d, "N6 Vx", 1);
            if (found.empty() || !x11test::WaitForFocus(d, found[0].window)) return 1;
            x11test::ChildKey(d, sym);
            return x11test::WaitForWindowsGone(d, "N6 Vx") ? 0 : 20;
        };
    };
    pid_t child = x11test::StartChild(press(XK_Return), true);
    EXPECT_EQ(Ask("Failed to load a bank file.", "N6 Vx", nullptr, 1, 0), 1);
    EXPECT_EQ(x11test::WaitChild(child), 0);
    child = x11test::StartChild(press(XK_Escape), true);
    EXPECT_EQ(Ask("Failed to load a bank file.", "N6 Vx", nullptr, 1, 0), 2);
    EXPECT_EQ(x11test::WaitChild(child), 0);
}

TEST_F(AlertX11Test, WhatAWindowClosedBeforeTheAlertUncoveredShowsWhileItIsUp) {
    constexpr uint32_t kColour = 0xFF5A3C8A;
    Paint(kColour);
    const uint32_t shown = WynX11PixelOver(kColour);
    // A window over the editor (as a file dialog is) goes, and the answer
    // to it is a question at once: no editor tick between them.
    const x11test::Found covered{0, 230, 170, 420, 240};
    auto* dialog = new CWynStandaloneWindow();
    ASSERT_TRUE(dialog->Create("N6 Vx stand-in", covered.x, covered.y - CWynStandaloneWindow::kTitleBarHeight,
                               covered.width, covered.height, CWynStandaloneWindow::kAttrCloseBox, nullptr,
                               nullptr, nullptr));
    ASSERT_TRUE(dialog->Show());
    ASSERT_EQ(x11test::WaitForWindows(m_pDisplay, "N6 Vx stand-in", 1).size(), 1u);
    const pid_t child = x11test::StartChild([&](Display* d) {
        auto found = x11test::WaitForWindows(d, "N6 Vx", 1);
        if (found.empty()) return 1;
        const x11test::Found alert = found[0];
        auto expected = [&](int x, int y) { return alert.Holds(x, y) ? x11test::kAnyPixel : shown; };
        const int wrong = x11test::WaitForScreen(d, covered.x, covered.y, covered.width, covered.height, expected);
        if (wrong != 0) return 2;
        if (!x11test::WaitForFocus(d, alert.window)) return 3;
        x11test::ChildKey(d, XK_Return);
        return x11test::WaitForWindowsGone(d, "N6 Vx") ? 0 : 20;
    }, true);
    dialog->Destroy();  // the window object goes with it
    EXPECT_EQ(Ask("Failed to load a bank file.", "N6 Vx", &m_mWindow, 0, 0), 1);
    EXPECT_EQ(x11test::WaitChild(child), 0);
}

// With no window manager to hand the keyboard on, the alert gives it back to
// the window that had it, whichever button answered.
TEST_F(AlertX11Test, TheKeyboardGoesBackToTheWindowThatHadIt) {
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Escape" : "a click");
        XSetInputFocus(m_pDisplay, m_uParent, RevertToParent, CurrentTime);
        ASSERT_TRUE(x11test::WaitForFocus(m_pDisplay, m_uParent));
        const pid_t child = x11test::StartChild([&](Display* d) {
            auto found = x11test::WaitForWindows(d, "N6 Vx", 1);
            if (found.empty() || !x11test::WaitForFocus(d, found[0].window)) return 1;
            if (byKey) {
                x11test::ChildKey(d, XK_Escape);
            } else {
                const CWynAlertView view({"N6 Vx", "Failed to load a bank file.", 1, 0});
                const tagWynRect& b = view.GetButtons()[0].rect;
                x11test::ChildMoveTo(d, found[0].x + (b.left + b.right) / 2, found[0].y + (b.top + b.bottom) / 2, 0);
                x11test::ChildClick(d);
            }
            return x11test::WaitForWindowsGone(d, "N6 Vx") ? 0 : 20;
        }, true);
        Ask("Failed to load a bank file.", "N6 Vx", &m_mWindow, 1, 0);
        EXPECT_EQ(x11test::WaitChild(child), 0);
        EXPECT_TRUE(x11test::WaitForFocus(m_pDisplay, m_uParent, 1000));
    }
}

TEST_F(AlertX11Test, WithoutADisplayTheAlertFails) {
    const std::string display = std::getenv("DISPLAY");
    unsetenv("DISPLAY");
    EXPECT_EQ(Ask("x", "y", nullptr, 0, 0), -1);
    setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace
