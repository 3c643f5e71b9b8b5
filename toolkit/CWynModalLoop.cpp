#include "toolkit/CWynModalLoop.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/CWynGuard.h"
#include "platform/CWynUiLock.h"
#include "toolkit/CWynWindow.h"

// What a thread ending a loop shares with it: the loop object itself may go
// at any time once it is ended.
struct CWynModalLoop::State {
    std::atomic<bool> ended{false};
    // Written once when ended: a loop waiting in Poll wakes at once.
    int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    std::mutex lock;
    std::condition_variable changed;
    bool done = false;

    ~State() {
        if (wake >= 0) close(wake);
    }
    void End() {
        if (ended.exchange(true) || wake < 0) return;
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = write(wake, &one, sizeof one);
    }
    void Done() {
        {
            std::lock_guard<std::mutex> hold(lock);
            done = true;
        }
        changed.notify_all();
    }
    void WaitDone() {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [this] { return done; });
    }
};

namespace {

// Both under the UI lock: the loops running, and the windows whose families
// are being closed (a loop that begins there meanwhile is ended at once).
std::vector<CWynModalLoop*> g_loops;
std::vector<const CWynWindow*> g_closing;

thread_local CWynModalLoop* t_pCurrent = nullptr;

// The longest a loop of a window waits at a time: the host's replacement of
// the state it is about (a call on another thread, which posts nothing to
// us) is seen within it though no event comes.
constexpr int kLongestWaitMs = 200;

const CWynWindow* RootOf(const CWynWindow* window) {
    // Dialogs of dialogs are few; the bound keeps a loop of owners finite.
    for (int i = 0; window && i < 8; ++i) {
        const CWynWindow* owner = window->GetOwnerWindow();
        if (!owner) break;
        window = owner;
    }
    return window;
}

bool SameFamily(const CWynWindow* a, const CWynWindow* b) { return a && b && RootOf(a) == RootOf(b); }

}  // namespace

CWynModalLoop::CWynModalLoop(CWynWindow* window)
    : m_pWindow(window), m_uReplacements(window ? window->GetHostReplacements() : 0),
      m_mThread(std::this_thread::get_id()), m_pOuter(t_pCurrent),
      m_pState(std::make_shared<State>()) {
    CWynUiLock lock;
    if (std::any_of(g_closing.begin(), g_closing.end(),
                    [window](const CWynWindow* closing) { return SameFamily(closing, window); }))
        m_pState->End();
    g_loops.push_back(this);
    t_pCurrent = this;
}

CWynModalLoop::~CWynModalLoop() {
    {
        CWynUiLock lock;
        g_loops.erase(std::remove(g_loops.begin(), g_loops.end(), this), g_loops.end());
    }
    t_pCurrent = m_pOuter;
    m_pState->Done();
}

bool CWynModalLoop::IsEnded() const {
    return m_pState->ended.load() || (m_pWindow && m_pWindow->GetHostReplacements() != m_uReplacements);
}

CWynModalLoop* CWynModalLoop::Current() { return t_pCurrent; }

bool CWynModalLoop::IsCurrentEnded() { return t_pCurrent && t_pCurrent->IsEnded(); }

int CWynModalLoop::Poll(pollfd* fds, nfds_t count, int timeoutMs) {
    CWynModalLoop* loop = t_pCurrent;
    if (loop && loop->IsEnded()) return 0;
    std::vector<pollfd> all(fds, fds + count);
    if (loop && loop->m_pState->wake >= 0) all.push_back({loop->m_pState->wake, POLLIN, 0});
    if (loop && loop->m_pWindow && (timeoutMs < 0 || timeoutMs > kLongestWaitMs)) timeoutMs = kLongestWaitMs;
    int result = 0, error = 0;
    {
        // The model's locks first, then the UI lock: they are taken back in
        // the lock order.
        CWynGuard::Released guards;
        CWynUiLock::Released ui;
        result = poll(all.data(), all.size(), timeoutMs);
        error = errno;
    }
    for (nfds_t i = 0; i < count; ++i) fds[i].revents = all[i].revents;
    if (loop && loop->IsEnded()) return 0;
    errno = error;
    return result;
}

void CWynModalLoop::EndLoopsOf(CWynWindow* window) {
    if (!window) return;
    CWynUiLock lock;
    const std::thread::id me = std::this_thread::get_id();
    for (;;) {
        std::vector<std::shared_ptr<State>> ending;
        for (const CWynModalLoop* loop : g_loops)
            if (loop->m_mThread != me && SameFamily(loop->m_pWindow, window)) ending.push_back(loop->m_pState);
        if (ending.empty()) return;
        g_closing.push_back(window);
        for (const auto& state : ending) state->End();
        {
            // The loops' threads take the UI lock and their model's lock to
            // come back out; taking the UI lock again afterwards waits until
            // they are done with the window.
            CWynGuard::Released guards;
            CWynUiLock::Released ui;
            for (const auto& state : ending) state->WaitDone();
        }
        g_closing.erase(std::find(g_closing.begin(), g_closing.end(), window));
    }
}

bool CWynModalLoop::IsBusyElsewhere(const CWynWindow* window) {
    if (!window) return false;
    CWynUiLock lock;
    const std::thread::id me = std::this_thread::get_id();
    return std::any_of(g_loops.begin(), g_loops.end(), [&](const CWynModalLoop* loop) {
        return loop->m_mThread != me && SameFamily(loop->m_pWindow, window);
    });
}
