// The open editor beside the audio thread and a busy host: one instance with
// its editor open (a headless window), ticked at 60 Hz by the host's idle
// calls with a seeded stream of gestures replayed into it, while the audio
// thread renders 512-frame blocks at 44.1 kHz in real time with a MIDI
// program change in every block and notes, and a control thread sets
// programs, restores bank and program chunks and saves chunks. Menus choose
// an item at random and message boxes answer at random, as a user would.
// "gestures" 0 runs the editor at rest beside the same threads.
//
// Counters:
// - worst_ms, p99_ms, over_budget, over_quarter: the audio thread's blocks;
// - audio_wait_worst_ms: its longest wait for the model's lock;
// - rest_idle_us: effEditIdle at rest (the median, before the threads start);
// - idle_p99_ms, idle_worst_ms: effEditIdle while the model changes under it;
// - hold_worst_ms, hold_p999_us, holds_over_half_ms: the editor thread's
//   holds of the model's lock, by the clock (a hold the system set aside
//   counts whole: on a busy machine the worst is the scheduler's);
// - host_calls_in_hold: calls to the host any thread made while it held the
//   model's lock, the audio thread's included (a host that locks its own
//   mutex around processing would deadlock on them): 0.
// Targets on a quiet machine: p99 below 1 ms, the worst block within a
// quarter of the budget (2.9 ms), holds within about 0.5 ms.
//
// BM_EditorOpenBesideAudioThread opens the editor as a host does
// (effEditOpen, then idle ticks at 60 Hz) on every page of every playing
// mode, closing it between, while the audio thread plays. Counters:
// - open_wait_worst_ms: the audio thread's longest wait for the model's
//   lock while the editor opened and took its first ticks;
// - open_hold_worst_ms: the editor thread's longest hold meanwhile;
// - open_held_ms: how long the editor thread held it in all, per opening;
// - opens: how many times it opened.
// Target, also with two busy processes on the same two cores: the longest
// wait within a quarter of the block (2.9 ms); the row fails beyond it. That
// holds with the audio thread at real-time priority (rt 1), as hosts run
// it: the editor thread it waits for then runs at its priority. Without it
// (rt 0) busy processes can keep the editor off its core in a hold for a
// scheduler's slice, and the row may fail.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <random>
#include <utility>
#include <thread>
#include <vector>

#include "bench/PlayingAudioThread.h"
#include "bench/RealtimePriority.h"
#include "compat/vst/VstAbi.h"
#include "platform/CWynGuard.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6Vst.h"
#include "plugin/N6VstEntry.h"
#include "tests/support/EditorGestureScript.h"
#include "tests/support/EffectCalls.h"
#include "tests/support/OneMidiEvent.h"
#include "toolkit/CWynDragFlavor.h"
#include "toolkit/CWynHeadlessWindow.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/CWynVstEditor.h"
#include "toolkit/WynMessageBox.h"

namespace {

using n6bench::RealtimePriority;
using n6test::Dispatch;
using n6test::OpenAndSwitchOn;
using n6test::OneMidiEvent;
using n6test::SavedChunk;
using Clock = std::chrono::steady_clock;

constexpr int kFrames = 512;
constexpr float kRate = 44100.0f;
constexpr double kBudgetMs = 1000.0 * kFrames / kRate;
constexpr double kTickMs = 1000.0 / 60.0;
constexpr int kBlocks = 1000;

// What the hooks below see: the instance's guard, the editor's thread, and
// what was measured.
struct Watch {
    std::atomic<CWynGuard*> guard{nullptr};
    std::atomic<std::thread::id> editorThread{};
    std::atomic<std::thread::id> audioThread{};
    std::atomic<int64_t> worstAudioWaitNs{0};
    std::atomic<long> hostCallsInHold{0};
    std::vector<double> editorHoldsUs;  // the editor's thread only
    // While the editor opens: the audio thread's longest wait and the
    // editor thread's longest hold.
    std::atomic<bool> opening{false};
    std::atomic<int64_t> worstOpenWaitNs{0};
    std::atomic<int64_t> worstOpenHoldNs{0};
    std::atomic<int64_t> openHeldNs{0};
};
Watch g_watch;
std::mt19937 g_choices(7);

void Raise(std::atomic<int64_t>& worst, int64_t value) {
    int64_t now = worst.load();
    while (value > now && !worst.compare_exchange_weak(now, value)) {
    }
}

void ObserveHold(const CWynGuard* guard, int64_t waitedNs, int64_t heldNs) {
    if (guard != g_watch.guard.load()) return;
    const std::thread::id self = std::this_thread::get_id();
    const bool opening = g_watch.opening.load(std::memory_order_relaxed);
    if (self == g_watch.editorThread.load()) {
        if (opening) {
            Raise(g_watch.worstOpenHoldNs, heldNs);
            g_watch.openHeldNs.fetch_add(heldNs);
        } else {
            g_watch.editorHoldsUs.push_back(static_cast<double>(heldNs) / 1000.0);
        }
    } else if (self == g_watch.audioThread.load()) {
        Raise(opening ? g_watch.worstOpenWaitNs : g_watch.worstAudioWaitNs, waitedNs);
    }
}

intptr_t Callback(vst::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    if (opcode == vst::audioMasterVersion) return 2400;
    CWynGuard* guard = g_watch.guard.load();
    if (guard && guard->IsHeldByCurrentThread()) g_watch.hostCallsInHold.fetch_add(1);
    return 0;
}

// The user's answers: a menu item now and then, either button of a box,
// and drags dropped nowhere.
uint32_t ChooseFromMenu(tagWynSystemMenu* menu, CWynWindow*, int, int, int) {
    if (!menu || menu->items.empty() || g_choices() % 2) return 0;
    const int item = static_cast<int>(g_choices() % menu->items.size());
    return menu->IsChoosable(item) ? menu->SelectionOf(item) : 0;
}
long AnswerBox(const tagWynAlert&, CWynWindow*) { return 1 + static_cast<long>(g_choices() % 2); }
uint32_t DropNowhere(CWynDragFlavor*, int, int) { return 0; }

// Turns gestures into one tick's injections each.
class GesturePlayer {
public:
    GesturePlayer(CWynHeadlessWindow* window, int width, int height)
        : m_pWindow(window), m_script(11, width, height) {}

    // The next tick's events; a new gesture begins when the last one ended.
    void Tick() {
        if (m_aSteps.empty()) Plan(m_script.Next());
        if (!m_aSteps.empty()) {
            m_aSteps.front()(m_pWindow);
            m_aSteps.pop_front();
        }
    }
    long Gestures() const { return m_iGestures; }

private:
    using Step = std::function<void(CWynHeadlessWindow*)>;
    void Plan(const n6test::EditorGesture& g) {
        ++m_iGestures;
        using K = n6test::EditorGestureKind;
        const int x = g.x, y = g.y;
        switch (g.kind) {
            case K::kClick:
            case K::kMode:
            case K::kTab:
            case K::kBrowse:
                Click(x, y, 1, 1);
                break;
            case K::kDoubleClick:
                Click(x, y, 1, 1);
                Click(x, y, 1, 2);
                break;
            case K::kRightClick:
                Click(x, y, 2, 1);
                break;
            case K::kDrag:
                m_aSteps.push_back([=](CWynHeadlessWindow* w) { w->InjectPress(x, y); });
                for (int s = 1; s <= g.steps; ++s)
                    m_aSteps.push_back([=](CWynHeadlessWindow* w) {
                        w->InjectMove(x + g.dx * s / g.steps, y + g.dy * s / g.steps, 1);
                    });
                m_aSteps.push_back([=](CWynHeadlessWindow* w) { w->InjectRelease(x + g.dx, y + g.dy); });
                break;
            case K::kWheel:
                m_aSteps.push_back([=](CWynHeadlessWindow* w) { w->InjectWheel(x, y, 1, g.wheel); });
                break;
            case K::kKey:
                m_aSteps.push_back([=](CWynHeadlessWindow* w) {
                    w->InjectKey(WynHostEventKind::kKeyDown, g.key.charCode, g.key.virtualKey);
                });
                m_aSteps.push_back([=](CWynHeadlessWindow* w) {
                    w->InjectKey(WynHostEventKind::kKeyUp, g.key.charCode, g.key.virtualKey);
                });
                break;
        }
        m_aSteps.push_back([](CWynHeadlessWindow*) {});
    }
    void Click(int x, int y, int button, int clicks) {
        m_aSteps.push_back([=](CWynHeadlessWindow* w) { w->InjectPress(x, y, button, 0, clicks); });
        m_aSteps.push_back([=](CWynHeadlessWindow* w) { w->InjectRelease(x, y, button); });
    }

    CWynHeadlessWindow* m_pWindow;
    n6test::EditorGestureScript m_script;
    std::deque<Step> m_aSteps;
    long m_iGestures = 0;
};

// The value below which `perMille` thousandths of v lie.
double PerMille(std::vector<double> v, int perMille) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * static_cast<size_t>(perMille) / 1000)];
}
double Percentile(const std::vector<double>& v, int percent) { return PerMille(v, percent * 10); }

void BM_EditorBesideAudioThread(benchmark::State& state) {
    const bool gestures = state.range(0) != 0;
    setenv("N6VX_RESOURCES", N6VX_BENCH_BUNDLE "/Contents/Resources", 1);
    CWynHeadlessWindow::Install();
    const auto menus = CWynPopupMenu::SetTracker(ChooseFromMenu);
    const auto boxes = WynSetMessageBoxProvider(AnswerBox);
    const auto drags = CWynDragFlavor::SetTracker(DropNowhere);
    auto* e = static_cast<vst::AEffect*>(T3317CreateEffectInstance(&Callback));
    if (!e) {
        state.SkipWithError("no plug-in instance");
        return;
    }
    auto* plugin = static_cast<CN6Vst*>(static_cast<AudioEffect*>(e->object));
    g_watch.guard = plugin->GetModel()->GetGuard();
    g_watch.editorThread = std::this_thread::get_id();
    OpenAndSwitchOn(e, kRate, kFrames);
    const std::vector<char> bank = SavedChunk(e, false), program = SavedChunk(e, true);
    if (auto* editor = dynamic_cast<CWynVstEditor*>(plugin->getEditor())) editor->SetSuperIdle(false);
    if (Dispatch(e, vst::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(0x4400001))) != 1) {
        state.SkipWithError("the editor does not open");
        return;
    }
    CWynHeadlessWindow* window = CWynHeadlessWindow::Latest();
    vst::ERect* rect = nullptr;
    Dispatch(e, vst::effEditGetRect, 0, 0, &rect);
    for (int i = 0; i < 30; ++i) Dispatch(e, vst::effEditIdle);

    // At rest: nothing changes, nothing is pressed.
    std::vector<double> rest;
    for (int i = 0; i < 300; ++i) {
        const auto start = Clock::now();
        Dispatch(e, vst::effEditIdle);
        rest.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }

    std::vector<float> buf(static_cast<size_t>(e->numOutputs) * kFrames);
    std::vector<float*> outs(static_cast<size_t>(e->numOutputs));
    for (int c = 0; c < e->numOutputs; ++c) outs[static_cast<size_t>(c)] = buf.data() + c * kFrames;
    std::vector<double> blocks(kBlocks), idles;
    g_watch.editorHoldsUs.clear();
    g_watch.editorHoldsUs.reserve(1 << 22);
    g_watch.worstAudioWaitNs = 0;
    g_watch.hostCallsInHold = 0;
    CWynGuard::SetHoldObserver(ObserveHold);
    GesturePlayer player(window, rect ? rect->right - rect->left : 790, rect ? rect->bottom - rect->top : 478);
    long hostCalls = 0;
    bool realtime = false;

    for (auto _ : state) {
        std::atomic<bool> stop{false};
        std::atomic<long> calls{0};
        std::thread control([&] {
            for (long i = 0; !stop.load(std::memory_order_relaxed); ++i) {
                Dispatch(e, vst::effSetProgram, 0, static_cast<intptr_t>((i * 37) % 100));
                if (i % 4 == 1 && !bank.empty())
                    Dispatch(e, vst::effSetChunk, 0, static_cast<intptr_t>(bank.size()), const_cast<char*>(bank.data()));
                if (i % 4 == 3 && !program.empty())
                    Dispatch(e, vst::effSetChunk, 1, static_cast<intptr_t>(program.size()),
                             const_cast<char*>(program.data()));
                if (i % 4 == 2) SavedChunk(e, i % 8 == 2);
                calls.fetch_add(1, std::memory_order_relaxed);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        std::thread audio([&] {
            RealtimePriority priority;
            realtime = priority.On();
            g_watch.audioThread = std::this_thread::get_id();
            auto due = Clock::now();
            for (int b = 0; b < kBlocks; ++b) {
                std::this_thread::sleep_until(due);
                due += std::chrono::microseconds(static_cast<long>(kBudgetMs * 1000.0));
                OneMidiEvent change(0xC0, (b * 13) % 100, 0);
                OneMidiEvent on(0x90, 48 + (b / 8) % 24, 100);
                OneMidiEvent off(0x80, 48 + (b / 8 + 23) % 24, 0);
                const auto start = Clock::now();
                Dispatch(e, vst::effProcessEvents, 0, 0, change.List());
                if (b % 8 == 0) {
                    Dispatch(e, vst::effProcessEvents, 0, 0, off.List());
                    Dispatch(e, vst::effProcessEvents, 0, 0, on.List());
                }
                e->processReplacing(e, nullptr, outs.data(), kFrames);
                blocks[static_cast<size_t>(b)] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                benchmark::DoNotOptimize(buf[0]);
            }
            stop = true;
        });
        // The host's window thread: 60 ticks a second, a gesture's step each.
        auto due = Clock::now();
        while (!stop.load()) {
            std::this_thread::sleep_until(due);
            due += std::chrono::microseconds(static_cast<long>(kTickMs * 1000.0));
            if (gestures) player.Tick();
            const auto start = Clock::now();
            Dispatch(e, vst::effEditIdle);
            idles.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        audio.join();
        control.join();
        hostCalls = calls.load();
    }
    CWynGuard::SetHoldObserver(nullptr);

    state.counters["worst_ms"] = Percentile(blocks, 100);
    state.counters["p99_ms"] = Percentile(blocks, 99);
    state.counters["over_budget"] =
        static_cast<double>(std::count_if(blocks.begin(), blocks.end(), [](double t) { return t > kBudgetMs; }));
    state.counters["over_quarter"] =
        static_cast<double>(std::count_if(blocks.begin(), blocks.end(), [](double t) { return t > kBudgetMs / 4; }));
    state.counters["rest_idle_us"] = Percentile(rest, 50);
    state.counters["idle_p99_ms"] = Percentile(idles, 99);
    state.counters["idle_worst_ms"] = Percentile(idles, 100);
    const std::vector<double>& holds = g_watch.editorHoldsUs;
    state.counters["hold_worst_ms"] = Percentile(holds, 100) / 1000.0;
    state.counters["hold_p999_us"] = PerMille(holds, 999);
    state.counters["holds_over_half_ms"] =
        static_cast<double>(std::count_if(holds.begin(), holds.end(), [](double us) { return us > 500.0; }));
    state.counters["audio_wait_worst_ms"] = static_cast<double>(g_watch.worstAudioWaitNs.load()) / 1e6;
    state.counters["host_calls_in_hold"] = static_cast<double>(g_watch.hostCallsInHold.load());
    state.counters["gestures"] = static_cast<double>(player.Gestures());
    state.counters["host_calls"] = static_cast<double>(hostCalls);
    state.counters["rt"] = realtime ? 1 : 0;

    Dispatch(e, vst::effEditClose);
    Dispatch(e, vst::effMainsChanged, 0, 0);
    Dispatch(e, vst::effClose);
    g_watch.guard = nullptr;
    CWynPopupMenu::SetTracker(menus);
    WynSetMessageBoxProvider(boxes);
    CWynDragFlavor::SetTracker(drags);
    CWynHeadlessWindow::Uninstall();
}
BENCHMARK(BM_EditorBesideAudioThread)
    ->ArgName("gestures")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_EditorOpenBesideAudioThread(benchmark::State& state) {
    constexpr int kTicksAfterOpen = 20;
    setenv("N6VX_RESOURCES", N6VX_BENCH_BUNDLE "/Contents/Resources", 1);
    CWynHeadlessWindow::Install();
    auto* e = static_cast<vst::AEffect*>(T3317CreateEffectInstance(&Callback));
    if (!e) {
        state.SkipWithError("no plug-in instance");
        return;
    }
    auto* plugin = static_cast<CN6Vst*>(static_cast<AudioEffect*>(e->object));
    CN6Host* model = plugin->GetModel();
    g_watch.guard = model->GetGuard();
    g_watch.editorThread = std::this_thread::get_id();
    OpenAndSwitchOn(e, kRate, kFrames);
    if (auto* editor = dynamic_cast<CWynVstEditor*>(plugin->getEditor())) editor->SetSuperIdle(false);
    // Each playing mode on each of its pages; the insert effects' page
    // only in Program mode.
    std::vector<std::pair<int, int>> views;
    for (int mode : {CN6Host::kModeCombi, CN6Host::kModeMulti, CN6Host::kModeProg})
        for (int page = 1; page <= 9; ++page)
            if (page != 9 || mode == CN6Host::kModeProg) views.emplace_back(mode, page);

    std::vector<float> buf(static_cast<size_t>(e->numOutputs) * kFrames);
    std::vector<float*> outs(static_cast<size_t>(e->numOutputs));
    for (int c = 0; c < e->numOutputs; ++c) outs[static_cast<size_t>(c)] = buf.data() + c * kFrames;
    g_watch.editorHoldsUs.clear();
    g_watch.worstOpenWaitNs = 0;
    g_watch.worstOpenHoldNs = 0;
    g_watch.openHeldNs = 0;
    CWynGuard::SetHoldObserver(ObserveHold);
    bool realtime = false, opened = true;
    long opens = 0;
    for (auto _ : state) {
        std::atomic<bool> stop{false};
        std::thread audio([&] {
            n6bench::PlayBlocksUntil(e, outs.data(), kFrames, kBudgetMs, stop, &realtime,
                                     [] { g_watch.audioThread = std::this_thread::get_id(); });
        });
        const auto tick = [&] {
            std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(kTickMs * 1000.0)));
            Dispatch(e, vst::effEditIdle);
        };
        for (const auto& [mode, page] : views) {
            {
                CWynGuard::Locker lock(model->GetGuard());
                model->SetMode(mode, false);
                model->SetPage(page, false);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            g_watch.opening = true;
            opened = Dispatch(e, vst::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(0x4400001))) == 1;
            for (int i = 0; opened && i < kTicksAfterOpen; ++i) tick();
            g_watch.opening = false;
            Dispatch(e, vst::effEditClose);
            if (!opened) break;
            ++opens;
        }
        stop = true;
        audio.join();
    }
    CWynGuard::SetHoldObserver(nullptr);

    const double waitMs = static_cast<double>(g_watch.worstOpenWaitNs.load()) / 1e6;
    state.counters["open_wait_worst_ms"] = waitMs;
    state.counters["open_hold_worst_ms"] = static_cast<double>(g_watch.worstOpenHoldNs.load()) / 1e6;
    state.counters["open_held_ms"] =
        static_cast<double>(g_watch.openHeldNs.load()) / 1e6 / static_cast<double>(std::max(opens, 1L));
    state.counters["opens"] = static_cast<double>(opens);
    state.counters["rt"] = realtime ? 1 : 0;
    Dispatch(e, vst::effMainsChanged, 0, 0);
    Dispatch(e, vst::effClose);
    g_watch.guard = nullptr;
    CWynHeadlessWindow::Uninstall();
    if (!opened)
        state.SkipWithError("the editor does not open");
    else if (waitMs > kBudgetMs / 4)
        state.SkipWithError("the audio thread waited for the model's lock beyond a quarter of its block "
                            "while the editor opened");
}
BENCHMARK(BM_EditorOpenBesideAudioThread)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
