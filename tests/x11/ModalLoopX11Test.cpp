// The editor's modal loops (the File menu, a drag out of the browser) on a
// real X server, through the plug-in loaded as a host loads it, beside a
// host that holds a mutex of its own around each audio block and while it
// makes and closes instances on another thread. With a loop up inside the
// window thread's idle call, instances are made and closed and the audio
// goes on while that call is still inside it; the host closing the editor
// from another thread while its menu is up ends the menu at once, and the
// editor goes cleanly.
#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "editor/layers/N6BrowserGeometry.h"
#include "editor/layers/N6UpperLayerGeometry.h"
#include "plugin/N6BitmapGeometry.h"
#include "tests/x11/X11ChildClient.h"

// Last: Xlib's macros clash with names of the test framework.
#include "tests/x11/X11PluginFixture.h"

namespace {

using Clock = std::chrono::steady_clock;
using Entry = vst::AEffect* (*)(vst::HostCallback);
namespace G = N6BrowserGeometry;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The host's mutex: held around each audio block and while an instance is
// made and closed, and taken in the callbacks those instances make.
std::recursive_mutex g_hostMutex;

intptr_t LockingCallback(vst::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    if (opcode == vst::audioMasterVersion) return 2400;
    std::lock_guard<std::recursive_mutex> lock(g_hostMutex);
    return 0;
}

// The longest the second client holds a loop up before it ends it untold.
constexpr int kHoldMs = 8000;

// One instance made and closed under the host's mutex; whether it was made.
bool MakeAndClose(Entry entry) {
    std::lock_guard<std::recursive_mutex> lock(g_hostMutex);
    vst::AEffect* e = entry(&LockingCallback);
    if (!e) return false;
    e->dispatcher(e, vst::effOpen, 0, 0, nullptr, 0.0f);
    e->dispatcher(e, vst::effClose, 0, 0, nullptr, 0.0f);
    return true;
}

// The host's audio thread: blocks of the instance under the host's mutex.
class AudioThread {
public:
    explicit AudioThread(n6host::VstHost& host)
        : m_thread([this, &host] {
              constexpr int kFrames = 512;
              const auto outputs = static_cast<size_t>(host.Effect()->numOutputs);
              std::vector<std::vector<float>> buffers(outputs, std::vector<float>(kFrames));
              std::vector<float*> outs;
              for (auto& b : buffers) outs.push_back(b.data());
              while (!m_bStop.load()) {
                  {
                      std::lock_guard<std::recursive_mutex> lock(g_hostMutex);
                      host.Process(nullptr, outs.data(), kFrames);
                  }
                  ++m_iBlocks;
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          }) {}
    ~AudioThread() {
        m_bStop = true;
        m_thread.join();
    }
    // Waits until `count` more blocks were rendered (true), or the
    // second client would have ended its loop untold (false).
    bool AwaitBlocks(long count) {
        const long until = m_iBlocks.load() + count;
        const auto end = Clock::now() + std::chrono::milliseconds(kHoldMs);
        while (m_iBlocks.load() < until && Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return m_iBlocks.load() >= until;
    }

private:
    std::atomic<bool> m_bStop{false};
    std::atomic<long> m_iBlocks{0};
    std::thread m_thread;
};

// A loop the second client opens in the editor: its gesture, and whether
// it has gone.
struct LoopRow {
    const char* name;
    bool browser;        // the program browser open first
    const char* window;  // the loop's own window's name, if it has one
    std::function<void(Display*)> open;
    std::function<bool(Display*)> gone;
};

// Item 2 of the program browser's list, on the screen.
void BrowserItem(int* x, int* y) {
    const tagN6BrowserLayout& L = G::kLayouts[1];
    *x = L.defaultRect.left + L.listX + L.listWidth / L.listColumns / 2;
    *y = L.defaultRect.top + L.listY + 2 * (L.listHeight / L.listLines) + L.listHeight / L.listLines / 2;
}

bool PointerFree(Display* d) {
    if (XGrabPointer(d, DefaultRootWindow(d), False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime) !=
        GrabSuccess)
        return false;
    XUngrabPointer(d, CurrentTime);
    XSync(d, False);
    return true;
}

const LoopRow kMenu{"the File menu", false, "N6 Vx menu",
                    [](Display* d) {
                        x11test::ChildMoveTo(d, 41, 52);
                        x11test::ChildClick(d);
                    },
                    [](Display* d) { return x11test::WaitForWindowsGone(d, "N6 Vx menu", 300); }};

const LoopRow kDrag{"a drag out of the browser", true, nullptr,
                    [](Display* d) {
                        int x = 0, y = 0;
                        BrowserItem(&x, &y);
                        x11test::ChildMoveTo(d, x, y);
                        x11test::Button(d, true);
                        std::this_thread::sleep_for(std::chrono::milliseconds(150));
                        x11test::ChildMoveTo(d, x, y + 20);
                    },
                    [](Display* d) { return PointerFree(d); }};

class ModalLoopX11Test : public x11test::X11PluginFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadPlugin(44100, 512));
        ASSERT_NO_FATAL_FAILURE(OpenEditor(40));
        void* module = dlopen(n6test::PluginPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(module, nullptr);
        m_pEntry = reinterpret_cast<Entry>(dlsym(module, "VSTPluginMain"));
        ASSERT_NE(m_pEntry, nullptr);
        ASSERT_EQ(pipe(m_aiTell), 0);
        ASSERT_EQ(pipe(m_aiUp), 0);
    }
    void TearDown() override {
        for (int fd : {m_aiTell[0], m_aiTell[1], m_aiUp[0], m_aiUp[1]}) close(fd);
        X11PluginFixture::TearDown();
    }

    void OpenProgramBrowser() {
        std::vector<uint8_t> image = Image();
        SetMode(image, 2);
        Load(image);
        const tagN6UpperPlace& browse = N6UpperLayerGeometry::kCommonSwitch[0];
        tagN6BitmapGeometry g{};
        ASSERT_TRUE(N6GetBitmapGeometry("SwitchBrowser", &g));
        Click(browse.x + g.width / 2, browse.y + g.frameHeight / 2);
        Idle(10);
    }

    // The second client opens the row's loop and holds it until told (or
    // kHoldMs), telling when the loop's window is up; its status: 0 when the
    // loop had gone by then, 1 when it was still up (it is ended then), 2
    // when it was never told.
    pid_t StartHand(const LoopRow& row) {
        const int tell = m_aiTell[0];
        const int up = m_aiUp[1];
        return x11test::StartChild([&row, tell, up](Display* d) {
            row.open(d);
            if (row.window && !x11test::WaitForWindows(d, row.window, 1).empty() && write(up, "x", 1) != 1) return 3;
            pollfd p{tell, POLLIN, 0};
            char byte = 0;
            const bool told = poll(&p, 1, kHoldMs) == 1 && read(tell, &byte, 1) == 1;
            const bool gone = row.gone(d);
            // Ended away from every window: a click off the menu, the drag
            // let go over nothing.
            x11test::ChildMoveTo(d, 1200, 1000);
            if (row.browser)
                x11test::Button(d, false);
            else if (!gone)
                x11test::ChildClick(d);
            return !told ? 2 : gone ? 0 : 1;
        });
    }
    void Tell() { ASSERT_EQ(write(m_aiTell[1], "x", 1), 1); }

    // The window thread: the editor's idle calls until the hand ends, each
    // call noted, so that another thread sees one that a loop holds.
    int IdleUntilHandEnds(pid_t hand) {
        return x11test::TickUntilChildEnds(hand, [this] {
            // The start first: a call's number is seen with its own start.
            m_tCallStart = Clock::now().time_since_epoch().count();
            m_iInCall = ++m_iCalls;
            m_host.Dispatch(vst::effEditIdle);
            m_iInCall = 0;
        }, 3000, 5, 3000);
    }
    // On another thread: waits until an idle call has lasted 300 ms (a loop
    // runs inside it); that call's number, 0 when none comes.
    long AwaitLoop() {
        const auto end = Clock::now() + std::chrono::milliseconds(kHoldMs);
        while (Clock::now() < end) {
            const long call = m_iInCall.load();
            const Clock::time_point start{Clock::duration(m_tCallStart.load())};
            if (call != 0 && Clock::now() - start > std::chrono::milliseconds(300) && m_iInCall.load() == call)
                return call;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return 0;
    }

    Entry m_pEntry = nullptr;
    // Parent to hand: end the loop now; hand to parent: the loop's window
    // is up.
    int m_aiTell[2] = {-1, -1}, m_aiUp[2] = {-1, -1};
    std::atomic<long> m_iCalls{0}, m_iInCall{0};
    std::atomic<Clock::rep> m_tCallStart{0};
};

// While the loop is up, a host thread makes and closes instances holding
// the host's mutex, each followed by audio blocks, all while the idle call
// that runs the loop is still inside it; the loop ends only when the hand
// is told to end it after them. A make-and-close or a block that waited for
// the loop could end only once that call had returned: the loop stays up
// until the hand is told, or for kHoldMs (the hand then ends it untold).
TEST_F(ModalLoopX11Test, AnInstanceIsMadeAndClosedWhileALoopIsUp) {
    constexpr int kTries = 3;
    Resume();
    for (const LoopRow* row : {&kMenu, &kDrag}) {
        SCOPED_TRACE(row->name);
        if (row->browser) {
            ASSERT_NO_FATAL_FAILURE(OpenProgramBrowser());
        }
        // The hand goes first: a process forked beside running threads may
        // find their locks taken for good. Its gesture waits for the idle
        // calls below.
        const pid_t hand = StartHand(*row);
        AudioThread audio(m_host);
        // Tries that ended, their blocks rendered, within the loop's call.
        int inLoop = 0;
        bool sawLoop = false, made = true, rendered = true;
        std::thread host([&] {
            // An idle call slow for another reason ends before its tries do:
            // they do not count, and the next ones wait for the loop.
            for (int attempt = 0; rendered && inLoop < kTries && attempt < 6; ++attempt) {
                const long call = AwaitLoop();
                if (call == 0) break;
                sawLoop = true;
                for (inLoop = 0; inLoop < kTries; ++inLoop) {
                    made = MakeAndClose(m_pEntry);
                    // Blocks that took the mutex after the host let it go.
                    rendered = made && audio.AwaitBlocks(2);
                    if (!rendered || m_iInCall.load() != call) break;
                }
            }
            Tell();
        });
        const int status = IdleUntilHandEnds(hand);
        host.join();
        ASSERT_TRUE(sawLoop) << "the loop never came up";
        EXPECT_TRUE(made) << "an instance was not made";
        EXPECT_TRUE(rendered) << "the audio rendered nothing while the loop was up";
        EXPECT_EQ(inLoop, kTries) << "instances made and closed within the idle call that runs the loop";
        EXPECT_EQ(status, 1) << "the loop was up until the hand ended it";
        Idle(10);
    }
}

// The host closes the editor from another thread while its menu is up: the
// close returns at once, the menu goes by itself and the idle call that ran
// it returns, well before the hand would have ended it untold (a busy
// machine slows them, but not by seconds); the editor opens again and runs.
TEST_F(ModalLoopX11Test, TheEditorClosedFromAnotherThreadEndsItsMenu) {
    const pid_t hand = StartHand(kMenu);
    double closeMs = -1, returnedMs = -1;
    std::thread host([&] {
        // The hand saw the menu up; the idle call it runs in.
        pollfd up{m_aiUp[0], POLLIN, 0};
        const long call = poll(&up, 1, kHoldMs) == 1 ? AwaitLoop() : 0;
        if (call != 0) {
            const auto start = Clock::now();
            m_host.Dispatch(vst::effEditClose);
            closeMs = MsSince(start);
            while (m_iInCall.load() == call && MsSince(start) < kHoldMs)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            returnedMs = MsSince(start);
        }
        Tell();
    });
    const int status = IdleUntilHandEnds(hand);
    host.join();
    ASSERT_GE(closeMs, 0) << "the menu never came up";
    EXPECT_EQ(status, 0) << "the menu went with the editor";
    EXPECT_LT(closeMs, kHoldMs / 2);
    EXPECT_LT(returnedMs, kHoldMs / 2) << "the idle call that ran the menu returned";
    ASSERT_EQ(m_host.Dispatch(vst::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(m_parent))), 1);
    Idle(20);
}

}  // namespace
