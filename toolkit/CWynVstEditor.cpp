#include "toolkit/CWynVstEditor.h"

#include "platform/CWynGuard.h"
#include "platform/CWynUiLock.h"
#include "toolkit/CWynControl.h"
#include "toolkit/CWynHostWindow.h"
#include "toolkit/CWynKey.h"
#include "toolkit/CWynModalLoop.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/WynToolkitClock.h"

namespace {

constexpr double kTickMs = 1000.0 / 60.0;
constexpr int kFirstPassTicks = 10;

int16_t ClampToInt16(int v) {
    if (v < INT16_MIN) return INT16_MIN;
    if (v > INT16_MAX) return INT16_MAX;
    return static_cast<int16_t>(v);
}

}  // namespace

CWynVstEditor::CWynVstEditor(AudioEffect* e)
    : AEffEditor(e), m_rEditor{0, 0, 0, 0}, m_bSuperIdle(1), m_bTimerInstalled(false),
      m_dTimerDueMs(0), m_iPasses(0), m_bServicesJoined(false) {}

CWynVstEditor::~CWynVstEditor() {
    // A derived editor closes itself first so that its own OnDestroy runs;
    // this only catches what is left.
    CWynUiLock lock;
    try {
        CWynModalLoop::EndLoopsOf(this);
        if (isOpen() || IsWindowCreated()) CloseInner();
    } catch (...) {
    }
}

bool CWynVstEditor::getRect(vst::ERect** rect) {
    if (!rect) return false;
    *rect = &m_rEditor;
    return true;
}

bool CWynVstEditor::open(void* systemWindow) {
    CWynUiLock lock;
    bool ok = false;
    try {
        // A window open already goes first, and a menu of it with it.
        CWynModalLoop::EndLoopsOf(this);
        ok = OpenInner(systemWindow);
    } catch (...) {
        ok = false;
    }
    if (!ok) {
        try {
            CloseInner();
        } catch (...) {
        }
    }
    return ok;
}

bool CWynVstEditor::OpenInner(void* systemWindow) {
    // A host that opens twice without closing gets a fresh window.
    if (isOpen()) CloseInner();
    // Without a parent there is nothing to embed the window in.
    if (!systemWindow) return false;
    const int width = m_rEditor.right - m_rEditor.left;
    const int height = m_rEditor.bottom - m_rEditor.top;
    if (width <= 0 || height <= 0) return false;
    AEffEditor::open(systemWindow);
    CWynMouse::Initialize(false);
    CWynKey::Initialize();
    m_bServicesJoined = true;
    if (!CreateWindow(systemWindow, width, height)) return false;
    if (CWynMouse* mouse = CWynMouse::GetInstance()) mouse->MacAddEventListener(this);
    m_iPasses = 0;
    m_bTimerInstalled = m_bSuperIdle != 0;
    if (m_bTimerInstalled) m_dTimerDueMs = static_cast<double>(WynToolkitTimeMs()) + kFirstPassTicks * kTickMs;
    // The first picture: everything the layers hold now.
    Update(nullptr);
    return true;
}

void CWynVstEditor::close() {
    CWynUiLock lock;
    try {
        // A menu or a drag of the window, up on another thread, ends first
        // and its thread comes back out of the window before it goes.
        CWynModalLoop::EndLoopsOf(this);
        CloseInner();
    } catch (...) {
    }
}

void CWynVstEditor::CloseInner() {
    // A capture or a key focus let go ends its gesture, and its handler
    // may write the model.
    CWynGuard::UiHold hold(GetModelGuard());
    if (CWynMouse* mouse = CWynMouse::GetInstance()) {
        mouse->MacRemoveEventListener(this);
        if (mouse->GetCapture() && IsWindowCreated()) mouse->ReleaseCapture();
    }
    m_bTimerInstalled = false;
    ReleaseFocus(nullptr);
    DestroyWindow();
    if (m_bServicesJoined) {
        m_bServicesJoined = false;
        CWynKey::Uninitialize();
        CWynMouse::Uninitialize();
    }
    AEffEditor::close();
}

void CWynVstEditor::idle() {
    CWynUiLock lock;
    try {
        if (!IsWindowCreated()) return;
        // The host idles the editor on another thread meanwhile: the window
        // goes on once the menu or the drag is over.
        if (CWynModalLoop::IsBusyElsewhere(this)) return;
        MacPumpEvents();
        if (!IsWindowCreated()) return;
        if (!m_bTimerInstalled) {
            RunIdlePass();
            return;
        }
        const double now = static_cast<double>(WynToolkitTimeMs());
        if (now < m_dTimerDueMs) return;
        RunIdlePass();
        m_dTimerDueMs += kTickMs;
        // A host that idles slowly gets one pass per call, not a burst.
        if (m_dTimerDueMs <= now) m_dTimerDueMs = now + kTickMs;
    } catch (...) {
    }
}

void CWynVstEditor::RunIdlePass() {
    ++m_iPasses;
    Tick();
}

void CWynVstEditor::draw(vst::ERect*) {
    CWynUiLock lock;
    try {
        if (IsWindowCreated()) Update(nullptr);
    } catch (...) {
    }
}

void CWynVstEditor::update() {
    CWynUiLock lock;
    if (IsWindowCreated()) Update(nullptr);
}

void CWynVstEditor::sleep() {
    // The mouse and key services are the process's.
    CWynUiLock lock;
    CWynGuard::UiHold hold(GetModelGuard());
    if (CWynMouse* mouse = CWynMouse::GetInstance()) mouse->ReleaseCapture();
    if (CWynKey* key = CWynKey::GetInstance()) key->ReleaseFocus();
}

bool CWynVstEditor::setKnobMode(int mode) {
    CWynUiLock lock;
    CWynControl::sm_iGlobalKnobMode = mode;
    return false;
}

bool CWynVstEditor::OnCreate() { return true; }

void CWynVstEditor::OnIdle() {}

CWynMouse* CWynVstEditor::GetMouse() const { return CWynMouse::GetInstance(); }

bool CWynVstEditor::IsWindowActive() {
    CWynHostWindow* host = GetHostWindow();
    return host && host->HasSystemFocus();
}

bool CWynVstEditor::IsMouseOnWindow() {
    CWynHostWindow* host = GetHostWindow();
    bool over = false;
    return host && host->QueryPointer(nullptr, nullptr, &over) && over;
}

void CWynVstEditor::GetClientRect(tagWynRect* rect) const {
    if (!rect) return;
    WynSetRect(rect, m_rEditor.left, m_rEditor.top, m_rEditor.right, m_rEditor.bottom);
}

void CWynVstEditor::Update(tagWynRect* rect) {
    if (!isOpen()) return;
    CWynWindow::Update(rect);
}

void CWynVstEditor::MacDispatchEvent(WynHostEvent event) {
    if (event.kind == WynHostEventKind::kMouseLeave && !IsKeyFocusTyping()) ReleaseFocus(nullptr);
    CWynWindow::MacDispatchEvent(event);
}

bool CWynVstEditor::OnWynMouseMacMouseMove(CWynMouse* mouse, const WynHostEvent* event) {
    if (!mouse || !event || event->target != static_cast<const CWynWindow*>(this)) return false;
    OnWynMouseMoveGlobal(mouse, event->screenX, event->screenY, event->modifiers);
    return false;
}

void CWynVstEditor::SetEditorRect(int left, int top, int right, int bottom) {
    m_rEditor.left = ClampToInt16(left);
    m_rEditor.top = ClampToInt16(top);
    m_rEditor.right = ClampToInt16(right);
    m_rEditor.bottom = ClampToInt16(bottom);
}
