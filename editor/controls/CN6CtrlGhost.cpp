/*
 * Turns left presses on an undrawn rectangle into press and release reports. A press sets
 * m_uPressed and reports at once; the button's release only gives up the capture, while
 * OnWynMouseLostCapture clears the state and reports the release. A listener may take a left press
 * for itself, and also hears right presses and moves.
 */
#include "editor/controls/CN6CtrlGhost.h"

#include "toolkit/CWynKey.h"

const tagN6CtrlGhostParam CN6CtrlGhost::sm_mInitParam = {0, 0, 1, 1};

CN6CtrlGhost::CN6CtrlGhost() { CN6CtrlGhost::Initialize(); }

CN6CtrlGhost::~CN6CtrlGhost() {
    if (IsCreated()) CN6CtrlGhost::Destroy();
}

void CN6CtrlGhost::Initialize() {
    m_mParam = sm_mInitParam;
    m_uPressed = 0;
}

bool CN6CtrlGhost::Create(const tagN6CtrlGhostParam* p, int id, int subId) {
    if (!p) return false;
    m_mParam = *p;
    m_uPressed = 0;
    // The rectangle needs edges, not sizes: x 10 with width 30 gives a right edge of 40.
    SetCreated({p->x, p->y, p->x + p->width, p->y + p->height}, id, subId);
    return true;
}

void CN6CtrlGhost::Destroy() {
    CWynControl::Destroy();
    Initialize();
}

bool CN6CtrlGhost::OnWynMouseLButtonDown(CWynMouse*, int x, int y, int mods) {
    if (!IsEnabled()) return false;
    if (m_pListener) {
        if (m_bFocusOnClick)
            SetFocus(0);
        else
            ReleaseFocus(nullptr);  // typing elsewhere ends with the click
        // A listener that returns true takes the press over: no pressed state is set and nothing
        // is reported.
        if (m_pListener->OnWynCtrlMouseLButtonDown(this, x, y, mods)) return true;
    }
    if (CWynKey* key = CWynKey::GetInstance()) key->ReleaseFocus();
    m_uPressed = kPressed;
    ReportPress();
    return true;
}

bool CN6CtrlGhost::OnWynMouseLButtonDoubleClick(CWynMouse* m, int x, int y, int mods) {
    return OnWynMouseLButtonDown(m, x, y, mods);
}

bool CN6CtrlGhost::OnWynMouseLButtonUp(CWynMouse*, int, int, int) {
    if (!IsEnabled() || !HasCapture()) return false;
    ReleaseMouse();
    return true;
}

void CN6CtrlGhost::OnWynMouseLostCapture(CWynMouse*) {
    m_uPressed = 0;
    ReportRelease();
}

bool CN6CtrlGhost::OnWynMouseRButtonDown(CWynMouse*, int x, int y, int mods) {
    // The listener's answer is dropped, so a right press counts as handled even while disabled.
    if (IsEnabled() && m_pListener) m_pListener->OnWynCtrlMouseRButtonDown(this, x, y, mods);
    return true;
}

bool CN6CtrlGhost::OnWynMouseMove(CWynMouse*, int x, int y, int mods) {
    if (!IsEnabled() || !m_pListener) return false;
    m_pListener->OnWynCtrlMouseMove(this, x, y, mods);
    return true;
}
