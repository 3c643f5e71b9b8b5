// Making and closing an instance beside another instance's editor on a real
// X server (the benchmarks' own), with the editor's File menu up ("menu" 1)
// or none (0). The menu runs inside the host's idle call on the window
// thread and lets go of the toolkit's locks while it waits for the user, so
// an instance made, opened and closed on the host's thread meanwhile costs
// what it costs with no menu up; one that waited for the menu's waits (a
// fifth of a second each at most) would cost several of them more. Each
// iteration is one instance made, opened and closed.
//
// Counter (the row with the menu): menu_up, 1 when the menu stayed up,
// inside the one idle call, through every iteration. Should the iterations
// not end within kGiveUp, the menu is ended from another connection and the
// row fails: an instance waited for the menu as long as it was up.
// Target: the two rows alike, within the machine's own spread.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "bench/BenchProbe.h"
#include "compat/vst/VstAbi.h"
#include "plugin/CN6Vst.h"
#include "plugin/N6VstEntry.h"
#include "tests/support/EffectCalls.h"
#include "toolkit/CWynVstEditor.h"

// Last: Xlib's macros clash with names above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

using n6test::Dispatch;
using n6test::OpenAndSwitchOn;
using Clock = std::chrono::steady_clock;

constexpr int kFrames = 512;
constexpr float kRate = 44100.0f;
// The File switch of the upper strip, in the editor's window (at the
// screen's origin), and a place on the screen away from every window.
constexpr int kFileSwitchX = 41, kFileSwitchY = 52;
constexpr int kAwayX = 1200, kAwayY = 1000;
// An idle call that lasts this long holds a menu.
constexpr auto kLoopHeld = std::chrono::milliseconds(300);
constexpr auto kGiveUp = std::chrono::seconds(20);

intptr_t Callback(vst::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == vst::audioMasterVersion ? 2400 : 0;
}

// The host's window thread: opens the editor in `parent` and idles it every
// 16 ms until stopped, noting each idle call while it runs.
class WindowThread {
public:
    WindowThread(vst::AEffect* e, Window parent)
        : m_thread([this, e, parent] {
              if (Dispatch(e, vst::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(parent))) != 1) {
                  m_iState = kFailed;
                  return;
              }
              for (long call = 1; !m_bStop.load(); ++call) {
                  // The start first: a call's number is seen with its own start.
                  m_tCallStart = Clock::now().time_since_epoch().count();
                  m_iInCall = call;
                  Dispatch(e, vst::effEditIdle);
                  m_iInCall = 0;
                  if (call == 30) m_iState = kOpen;
                  std::this_thread::sleep_for(std::chrono::milliseconds(16));
              }
              Dispatch(e, vst::effEditClose);
          }) {}
    ~WindowThread() {
        m_bStop = true;
        m_thread.join();
    }
    // Waits until the editor has opened and settled; false when it did not.
    bool AwaitOpen() const {
        const auto end = Clock::now() + std::chrono::seconds(20);
        while (m_iState.load() == kOpening && Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return m_iState.load() == kOpen;
    }
    // Waits until an idle call has lasted kLoopHeld: that call's number, 0
    // when none comes.
    long AwaitHeldCall() const {
        const auto end = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < end) {
            const long call = m_iInCall.load();
            const Clock::time_point start{Clock::duration(m_tCallStart.load())};
            if (call != 0 && Clock::now() - start > kLoopHeld && m_iInCall.load() == call) return call;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return 0;
    }
    // Waits until the idle call `call` has returned; false when it does not.
    bool AwaitReturn(long call) const {
        const auto end = Clock::now() + std::chrono::seconds(5);
        while (m_iInCall.load() == call && Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return m_iInCall.load() != call;
    }
    long InCall() const { return m_iInCall.load(); }

private:
    enum { kOpening, kOpen, kFailed };
    std::atomic<int> m_iState{kOpening};
    std::atomic<bool> m_bStop{false};
    std::atomic<long> m_iInCall{0};
    std::atomic<Clock::rep> m_tCallStart{0};
    std::thread m_thread;
};

// A click of the server's pointer at (x, y) on the screen.
void ClickAt(Display* x, int px, int py) {
    XTestFakeMotionEvent(x, DefaultScreen(x), px, py, CurrentTime);
    XTestFakeButtonEvent(x, 1, True, CurrentTime);
    XTestFakeButtonEvent(x, 1, False, CurrentTime);
    XSync(x, False);
}

void BM_InstanceBesideEditorMenu(benchmark::State& state) {
    const bool menu = state.range(0) != 0;
    Display* x = n6bench::OpenEditorDisplay(state);
    if (!x) return;
    const std::string display = n6bench::XServer().display;
    auto* e = static_cast<vst::AEffect*>(T3317CreateEffectInstance(&Callback));
    if (!e) {
        XCloseDisplay(x);
        state.SkipWithError("no plug-in instance");
        return;
    }
    auto* plugin = static_cast<CN6Vst*>(static_cast<AudioEffect*>(e->object));
    OpenAndSwitchOn(e, kRate, kFrames);
    if (auto* editor = dynamic_cast<CWynVstEditor*>(plugin->getEditor())) editor->SetSuperIdle(false);
    vst::ERect* rect = nullptr;
    Dispatch(e, vst::effEditGetRect, 0, 0, &rect);
    const int w = rect ? rect->right - rect->left : 790, h = rect ? rect->bottom - rect->top : 478;
    const Window parent = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, static_cast<unsigned>(w),
                                              static_cast<unsigned>(h), 0, 0, WhitePixel(x, 0));
    XMapWindow(x, parent);
    XSync(x, False);

    std::string why;
    {
        WindowThread window(e, parent);
        long held = 0;
        if (!window.AwaitOpen()) {
            why = "the editor does not open";
        } else if (menu) {
            ClickAt(x, kFileSwitchX, kFileSwitchY);
            held = window.AwaitHeldCall();
            if (held == 0) why = "the File menu does not come up";
        }
        // Ends the menu should the iterations wait for it for good.
        std::atomic<bool> timed{false}, gaveUp{false};
        std::thread watchdog;
        if (held != 0)
            watchdog = std::thread([&] {
                const auto end = Clock::now() + kGiveUp;
                while (!timed.load() && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(10));
                if (timed.load()) return;
                gaveUp = true;
                if (Display* own = XOpenDisplay(display.c_str())) {
                    ClickAt(own, kAwayX, kAwayY);
                    XCloseDisplay(own);
                }
            });
        if (why.empty()) {
            for (auto _ : state) {
                auto* made = static_cast<vst::AEffect*>(T3317CreateEffectInstance(&Callback));
                if (!made) {
                    why = "no second instance";
                    break;
                }
                Dispatch(made, vst::effOpen);
                Dispatch(made, vst::effClose);
            }
            if (menu) state.counters["menu_up"] = window.InCall() == held ? 1 : 0;
        }
        timed = true;
        if (watchdog.joinable()) watchdog.join();
        if (gaveUp.load()) why = "an instance made beside the File menu waited until it was ended";
        // Also when the menu was not seen up: it may come up late.
        if (menu && !gaveUp.load()) ClickAt(x, kAwayX, kAwayY);
        if (held != 0 && !window.AwaitReturn(held) && why.empty()) why = "the File menu does not go";
    }
    if (!why.empty()) state.SkipWithError(why.c_str());

    XDestroyWindow(x, parent);
    XCloseDisplay(x);
    Dispatch(e, vst::effMainsChanged, 0, 0);
    Dispatch(e, vst::effClose);
}
BENCHMARK(BM_InstanceBesideEditorMenu)
    ->ArgName("menu")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
