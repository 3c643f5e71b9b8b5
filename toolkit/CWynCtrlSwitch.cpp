/*
 * Draws a switch from a vertical strip of frames and turns mouse and space-bar input into reports
 * to the listener. A press raises the pressed flag and calls ReportPress. Letting go only releases
 * the capture; it is the lost-capture handler that drops the flag and calls ReportRelease. The
 * mouse handlers leave the stored value alone: SetIntValue changes it, and GetCurrentFrame
 * combines it with the flag to pick the frame.
 */
#include "toolkit/CWynCtrlSwitch.h"

#include <algorithm>

#include "toolkit/CWynBmp.h"
#include "toolkit/CWynDrawContext.h"

CWynCtrlSwitch::CWynCtrlSwitch() : m_bSpaceKey(false) { CWynCtrlSwitch::Initialize(); }

CWynCtrlSwitch::~CWynCtrlSwitch() {
    if (IsCreated()) CWynCtrlSwitch::Destroy();
}

void CWynCtrlSwitch::Initialize() {
    m_pBmp = nullptr;
    m_pBack = nullptr;
    m_iBackX = m_iBackY = 0;
    m_iStates = 0;
    m_bOneFramePerState = m_bDisabledFrame = false;
    m_iFrames = 0;
    m_uPressed = 0;
}

void CWynCtrlSwitch::Destroy() {
    // The pictures are only forgotten here, not deleted, so they stay with whoever passed them in.
    CWynControl::Destroy();
    Initialize();
}

bool CWynCtrlSwitch::CreateEx(const tagWynCtrlSwitchParamEx* p, int id, int subId) {
    if (!p || !p->bmp || p->states < 1) return false;
    m_pBmp = p->bmp;
    m_pBack = p->back;
    m_iBackX = p->backX;
    m_iBackY = p->backY;
    m_iStates = p->states;
    m_bOneFramePerState = p->oneFramePerState != 0;
    m_bDisabledFrame = p->disabledFrame != 0;
    // The disabled look is one frame after the state frames, whatever the
    // frames per state.
    m_iFrames = m_iStates * (m_bOneFramePerState ? 1 : 2) + (m_bDisabledFrame ? 1 : 0);
    m_uPressed = 0;
    const int w = p->width ? p->width : m_pBmp->GetWidth();
    // Three states of two frames plus a disabled frame make 3 * 2 + 1 = 7 frames, so a strip 140
    // high gives a height of 20.
    const int h = p->height ? p->height : m_pBmp->GetHeight() / m_iFrames;
    SetMinIntValue(0, true);
    SetMaxIntValue(m_iStates - 1, true);
    SetCreated({p->x, p->y, p->x + w, p->y + h}, id, subId);
    // Set at every creation, so an owner that wants the space bar to pass must clear it after
    // CreateEx.
    m_bSpaceKey = true;
    return true;
}

int CWynCtrlSwitch::SetIntValue(int v, bool redraw) {
    // The sign carries the pressed look, and only a change of it touches the flag.
    if (m_uPressed && v >= 0) {
        m_uPressed = 0;
        if (redraw) m_bDirty = true;
    } else if (!m_uPressed && v < 0) {
        m_uPressed = kPressed;
        if (redraw) m_bDirty = true;
    }
    return StoreIntValue(v, redraw);
}

int CWynCtrlSwitch::GetCurrentFrame() const {
    // With three states of two frames the disabled frame is 6, just after frame 5, which is state
    // 2 pressed.
    if (!IsEnabled() && m_bDisabledFrame) return m_bOneFramePerState ? m_iStates : 2 * m_iStates;
    return m_bOneFramePerState ? m_iValue : 2 * m_iValue + (m_uPressed ? 1 : 0);
}

void CWynCtrlSwitch::Draw(CWynDrawContext* ctx) {
    if (!ctx || !IsShown() || !m_pBmp) return;
    const int x = m_rRect.left, y = m_rRect.top, w = GetWidth(), h = GetHeight();
    ctx->ClearRect(x, y, w, h);
    if (m_pBack) ctx->CopyBmp(x, y, w, h, m_pBack, m_iBackX, m_iBackY);
    const int frame = GetCurrentFrame();
    // The source row is counted in control heights, so a height given at creation must match the
    // strip's frame height. A disabled frame is drawn at full strength, its absence is made up for
    // by fading.
    if (IsEnabled())
        ctx->CopyBmp(x, y, w, h, m_pBmp, 0, frame * h);
    else
        ctx->CopyBmpAlpha(x, y, w, h, m_pBmp, m_bDisabledFrame ? 1.0f : m_fDisabledAlpha, 0,
                          frame * h);
    if (IsFocused()) DrawFocus(ctx);
}

bool CWynCtrlSwitch::OnWynMouseLButtonDown(CWynMouse*, int x, int y, int mods) {
    if (!IsEnabled()) return false;
    if (m_pListener && m_pListener->OnWynCtrlMouseLButtonDown(this, x, y, mods)) return true;
    if (m_bFocusOnClick)
        SetFocus(0);
    else
        ReleaseFocus(nullptr);
    m_uPressed = kPressed;
    ReportPress();
    return true;
}

bool CWynCtrlSwitch::OnWynMouseLButtonDoubleClick(CWynMouse* m, int x, int y, int mods) {
    return OnWynMouseLButtonDown(m, x, y, mods);
}

bool CWynCtrlSwitch::OnWynMouseLButtonUp(CWynMouse*, int, int, int) {
    if (!HasCapture()) return false;
    ReleaseMouse();
    return true;
}

void CWynCtrlSwitch::OnWynMouseLostCapture(CWynMouse*) {
    m_uPressed = 0;
    ReportRelease();
}

bool CWynCtrlSwitch::OnWynMouseRButtonDown(CWynMouse*, int x, int y, int mods) {
    if (m_pListener) m_pListener->OnWynCtrlMouseRButtonDown(this, x, y, mods);
    return true;
}

bool CWynCtrlSwitch::OnWynMouseMove(CWynMouse*, int x, int y, int mods) {
    if (m_pListener) m_pListener->OnWynCtrlMouseMove(this, x, y, mods);
    return true;
}

bool CWynCtrlSwitch::OnKeyChar(int ch) {
    if (m_bSpaceKey && !HasCapture() && ch == 32 && m_pListener)
        m_pListener->OnWynCtrlIntValueChanged(this, static_cast<int>(GetIntValue() | kPressed));
    return false;
}
