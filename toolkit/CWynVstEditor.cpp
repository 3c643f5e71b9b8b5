#include "toolkit/CWynVstEditor.h"

#include "platform/CWynUiLock.h"

namespace {

int16_t ClampToInt16(int v) {
    if (v < INT16_MIN) return INT16_MIN;
    if (v > INT16_MAX) return INT16_MAX;
    return static_cast<int16_t>(v);
}

}  // namespace

CWynVstEditor::CWynVstEditor(AudioEffect* e)
    : AEffEditor(e), m_rEditor{0, 0, 0, 0}, m_bSuperIdle(1), m_bTimerInstalled(false) {}

CWynVstEditor::~CWynVstEditor() {
    // A derived editor closes itself first so that its own OnDestroy runs;
    // this only catches what is left.
    CWynUiLock lock;
    m_bTimerInstalled = false;
    if (IsWindowCreated()) DestroyWindow();
}

bool CWynVstEditor::getRect(vst::ERect** rect) {
    CWynUiLock lock;
    if (!rect) return false;
    *rect = &m_rEditor;
    return true;
}

bool CWynVstEditor::open(void* systemWindow) {
    CWynUiLock lock;
    // A host that opens twice without closing gets a fresh window.
    if (isOpen()) close();
    // Without a parent there is nothing to embed the window in.
    if (!systemWindow) return false;
    AEffEditor::open(systemWindow);
    if (!CreateWindow(systemWindow, m_rEditor.right - m_rEditor.left,
                      m_rEditor.bottom - m_rEditor.top)) {
        AEffEditor::close();
        return false;
    }
    m_bTimerInstalled = m_bSuperIdle != 0;
    return true;
}

void CWynVstEditor::close() {
    CWynUiLock lock;
    m_bTimerInstalled = false;
    DestroyWindow();
    AEffEditor::close();
}

void CWynVstEditor::idle() {
    CWynUiLock lock;
    Tick();
}

bool CWynVstEditor::OnCreate() { return true; }

void CWynVstEditor::SetEditorRect(int left, int top, int right, int bottom) {
    m_rEditor.left = ClampToInt16(left);
    m_rEditor.top = ClampToInt16(top);
    m_rEditor.right = ClampToInt16(right);
    m_rEditor.bottom = ClampToInt16(bottom);
}
