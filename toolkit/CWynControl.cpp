/*
 * Base behaviour of a control that sits on a window layer: its life cycle, rectangle, clamped
 * integer value, focus, mouse capture and redrawing. State changes mostly just set m_bDirty; a
 * later Update draws into the layer's offscreen context and copies the rectangle to the window.
 * Key events go to the listener first and then to the control's hook, while captured mouse events
 * are turned into local coordinates and passed to the ordinary handlers. Create must come before
 * Show, Enable, Move or SetFocus, which do nothing on a control that was not created.
 */
#include "toolkit/CWynControl.h"

#include <algorithm>
#include <climits>

#include "platform/CWynGuard.h"
#include "toolkit/CWynDrawContext.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/CWynOffscreenContext.h"
#include "toolkit/CWynWindowLayer.h"
#include "toolkit/WynToolkitClock.h"

CWynControl::CWynControl()
    : m_pListener(nullptr), m_bFocusOnClick(false), m_iPressCursor(-1),
      m_uFocusColor(0xFFBDFF00), m_fDisabledAlpha(0.5f), m_rRect{0, 0, 0, 0},
      m_rFocusRect{0, 0, 0, 0}, m_iId(0), m_iSubId(0), m_pParent(nullptr), m_fValue(0.0f),
      m_fMin(0.0f), m_fMax(1.0f), m_iValue(0), m_iMin(0), m_iMax(1), m_bCreated(false),
      m_bShown(false), m_bEnabled(false), m_bDirty(true), m_bErasePending(false),
      m_bDragTracking(false), m_iFocusPart(-1), m_uLastTime(0), m_iFocusMargin(0) {}

int CWynControl::sm_iGlobalKnobMode = 2;

CWynControl::~CWynControl() {
    // Destroy nulls m_pParent, so the RemoveControl below runs only if a parent is still set.
    if (m_bCreated) CWynControl::Destroy();
    // A control never created may still sit on a layer or hold the capture.
    if (CWynMouse* mouse = CWynMouse::GetInstance())
        if (mouse->GetCapture() == static_cast<CWynMouseListener*>(this)) mouse->ReleaseCapture();
    if (m_pParent) m_pParent->RemoveControl(this, false);
}

bool CWynControl::Create(const tagWynRect& rect, int id, int subId) {
    SetCreated(rect, id, subId);
    return true;
}

// m_bShown is not touched: a freshly made control stays invisible until Show is called.
void CWynControl::SetCreated(const tagWynRect& rect, int id, int subId) {
    SetRect(rect);
    m_iId = id;
    m_iSubId = subId;
    m_bDirty = true;
    m_bEnabled = true;
    m_bCreated = true;
}

int CWynControl::ClampIntValue(int v) const {
    // std::clamp needs low <= high. With m_iMin 5 and m_iMax 3 the upper bound becomes 5, so the
    // result is 5.
    return std::clamp(v, m_iMin, std::max(m_iMin, m_iMax));
}

// Returns the value after clamping and marks the control dirty only if it changed. The listener is
// not told; that is left to the caller.
int CWynControl::StoreIntValue(int v, bool redraw) {
    const int c = ClampIntValue(v);
    if (c != m_iValue) {
        m_iValue = c;
        if (redraw) m_bDirty = true;
    }
    return c;
}

// The accumulator keeps the unclamped position and only the return value is clamped, so a drag
// that went past the end must come back the same distance before the value moves again.
int CWynControl::DragAccumulate(int32_t* accumulator, int dy, int step, int modifiers) const {
    int32_t& acc = *accumulator;
    if (modifiers & 1) {
        step = 1;
    } else {
        step = std::max(1, step);
        // Snaps an off-grid start so that the first notch lands on a neighbouring multiple. With
        // step 10 and accumulator 37, dy 1 gives 30 + 10 = 40, and dy -1 gives 30 + 10 - 10 = 30.
        if (acc % step != 0) {
            acc = acc / step * step;
            if (dy < 0) acc += step;
        }
    }
    // Summed in 64 bits, since step times dy may exceed an int; the clamp then brings the result
    // back into int32_t range.
    const int64_t next = static_cast<int64_t>(acc) + static_cast<int64_t>(step) * dy;
    acc = static_cast<int32_t>(std::clamp<int64_t>(next, INT32_MIN / 2, INT32_MAX / 2));
    return ClampIntValue(acc);
}

// Bit 31 of the reported value is the pressed flag: value 5 is sent as 0x80000005 here and as 5 by
// ReportRelease. Only the low 31 bits carry the value. The begin call comes first so that the
// listener sees the change inside an edit.
void CWynControl::ReportPress() {
    CaptureMouse();
    SetMouseCursorForMouseDown();
    m_bDirty = true;
    if (m_pListener) {
        m_pListener->OnWynCtrlBeginEdit(this);
        m_pListener->OnWynCtrlIntValueChanged(
            this, static_cast<int>(static_cast<uint32_t>(GetIntValue()) | 0x80000000u));
    }
}

// Closes the edit opened by ReportPress, sending the value before the end call. The mouse capture
// is not given up here; the caller does that with ReleaseMouse.
void CWynControl::ReportRelease() {
    m_bDirty = true;
    if (m_pListener) {
        m_pListener->OnWynCtrlIntValueChanged(this, GetIntValue() & 0x7FFFFFFF);
        m_pListener->OnWynCtrlEndEdit(this);
    }
}

void CWynControl::Destroy() {
    // Must run while m_bCreated and m_pParent are still set, because ReleaseFocus skips the parent
    // otherwise and the window would keep a dead focus holder.
    ReleaseFocus();
    if (CWynMouse* mouse = CWynMouse::GetInstance())
        if (mouse->GetCapture() == static_cast<CWynMouseListener*>(this)) mouse->ReleaseCapture();
    if (m_pParent) m_pParent->RemoveControl(this, true);
    m_pParent = nullptr;
    WynSetRect(&m_rRect, 0, 0, 0, 0);
    WynSetRect(&m_rFocusRect, 0, 0, 0, 0);
    m_bCreated = false;
}

void CWynControl::SetRect(const tagWynRect& rect) {
    m_rRect = rect;
    UpdateFocusRect();
}

// Must follow each change of m_rRect or the margin. With margin 2, a control from 10 to 50 gets a
// focus rectangle from 8 to 52.
void CWynControl::UpdateFocusRect() {
    const int m = m_iFocusMargin;
    WynSetRect(&m_rFocusRect, m_rRect.left - m, m_rRect.top - m, m_rRect.right + m,
               m_rRect.bottom + m);
}

bool CWynControl::Move(int x, int y, bool redraw) {
    if (!m_bCreated) return false;
    WynSetRect(&m_rRect, x, y, x + GetWidth(), y + GetHeight());
    UpdateFocusRect();
    // The new position is already stored here; false only tells that there is no layer to redraw
    // on.
    if (!m_pParent) return false;
    if (redraw) m_bDirty = true;
    return true;
}

bool CWynControl::Resize(int width, int height, bool redraw) {
    if (!m_bCreated) return false;
    WynSetRect(&m_rRect, m_rRect.left, m_rRect.top, m_rRect.left + width, m_rRect.top + height);
    UpdateFocusRect();
    if (!m_pParent) return false;
    if (redraw) m_bDirty = true;
    return true;
}

// May be null, with no parent or no offscreen. Update passes the result straight on, so an
// override of Draw or Erase has to check for it.
CWynDrawContext* CWynControl::LayerContext() const {
    return m_pParent ? m_pParent->GetOffscreen() : nullptr;
}

void CWynControl::Draw(CWynDrawContext* ctx) {
    if (!ctx || !m_bShown) return;
    ctx->ClearRect(static_cast<float>(m_rRect.left), static_cast<float>(m_rRect.top),
                   static_cast<float>(GetWidth()), static_cast<float>(GetHeight()));
}

void CWynControl::DrawFocus(CWynDrawContext* ctx) {
    // A focus colour of 0 turns the mark off.
    if (!ctx || !m_bCreated || !m_bShown || m_uFocusColor == 0) return;
    const uint32_t saved = ctx->GetPenColor();
    const float savedWidth = ctx->GetPenWidth();
    ctx->SetPenWidth(1.0f);
    const int m = m_iFocusMargin;
    if (m > 0) {
        // Rings fading inward: the outermost carries the colour's full alpha.
        const float a = static_cast<float>(m_uFocusColor >> 24) / 255.0f;
        const uint32_t rgb = m_uFocusColor & 0x00FFFFFF;
        int x = m_rRect.left, y = m_rRect.top, w = GetWidth(), h = GetHeight();
        for (int i = 0; i < m; ++i) {
            --x;
            --y;
            w += 2;
            h += 2;
            // For margin 4 and an opaque colour the rings get alpha 63, 127, 191 and 255, from the
            // innermost outwards.
            const auto alpha = static_cast<uint32_t>(255.0f * a * static_cast<float>(i + 1) /
                                                     static_cast<float>(m));
            ctx->SetPenColor((alpha << 24) | rgb);
            ctx->FrameRect(x, y, w, h);
        }
    } else {
        // right and bottom are exclusive, whereas the marks take inclusive corners: a control from
        // 10 to 50 has its last column at 49.
        DrawCornerMarks(ctx, m_rRect.left, m_rRect.top, m_rRect.right - 1, m_rRect.bottom - 1);
    }
    ctx->SetPenColor(saved);
    ctx->SetPenWidth(savedWidth);
}

void CWynControl::DrawCornerMarks(CWynDrawContext* ctx, int l, int t, int r, int b) const {
    // Three pixels each way from the four corners (inclusive), pen 1.
    const uint32_t saved = ctx->GetPenColor();
    const float savedWidth = ctx->GetPenWidth();
    ctx->SetPenWidth(1.0f);
    ctx->SetPenColor(m_uFocusColor);
    const int lines[8][4] = {{l, t, l + 3, t}, {l, t, l, t + 3}, {r, t, r - 3, t},
                             {r, t, r, t + 3}, {l, b, l + 3, b}, {l, b, l, b - 3},
                             {r, b, r - 3, b}, {r, b, r, b - 3}};
    for (const auto& s : lines) {
        ctx->MoveTo(s[0], s[1]);
        ctx->LineTo(s[2], s[3]);
    }
    ctx->SetPenColor(saved);
    ctx->SetPenWidth(savedWidth);
}

void CWynControl::Update(bool force, bool flush) {
    // With a margin the larger rectangle is copied, so that the rings around the control reach the
    // window too.
    tagWynRect r = m_iFocusMargin != 0 ? m_rFocusRect : m_rRect;
    if (!m_pParent) return;
    if (m_bShown) {
        if (m_bDirty || force) {
            // Cleared before drawing, so a Draw that marks the control dirty again gets another
            // pass at the next Update. Without a parent the flag is kept until there is one.
            m_bDirty = false;
            {
                // A control draws from its own fields only, never the model.
                CWynGuard::StepOut outside;
                Draw(LayerContext());
            }
            m_pParent->CopyToWindow(&r, flush);
        }
    } else if (m_bErasePending) {
        m_bErasePending = false;
        {
            // The braces end the StepOut right after drawing, so it does not span CopyToWindow.
            CWynGuard::StepOut outside;
            Erase(LayerContext());
        }
        m_pParent->CopyToWindow(&r, flush);
    }
}

void CWynControl::Show(bool redraw) {
    if (!m_bCreated) return;
    m_bShown = true;
    if (redraw) m_bDirty = true;
}

void CWynControl::Hide(bool redraw) {
    if (!m_bCreated) return;
    // The erase is requested only on the step from shown to hidden, even if redraw is false; a
    // second Hide does not ask again.
    if (m_bShown) {
        m_bShown = false;
        m_bErasePending = true;
    }
    if (redraw) m_bDirty = true;
}

void CWynControl::Enable(bool redraw) {
    // Leaving early when nothing changes keeps OnEnabled to real transitions; Disable does the
    // same for OnDisabled.
    if (!m_bCreated || m_bEnabled) return;
    m_bEnabled = true;
    OnEnabled();
    if (redraw) m_bDirty = true;
}

void CWynControl::Disable(bool redraw) {
    if (!m_bCreated || !m_bEnabled) return;
    m_bEnabled = false;
    OnDisabled();
    if (redraw) m_bDirty = true;
}

void CWynControl::SetFocus(int part) {
    if (!m_bCreated || !m_pParent) return;
    if (part == -1) {
        ReleaseFocus();
        return;
    }
    m_pParent->SetFocus(static_cast<CWynKeyFocusListener*>(this));
    // Stored after the parent call: should that call report a lost focus to this control,
    // OnWynKeyLostFocus would reset the part to -1.
    m_iFocusPart = part;
    m_bDirty = true;
}

void CWynControl::ReleaseFocus() {
    // Whether the window has the system's keyboard or not: a control being
    // destroyed must not stay the holder the next key or focus return calls.
    if (m_bCreated && m_pParent) m_pParent->ReleaseFocus(static_cast<CWynKeyFocusListener*>(this));
    m_iFocusPart = -1;
    m_bDirty = true;
}

void CWynControl::ReleaseFocus(CWynKeyFocusListener* l) {
    if (m_bCreated && m_pParent) m_pParent->ReleaseFocus(l);
    // Null counts as this control. Releasing another listener leaves this control's focus part
    // alone.
    if (!l || l == static_cast<CWynKeyFocusListener*>(this)) {
        m_iFocusPart = -1;
        m_bDirty = true;
    }
}

bool CWynControl::IsFocused() const {
    return m_pParent && m_pParent->IsFocused(const_cast<CWynControl*>(this));
}

void CWynControl::SetFocusMergin(int margin) {
    m_iFocusMargin = std::max(0, margin);
    UpdateFocusRect();
}

void CWynControl::SetMouseCursorForMouseDown() {
    if (m_iPressCursor < 0) return;
    if (CWynMouse* mouse = CWynMouse::GetInstance()) mouse->SetCursorById(m_iPressCursor);
}

bool CWynControl::GlobalToLocal(tagWynPoint* p) const {
    if (!p) return false;
    // Global to layer first, then layer to control; LocalToGlobal undoes the two steps in reverse
    // order. Without a parent only the control's own offset is applied.
    if (m_pParent) m_pParent->GlobalToLocal(p);
    p->x -= m_rRect.left;
    p->y -= m_rRect.top;
    return true;
}

bool CWynControl::LocalToGlobal(tagWynPoint* p) const {
    if (!p) return false;
    p->x += m_rRect.left;
    p->y += m_rRect.top;
    if (m_pParent) m_pParent->LocalToGlobal(p);
    return true;
}

float CWynControl::GetMouseDeltaRatio() { return SpeedRatio(&m_uLastTime); }

// Scales slow mouse movement down by the time since the last call. Up to 100 ms the ratio is 1;
// 200 ms gives 0.25, and from 1600 ms on it stays at 0.03125. If the 32-bit clock has wrapped, now
// is below *lastTime and the ratio is 1.
float CWynControl::SpeedRatio(uint32_t* lastTime) {
    const auto now = static_cast<uint32_t>(WynToolkitTimeMs());
    float ratio = 1.0f;
    if (now > *lastTime && now - *lastTime > 100)
        ratio = 50.0f / static_cast<float>(std::min<uint32_t>(now - *lastTime, 1600));
    *lastTime = now;
    return ratio;
}

float CWynControl::GetMouseDelta(int delta, int modifiers) {
    // Called even when the modifier makes the ratio unused, because it also refreshes m_uLastTime.
    // A delta of 10 after 200 ms gives 2.5, or 1 with modifier bit 0 set.
    const float ratio = GetMouseDeltaRatio();
    return static_cast<float>(delta) * ((modifiers & 1) ? 0.1f : ratio);
}

// Restarts the timing without computing a ratio, so that the next delta is not measured from an
// older event.
void CWynControl::UpdateLastTime() { m_uLastTime = static_cast<uint32_t>(WynToolkitTimeMs()); }

void CWynControl::CaptureMouse() {
    if (CWynMouse* mouse = CWynMouse::GetInstance())
        mouse->SetCapture(this, m_pParent ? m_pParent->GetParentWindow() : nullptr);
}

void CWynControl::ReleaseMouse() {
    // HasCapture is true only when the mouse object exists, which makes the dereference valid; a
    // capture held by another listener is left in place.
    if (HasCapture()) CWynMouse::GetInstance()->ReleaseCapture();
}

bool CWynControl::HasCapture() const {
    CWynMouse* mouse = CWynMouse::GetInstance();
    return mouse && mouse->GetCapture() == static_cast<const CWynMouseListener*>(this);
}

// ---- Key focus: the listener first, then the control's own hook.

void CWynControl::OnWynKeySetFocus(CWynKeyFocus*) {
    m_bDirty = true;
    if (m_pListener) m_pListener->OnWynCtrlKeySetFocus(this);
    OnKeySetFocus();
}

void CWynControl::OnWynKeyLostFocus(CWynKeyFocus*) {
    // Reset before the callbacks, so the listener and the hook already see no focused part.
    m_iFocusPart = -1;
    m_bDirty = true;
    if (m_pListener) m_pListener->OnWynCtrlKeyLostFocus(this);
    OnKeyLostFocus();
}

bool CWynControl::OnWynKeyDown(CWynKeyFocus*, int key, int code, int modifiers) {
    // A listener that returns true consumes the key, and the control's own hook is not called.
    if (m_pListener && m_pListener->OnWynCtrlKeyDown(this, key, code, modifiers)) return true;
    return OnKeyDown(key, code, modifiers);
}

bool CWynControl::OnWynKeyRepeat(CWynKeyFocus*, int key, int code, int modifiers) {
    if (m_pListener && m_pListener->OnWynCtrlKeyRepeat(this, key, code, modifiers)) return true;
    return OnKeyRepeat(key, code, modifiers);
}

bool CWynControl::OnWynKeyUp(CWynKeyFocus*, int key, int code, int modifiers) {
    if (m_pListener && m_pListener->OnWynCtrlKeyUp(this, key, code, modifiers)) return true;
    return OnKeyUp(key, code, modifiers);
}

bool CWynControl::OnWynKeyChar(CWynKeyFocus*, int ch) {
    if (m_pListener && m_pListener->OnWynCtrlKeyChar(this, ch)) return true;
    return OnKeyChar(ch);
}

bool CWynControl::OnWynKeyIsPointInside(CWynKeyFocus*, int x, int y) {
    tagWynPoint p{x, y};
    GlobalToLocal(&p);
    // Right and bottom edges are outside: a width of 40 accepts x from 0 to 39.
    return p.x >= 0 && p.y >= 0 && p.x < GetWidth() && p.y < GetHeight();
}

// ---- Global mouse forms while holding the capture.

bool CWynControl::OnWynMouseLButtonDownGlobal(CWynMouse* m, int x, int y, int mods) {
    // While disabled, the event is reported as not handled and the local handler is not reached.
    if (!m_bEnabled) return false;
    tagWynPoint p{x, y};
    GlobalToLocal(&p);
    return OnWynMouseLButtonDown(m, p.x, p.y, mods);
}

bool CWynControl::OnWynMouseLButtonDoubleClickGlobal(CWynMouse* m, int x, int y, int mods) {
    if (!m_bEnabled) return false;
    tagWynPoint p{x, y};
    GlobalToLocal(&p);
    return OnWynMouseLButtonDoubleClick(m, p.x, p.y, mods);
}

bool CWynControl::OnWynMouseLButtonUpGlobal(CWynMouse* m, int x, int y, int mods) {
    if (!m_bEnabled) return false;
    tagWynPoint p{x, y};
    GlobalToLocal(&p);
    return OnWynMouseLButtonUp(m, p.x, p.y, mods);
}

bool CWynControl::OnWynMouseMoveGlobal(CWynMouse* m, int x, int y, int mods) {
    // Unlike the button forms, moves are passed on even while the control is disabled.
    tagWynPoint p{x, y};
    GlobalToLocal(&p);
    return OnWynMouseMove(m, p.x, p.y, mods);
}
