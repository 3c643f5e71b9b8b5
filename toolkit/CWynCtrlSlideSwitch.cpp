/*
 * Shows a switch with several positions from a vertical strip of frames, one per position, and
 * maps the pointer's height to a position. A press captures the mouse and opens an edit, moves
 * report new positions, and the release closes the edit. Positions are only reported to the
 * listener; the picture changes once SetIntValue is called.
 */
#include "toolkit/CWynCtrlSlideSwitch.h"

#include <algorithm>

#include "toolkit/CWynBmp.h"
#include "toolkit/CWynDrawContext.h"

CWynCtrlSlideSwitch::CWynCtrlSlideSwitch() : m_mParam{}, m_mPress{0, 0} {}

CWynCtrlSlideSwitch::~CWynCtrlSlideSwitch() {
    if (IsCreated()) CWynCtrlSlideSwitch::Destroy();
}

bool CWynCtrlSlideSwitch::Create(const tagWynCtrlSlideSwitchParam* p, int id, int subId) {
    // A count of 0 would divide by zero below: refused like a missing strip.
    if (!p || !p->bmp || p->positions < 1) return false;
    m_mParam = *p;
    if (!m_mParam.width) m_mParam.width = p->bmp->GetWidth();
    // A strip 120 high with 3 positions gives 40. Draw steps through the strip by the control's
    // height, so an explicit height must match the frame height.
    if (!m_mParam.height) m_mParam.height = p->bmp->GetHeight() / p->positions;
    SetMinIntValue(0, true);
    SetMaxIntValue(p->positions - 1, true);
    SetCreated({p->x, p->y, p->x + m_mParam.width, p->y + m_mParam.height}, id, subId);
    return true;
}

void CWynCtrlSlideSwitch::Destroy() {
    CWynControl::Destroy();
    // Clears the bitmap pointers without freeing them; Draw then returns early.
    m_mParam = {};
}

int CWynCtrlSlideSwitch::SetIntValue(int v, bool redraw) { return StoreIntValue(v, redraw); }

// The top is the highest position. With height 120 and 3 positions the step is 40: y 10 gives 2, y
// 50 gives 1, y 119 gives 0. The clamp covers drags beyond the control.
int CWynCtrlSlideSwitch::PositionAt(int y) const {
    int step = m_mParam.positions > 0 ? GetHeight() / m_mParam.positions : 0;
    if (step == 0) step = 1;
    const int max = GetMaxIntValue();
    return std::clamp(max - y / step, 0, std::max(0, max));
}

void CWynCtrlSlideSwitch::Draw(CWynDrawContext* ctx) {
    if (!ctx || !m_mParam.bmp) return;
    const int x = m_rRect.left, y = m_rRect.top, w = GetWidth(), h = GetHeight();
    const int frame = std::clamp(m_iValue, 0, std::max(0, m_mParam.positions - 1));
    if (!m_mParam.back)
        ctx->ClearRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                       static_cast<float>(h));
    else
        ctx->CopyBmp(x, y, w, h, m_mParam.back, m_mParam.backX, m_mParam.backY);
    if (IsEnabled())
        ctx->CopyBmp(x, y, w, h, m_mParam.bmp, 0, frame * h);
    else
        ctx->CopyBmpAlpha(x, y, w, h, m_mParam.bmp, m_fDisabledAlpha, 0, frame * h);
}

void CWynCtrlSlideSwitch::Report(int y) {
    const int position = PositionAt(y);
    // Compares with the stored value, so moves within one position stay silent once the listener
    // has stored it.
    if (position != GetIntValue() && m_pListener)
        m_pListener->OnWynCtrlIntValueChanged(this, position);
}

bool CWynCtrlSlideSwitch::OnWynMouseLButtonDown(CWynMouse*, int x, int y, int mods) {
    if (!IsEnabled()) return false;
    if (m_pListener && m_pListener->OnWynCtrlMouseLButtonDown(this, x, y, mods)) return true;
    m_mPress = {x, y};
    CaptureMouse();
    SetMouseCursorForMouseDown();
    // The edit opens before the first report, so that the change made by the press itself falls
    // inside it.
    if (m_pListener) m_pListener->OnWynCtrlBeginEdit(this);
    Report(y);
    return true;
}

bool CWynCtrlSlideSwitch::OnWynMouseLButtonDoubleClick(CWynMouse* m, int x, int y, int mods) {
    return OnWynMouseLButtonDown(m, x, y, mods);
}

bool CWynCtrlSlideSwitch::OnWynMouseMove(CWynMouse*, int x, int y, int mods) {
    if (m_pListener && m_pListener->OnWynCtrlMouseMove(this, x, y, mods)) return true;
    if (HasCapture()) Report(y);
    return true;
}

bool CWynCtrlSlideSwitch::OnWynMouseLButtonUp(CWynMouse*, int, int, int) {
    // Without the capture no edit was opened here, as when the listener took the press, so none is
    // closed.
    if (HasCapture()) {
        if (m_pListener) m_pListener->OnWynCtrlEndEdit(this);
        ReleaseMouse();
    }
    return true;
}

bool CWynCtrlSlideSwitch::OnWynMouseRButtonDown(CWynMouse*, int x, int y, int mods) {
    if (m_pListener) m_pListener->OnWynCtrlMouseRButtonDown(this, x, y, mods);
    return true;
}
