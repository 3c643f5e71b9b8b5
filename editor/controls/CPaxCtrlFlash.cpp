/*
 * Turns a brightness into a millisecond countdown and shows the strip frame that the remaining
 * time falls in. SetIntValue only loads the countdown; OnIdle picks the frame, marks the control
 * dirty when it changes and then lets time run down. Enabling and disabling swap the shown frame
 * directly, and Draw just copies whichever frame is current.
 */
#include "editor/controls/CPaxCtrlFlash.h"

#include <algorithm>
#include <climits>

#include "toolkit/CWynBmp.h"
#include "toolkit/CWynDrawContext.h"

CPaxCtrlFlash::CPaxCtrlFlash()
    : m_pFrames(nullptr), m_iBackX(0), m_iBackY(0), m_pBack(nullptr), m_iFrameCount(0),
      m_iSecondCount(0), m_iFrameTime(0), m_iCountdown(0), m_iShownFrame(0) {}

CPaxCtrlFlash::~CPaxCtrlFlash() {
    if (IsCreated()) CPaxCtrlFlash::Destroy();
}

bool CPaxCtrlFlash::Create(const tagPaxCtrlFlashParam* p, int id, int subId) {
    if (!p || !p->frames || !p->back || p->frameCount <= 0 || p->frameTime <= 0) return false;
    m_pFrames = p->frames;
    m_iBackX = p->backX;
    m_iBackY = p->backY;
    m_pBack = p->back;
    m_iFrameCount = p->frameCount;
    m_iSecondCount = p->secondCount;
    m_iFrameTime = p->frameTime;
    if (p->frameTable)
        m_aiFrameTable.assign(p->frameTable, p->frameTable + p->frameCount);
    else
        m_aiFrameTable.assign(static_cast<size_t>(p->frameCount), 0);
    m_iCountdown = 0;
    m_iShownFrame = 0;
    const int w = p->width ? p->width : m_pFrames->GetWidth();
    // The strip holds one frame more than the count, the disabled look: 5 counted frames in a
    // strip 60 pixels high give 60 / 6 = 10.
    const int h = p->height ? p->height : m_pFrames->GetHeight() / (m_iFrameCount + 1);
    SetMinIntValue(0, true);
    SetMaxIntValue(m_iFrameCount, true);
    SetCreated({p->x, p->y, p->x + w, p->y + h}, id, subId);
    // Dark until the owner says the track holds a part.
    Disable(false);
    SetDirty(true);
    return true;
}

void CPaxCtrlFlash::Destroy() {
    m_aiFrameTable.clear();
    m_aiFrameTable.shrink_to_fit();
    CWynControl::Destroy();
}

int CPaxCtrlFlash::SetIntValue(int v, bool redraw) {
    v = std::clamp(v, 0, std::max(m_iFrameCount, 0));
    // One less than v whole frame times, so the division lands on frame v - 1: v = 3 at 40 ms
    // gives 119, and 119 / 40 is frame 2. The product is 64 bits wide and capped, so a long fade
    // cannot overflow.
    const int64_t countdown = static_cast<int64_t>(v) * m_iFrameTime - 1;
    m_iCountdown = static_cast<int32_t>(std::min<int64_t>(countdown, INT32_MAX));
    if (redraw && IsEnabled()) SetDirty(true);
    return v;
}

void CPaxCtrlFlash::OnEnabled() {
    if (m_iFrameTime > 0) m_iShownFrame = m_iCountdown / m_iFrameTime;
}

void CPaxCtrlFlash::OnDisabled() { m_iShownFrame = m_iFrameCount; }

void CPaxCtrlFlash::OnIdle(int ms) {
    if (IsEnabled() && m_iFrameTime > 0) {
        const int f = m_iCountdown / m_iFrameTime;
        if (f != m_iShownFrame) {
            m_iShownFrame = f;
            SetDirty(true);
        }
    }
    // Time is taken off after the frame was chosen, so a freshly set brightness is shown before it
    // starts to fade. A negative ms counts as 0.
    if (m_iCountdown > 0) m_iCountdown = std::max(m_iCountdown - std::max(ms, 0), 0);
    CWynControl::OnIdle(ms);
}

void CPaxCtrlFlash::Draw(CWynDrawContext* ctx) {
    if (!ctx || !IsShown()) return;
    const int l = m_rRect.left, t = m_rRect.top, w = GetWidth(), h = GetHeight();
    ctx->ClearRect(l, t, w, h);
    if (m_pBack) ctx->CopyBmp(l, t, w, h, m_pBack, m_iBackX, m_iBackY);
    if (m_pFrames) ctx->CopyBmp(l, t, w, h, m_pFrames, 0, m_iShownFrame * h);
}
