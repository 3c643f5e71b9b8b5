#include "toolkit/CWynX11ErrorTrap.h"

#include <atomic>
#include <mutex>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xlibint.h>

namespace {

struct Connections {
    std::mutex lock;
    struct Record {
        Display* display;
        unsigned long lastFailed;  // the number of the last request that failed, 0 for none
    };
    std::vector<Record> records;
};

// Never destroyed: a host thread may still read an error on one of our
// connections while the process exits.
Connections& Ours() {
    static Connections& c = *new Connections;
    return c;
}

std::atomic<unsigned long> g_roundTrips{0};
std::atomic<unsigned long> g_errorsKept{0};

// Xlib calls it with the connection locked: it calls nothing of Xlib.
Bool KeepError(Display* display, XErrorEvent* error, xError*) {
    ++g_errorsKept;
    Connections& c = Ours();
    std::lock_guard<std::mutex> hold(c.lock);
    for (auto& r : c.records)
        if (r.display == display) r.lastFailed = error->serial;
    return False;
}

unsigned long LastFailed(Display* display) {
    Connections& c = Ours();
    std::lock_guard<std::mutex> hold(c.lock);
    for (const auto& r : c.records)
        if (r.display == display) return r.lastFailed;
    return 0;
}

}  // namespace

Display* CWynX11ErrorTrap::OpenDisplay() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return nullptr;
    {
        Connections& c = Ours();
        std::lock_guard<std::mutex> hold(c.lock);
        c.records.push_back({d, 0});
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
        Connections& c = Ours();
        std::lock_guard<std::mutex> hold(c.lock);
        for (auto it = c.records.begin(); it != c.records.end(); ++it)
            if (it->display == display) {
                c.records.erase(it);
                break;
            }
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

unsigned long CWynX11ErrorTrap::GetErrorsKept() { return g_errorsKept.load(); }

void CWynX11ErrorTrap::SyncIfSent() {
    // Nothing sent, nothing to hear back.
    if (!m_pDisplay || NextRequest(m_pDisplay) == m_ulNextRequest) return;
    XSync(m_pDisplay, False);
    ++g_roundTrips;
    m_ulNextRequest = NextRequest(m_pDisplay);
}
