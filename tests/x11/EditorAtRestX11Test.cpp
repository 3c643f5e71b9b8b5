// What the editor costs the X server at rest: a tick with nothing to draw
// sends it nothing (no round trip), and the error traps wait for the
// server only when something was sent inside them. The errors of our
// connections stay ours, wherever they are read, and the host's own still
// reach its handler.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "compat/vst/VstAbi.h"
#include "plugin/CN6Vst.h"
#include "plugin/CN6VstEditor.h"
#include "plugin/N6VstEntry.h"
#include "tests/support/TestEnv.h"
#include "toolkit/CWynX11ErrorTrap.h"
#include "toolkit/CWynX11Window.h"

// Last: Xlib's macros clash with names of the test framework.
#include "tests/x11/X11Gestures.h"

namespace {

TEST(X11ErrorTrapTest, WaitsForTheServerOnlyWhenItSentSomething) {
    Display* d = CWynX11ErrorTrap::OpenDisplay();
    ASSERT_NE(d, nullptr) << "the X11 tests run under Xvfb";
    const Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
    XSync(d, False);
    const Window none = window + 0x100000;  // no window of ours
    const struct {
        const char* what;
        Window target;  // mapped inside the trap; 0 sends nothing
        bool fails;
    } cases[] = {{"nothing sent", 0, false}, {"a request that fails", none, true}, {"one that succeeds", window, false}};
    for (const auto& c : cases) {
        const unsigned long trips = CWynX11ErrorTrap::GetRoundTrips();
        const unsigned long sent = NextRequest(d);
        {
            CWynX11ErrorTrap trap(d);
            if (c.target) XMapWindow(d, c.target);
            EXPECT_EQ(trap.Failed(), c.fails) << c.what;
            EXPECT_EQ(trap.Failed(), c.fails) << c.what << ": a second look, without a round trip";
        }
        EXPECT_EQ(CWynX11ErrorTrap::GetRoundTrips() - trips, c.target ? 1u : 0u) << c.what;
        if (!c.target) {
            EXPECT_EQ(NextRequest(d), sent) << c.what;
        }
    }
    // An error the trap never looked at still arrives inside it, not later
    // under Xlib's handler (which would end the program).
    {
        CWynX11ErrorTrap trap(d);
        XMapWindow(d, none);
    }
    XSync(d, False);
    XDestroyWindow(d, window);
    CWynX11ErrorTrap::CloseDisplay(d);
}

// The host's handler, process-wide: what it was handed, by connection.
Display* g_pHostDisplay = nullptr;
std::atomic<int> g_handedOurs{0}, g_handedHosts{0};

int CountingHandler(Display* d, XErrorEvent*) {
    ++(d == g_pHostDisplay ? g_handedHosts : g_handedOurs);
    return 0;
}

TEST(X11ErrorTrapTest, OurErrorsNeverReachTheProcesssHandlerWhileTheHostsStillDo) {
    Display* d = CWynX11ErrorTrap::OpenDisplay();
    ASSERT_NE(d, nullptr) << "the X11 tests run under Xvfb";
    g_pHostDisplay = XOpenDisplay(nullptr);
    const XErrorHandler before = XSetErrorHandler(CountingHandler);
    const Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
    XSync(d, False);
    const Window none = window + 0x100000;  // no window of anybody's
    const struct {
        const char* what;
        std::function<void()> act;
        int ours, hosts;  // errors the host's handler is handed
    } cases[] = {
        {"ours outside any trap, read by a later round trip", [&] { XMapWindow(d, none); XSync(d, False); }, 0, 0},
        {"ours outside any trap, read on another thread",
         [&] {
             XMapWindow(d, none);
             XFlush(d);
             std::thread([d] {
                 std::this_thread::sleep_for(std::chrono::milliseconds(20));
                 while (XPending(d)) {
                     XEvent e;
                     XNextEvent(d, &e);
                 }
             }).join();
         },
         0, 0},
        {"ours before a trap, read inside it, is not its failure",
         [&] {
             XMapWindow(d, none);
             CWynX11ErrorTrap trap(d);
             XMapWindow(d, window);
             EXPECT_FALSE(trap.Failed());
         },
         0, 0},
        {"the host's own while a trap of ours is up",
         [&] {
             CWynX11ErrorTrap trap(d);
             XMapWindow(d, window);
             XMapWindow(g_pHostDisplay, none);
             XSync(g_pHostDisplay, False);
         },
         0, 1},
    };
    for (const auto& c : cases) {
        g_handedOurs = g_handedHosts = 0;
        c.act();
        EXPECT_EQ(g_handedOurs.load(), c.ours) << c.what;
        EXPECT_EQ(g_handedHosts.load(), c.hosts) << c.what;
    }
    XSetErrorHandler(before);
    XDestroyWindow(d, window);
    CWynX11ErrorTrap::CloseDisplay(d);
    XCloseDisplay(g_pHostDisplay);
    g_pHostDisplay = nullptr;
}

intptr_t HostCallback(vst::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == vst::audioMasterVersion ? 2400 : 0;
}

TEST(EditorAtRestX11Test, ATickWithNothingToDrawSendsNothingToTheServer) {
    Display* d = x11test::OpenTestDisplay();
    ASSERT_NE(d, nullptr) << "the X11 tests run under Xvfb";
    setenv("N6VX_RESOURCES", (n6test::BundlePath() + "/Contents/Resources").c_str(), 1);
    auto* e = static_cast<vst::AEffect*>(T3317CreateEffectInstance(&HostCallback));
    ASSERT_NE(e, nullptr);
    auto dispatch = [e](int32_t op, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr) {
        return e->dispatcher(e, op, index, value, ptr, 0.0f);
    };
    dispatch(vst::effOpen);
    auto* editor = dynamic_cast<CN6VstEditor*>(static_cast<CN6Vst*>(static_cast<AudioEffect*>(e->object))->getEditor());
    ASSERT_NE(editor, nullptr);
    // Every host idle one pass of the editor.
    editor->SetSuperIdle(false);
    vst::ERect* rect = nullptr;
    dispatch(vst::effEditGetRect, 0, 0, &rect);
    ASSERT_NE(rect, nullptr);
    const Window parent = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, unsigned(rect->right - rect->left),
                                              unsigned(rect->bottom - rect->top), 0, 0, 0);
    XMapWindow(d, parent);
    x11test::MoveTo(d, 1270, 1010);
    ASSERT_EQ(dispatch(vst::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(parent))), 1);
    // At rest with the pointer away, and resting over the editor's panel.
    for (const auto& at : {std::pair{1270, 1010}, std::pair{400, 200}}) {
        x11test::MoveTo(d, at.first, at.second);
        for (int i = 0; i < 40; ++i) dispatch(vst::effEditIdle);
        const unsigned long requests = CWynX11Window::GetRequestCount(editor->GetHostWindow());
        const unsigned long trips = CWynX11ErrorTrap::GetRoundTrips();
        ASSERT_GT(requests, 0u);
        for (int i = 0; i < 30; ++i) dispatch(vst::effEditIdle);
        EXPECT_EQ(CWynX11Window::GetRequestCount(editor->GetHostWindow()), requests) << at.first;
        EXPECT_EQ(CWynX11ErrorTrap::GetRoundTrips(), trips) << at.first;
    }
    const unsigned long requests = CWynX11Window::GetRequestCount(editor->GetHostWindow());

    // Something to draw goes out at the next tick.
    e->setParameter(e, 0, 0.25f);
    for (int i = 0; i < 3; ++i) dispatch(vst::effEditIdle);
    EXPECT_GT(CWynX11Window::GetRequestCount(editor->GetHostWindow()), requests) << "the new volume is drawn";

    dispatch(vst::effEditClose);
    dispatch(vst::effClose);
    unsetenv("N6VX_RESOURCES");
    XDestroyWindow(d, parent);
    XCloseDisplay(d);
}

}  // namespace
