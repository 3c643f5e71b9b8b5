/*
 * Turns a value range and page size into thumb geometry, and mouse input into requests for a new
 * value. RecalcStatus derives the pixel sizes that drawing, hit testing and both value/position
 * conversions share, so it must run after a change of range or size. A press picks an area, then
 * mouse moves drag the thumb or OnIdle repeats the step until the capture is lost. ChangeValue
 * does not store anything: the thumb moves only once SetIntValue is called with the new value.
 */
#include "toolkit/CWynCtrlScrollBar.h"

#include <algorithm>

#include "toolkit/CWynBmp.h"
#include "toolkit/CWynDrawContext.h"

namespace {
// Both are in the unit of OnIdle's argument: the wait before the first repeat, then the gap
// between repeats.
constexpr int kFirstDelay = 500;
constexpr int kRepeat = 30;
}  // namespace

CWynCtrlScrollBar::CWynCtrlScrollBar()
    : m_iBackX(0), m_iBackY(0), m_pBack(nullptr), m_pArrows(nullptr), m_bVertical(false),
      m_uThumbColor(0), m_iPage(0), m_iInsetLeft(0), m_iInsetTop(0), m_iInsetRight(0),
      m_iInsetBottom(0), m_iPressMode(kNone), m_iCount(1), m_iTrackLength(1), m_iThumbLength(1),
      m_iThickness(0), m_iTravel(1), m_iLastCoord(0), m_iThumbDragPos(0),
      m_iRepeatCountdown(kFirstDelay), m_iSwitchSize(0) {}

CWynCtrlScrollBar::~CWynCtrlScrollBar() {
    if (IsCreated()) CWynControl::Destroy();
}

bool CWynCtrlScrollBar::Create(const tagWynCtrlScrollBarParam* r, int id, int subId) {
    if (!r || !r->arrows) return false;
    m_iBackX = r->backX;
    m_iBackY = r->backY;
    m_pBack = r->back;
    m_pArrows = r->arrows;
    m_bVertical = r->vertical != 0;
    m_uThumbColor = r->thumbColor;
    m_iPage = r->page;
    m_iInsetLeft = r->insetLeft;
    m_iInsetTop = r->insetTop;
    m_iInsetRight = r->insetRight;
    m_iInsetBottom = r->insetBottom;
    // The arrow bitmap stacks four frames vertically, so one switch is a quarter of its height but
    // its full width.
    m_iSwitchSize = m_bVertical ? m_pArrows->GetHeight() / 4 : m_pArrows->GetWidth();
    m_iMin = r->minValue;
    m_iMax = r->maxValue;
    m_iValue = r->minValue;
    SetCreated({r->x, r->y, r->x + r->width, r->y + r->height}, id, subId);
    SetDirty(true);
    // Comes last because it reads the control's size, the insets, the switch size and the range
    // set above.
    RecalcStatus(true);
    return true;
}

void CWynCtrlScrollBar::Destroy() {
    m_iPressMode = kNone;
    CWynControl::Destroy();
}

int CWynCtrlScrollBar::SetIntValue(int v, bool redraw) { return StoreIntValue(v, redraw); }

void CWynCtrlScrollBar::SetMinIntValue(int v, bool redraw) {
    m_iMin = v;
    RecalcStatus(redraw);
}

void CWynCtrlScrollBar::SetMaxIntValue(int v, bool redraw) {
    m_iMax = v;
    RecalcStatus(redraw);
}

// Values are first visible positions, so the whole content is count + page - 1 long. With values 0
// to 90, page 10 and a track of 200, that is 100, the thumb is 200 * 10 / 100 = 20 and the travel
// 180. The thumb is at least 10 long unless the track is shorter. Products are taken in 64 bits so
// that large ranges do not overflow.
void CWynCtrlScrollBar::RecalcStatus(bool redraw) {
    const int count = m_iMax - m_iMin + 1;
    const int length = m_bVertical ? GetHeight() : GetWidth();
    const int across = m_bVertical ? GetWidth() : GetHeight();
    const int track = m_bVertical ? length - m_iInsetTop - m_iInsetBottom - 2 * m_iSwitchSize
                                  : length - m_iInsetLeft - m_iInsetRight - 2 * m_iSwitchSize;
    m_iThickness = m_bVertical ? across - m_iInsetLeft - m_iInsetRight
                               : across - m_iInsetTop - m_iInsetBottom;
    // A divisor below 1 (no values, or one value with no page) has nothing to
    // scroll: the thumb fills the track.
    const int64_t divisor = static_cast<int64_t>(count) + m_iPage - 1;
    int thumb = track;
    if (count != 0 && divisor > 0)
        thumb = static_cast<int>(std::min<int64_t>(
            track, std::max<int64_t>(10, static_cast<int64_t>(track) * m_iPage / divisor)));
    const int travel = track - thumb;
    const bool changed = count != m_iCount || track != m_iTrackLength || thumb != m_iThumbLength ||
                         travel != m_iTravel;
    m_iCount = count;
    m_iTrackLength = track;
    m_iThumbLength = thumb;
    m_iTravel = travel;
    if (changed && redraw) SetDirty(true);
}

// Gives the thumb's start as an offset from the bar's own start. With travel 180, 91 values from
// 0, a switch of 16 and no inset, value 45 gives 180 * 45 / 90 + 16 = 106. The early return keeps
// the divisor above zero.
int CWynCtrlScrollBar::ValueToPosition(int v) const {
    if (m_iCount < 2) return 0;
    const int64_t d = static_cast<int64_t>(ClampIntValue(v)) - m_iMin;
    return static_cast<int>(static_cast<int64_t>(m_iTravel) * d / (m_iCount - 1)) + m_iSwitchSize + Leading();
}

int CWynCtrlScrollBar::PositionToValue(int p) const {
    if (m_iTravel < 1) return 0;
    // The clamp makes positions beyond either end give the first or last value; the travel check
    // above keeps its bounds in order and the divisor positive.
    const int64_t d = std::clamp(p - (m_iSwitchSize + Leading()), 0, m_iTravel);
    return m_iMin + static_cast<int>(static_cast<int64_t>(m_iCount - 1) * d / m_iTravel);
}

// The switches are tested first, then the thumb. Coordinates outside the bar count as page areas,
// before or after, which matters while a held pointer has left the bar.
int CWynCtrlScrollBar::GetMouseDownArea(int c) const {
    const int L = m_bVertical ? GetHeight() : GetWidth();
    if (c >= 0 && c < m_iSwitchSize) return kDecrement;
    if (c >= L - m_iSwitchSize && c < L) return kIncrement;
    const int p = ValueToPosition(GetIntValue());
    if (c < p) return kPageBefore;
    if (c < p + m_iThumbLength) return kThumb;
    return kPageAfter;
}

bool CWynCtrlScrollBar::ChangeValue(int v) {
    v = ClampIntValue(v);
    // Clamping comes first, so a step past either end equals the current value and sends no event.
    if (v == GetIntValue()) return false;
    if (m_pListener) m_pListener->OnWynCtrlIntValueChanged(this, v);
    return true;
}

void CWynCtrlScrollBar::Draw(CWynDrawContext* ctx) {
    if (!ctx || !IsShown()) return;
    const int l = m_rRect.left, t = m_rRect.top, w = GetWidth(), h = GetHeight();
    ctx->ClearRect(static_cast<float>(l), static_cast<float>(t), static_cast<float>(w),
                   static_cast<float>(h));
    if (m_pBack) ctx->CopyBmp(l, t, w, h, m_pBack, m_iBackX, m_iBackY);
    const bool scroll = CanScroll();
    const uint32_t saved = ctx->GetBrushColor();
    // When nothing can scroll, the colour's top byte is halved and the rest kept: 0xFF102030
    // becomes 0x7F102030.
    ctx->SetBrushColor(scroll ? m_uThumbColor
                              : (((m_uThumbColor >> 1) & 0x7F000000) | (m_uThumbColor & 0x00FFFFFF)));
    // A bar that cannot scroll, including a disabled one, shows its thumb at the track's start
    // whatever the value.
    const int pos = scroll ? ValueToPosition(GetIntValue()) : Leading() + m_iSwitchSize;
    if (m_bVertical)
        ctx->FillRect(l + m_iInsetLeft, t + pos, m_iThickness, m_iThumbLength);
    else
        ctx->FillRect(l + pos, t + m_iInsetTop, m_iThumbLength, m_iThickness);
    ctx->SetBrushColor(saved);
    const float alpha = scroll ? 1.0f : 0.5f;
    const int fw = m_pArrows->GetWidth(), fh = m_pArrows->GetHeight() / 4;
    ctx->CopyBmpAlpha(l, t, fw, fh, m_pArrows, alpha, 0, (m_iPressMode == kDecrement ? 1 : 0) * fh);
    const int ix = m_bVertical ? l : m_rRect.right - fw;
    const int iy = m_bVertical ? m_rRect.bottom - fh : t;
    ctx->CopyBmpAlpha(ix, iy, fw, fh, m_pArrows, alpha, 0, (m_iPressMode == kIncrement ? 3 : 2) * fh);
    if (IsFocused()) DrawFocus(ctx);
}

void CWynCtrlScrollBar::Press(int x, int y) {
    // The mouse is captured even when there is nothing to scroll; the press mode then stays kNone,
    // so moves and idle calls do nothing.
    CaptureMouse();
    if (!CanScroll()) {
        m_iPressMode = kNone;
        return;
    }
    const int c = m_bVertical ? y : x;
    const int area = GetMouseDownArea(c);
    m_iPressMode = area;
    m_iRepeatCountdown = kFirstDelay;
    switch (area) {
        case kThumb:
            // A countdown of 0 switches auto-repeat off, since OnIdle acts only on a positive one.
            m_iRepeatCountdown = 0;
            m_iLastCoord = c;
            m_iThumbDragPos = ValueToPosition(GetIntValue());
            break;
        case kIncrement:
            // The redraw shows the pressed arrow even if the value is already at its limit.
            SetDirty(true);
            ChangeValue(GetIntValue() + 1);
            break;
        case kDecrement:
            SetDirty(true);
            ChangeValue(GetIntValue() - 1);
            break;
        case kPageBefore:
            ChangeValue(GetIntValue() - m_iPage);
            m_iLastCoord = c;
            break;
        default:
            ChangeValue(GetIntValue() + m_iPage);
            m_iLastCoord = c;
            break;
    }
}

bool CWynCtrlScrollBar::OnWynMouseLButtonDown(CWynMouse*, int x, int y, int mods) {
    if (m_pListener && m_pListener->OnWynCtrlMouseLButtonDown(this, x, y, mods)) return true;
    Press(x, y);
    return true;
}

bool CWynCtrlScrollBar::OnWynMouseLButtonDoubleClick(CWynMouse*, int x, int y, int mods) {
    if (m_pListener && m_pListener->OnWynCtrlMouseLButtonDoubleClick(this, x, y, mods)) return true;
    Press(x, y);
    return true;
}

bool CWynCtrlScrollBar::OnWynMouseMove(CWynMouse*, int x, int y, int mods) {
    if (m_pListener && m_pListener->OnWynCtrlMouseMove(this, x, y, mods)) return true;
    const int c = m_bVertical ? y : x;
    if (m_iPressMode == kThumb) {
        // The drag position gathers raw movement and is not clamped, so a pointer that overshot
        // the end must come back the same distance before the thumb follows.
        m_iThumbDragPos += c - m_iLastCoord;
        ChangeValue(PositionToValue(m_iThumbDragPos));
        m_iLastCoord = c;
    } else if (m_iPressMode == kPageBefore || m_iPressMode == kPageAfter) {
        m_iLastCoord = c;
    }
    return true;
}

void CWynCtrlScrollBar::OnIdle(int ms) {
    if (m_iPressMode != kNone && m_iRepeatCountdown > 0) {
        m_iRepeatCountdown -= ms;
        if (m_iRepeatCountdown < 1) {
            // Lateness is carried over: 10 left and 25 elapsed gives -15, so the next step is due
            // in 15. After a longer stall the countdown restarts at 30, and one call makes at most
            // one step.
            m_iRepeatCountdown += kRepeat;
            if (m_iRepeatCountdown < 1) m_iRepeatCountdown = kRepeat;
            switch (m_iPressMode) {
                case kIncrement: ChangeValue(GetIntValue() + 1); break;
                case kDecrement: ChangeValue(GetIntValue() - 1); break;
                case kPageBefore:
                    // Paging pauses once the thumb reaches the pointer, and resumes if the pointer
                    // moves further along, because the press mode is kept.
                    if (GetMouseDownArea(m_iLastCoord) == kPageBefore) ChangeValue(GetIntValue() - m_iPage);
                    break;
                case kPageAfter:
                    if (GetMouseDownArea(m_iLastCoord) == kPageAfter) ChangeValue(GetIntValue() + m_iPage);
                    break;
                default: break;
            }
        }
    }
    CWynControl::OnIdle(ms);
}

bool CWynCtrlScrollBar::OnWynMouseLButtonUp(CWynMouse*, int x, int y, int mods) {
    if (m_pListener && m_pListener->OnWynCtrlMouseLButtonUp(this, x, y, mods)) return true;
    ReleaseMouse();
    return true;
}

void CWynCtrlScrollBar::OnWynMouseLostCapture(CWynMouse*) {
    if (m_pListener && m_pListener->OnWynCtrlMouseLostCapture(this)) return;
    // The press ends here rather than in the button-up handler, so a capture lost midway also
    // stops the repeat and restores the arrow.
    m_iPressMode = kNone;
    SetDirty(true);
}
