// The host closes an instance while another of its threads is inside a
// call into it: the editor's idle call running the File menu or a drag out
// of the browser, the idle call of a knob drag telling the host of the
// gesture, the audio block asking the host for the tempo; and the host's
// window thread closes it from inside the editor's own callback. Cycle
// after cycle the close returns within a second, and nothing of the
// instance goes while a call is inside it: the thread sanitizer build
// reports a race between the teardown and the call, the checking build a
// use of what went.
//
// The editor runs on a headless window; the menu and the drag wait for the
// user as the X server's do, in the toolkit's modal loop with our locks let
// go, until the close ends them. The host holds its own mutex around the
// close in some cases and takes it in the callbacks the instance makes.
// N6VX_STRESS_CLOSES sets the cycles of each case: 3 by default, which is
// seconds (a cycle makes an instance and opens its editor); the thread
// sanitizer build reports the teardown's race in the first cycle of each
// case already, while the checking build finds a use of what went only when
// the threads meet, so N6VX_STRESS_CLOSES=50 makes the long run.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "compat/vst/VstAbi.h"
#include "editor/layers/N6BrowserGeometry.h"
#include "editor/layers/N6UpperLayerGeometry.h"
#include "platform/CWynGuard.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6Vst.h"
#include "plugin/N6BitmapGeometry.h"
#include "plugin/N6VstEntry.h"
#include "tests/plugin/SpineTestHost.h"
#include "tests/support/EffectCalls.h"
#include "toolkit/CWynDragFlavor.h"
#include "toolkit/CWynHeadlessWindow.h"
#include "toolkit/CWynModalLoop.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/WynToolkitClock.h"

// The names are this file's own: the test programs compile a few files
// to a unit.
namespace {
namespace closes {

using n6test::Dispatch;
using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }
void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Every editor tick on the clock of the test runs one timer pass.
std::atomic<uint64_t> g_nowMs{100000};
uint64_t FakeClock() { return g_nowMs += 200; }

// What the call inside the instance is when the close comes.
enum class Inside { kMenu, kBrowserDrag, kKnobDragCallback, kAudioCallback };
// Who closes: a host thread (under the host's mutex or not), or the thread
// inside the call, from the host's callback.
enum class Closer { kHostThread, kHostThreadUnderMutex, kFromTheCallback };

// The host: a mutex its callbacks take, and the first callback of a cycle
// from the thread that is to be inside the instance, which is held there
// until the close has begun, or closes the instance itself.
struct Host {
    std::recursive_mutex mutex;
    std::atomic<std::thread::id> holder{};
    std::atomic<int32_t> heldOpcode{-1};  // -1: any but the version and the tempo
    std::atomic<bool> closeFromCallback{false};
    std::atomic<bool> held{false};       // the held callback came
    std::atomic<bool> closeBegun{false};  // the host's close is under way
    std::atomic<double> nestedCloseMs{-1};
    std::atomic<int> callsWhileClosing{0};
    vst::VstTimeInfo time{};
};
Host g_host;

// Whether the instance is closing: a call from a thread that is not inside
// it then answers nothing.
bool RefusesNewCalls(vst::AEffect* e) {
    intptr_t version = -1;
    std::thread([&] { version = Dispatch(e, vst::effGetVstVersion); }).join();
    return version == 0;
}

intptr_t Callback(vst::AEffect* e, int32_t opcode, int32_t, intptr_t, void*, float) {
    if (opcode == vst::audioMasterVersion) return 2400;
    const bool holder = std::this_thread::get_id() == g_host.holder.load();
    const int32_t wanted = g_host.heldOpcode.load();
    const bool matches = wanted >= 0 ? opcode == wanted : opcode != vst::audioMasterGetTime;
    if (holder && matches && !g_host.held.exchange(true)) {
        if (g_host.closeFromCallback.load()) {
            g_host.closeBegun = true;
            const auto start = Clock::now();
            Dispatch(e, vst::effClose);
            g_host.nestedCloseMs = MsSince(start);
        } else {
            // Until the close has begun on the host's thread.
            for (int waited = 0; waited < 5000 && !(g_host.closeBegun.load() && RefusesNewCalls(e)); ++waited)
                Pause(1);
        }
        return opcode == vst::audioMasterGetTime ? reinterpret_cast<intptr_t>(&g_host.time) : 0;
    }
    if (g_host.closeBegun.load()) ++g_host.callsWhileClosing;
    {
        std::lock_guard<std::recursive_mutex> lock(g_host.mutex);
    }
    return opcode == vst::audioMasterGetTime ? reinterpret_cast<intptr_t>(&g_host.time) : 0;
}

// The menu and the drag wait for the user in the toolkit's modal loop, our
// locks let go, as the X server's do; the close ends them (or five seconds).
std::atomic<bool> g_inLoop{false};
void WaitInLoop() {
    g_inLoop = true;
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (!CWynModalLoop::IsCurrentEnded() && Clock::now() < end) CWynModalLoop::Poll(nullptr, 0, 20);
}
uint32_t MenuUp(tagWynSystemMenu*, CWynWindow*, int, int, int) {
    WaitInLoop();
    return 0;
}
uint32_t DragUp(CWynDragFlavor*, int, int) {
    WaitInLoop();
    return 0;
}

int EnvNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

CN6Vst* PluginOf(vst::AEffect* e) { return static_cast<CN6Vst*>(static_cast<AudioEffect*>(e->object)); }

void Tick(vst::AEffect* e, int n = 1) {
    for (int i = 0; i < n; ++i) Dispatch(e, vst::effEditIdle);
}

// A new instance, on, with its editor open when the case needs one and
// brought to where the call that is to be inside begins: the File menu's
// switch pressed, the browser's item pressed and moved off, the volume bar
// pressed. Null when a step failed.
vst::AEffect* Prepare(Inside inside) {
    auto* e = static_cast<vst::AEffect*>(T3317CreateEffectInstance(&Callback));
    if (!e) return nullptr;
    Dispatch(e, vst::effOpen);
    Dispatch(e, vst::effSetSampleRate, 0, 0, nullptr, 44100.0f);
    Dispatch(e, vst::effSetBlockSize, 0, 256);
    Dispatch(e, vst::effMainsChanged, 0, 1);
    if (inside == Inside::kAudioCallback) return e;
    if (inside == Inside::kBrowserDrag) {
        CWynGuard::Locker lock(PluginOf(e)->GetModel()->GetGuard());
        PluginOf(e)->GetModel()->SetMode(2, false);
    }
    if (Dispatch(e, vst::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(0x4400001))) != 1) {
        Dispatch(e, vst::effClose);
        return nullptr;
    }
    CWynHeadlessWindow* window = CWynHeadlessWindow::Latest();
    namespace U = N6UpperLayerGeometry;
    switch (inside) {
        case Inside::kMenu:
            // The first tick builds the pages: the menu comes after.
            Tick(e);
            window->InjectPress(U::kDataSwitch[0].x + 16, U::kDataSwitch[0].y + 7);
            break;
        case Inside::kBrowserDrag: {
            tagN6BitmapGeometry g{};
            if (!N6GetBitmapGeometry("SwitchBrowser", &g)) break;
            window->InjectPress(U::kCommonSwitch[0].x + g.width / 2, U::kCommonSwitch[0].y + g.frameHeight / 2);
            window->InjectRelease(U::kCommonSwitch[0].x + g.width / 2, U::kCommonSwitch[0].y + g.frameHeight / 2);
            Tick(e);
            const tagN6BrowserLayout& L = N6BrowserGeometry::kLayouts[1];
            const int x = L.defaultRect.left + L.listX + L.listWidth / L.listColumns / 2;
            const int y = L.defaultRect.top + L.listY + 2 * (L.listHeight / L.listLines) + L.listHeight / L.listLines / 2;
            window->InjectPress(x, y);
            Tick(e);
            window->InjectMove(x, y + 20, 1);
            break;
        }
        case Inside::kKnobDragCallback:
            window->InjectPress(U::kVolumeBar.x + 8, U::kVolumeBar.y + 5);
            break;
        case Inside::kAudioCallback:
            break;
    }
    return e;
}

// The thread that is to be inside the instance makes its call (or calls,
// for the knob drag: each step of the drag until the host's callback came).
void CallInside(vst::AEffect* e, Inside inside) {
    if (inside == Inside::kAudioCallback) {
        constexpr int kFrames = 256;
        std::vector<float> buf(static_cast<size_t>(e->numOutputs) * kFrames);
        std::vector<float*> outs(static_cast<size_t>(e->numOutputs));
        for (int c = 0; c < e->numOutputs; ++c) outs[static_cast<size_t>(c)] = buf.data() + c * kFrames;
        e->processReplacing(e, nullptr, outs.data(), kFrames);
        return;
    }
    if (inside != Inside::kKnobDragCallback) {
        Tick(e);
        return;
    }
    CWynHeadlessWindow* window = CWynHeadlessWindow::Latest();
    const int x = N6UpperLayerGeometry::kVolumeBar.x + 8, y = N6UpperLayerGeometry::kVolumeBar.y + 5;
    Tick(e);
    for (int step = 1; !g_host.held.load() && step <= 40; ++step) {
        window->InjectMove(x + step % 20, y, 1);
        Tick(e);
    }
}

struct Case {
    const char* name;
    Inside inside;
    Closer closer;
};

TEST(CloseDuringCallsStress, TheCloseWaitsForTheCallsInsideAndReturnsWithinASecond) {
    const int cycles = EnvNumber("N6VX_STRESS_CLOSES", 3);
    spinetest::UseBundleResources();
    CWynHeadlessWindow::Install();
    const WynClockFunction previousClock = WynSetToolkitClock(&FakeClock);
    const CWynPopupMenu::Tracker previousMenus = CWynPopupMenu::SetTracker(&MenuUp);
    const CWynDragFlavor::Tracker previousDrags = CWynDragFlavor::SetTracker(&DragUp);
    // Another instance stays open throughout, as in a host's session: the
    // editor's pictures stay decoded from one cycle to the next.
    auto* other = static_cast<vst::AEffect*>(T3317CreateEffectInstance(&Callback));
    ASSERT_NE(other, nullptr);
    g_host.time.tempo = 120.0;
    g_host.time.flags = vst::kVstTempoValid;

    const Case cases[] = {
        {"the File menu, closed on a host thread", Inside::kMenu, Closer::kHostThread},
        {"the File menu, closed under the host's mutex", Inside::kMenu, Closer::kHostThreadUnderMutex},
        {"a drag out of the browser, closed on a host thread", Inside::kBrowserDrag, Closer::kHostThread},
        {"a knob drag calling the host, closed under the host's mutex", Inside::kKnobDragCallback,
         Closer::kHostThreadUnderMutex},
        {"a knob drag whose callback closes the instance", Inside::kKnobDragCallback, Closer::kFromTheCallback},
        {"an audio block asking for the tempo, closed on a host thread", Inside::kAudioCallback, Closer::kHostThread},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto began = Clock::now();
        double longest = 0, total = 0;
        int closes = 0;
        for (int cycle = 0; cycle < cycles; ++cycle) {
            g_host.holder = std::thread::id();
            g_host.held = false;
            g_host.closeBegun = false;
            g_host.nestedCloseMs = -1;
            g_host.callsWhileClosing = 0;
            g_host.closeFromCallback = c.closer == Closer::kFromTheCallback;
            g_host.heldOpcode = c.inside == Inside::kAudioCallback ? vst::audioMasterGetTime : -1;
            g_inLoop = false;
            vst::AEffect* e = Prepare(c.inside);
            ASSERT_NE(e, nullptr) << "cycle " << cycle;
            double closeMs = -1;
            if (c.closer == Closer::kFromTheCallback) {
                g_host.holder = std::this_thread::get_id();
                CallInside(e, c.inside);
                ASSERT_TRUE(g_host.held.load()) << "the drag never called the host (cycle " << cycle << ")";
                closeMs = g_host.nestedCloseMs.load();
            } else {
                const bool loop = c.inside == Inside::kMenu || c.inside == Inside::kBrowserDrag;
                std::thread inside([&] {
                    g_host.holder = std::this_thread::get_id();
                    CallInside(e, c.inside);
                });
                for (int waited = 0; !(loop ? g_inLoop.load() : g_host.held.load()) && waited < 5000; ++waited)
                    Pause(1);
                const bool up = loop ? g_inLoop.load() : g_host.held.load();
                {
                    std::unique_lock<std::recursive_mutex> lock(g_host.mutex, std::defer_lock);
                    if (c.closer == Closer::kHostThreadUnderMutex) lock.lock();
                    g_host.closeBegun = true;
                    const auto start = Clock::now();
                    Dispatch(e, vst::effClose);
                    closeMs = MsSince(start);
                }
                inside.join();
                ASSERT_TRUE(up) << "the call never came inside (cycle " << cycle << ")";
            }
            EXPECT_GE(closeMs, 0.0);
            EXPECT_LT(closeMs, 1000.0) << "cycle " << cycle;
            EXPECT_EQ(g_host.callsWhileClosing.load(), 0) << "the closing instance called the host (cycle " << cycle
                                                           << ")";
            longest = std::max(longest, closeMs);
            total += closeMs;
            ++closes;
        }
        std::printf("%s: %d closes in %.1f s, each %.2f ms on average, at most %.2f ms\n", c.name, closes,
                    MsSince(began) / 1000.0, closes ? total / closes : 0.0, longest);
    }
    Dispatch(other, vst::effClose);
    CWynDragFlavor::SetTracker(previousDrags);
    CWynPopupMenu::SetTracker(previousMenus);
    WynSetToolkitClock(previousClock);
    CWynHeadlessWindow::Uninstall();
}

}  // namespace closes
}  // namespace
