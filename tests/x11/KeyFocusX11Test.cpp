// The keyboard on a real X server: a click into the editor leaves the
// keyboard with the host's window; a field that takes the key focus gets it
// and gives it back when it lets go, after which the host's window hears
// the keys again.
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/CWynKeyFocusListener.h"
#include "toolkit/CWynVstEditor.h"
#include "toolkit/CWynX11Window.h"

// Last: Xlib's macros clash with names of the test framework.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "tests/x11/X11Gestures.h"

namespace {

// Embeds an editor in a plain X window that plays the host, then checks through XTest input which
// of the two windows holds the keyboard. The test's display connection sends the fake input and
// reads the host's key events, while Click and HostHearsAKey call the editor's idle() repeatedly
// so that it can handle its side. Field stands in for a text entry and counts the keys it is
// handed.
class FocusEditor : public CWynVstEditor {
public:
    FocusEditor() : CWynVstEditor(nullptr) { SetEditorRect(0, 0, 160, 100); }
    // Also covers a test body left early by a failed ASSERT: the editor closes before TearDown
    // destroys its parent window.
    ~FocusEditor() override { close(); }
};

class Field : public CWynKeyFocusListener {
public:
    bool OnWynKeyDown(CWynKeyFocus*, int, int, int) override {
        ++keys;
        return true;
    }
    int keys = 0;
};

class KeyFocusX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        m_pDisplay = x11test::OpenTestDisplay();
        ASSERT_NE(m_pDisplay, nullptr) << "the X11 tests run under Xvfb";
        // At the screen's origin without a border, so positions in the window are also the screen
        // positions XTest moves to.
        m_uHost = XCreateSimpleWindow(m_pDisplay, DefaultRootWindow(m_pDisplay), 0, 0, 200, 140, 0, 0,
                                      WhitePixel(m_pDisplay, 0));
        XSelectInput(m_pDisplay, m_uHost, KeyPressMask | KeyReleaseMask);
        XMapWindow(m_pDisplay, m_uHost);
        XSync(m_pDisplay, False);
        // X refuses the focus to a window that is not viewable (BadMatch), so mapping comes first.
        XSetInputFocus(m_pDisplay, m_uHost, RevertToParent, CurrentTime);
        XSync(m_pDisplay, False);
    }
    void TearDown() override {
        // TearDown runs even when SetUp failed; without a display m_uHost is still 0 and neither
        // call is made.
        if (m_uHost) XDestroyWindow(m_pDisplay, m_uHost);
        if (m_pDisplay) XCloseDisplay(m_pDisplay);
    }
    Window Focus() { return x11test::KeyboardHolder(m_pDisplay); }
    // Types one key and reports whether the host's window heard it.
    bool HostHearsAKey(FocusEditor& editor) {
        // Events left from earlier steps go first, or an old key press would count as this one.
        while (XPending(m_pDisplay)) {
            XEvent drop;
            XNextEvent(m_pDisplay, &drop);
        }
        const KeyCode code = XKeysymToKeycode(m_pDisplay, XK_a);
        XTestFakeKeyEvent(m_pDisplay, code, True, CurrentTime);
        XTestFakeKeyEvent(m_pDisplay, code, False, CurrentTime);
        XSync(m_pDisplay, False);
        bool heard = false;
        // Ends at the first press heard; a false answer takes all 50 rounds, about 250 ms.
        for (int i = 0; i < 50 && !heard; ++i) {
            editor.idle();
            XEvent e;
            while (XCheckWindowEvent(m_pDisplay, m_uHost, KeyPressMask, &e)) heard = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return heard;
    }
    void Click(FocusEditor& editor, int x, int y) {
        x11test::MoveTo(m_pDisplay, x, y);
        x11test::Button(m_pDisplay, true);
        x11test::Button(m_pDisplay, false);
        // A fixed 100 ms or so, since the expected outcome is that the focus does not change.
        for (int i = 0; i < 20; ++i) {
            editor.idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    Display* m_pDisplay = nullptr;
    Window m_uHost = 0;
};

TEST_F(KeyFocusX11Test, TheEditorHoldsTheKeyboardOnlyWhileAFieldDoes) {
    FocusEditor editor;
    ASSERT_TRUE(editor.open(reinterpret_cast<void*>(static_cast<uintptr_t>(m_uHost))));
    std::vector<std::string> log;
    toolkittest::LogLayer layer("l", &log);
    ASSERT_TRUE(layer.Make(&editor, 0, 0, 160, 100, 0xFF336699));
    editor.Update(nullptr);
    const Window child = static_cast<Window>(CWynX11Window::GetWindowId(editor.GetHostWindow()));
    ASSERT_NE(child, 0u);
    ASSERT_EQ(Focus(), m_uHost);

    Click(editor, 40, 30);
    EXPECT_EQ(Focus(), m_uHost) << "a click leaves the keyboard with the host";
    EXPECT_TRUE(HostHearsAKey(editor));

    Field field;
    ASSERT_TRUE(editor.SetFocus(&field));
    EXPECT_EQ(Focus(), child);
    EXPECT_FALSE(HostHearsAKey(editor));
    // Valid only after the call above, whose idle() rounds let the editor pass the key on.
    EXPECT_GE(field.keys, 1) << "the field types";

    editor.ReleaseFocus(&field);
    EXPECT_EQ(Focus(), m_uHost);
    EXPECT_TRUE(HostHearsAKey(editor)) << "the host's shortcuts work again";
    // Declared after the editor, the layer is destroyed before it, so it is taken out first.
    editor.RemoveLayer(&layer, false);
    editor.close();
}

}  // namespace
