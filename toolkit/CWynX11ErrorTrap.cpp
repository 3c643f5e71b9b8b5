#include "toolkit/CWynX11ErrorTrap.h"

#include <atomic>
#include <mutex>
#include <type_traits>

#include <X11/Xlib.h>
#include <X11/Xlibint.h>

namespace {

// Our connections, each with the number of its last request that failed (0
// for none). Fixed in size and without a destructor: a host thread may
// still read an error on one of them while the process exits. A connection
// beyond them keeps its errors all the same; only its traps see none.
constexpr int kMaxConnections = 256;
struct Connections {
    std::mutex lock;
    struct Record {
        Display* display = nullptr;
        unsigned long lastFailed = 0;
    } records[kMaxConnections];
};
static_assert(std::is_trivially_destructible_v<Connections>);
Connections g_ours;

std::atomic<unsigned long> g_roundTrips{0};

// Xlib calls it with the connection locked: it calls nothing of Xlib.
Bool KeepError(Display* display, XErrorEvent* error, xError*) {
    std::lock_guard<std::mutex> hold(g_ours.lock);
    for (auto& r : g_ours.records)
        if (r.display == display) r.lastFailed = error->serial;
    return False;
}

unsigned long LastFailed(Display* display) {
    std::lock_guard<std::mutex> hold(g_ours.lock);
    for (const auto& r : g_ours.records)
        if (r.display == display) return r.lastFailed;
    return 0;
}

}  // namespace

Display* CWynX11ErrorTrap::OpenDisplay() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return nullptr;
    {
        std::lock_guard<std::mutex> hold(g_ours.lock);
        for (auto& r : g_ours.records)
            if (!r.display) {
                r = {d, 0};
                break;
            }
    }
    // Every code, extensions' too: none is handed on.
    for (int code = 0; code < 256; ++code) XESetWireToError(d, code, KeepError);
    return d;
}

void CWynX11ErrorTrap::CloseDisplay(Display* display) {
    if (!display) return;
    {
        // Forgotten first: once closed, its address may be another
        // connection's.
        std::lock_guard<std::mutex> hold(g_ours.lock);
        for (auto& r : g_ours.records)
            if (r.display == display) r = {};
    }
    XCloseDisplay(display);
}

CWynX11ErrorTrap::CWynX11ErrorTrap(Display* display)
    : m_pDisplay(display),
      m_ulFirstRequest(display ? NextRequest(display) : 0),
      m_ulNextRequest(m_ulFirstRequest) {}

CWynX11ErrorTrap::~CWynX11ErrorTrap() { SyncIfSent(); }

bool CWynX11ErrorTrap::Failed() {
    SyncIfSent();
    return m_pDisplay && LastFailed(m_pDisplay) >= m_ulFirstRequest;
}

unsigned long CWynX11ErrorTrap::GetRoundTrips() { return g_roundTrips.load(); }

void CWynX11ErrorTrap::SyncIfSent() {
    // Nothing sent, nothing to hear back.
    if (!m_pDisplay || NextRequest(m_pDisplay) == m_ulNextRequest) return;
    XSync(m_pDisplay, False);
    ++g_roundTrips;
    m_ulNextRequest = NextRequest(m_pDisplay);
}
