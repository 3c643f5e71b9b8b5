/*
 * Shows a short text of digits and dashes with glyphs cut from a bitmap strip, in a framed box
 * that blinks while its value is nonzero. Create must succeed first, since it allocates the text
 * buffer that SetPtrValue fills. SetIntValue starts or stops the blinking, and OnIdle advances the
 * phase. Both choose m_uFill, which Draw paints behind the glyphs.
 */
#include "editor/controls/CN6CtrlCCDisplay.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "toolkit/CWynBmp.h"
#include "toolkit/CWynDrawContext.h"

// m_pText has to be null before Reset runs, because Reset deletes it.
CN6CtrlCCDisplay::CN6CtrlCCDisplay() : m_mRec{}, m_pText(nullptr), m_uFill(0), m_iPhase(0) {
    Reset();
}

CN6CtrlCCDisplay::~CN6CtrlCCDisplay() {
    if (IsCreated()) CN6CtrlCCDisplay::Destroy();
    delete[] m_pText;
}

void CN6CtrlCCDisplay::Reset() {
    delete[] m_pText;
    m_pText = nullptr;
    m_mRec = tagN6CtrlLearnParam{};
    m_mRec.width = m_mRec.height = 1;
    m_mRec.charWidth = m_mRec.charHeight = 1;
    m_uFill = 0;
    m_iPhase = 0;
}

bool CN6CtrlCCDisplay::Create(const tagN6CtrlLearnParam* r, int id, int subId) {
    if (!r || !r->font || r->count < 1) return false;
    // Allocated before anything is changed, so a failed Create leaves the earlier state intact.
    // The extra zeroed byte keeps the text terminated.
    char* text = new (std::nothrow) char[static_cast<size_t>(r->count) + 1]();
    if (!text) return false;
    delete[] m_pText;
    m_pText = text;
    m_mRec = *r;
    if (!m_mRec.charWidth) m_mRec.charWidth = r->font->GetWidth();
    // The glyphs are stacked vertically at equal heights. This comes before the default sizes
    // because they use it: width 7 and count 3 give 21 pixels.
    m_mRec.charHeight = r->font->GetHeight() / kGlyphs;
    if (!m_mRec.width) m_mRec.width = m_mRec.charWidth * m_mRec.count;
    if (!m_mRec.height) m_mRec.height = m_mRec.charHeight;
    m_iValue = 0;
    m_uFill = m_mRec.normalFill;
    m_iPhase = 0;
    SetCreated({r->x, r->y, r->x + m_mRec.width, r->y + m_mRec.height}, id, subId);
    return true;
}

void CN6CtrlCCDisplay::Destroy() {
    Reset();
    CWynControl::Destroy();
}

void CN6CtrlCCDisplay::SetPtrValue(const void* text, bool redraw) {
    if (!m_pText) return;
    const char* s = static_cast<const char*>(text);
    int n = 0;
    if (s)
        for (; n < m_mRec.count && s[n]; ++n) m_pText[n] = s[n];
    // Clears the tail, so "5" after "-12" leaves no old digits; a null text clears everything.
    std::fill(m_pText + n, m_pText + m_mRec.count, '\0');
    if (redraw) SetDirty(true);
}

int CN6CtrlCCDisplay::SetIntValue(int v, bool redraw) {
    const int on = v != 0 ? 1 : 0;
    // Repeating the same state does not restart the blink phase.
    if (on != m_iValue) {
        m_iValue = on;
        m_uFill = on ? m_mRec.blinkFill : m_mRec.normalFill;
        m_iPhase = 0;
    }
    if (redraw) SetDirty(true);
    return m_iValue;
}

// Maps a character to its row in the strip: '-' is 0 and '7' is 8. Anything else gives -1, which
// Draw leaves blank while keeping its column.
int CN6CtrlCCDisplay::GlyphAt(int i) const {
    if (!m_pText || i < 0 || i >= m_mRec.count) return -1;
    const char c = m_pText[i];
    if (c == '-') return 0;
    if (c >= '0' && c <= '9') return c - '0' + 1;
    return -1;
}

void CN6CtrlCCDisplay::Erase(CWynDrawContext* ctx) {
    if (!ctx) return;
    const int l = m_rRect.left, t = m_rRect.top, w = GetWidth(), h = GetHeight();
    ctx->ClearRect(l, t, w, h);
    if (m_mRec.back) ctx->CopyBmp(l, t, w, h, m_mRec.back, m_mRec.backX, m_mRec.backY);
}

void CN6CtrlCCDisplay::Draw(CWynDrawContext* ctx) {
    if (!ctx || !IsShown()) return;
    const int l = m_rRect.left, t = m_rRect.top, w = GetWidth(), h = GetHeight();
    Erase(ctx);
    // Saved here and restored at the end, so later drawing in this context keeps its own colours
    // and pen width.
    const uint32_t brush = ctx->GetBrushColor(), pen = ctx->GetPenColor();
    const float penWidth = ctx->GetPenWidth();
    ctx->SetBrushColor(m_uFill);
    ctx->FillRect(l + 1, t + 1, w - 2, h - 2);
    ctx->SetPenWidth(1.0f);
    ctx->SetPenColor(m_mRec.frameColor);
    ctx->FrameRect(l, t, w - 1, h - 1);
    ctx->SetPenColor(kShadowColor);
    ctx->MoveTo(l + w - 1, t);
    ctx->LineTo(l + w - 1, t + h - 1);
    ctx->MoveTo(l, t + h - 1);
    ctx->LineTo(l + w - 1, t + h - 1);
    const int cw = m_mRec.charWidth, ch = m_mRec.charHeight;
    for (int i = 0; i < m_mRec.count; ++i) {
        const int g = GlyphAt(i);
        if (g >= 0)
            ctx->CopyBmp(l + m_mRec.textX + 2 + i * cw, t + m_mRec.textY, cw, ch, m_mRec.font, 0, g * ch);
    }
    ctx->SetBrushColor(brush);
    ctx->SetPenColor(pen);
    ctx->SetPenWidth(penWidth);
}

void CN6CtrlCCDisplay::OnIdle(int ms) {
    CWynControl::OnIdle(0);
    if (!m_iValue) return;
    const int old = m_iPhase;
    // Reducing ms first keeps the sum from overflowing; negative times count as 0. With a period
    // of 1000, phase 900 plus 2300 ms gives 200.
    m_iPhase = (old + std::max(ms, 0) % kBlinkPeriod) % kBlinkPeriod;
    // Redraws only when the phase changes halves; the first half shows blinkFill.
    if (old < kBlinkHalf && m_iPhase >= kBlinkHalf) {
        m_uFill = m_mRec.normalFill;
        SetDirty(true);
    } else if (old >= kBlinkHalf && m_iPhase < kBlinkHalf) {
        m_uFill = m_mRec.blinkFill;
        SetDirty(true);
    }
}
