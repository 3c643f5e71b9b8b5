/*
 * Slices a push button's picture out of one vertical strip and follows a click from press to
 * release. The press takes the mouse capture and sets m_uPressed, moves under the capture switch
 * it as the pointer leaves or re-enters, and the release reports the value if it is still set. A
 * click never changes the value itself; that is left to the owner through SetIntValue.
 */
#include "toolkit/CWynCtrlButton.h"

#include <algorithm>

#include "toolkit/CWynBmp.h"
#include "toolkit/CWynDrawContext.h"

const tagWynCtrlButtonParam CWynCtrlButton::sm_mInitParam = {0, 0, 0, 0, nullptr, nullptr,
                                                             0, 0, 1, 0};

CWynCtrlButton::CWynCtrlButton() : m_mParam(sm_mInitParam), m_uPressed(0) {}

CWynCtrlButton::~CWynCtrlButton() {
    if (IsCreated()) CWynCtrlButton::Destroy();
}

bool CWynCtrlButton::Create(const tagWynCtrlButtonParam* p, int id, int subId) {
    if (!p || !p->bmp || p->states < 1) return false;
    m_mParam = *p;
    if (!m_mParam.width) m_mParam.width = p->bmp->GetWidth();
    // The strip stacks two frames per state: 240 pixels with 3 states give 240 / 6 = 40 per frame.
    // A height given by the caller also becomes the frame pitch in Draw.
    if (!m_mParam.height) m_mParam.height = p->bmp->GetHeight() / (2 * p->states);
    m_uPressed = 0;
    SetMinIntValue(0, true);
    SetMaxIntValue(p->states - 1, true);
    SetCreated({p->x, p->y, p->x + m_mParam.width, p->y + m_mParam.height}, id, subId);
    return true;
}

void CWynCtrlButton::Destroy() {
    CWynControl::Destroy();
    m_mParam = sm_mInitParam;
    m_uPressed = 0;
}

int CWynCtrlButton::SetIntValue(int v, bool redraw) { return StoreIntValue(v, redraw); }

void CWynCtrlButton::Draw(CWynDrawContext* ctx) {
    if (!ctx || !IsShown() || !m_mParam.bmp) return;
    const int x = m_rRect.left, y = m_rRect.top, w = GetWidth(), h = GetHeight();
    ctx->ClearRect(x, y, w, h);
    if (m_mParam.back) ctx->CopyBmp(x, y, w, h, m_mParam.back, m_mParam.backX, m_mParam.backY);
    if (IsEnabled()) {
        // State 2 held down is frame 2 * 2 + 1 = 5, so at height 40 the copy starts at row 200.
        ctx->CopyBmp(x, y, w, h, m_mParam.bmp, 0, GetFrame() * h);
        if (IsFocused()) DrawFocus(ctx);
    } else {
        ctx->CopyBmpAlpha(x, y, w, h, m_mParam.bmp, m_fDisabledAlpha, 0, GetFrame() * h);
    }
}

bool CWynCtrlButton::OnWynMouseLButtonDown(CWynMouse*, int x, int y, int mods) {
    if (m_pListener && m_pListener->OnWynCtrlMouseLButtonDown(this, x, y, mods)) return true;
    m_uPressed = 0x80000000u;
    m_bDirty = true;
    CaptureMouse();
    SetMouseCursorForMouseDown();
    return true;
}

bool CWynCtrlButton::OnWynMouseLButtonDoubleClick(CWynMouse* m, int x, int y, int mods) {
    // The second press of a fast pair counts as a full press, so both clicks are reported.
    return OnWynMouseLButtonDown(m, x, y, mods);
}

bool CWynCtrlButton::OnWynMouseMove(CWynMouse*, int x, int y, int mods) {
    if (m_pListener && m_pListener->OnWynCtrlMouseMove(this, x, y, mods)) return true;
    if (!HasCapture()) return true;
    const uint32_t inside = x >= 0 && x < GetWidth() && y >= 0 && y < GetHeight() ? 0x80000000u : 0;
    if (inside != m_uPressed) {
        m_uPressed = inside;
        m_bDirty = true;
    }
    return true;
}

bool CWynCtrlButton::OnWynMouseLButtonUp(CWynMouse*, int, int, int) {
    if (!HasCapture()) return false;
    if (m_uPressed) {
        // Cleared before the callback, so the listener already sees the button released, and a
        // capture loss after it finds nothing to cancel.
        m_uPressed = 0;
        if (m_pListener) m_pListener->OnWynCtrlIntValueChanged(this, GetIntValue());
        m_bDirty = true;
    }
    ReleaseMouse();
    return true;
}

void CWynCtrlButton::OnWynMouseLostCapture(CWynMouse*) {
    // Dropping the press without a report makes a lost capture cancel the click.
    if (!m_uPressed) return;
    m_uPressed = 0;
    m_bDirty = true;
}
