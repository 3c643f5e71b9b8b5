// A knob in a toolkit window on a real X server, driven with XTest: a drag
// reports values to its listener, a double click on its value text opens
// typed entry, and "-12" with Return reports the typed text.
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "editor/controls/CPaxCtrlKnob.h"
#include "tests/editor/controls/ControlsTestSupport.h"
#include "toolkit/CWynVstEditor.h"
#include "toolkit/CWynX11Window.h"

// Last: Xlib's macros clash with names of the test framework.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

namespace {

class KnobEditor : public CWynVstEditor {
public:
    KnobEditor() : CWynVstEditor(nullptr) { SetEditorRect(0, 0, 160, 100); }
    ~KnobEditor() override { close(); }
};

class KnobX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::getenv("DISPLAY")) << "the X11 tests run under Xvfb";
        m_pDisplay = XOpenDisplay(nullptr);
        ASSERT_NE(m_pDisplay, nullptr);
        m_parent = XCreateSimpleWindow(m_pDisplay, DefaultRootWindow(m_pDisplay), 0, 0, 160, 100, 0, 0,
                                       BlackPixel(m_pDisplay, 0));
        XMapWindow(m_pDisplay, m_parent);
        XSync(m_pDisplay, False);
    }
    void TearDown() override {
        if (m_parent) XDestroyWindow(m_pDisplay, m_parent);
        if (m_pDisplay) XCloseDisplay(m_pDisplay);
    }
    // Lets the editor read what the server sent until done() holds.
    template <class Done>
    void Pump(KnobEditor& editor, Done done) {
        XSync(m_pDisplay, False);
        for (int i = 0; i < 200 && !done(); ++i) {
            editor.idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        for (int i = 0; i < 3; ++i) editor.idle();
    }
    void Click(int x, int y) {
        XTestFakeMotionEvent(m_pDisplay, DefaultScreen(m_pDisplay), x, y, CurrentTime);
        XTestFakeButtonEvent(m_pDisplay, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_pDisplay, 1, False, CurrentTime);
    }
    void Type(KeySym sym) {
        const KeyCode code = XKeysymToKeycode(m_pDisplay, sym);
        XTestFakeKeyEvent(m_pDisplay, code, True, CurrentTime);
        XTestFakeKeyEvent(m_pDisplay, code, False, CurrentTime);
    }
    Display* m_pDisplay = nullptr;
    Window m_parent = 0;
};

// A knob at (20, 20) on a layer of an editor embedded in the test's window.
struct KnobOnEditor {
    void Open(Window parent) {
        ASSERT_TRUE(editor.open(reinterpret_cast<void*>(static_cast<uintptr_t>(parent))));
        ASSERT_TRUE(layer.Create(0, 0, 160, 100, &editor));
        layer.Show(false);
        ASSERT_TRUE(controltest::LoadResource(cover, "KnobCoverBigSigned3Char"));
        ASSERT_TRUE(controltest::LoadResource(meter, "KnobMeterBigSigned"));
        ASSERT_TRUE(controltest::LoadResource(font, "TextW6H9"));
        const auto rec = controlstest::KnobRecord(20, 20, -64, 63, 0, &cover, &meter, &font);
        ASSERT_TRUE(knob.CreateEx(&rec, 1, 0));
        layer.AddControl(&knob, false);
        knob.m_pListener = &listener;
        knob.Show(true);
        knob.SetIntValue(0, true);
        knob.SetPtrValue("+00", true);
        editor.Update(nullptr);
        for (int i = 0; i < 5; ++i) editor.idle();
    }
    ~KnobOnEditor() {
        layer.RemoveAllControls();
        editor.RemoveLayer(&layer, false);
        editor.close();
    }
    KnobEditor editor;
    CWynWindowLayer layer;
    CWynBmp cover, meter, font;
    CPaxCtrlKnob knob;
    controltest::Recorder listener;
};

TEST_F(KnobX11Test, DragReportsValuesAndTypedEntryReportsTheText) {
    KnobOnEditor k;
    ASSERT_NO_FATAL_FAILURE(k.Open(m_parent));
    KnobEditor& editor = k.editor;
    CPaxCtrlKnob& knob = k.knob;
    controltest::Recorder& listener = k.listener;

    // Drag the dial upward a few pixels at a time.
    XTestFakeMotionEvent(m_pDisplay, DefaultScreen(m_pDisplay), 37, 37, CurrentTime);
    XTestFakeButtonEvent(m_pDisplay, 1, True, CurrentTime);
    Pump(editor, [&] { return !listener.log.empty(); });
    for (int y = 36; y >= 30; --y) {
        XTestFakeMotionEvent(m_pDisplay, DefaultScreen(m_pDisplay), 37, y, CurrentTime);
        Pump(editor, [&] { return listener.log.size() >= static_cast<size_t>(1 + 37 - y); });
    }
    XTestFakeButtonEvent(m_pDisplay, 1, False, CurrentTime);
    Pump(editor, [&] { return !listener.log.empty() && listener.log.back() == "end"; });
    ASSERT_GE(listener.log.size(), 3u) << ::testing::PrintToString(listener.log);
    EXPECT_EQ(listener.log.front(), "begin");
    EXPECT_EQ(listener.log[1], "int 1");  // upward: the value grows from 0
    EXPECT_EQ(listener.log.back(), "end");

    // Double click on the value text, type, Return.
    Click(32, 61);
    Click(32, 61);
    Pump(editor, [&] { return knob.IsEditing(); });
    ASSERT_TRUE(knob.IsEditing());
    listener.log.clear();
    Type(XK_minus);
    Type(XK_1);
    Type(XK_2);
    Type(XK_Return);
    Pump(editor, [&] { return !knob.IsEditing(); });
    EXPECT_FALSE(knob.IsEditing());
    ASSERT_FALSE(listener.log.empty());
    EXPECT_EQ(listener.log.front(), "text -12");
}

// The whole gesture arrives in one read, as when the host has not called
// the editor's idle for a while or the pointer is flicked: the moves must
// still reach the knob between its press and its release.
TEST_F(KnobX11Test, DragReadInOneGoReportsTheMove) {
    KnobOnEditor k;
    ASSERT_NO_FATAL_FAILURE(k.Open(m_parent));
    const int screen = DefaultScreen(m_pDisplay);
    XTestFakeMotionEvent(m_pDisplay, screen, 37, 37, CurrentTime);
    XTestFakeButtonEvent(m_pDisplay, 1, True, CurrentTime);
    for (int y = 36; y >= 30; --y) XTestFakeMotionEvent(m_pDisplay, screen, 37, y, CurrentTime);
    XTestFakeButtonEvent(m_pDisplay, 1, False, CurrentTime);
    XSync(m_pDisplay, False);
    Pump(k.editor, [&] { return !k.listener.log.empty() && k.listener.log.back() == "end"; });
    const controltest::Log& log = k.listener.log;
    ASSERT_GE(log.size(), 3u) << ::testing::PrintToString(log);
    EXPECT_EQ(log.front(), "begin");
    EXPECT_EQ(log[log.size() - 2], "int 7") << ::testing::PrintToString(log);  // 7 pixels up
    EXPECT_EQ(log.back(), "end");
}

}  // namespace
