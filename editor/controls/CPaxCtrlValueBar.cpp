/*
 * Draws a bar lit from an origin to the current value beside a numeric display, and turns clicks,
 * drags, arrow keys and typed text into wanted values for the listener. The input handlers store
 * no value themselves; the owner answers through SetIntValue. A press sets the press mode and
 * captures the mouse, then moves feed a float accumulator that is divided back to a whole value.
 * Losing the capture ends the gesture.
 */
#include "editor/controls/CPaxCtrlValueBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "toolkit/CWynBmp.h"
#include "toolkit/CWynDrawContext.h"
#include "toolkit/CWynEditTextEngine.h"

namespace {
constexpr int kShift = 1;
constexpr int kBarPart = 1024;
constexpr int kDisplayPart = 1;
}  // namespace

CPaxCtrlValueBar::CPaxCtrlValueBar()
    : m_mRec{}, m_iPressMode(0), m_fAccumulator(0), m_mLast{0, 0}, m_iLastReported(0),
      m_uVeilColor(0x7F000000) {}

CPaxCtrlValueBar::~CPaxCtrlValueBar() {
    if (IsCreated()) CWynControl::Destroy();
}

bool CPaxCtrlValueBar::CreateEx(const tagPaxCtrlValueBarParamEx* r, int id, int subId) {
    // Fails before anything is changed when one of the three bitmaps is absent. The record is
    // copied but the bitmaps are only pointed to, so they must outlive the last Draw.
    if (!r || !r->back || !r->bar || !r->font) return false;
    m_mRec = *r;
    if (!m_mRec.barWidth) m_mRec.barWidth = r->bar->GetWidth();
    if (!m_mRec.barHeight) m_mRec.barHeight = r->bar->GetHeight();
    if (!m_mRec.charWidth) m_mRec.charWidth = r->font->GetWidth();
    if (!m_mRec.charHeight) m_mRec.charHeight = r->font->GetHeight() / 128;
    if (!m_mRec.displayWidth) m_mRec.displayWidth = m_mRec.digits * m_mRec.charWidth;
    if (!m_mRec.displayHeight) m_mRec.displayHeight = m_mRec.charHeight;
    SetMinIntValue(r->minValue, true);
    SetMaxIntValue(r->maxValue, true);
    m_iPressMode = 0;
    m_fAccumulator = 0;
    m_mLast = {0, 0};
    m_iLastReported = 0;
    m_pEngine->SetDrawParameters(r->font, 0x7F7F7FFF, 0xFFFFFFFF, m_mRec.charWidth,
                                 m_mRec.charHeight, m_mRec.digits);
    SetCreated({r->x, r->y, r->x + r->width, r->y + r->height}, id, subId);
    SetDirty(true);
    return true;
}

void CPaxCtrlValueBar::Destroy() {
    m_iPressMode = 0;
    CWynControl::Destroy();
}

int CPaxCtrlValueBar::SetIntValue(int v, bool redraw) { return StoreIntValue(v, redraw); }

void CPaxCtrlValueBar::LitSpan(int* start, int* width) const {
    const int64_t lo = GetMinIntValue(), hi = GetMaxIntValue(), o = m_mRec.origin, v = GetIntValue();
    const int64_t W = m_mRec.barWidth;
    *start = 0;
    *width = 0;
    // An empty range has no scale: only the signed bar's origin line shows.
    const int64_t p = hi > lo ? std::clamp<int64_t>(W * (o - lo) / (hi - lo), 0, W) : 0;
    // p is the origin's pixel, and each side of it has its own scale. With -64..63, origin 0 and
    // 128 pixels, p is 128 * 64 / 127 = 64; value -32 gives w = 64 * 32 / 64 = 32 and s = 32,
    // lighting pixels 32 to 63.
    int64_t s = p, w = 0;
    if (hi <= lo)
        ;
    else if (v > o && hi > o)
        w = (W - p) * (v - o) / (hi - o);
    else if (v < o && o > lo) {
        w = p * (o - v) / (o - lo);
        s = p - w;
    }
    // The extra pixel keeps the origin marked when the value sits on it; in the example above
    // pixel 64 joins the span.
    if (m_mRec.isSigned == 1) ++w;
    *start = static_cast<int>(s);
    *width = static_cast<int>(w);
}

// Builds a printf format, then prints with it: three signed digits make +%02d, so 5 becomes +05.
// The sign uses up one of the digits.
void CPaxCtrlValueBar::FormatValue(int v, char* out, int size) const {
    if (size < 1) return;
    const int digits = std::clamp(m_mRec.digits, 0, 30);
    char conv[32];
    if (m_mRec.isSigned == 1) {
        std::snprintf(conv, sizeof conv, "%c%c0%dd", v < 0 ? '-' : '+', '%', std::max(digits - 1, 0));
        std::snprintf(out, static_cast<size_t>(std::min(size, 32)), conv, std::abs(v));
    } else {
        std::snprintf(conv, sizeof conv, "%c0%dd", '%', digits);
        std::snprintf(out, static_cast<size_t>(std::min(size, 32)), conv, v);
    }
}

void CPaxCtrlValueBar::Draw(CWynDrawContext* ctx) {
    if (!ctx || !IsShown()) return;
    const int l = m_rRect.left, t = m_rRect.top, w = GetWidth(), h = GetHeight();
    ctx->ClearRect(static_cast<float>(l), static_cast<float>(t), static_cast<float>(w),
                   static_cast<float>(h));
    ctx->CopyBmp(l, t, w, h, m_mRec.back, m_mRec.backX, m_mRec.backY);
    int start = 0, width = 0;
    LitSpan(&start, &width);
    // The slice is read from the same offset it is drawn at, so the lit picture stays aligned with
    // the bar.
    if (width > 0)
        ctx->CopyBmp(l + m_mRec.barX + start, t + m_mRec.barY, width, m_mRec.barHeight, m_mRec.bar,
                     start, 0);
    const int x = l + m_mRec.displayX, y = t + m_mRec.displayY;
    if (!m_bEditing) {
        char text[32];
        FormatValue(GetIntValue(), text, sizeof text);
        ctx->DrawBmpText(x, y, text, m_mRec.digits, m_mRec.font, m_mRec.charWidth, m_mRec.charHeight);
    } else {
        m_pEngine->Draw(ctx, x, y, m_mRec.digits * m_mRec.charWidth + 1, m_mRec.charHeight);
    }
    if (IsFocused() && GetFocusColor() != 0) {
        // Within the bar's own rectangle, which its next drawing covers: a
        // mark beyond it would outlive the focus.
        const auto marks = [&](int ml, int mt, int mr, int mb) {
            DrawCornerMarks(ctx, std::max(ml, l), std::max(mt, t), std::min(mr, l + w - 1), std::min(mb, t + h - 1));
        };
        if (GetFocusPart() == kBarPart)
            marks(l + m_mRec.barX - 3, t + m_mRec.barY - 3, l + m_mRec.barX + m_mRec.barWidth + 2,
                  t + m_mRec.barY + m_mRec.barHeight + 2);
        else if (GetFocusPart() == kDisplayPart)
            marks(x - 2, y - 2, x + m_mRec.digits * m_mRec.charWidth, y + m_mRec.charHeight);
    }
    if (!IsEnabled()) {
        const uint32_t saved = ctx->GetBrushColor();
        ctx->SetBrushColor(m_uVeilColor);
        ctx->FillRect(l, t, w, h);
        ctx->SetBrushColor(saved);
    }
}

void CPaxCtrlValueBar::OnIdle(int ms) {
    if (m_bEditing) m_pEngine->Idle(ms);
    CWynControl::OnIdle(ms);
}

// Vertically the bar answers a little beyond its picture: with barY 10 and height 6, rows 8 to 19
// count as hits.
bool CPaxCtrlValueBar::InBar(int x, int y) const {
    return x >= m_mRec.barX && x < m_mRec.barX + m_mRec.barWidth && y >= m_mRec.barY - 2 &&
           y < m_mRec.barY + m_mRec.barHeight + 4;
}

bool CPaxCtrlValueBar::InDisplay(int x, int y) const {
    return x >= m_mRec.displayX && x < m_mRec.displayX + m_mRec.digits * m_mRec.charWidth &&
           y >= m_mRec.displayY && y < m_mRec.displayY + m_mRec.charHeight;
}

void CPaxCtrlValueBar::TakeFocus(int part) {
    const bool has = IsFocused() && GetFocusPart() == part;
    if (IsFocusSetOnClick()) {
        if (!has) SetFocus(part);
    } else if (!has) {
        ReleaseFocus(nullptr);
    }
}

void CPaxCtrlValueBar::Report(int n) {
    if (m_pListener && n != GetIntValue()) m_pListener->OnWynCtrlIntValueChanged(this, n);
}

void CPaxCtrlValueBar::PressBar(int x, int y) {
    if (m_pListener) m_pListener->OnWynCtrlBeginEdit(this);
    m_iPressMode = 1;
    // Comes before TakeFocus because LeaveEdit calls SetFocus(-1), which would drop the focus just
    // taken.
    LeaveEdit();
    TakeFocus(kBarPart);
    CaptureMouse();
    const int64_t lo = GetMinIntValue(), hi = GetMaxIntValue();
    const int64_t W = std::max(m_mRec.barWidth, 1);
    const int64_t off = std::clamp<int64_t>(x - m_mRec.barX, 0, W - 1);
    // The range is split into hi - lo + 1 equal shares: for 0..127 on 100 pixels, offset 50 gives
    // 128 * 50 / 100 = 64. The offset stops at W - 1, which keeps the result from passing hi.
    const int n = static_cast<int>(std::clamp<int64_t>(lo + (hi - lo + 1) * off / W, lo, std::max(lo, hi)));
    Report(n);
    m_mLast = {x, y};
    m_iLastReported = n;
    // Starts half a value in: 64 begins as 64.5 values, so about half a value of travel either way
    // changes the number.
    m_fAccumulator = m_mRec.dragResolution * (static_cast<float>(n) + 0.5f);
}

bool CPaxCtrlValueBar::OnWynMouseLButtonDown(CWynMouse* mouse, int x, int y, int mods) {
    UpdateLastTime();
    if (m_pListener && m_pListener->OnWynCtrlMouseLButtonDown(this, x, y, mods)) return true;
    if (InBar(x, y)) {
        PressBar(x, y);
        return true;
    }
    if (!InDisplay(x, y)) return false;
    if (m_pListener) m_pListener->OnWynCtrlBeginEdit(this);
    m_iPressMode = 2;
    TakeFocus(kDisplayPart);
    CaptureMouse();
    if (m_bEditing) {
        m_pEngine->MouseLButtonDown(mouse, x - m_mRec.displayX, y - m_mRec.displayY, mods);
    } else {
        m_mLast = {x, y};
        m_iLastReported = GetIntValue();
        // One value is displayScale * dragResolution units here: with scale 2 and resolution 4,
        // value 10 starts at 4 * (20 + 0.5) = 82, and OnWynMouseMove divides by 8 to get 10.25,
        // truncated to 10.
        m_fAccumulator = m_mRec.dragResolution *
                         (m_mRec.displayScale * static_cast<float>(GetIntValue()) + 0.5f);
    }
    return true;
}

bool CPaxCtrlValueBar::OnWynMouseMove(CWynMouse* mouse, int x, int y, int mods) {
    if (m_pListener && (InBar(x, y) || InDisplay(x, y))) m_pListener->OnWynCtrlMouseMove(this, x, y, mods);
    if (!HasCapture()) return true;
    float delta = 0, divisor = 1;
    if (m_iPressMode == 1) {
        const int dx = x - m_mLast.x;
        if (dx == 0) return true;
        const float ratio = GetMouseDeltaRatio();
        const float span = static_cast<float>(GetMaxIntValue()) - static_cast<float>(GetMinIntValue()) + 1.0f;
        const float W = static_cast<float>(std::max(m_mRec.barWidth, 1));
        // At ratio 1, crossing the whole bar covers the whole range: 128 values on 64 pixels move
        // 2 per pixel. With Shift a pixel adds one accumulator unit, so a value takes
        // dragResolution pixels.
        delta = (mods & kShift) ? static_cast<float>(dx)
                                : span * static_cast<float>(dx) * m_mRec.dragResolution / W * ratio;
        divisor = m_mRec.dragResolution;
    } else if (m_iPressMode == 2) {
        if (m_bEditing) {
            m_pEngine->MouseMove(mouse, x - m_mRec.displayX, y - m_mRec.displayY, mods);
            return true;
        }
        const int dy = m_mLast.y - y;
        if (dy == 0) return true;
        const float ratio = GetMouseDeltaRatio();
        delta = (mods & kShift) ? static_cast<float>(dy) * m_mRec.fineDisplayRate
                                : static_cast<float>(dy) * m_mRec.dragResolution * ratio;
        divisor = m_mRec.displayScale * m_mRec.dragResolution;
    } else {
        return true;
    }
    // Carries the fraction between moves, so slow drags of less than a value per event still add
    // up.
    m_fAccumulator += delta;
    int n = m_iLastReported;
    if (divisor != 0.0f) {
        const float lo = static_cast<float>(GetMinIntValue());
        const float hi = std::max(lo, static_cast<float>(GetMaxIntValue()));
        // Only the result is limited: the accumulator keeps what went past the end, and the drag
        // must come back by that much before the value leaves the limit.
        n = static_cast<int>(std::clamp(std::trunc(m_fAccumulator / divisor), lo, hi));
    }
    if (n != m_iLastReported && m_pListener) m_pListener->OnWynCtrlIntValueChanged(this, n);
    m_mLast = {x, y};
    // The drag goes on from the wanted value, not the stored one, so a listener that refuses a
    // value does not disturb it.
    m_iLastReported = n;
    return true;
}

bool CPaxCtrlValueBar::OnWynMouseLButtonUp(CWynMouse*, int x, int y, int mods) {
    if (m_pListener && m_pListener->OnWynCtrlMouseLButtonUp(this, x, y, mods)) return true;
    ReleaseMouse();
    return true;
}

// Sends the end of the edit that the press began. A listener answering true leaves the press mode
// as it is, but moves change nothing without the capture.
void CPaxCtrlValueBar::OnWynMouseLostCapture(CWynMouse*) {
    if (m_pListener) m_pListener->OnWynCtrlEndEdit(this);
    if (m_pListener && m_pListener->OnWynCtrlMouseLostCapture(this)) return;
    m_iPressMode = 0;
}

bool CPaxCtrlValueBar::OnWynMouseRButtonDown(CWynMouse*, int x, int y, int mods) {
    if (m_pListener) m_pListener->OnWynCtrlMouseRButtonDown(this, x, y, mods);
    return true;
}

bool CPaxCtrlValueBar::OnWynMouseLButtonDoubleClick(CWynMouse*, int x, int y, int mods) {
    if (InBar(x, y)) {
        UpdateLastTime();
        PressBar(x, y);
        return true;
    }
    if (!InDisplay(x, y)) return false;
    if (m_pListener) m_pListener->OnWynCtrlMouseLButtonDoubleClick(this, x, y, mods);
    // The focus is settled before entry opens, as losing it closes entry through OnKeyLostFocus.
    if (!(IsFocused() && GetFocusPart() == kDisplayPart)) SetFocus(kDisplayPart);
    char text[33];
    std::snprintf(text, sizeof text, "%d", GetIntValue());
    EnterEdit(text);
    return true;
}

bool CPaxCtrlValueBar::OnKeyDown(int key, int, int mods) {
    if (HasCapture()) return false;
    if (m_bEditing) {
        // Characters are left to OnKeyChar; control codes, arrows and Delete (127) go to the
        // engine.
        if (key >= 32 && key != 127) return false;
        return m_pEngine->KeyDown(key, mods);
    }
    int n = GetIntValue();
    // 29 and 30 are right and up, 28 and 31 left and down, the same codes CPaxCtrlList uses.
    if (key == 29 || key == 30)
        n += 1;
    else if (key == 28 || key == 31)
        n -= 1;
    else
        return false;
    // At a limit the clamp gives back the current value, and Report then sends nothing.
    Report(ClampIntValue(n));
    return true;
}

void CPaxCtrlValueBar::OnWynEditTextEngineReturn(CWynEditTextEngine*) {
    // A copy: the listener may set this bar's text while it reads it.
    const char* t = m_pEngine->GetTextPtr();
    std::string text = t ? t : "";
    // Sent before LeaveEdit, so IsEditing is still true while the listener reads the text.
    if (m_pListener) m_pListener->OnWynCtrlPtrValueChanged(this, text.data());
    LeaveEdit();
}
