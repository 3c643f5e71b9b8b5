#include "toolkit/CWynX11Clipboard.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include "platform/CWynGuard.h"
#include "toolkit/CWynX11ErrorTrap.h"
#include "toolkit/CWynX11EventBatch.h"
#include "toolkit/WynX11Message.h"

namespace {

// The most targets a TARGETS answer of another client is read for.
constexpr unsigned int kMaxTargets = 256;

}  // namespace

CWynX11Clipboard& CWynX11Clipboard::Instance() {
    static CWynX11Clipboard store;
    return store;
}

CWynX11Clipboard::~CWynX11Clipboard() {
    if (CWynClipboard::GetSystemStore() == this) CWynClipboard::SetSystemStore(nullptr);
    Close();
}

std::string CWynX11Clipboard::TargetName(unsigned int type) {
    std::string name = "application/x-n6vx-";
    for (int shift = 24; shift >= 0; shift -= 8) {
        const unsigned char c = static_cast<unsigned char>(type >> shift);
        // Atom names are Latin-1 text: other bytes are spelled in hex.
        if (c > 0x20 && c < 0x7F) {
            name += static_cast<char>(c);
        } else {
            static const char kHex[] = "0123456789abcdef";
            name += '%';
            name += kHex[c >> 4];
            name += kHex[c & 15];
        }
    }
    return name;
}

bool CWynX11Clipboard::Activate() {
    CWynX11Clipboard& store = Instance();
    std::lock_guard<std::mutex> lock(store.m_mutex);
    if (!store.Ready() && !store.Open()) return false;
    CWynClipboard::SetSystemStore(&store);
    return true;
}

void CWynX11Clipboard::Pump() {
    CWynX11Clipboard& store = Instance();
    // A read of our own pumps while it waits; nothing to do meanwhile.
    std::unique_lock<std::mutex> lock(store.m_mutex, std::try_to_lock);
    if (lock.owns_lock() && store.Ready()) store.PumpLocked();
}

bool CWynX11Clipboard::Ready() const {
    return m_pDisplay && !m_bDead && m_iProcess == static_cast<long>(getpid());
}

void CWynX11Clipboard::OnConnectionLost(Display*, void* self) {
    static_cast<CWynX11Clipboard*>(self)->m_bDead = true;
}

bool CWynX11Clipboard::Open() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return false;
    if (Ready()) return true;
    // A lost connection is left alone (Xlib cannot close it cleanly), and so
    // is a parent's: nothing may be sent on the socket it shares with us.
    m_pDisplay = CWynX11ErrorTrap::OpenDisplay();
    m_iProcess = static_cast<long>(getpid());
    m_bFull = false;
    m_aBytes.clear();
    m_bDead = false;
    if (!m_pDisplay) return false;
    XSetIOErrorExitHandler(m_pDisplay, &CWynX11Clipboard::OnConnectionLost, this);
    CWynX11ErrorTrap trap(m_pDisplay);
    XSetWindowAttributes attributes;
    std::memset(&attributes, 0, sizeof attributes);
    attributes.event_mask = PropertyChangeMask;
    m_uWindow = XCreateWindow(m_pDisplay, DefaultRootWindow(m_pDisplay), -10, -10, 1, 1, 0, 0, InputOnly,
                              CopyFromParent, CWEventMask, &attributes);
    m_uClipboard = XInternAtom(m_pDisplay, "CLIPBOARD", False);
    m_uTargets = XInternAtom(m_pDisplay, "TARGETS", False);
    m_uProperty = XInternAtom(m_pDisplay, "N6VX_CLIPBOARD", False);
    if (trap.Failed() || !m_uWindow) {
        CWynX11ErrorTrap::CloseDisplay(m_pDisplay);
        m_pDisplay = nullptr;
        m_uWindow = 0;
        return false;
    }
    return true;
}

void CWynX11Clipboard::Close() {
    if (Ready()) {
        if (m_uWindow) XDestroyWindow(m_pDisplay, m_uWindow);
        CWynX11ErrorTrap::CloseDisplay(m_pDisplay);
    }
    m_pDisplay = nullptr;
    m_uWindow = 0;
}

unsigned long CWynX11Clipboard::TargetAtom(unsigned int type) {
    return XInternAtom(m_pDisplay, TargetName(type).c_str(), False);
}

bool CWynX11Clipboard::OwnedByUs() {
    return XGetSelectionOwner(m_pDisplay, m_uClipboard) == m_uWindow;
}

// Ownership with the current time: other clients ask with theirs.
bool CWynX11Clipboard::Claim() {
    XSetSelectionOwner(m_pDisplay, m_uClipboard, m_uWindow, CurrentTime);
    return OwnedByUs();
}

bool CWynX11Clipboard::Empty() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bFull = false;
    m_aBytes.clear();
    // Emptying takes the selection with nothing on it, as other programs'
    // clipboard contents are replaced by ours.
    return Ready() && Claim();
}

bool CWynX11Clipboard::Put(unsigned int type, const void* data, unsigned int size) {
    if ((!data && size) || size > kMaxBytes) return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!Ready()) return false;
    const auto* b = static_cast<const unsigned char*>(data);
    m_aBytes.assign(b, b + size);
    m_uType = type;
    m_bFull = true;
    return Claim();
}

bool CWynX11Clipboard::Get(unsigned int type, void* buffer, unsigned int size, unsigned int* stored) {
    // Another client may take its time to answer: outside the editor's hold
    // (before the clipboard's own lock, so the two are always taken in one
    // order).
    CWynGuard::StepOut outside;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!Ready()) return false;
    std::vector<unsigned char> bytes;
    if (OwnedByUs()) {
        if (!m_bFull || m_uType != type) return false;
        bytes = m_aBytes;
    } else {
        if (XGetSelectionOwner(m_pDisplay, m_uClipboard) == None) return false;
        const unsigned long target = TargetAtom(type);
        if (!Fetch(target, target, 8, kMaxBytes, bytes)) return false;
    }
    const std::size_t n = size < bytes.size() ? size : bytes.size();
    if (n) std::memcpy(buffer, bytes.data(), n);
    if (stored) *stored = static_cast<unsigned int>(bytes.size());
    return true;
}

bool CWynX11Clipboard::Has(unsigned int type) {
    CWynGuard::StepOut outside;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!Ready()) return false;
    if (OwnedByUs()) return m_bFull && m_uType == type;
    if (XGetSelectionOwner(m_pDisplay, m_uClipboard) == None) return false;
    std::vector<unsigned char> bytes;
    if (!Fetch(m_uTargets, XA_ATOM, 32, kMaxTargets * 4, bytes)) return false;
    const unsigned long wanted = TargetAtom(type);
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        uint32_t atom;
        std::memcpy(&atom, bytes.data() + i, 4);
        if (atom == wanted) return true;
    }
    return false;
}

void CWynX11Clipboard::PumpLocked() {
    CWynX11ErrorTrap trap(m_pDisplay);
    // Requests made meanwhile are answered at the next pump: a program that
    // keeps asking keeps no tick going.
    CWynX11EventBatch batch(m_pDisplay);
    XEvent e;
    while (!m_bDead && batch.Next(&e)) Handle(&e);
}

void CWynX11Clipboard::Handle(const void* event) {
    const XEvent& e = *static_cast<const XEvent*>(event);
    if (e.type == SelectionRequest) {
        Answer(&e.xselectionrequest);
    } else if (e.type == SelectionClear && e.xselectionclear.selection == m_uClipboard && !OwnedByUs()) {
        // Another client copied: our bytes are nobody's clipboard now. (Not
        // when we copied again since: the news waited in the queue.)
        m_bFull = false;
        m_aBytes.clear();
    }
}

void CWynX11Clipboard::Answer(const void* request) {
    const auto& r = *static_cast<const XSelectionRequestEvent*>(request);
    Atom answered = None;
    // Old clients name no property: the target is used instead.
    const Atom property = r.property != None ? r.property : r.target;
    CWynX11ErrorTrap trap(m_pDisplay);  // the requestor may be gone already
    if (r.selection == m_uClipboard && r.owner == m_uWindow) {
        if (r.target == m_uTargets) {
            long atoms[2] = {static_cast<long>(m_uTargets), 0};
            int count = 1;
            if (m_bFull) atoms[count++] = static_cast<long>(TargetAtom(m_uType));
            XChangeProperty(m_pDisplay, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(atoms), count);
            answered = property;
        } else if (m_bFull && r.target == TargetAtom(m_uType)) {
            XChangeProperty(m_pDisplay, r.requestor, property, r.target, 8, PropModeReplace,
                            m_aBytes.data(), static_cast<int>(m_aBytes.size()));
            answered = property;
        }
    }
    WynX11AnswerSelection(m_pDisplay, r, answered);
}

bool CWynX11Clipboard::Fetch(unsigned long target, unsigned long type, int format, unsigned int maxBytes,
                             std::vector<unsigned char>& out) {
    XDeleteProperty(m_pDisplay, m_uWindow, m_uProperty);
    XConvertSelection(m_pDisplay, m_uClipboard, target, m_uProperty, m_uWindow, CurrentTime);
    XFlush(m_pDisplay);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
    for (;;) {
        // Our own connection only: requests to us are answered meanwhile
        // (the owner may be another window of this process's clipboard).
        while (!m_bDead && XPending(m_pDisplay) > 0) {
            XEvent e;
            XNextEvent(m_pDisplay, &e);
            if (e.type == SelectionNotify && e.xselection.requestor == m_uWindow &&
                e.xselection.selection == m_uClipboard && e.xselection.target == target) {
                if (e.xselection.property == None) return false;  // the owner has no such flavour
                return ReadAnswer(type, format, maxBytes, out);
            }
            Handle(&e);
        }
        if (m_bDead) return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        pollfd fd{ConnectionNumber(m_pDisplay), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
}

// The answer's size is learnt first; one of another type or format
// (incremental transfers have their own type), or larger than maxBytes, is
// refused before anything is read or allocated.
bool CWynX11Clipboard::ReadAnswer(unsigned long type, int format, unsigned int maxBytes,
                                  std::vector<unsigned char>& out) {
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    CWynX11ErrorTrap trap(m_pDisplay);
    if (XGetWindowProperty(m_pDisplay, m_uWindow, m_uProperty, 0, 0, False, AnyPropertyType, &actualType,
                           &actualFormat, &items, &after, &data) != Success)
        return false;
    if (data) XFree(data);
    data = nullptr;
    if (actualType != type || actualFormat != format || after > maxBytes) {
        XDeleteProperty(m_pDisplay, m_uWindow, m_uProperty);
        return false;
    }
    const long words = static_cast<long>((after + 3) / 4);
    const bool read = XGetWindowProperty(m_pDisplay, m_uWindow, m_uProperty, 0, words, True, type, &actualType,
                                         &actualFormat, &items, &after, &data) == Success;
    bool ok = read && (data || items == 0) && actualType == type && actualFormat == format && after == 0 &&
              items * (format / 8) <= maxBytes;
    if (ok) {
        out.clear();
        if (format == 8) {
            out.assign(data, data + items);
        } else {
            // 32-bit items arrive as longs; kept as 32-bit values.
            const auto* longs = reinterpret_cast<const long*>(data);
            out.resize(items * 4);
            for (unsigned long i = 0; i < items; ++i) {
                const uint32_t v = static_cast<uint32_t>(longs[i]);
                std::memcpy(out.data() + i * 4, &v, 4);
            }
        }
    }
    if (data) XFree(data);
    return ok && !trap.Failed();
}
