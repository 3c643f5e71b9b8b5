/*
 * Draws a dial with a lit arc, a modulation band and a text field, and turns drags, keys and typed
 * text into wanted values for the listener. Input handlers do not store the value themselves: they
 * report it, and the picture follows once SetIntValue or SetPtrValue is called. A press records
 * the mode and starting value, moves work from that state while the mouse is captured, and losing
 * the capture ends the gesture. While text is being edited, mouse and keys go to the edit engine
 * instead.
 */
#include "editor/controls/CPaxCtrlKnob.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "toolkit/CWynBmp.h"
#include "toolkit/CWynDrawContext.h"
#include "toolkit/CWynEditTextEngine.h"

namespace {
constexpr int kShift = 1;
constexpr uint32_t kSelectionColor = 0x7F7F7FFF;
constexpr uint32_t kCursorColor = 0xFFFFFFFF;
}  // namespace

CPaxCtrlKnob::CPaxCtrlKnob()
    : m_iOrigin(0), m_fDragRate(0), m_fFineDragRate(0), m_iKeyStep(10), m_fCenterX(0),
      m_fCenterY(0), m_fRadius(0), m_fStartAngle(0), m_fEndAngle(0), m_fArcMargin(0),
      m_uUnlitColor(0xFF000000), m_uModBandColor(0x7FFF0000), m_uModMarkerColor(0xFFFF0000),
      m_pMeter(nullptr), m_iMeterX(0), m_iMeterY(0), m_iMeterWidth(0), m_iMeterHeight(0),
      m_iCharWidth(1), m_iCharHeight(1), m_pFont(nullptr), m_iTextX(0), m_iTextY(0),
      m_iCharCount(0), m_pCover(nullptr), m_iModValue(0), m_pValueText(nullptr),
      m_iDragValue(0), m_fDragAccumulator(0),
      m_mLast{0, 0}, m_iPressMode(0), m_uVeilColor(0x7F000000) {}

CPaxCtrlKnob::~CPaxCtrlKnob() {
    if (IsCreated()) CWynControl::Destroy();
    delete[] m_pValueText;
}

bool CPaxCtrlKnob::CreateEx(const tagPaxCtrlKnobParamEx* r, int id, int subId) {
    if (!r || !r->cover) return false;
    SetMinIntValue(r->minValue, true);
    SetMaxIntValue(r->maxValue, true);
    m_iOrigin = r->origin;
    m_fDragRate = r->dragRate;
    m_fFineDragRate = r->fineDragRate;
    m_iKeyStep = r->keyStep;
    m_fCenterX = r->centerX;
    m_fCenterY = r->centerY;
    m_fRadius = r->radius;
    m_fStartAngle = r->startAngle;
    m_fEndAngle = r->endAngle;
    m_fArcMargin = r->arcMargin;
    m_uUnlitColor = r->unlitColor;
    m_uModBandColor = r->modBandColor;
    m_uModMarkerColor = r->modMarkerColor;
    m_pMeter = r->meter;
    m_iMeterX = r->meterX;
    m_iMeterY = r->meterY;
    // Without a meter bitmap the size stays 0, so InMeter matches no point and the dial cannot be
    // dragged.
    m_iMeterWidth = m_pMeter ? m_pMeter->GetWidth() : 0;
    m_iMeterHeight = m_pMeter ? m_pMeter->GetHeight() : 0;
    m_iCharWidth = r->charWidth;
    m_iCharHeight = r->charHeight;
    m_pFont = r->font;
    m_iTextX = r->textX;
    m_iTextY = r->textY;
    m_iCharCount = r->charCount;
    m_pCover = r->cover;
    m_iModValue = 0;
    // Frees the buffer of an earlier CreateEx before the new character count decides on its size.
    delete[] m_pValueText;
    m_pValueText = nullptr;
    if (m_pFont && m_iCharCount > 0) {
        // One extra char for the terminator, and zeroed, so Draw has an empty string until
        // SetPtrValue is called.
        m_pValueText = new char[m_iCharCount + 1]();
        if (!m_iCharWidth) m_iCharWidth = m_pFont->GetWidth();
        // The font stacks 128 glyphs vertically, one per character code, so a bitmap 1280 pixels
        // high has cells 10 high.
        if (!m_iCharHeight) m_iCharHeight = m_pFont->GetHeight() / 128;
    }
    m_pEngine->SetDrawParameters(m_pFont, kSelectionColor, kCursorColor, m_iCharWidth,
                                 m_iCharHeight, m_iCharCount);
    const int w = r->width ? r->width : m_pCover->GetWidth();
    const int h = r->height ? r->height : m_pCover->GetHeight();
    SetCreated({r->x, r->y, r->x + w, r->y + h}, id, subId);
    SetDirty(true);
    return true;
}

void CPaxCtrlKnob::Destroy() {
    delete[] m_pValueText;
    // Nulled because the destructor deletes this pointer again, and because SetPtrValue takes null
    // to mean there is no text field.
    m_pValueText = nullptr;
    CWynControl::Destroy();
}

int CPaxCtrlKnob::SetIntValue(int v, bool redraw) { return StoreIntValue(v, redraw); }

void CPaxCtrlKnob::SetModValue(int v, bool redraw) {
    // Clamped before the comparison, so an out-of-range value that ends at the current limit
    // causes no redraw.
    v = ClampIntValue(v);
    if (v == m_iModValue) return;
    m_iModValue = v;
    if (redraw) SetDirty(true);
}

void CPaxCtrlKnob::SetPtrValue(const void* text, bool redraw) {
    if (!m_pValueText) return;
    const char* s = text ? static_cast<const char*>(text) : "";
    std::strncpy(m_pValueText, s, static_cast<size_t>(m_iCharCount));
    // strncpy writes no terminator when the text fills all m_iCharCount characters, so it is set
    // here.
    m_pValueText[m_iCharCount] = 0;
    // An open edit is overwritten too, so a value set from outside replaces what the user has
    // typed so far.
    if (m_bEditing) m_pEngine->SetText(m_pValueText);
    if (redraw) SetDirty(true);
}

void CPaxCtrlKnob::SetBackBmp(CWynBmp* bmp, bool redraw) {
    m_pCover = bmp;
    SetDirty(redraw);
}

float CPaxCtrlKnob::ValueToAngle(float n) const {
    // Both ends become float before the subtraction, so a very wide range cannot overflow an int.
    const float span = static_cast<float>(GetMaxIntValue()) - static_cast<float>(GetMinIntValue());
    if (span == 0.0f) return m_fStartAngle;
    // Linear between the two angles, which normally fall as the value rises. With 225 to -45
    // degrees over 0..90, each value is 3 degrees and 30 lies at 135.
    return m_fStartAngle + (m_fEndAngle - m_fStartAngle) * (n - static_cast<float>(GetMinIntValue())) / span;
}

// Gives the arc between the origin and the value, with *lo the larger angle, at the low-value end.
// Returns false, leaving both outputs untouched, when the range is empty.
bool CPaxCtrlKnob::LitArc(float* lo, float* hi) const {
    if (GetMaxIntValue() == GetMinIntValue()) return false;
    const int v = GetIntValue();
    float a = ValueToAngle(static_cast<float>(std::min(v, m_iOrigin)));
    float b = ValueToAngle(static_cast<float>(std::max(v, m_iOrigin)));
    // With a margin of 1 and value equal to origin at 135 degrees, a - b is 0, so the arc is
    // widened to 136..134.
    if (a - b < 2.0f * m_fArcMargin) {
        // Always a sliver lit, so the value can be read at the origin.
        const float mid = (a + b) * 0.5f;
        a = mid + m_fArcMargin;
        b = mid - m_fArcMargin;
    }
    *lo = a;
    *hi = b;
    return true;
}

// Takes control-local coordinates, as the mouse handlers do; Draw adds the control's left and top
// to the same offsets.
bool CPaxCtrlKnob::InMeter(int x, int y) const {
    return x >= m_iMeterX && x < m_iMeterX + m_iMeterWidth && y >= m_iMeterY &&
           y < m_iMeterY + m_iMeterHeight;
}

bool CPaxCtrlKnob::InText(int x, int y) const {
    return x >= m_iTextX && x < m_iTextX + m_iCharWidth * m_iCharCount && y >= m_iTextY &&
           y < m_iTextY + m_iCharHeight;
}

void CPaxCtrlKnob::FillVeil(CWynDrawContext* ctx, int x, int y, int w, int h) {
    const uint32_t saved = ctx->GetBrushColor();
    ctx->SetBrushColor(m_uVeilColor);
    ctx->FillRect(x, y, w, h);
    ctx->SetBrushColor(saved);
}

void CPaxCtrlKnob::DrawBack(CWynDrawContext* ctx) {
    if (m_pUnderlay)
        ctx->CopyBmp(m_rRect.left, m_rRect.top, GetWidth(), GetHeight(), m_pUnderlay, m_iUnderlayX, m_iUnderlayY);
}

// Paints in layers: the lit meter, the unlit colour masking part of it, the modulation arcs, the
// veil when disabled, the cover, and last the text. Changing the order would let one layer hide
// another.
void CPaxCtrlKnob::Draw(CWynDrawContext* ctx) {
    if (!ctx || !IsShown()) return;
    const int l = m_rRect.left, t = m_rRect.top, w = GetWidth(), h = GetHeight();
    const uint32_t savedBrush = ctx->GetBrushColor();
    ctx->ClearRect(static_cast<float>(l), static_cast<float>(t), static_cast<float>(w),
                   static_cast<float>(h));
    DrawBack(ctx);
    if (m_pMeter) {
        ctx->CopyBmp(l + m_iMeterX, t + m_iMeterY, w, h, m_pMeter, 0, 0);
    } else {
        ctx->SetBrushColor(m_uUnlitColor);
        ctx->FillRect(l, t, w, h);
    }
    float lo = 0, hi = 0;
    if (LitArc(&lo, &hi)) {
        // Paint the unlit colour over the dial outside [hi, lo].
        const float cx = static_cast<float>(l) + m_fCenterX + 0.5f;
        const float cy = static_cast<float>(t) + m_fCenterY + 0.5f;
        ctx->SetBrushColor(m_uUnlitColor);
        // The two sweeps run from the start angle to the lit arc and from the lit arc to the end
        // angle, so the meter bitmap stays visible only between them.
        ctx->FillArc(cx, cy, m_fRadius, m_fStartAngle, m_fStartAngle - lo);
        ctx->FillArc(cx, cy, m_fRadius, hi, hi - m_fEndAngle);
    }
    const int v = GetIntValue(), m = m_iModValue;
    // The band joins value and modulation. Over 0..90 from 225 to -45 degrees, with origin 0,
    // margin 1, value 30 and modulation 60, it runs from 135 - 1 = 134 to A(61) - 1 = 41, a sweep
    // of 93. The marker covers only the modulation's own step, from 46 to 41.
    if (m != v && GetMaxIntValue() > GetMinIntValue()) {
        const float cx = static_cast<float>(l) + m_fCenterX;
        const float cy = static_cast<float>(t) + m_fCenterY;
        const float g = m_fArcMargin;
        const auto A = [this](int n) { return ValueToAngle(static_cast<float>(n)); };
        float from, to;
        if (m < v) {
            from = A(m) + g;
            to = v > m_iOrigin ? A(v + 1) - g : A(v) + g;
        } else {
            from = v > m_iOrigin ? A(v) - g : A(v) + g;
            to = A(m + 1) - g;
        }
        // Neighbouring values can leave the band thinner than two margins, or even reversed, so it
        // is widened around its middle.
        if (from - to < 2.0f * g) {
            const float mid = (from + to) * 0.5f;
            from = mid + g;
            to = mid - g;
        }
        ctx->SetBrushColor(m_uModBandColor);
        ctx->FillArc(cx, cy, m_fRadius, from, from - to);
        const float mf = A(m) + g, mt = A(m + 1) - g;
        ctx->SetBrushColor(m_uModMarkerColor);
        ctx->FillArc(cx, cy, m_fRadius, mf, mf - mt);
    }
    // Veiled before the cover is copied, so the cover itself is not dimmed.
    if (!IsEnabled()) FillVeil(ctx, l, t, w, h);
    ctx->CopyBmp(l, t, w, h, m_pCover, 0, 0);
    if (m_pFont && m_iCharCount > 0) {
        const int x = l + m_iTextX, y = t + m_iTextY;
        if (!m_bEditing)
            ctx->DrawBmpText(x, y, m_pValueText, m_iCharCount, m_pFont, m_iCharWidth, m_iCharHeight);
        else
            DrawEditText(ctx, x, y);
        // The text is drawn after the first veil and needs one of its own.
        if (!IsEnabled()) FillVeil(ctx, x, y, m_iCharCount * m_iCharWidth, m_iCharHeight);
    }
    ctx->SetBrushColor(savedBrush);
    if (IsFocused()) DrawFocus(ctx);
}

void CPaxCtrlKnob::DrawEditText(CWynDrawContext* ctx, int x, int y) {
    const bool isSigned = GetMinIntValue() < 0;
    const int cells = m_iCharCount * m_iCharWidth;
    // One pixel more than the cells, so the cursor still shows behind the last character: 4 cells
    // of 8 give 33, and a cursor at 32 passes the test below.
    const int W = cells + 1;
    if (m_pEngine->IsSelected()) {
        ctx->SetBrushColor(kSelectionColor);
        if (isSigned)
            ctx->FillRect(x, y - 1, std::min(cells, W) + 1, m_iCharHeight + 1);
        else
            ctx->FillRect(x - 2, y - 1, std::min(cells, W) + 2, m_iCharHeight + 1);
    }
    const char* text = m_pEngine->GetTextPtr();
    int remaining = W;
    for (int i = 0; text && text[i] && remaining > 0; ++i) {
        // Stops when less than half a cell is left. The spare pixel of W therefore never starts
        // another glyph in cells wider than 2.
        if (remaining * 2 < m_iCharWidth) break;
        int glyph = static_cast<unsigned char>(text[i]) & 0x7F;
        // A knob with negative values uses the font's own sign glyphs, codes 2 and 4, in place of
        // ASCII plus and minus.
        if (isSigned && glyph == '+') glyph = 2;
        if (isSigned && glyph == '-') glyph = 4;
        ctx->CopyBmp(x + i * m_iCharWidth, y, std::min(m_iCharWidth, remaining), m_iCharHeight,
                     m_pFont, 0, glyph * m_iCharHeight);
        remaining -= m_iCharWidth;
    }
    const int cursorX = m_pEngine->GetCursorPosition() * m_iCharWidth;
    if (!m_pEngine->IsSelected() && m_pEngine->IsCursorVisible() && cursorX < W) {
        const uint32_t pen = ctx->GetPenColor();
        ctx->SetPenColor(kCursorColor);
        ctx->SetPenWidth(1.0f);
        ctx->MoveTo(x + cursorX, y);
        ctx->LineTo(x + cursorX, y + m_iCharHeight - 1);
        ctx->SetPenColor(pen);
    }
}

void CPaxCtrlKnob::DrawFocus(CWynDrawContext* ctx) {
    if (!ctx || GetFocusColor() == 0 || !IsCreated() || !IsShown()) return;
    const int l = m_rRect.left, t = m_rRect.top;
    // Part 1 is the text field, which gets its own marks; any other part marks the whole control.
    if (GetFocusPart() == 1)
        DrawCornerMarks(ctx, l + m_iTextX - 2, t + m_iTextY - 2,
                        l + m_iTextX + m_iCharCount * m_iCharWidth, t + m_iTextY + m_iCharHeight);
    else
        DrawCornerMarks(ctx, l, t, m_rRect.right - 1, m_rRect.bottom - 1);
}

void CPaxCtrlKnob::OnIdle(int ms) {
    if (m_bEditing) m_pEngine->Idle(ms);
    CWynControl::OnIdle(ms);
}

bool CPaxCtrlKnob::OnWynMouseLButtonDown(CWynMouse* mouse, int x, int y, int mods) {
    const bool inMeter = InMeter(x, y), inText = InText(x, y);
    // Off the dial and the text only the owner may want the click (a page
    // makes its track current there); the knob itself does not take it.
    if (!inMeter && !inText) return m_pListener && m_pListener->OnWynCtrlMouseLButtonDown(this, x, y, mods);
    // A listener that takes the click ends it here, before any edit is announced or the mouse
    // captured.
    if (m_pListener && m_pListener->OnWynCtrlMouseLButtonDown(this, x, y, mods)) return true;
    if (m_pListener) m_pListener->OnWynCtrlBeginEdit(this);
    m_iPressMode = inMeter ? 1 : 2;
    UpdateLastTime();
    if (m_bEditing) {
        if (inText) {
            m_pEngine->MouseLButtonDown(mouse, x - m_iTextX, y - m_iTextY, mods);
            CaptureMouse();
            return true;
        }
        // A press on the dial closes the open text edit and then carries on as an ordinary drag.
        LeaveEdit();
    }
    m_iDragValue = GetIntValue();
    // The drag counts in fractions from the current value, so slow movement adds up instead of
    // being lost to rounding.
    m_fDragAccumulator = static_cast<float>(m_iDragValue);
    m_mLast = {x, y};
    CaptureMouse();
    if (IsFocusSetOnClick())
        SetFocus(0);
    else
        ReleaseFocus(nullptr);  // a click here ends typing elsewhere
    return true;
}

bool CPaxCtrlKnob::OnWynMouseMove(CWynMouse* mouse, int x, int y, int mods) {
    if (m_pListener && (InMeter(x, y) || InText(x, y)))
        m_pListener->OnWynCtrlMouseMove(this, x, y, mods);
    // Moves without a press that began on the dial or the text are consumed but change nothing.
    if ((m_iPressMode != 1 && m_iPressMode != 2) || !HasCapture()) return true;
    if (m_bEditing) {
        m_pEngine->MouseMove(mouse, x - m_iTextX, y - m_iTextY, mods);
        return true;
    }
    // Screen y grows downwards, so dragging up gives a positive dy and raises the value.
    const int dy = m_mLast.y - y;
    if (dy != 0) {
        const float rate = (mods & kShift) ? m_fFineDragRate : m_fDragRate;
        // At a rate of 0.5 and a ratio of 1, starting from 64, one pixel up gives 64.5 and reports
        // nothing; the second gives 65 and reports it.
        m_fDragAccumulator += rate * GetMouseDeltaRatio() * static_cast<float>(dy);
        // The accumulator runs on past the ends, so coming back first unwinds.
        const float t = std::trunc(m_fDragAccumulator);
        const float lo = static_cast<float>(GetMinIntValue()), hi = static_cast<float>(GetMaxIntValue());
        // Clamped as a float, since converting a float beyond int's range is undefined. Ordering
        // the two limits first keeps std::clamp valid when the minimum is above the maximum.
        const int n = static_cast<int>(std::clamp(t, std::min(lo, hi), std::max(lo, hi)));
        if (n != m_iDragValue) {
            // Remembers the last value reported, so a listener hears of a value once even if it
            // refuses to set it.
            m_iDragValue = n;
            if (m_pListener) m_pListener->OnWynCtrlIntValueChanged(this, n);
        }
    }
    // Updated on each drag move, so dy is the step since the previous event and switching between
    // normal and fine rate causes no jump.
    m_mLast = {x, y};
    return true;
}

bool CPaxCtrlKnob::OnWynMouseLButtonUp(CWynMouse*, int, int, int) {
    ReleaseMouse();
    return true;
}

// The end of a gesture is handled here rather than in the button-up handler, so a capture lost in
// another way also resets the press mode and tells the listener.
void CPaxCtrlKnob::OnWynMouseLostCapture(CWynMouse* mouse) {
    if (!m_bEditing) {
        if (m_pListener) m_pListener->OnWynCtrlEndEdit(this);
    } else {
        m_pEngine->MouseLostCapture(mouse);
    }
    m_iPressMode = 0;
    if (m_pListener) m_pListener->OnWynCtrlMouseLostCapture(this);
}

bool CPaxCtrlKnob::OnWynMouseRButtonDown(CWynMouse*, int x, int y, int mods) {
    if (m_pListener) m_pListener->OnWynCtrlMouseRButtonDown(this, x, y, mods);
    return true;
}

bool CPaxCtrlKnob::OnWynMouseLButtonDoubleClick(CWynMouse*, int x, int y, int mods) {
    // The listener is asked first and can use the double click for itself, in which case no edit
    // opens.
    if (m_pListener && m_pListener->OnWynCtrlMouseLButtonDoubleClick(this, x, y, mods)) return true;
    EnterEdit(m_pValueText);
    m_pEngine->SetSelection(0, m_pEngine->GetLength());
    SetDirty(true);
    return true;
}

bool CPaxCtrlKnob::OnKeyDown(int key, int, int mods) {
    // Keys are refused during a drag, so they cannot change the value underneath the accumulator.
    if (HasCapture()) return false;
    if (m_bEditing) {
        if (key >= 32 && key != 127) return false;  // typed characters come as OnKeyChar
        return m_pEngine->KeyDown(key, mods);
    }
    int n = GetIntValue();
    if (key == 29 || key == 30)
        n += m_iKeyStep;
    else if (key == 28 || key == 31)
        n -= m_iKeyStep;
    else
        return false;
    // With a maximum of 127 and a step of 10, a key at 120 wants 130 and reports 127. At 127
    // nothing is reported, yet the key still counts as handled.
    n = ClampIntValue(n);
    if (n != GetIntValue() && m_pListener) m_pListener->OnWynCtrlIntValueChanged(this, n);
    return true;
}

void CPaxCtrlKnob::EnterEdit(const char* text) {
    // Focus moves to the text part before the edit opens, and is left alone if it is already
    // there.
    if (GetFocusPart() != 1) SetFocus(1);
    OpenEdit(text, false);
}

void CPaxCtrlKnob::OnWynEditTextEngineReturn(CWynEditTextEngine*) {
    // The pages write signs with glyph codes 2 and 4.
    const char* t = m_pEngine->GetTextPtr();
    // A copy, so the sign can be rewritten without touching the engine's buffer. The listener gets
    // a pointer into this local string, valid only during the call.
    std::string text = t ? t : "";
    if (!text.empty() && text[0] == 2) text[0] = '+';
    if (!text.empty() && text[0] == 4) text[0] = '-';
    if (m_pListener) m_pListener->OnWynCtrlPtrValueChanged(this, text.data());
    LeaveEdit();
}
