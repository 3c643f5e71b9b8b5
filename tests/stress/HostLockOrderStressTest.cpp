// The instrument beside a host whose threads lock: the host holds its own
// mutex around each audio block, and while it makes and closes instances on
// another thread, and takes it in the callbacks its other threads get, as
// hosts that guard their session state do. A call to the host made while the
// plug-in holds a lock that such a thread waits for (the model's, the UI
// lock, the lifecycle lock) then hangs both for good. The host's callback
// also counts every call made while the calling thread holds any of those
// locks, which finds such a call even when the threads do not meet.
//
// The instance is made in this program (its locks are the ones the callback
// looks at). A stall of the threads fails the program instead of hanging it;
// the thread sanitizer build reports the inversion itself.
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "compat/vst/VstAbi.h"
#include "editor/layers/CN6LayerManager.h"
#include "editor/layers/CN6UpperLayer.h"
#include "model/data/tagN6AllData.h"
#include "model/data/tagN6DataHeader.h"
#include "editor/layers/N6UpperLayerGeometry.h"
#include "platform/CWynGuard.h"
#include "platform/CWynHostGate.h"
#include "platform/CWynUiLock.h"
#include "plugin/CN6Host.h"
#include "plugin/CN6Vst.h"
#include "plugin/CN6VstEditor.h"
#include "plugin/N6VstEntry.h"
#include "tests/plugin/SpineTestHost.h"
#include "tests/support/EffectCalls.h"
#include "tests/support/FileDialogScript.h"
#include "tests/support/OneMidiEvent.h"
#include "tests/support/TestEnv.h"
#include "toolkit/CWynHeadlessWindow.h"
#include "toolkit/WynMessageBox.h"
#include "toolkit/WynToolkitClock.h"

namespace {

using n6test::Dispatch;
using Clock = std::chrono::steady_clock;

struct LockingHost {
    // Recursive: a host thread holding it may make an instance, which calls
    // back on that thread.
    std::recursive_mutex mutex;
    std::atomic<std::thread::id> audioThread{};
    std::atomic<long> callsUnderLock{0};
    std::atomic<int> opcodeUnderLock{-1};
    std::atomic<long> automated{0};
    vst::VstTimeInfo time{};
};
LockingHost g_host;

intptr_t LockingCallback(vst::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    if (opcode == vst::audioMasterVersion) return 2400;
    if (CWynHostGate::HeldByCallingThread() > 0) {
        ++g_host.callsUnderLock;
        g_host.opcodeUnderLock = opcode;
    }
    if (opcode == vst::audioMasterAutomate) ++g_host.automated;
    // The audio thread holds the mutex already, around its block.
    if (std::this_thread::get_id() != g_host.audioThread.load()) {
        std::lock_guard<std::recursive_mutex> lock(g_host.mutex);
    }
    return opcode == vst::audioMasterGetTime ? reinterpret_cast<intptr_t>(&g_host.time) : 0;
}

void ResetHost() {
    g_host.audioThread = std::thread::id();
    g_host.callsUnderLock = 0;
    g_host.opcodeUnderLock = -1;
    g_host.automated = 0;
    g_host.time = vst::VstTimeInfo{};
    g_host.time.tempo = 96.0;
    g_host.time.flags = vst::kVstTempoValid;
}

CN6Vst* PluginOf(vst::AEffect* e) { return static_cast<CN6Vst*>(static_cast<AudioEffect*>(e->object)); }

// Ends the program when the threads it watches stop making progress: a
// deadlock would otherwise hang the test run until its time-out.
class StallWatch {
public:
    StallWatch(const char* what, const std::atomic<long>& progress)
        : m_thread([this, what, &progress] {
              long last = progress.load();
              auto since = Clock::now();
              while (!m_bDone.load()) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
                  if (const long now = progress.load(); now != last) {
                      last = now;
                      since = Clock::now();
                  } else if (Clock::now() - since > std::chrono::seconds(60)) {
                      std::fprintf(stderr, "%s: no progress for a minute after %ld steps: the threads are deadlocked\n",
                                   what, last);
                      std::fflush(stderr);
                      std::_Exit(1);
                  }
              }
          }) {}
    ~StallWatch() {
        m_bDone = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_bDone{false};
    std::thread m_thread;
};

// The host's audio thread: its mutex held around each block, with notes and
// a controller the instrument reports to the host as automation.
class AudioThread {
public:
    explicit AudioThread(vst::AEffect* e)
        : m_thread([this, e] {
              g_host.audioThread = std::this_thread::get_id();
              constexpr int kFrames = 256;
              std::vector<float> buf(static_cast<size_t>(e->numOutputs) * kFrames);
              std::vector<float*> outs(static_cast<size_t>(e->numOutputs));
              for (int c = 0; c < e->numOutputs; ++c) outs[static_cast<size_t>(c)] = buf.data() + c * kFrames;
              for (int step = 0; !m_bStop.load(); ++step) {
                  {
                      std::lock_guard<std::recursive_mutex> lock(g_host.mutex);
                      n6test::OneMidiEvent note(step % 2 ? 0x80 : 0x90, 48 + (step / 2) % 24, 100, 8);
                      n6test::OneMidiEvent level(0xB0, 7, 40 + step % 80, 16);
                      Dispatch(e, vst::effProcessEvents, 0, 0, note.List());
                      Dispatch(e, vst::effProcessEvents, 0, 0, level.List());
                      e->processReplacing(e, nullptr, outs.data(), kFrames);
                  }
                  ++blocks;
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          }) {}
    ~AudioThread() { Stop(); }
    void Stop() {
        m_bStop = true;
        if (m_thread.joinable()) m_thread.join();
    }
    std::atomic<long> blocks{0};

private:
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};

// A new instance made on the calling thread (the host's window thread), on,
// with controller 7 mapped to track 1's level and edits reported as
// automation.
vst::AEffect* MakeInstance() {
    spinetest::UseBundleResources();
    auto* e = static_cast<vst::AEffect*>(T3317CreateEffectInstance(&LockingCallback));
    if (!e) return nullptr;
    Dispatch(e, vst::effOpen);
    Dispatch(e, vst::effSetSampleRate, 0, 0, nullptr, 44100.0f);
    Dispatch(e, vst::effSetBlockSize, 0, 256);
    Dispatch(e, vst::effMainsChanged, 0, 1);
    CN6Host* model = PluginOf(e)->GetModel();
    CWynGuard::Locker lock(model->GetGuard());
    tagN6GlobalParam& g = *model->GetGlobalParam();
    SetGlobalAutomationOnOff(g, 1);
    SetGlobalCCMapTarget(g, 7, 0);
    SetGlobalCCMapEnabled(g, 7, 1);
    return e;
}

void CloseInstance(vst::AEffect* e) {
    Dispatch(e, vst::effMainsChanged, 0, 0);
    Dispatch(e, vst::effClose);
}

TEST(HostLockOrderStress, ProgramChangesAndChunkLoadsFromTheHostsWindowThread) {
    ResetHost();
    vst::AEffect* e = MakeInstance();
    ASSERT_NE(e, nullptr);
    // Made on this thread, with nothing running yet: what the constructor
    // asked of the host is counted already.
    EXPECT_EQ(g_host.callsUnderLock.load(), 0) << "making the instance called the host holding a lock of ours "
                                                  "(opcode "
                                               << g_host.opcodeUnderLock.load() << ")";
    const std::vector<char> bank = n6test::SavedChunk(e, false), program = n6test::SavedChunk(e, true);
    ASSERT_FALSE(bank.empty());
    ASSERT_FALSE(program.empty());

    std::atomic<long> progress{0};
    {
        AudioThread audio(e);
        StallWatch watch("program changes from the window thread", progress);
        std::vector<char> b = bank, p = program;
        for (int i = 0; i < 100; ++i) {
            Dispatch(e, vst::effSetProgram, 0, static_cast<intptr_t>((i * 37 + 1) % 100));
            if (i % 4 == 1) {
                EXPECT_EQ(Dispatch(e, vst::effSetChunk, 0, static_cast<intptr_t>(b.size()), b.data()), 1);
            }
            if (i % 4 == 3) {
                EXPECT_EQ(Dispatch(e, vst::effSetChunk, 1, static_cast<intptr_t>(p.size()), p.data()), 1);
            }
            ++progress;
            // Each change meets the audio thread mid-block now and then.
            if (i % 8 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        while (audio.blocks.load() < 50) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ++progress;
        }
    }
    EXPECT_EQ(g_host.callsUnderLock.load(), 0)
        << "the host was called holding a lock of ours (opcode " << g_host.opcodeUnderLock.load() << ")";
    // The mapped controller still reached the host.
    EXPECT_GT(g_host.automated.load(), 0);
    CloseInstance(e);
}

// The editor's file dialogs, answered as a user answers them.
namespace editor {

uint64_t g_nowMs = 100000;
uint64_t FakeClock() { return g_nowMs; }
long AnswerYes(const tagWynAlert&, CWynWindow*) { return 1; }

long FileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

// An instance with its editor open in a headless window on a clock of the
// test's, saving through its file dialog with every question answered yes.
class SavingEditor {
public:
    SavingEditor() {
        ResetHost();
        CWynHeadlessWindow::Install();
        m_pPreviousClock = WynSetToolkitClock(&FakeClock);
        m_pPreviousAlert = WynSetMessageBoxProvider(&AnswerYes);
        e = MakeInstance();
        if (!e || Dispatch(e, vst::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(0x4400001))) != 1)
            return;
        auto* editorObject = dynamic_cast<CN6VstEditor*>(PluginOf(e)->getEditor());
        if (!editorObject) return;
        g_nowMs += 200;
        for (int i = 0; i < 4; ++i) Tick();
        m_pUpper = dynamic_cast<CN6UpperLayer*>(editorObject->GetLayerManager()->GetUpperLayer());
    }
    ~SavingEditor() {
        if (e) {
            Dispatch(e, vst::effEditClose);
            CloseInstance(e);
        }
        WynSetMessageBoxProvider(m_pPreviousAlert);
        WynSetToolkitClock(m_pPreviousClock);
        CWynHeadlessWindow::Uninstall();
    }
    bool IsOpen() const { return m_pUpper != nullptr; }
    void Tick() {
        g_nowMs += 17;
        Dispatch(e, vst::effEditIdle);
    }
    // The upper layer opens its dialog (as a menu pick does: inside the
    // host's call into the editor, in the editor's hold), which saves to
    // path.
    void Save(void (CN6UpperLayer::*open)(), const std::string& path) {
        m_mFiles.answers.push_back(path);
        {
            CWynUiLock ui;
            CWynGuard::UiHold hold(PluginOf(e)->GetModel()->GetGuard());
            (m_pUpper->*open)();
        }
        for (int i = 0; i < 3; ++i) Tick();
        m_mFiles.Drive([this] { Tick(); });
        Tick();
    }

    vst::AEffect* e = nullptr;

private:
    WynClockFunction m_pPreviousClock = nullptr;
    WynMessageBoxProvider m_pPreviousAlert = nullptr;
    CN6UpperLayer* m_pUpper = nullptr;
    n6test::FileDialogScript m_mFiles;
};

}  // namespace editor

// The editor saves All Data, 1 Combination and 1 Program through its file
// dialog, each over the file it saved the round before (Replace? yes),
// while a host thread asks for the bank and program chunks back to back and
// the audio thread plays: every save ends, whole.
TEST(HostLockOrderStress, EditorSavesBesideTheHostsGetChunk) {
    editor::SavingEditor editor;
    ASSERT_TRUE(editor.IsOpen());
    vst::AEffect* e = editor.e;
    const std::string dir = n6test::MakeTempDir("saves");
    struct Save {
        void (CN6UpperLayer::*open)();
        const char* name;
        long size;
    };
    const Save saves[] = {
        {&CN6UpperLayer::OpenSaveAllDataDialog, "Set.n6vxall", static_cast<long>(AllDataOfs::Size)},
        {&CN6UpperLayer::OpenSave1CombiDialog, "One.n6vxcombi", static_cast<long>(kN6CombiDataKind.totalBytes)},
        {&CN6UpperLayer::OpenSave1ProgDialog, "One.n6vxprog", static_cast<long>(kN6ProgDataKind.totalBytes)},
    };

    std::atomic<long> progress{0}, chunks{0};
    std::atomic<bool> stop{false};
    {
        AudioThread audio(e);
        std::thread host([&] {
            while (!stop.load()) {
                n6test::SavedChunk(e, false);
                n6test::SavedChunk(e, true);
                ++chunks;
            }
        });
        StallWatch watch("editor saves beside getChunk", progress);
        for (int round = 0; round < 12; ++round)
            for (const Save& s : saves) {
                const std::string path = dir + "/" + s.name;
                editor.Save(s.open, path);
                EXPECT_EQ(editor::FileSize(path), s.size) << s.name << " in round " << round;
                ++progress;
            }
        stop = true;
        host.join();
    }
    EXPECT_GT(chunks.load(), 0);
    EXPECT_EQ(g_host.callsUnderLock.load(), 0)
        << "the host was called holding a lock of ours (opcode " << g_host.opcodeUnderLock.load() << ")";
}

// A host thread that makes and closes instances holding the host's mutex
// (a project loading in the background), one at a time.
class InstanceMaker {
public:
    explicit InstanceMaker(bool underHostMutex)
        : m_thread([this, underHostMutex] {
              while (!m_bStop.load()) {
                  std::unique_lock<std::recursive_mutex> lock(g_host.mutex, std::defer_lock);
                  if (underHostMutex) lock.lock();
                  auto* e = static_cast<vst::AEffect*>(T3317CreateEffectInstance(&LockingCallback));
                  if (!e) {
                      failed = true;
                      return;
                  }
                  Dispatch(e, vst::effOpen);
                  Dispatch(e, vst::effClose);
                  ++made;
                  if (lock.owns_lock()) lock.unlock();
                  // The host's other threads get the mutex now and then.
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          }) {}
    ~InstanceMaker() { Stop(); }
    void Stop() {
        m_bStop = true;
        if (m_thread.joinable()) m_thread.join();
    }
    std::atomic<long> made{0};
    std::atomic<bool> failed{false};

private:
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};

// The user drags the master volume in one instance's editor (each step told
// to the host as a gesture and automation from the editor's idle call) while
// the host makes and closes other instances under its mutex and its audio
// thread plays: making an instance takes the UI lock, so a call to the host
// made before the idle call let go of it waits for the host's mutex forever.
TEST(HostLockOrderStress, InstancesMadeUnderTheHostsMutexBesideAnEditorDrag) {
    namespace G = N6UpperLayerGeometry;
    ResetHost();
    CWynHeadlessWindow::Install();
    const WynClockFunction previousClock = WynSetToolkitClock(&editor::FakeClock);
    vst::AEffect* e = MakeInstance();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(Dispatch(e, vst::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(0x4400001))), 1);
    auto tick = [&] {
        editor::g_nowMs += 200;
        Dispatch(e, vst::effEditIdle);
    };
    tick();
    tick();
    CWynHeadlessWindow* window = CWynHeadlessWindow::Latest();
    ASSERT_NE(window, nullptr);
    const int x = G::kVolumeBar.x + 8, y = G::kVolumeBar.y + 5;

    std::atomic<long> progress{0};
    long drags = 0;
    {
        AudioThread audio(e);
        InstanceMaker maker(true);
        StallWatch watch("an editor drag beside instances made under the host's mutex", progress);
        while ((drags < 15 || maker.made.load() < 10) && !maker.failed.load() && drags < 4000) {
            window->InjectPress(x, y);
            tick();
            for (int dx = 10; dx <= 20; dx += 10) {
                window->InjectMove(x + (drags % 2 ? 20 - dx : dx), y, 1);
                tick();
            }
            window->InjectRelease(x, y);
            tick();
            ++drags;
            ++progress;
        }
        maker.Stop();
        EXPECT_FALSE(maker.failed.load());
        EXPECT_GE(maker.made.load(), 10);
    }
    EXPECT_EQ(g_host.callsUnderLock.load(), 0)
        << "the host was called holding a lock of ours (opcode " << g_host.opcodeUnderLock.load() << ")";
    EXPECT_GT(g_host.automated.load(), 0) << "the drags reached the host";
    Dispatch(e, vst::effEditClose);
    CloseInstance(e);
    WynSetToolkitClock(previousClock);
    CWynHeadlessWindow::Uninstall();
}

// One instance's editor saves a program through its file dialog over the
// file it saved before (a question, answered yes), round after round, while
// a host thread makes and closes instances whose editors never opened, as a
// host closes plug-ins on its window thread while editors idle on another:
// closing an instance tears its editor object down, and that leaves the
// process-wide lists of windows, dialogs and questions the open editor fills
// and empties meanwhile. The thread sanitizer build reports a list walked
// outside the UI lock.
TEST(HostLockOrderStress, InstancesClosedBesideAnotherEditorsDialogsAndQuestions) {
    editor::SavingEditor editor;
    ASSERT_TRUE(editor.IsOpen());
    const std::string path = n6test::MakeTempDir("teardown") + "/One.n6vxprog";
    std::atomic<long> progress{0};
    int rounds = 0;
    {
        InstanceMaker maker(false);
        StallWatch watch("instances closed beside an editor's dialogs", progress);
        const auto began = Clock::now();
        while ((maker.made.load() < 4 || Clock::now() - began < std::chrono::seconds(1)) && !maker.failed.load() &&
               rounds < 2000) {
            editor.Save(&CN6UpperLayer::OpenSave1ProgDialog, path);
            ++rounds;
            ++progress;
        }
        maker.Stop();
        EXPECT_FALSE(maker.failed.load());
    }
    EXPECT_EQ(editor::FileSize(path), static_cast<long>(kN6ProgDataKind.totalBytes)) << "after " << rounds << " saves";
}

// Two host threads make and close instances, one of them holding the host's
// mutex throughout, while the host answers every callback under that mutex:
// an instance asking what the host is while it holds the lifecycle lock
// waits for the mutex, whose holder waits for the lifecycle lock.
TEST(HostLockOrderStress, InstancesMadeOnTwoThreadsWhileTheHostAnswersUnderItsMutex) {
    ResetHost();
    std::atomic<long> progress{0};
    {
        StallWatch watch("instances made on two threads", progress);
        InstanceMaker underMutex(true), plain(false);
        while ((underMutex.made.load() < 20 || plain.made.load() < 20) && !underMutex.failed.load() &&
               !plain.failed.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            progress = underMutex.made.load() + plain.made.load();
        }
        underMutex.Stop();
        plain.Stop();
        EXPECT_FALSE(underMutex.failed.load());
        EXPECT_FALSE(plain.failed.load());
    }
    EXPECT_EQ(g_host.callsUnderLock.load(), 0)
        << "the host was called holding a lock of ours (opcode " << g_host.opcodeUnderLock.load() << ")";
}

}  // namespace
