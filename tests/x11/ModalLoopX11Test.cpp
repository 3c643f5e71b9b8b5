// The editor's modal loops (the File menu, a drag out of the browser) on a
// real X server, through the plug-in loaded as a host loads it, beside a
// host that holds a mutex of its own around each audio block and while it
// makes and closes instances on another thread. With a loop up inside the
// window thread's idle call, an instance is made and closed in about the
// time it takes with none up, and the audio goes on; the host closing the
// editor from another thread while its menu is up ends the menu at once,
// and the editor goes cleanly.
#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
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

// One instance made and closed under the host's mutex; how long it took.
double MakeAndCloseMs(Entry entry) {
    const auto start = Clock::now();
    std::lock_guard<std::recursive_mutex> lock(g_hostMutex);
    vst::AEffect* e = entry(&LockingCallback);
    if (!e) return 1e9;
    e->dispatcher(e, vst::effOpen, 0, 0, nullptr, 0.0f);
    e->dispatcher(e, vst::effClose, 0, 0, nullptr, 0.0f);
    return MsSince(start);
}

// The host's audio thread: blocks of the instance under the host's mutex,
// with the longest one (its wait for the mutex included) since Reset.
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
                  const auto start = Clock::now();
                  {
                      std::lock_guard<std::recursive_mutex> lock(g_hostMutex);
                      host.Process(nullptr, outs.data(), kFrames);
                  }
                  const double ms = MsSince(start);
                  double longest = m_dLongest.load();
                  while (ms > longest && !m_dLongest.compare_exchange_weak(longest, ms)) {
                  }
                  ++m_iBlocks;
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          }) {}
    ~AudioThread() {
        m_bStop = true;
        m_thread.join();
    }
    void Reset() { m_dLongest = 0; }
    // Waits (up to a second) until `count` more blocks were rendered.
    void AwaitBlocks(long count) {
        const long until = m_iBlocks.load() + count;
        const auto end = Clock::now() + std::chrono::seconds(1);
        while (m_iBlocks.load() < until && Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    double Longest() const { return m_dLongest.load(); }

private:
    std::atomic<bool> m_bStop{false};
    std::atomic<double> m_dLongest{0};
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
    // 8 s), telling when the loop's window is up; its status: 0 when the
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
            const bool told = poll(&p, 1, 8000) == 1 && read(tell, &byte, 1) == 1;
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
            m_iInCall = ++m_iCalls;
            m_tCallStart = Clock::now().time_since_epoch().count();
            m_host.Dispatch(vst::effEditIdle);
            m_iInCall = 0;
        }, 3000, 5, 3000);
    }
    // On another thread: waits until an idle call has lasted 300 ms (a loop
    // runs inside it); that call's number, 0 when none comes.
    long AwaitLoop() {
        const auto end = Clock::now() + std::chrono::seconds(8);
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

// While the loop is up, a host thread makes and closes an instance holding
// the host's mutex, a few times: at least one of those that ended with the
// loop still up took at most 100 ms more than one with no loop (or twice
// its time, on a machine so busy that one took longer than that), and the
// audio waited no longer than that one held the mutex. One that waited for
// the loop would take its waits of up to 200 ms, or the seconds it stays up.
TEST_F(ModalLoopX11Test, AnInstanceIsMadeAndClosedWhileALoopIsUp) {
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
        double alone = 1e9;
        for (int i = 0; i < 2; ++i) alone = std::min(alone, MakeAndCloseMs(m_pEntry));
        struct Try {
            double ms, audioMs;
        };
        std::vector<Try> tries;
        bool sawLoop = false;
        std::thread host([&] {
            // An idle call slow for another reason ends before its try does:
            // that try does not count, and the next waits for the loop.
            for (int attempt = 0; tries.size() < 3 && attempt < 6; ++attempt) {
                const long call = AwaitLoop();
                if (call == 0) break;
                sawLoop = true;
                // The audio gets the mutex back between tries.
                audio.AwaitBlocks(2);
                audio.Reset();
                const double ms = MakeAndCloseMs(m_pEntry);
                const bool up = m_iInCall.load() == call;
                // The block that waited for the mutex, rendered.
                audio.AwaitBlocks(1);
                if (up) tries.push_back({ms, audio.Longest()});
            }
            Tell();
        });
        const int status = IdleUntilHandEnds(hand);
        host.join();
        ASSERT_TRUE(sawLoop) << "the loop never came up";
        EXPECT_EQ(status, 1) << "the loop was up until the hand ended it";
        ASSERT_FALSE(tries.empty()) << "no instance was made and closed while the loop was up";
        const Try best = *std::min_element(tries.begin(), tries.end(),
                                           [](const Try& a, const Try& b) { return a.ms < b.ms; });
        EXPECT_LE(best.ms, alone + std::max(100.0, alone)) << "made and closed alone in " << alone << " ms";
        EXPECT_LE(best.audioMs, best.ms + 50.0) << "the audio waited for more than the host's own work";
        Idle(10);
    }
}

// The host closes the editor from another thread while its menu is up: the
// close returns at once, the menu goes by itself and the idle call that ran
// it returns; the editor opens again and runs.
TEST_F(ModalLoopX11Test, TheEditorClosedFromAnotherThreadEndsItsMenu) {
    const pid_t hand = StartHand(kMenu);
    double closeMs = -1, returnedMs = -1;
    std::thread host([&] {
        // The hand saw the menu up; the idle call it runs in.
        pollfd up{m_aiUp[0], POLLIN, 0};
        const long call = poll(&up, 1, 8000) == 1 ? AwaitLoop() : 0;
        if (call != 0) {
            const auto start = Clock::now();
            m_host.Dispatch(vst::effEditClose);
            closeMs = MsSince(start);
            while (m_iInCall.load() == call && MsSince(start) < 8000)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            returnedMs = MsSince(start);
        }
        Tell();
    });
    const int status = IdleUntilHandEnds(hand);
    host.join();
    ASSERT_GE(closeMs, 0) << "the menu never came up";
    EXPECT_EQ(status, 0) << "the menu went with the editor";
    EXPECT_LT(closeMs, 1000.0);
    EXPECT_LT(returnedMs, 1000.0) << "the idle call that ran the menu returned";
    ASSERT_EQ(m_host.Dispatch(vst::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(m_parent))), 1);
    Idle(20);
}

}  // namespace
