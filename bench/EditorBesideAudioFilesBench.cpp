// The editor's file and window work beside the audio thread: one instance
// whose editor runs in a real X11 window on the benchmarks' own X server,
// ticked by the host's idle calls, while the audio thread renders 512-frame
// blocks at 44.1 kHz in real time. Each round the user opens the editor,
// opens the Save > All Data dialog from the File menu (an XTest click on the
// File switch) and cancels it, saves All Data through it, loads the file
// back through Load > All Data (twice: ten loads in all), clicks through
// the modes and pages, answers yes to SAVE SETTING on the Global page and
// to Save > Make Current All Data Default, opens the save dialog once more
// and closes the editor with it up. The disk is a busy one: every fsync
// takes 50 ms more. HOME and the XDG folders lie in a temporary folder.
//
// Counters:
// - audio_wait_worst_ms: the audio thread's longest wait for the model's
//   lock during the gestures (all but the opening);
// - wait_dialog_ms, wait_save_ms, wait_load_ms, wait_pages_ms,
//   wait_settings_ms, wait_default_ms, wait_close_ms: the same for each of
//   them, and wait_open_ms while the editor opens;
// - hold_dialog_ms ... hold_open_ms: the editor thread's longest hold of the
//   model's lock in each (a hold the system set aside counts whole);
// - waits_over_quarter: the audio thread's waits longer than a quarter of
//   its block (2.9 ms) during the gestures;
// - files_ok: 1 when every save wrote a whole all-data file, every load
//   ended with no message to the user, and both defaults were written.
// Target on a quiet machine: audio_wait_worst_ms within a quarter of the
// block (2.9 ms).
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchProbe.h"
#include "bench/PlayingAudioThread.h"
#include "compat/vst/VstAbi.h"
#include "editor/layers/CN6GlobalLayer.h"
#include "editor/layers/CN6LayerManager.h"
#include "editor/layers/CN6UpperLayerMenuTable.h"
#include "editor/layers/N6LayerLayout.h"
#include "editor/layers/N6UpperLayerGeometry.h"
#include "model/data/tagN6AllData.h"
#include "platform/CWynGuard.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6Vst.h"
#include "plugin/CN6VstEditor.h"
#include "plugin/N6BitmapGeometry.h"
#include "plugin/N6VstEntry.h"
#include "tests/support/EffectCalls.h"
#include "toolkit/CWynCtrlButton.h"
#include "toolkit/CWynFileDialog.h"
#include "toolkit/CWynPopupMenu.h"
#include "toolkit/CWynVstEditor.h"
#include "toolkit/WynMessageBox.h"

// Last: Xlib's macros clash with names above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {
// A busy disk while this benchmark runs.
std::atomic<bool> g_slowSync{false};
}  // namespace

extern "C" int fsync(int fd) {
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    if (g_slowSync.load(std::memory_order_relaxed)) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return real(fd);
}

namespace {

using n6test::Dispatch;
using n6test::OpenAndSwitchOn;

constexpr int kFrames = 512;
constexpr float kRate = 44100.0f;
constexpr double kBudgetMs = 1000.0 * kFrames / kRate;
constexpr int kRounds = 5;
constexpr int kLoadsPerRound = 2;
// The File switch of the upper strip, in the editor's window.
constexpr int kFileSwitchX = 41, kFileSwitchY = 52;
// The File menu's rows: Load and Save; item 0 of either is All Data.
constexpr int kLoadRow = 0, kSaveRow = 1;

enum Phase { kNone, kOpen, kDialog, kSave, kLoad, kPages, kSettings, kDefault, kClose, kPhases };
const char* const kPhaseNames[kPhases] = {"", "open", "dialog", "save", "load", "pages", "settings", "default", "close"};

struct Watch {
    std::atomic<CWynGuard*> guard{nullptr};
    std::atomic<std::thread::id> editorThread{};
    std::atomic<std::thread::id> audioThread{};
    std::atomic<int> phase{kNone};
    std::atomic<int64_t> worstWaitNs[kPhases] = {};
    std::atomic<int64_t> worstHoldNs[kPhases] = {};
    std::atomic<long> waitsOverQuarter{0};
    std::atomic<long> alerts{0};
    std::atomic<long> questions{0};
    std::atomic<int> menuRow{kSaveRow};
    std::atomic<int> menuItem{0};
};
Watch g_watch;

void Raise(std::atomic<int64_t>& worst, int64_t value) {
    int64_t now = worst.load();
    while (value > now && !worst.compare_exchange_weak(now, value)) {
    }
}

void ObserveHold(const CWynGuard* guard, int64_t waitedNs, int64_t heldNs) {
    if (guard != g_watch.guard.load()) return;
    const int phase = g_watch.phase.load(std::memory_order_relaxed);
    const std::thread::id self = std::this_thread::get_id();
    if (self == g_watch.audioThread.load()) {
        Raise(g_watch.worstWaitNs[phase], waitedNs);
        if (phase != kNone && phase != kOpen && waitedNs > static_cast<int64_t>(kBudgetMs * 1e6 / 4))
            g_watch.waitsOverQuarter.fetch_add(1);
    } else if (self == g_watch.editorThread.load()) {
        Raise(g_watch.worstHoldNs[phase], heldNs);
    }
}

intptr_t Callback(vst::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == vst::audioMasterVersion ? 2400 : 0;
}

// The File menu as the user works it: the row and item asked for.
uint32_t ChooseAllData(tagWynSystemMenu* menu, CWynWindow*, int, int, int) {
    const auto row = static_cast<size_t>(g_watch.menuRow.load());
    if (!menu || row >= menu->items.size() || !menu->items[row].sub) return 0;
    return menu->items[row].sub->SelectionOf(g_watch.menuItem.load());
}

// The defaults' questions are answered yes; anything else told to the user
// is a failure.
long CountAlert(const tagWynAlert& alert, CWynWindow*) {
    if (alert.message == "Save Default" || alert.explanation.rfind("Are you sure to overwrite", 0) == 0) {
        g_watch.questions.fetch_add(1);
        return 1;
    }
    g_watch.alerts.fetch_add(1);
    return 2;
}

class Session {
public:
    Session(vst::AEffect* e, Display* display) : m_pEffect(e), m_pDisplay(display) {}
    ~Session() { CloseWindow(); }

    void Tick(int times = 1) {
        for (int i = 0; i < times; ++i) {
            Dispatch(m_pEffect, vst::effEditIdle);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }
    bool OpenEditor() {
        vst::ERect* rect = nullptr;
        Dispatch(m_pEffect, vst::effEditGetRect, 0, 0, &rect);
        const int w = rect ? rect->right - rect->left : 790, h = rect ? rect->bottom - rect->top : 478;
        m_parent = XCreateSimpleWindow(m_pDisplay, DefaultRootWindow(m_pDisplay), 0, 0, static_cast<unsigned>(w),
                                       static_cast<unsigned>(h), 0, 0, WhitePixel(m_pDisplay, 0));
        XMapWindow(m_pDisplay, m_parent);
        XSync(m_pDisplay, False);
        if (Dispatch(m_pEffect, vst::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(m_parent))) != 1)
            return false;
        Tick(30);
        return true;
    }
    void CloseEditor() {
        Dispatch(m_pEffect, vst::effEditClose);
        CloseWindow();
    }
    // A click at window coordinates (the editor lies at the screen's origin).
    void Click(int x, int y, int after = 3) {
        XTestFakeMotionEvent(m_pDisplay, DefaultScreen(m_pDisplay), x, y, CurrentTime);
        XTestFakeButtonEvent(m_pDisplay, 1, True, CurrentTime);
        XSync(m_pDisplay, False);
        Tick(3);
        XTestFakeButtonEvent(m_pDisplay, 1, False, CurrentTime);
        XSync(m_pDisplay, False);
        Tick(after);
    }
    // The File switch clicked, the menu's row and item chosen.
    void ChooseFromFileMenu(int row, int item) {
        g_watch.menuRow = row;
        g_watch.menuItem = item;
        Click(kFileSwitchX, kFileSwitchY, 0);
    }
    // The File menu's row chosen, its first item; the dialog that comes up
    // once it shows a folder (null when none does).
    CWynFileDialog* OpenDialog(int row) {
        ChooseFromFileMenu(row, 0);
        for (int i = 0; i < 200; ++i) {
            Tick();
            for (CWynFileDialog* d : CWynFileDialog::GetRunning())
                if (!d->GetBrowser().GetFolder().empty()) return d;
        }
        return nullptr;
    }
    // Ticks until the dialog shows `folder` read whole.
    bool Settle(CWynFileDialog* d, const std::string& folder) {
        if (d->GetBrowser().GetFolder() != folder) d->GoToFolder(folder);
        for (int i = 0; i < 400 && Running(d); ++i) {
            if (d->GetBrowser().GetFolder() == folder && d->IsSettled()) return true;
            Tick();
        }
        return false;
    }
    // Ticks until the dialog has ended; false when it does not.
    bool End(CWynFileDialog* d) {
        for (int i = 0; i < 200 && Running(d); ++i) Tick();
        return !Running(d);
    }
    static bool Running(const CWynFileDialog* d) {
        const auto running = CWynFileDialog::GetRunning();
        return std::find(running.begin(), running.end(), d) != running.end();
    }

private:
    void CloseWindow() {
        if (m_parent) XDestroyWindow(m_pDisplay, m_parent);
        XSync(m_pDisplay, False);
        m_parent = 0;
    }
    vst::AEffect* m_pEffect;
    Display* m_pDisplay;
    Window m_parent = 0;
};

bool Fail(std::string* why, const char* text) {
    *why = text;
    return false;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// The mode switches and, in each playing mode, every page tab.
void ClickPages(Session& s) {
    namespace U = N6UpperLayerGeometry;
    for (int mode = 0; mode < 3; ++mode) {
        s.Click(U::kModeSwitch[mode].x + 24, U::kModeSwitch[mode].y + 10);
        for (const auto& tab : n6layout::kRightTabs) s.Click(kN6LeftWidth + tab.x + 20, kN6UpperHeight + tab.y + 8);
    }
    s.Click(U::kModeSwitch[0].x + 24, U::kModeSwitch[0].y + 10);
}

// SAVE SETTING on the Global page, yes to its question; back to the mode
// the editor was in.
bool SaveSetting(Session& s, CN6Host* model, CN6VstEditor* editor, std::string* why) {
    namespace U = N6UpperLayerGeometry;
    const std::string conf = std::string(std::getenv("XDG_CONFIG_HOME")) + "/com.veltor.n6vx.conf";
    std::filesystem::remove(conf);
    s.Click(U::kModeSwitch[3].x + 24, U::kModeSwitch[3].y + 10, 10);
    tagWynRect layer{}, button{};
    {
        CWynGuard::Locker lock(model->GetGuard());
        auto* global = editor && editor->GetLayerManager()
                           ? dynamic_cast<CN6GlobalLayer*>(editor->GetLayerManager()->GetRightLayer())
                           : nullptr;
        if (!global || !global->GetButton()) return Fail(why, "no Global page");
        global->GetRect(&layer);
        global->GetButton()->GetRect(&button);
    }
    s.Click(layer.left + (button.left + button.right) / 2, layer.top + (button.top + button.bottom) / 2, 10);
    if (!Exists(conf)) return Fail(why, "SAVE SETTING wrote no settings");
    s.Click(U::kModeSwitch[0].x + 24, U::kModeSwitch[0].y + 10);
    return true;
}

// One round of the user's gestures; false when one of them did not happen.
bool Round(Session& s, CN6Host* model, CN6VstEditor* editor, const std::string& folder, int round, std::string* why) {
    g_watch.phase = kOpen;
    if (!s.OpenEditor()) return Fail(why, "the editor does not open");
    g_watch.phase = kDialog;
    CWynFileDialog* d = s.OpenDialog(kSaveRow);
    if (!d) return Fail(why, "no save dialog");
    d->Cancel();
    if (!s.End(d)) return Fail(why, "the save dialog does not close");

    g_watch.phase = kSave;
    const std::string name = "bench-" + std::to_string(round) + ".n6vxall";
    d = s.OpenDialog(kSaveRow);
    if (!d || !s.Settle(d, folder)) return Fail(why, "no save dialog in the folder");
    d->SetNameText(name);
    d->Confirm();
    if (!s.End(d)) return Fail(why, "the save does not end");
    struct stat st {};
    const std::string path = folder + "/" + name;
    if (stat(path.c_str(), &st) != 0 || st.st_size != static_cast<off_t>(AllDataOfs::Size))
        return Fail(why, "the save did not write a whole file");

    g_watch.phase = kLoad;
    for (int load = 0; load < kLoadsPerRound; ++load) {
        d = s.OpenDialog(kLoadRow);
        if (!d || !s.Settle(d, folder)) return Fail(why, "no load dialog in the folder");
        const int index = d->GetBrowser().Find(name);
        if (index < 0) return Fail(why, "the saved file is not listed");
        d->ActivateItem(index);
        if (!s.End(d)) return Fail(why, "the load does not end");
        s.Tick(10);
    }
    std::filesystem::remove(path);

    g_watch.phase = kPages;
    ClickPages(s);

    g_watch.phase = kSettings;
    if (!SaveSetting(s, model, editor, why)) return false;

    g_watch.phase = kDefault;
    char bank[CN6Host::kFileNameSize] = {};
    model->GetFxbPath(bank, sizeof bank, true);
    std::filesystem::remove(bank);
    s.ChooseFromFileMenu(kSaveRow, CN6UpperLayerMenuTable::kSaveItemAllDefault);
    s.Tick(10);
    if (!Exists(bank)) return Fail(why, "Make Current All Data Default wrote no bank");

    g_watch.phase = kClose;
    d = s.OpenDialog(kSaveRow);
    if (!d) return Fail(why, "no save dialog before closing");
    s.CloseEditor();
    s.Tick(5);
    g_watch.phase = kNone;
    return true;
}

double Ms(int64_t ns) { return static_cast<double>(ns) / 1e6; }

// HOME and the XDG folders of the user's files point into `home` for its
// lifetime.
class HomeAside {
public:
    explicit HomeAside(const std::string& home) {
        for (int i = 0; i < kCount; ++i) {
            if (const char* v = std::getenv(kNames[i])) m_asWas[i] = v, m_abHad[i] = true;
            const std::string mine = home + kBelow[i];
            std::filesystem::create_directories(mine);
            setenv(kNames[i], mine.c_str(), 1);
        }
    }
    ~HomeAside() {
        for (int i = 0; i < kCount; ++i) {
            if (m_abHad[i])
                setenv(kNames[i], m_asWas[i].c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }
    HomeAside(const HomeAside&) = delete;
    HomeAside& operator=(const HomeAside&) = delete;

private:
    static constexpr int kCount = 3;
    static constexpr const char* kNames[kCount] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
    static constexpr const char* kBelow[kCount] = {"", "/.config", "/.local/share"};
    std::string m_asWas[kCount];
    bool m_abHad[kCount] = {};
};

void BM_EditorBesideAudioFiles(benchmark::State& state) {
    Display* x = n6bench::OpenEditorDisplay(state);
    if (!x) return;
    char folderName[] = "/tmp/n6vx-bench-files-XXXXXX";
    if (!mkdtemp(folderName)) {
        XCloseDisplay(x);
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string folder = folderName;
    // The defaults and settings the gestures write go to a home of their own.
    const HomeAside home(folder + "/home");
    const auto menus = CWynPopupMenu::SetTracker(ChooseAllData);
    const auto boxes = WynSetMessageBoxProvider(CountAlert);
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
    // The save dialog opens in the folder of the file last named.
    {
        CWynGuard::Locker lock(model->GetGuard());
        model->SetN6AllFileName((folder + "/Untitled All.n6vxall").c_str());
    }
    for (auto& w : g_watch.worstWaitNs) w = 0;
    for (auto& h : g_watch.worstHoldNs) h = 0;
    g_watch.waitsOverQuarter = 0;
    g_watch.alerts = 0;
    g_watch.questions = 0;
    CWynGuard::SetHoldObserver(ObserveHold);
    g_slowSync = true;

    std::vector<float> buf(static_cast<size_t>(e->numOutputs) * kFrames);
    std::vector<float*> outs(static_cast<size_t>(e->numOutputs));
    for (int c = 0; c < e->numOutputs; ++c) outs[static_cast<size_t>(c)] = buf.data() + c * kFrames;
    bool realtime = false, done = true;
    std::string why;
    for (auto _ : state) {
        std::atomic<bool> stop{false};
        std::thread audio([&] {
            n6bench::PlayBlocksUntil(e, outs.data(), kFrames, kBudgetMs, stop, &realtime,
                                     [] { g_watch.audioThread = std::this_thread::get_id(); });
        });
        Session session(e, x);
        auto* editor = dynamic_cast<CN6VstEditor*>(plugin->getEditor());
        for (int r = 0; r < kRounds && done; ++r) done = Round(session, model, editor, folder, r, &why);
        if (!done) session.CloseEditor();
        stop = true;
        audio.join();
    }
    g_slowSync = false;
    CWynGuard::SetHoldObserver(nullptr);
    if (!done) state.SkipWithError(why.c_str());

    int64_t worst = 0;
    for (int p = kDialog; p < kPhases; ++p) worst = std::max(worst, g_watch.worstWaitNs[p].load());
    state.counters["audio_wait_worst_ms"] = Ms(worst);
    for (int p = kOpen; p < kPhases; ++p) {
        state.counters[std::string("wait_") + kPhaseNames[p] + "_ms"] = Ms(g_watch.worstWaitNs[p].load());
        state.counters[std::string("hold_") + kPhaseNames[p] + "_ms"] = Ms(g_watch.worstHoldNs[p].load());
    }
    state.counters["waits_over_quarter"] = static_cast<double>(g_watch.waitsOverQuarter.load());
    state.counters["files_ok"] = done && g_watch.alerts.load() == 0 && g_watch.questions.load() == 2 * kRounds ? 1 : 0;
    state.counters["rt"] = realtime ? 1 : 0;

    Dispatch(e, vst::effMainsChanged, 0, 0);
    Dispatch(e, vst::effClose);
    g_watch.guard = nullptr;
    CWynPopupMenu::SetTracker(menus);
    WynSetMessageBoxProvider(boxes);
    XCloseDisplay(x);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_EditorBesideAudioFiles)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
