// The open editor worked by a user while the host plays and saves: the built
// plug-in, loaded as a host loads it, with its editor open in a window of
// the test on the X server (Xvfb), takes a seeded stream of XTest gestures
// (clicks, double clicks, right clicks, knob drags, the wheel, keys, mode
// switches, page tabs, the browser; menus and message boxes answered by
// later gestures) while the audio thread renders blocks with program
// changes and notes and a host thread sets programs, restores bank and
// program chunks and saves chunks. Now and then the user types a knob's
// value on the Easy page, clicks into the host's window and comes back
// after the host has restored a bank meanwhile (the page is built anew
// under the open entry); and now and then saves the global settings as
// the defaults (Global, SAVE SETTING) and sets the whole instrument back
// (UTIL, Pre Load Data), each of which writes the preferences from the
// editor's thread while the audio thread renders; and now and then saves
// All Data through the file dialog, over the last save, and loads it back,
// while the host thread goes on. The host behaves like
// one that locks its own mutex around processing and in the callbacks its
// window thread gets, so a call to the host that the editor makes inside
// the model's lock shows as a lock-order inversion. The thread sanitizer
// build reports any race or inversion; every build checks that the editor
// keeps answering, the instrument keeps sounding sanely, and the settings
// and files scenes reached what they play.
//
// N6VX_STRESS_GESTURES and N6VX_STRESS_SEED choose the run. The thread
// stress run of ./n6vx sets the first and starts an X server of its own; a
// run without it is skipped, so the test never takes over a desktop's
// pointer.
#include <dlfcn.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "compat/vst/VstAbi.h"
#include "editor/layers/N6LayerLayout.h"
#include "editor/pages/N6EasyPageGeometry.h"
#include "platform/CN6Preferences.h"
#include "plugin/N6BitmapGeometry.h"
#include "tests/support/EditorGestureScript.h"
#include "tests/support/EffectCalls.h"
#include "tests/support/OneMidiEvent.h"
#include "tests/support/TestEnv.h"

// Last: Xlib's macros clash with names of the test framework.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "tests/x11/X11ChildClient.h"

namespace {

using n6test::Dispatch;
using Clock = std::chrono::steady_clock;
using Entry = vst::AEffect* (*)(vst::HostCallback);

int EnvNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// The host's side: its mutex, held by its audio thread around each block
// and taken by the callbacks its window thread gets.
struct Host {
    std::mutex mutex;
    std::atomic<std::thread::id> windowThread{};
};
Host g_host;

intptr_t HostCallback(vst::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    if (opcode == vst::audioMasterVersion) return 2400;
    if (std::this_thread::get_id() == g_host.windowThread.load()) {
        std::lock_guard<std::mutex> lock(g_host.mutex);
    }
    return 0;
}

// Plays gestures with XTest on a display connection of its own, so that the
// editor's thread may sit in a menu, a message box or a drag meanwhile. A
// modal loop that outlasts its gesture is answered: Escape, the button let
// go, and a click away from every window of the test.
class GesturePlayer {
public:
    GesturePlayer(Display* display, const std::atomic<int64_t>& idleSince, const std::atomic<long>& idles)
        : m_pDisplay(display), m_idleSince(idleSince), m_idles(idles) {}

    void Play(const n6test::EditorGesture& g) {
        AnswerModalLoop();
        using K = n6test::EditorGestureKind;
        switch (g.kind) {
            case K::kClick:
            case K::kMode:
            case K::kTab:
            case K::kBrowse:
                Click(g.x, g.y, 1);
                break;
            case K::kDoubleClick:
                MoveTo(g.x, g.y);
                for (int i = 0; i < 2; ++i) {
                    Button(1, true);
                    Button(1, false);
                }
                Pause(40);
                break;
            case K::kRightClick:
                Click(g.x, g.y, 3);
                break;
            case K::kDrag:
                MoveTo(g.x, g.y);
                Button(1, true);
                Pause(20);
                for (int s = 1; s <= g.steps; ++s) {
                    MoveTo(g.x + g.dx * s / g.steps, g.y + g.dy * s / g.steps);
                    Pause(12);
                }
                Button(1, false);
                Pause(30);
                break;
            case K::kWheel:
                MoveTo(g.x, g.y);
                for (int i = 0; i < std::abs(g.wheel); ++i) {
                    Button(g.wheel > 0 ? 4 : 5, true);
                    Button(g.wheel > 0 ? 4 : 5, false);
                }
                Pause(30);
                break;
            case K::kKey:
                Key(g.key.keysym);
                Pause(30);
                break;
        }
    }

    // A knob's value typed on the Easy page of Program mode; the host's
    // window (parent) takes the keyboard, hostLoads restores a bank while
    // the entry is open, and the keyboard comes back with a digit and
    // Return. Whatever held the key focus may be gone by then.
    void TypedEntryAway(Window parent, int knob, const std::function<void()>& hostLoads) {
        AnswerModalLoop();
        namespace E = N6EasyPageGeometry;
        const tagN6UpperPlace& program = N6UpperLayerGeometry::kModeSwitch[2];
        Click(program.x + 20, program.y + 8, 1);
        const n6layout::Slot& easy = n6layout::kRightTabs[0];
        Click(n6test::EditorGestureScript::kRightLayerX + easy.x + 30,
              n6test::EditorGestureScript::kUpperHeight + easy.y + 8, 1);
        AwaitIdles(6);
        const E::tagKnob& k = E::kKnobs[knob];
        MoveTo(kN6LeftWidth + E::kLeft + k.x + E::kKnobSize / 2, kN6UpperHeight + E::kTop + k.y + E::kKnobSize / 2);
        for (int i = 0; i < 2; ++i) {
            Button(1, true);
            Button(1, false);
        }
        AwaitIdles(6);
        Key('7');
        AwaitIdles(3);
        // The entry's window, when something in the editor took the keyboard.
        Window editor = Focus();
        if (editor == parent || editor == PointerRoot || !IsChildOf(editor, parent)) editor = 0;
        XSetInputFocus(m_pDisplay, parent, RevertToParent, CurrentTime);
        XSync(m_pDisplay, False);
        AwaitIdles(3);
        hostLoads();
        // The load's pages are built at the editor's next ticks.
        AwaitIdles(12);
        if (editor && IsChildOf(editor, parent)) {
            XSetInputFocus(m_pDisplay, editor, RevertToParent, CurrentTime);
            XSync(m_pDisplay, False);
        }
        AwaitIdles(3);
        Key('5');
        Key(0xff0d);  // Return
        AwaitIdles(3);
    }

    // What the settings scene reached: each counts the presses whose
    // question was answered yes and after which the preferences file had
    // been written anew.
    struct SettingsReached {
        int saved = 0, preLoaded = 0;
    };

    // Global mode's SAVE SETTING, answered yes, then UTIL > Pre Load Data,
    // answered yes (the last item, reached with the Up key); each step is
    // tried twice. parent is the host's window.
    void SettingsScene(Window parent, SettingsReached* reached) {
        const tagN6UpperPlace& global = N6UpperLayerGeometry::kModeSwitch[3];
        const tagN6UpperPlace& utility = N6UpperLayerGeometry::kDataSwitch[2];
        AskAndAnswerYes(
            parent, &reached->saved,
            [&] {
                Click(global.x + 20, global.y + 8, 1);
                AwaitIdles(6);
                return true;
            },
            // The Global layer lies under the upper strip at the window's left edge.
            [&] { Click(n6layout::kGlobalButton.x + 40, kN6UpperHeight + n6layout::kGlobalButton.y + 9, 1); });
        AskAndAnswerYes(
            parent, &reached->preLoaded,
            [&] {
                Click(utility.x + 16, utility.y + 7, 1);
                return x11test::WaitForPointerGrab(m_pDisplay, 2000);
            },
            [&] {
                Key(0xff52);  // Up: from no item to the last
                Key(0xff0d);  // Return
            });
    }

    // What the files scene reached: saves that wrote a file at home, loads
    // whose dialog ended on the file chosen.
    struct FilesReached {
        int saved = 0, loaded = 0;
    };

    // File > Save > All Data under the name the dialog offers, yes to the
    // question before replacing, then File > Load > All Data of the file
    // whose name begins with U (what the save offers first); all by the
    // keyboard, the host's threads going on meanwhile, but for the host
    // thread's loads while the File menu is up (holdHost): a state the host
    // replaced then would end the menu choosing nothing. Only the focus is
    // asked of the server: a window the test looked up could be gone by the
    // time it asked about it.
    void FilesScene(Window parent, FilesReached* reached, const std::function<void(bool)>& holdHost) {
        Settle();
        const std::string before = HomeStamp();
        if (OpenFirstFileItem(parent, 1, holdHost)) {
            const Window dialog = Focus();
            Key(0xff0d);  // Return: save
            const Window next = AwaitFocusAwayFrom(dialog, 2000);
            if (IsOurs(next, parent)) Key(0xff0d);  // yes to the question
            // The file is written after the dialog's window has gone.
            const bool back = AwaitFocusIn(parent, 3000);
            AwaitIdles(4);
            if (back && AwaitChange(HomeStamp, before)) ++reached->saved;
        }
        if (OpenFirstFileItem(parent, 0, holdHost)) {
            Key('u');
            AwaitIdles(2);
            Key(0xff0d);  // Return: load the one selected
            if (AwaitFocusIn(parent, 3000))
                ++reached->loaded;
            else
                Key(0xff1b);
        }
        Settle();
    }

    // Ends a menu, message box or drag still open from the last gesture.
    void AnswerModalLoop() {
        for (int tries = 0; tries < 20 && InsideIdleFor() > 600; ++tries) {
            ++m_iAnswers;
            Key(0xff1b);  // Escape
            Button(1, false);
            Click(1270, 1015, 1);  // the screen's far corner: no window of ours
            Pause(150);
        }
    }

private:
    // A modal loop the last gesture opened has begun by the time the
    // editor's thread has made a few idle calls or stayed in one; it is
    // answered then.
    void Settle() {
        AwaitIdles(3);
        AnswerModalLoop();
    }
    // A step of a scene whose question is answered yes, tried once more when
    // the question does not come (a click taken by what the last gesture
    // left open): open() brings the editor to where ask() puts the question
    // (false: it did not get there). *reached counts the answers after which
    // the preferences file had been written anew.
    void AskAndAnswerYes(Window parent, int* reached, const std::function<bool()>& open,
                         const std::function<void()>& ask) {
        for (int tries = 0; tries < 2; ++tries) {
            Settle();
            if (!open()) continue;
            const std::string before = PreferencesStamp();
            const Window focus = Focus();
            ask();
            if (AnswerYes(parent, focus)) {
                if (AwaitChange(PreferencesStamp, before)) ++*reached;
                return;
            }
        }
    }
    Window Focus() {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_pDisplay, &focus, &revert);
        return focus;
    }
    // Return to the question box the editor's thread shows inside its idle
    // call, once the box has taken the keyboard from before (a window
    // outside the host's); whether one came and the idle call then ended.
    bool AnswerYes(Window parent, Window before) {
        const auto end = Clock::now() + std::chrono::seconds(3);
        for (;;) {
            const Window now = Focus();
            if (InsideIdleFor() > 0 && now != before && now != parent && now != PointerRoot && now != None &&
                !IsChildOf(now, parent))
                break;
            if (Clock::now() > end) return false;
            Pause(5);
        }
        for (int tries = 0; tries < 3; ++tries) {
            const long idle = m_idles.load();
            Key(0xff0d);
            for (int waited = 0; waited < 1000; waited += 5) {
                if (m_idles.load() > idle) {
                    AwaitIdles(2);
                    return true;
                }
                Pause(5);
            }
        }
        return false;
    }
    // The preferences file as it is now: a write replaces it with a new
    // file ("" while there is none).
    static std::string PreferencesStamp() {
        struct stat st {};
        if (::stat(CWynPreferences::FilePathForDomain(CN6Preferences::kDomain).c_str(), &st) != 0) return "";
        return std::to_string(st.st_ino) + "." + std::to_string(st.st_mtim.tv_sec) + "." +
               std::to_string(st.st_mtim.tv_nsec);
    }
    // How long the editor's thread has been inside its current idle call, in
    // milliseconds (0 between calls).
    int64_t InsideIdleFor() const {
        const int64_t since = m_idleSince.load();
        if (since == 0) return 0;
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count() - since;
    }
    void MoveTo(int x, int y) {
        XTestFakeMotionEvent(m_pDisplay, DefaultScreen(m_pDisplay), x, y, CurrentTime);
        XSync(m_pDisplay, False);
    }
    void Button(unsigned button, bool down) {
        XTestFakeButtonEvent(m_pDisplay, button, down ? True : False, CurrentTime);
        XSync(m_pDisplay, False);
    }
    void Key(unsigned long keysym) {
        const KeyCode code = XKeysymToKeycode(m_pDisplay, keysym);
        if (!code) return;
        XTestFakeKeyEvent(m_pDisplay, code, True, CurrentTime);
        XTestFakeKeyEvent(m_pDisplay, code, False, CurrentTime);
        XSync(m_pDisplay, False);
    }
    void Click(int x, int y, unsigned button) {
        MoveTo(x, y);
        Button(button, true);
        Pause(15);
        Button(button, false);
        Pause(30);
    }
    static void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    // The File switch, then by the keyboard the first item of File's row
    // (0 Load, 1 Save); whether a window of ours outside the host's (the
    // dialog) then took the keyboard.
    bool OpenFirstFileItem(Window parent, int row, const std::function<void(bool)>& holdHost) {
        const Window before = Focus();
        holdHost(true);
        Click(41, 52, 1);  // the File switch, at (35, 46) of the editor
        if (!x11test::WaitForPointerGrab(m_pDisplay, 2000)) {
            holdHost(false);
            return false;
        }
        for (int r = 0; r <= row; ++r) Key(0xff54);  // Down
        Key(0xff53);                                 // Right: its submenu, the first item lit
        Key(0xff0d);                                 // Return
        const Window dialog = AwaitFocusAwayFrom(before, 3000);
        holdHost(false);
        if (IsOurs(dialog, parent)) return true;
        AnswerModalLoop();
        return false;
    }
    // The focus once it is not on `from` (or `from` still, after timeoutMs).
    Window AwaitFocusAwayFrom(Window from, int timeoutMs) {
        for (int waited = 0; waited < timeoutMs; waited += 10) {
            const Window now = Focus();
            if (now != from) return now;
            Pause(10);
        }
        return from;
    }
    // Whether the keyboard came back to the host's window or the editor in
    // it within timeoutMs.
    bool AwaitFocusIn(Window parent, int timeoutMs) {
        for (int waited = 0; waited < timeoutMs; waited += 10) {
            const Window now = Focus();
            if (now == parent || IsChildOf(now, parent)) return true;
            Pause(10);
        }
        return false;
    }
    // A window of ours outside the host's: a dialog or a question.
    bool IsOurs(Window w, Window parent) {
        return w != parent && w != PointerRoot && w != None && !IsChildOf(w, parent);
    }
    // The files at home as they are now: a save replaces one or adds one.
    static std::string HomeStamp() {
        std::string stamp;
        for (const auto& e : std::filesystem::directory_iterator(std::getenv("HOME"))) {
            struct stat st {};
            if (!e.is_regular_file() || ::stat(e.path().c_str(), &st) != 0) continue;
            stamp += e.path().filename().string() + ":" + std::to_string(st.st_ino) + "." +
                     std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + "\n";
        }
        return stamp;
    }
    // Until the window thread has made n more idle calls (the editor has
    // read what the server sent by then), or a modal loop holds it.
    // Whether stamp() moves off before within a while: the editor acts on an
    // answer at its next tick, which a host's idle calls reach only every
    // few calls (the editor ticks at its own rate), later still when the
    // key came in the middle of one.
    static bool AwaitChange(std::string (*stamp)(), const std::string& before) {
        for (int waited = 0; waited < 2000; waited += 5) {
            if (stamp() != before) return true;
            Pause(5);
        }
        return false;
    }
    void AwaitIdles(long n) {
        const long until = m_idles.load() + n;
        for (int waited = 0; m_idles.load() < until && waited < 2000; waited += 2) {
            if (InsideIdleFor() > 600) return;
            Pause(2);
        }
    }
    bool IsChildOf(Window w, Window parent) {
        Window root = 0, up = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_pDisplay, parent, &root, &up, &children, &count)) return false;
        bool found = false;
        for (unsigned int i = 0; i < count; ++i) found = found || children[i] == w;
        if (children) XFree(children);
        return found;
    }

public:
    int Answers() const { return m_iAnswers; }

private:
    Display* m_pDisplay;
    int m_iAnswers = 0;
    const std::atomic<int64_t>& m_idleSince;
    const std::atomic<long>& m_idles;
};

// Every this many gestures the typed-entry scene plays, the settings scene
// (the first time after kSettingsFirst gestures) and the files scene.
constexpr int kTypedEntryEvery = 25;
constexpr int kSettingsEvery = 200, kSettingsFirst = 50;
constexpr int kFilesEvery = 40, kFilesFirst = 10;

TEST(EditorGestureStress, GesturesBesideTheAudioAndHostThreads) {
    const int gestures = EnvNumber("N6VX_STRESS_GESTURES", 0);
    const char* name = std::getenv("DISPLAY");
    if (gestures <= 0 || !name || !*name)
        GTEST_SKIP() << "runs in ./n6vx's thread stress run (N6VX_STRESS_GESTURES, on its own X server)";
    const auto seed = static_cast<uint32_t>(EnvNumber("N6VX_STRESS_SEED", 37));
    Display* display = XOpenDisplay(nullptr);
    Display* hand = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    ASSERT_NE(hand, nullptr);

    void* module = dlopen(n6test::PluginPath().c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    ASSERT_NE(module, nullptr) << dlerror();
    auto entry = reinterpret_cast<Entry>(dlsym(module, "VSTPluginMain"));
    ASSERT_NE(entry, nullptr);
    vst::AEffect* e = entry(&HostCallback);
    ASSERT_NE(e, nullptr);
    Dispatch(e, vst::effOpen);
    Dispatch(e, vst::effSetSampleRate, 0, 0, nullptr, 44100.0f);
    Dispatch(e, vst::effSetBlockSize, 0, 256);
    Dispatch(e, vst::effMainsChanged, 0, 1);
    const std::vector<char> bank = n6test::SavedChunk(e, false), program = n6test::SavedChunk(e, true);
    ASSERT_FALSE(bank.empty());
    ASSERT_FALSE(program.empty());

    vst::ERect* rect = nullptr;
    ASSERT_EQ(Dispatch(e, vst::effEditGetRect, 0, 0, &rect), 1);
    const int width = rect->right - rect->left, height = rect->bottom - rect->top;
    const Window parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                                              static_cast<unsigned>(height), 0, 0, WhitePixel(display, 0));
    XMapWindow(display, parent);
    XSync(display, False);
    ASSERT_EQ(Dispatch(e, vst::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(parent))), 1);

    std::atomic<bool> stop{false}, played{false}, windowDone{false}, sane{true};
    std::atomic<long> blocks{0}, loads{0};
    std::atomic<int> answers{0}, scenes{0}, gesturesPlayed{0}, settingsScenes{0}, saved{0}, preLoaded{0};
    std::atomic<int> filesScenes{0}, fileSaves{0}, fileLoads{0};
    std::atomic<int64_t> idleSince{0}, settingsMs{0};
    std::atomic<long> idles{0};
    // Bank restores the user asked of the host thread, and those it made;
    // while the user sets up a typed entry, plays the settings scene or
    // works the File menu the host makes no other call and its MIDI no
    // program change (hostWaiting, audioWaiting: each thread has seen
    // hostWaits).
    std::atomic<int> loadsAsked{0}, loadsMade{0};
    std::atomic<bool> hostWaits{false}, hostWaiting{false}, audioWaiting{false};
    const auto hostQuiet = [&] { return hostWaiting.load() && audioWaiting.load(); };

    g_host.windowThread = std::this_thread::get_id();
    std::thread audio([&] {
        constexpr int kFrames = 256;
        std::vector<float> buf(static_cast<size_t>(e->numOutputs) * kFrames);
        std::vector<float*> outs(static_cast<size_t>(e->numOutputs));
        for (int c = 0; c < e->numOutputs; ++c) outs[static_cast<size_t>(c)] = buf.data() + c * kFrames;
        for (int step = 0; !stop.load(); ++step) {
            {
                std::lock_guard<std::mutex> lock(g_host.mutex);
                audioWaiting = hostWaits.load();
                if (step % 4 == 0 && !audioWaiting.load()) {
                    n6test::OneMidiEvent change(0xC0, (step / 4) % 100, 0);
                    Dispatch(e, vst::effProcessEvents, 0, 0, change.List());
                }
                n6test::OneMidiEvent note(step % 2 ? 0x80 : 0x90, 48 + (step / 2) % 24, 100, 8);
                Dispatch(e, vst::effProcessEvents, 0, 0, note.List());
                e->processReplacing(e, nullptr, outs.data(), kFrames);
            }
            for (float v : buf)
                if (!std::isfinite(v)) sane = false;
            ++blocks;
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    });

    std::thread host([&] {
        std::vector<char> b = bank, p = program;
        for (long i = 0; !stop.load(); ++i) {
            const int asked = loadsAsked.load();
            if (asked != loadsMade.load()) {
                Dispatch(e, vst::effSetChunk, 0, static_cast<intptr_t>(b.size()), b.data());
                loadsMade = asked;
            }
            hostWaiting = hostWaits.load();
            if (hostWaiting.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            Dispatch(e, vst::effSetProgram, 0, static_cast<intptr_t>((i * 37) % 100));
            if (i % 8 == 3) Dispatch(e, vst::effSetChunk, 0, static_cast<intptr_t>(b.size()), b.data());
            if (i % 8 == 7) Dispatch(e, vst::effSetChunk, 1, static_cast<intptr_t>(p.size()), p.data());
            if (i % 4 == 1) n6test::SavedChunk(e, i % 8 == 1);
            ++loads;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    });

    std::thread user([&] {
        n6test::EditorGestureScript script(seed, width, height);
        GesturePlayer player(hand, idleSince, idles);
        GesturePlayer::SettingsReached reached;
        GesturePlayer::FilesReached files;
        // The editor's first ticks build its pages.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        auto hostLoads = [&] {
            const int asked = ++loadsAsked;
            for (int waited = 0; loadsMade.load() != asked && !stop.load() && waited < 5000; waited += 2)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        };
        for (int i = 0; i < gestures && !stop.load(); ++i) {
            player.Play(script.Next());
            if (i % kTypedEntryEvery == kTypedEntryEvery - 1) {
                hostWaits = true;
                player.TypedEntryAway(parent, (i / kTypedEntryEvery) % 2, hostLoads);
                hostWaits = false;
                ++scenes;
            }
            if (i % kSettingsEvery == kSettingsFirst) {
                // A bank the host restores meanwhile would take the editor
                // out of Global mode.
                hostWaits = true;
                for (int waited = 0; !hostQuiet() && waited < 5000; waited += 2)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                const auto began = Clock::now();
                player.SettingsScene(parent, &reached);
                settingsMs += std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - began).count();
                hostWaits = false;
                ++settingsScenes;
            }
            if (i % kFilesEvery == kFilesFirst) {
                player.FilesScene(parent, &files, [&](bool on) {
                    hostWaits = on;
                    for (int waited = 0; on && !hostQuiet() && waited < 5000; waited += 2)
                        std::this_thread::sleep_for(std::chrono::milliseconds(2));
                });
                ++filesScenes;
            }
            ++gesturesPlayed;
        }
        fileSaves = files.saved;
        fileLoads = files.loaded;
        saved = reached.saved;
        preLoaded = reached.preLoaded;
        answers = player.Answers();
        played = true;
        // A menu or message box the last gestures opened still wants its
        // answer before the window thread can stop.
        while (!windowDone.load()) {
            player.AnswerModalLoop();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });

    // The host's window thread: idle calls a few milliseconds apart until
    // the user is done and the threads have met for long enough. A long run
    // takes as long as it takes; only a minute without one gesture ending
    // means the editor stopped answering.
    const auto start = Clock::now();
    const auto stalledAfter = std::chrono::minutes(1);
    auto lastProgress = start;
    int lastPlayed = 0;
    while ((!played.load() || blocks.load() < 50 || loads.load() < 10) && Clock::now() - lastProgress < stalledAfter) {
        if (const int now = gesturesPlayed.load(); now != lastPlayed) {
            lastPlayed = now;
            lastProgress = Clock::now();
        }
        idleSince = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
        Dispatch(e, vst::effEditIdle);
        idleSince = 0;
        ++idles;
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    const bool finished = played.load();
    windowDone = true;
    stop = true;
    user.join();
    audio.join();
    host.join();

    std::printf("%d gestures (%d modal loops answered late, %d typed entries left for a bank load) in %.1f s beside "
                "%ld blocks and %ld host loads\n",
                gestures, answers.load(), scenes.load(), std::chrono::duration<double>(Clock::now() - start).count(),
                blocks.load(), loads.load());
    std::printf("%d settings scenes in %.1f s: SAVE SETTING saved the preferences %d times, Pre Load Data %d times\n",
                settingsScenes.load(), static_cast<double>(settingsMs.load()) / 1000.0, saved.load(),
                preLoaded.load());
    std::printf("%d files scenes: %d saves written through the file dialog, %d loads\n", filesScenes.load(),
                fileSaves.load(), fileLoads.load());
    if (filesScenes.load() >= 3) {
        EXPECT_GT(fileSaves.load(), 0) << "no save through the file dialog was written";
        EXPECT_GT(fileLoads.load(), 0) << "no load through the file dialog was made";
    }
    if (settingsScenes.load() > 0) {
        EXPECT_GT(saved.load(), 0) << "SAVE SETTING was never reached";
        EXPECT_GT(preLoaded.load(), 0) << "Pre Load Data was never reached";
    }
    EXPECT_TRUE(finished) << "the gestures did not end in time: the editor stopped answering";
    EXPECT_TRUE(sane.load());
    EXPECT_GE(blocks.load(), 50);
    Dispatch(e, vst::effEditClose);
    Dispatch(e, vst::effMainsChanged, 0, 0);
    Dispatch(e, vst::effClose);
    g_host.windowThread = std::thread::id();
    XDestroyWindow(display, parent);
    XCloseDisplay(hand);
    XCloseDisplay(display);
}

}  // namespace
