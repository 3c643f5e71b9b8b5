/*
 * Edits a lower and an upper limit, shown as a strip of a meter bitmap and as two three-character
 * displays, with needles drawn over the meter. User input does not store the limits here: drags,
 * step keys and typed text end in TellValueChanged, and the limits move when the owner calls
 * SetParameter, SetPtrValue or the setters. A press picks the drag mode that sends later moves to
 * DragMeter or DragDisplay; a double click on a display opens text entry in m_pEngine. Create must
 * run first, as it sizes the needle array from the value range.
 */
#include "editor/controls/CN6CtrlZoneBar.h"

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
constexpr int kTextChars = 3;

// The decimal number at *p: blanks skipped, an optional sign, digits up to
// the first other character (0 without digits). Saturates instead of
// overflowing: typed text can be any length.
int ReadNumber(const char* p) {
    while (*p == ' ') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long long n = 0;
    // The cap holds n at 1000000000, so the next step reaches 10000000009 at most, which fits in
    // long long, and the result fits in int.
    for (; *p >= '0' && *p <= '9'; ++p) n = std::min<long long>(n * 10 + (*p - '0'), 1000000000LL);
    return static_cast<int>(negative ? -n : n);
}

// Semitones above C, for either case of letter; -1 for everything else, which also ends the letter
// loop of StringToValueNote at the terminating zero.
int NoteOfLetter(char c) {
    static const int kNotes[7] = {9, 11, 0, 2, 4, 5, 7};  // A to G
    if (c >= 'A' && c <= 'G') return kNotes[c - 'A'];
    if (c >= 'a' && c <= 'g') return kNotes[c - 'a'];
    return -1;
}

}  // namespace

CN6CtrlZoneBar::CN6CtrlZoneBar()
    : m_iDoubleClickArea(0), m_pCover(nullptr), m_iCoverX(0), m_iCoverY(0),
      m_iMeterX(0), m_iMeterY(0), m_iMeterWidth(0), m_iMeterHeight(0), m_pMeter(nullptr),
      m_iLowerX(0), m_iLowerY(0), m_iUpperX(0), m_iUpperY(0), m_iCellWidth(0), m_iCellHeight(0),
      m_pFont(nullptr), m_uInZoneColor(0), m_uOutOfZoneColor(0), m_fResolution(1.0f),
      m_iDisplayKind(kDisplayNumbers), m_iZoneMin(0), m_iZoneMax(0), m_piNeedles(nullptr),
      m_iDragMode(kDragNone), m_iLastX(0), m_iLastY(0), m_iLastValue(0), m_fAccumulator(0) {}

CN6CtrlZoneBar::~CN6CtrlZoneBar() {
    if (IsCreated()) CWynControl::Destroy();
    delete[] m_piNeedles;
}

bool CN6CtrlZoneBar::Create(const tagN6CtrlZoneBarParam* p, int id, int subId) {
    // Checked before the first store, so a refused call leaves the control as it was.
    if (!p || !p->cover || !p->meter || !p->font) return false;
    const int width = p->width ? p->width : p->cover->GetWidth();
    const int height = p->height ? p->height : p->cover->GetHeight();
    m_pCover = p->cover;
    m_iCoverX = p->coverX;
    m_iCoverY = p->coverY;
    m_iMeterX = p->meterX;
    m_iMeterY = p->meterY;
    m_iMeterWidth = p->meterWidth ? p->meterWidth : p->meter->GetWidth();
    m_iMeterHeight = p->meterHeight ? p->meterHeight : p->meter->GetHeight();
    m_pMeter = p->meter;
    m_iLowerX = p->lowerX;
    m_iLowerY = p->lowerY;
    m_iUpperX = p->upperX;
    m_iUpperY = p->upperY;
    m_iCellWidth = p->cellWidth ? p->cellWidth : p->font->GetWidth();
    // The font stacks 128 character cells, so a bitmap 1280 high has cells of 10.
    m_iCellHeight = p->cellHeight ? p->cellHeight : p->font->GetHeight() / 128;
    m_pFont = p->font;
    m_uInZoneColor = p->inZoneColor;
    m_uOutOfZoneColor = p->outOfZoneColor;
    // A reversed range would size the needles below zero: it holds one value.
    SetMinIntValue(p->minValue, true);
    SetMaxIntValue(std::max(p->minValue, p->maxValue), true);
    // Drags divide by the resolution.
    m_fResolution = p->dragResolution > 0.0f ? p->dragResolution : 1.0f;
    m_iDisplayKind = p->displayKind;
    if (m_iDisplayKind == kDisplayNumbers)
        m_pEngine->SetInputFilter("0123456789 ");
    else if (m_iDisplayKind == kDisplayNotes)
        m_pEngine->SetInputFilter("0123456789ABCDEFGabcdefg-# ");
    m_pEngine->SetDrawParameters(m_pFont, 0x7F7F7FFF, 0xFFFFFFFF, m_iCellWidth, m_iCellHeight, 0);
    // Create can run again on the same object, so an earlier array is freed. Range() reads the
    // limits set above, and the trailing () zeroes the slots.
    delete[] m_piNeedles;
    m_piNeedles = new int32_t[static_cast<size_t>(Range())]();
    m_iZoneMin = GetMinIntValue();
    m_iZoneMax = GetMaxIntValue();
    m_iDragMode = kDragNone;
    SetCreated({p->x, p->y, p->x + width, p->y + height}, id, subId);
    SetDirty(true);
    return true;
}

void CN6CtrlZoneBar::Destroy() {
    delete[] m_piNeedles;
    m_piNeedles = nullptr;
    m_iDragMode = kDragNone;
    CWynControl::Destroy();
}

// Number of values, both ends included: 0 to 127 gives 128. The subtraction is done in 64 bits,
// and the result is at least 1, since the geometry divides by it.
int CN6CtrlZoneBar::Range() const {
    return static_cast<int>(std::max<int64_t>(int64_t{GetMaxIntValue()} - GetMinIntValue() + 1, 1));
}

// ---- Values set by the owner.

void CN6CtrlZoneBar::SetParamZoneMin(int value, bool redraw) {
    // Held to the control's range but not to the other end, so an owner may set the two in either
    // order; while they are crossed DrawBar draws no bar.
    m_iZoneMin = ClampIntValue(value);
    if (redraw) SetDirty(true);
}

void CN6CtrlZoneBar::SetParamZoneMax(int value, bool redraw) {
    m_iZoneMax = ClampIntValue(value);
    if (redraw) SetDirty(true);
}

// A slot holds 1 for on, -1 for switched off and 0 for cleared; DrawNeedles draws just the 1s,
// while GetNeedle returns all three. Values outside the range are ignored, though a requested
// redraw still happens.
void CN6CtrlZoneBar::SetParamNeedleOn(int value, bool redraw) {
    if (m_piNeedles && value >= GetMinIntValue() && value <= GetMaxIntValue())
        m_piNeedles[value - GetMinIntValue()] = 1;
    if (redraw) SetDirty(true);
}

void CN6CtrlZoneBar::SetParamNeedleOff(int value, bool redraw) {
    if (m_piNeedles && value >= GetMinIntValue() && value <= GetMaxIntValue())
        m_piNeedles[value - GetMinIntValue()] = -1;
    if (redraw) SetDirty(true);
}

void CN6CtrlZoneBar::SetParamClearAllNeedles(int, bool redraw) {
    if (m_piNeedles) std::fill(m_piNeedles, m_piNeedles + Range(), 0);
    if (redraw) SetDirty(true);
}

void CN6CtrlZoneBar::SetParameter(int kind, int value, bool redraw) {
    switch (kind) {
        case kZoneMin: SetParamZoneMin(value, redraw); break;
        case kZoneMax: SetParamZoneMax(value, redraw); break;
        case kNeedleOn: SetParamNeedleOn(value, redraw); break;
        case kNeedleOff: SetParamNeedleOff(value, redraw); break;
        case kClearNeedles: SetParamClearAllNeedles(value, redraw); break;
        default: break;
    }
}

// Takes the same kind and value pair that TellValueChanged sends, so a listener can hand a report
// straight back. memcpy reads it without relying on the pointer's alignment.
void CN6CtrlZoneBar::SetPtrValue(const void* pair, bool redraw) {
    if (!pair) return;
    tagN6ZoneBarValue v;
    std::memcpy(&v, pair, sizeof v);
    SetParameter(v.kind, v.value, redraw);
}

int CN6CtrlZoneBar::GetNeedle(int value) const {
    if (!m_piNeedles || value < GetMinIntValue() || value > GetMaxIntValue()) return 0;
    return m_piNeedles[value - GetMinIntValue()];
}

// ---- Geometry, text and reports.

bool CN6CtrlZoneBar::InMeter(int x, int y) const {
    return x >= m_iMeterX && x < m_iMeterX + m_iMeterWidth && y >= m_iMeterY - 2 &&
           y < m_iMeterY + m_iMeterHeight + 4;
}

bool CN6CtrlZoneBar::InDisplay(int x, int y, bool upper) const {
    const int dx = upper ? m_iUpperX : m_iLowerX, dy = upper ? m_iUpperY : m_iLowerY;
    return x >= dx && x < dx + kTextChars * m_iCellWidth && y >= dy && y < dy + m_iCellHeight;
}

int CN6CtrlZoneBar::GetValueOnTheBar(int x) const {
    // A meter without pixels has no scale (and no pointer area).
    if (m_iMeterWidth <= 0) return GetMinIntValue();
    // Each value covers an equal share of the width: with values 0 to 127 on 256 pixels, 20 pixels
    // into the meter gives 10. Positions left or right of the meter are clamped to the end values.
    const int64_t v = GetMinIntValue() + (int64_t{x} - m_iMeterX) * Range() / m_iMeterWidth;
    return static_cast<int>(std::clamp<int64_t>(v, GetMinIntValue(), GetMaxIntValue()));
}

// 0 reads Off and other numbers are padded to three digits, so 5 gives 005; notes come from the
// table, where 60 is C 4. Any other display kind leaves the buffer untouched, so callers pass one
// that is already zeroed.
void CN6CtrlZoneBar::ValueToString(int value, char* buffer, int size) const {
    if (!buffer || size < 1) return;
    if (m_iDisplayKind == kDisplayNumbers) {
        char text[16];
        if (value == 0)
            std::snprintf(text, sizeof text, "Off");
        else
            std::snprintf(text, sizeof text, "%03d", value);
        std::snprintf(buffer, static_cast<size_t>(size), "%s", text);
    } else if (m_iDisplayKind == kDisplayNotes) {
        std::snprintf(buffer, static_cast<size_t>(size), "%s", sm_acZoneKey[std::clamp(value, 0, 127)]);
    }
}

int CN6CtrlZoneBar::StringToValue(const char* text) const {
    if (m_iDisplayKind == kDisplayNumbers) return StringToValueVelocity(text);
    if (m_iDisplayKind == kDisplayNotes) return StringToValueNote(text);
    return 0;
}

// Typed entry stays within 1 to 127: text without digits and 0 both give 1, and 200 gives 127.
int CN6CtrlZoneBar::StringToValueVelocity(const char* text) {
    return std::clamp(text ? ReadNumber(text) : 0, 1, 127);
}

// Reads a plain number or a note name. For C#4 the letter gives 0, the sharp adds 1 and the octave
// adds (4 + 1) * 12, which makes 61. Of several letters the last counts, and a name without an
// octave is taken as octave 0, so C gives 12.
int CN6CtrlZoneBar::StringToValueNote(const char* text) {
    if (!text || !*text || *text == '-' || *text == '#') return 0;
    if (*text >= '0' && *text <= '9') return std::clamp(ReadNumber(text), 0, 127);
    const char* p = text;
    int64_t value = 0;
    for (; NoteOfLetter(*p) >= 0; ++p) value = NoteOfLetter(*p);
    for (; *p == '#'; ++p) ++value;
    const char* q = p;
    while (*q == ' ') ++q;
    // Code 1 is the octave -1 glyph of the shown names, so a name taken
    // from the display reads back as itself.
    const int octave = *q == '\1' ? -1 : ReadNumber(p);
    value += (int64_t{octave} + 1) * 12;
    return static_cast<int>(std::clamp<int64_t>(value, 0, 127));
}

void CN6CtrlZoneBar::TellValueChanged(int kind, int value) {
    if (!m_pListener) return;
    // pair lives on the stack, so the listener has to copy what it wants to keep after the call.
    tagN6ZoneBarValue pair{kind, value};
    m_pListener->OnWynCtrlPtrValueChanged(this, &pair);
}

// ---- Drawing.

void CN6CtrlZoneBar::Draw(CWynDrawContext* ctx) {
    if (!ctx || !IsShown()) return;
    const int l = m_rRect.left, t = m_rRect.top;
    ctx->ClearRect(static_cast<float>(l), static_cast<float>(t), static_cast<float>(GetWidth()),
                   static_cast<float>(GetHeight()));
    // Painted back to front: the cover, then the bar, the needles, the two displays and the focus
    // marks.
    ctx->CopyBmp(l + m_iCoverX, t + m_iCoverY, GetWidth(), GetHeight(), m_pCover, m_iCoverX, m_iCoverY);
    DrawBar(ctx);
    DrawNeedles(ctx);
    DrawDisp(ctx);
    if (IsFocused()) DrawFocus(ctx);
}

void CN6CtrlZoneBar::DrawBar(CWynDrawContext* ctx) {
    if (m_iZoneMin > m_iZoneMax || m_iMeterWidth <= 0) return;
    const int64_t lo = GetMinIntValue(), range = Range();
    // Screen and source use the same offset a, so the strip stays in line with the full meter
    // picture wherever the zone starts. With values 0 to 127 on 256 pixels, a zone of 32 to 64
    // copies 65 pixels from offset 64.
    const int a = static_cast<int>(m_iMeterWidth * (m_iZoneMin - lo) / range);
    const int b = static_cast<int>(m_iMeterWidth * (m_iZoneMax - lo) / range);
    ctx->CopyBmp(m_rRect.left + m_iMeterX + a, m_rRect.top + m_iMeterY, b - a + 1, m_iMeterHeight,
                 m_pMeter, a, 0);
}

void CN6CtrlZoneBar::DrawNeedles(CWynDrawContext* ctx) {
    if (!m_piNeedles) return;
    const int lo = GetMinIntValue(), range = Range();
    const float cell = static_cast<float>(m_iMeterWidth) / static_cast<float>(range);
    const float top = static_cast<float>(m_rRect.top + m_iMeterY);
    const float height = static_cast<float>(m_iMeterHeight);
    const uint32_t saved = ctx->GetBrushColor();
    for (int i = 0; i < range; ++i) {
        if (m_piNeedles[i] != 1) continue;
        const int v = lo + i;
        const float x = static_cast<float>(m_rRect.left + m_iMeterX) + cell * static_cast<float>(i);
        const uint32_t colour = v >= m_iZoneMin && v <= m_iZoneMax ? m_uInZoneColor : m_uOutOfZoneColor;
        // Each lit needle is painted twice: first three cells wide with the top byte of its colour
        // halved, 0xFF becoming 0x7F, then one cell wide in the full colour.
        ctx->SetBrushColor(((colour >> 24) >> 1) << 24 | (colour & 0x00FFFFFF));
        ctx->FillRect(x - cell, top, 3 * cell, height);
        ctx->SetBrushColor(colour);
        ctx->FillRect(x, top, cell, height);
    }
    ctx->SetBrushColor(saved);
}

void CN6CtrlZoneBar::DrawEnd(CWynDrawContext* ctx, int x, int y, int value, int part) {
    if (m_bEditing && GetFocusPart() == part) {
        m_pEngine->Draw(ctx, x, y, kTextChars * m_iCellWidth + 1, m_iCellHeight);
        return;
    }
    char text[16] = {};
    ValueToString(value, text, sizeof text);
    ctx->DrawBmpText(x, y, text, kTextChars, m_pFont, 0, 0);
}

void CN6CtrlZoneBar::DrawDisp(CWynDrawContext* ctx) {
    DrawEnd(ctx, m_rRect.left + m_iLowerX, m_rRect.top + m_iLowerY, m_iZoneMin, kPartLowerText);
    DrawEnd(ctx, m_rRect.left + m_iUpperX, m_rRect.top + m_iUpperY, m_iZoneMax, kPartUpperText);
}

void CN6CtrlZoneBar::DrawFocus(CWynDrawContext* ctx) {
    if (!ctx || !IsCreated() || !IsShown() || GetFocusColor() == 0) return;
    const int part = GetFocusPart();
    if (part == kPartLowerText || part == kPartUpperText) {
        const bool upper = part == kPartUpperText;
        const int l = m_rRect.left + (upper ? m_iUpperX : m_iLowerX) - 2;
        const int t = m_rRect.top + (upper ? m_iUpperY : m_iLowerY) - 2;
        DrawCornerMarks(ctx, l, t, l + kTextChars * m_iCellWidth + 2, t + m_iCellHeight + 2);
    } else if (part == kPartMeterLower || part == kPartMeterUpper) {
        // Both meter parts mark the whole meter, so the marks do not tell which end the step keys
        // move.
        const int l = m_rRect.left + m_iMeterX - 3, t = m_rRect.top + m_iMeterY - 3;
        DrawCornerMarks(ctx, l, t, l + m_iMeterWidth + 5, t + m_iMeterHeight + 5);
    }
}

void CN6CtrlZoneBar::OnIdle(int ms) {
    if (m_bEditing) m_pEngine->Idle(ms);
    CWynControl::OnIdle(ms);
}

// ---- Mouse.

void CN6CtrlZoneBar::TakeFocusOnClick(int part) {
    if (IsFocusSetOnClick())
        SetFocus(part);
    else
        ReleaseFocus(nullptr);  // a click here ends typing elsewhere
}

bool CN6CtrlZoneBar::OnWynMouseLButtonDown(CWynMouse* mouse, int x, int y, int mods) {
    if (!IsEnabled()) return false;
    UpdateLastTime();
    if (InMeter(x, y)) {
        // Done before the listener is asked, so a press on the meter ends text entry even when the
        // listener takes the press over.
        LeaveEdit();
        if (m_pListener && m_pListener->OnWynCtrlMouseLButtonDown(this, x, y, mods)) return true;
        CaptureMouse();
        const int v = GetValueOnTheBar(x);
        // The press moves the end on its side of the midpoint: in a zone of 20 to 60, 39 moves the
        // lower end and 40 the upper. With the ends in order, the value therefore cannot pass the
        // other end.
        const bool lower = v < (m_iZoneMin + m_iZoneMax) / 2;
        m_iDragMode = lower ? kDragMeterLower : kDragMeterUpper;
        TakeFocusOnClick(lower ? kPartMeterLower : kPartMeterUpper);
        TellValueChanged(lower ? kZoneMin : kZoneMax, v);
        m_iLastX = x;
        m_iLastValue = v;
        // Kept as value times resolution, the scale DragMeter divides by. The extra half starts
        // the drag in the middle of the value, so a tiny move to either side does not change it.
        m_fAccumulator = m_fResolution * (static_cast<float>(v) + 0.5f);
        return true;
    }
    if (InDisplay(x, y, false)) return PressDisplay(mouse, x, y, mods, false);
    if (InDisplay(x, y, true)) return PressDisplay(mouse, x, y, mods, true);
    return false;
}

bool CN6CtrlZoneBar::PressDisplay(CWynMouse* mouse, int x, int y, int mods, bool upper) {
    const int part = upper ? kPartUpperText : kPartLowerText;
    // Text entry survives a press on its own display and ends on a press on the other one.
    if (m_bEditing && GetFocusPart() != part) LeaveEdit();
    if (GetFocusPart() != part) TakeFocusOnClick(part);
    CaptureMouse();
    m_iDragMode = upper ? kDragUpperText : kDragLowerText;
    if (m_bEditing) {
        m_pEngine->MouseLButtonDown(mouse, x - (upper ? m_iUpperX : m_iLowerX),
                                    y - (upper ? m_iUpperY : m_iLowerY), mods);
    } else {
        m_iLastY = y;
        m_iLastValue = upper ? m_iZoneMax : m_iZoneMin;
        m_fAccumulator = static_cast<float>(m_iLastValue);
    }
    return true;
}

bool CN6CtrlZoneBar::OnWynMouseLButtonDoubleClick(CWynMouse* mouse, int x, int y, int mods) {
    if (InMeter(x, y)) {
        m_iDoubleClickArea = 0;
        // A double click on the meter is not treated as another press: it is left to the listener,
        // and is unhandled without one.
        return m_pListener && m_pListener->OnWynCtrlMouseLButtonDoubleClick(this, x, y, mods);
    }
    if (InDisplay(x, y, false)) return DoubleClickDisplay(x, y, mods, false);
    if (InDisplay(x, y, true)) return DoubleClickDisplay(x, y, mods, true);
    return OnWynMouseLButtonDown(mouse, x, y, mods);
}

bool CN6CtrlZoneBar::DoubleClickDisplay(int x, int y, int mods, bool upper) {
    m_iDoubleClickArea = upper ? 2 : 1;
    if (m_pListener) m_pListener->OnWynCtrlMouseLButtonDoubleClick(this, x, y, mods);
    // Focus goes first because DrawEnd and the Return handler use the focus part to tell which end
    // is being edited.
    SetFocus(upper ? kPartUpperText : kPartLowerText);
    CaptureMouse();
    m_iLastY = y;
    m_fAccumulator = static_cast<float>(upper ? m_iZoneMax : m_iZoneMin);
    char text[16] = {};
    ValueToString(upper ? m_iZoneMax : m_iZoneMin, text, sizeof text);
    EnterEdit(text);
    return true;
}

bool CN6CtrlZoneBar::OnWynMouseMove(CWynMouse* mouse, int x, int y, int mods) {
    bool handled = false;
    // Moves are reported even while the control is disabled; the dragging below needs it enabled.
    if (m_pListener && (InMeter(x, y) || InDisplay(x, y, false) || InDisplay(x, y, true))) {
        m_pListener->OnWynCtrlMouseMove(this, x, y, mods);
        handled = true;
    }
    if (!IsEnabled()) return handled;
    if (m_iDragMode == kDragMeterLower || m_iDragMode == kDragMeterUpper) return DragMeter(x, mods);
    if (m_iDragMode == kDragLowerText || m_iDragMode == kDragUpperText) return DragDisplay(mouse, x, y, mods);
    return handled;
}

bool CN6CtrlZoneBar::DragMeter(int x, int mods) {
    const int dx = x - m_iLastX;
    if (dx == 0) return true;
    float ratio = GetMouseDeltaRatio(), delta = 0;
    // With Shift each pixel adds 1, so a resolution of 4 needs 4 pixels per value. Otherwise the
    // resolution cancels out in the division below: at a ratio of 1, 2 pixels on a 256-pixel meter
    // with 128 values move by 1.
    if (mods & kShift) {
        ratio = 1.0f;
        delta = static_cast<float>(dx);
    } else if (m_iMeterWidth > 0) {
        delta = static_cast<float>(Range()) * static_cast<float>(dx) * m_fResolution /
                static_cast<float>(m_iMeterWidth);
    }
    m_fAccumulator += delta * ratio;
    const float lo = static_cast<float>(GetMinIntValue()), hi = static_cast<float>(GetMaxIntValue());
    // The sum itself is not clamped, so after overshooting an end the pointer has to come back the
    // same distance before the value moves. The clamp precedes the cast, since a float beyond
    // int's range has no defined conversion.
    int v = static_cast<int>(std::clamp(std::trunc(m_fAccumulator / m_fResolution), lo, hi));
    // The ends never cross: each stops at the other.
    const bool lower = m_iDragMode == kDragMeterLower;
    v = lower ? std::min(v, m_iZoneMax) : std::max(v, m_iZoneMin);
    if (m_pListener && v != m_iLastValue) TellValueChanged(lower ? kZoneMin : kZoneMax, v);
    m_iLastX = x;
    m_iLastValue = v;
    return true;
}

bool CN6CtrlZoneBar::DragDisplay(CWynMouse* mouse, int x, int y, int mods) {
    const bool upper = m_iDragMode == kDragUpperText;
    if (m_bEditing) {
        m_pEngine->MouseMove(mouse, x - (upper ? m_iUpperX : m_iLowerX), y - (upper ? m_iUpperY : m_iLowerY),
                             mods);
        return true;
    }
    // Screen y grows downwards, so moving up gives a positive dy.
    const int dy = m_iLastY - y;
    if (dy == 0) return true;
    m_iLastY = y;
    // Fractions stay in the sum, so moves that add less than 1 each still add up to a step.
    m_fAccumulator += GetMouseDelta(dy, mods);
    const float lo = static_cast<float>(GetMinIntValue()), hi = static_cast<float>(GetMaxIntValue());
    int v = static_cast<int>(std::clamp(std::trunc(m_fAccumulator), lo, hi));
    v = upper ? std::max(v, m_iZoneMin) : std::min(v, m_iZoneMax);
    if (v != m_iLastValue) {
        m_iLastValue = v;
        TellValueChanged(upper ? kZoneMax : kZoneMin, v);
    }
    return true;
}

bool CN6CtrlZoneBar::OnWynMouseLButtonUp(CWynMouse*, int, int, int) {
    if (!IsEnabled() || !HasCapture()) return false;
    ReleaseMouse();
    return true;
}

// ---- Keys and typed entry.

bool CN6CtrlZoneBar::OnKeyDown(int key, int, int mods) {
    if (HasCapture()) return false;
    if (m_bEditing) {
        // Control codes and 127 go to the engine from here, but the key is returned as not handled
        // even then.
        if (key < 32 || key == 127) m_pEngine->KeyDown(key, mods);
        return false;
    }
    int step = 0;
    if (key == 28 || key == 31)
        step = -1;
    else if (key == 29 || key == 30)
        step = 1;
    else
        return false;
    const int part = GetFocusPart();
    if (part == kPartLowerText || part == kPartMeterLower) {
        // Steps stop at the other end: in a zone of 20 to 20, raising the lower end gives 20
        // again, which is not reported, yet the key counts as handled.
        const int v = std::min(ClampIntValue(m_iZoneMin + step), m_iZoneMax);
        if (v != m_iZoneMin) TellValueChanged(kZoneMin, v);
    } else if (part == kPartUpperText || part == kPartMeterUpper) {
        const int v = std::max(ClampIntValue(m_iZoneMax + step), m_iZoneMin);
        if (v != m_iZoneMax) TellValueChanged(kZoneMax, v);
    }
    return true;
}

void CN6CtrlZoneBar::SetTextSelectionAll() {
    if (m_bEditing) m_pEngine->SetSelection(0, m_pEngine->GetLength());
}

void CN6CtrlZoneBar::OnWynEditTextEngineReturn(CWynEditTextEngine*) {
    // The text and the focus part are both read before LeaveEdit closes the entry. The value is
    // only reported, as in a drag; the display shows it once the owner sets it.
    const int v = StringToValue(m_pEngine->GetTextPtr());
    TellValueChanged(GetFocusPart() == kPartLowerText ? kZoneMin : kZoneMax, v);
    LeaveEdit();
}

// clang-format off
const char CN6CtrlZoneBar::sm_acZoneKey[128][8] = {
    "C \1", "C#\1", "D \1", "D#\1", "E \1", "F \1",
    "F#\1", "G \1", "G#\1", "A \1", "A#\1", "B \1",
    "C 0", "C#0", "D 0", "D#0", "E 0", "F 0",
    "F#0", "G 0", "G#0", "A 0", "A#0", "B 0",
    "C 1", "C#1", "D 1", "D#1", "E 1", "F 1",
    "F#1", "G 1", "G#1", "A 1", "A#1", "B 1",
    "C 2", "C#2", "D 2", "D#2", "E 2", "F 2",
    "F#2", "G 2", "G#2", "A 2", "A#2", "B 2",
    "C 3", "C#3", "D 3", "D#3", "E 3", "F 3",
    "F#3", "G 3", "G#3", "A 3", "A#3", "B 3",
    "C 4", "C#4", "D 4", "D#4", "E 4", "F 4",
    "F#4", "G 4", "G#4", "A 4", "A#4", "B 4",
    "C 5", "C#5", "D 5", "D#5", "E 5", "F 5",
    "F#5", "G 5", "G#5", "A 5", "A#5", "B 5",
    "C 6", "C#6", "D 6", "D#6", "E 6", "F 6",
    "F#6", "G 6", "G#6", "A 6", "A#6", "B 6",
    "C 7", "C#7", "D 7", "D#7", "E 7", "F 7",
    "F#7", "G 7", "G#7", "A 7", "A#7", "B 7",
    "C 8", "C#8", "D 8", "D#8", "E 8", "F 8",
    "F#8", "G 8", "G#8", "A 8", "A#8", "B 8",
    "C 9", "C#9", "D 9", "D#9", "E 9", "F 9",
    "F#9", "G 9",
};
// clang-format on
