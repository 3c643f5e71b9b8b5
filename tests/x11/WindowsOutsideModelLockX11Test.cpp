// The editor's windows are made, painted and taken down with the model's
// lock let go, so that the audio thread never waits for the X server: the
// file dialog the File menu opens (its connection, its window), the cursors
// a pointer's move over the editor asks for, the dialog cancelled (the
// editor showing again what it covered), and the editor closed with a
// dialog up. Xlib's calls that make and end connections, windows and
// cursors and put pictures on the server are interposed here and counted
// when the thread that makes them holds the model's lock; so is every round
// trip to the server (each waits for the server's reply in _XReply), which
// no click on the editor's pages and no tick makes holding the lock.
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "compat/vst/VstAbi.h"
#include "editor/layers/N6LayerLayout.h"
#include "editor/layers/N6UpperLayerGeometry.h"
#include "editor/pages/N6MainTabGeometry.h"
#include "platform/CWynGuard.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6Vst.h"
#include "plugin/CN6VstEditor.h"
#include "plugin/N6BitmapGeometry.h"
#include "plugin/N6VstEntry.h"
#include "tests/support/TestEnv.h"
#include "toolkit/CWynFileDialog.h"
#include "toolkit/CWynPopupMenu.h"

// Last: Xlib's macros clash with names of the test framework.
#include "tests/x11/X11Gestures.h"
#include <X11/extensions/XShm.h>

namespace {

enum Call { kOpenDisplay, kCreateWindow, kCreateCursor, kPutImage, kDestroyWindow, kCloseDisplay, kCalls };
const char* const kCallNames[kCalls] = {"XOpenDisplay", "XCreateWindow", "XCreateFontCursor", "X(Shm)PutImage",
                                        "XDestroyWindow", "XCloseDisplay"};

// The model's lock watched, and the calls made since it was.
std::atomic<const CWynGuard*> g_watched{nullptr};
std::atomic<int> g_made[kCalls];
std::atomic<int> g_madeInHold[kCalls];
std::atomic<int> g_roundTrips{0}, g_roundTripsInHold{0}, g_translations{0};

void Note(Call call) {
    const CWynGuard* guard = g_watched.load();
    if (!guard) return;
    ++g_made[call];
    if (guard->IsHeldByCurrentThread()) ++g_madeInHold[call];
}

template <class Fn>
Fn Real(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

Display* XOpenDisplay(const char* name) {
    static const auto real = Real<Display* (*)(const char*)>("XOpenDisplay");
    Note(kOpenDisplay);
    return real(name);
}

Window XCreateWindow(Display* d, Window parent, int x, int y, unsigned int w, unsigned int h, unsigned int border,
                     int depth, unsigned int kind, Visual* visual, unsigned long mask, XSetWindowAttributes* a) {
    static const auto real = Real<Window (*)(Display*, Window, int, int, unsigned int, unsigned int, unsigned int,
                                             int, unsigned int, Visual*, unsigned long, XSetWindowAttributes*)>(
        "XCreateWindow");
    Note(kCreateWindow);
    return real(d, parent, x, y, w, h, border, depth, kind, visual, mask, a);
}

Cursor XCreateFontCursor(Display* d, unsigned int shape) {
    static const auto real = Real<Cursor (*)(Display*, unsigned int)>("XCreateFontCursor");
    Note(kCreateCursor);
    return real(d, shape);
}

Bool XShmPutImage(Display* d, Drawable w, GC gc, XImage* image, int srcX, int srcY, int x, int y, unsigned int width,
                  unsigned int height, Bool sendEvent) {
    static const auto real = Real<Bool (*)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int,
                                           unsigned int, Bool)>("XShmPutImage");
    Note(kPutImage);
    return real(d, w, gc, image, srcX, srcY, x, y, width, height, sendEvent);
}

int XPutImage(Display* d, Drawable w, GC gc, XImage* image, int srcX, int srcY, int x, int y, unsigned int width,
              unsigned int height) {
    static const auto real =
        Real<int (*)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int, unsigned int)>("XPutImage");
    Note(kPutImage);
    return real(d, w, gc, image, srcX, srcY, x, y, width, height);
}

int XDestroyWindow(Display* d, Window w) {
    static const auto real = Real<int (*)(Display*, Window)>("XDestroyWindow");
    Note(kDestroyWindow);
    return real(d, w);
}

int XCloseDisplay(Display* d) {
    static const auto real = Real<int (*)(Display*)>("XCloseDisplay");
    Note(kCloseDisplay);
    return real(d);
}

Bool XTranslateCoordinates(Display* d, Window from, Window to, int x, int y, int* toX, int* toY, Window* child) {
    static const auto real =
        Real<Bool (*)(Display*, Window, Window, int, int, int*, int*, Window*)>("XTranslateCoordinates");
    if (g_watched.load()) ++g_translations;
    return real(d, from, to, x, y, toX, toY, child);
}

// Every request that waits for the server's answer waits here; Xlib's own
// calls find it exported (the build exports it from this program).
__attribute__((visibility("default"))) Status _XReply(Display* d, void* reply, int extra, Bool discard) {
    static const auto real = Real<Status (*)(Display*, void*, int, Bool)>("_XReply");
    if (const CWynGuard* guard = g_watched.load()) {
        ++g_roundTrips;
        if (guard->IsHeldByCurrentThread()) ++g_roundTripsInHold;
    }
    return real(d, reply, extra, discard);
}

}  // extern "C"

namespace {

// The File switch of the upper strip in the editor's window, which lies at
// the screen's origin; its menu's Save row, whose first item is All Data.
constexpr int kFileSwitchX = 41, kFileSwitchY = 52;
constexpr int kSaveRow = 1;

uint32_t ChooseSaveAllData(tagWynSystemMenu* menu, CWynWindow*, int, int, int) {
    if (!menu || menu->items.size() <= kSaveRow || !menu->items[kSaveRow].sub) return 0;
    return menu->items[kSaveRow].sub->SelectionOf(0);
}

intptr_t HostCallback(vst::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == vst::audioMasterVersion ? 2400 : 0;
}

// Counts since the last look: which calls were made, and which of them in
// a hold of the model's lock ("" when none was).
struct Since {
    int made[kCalls] = {};
    std::string inHold;
};
Since TakeCounts() {
    Since s;
    for (int c = 0; c < kCalls; ++c) {
        s.made[c] = g_made[c].exchange(0);
        if (const int n = g_madeInHold[c].exchange(0))
            s.inHold += std::string(kCallNames[c]) + " x" + std::to_string(n) + " ";
    }
    return s;
}

class WindowsOutsideModelLockX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        m_pDisplay = x11test::OpenTestDisplay();
        ASSERT_NE(m_pDisplay, nullptr) << "the X11 tests run under Xvfb";
        setenv("N6VX_RESOURCES", (n6test::BundlePath() + "/Contents/Resources").c_str(), 1);
        m_pEffect = static_cast<vst::AEffect*>(T3317CreateEffectInstance(&HostCallback));
        ASSERT_NE(m_pEffect, nullptr);
        Dispatch(vst::effOpen);
        auto* plugin = static_cast<CN6Vst*>(static_cast<AudioEffect*>(m_pEffect->object));
        m_pGuard = plugin->GetModel()->GetGuard();
        auto* editor = dynamic_cast<CN6VstEditor*>(plugin->getEditor());
        ASSERT_NE(editor, nullptr);
        editor->SetSuperIdle(false);
        m_previousTracker = CWynPopupMenu::SetTracker(ChooseSaveAllData);
    }
    void TearDown() override {
        g_watched = nullptr;
        if (m_pEffect) {
            Dispatch(vst::effEditClose);
            Dispatch(vst::effClose);
        }
        CWynPopupMenu::SetTracker(m_previousTracker);
        unsetenv("N6VX_RESOURCES");
        if (m_parent) XDestroyWindow(m_pDisplay, m_parent);
        if (m_pDisplay) XCloseDisplay(m_pDisplay);
    }
    intptr_t Dispatch(int32_t op, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr) {
        return m_pEffect->dispatcher(m_pEffect, op, index, value, ptr, 0.0f);
    }
    void Idle(int times) {
        for (int i = 0; i < times; ++i) Dispatch(vst::effEditIdle);
    }
    // The editor open in a window at the screen's origin, the pointer away.
    void OpenEditor() {
        vst::ERect* rect = nullptr;
        Dispatch(vst::effEditGetRect, 0, 0, &rect);
        ASSERT_NE(rect, nullptr);
        m_parent = XCreateSimpleWindow(m_pDisplay, DefaultRootWindow(m_pDisplay), 0, 0,
                                       unsigned(rect->right - rect->left), unsigned(rect->bottom - rect->top), 0, 0, 0);
        XMapWindow(m_pDisplay, m_parent);
        x11test::MoveTo(m_pDisplay, 1270, 1010);
        ASSERT_EQ(Dispatch(vst::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(m_parent))), 1);
        Idle(20);
    }
    // The pointer comes over the File switch and presses it: Save > All
    // Data. The dialog once it shows a folder (null when none comes).
    CWynFileDialog* OpenSaveDialog() {
        x11test::MoveTo(m_pDisplay, kFileSwitchX, kFileSwitchY);
        Idle(3);
        x11test::Button(m_pDisplay, true);
        Idle(3);
        x11test::Button(m_pDisplay, false);
        for (int i = 0; i < 100; ++i) {
            Idle(1);
            for (CWynFileDialog* d : CWynFileDialog::GetRunning())
                if (!d->GetBrowser().GetFolder().empty()) return d;
        }
        return nullptr;
    }

    // At window coordinates (the editor lies at the screen's origin): the
    // editor ticks `held` times with the button down, `after` once it is up.
    void Click(int x, int y, int held = 3, int after = 5) {
        x11test::MoveTo(m_pDisplay, x, y);
        Idle(2);
        x11test::Button(m_pDisplay, true);
        Idle(held);
        x11test::Button(m_pDisplay, false);
        Idle(after);
    }
    void Drag(int x, int y, int dx, int steps) {
        x11test::MoveTo(m_pDisplay, x, y);
        Idle(2);
        x11test::Button(m_pDisplay, true);
        for (int s = 1; s <= steps; ++s) {
            x11test::MoveTo(m_pDisplay, x + dx * s / steps, y);
            Idle(1);
        }
        x11test::Button(m_pDisplay, false);
        Idle(5);
    }

    Display* m_pDisplay = nullptr;
    Window m_parent = 0;
    vst::AEffect* m_pEffect = nullptr;
    CWynGuard* m_pGuard = nullptr;
    CWynPopupMenu::Tracker m_previousTracker = nullptr;
};

TEST_F(WindowsOutsideModelLockX11Test, TheDialogsWindowsAndTheCursorsAreMadeAndEndedOutsideTheModelsLock) {
    ASSERT_NO_FATAL_FAILURE(OpenEditor());
    TakeCounts();
    g_watched = m_pGuard;

    // The pointer's move makes the editor's cursors; the press opens the
    // dialog in a window and a connection of its own.
    CWynFileDialog* dialog = OpenSaveDialog();
    ASSERT_NE(dialog, nullptr);
    Since s = TakeCounts();
    EXPECT_GT(s.made[kCreateCursor], 0);
    EXPECT_GT(s.made[kOpenDisplay], 0);
    EXPECT_GT(s.made[kCreateWindow], 0);
    EXPECT_EQ(s.inHold, "") << "opening the dialog";

    // Cancelled, it goes at the editor's next tick, and the editor shows
    // again what it covered.
    dialog->Cancel();
    Idle(5);
    EXPECT_TRUE(CWynFileDialog::GetRunning().empty());
    s = TakeCounts();
    EXPECT_GT(s.made[kDestroyWindow], 0);
    EXPECT_GT(s.made[kPutImage], 0);
    EXPECT_EQ(s.inHold, "") << "cancelling the dialog";

    // The host closes the editor with the dialog up: both windows go.
    ASSERT_NE(OpenSaveDialog(), nullptr);
    TakeCounts();
    Dispatch(vst::effEditClose);
    EXPECT_TRUE(CWynFileDialog::GetRunning().empty());
    s = TakeCounts();
    EXPECT_GE(s.made[kDestroyWindow], 2);
    EXPECT_GE(s.made[kCloseDisplay], 2);
    EXPECT_EQ(s.inHold, "") << "closing the editor under the dialog";
    g_watched = nullptr;
}

// The user clicks through the pages and modes and drags a bar, the pointer
// comes and goes, and the editor ticks: what it asks the server meanwhile
// (where its window lies, where the pointer is, each request's errors) it
// asks with the model's lock let go, and where the window lies it learns
// from the pointer's events.
TEST_F(WindowsOutsideModelLockX11Test, ClicksAndTicksMakeNoRoundTripToTheServerHoldingTheModelsLock) {
    ASSERT_NO_FATAL_FAILURE(OpenEditor());
    g_roundTrips = g_roundTripsInHold = g_translations = 0;
    g_watched = m_pGuard;
    using n6layout::kRightTabs;
    for (int mode = 0; mode < 3; ++mode) {
        const auto& to = N6UpperLayerGeometry::kModeSwitch[mode];
        Click(to.x + 24, to.y + 10);
        for (const auto& tab : kRightTabs) Click(kN6LeftWidth + tab.x + 20, kN6UpperHeight + tab.y + 8);
    }
    Click(N6UpperLayerGeometry::kModeSwitch[0].x + 24, N6UpperLayerGeometry::kModeSwitch[0].y + 10);
    Click(kN6LeftWidth + kRightTabs[0].x + 20, kN6UpperHeight + kRightTabs[0].y + 8);
    // A bar of the Main page dragged, then the pointer away and back.
    namespace G = N6MainTabGeometry;
    Drag(kN6LeftWidth + G::kFullRow.x + G::kFullBarX + G::kFullLitX + 20,
         kN6UpperHeight + G::kFullRow.y + G::kFullBarY + G::kFullLitY + 2, 30, 10);
    // The master volume dragged (its tip follows the pointer), the pointer
    // away; the name box takes the keyboard, and a page shown lets go of it.
    const auto& bar = N6UpperLayerGeometry::kVolumeBar;
    Drag(bar.x + 10, bar.y + 6, 12, 6);
    x11test::MoveTo(m_pDisplay, 1270, 1010);
    Idle(10);
    const auto& name = N6UpperLayerGeometry::kText[0];
    Click(name.x + 20, name.y + 6, 1, 2);
    Click(name.x + 20, name.y + 6);
    Click(kN6LeftWidth + kRightTabs[2].x + 20, kN6UpperHeight + kRightTabs[2].y + 8);
    x11test::MoveTo(m_pDisplay, 300, 200);
    Idle(10);
    g_watched = nullptr;
    EXPECT_GT(g_roundTrips.load(), 0);
    EXPECT_EQ(g_roundTripsInHold.load(), 0) << "of " << g_roundTrips.load() << " round trips";
    // Each pointer event tells where the window lies: its points are
    // converted without asking the server.
    EXPECT_EQ(g_translations.load(), 0);
}

}  // namespace
