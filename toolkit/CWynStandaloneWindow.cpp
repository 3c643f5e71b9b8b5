/*
 * Gives a toolkit window its own top-level system window and turns that window's events into
 * virtual handler calls. Create makes the system window and hands it to the base class, whose
 * OnCreate call can still refuse it. After that MacDispatchEvent sorts what arrives: keys go to
 * the key focus and then the key service, the mouse to the capture holder or the window, and
 * window changes to handlers that may adjust or refuse them. Destroy and an allowed close both end
 * in Dispose, after which the object may no longer exist.
 */
#include "toolkit/CWynStandaloneWindow.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "toolkit/CWynHostWindow.h"
#include "toolkit/CWynKey.h"
#include "toolkit/CWynKeyFocus.h"
#include "toolkit/CWynMenuBar.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynMouseListener.h"

namespace {

// Objects enter in the constructor and leave in the destructor, so the order is that of
// construction. The pointers own nothing, and an entry may have no system window, which is why
// FindChildWindow also asks IsWindowCreated.
std::vector<CWynStandaloneWindow*> g_windows;

// Each button's own screen-coordinate forms: down, double click, up.
using GlobalForm = bool (CWynMouseListener::*)(CWynMouse*, int, int, int);
// Picks the overload with coordinates.
constexpr GlobalForm Form(GlobalForm form) { return form; }
// One row of the table: the handlers for a press, a repeated click and a release of the same
// button.
struct ButtonForms {
    GlobalForm down, twice, up;
};
// Indexed by the event's button number less one, so the rows must stay in the order left, right,
// middle: button 2 picks row 1, the right button's forms.
const ButtonForms kButtonForms[3] = {
    {Form(&CWynMouseListener::OnWynMouseLButtonDownGlobal), Form(&CWynMouseListener::OnWynMouseLButtonDoubleClickGlobal),
     Form(&CWynMouseListener::OnWynMouseLButtonUpGlobal)},
    {Form(&CWynMouseListener::OnWynMouseRButtonDownGlobal), Form(&CWynMouseListener::OnWynMouseRButtonDoubleClickGlobal),
     Form(&CWynMouseListener::OnWynMouseRButtonUpGlobal)},
    {Form(&CWynMouseListener::OnWynMouseMButtonDownGlobal), Form(&CWynMouseListener::OnWynMouseMButtonDoubleClickGlobal),
     Form(&CWynMouseListener::OnWynMouseMButtonUpGlobal)},
};

// The union of the attribute bits named in the class. A bit outside it is dropped: 0x41 keeps only
// 0x1, and with the standard handler added the result is 0x2000001.
constexpr unsigned kKeptAttributes = 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x10000 | 0x20000 |
                                     0x40000 | 0x200000 | 0x1000000 | 0x2000000 | 0x4000000 |
                                     0x8000000 | 0x10000000;

}  // namespace

CWynStandaloneWindow::CWynStandaloneWindow()
    : m_pMenuBar(nullptr), m_pApp(nullptr), m_bActive(false), m_bClickSeen(false) {
    // Listed before any system window exists, so a failed Create needs no change to the list.
    g_windows.push_back(this);
}

CWynStandaloneWindow::~CWynStandaloneWindow() {
    // Out of the list first, so that a handler run by DestroyWindow cannot find this
    // half-destroyed object by its title.
    g_windows.erase(std::remove(g_windows.begin(), g_windows.end(), this), g_windows.end());
    // Does nothing when Dispose has already closed the window. When it does run here, the derived
    // part is gone and a derived OnDestroy is no longer reached; closing through Destroy avoids
    // that.
    DestroyWindow();
}

unsigned CWynStandaloneWindow::MacAttrToWindowAttributes(unsigned attributes) {
    return (attributes & kKeptAttributes) | kAttrStandardHandler;
}

// The height is the client area's alone, and the bars push it down. With x 10, y 20, w 300, h 200
// and no menu bar, top is 20 + 0 + 22 = 42 and the rect is (10, 42, 310, 242).
tagWynRect CWynStandaloneWindow::MacContentRect(int x, int y, int w, int h, int menuBarHeight) {
    const int top = y + menuBarHeight + kTitleBarHeight;
    return tagWynRect{x, top, x + w, top + h};
}

bool CWynStandaloneWindow::Create(const char* title, int x, int y, int w, int h,
                                  unsigned attributes, CWynMenuBar* menuBar, CWynWindow*,
                                  CWynAppBase* app) {
    // Refused before anything is changed, so a window already open stays as it was.
    if (IsWindowCreated() || w <= 0 || h <= 0) return false;
    const tagWynRect r = MacContentRect(x, y, w, h, MacGetMenuBarHeight());
    CWynHostWindow* host = CWynHostWindow::CreateTopLevel(
        title, r.left, r.top, w, h, MacAttrToWindowAttributes(attributes));
    if (!host) return false;
    // The application and the title are stored before the window is attached, so OnCreate can
    // already read them.
    SetApp(app);
    m_sTitle = title ? title : "";
    int minW = 0, minH = 0, maxW = 0, maxH = 0;
    // Both size handlers run before the system window is attached, so GetHostWindow still returns
    // null inside them.
    const bool hasMin = OnGetMinSize(&minW, &minH), hasMax = OnGetMaxSize(&maxW, &maxH);
    // When only one limit is given, the other is sent as a minimum of 1 by 1 or a maximum of 0 by
    // 0.
    if (hasMin || hasMax) host->SetSizeLimits(hasMin ? minW : 1, hasMin ? minH : 1, hasMax ? maxW : 0, hasMax ? maxH : 0);
    // OnCreate runs inside; when it refuses the system window is gone
    // again and the object stays the caller's.
    if (!AttachHostWindow(host, nullptr, w, h)) return false;
    // The menu bar is taken over only once OnCreate has accepted; a Create that fails leaves
    // m_pMenuBar alone.
    if (menuBar) {
        m_pMenuBar = menuBar;
        menuBar->SetMenuBar();
    }
    return true;
}

// DestroyWindow runs while the object is whole, so a derived OnDestroy is called. OnPostDestroy
// may delete the object, so it must be the last step and callers may not touch a member
// afterwards.
void CWynStandaloneWindow::Dispose() {
    DestroyWindow();
    OnPostDestroy();
}

// The check keeps OnPostDestroy from running a second time for a window already closed. After
// Dispose only a constant is returned, because the object may be deleted.
bool CWynStandaloneWindow::Destroy() {
    if (!IsWindowCreated()) return false;
    Dispose();
    return true;
}

bool CWynStandaloneWindow::Show() { return GetHostWindow() && GetHostWindow()->ShowWindow(true); }
bool CWynStandaloneWindow::Hide() { return GetHostWindow() && GetHostWindow()->ShowWindow(false); }
bool CWynStandaloneWindow::Collapse() { return GetHostWindow() && GetHostWindow()->Collapse(true); }
bool CWynStandaloneWindow::Expand() { return GetHostWindow() && GetHostWindow()->Collapse(false); }

// Sets the client size and redraws everything at once, whatever the last argument says.
// OnSizeChanged is not called from here; it belongs to the resize event.
bool CWynStandaloneWindow::Resize(int w, int h, bool) {
    if (!GetHostWindow() || w <= 0 || h <= 0) return false;
    GetHostWindow()->Resize(w, h);
    MacClientResized(w, h);
    return true;
}

// A title of 300 bytes is kept as its first 255, and FindChildWindow then compares with the cut
// text.
bool CWynStandaloneWindow::SetTitle(const char* title) {
    if (!GetHostWindow() || !title) return false;
    // As long as the system's titles could be.
    m_sTitle.assign(title, strnlen(title, 255));
    GetHostWindow()->SetTitle(m_sTitle.c_str());
    return true;
}

bool CWynStandaloneWindow::GetTitle(char* title, int size) const {
    if (!GetHostWindow() || !title || size <= 0) return false;
    // One byte is held back for the NUL: with size 5, \"Window\" gives n = 4 and the caller reads
    // \"Wind\". A size of 1 gives just the NUL.
    const size_t n = std::min(m_sTitle.size(), static_cast<size_t>(size - 1));
    std::memcpy(title, m_sTitle.data(), n);
    title[n] = '\0';
    return true;
}

// The whole title has to match, byte for byte, and windows without a system window are passed
// over.
CWynStandaloneWindow* CWynStandaloneWindow::FindChildWindow(const char* title) {
    if (!title) return nullptr;
    // The most recently made first, as the front window would be.
    for (auto it = g_windows.rbegin(); it != g_windows.rend(); ++it)
        if ((*it)->IsWindowCreated() && (*it)->m_sTitle == title) return *it;
    return nullptr;
}

// A table and not an offset, because the two orders differ: 28 and 29 go to 37 and 39, while 30
// and 31 go to 38 and 40.
int CWynStandaloneWindow::MacRawKeyCode(int charCode) {
    switch (charCode) {
        case 28: return 37;
        case 29: return 39;
        case 30: return 38;
        case 31: return 40;
        case 127: return 46;
        default: return charCode;
    }
}

bool CWynStandaloneWindow::OnMacRawKeyDown(const WynHostEvent& e) {
    CWynKey* key = CWynKey::GetInstance();
    return key && key->OnKeyChar(MacRawKeyCode(e.charCode), 0);
}

// Repeats take the path of a press by default; the separate virtual lets a derived window tell
// them apart.
bool CWynStandaloneWindow::OnMacRawKeyRepeat(const WynHostEvent& e) { return OnMacRawKeyDown(e); }

void CWynStandaloneWindow::MacMouseButton(const WynHostEvent& e) {
    CWynMouse* mouse = CWynMouse::GetInstance();
    if (!mouse || e.button < 1 || e.button > 3) return;
    // Position and modifiers are noted before the handler runs, since handlers read them back from
    // the mouse service.
    NoteMouse(mouse, e.screenX, e.screenY, tagWynPoint{e.windowX, e.windowY}, e.modifiers);
    // A window of its own knows every button: no Control-click stands for
    // the secondary one, and each release goes to its own button's form.
    const ButtonForms& forms = kButtonForms[e.button - 1];
    // A release ignores the click count. For presses, any count above 1, a third click included,
    // uses the double click form.
    const GlobalForm form = e.kind == WynHostEventKind::kMouseUp ? forms.up : e.clickCount > 1 ? forms.twice : forms.down;
    CWynMouseListener* target = mouse->GetCapture() ? mouse->GetCapture() : this;
    (target->*form)(mouse, e.screenX, e.screenY, e.modifiers);
}

void CWynStandaloneWindow::MacDispatchEvent(WynHostEvent e) {
    switch (e.kind) {
        case WynHostEventKind::kKeyDown:
        case WynHostEventKind::kKeyRepeat:
            // A field being edited has the key first; what it leaves goes to
            // the key service.
            if (GetKeyFocus() && GetKeyFocus()->MacHandleKey(e)) return;
            if (e.kind == WynHostEventKind::kKeyDown)
                OnMacRawKeyDown(e);
            else
                OnMacRawKeyRepeat(e);
            return;
        case WynHostEventKind::kFocusIn:
            // Set before the handlers run, so IsWindowActive already answers true in OnActivated;
            // the focus-out case likewise clears it first.
            m_bActive = true;
            CWynWindow::MacDispatchEvent(e);
            OnActivated();
            return;
        case WynHostEventKind::kFocusOut:
            m_bActive = false;
            m_bClickSeen = false;
            CWynWindow::MacDispatchEvent(e);
            OnDeactivated();
            return;
        case WynHostEventKind::kMouseDown:
            if (!m_bActive) {
                // A click into an inactive window activates it and is not a press.
                if (CWynMouse* mouse = CWynMouse::GetInstance()) mouse->ReleaseCapture();
                // m_bActive is not set here. It waits for the focus-in event, so further clicks
                // before that are swallowed too.
                MacTakeKeyFocus();
                m_bClickSeen = false;
                return;
            }
            // When the first click only activated the window, the second arrives with a count of 2
            // though no handler saw a press. It is delivered as a single one.
            if (e.clickCount > 1 && !m_bClickSeen) e.clickCount = 1;
            m_bClickSeen = true;
            MacMouseButton(e);
            return;
        case WynHostEventKind::kMouseUp:
            MacMouseButton(e);
            return;
        case WynHostEventKind::kMouseMove: {
            // With a button or without, to the holder or the window.
            CWynMouse* mouse = CWynMouse::GetInstance();
            if (!mouse) return;
            NoteMouse(mouse, e.screenX, e.screenY, tagWynPoint{e.windowX, e.windowY}, e.modifiers);
            CWynMouseListener* target = mouse->GetCapture() ? mouse->GetCapture() : this;
            target->OnWynMouseMoveGlobal(mouse, e.screenX, e.screenY, e.modifiers);
            return;
        }
        case WynHostEventKind::kWindowClose:
            // Dispose may have deleted the object, so nothing may be added between it and the
            // return.
            if (OnClose()) Dispose();  // the object may be gone now
            return;
        case WynHostEventKind::kWindowMoved: {
            int x = e.screenX, y = e.screenY;
            OnMoving(&x, &y);
            // The place OnMoving chose is where the window goes.
            if ((x != e.screenX || y != e.screenY) && GetHostWindow()) GetHostWindow()->MoveTo(x, y);
            // Reports the adjusted place: if OnMoving turned (50, -5) into (50, 0), the window is
            // moved there and OnMoved gets (50, 0).
            OnMoved(x, y);
            return;
        }
        case WynHostEventKind::kWindowResized: {
            // A resize event carries the new width and height in its window coordinates.
            int w = e.windowX, h = e.windowY;
            OnSizeChanging(&w, &h);
            // A handler that sets either side to zero or less drops the change. Otherwise the
            // picture is resized before OnSizeChanged, so that handler already sees the new client
            // rect.
            if (w > 0 && h > 0) {
                if (GetHostWindow()) GetHostWindow()->Resize(w, h);
                MacClientResized(w, h);
                OnSizeChanged(w, h);
            }
            return;
        }
        case WynHostEventKind::kWindowCollapsed:
            // The system has collapsed the window by now, so a refusal is carried out by undoing
            // it; the expand case mirrors this.
            if (!OnCollapse()) Expand();
            return;
        case WynHostEventKind::kWindowExpanded:
            if (!OnExpand()) Collapse();
            return;
        default:
            CWynWindow::MacDispatchEvent(e);
            return;
    }
}
