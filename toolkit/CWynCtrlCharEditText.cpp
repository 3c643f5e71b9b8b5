/*
 * Shows a grid of bitmap-font characters that can be typed into or dragged vertically as a number.
 * Text rests in m_pBuffer; while m_bInEdit is set, m_mEngine holds the working copy, draws it and
 * takes the keys, and Return hands that copy to the listener. Outside typing, arrow keys and drags
 * only report a new integer, leaving the owner to store it. m_bEx, set by the two create methods,
 * selects between two sets of mouse handling: whole steps per pixel, or fractional steps scaled by
 * drag speed. Creation has to succeed before text can be set or edited.
 */
#include "toolkit/CWynCtrlCharEditText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "toolkit/CWynBmp.h"
#include "toolkit/CWynDrawContext.h"
#include "toolkit/CWynMouse.h"
#include "toolkit/WynBmpFont.h"
#include "toolkit/WynUtf8.h"

namespace {
constexpr int kShift = 1;
constexpr int kCommand = 2;
constexpr int kArrowCursor = 0;
constexpr int kTextCursor = 4;
}  // namespace

CWynCtrlCharEditText::CWynCtrlCharEditText()
    : m_bEditOnDoubleClick(true), m_pFont(nullptr), m_pBack(nullptr), m_iBackX(0), m_iBackY(0),
      m_iCharWidth(1), m_iCharHeight(1), m_iLines(1), m_iColumns(1), m_iKeyDelta(1),
      m_uBackColor(0), m_fDragStep(0.0f), m_fFineDragStep(0.0f), m_pBuffer(nullptr),
      m_bEx(false), m_bInEdit(false), m_mPress{0, 0}, m_iAccumulator(0), m_iLastValue(0),
      m_fAccumulator(0.0f), m_mEngine(this, 1024) {}

CWynCtrlCharEditText::~CWynCtrlCharEditText() {
    if (IsCreated()) CWynCtrlCharEditText::Destroy();
    // Destroy leaves the pointer null, which makes this a no-op; it matters only for a buffer held
    // by a control not marked created.
    std::free(m_pBuffer);
}

bool CWynCtrlCharEditText::Setup(int x, int y, int width, int height, CWynBmp* font,
                                 int charWidth, int charHeight, int lines, int columns,
                                 int extraWidth) {
    if (!font || lines < 1 || columns < 1) return false;
    // The buffer below is sized at one byte per character, so the engine has to be back in byte
    // mode as well. SetUtf8 can enlarge it afterwards.
    m_mEngine.SetUtf8(false);
    // One spare byte per line: 2 lines of 8 columns take 2 * 9 = 18 bytes. calloc makes the text
    // empty and terminated from the start.
    const size_t bytes = static_cast<size_t>(lines) * (static_cast<size_t>(columns) + 1);
    char* buffer = static_cast<char*>(std::calloc(bytes, 1));
    if (!buffer) return false;
    std::free(m_pBuffer);
    m_pBuffer = buffer;
    m_pFont = font;
    m_iCharWidth = charWidth ? charWidth : font->GetWidth();
    // The default assumes 128 glyphs stacked in the font bitmap, so a height of 1280 gives rows of
    // 10 pixels.
    m_iCharHeight = charHeight ? charHeight : font->GetHeight() / 128;
    m_iLines = lines;
    m_iColumns = columns;
    m_bInEdit = false;
    // The extra width counts only when the width is derived: 8 columns of 7 pixels make 56 from
    // Create and 57 from CreateEx, which passes 1.
    if (!width) width = m_iCharWidth * columns + extraWidth;
    if (!height) height = m_iCharHeight * lines;
    SetCreated({x, y, x + width, y + height}, 0, 0);
    return true;
}

bool CWynCtrlCharEditText::Create(const tagWynCtrlCharEditTextParam* p, int id, int subId) {
    if (!p || !Setup(p->x, p->y, p->width, p->height, p->font, p->charWidth, p->charHeight,
                     p->lines, p->columns, 0))
        return false;
    m_pBack = p->back;
    m_iBackX = p->backX;
    m_iBackY = p->backY;
    m_iKeyDelta = p->keyDelta;
    m_uBackColor = p->backColour;
    m_bEx = false;
    SetMinIntValue(p->minValue, true);
    SetMaxIntValue(p->maxValue, true);
    // Setup has registered the control with ids of 0, so the real ones must be set after it.
    SetId(id);
    SetSubId(subId);
    m_mEngine.SetDrawParameters(m_pFont, 0xFF3F3F7F, 0xFFFFFFFF, m_iCharWidth, m_iCharHeight,
                                m_iColumns);
    return true;
}

bool CWynCtrlCharEditText::CreateEx(const tagWynCtrlCharEditTextParamEx* p, int id, int subId) {
    if (!p || !Setup(p->x, p->y, p->width, p->height, p->font, p->charWidth, p->charHeight,
                     p->lines, p->columns, 1))
        return false;
    m_pBack = p->back;
    m_iBackX = p->backX;
    m_iBackY = p->backY;
    m_uBackColor = p->backColour;
    m_fDragStep = p->dragStep;
    m_fFineDragStep = p->fineDragStep;
    m_bEx = true;
    SetMinIntValue(p->minValue, true);
    SetMaxIntValue(p->maxValue, true);
    SetId(id);
    SetSubId(subId);
    SetFocusMergin(3);
    m_bFocusOnClick = true;
    m_mEngine.SetDrawParameters(m_pFont, p->selectionColour, p->cursorColour, m_iCharWidth,
                                m_iCharHeight, m_iColumns);
    return true;
}

void CWynCtrlCharEditText::Destroy() {
    // Ending the edit first means a focus-loss callback from the next call finds no edit left to
    // stop. The null pointer left further down is what turns Draw, EnterEdit and SetPtrValue into
    // no-ops.
    StopEdit(false);
    ReleaseFocus();
    std::free(m_pBuffer);
    m_pBuffer = nullptr;
    CWynControl::Destroy();
}

CWynBmp* CWynCtrlCharEditText::GetBmpBack(int* x, int* y) const {
    if (x) *x = m_iBackX;
    if (y) *y = m_iBackY;
    return m_pBack;
}

size_t CWynCtrlCharEditText::BufferBytes(bool utf8) const {
    // A character of UTF-8 takes up to four bytes.
    const size_t columns = static_cast<size_t>(m_iColumns) * (utf8 ? 4 : 1);
    // For 2 lines of 8 columns this is 18 bytes in byte mode and 2 * (32 + 1) = 66 in UTF-8.
    return static_cast<size_t>(m_iLines) * (columns + 1);
}

bool CWynCtrlCharEditText::SetUtf8(bool on) {
    if (!m_pBuffer) return false;
    if (on == IsUtf8()) return true;
    // The text is copied out because the old buffer is freed before it is stored again. The new
    // buffer is allocated before that, so a failed allocation leaves field and mode as they were.
    const std::string text(m_pBuffer, strnlen(m_pBuffer, BufferBytes()));
    char* buffer = static_cast<char*>(std::calloc(BufferBytes(on), 1));
    if (!buffer) return false;
    std::free(m_pBuffer);
    m_pBuffer = buffer;
    // The mode must change before SetPtrValue, which measures the text by it. During an edit that
    // call also replaces what was typed with the field's stored text.
    m_mEngine.SetUtf8(on);
    SetPtrValue(text.c_str(), true);
    return true;
}

void CWynCtrlCharEditText::SetPtrValue(const void* value, bool redraw) {
    if (!m_pBuffer) return;
    const char* text = value ? static_cast<const char*>(value) : "";
    // Whole characters of UTF-8 text, bytes otherwise.
    const size_t room = IsUtf8() ? BufferBytes() - 1 : static_cast<size_t>(m_iColumns);
    // With 8 columns in byte mode, "HELLO WORLD" keeps "HELLO WO", while "ABC" copies 3 bytes and
    // the next line zeroes the other 5. n never exceeds room, so that subtraction cannot wrap, and
    // the byte after room stays a terminator.
    const size_t n = IsUtf8() ? WynUtf8Head(text, static_cast<size_t>(m_iColumns)).size() : strnlen(text, room);
    std::memcpy(m_pBuffer, text, n);
    std::memset(m_pBuffer + n, 0, room - n);
    // The engine gets the whole text, not just the part that fitted the field. The temporary copy
    // keeps the source intact even if value points into the engine's own text.
    if (m_bInEdit) m_mEngine.SetText(std::string(text).c_str());
    if (redraw) m_bDirty = true;
}

bool CWynCtrlCharEditText::EnterEdit(const char* text) {
    if (!m_pBuffer) return false;
    // Focus is taken before m_bInEdit is set, so a focus-loss callback during the change cannot
    // end the new edit.
    if (GetFocusPart() != 1) SetFocus(1);
    // An edit already running keeps its text and cursor; false tells the caller that the given
    // text was not used.
    if (m_bInEdit) return false;
    m_bInEdit = true;
    const size_t shown = IsUtf8() ? BufferBytes() - 1 : static_cast<size_t>(m_iLines) * m_iColumns;
    const std::string own(m_pBuffer, strnlen(m_pBuffer, shown));
    m_mEngine.SetText(text ? text : own.c_str());
    m_mEngine.SetCursorPosition(m_mEngine.GetLength());
    m_bDirty = true;
    return true;
}

void CWynCtrlCharEditText::StopEdit(bool releaseFocus) {
    if (!m_bInEdit) return;
    // Cleared before the focus goes, because OnKeyLostFocus calls back into this method and must
    // find nothing to do. The engine's text is not copied to m_pBuffer, so typing that was not
    // reported is dropped.
    m_bInEdit = false;
    if (releaseFocus) SetFocus(-1);
    m_bDirty = true;
}

void CWynCtrlCharEditText::LeaveEdit() { StopEdit(true); }

void CWynCtrlCharEditText::SetSelectionAll() {
    if (m_bInEdit) m_mEngine.SetSelection(0, m_mEngine.GetLength());
}

void CWynCtrlCharEditText::OnWynEditTextEngineReturn(CWynEditTextEngine* engine) {
    // The listener may set the field's text in the call: hand it a copy.
    std::string text = engine->GetTextPtr() ? engine->GetTextPtr() : "";
    // The edit is still open here, so a SetPtrValue from the listener updates both the field and
    // the engine. LeaveEdit afterwards discards only the engine's side.
    if (m_pListener) m_pListener->OnWynCtrlPtrValueChanged(this, text.data());
    LeaveEdit();
}

// ---- Drawing.

void CWynCtrlCharEditText::DrawBackground(CWynDrawContext* ctx) {
    const int m = GetFocusMergin();
    const tagWynRect& r = m_rFocusRect;
    ctx->ClearRect(&r);
    if (m_pBack) {
        // The focus rectangle starts a margin outside the control, so the source moves back
        // equally: with margin 3 and backX 40, copying from 37 puts column 40 at the control's
        // left edge.
        ctx->CopyBmp(&r, m_pBack, m_iBackX - m, m_iBackY - m);
    } else if (m_uBackColor) {
        // Other drawing through this context may rely on its brush, so the colour is put back. A
        // back colour of 0 with no bitmap leaves the area cleared.
        const uint32_t saved = ctx->GetBrushColor();
        ctx->SetBrushColor(m_uBackColor);
        ctx->FillRect(&r);
        ctx->SetBrushColor(saved);
    }
}

void CWynCtrlCharEditText::Draw(CWynDrawContext* ctx) {
    if (!ctx || !IsShown() || !m_pBuffer) return;
    DrawBackground(ctx);
    const int x = m_rRect.left, y = m_rRect.top;
    if (m_bInEdit) {
        m_mEngine.Draw(ctx, x, y, GetWidth(), m_iCharHeight);
    } else {
        // A control shorter than one character row cuts the glyphs instead of drawing below its
        // rectangle.
        const int pitch = std::min(m_iCharHeight, GetHeight());
        // UTF-8 text up to its end; bytes cell by cell, NULs and all.
        const size_t cellBytes = static_cast<size_t>(m_iLines) * static_cast<size_t>(m_iColumns);
        const std::string_view text(m_pBuffer, IsUtf8() ? strnlen(m_pBuffer, BufferBytes()) : cellBytes);
        const int cells = m_pFont->GetHeight() / std::max(1, m_iCharHeight);
        size_t at = 0;
        for (int line = 0; line < m_iLines; ++line)
            for (int col = 0; col < m_iColumns; ++col) {
                const tagWynBmpFontCell c = WynBmpFontCellAt(text, at, IsUtf8(), cells);
                // The position advances in bytes while col advances in cells, so a two-byte UTF-8
                // character still fills one column. Lines follow each other in the buffer without
                // a terminator between them.
                at += c.length;
                // A character without a glyph leaves its column blank.
                if (c.cell < 0) continue;
                const int cx = x + col * m_iCharWidth, cy = y + line * pitch;
                if (IsEnabled())
                    ctx->CopyBmp(cx, cy, m_iCharWidth, pitch, m_pFont, 0, c.cell * m_iCharHeight);
                else
                    ctx->CopyBmpAlpha(cx, cy, m_iCharWidth, pitch, m_pFont, m_fDisabledAlpha, 0,
                                      c.cell * m_iCharHeight);
            }
    }
    if (IsFocused()) DrawFocus(ctx);
}

void CWynCtrlCharEditText::Erase(CWynDrawContext* ctx) {
    if (!ctx) return;
    ctx->ClearRect(&m_rRect);
    DrawBackground(ctx);
}

void CWynCtrlCharEditText::OnIdle(int ms) {
    // The engine runs first so that a change it makes can be drawn by the base class's Update in
    // the same tick.
    if (m_bInEdit) m_mEngine.Idle(ms);
    CWynControl::OnIdle(ms);
}

// ---- Keys.

void CWynCtrlCharEditText::Report(int v) {
    // The value is not stored here. With value 5 and a key delta of 1, repeated right arrows keep
    // reporting 6 until the owner calls SetIntValue.
    if (m_pListener) m_pListener->OnWynCtrlIntValueChanged(this, v);
}

bool CWynCtrlCharEditText::OnKeyDown(int key, int, int mods) {
    // Outside typing only the arrow keys are the field's: every other key
    // is the host's (its shortcuts, its transport).
    const bool arrow = key >= 28 && key <= 31;
    if (!m_bInEdit && !arrow) return false;
    // Keys are swallowed during a drag so that they cannot change the value under it.
    if (HasCapture()) return true;
    // Printable keys are claimed but not acted on, as their text arrives through OnKeyChar or
    // OnKeyText; only control codes and 127 go to the engine.
    if (m_bInEdit) return key < 32 || key == 127 ? m_mEngine.KeyDown(key, mods) : true;
    int v = GetIntValue();
    if (key == 28 || key == 31) v -= m_iKeyDelta;
    if (key == 29 || key == 30) v += m_iKeyDelta;
    v = ClampIntValue(v);
    // At the end of the range the clamped value equals the current one, so nothing is reported,
    // yet the key still counts as used.
    if (v != GetIntValue()) Report(v);
    return true;
}

bool CWynCtrlCharEditText::OnKeyChar(int ch) {
    if (!m_bInEdit) return false;
    m_mEngine.Input(ch);
    return true;
}

bool CWynCtrlCharEditText::OnKeyText(const char* utf8) {
    if (!m_bInEdit) return false;
    m_mEngine.InputText(utf8);
    return true;
}

void CWynCtrlCharEditText::OnKeyLostFocus() {
    // The focus is already going: only the edit is dropped.
    StopEdit(false);
    if (CWynMouse* mouse = CWynMouse::GetInstance()) mouse->SetCursorById(kArrowCursor);
}

// ---- Mouse.

bool CWynCtrlCharEditText::OnMouseLButtonUpInEdit(CWynMouse*, int, int, int) {
    if (CWynMouse* mouse = CWynMouse::GetInstance()) mouse->SetCursorById(kTextCursor);
    ReleaseMouse();
    return true;
}

bool CWynCtrlCharEditText::OnWynMouseLButtonDown(CWynMouse* m, int x, int y, int mods) {
    if (m_bEx) return OnMouseLButtonDownEx(m, x, y, mods);
    if (m_bInEdit) return OnMouseLButtonDownInEdit(m, x, y, mods);
    // Outside typing mode only: a click into the field being typed in keeps
    // its edit.
    if (m_bFocusOnClick)
        SetFocus(0);
    else
        ReleaseFocus(nullptr);
    if (m_pListener && m_pListener->OnWynCtrlMouseLButtonDown(this, x, y, mods)) return true;
    int v = 0;
    // The default is loaded before the accumulator is seeded below, so a drag that continues from
    // this press starts at the default.
    if ((mods & kCommand) && m_pListener && m_pListener->OnWynCtrlDefaultIntValueRequired(this, &v))
        SetIntValue(v, true);
    m_mPress = {x, y};
    m_iAccumulator = m_iLastValue = GetIntValue();
    // The matching EndEdit is sent from OnWynMouseLostCapture, not from the button release.
    if (m_pListener) m_pListener->OnWynCtrlBeginEdit(this);
    CaptureMouse();
    return true;
}

bool CWynCtrlCharEditText::OnWynMouseLButtonDoubleClick(CWynMouse* m, int x, int y, int mods) {
    if (m_bEx) return OnMouseLButtonDoubleClickEx(m, x, y, mods);
    if (m_bInEdit) return OnMouseLButtonDoubleClickInEdit(m, x, y, mods);
    if (m_pListener) m_pListener->OnWynCtrlMouseLButtonDoubleClick(this, x, y, mods);
    return true;
}

bool CWynCtrlCharEditText::OnWynMouseLButtonUp(CWynMouse* m, int x, int y, int mods) {
    if (m_bEx) return OnMouseLButtonUpEx(m, x, y, mods);
    if (m_bInEdit) return OnMouseLButtonUpInEdit(m, x, y, mods);
    // The listener's answer is ignored so that the capture is let go either way.
    if (m_pListener) m_pListener->OnWynCtrlMouseLButtonUp(this, x, y, mods);
    ReleaseMouse();
    return true;
}

bool CWynCtrlCharEditText::OnWynMouseRButtonDown(CWynMouse*, int x, int y, int mods) {
    if (m_bInEdit) return false;
    return m_pListener && m_pListener->OnWynCtrlMouseRButtonDown(this, x, y, mods);
}

bool CWynCtrlCharEditText::OnWynMouseMove(CWynMouse* m, int x, int y, int mods) {
    if (m_bEx) return OnMouseMoveEx(m, x, y, mods);
    if (m_pListener && m_pListener->OnWynCtrlMouseMove(this, x, y, mods)) return true;
    if (m_bInEdit) return OnMouseMoveInEdit(m, x, y, mods);
    if (!HasCapture()) return true;
    // The press point is renewed below, so this is the travel since the last handled move,
    // positive upward. With a key delta of 5, an accumulator of 20 and 2 pixels up, the result is
    // 30 if the range allows it.
    const int v = DragAccumulate(&m_iAccumulator, m_mPress.y - y, m_iKeyDelta, mods);
    if (v != m_iLastValue) {
        m_iLastValue = v;
        Report(v);
    }
    m_mPress = {x, y};
    return true;
}

void CWynCtrlCharEditText::OnWynMouseLostCapture(CWynMouse* m) {
    if (m_bEx) {
        OnMouseLostCaptureEx(m);
        return;
    }
    if (m_pListener) {
        m_pListener->OnWynCtrlEndEdit(this);
        m_pListener->OnWynCtrlMouseLostCapture(this);
    }
    if (m_bInEdit) m_mEngine.MouseLostCapture(m);
}

bool CWynCtrlCharEditText::OnMouseLButtonDownEx(CWynMouse* m, int x, int y, int mods) {
    if (m_pListener && m_pListener->OnWynCtrlMouseLButtonDown(this, x, y, mods)) return true;
    // Restarts the clock of GetMouseDeltaRatio, so the first move is timed from this press and not
    // from an earlier drag.
    UpdateLastTime();
    if (m_bInEdit) {
        m_mEngine.MouseLButtonDown(m, x, y, mods);
        CaptureMouse();
        return true;
    }
    m_iLastValue = GetIntValue();
    // A float accumulator keeps the fractions of slow drags, which would be lost if each move were
    // rounded to an integer.
    m_fAccumulator = static_cast<float>(m_iLastValue);
    m_mPress = {x, y};
    CaptureMouse();
    if (m_bFocusOnClick)
        SetFocus(0);
    else
        ReleaseFocus(nullptr);
    return true;
}

bool CWynCtrlCharEditText::OnMouseLButtonDoubleClickEx(CWynMouse* m, int x, int y, int mods) {
    if (m_pListener && m_pListener->OnWynCtrlMouseLButtonDoubleClick(this, x, y, mods))
        return true;
    // With editing by double click off, the second press starts a drag like the first.
    if (!m_bEditOnDoubleClick) return OnMouseLButtonDownEx(m, x, y, mods);
    ReleaseMouse();
    EnterEdit(nullptr);
    // Must follow EnterEdit, since selecting does nothing outside an edit. If one was already
    // running, its text is kept and selected.
    SetSelectionAll();
    return true;
}

bool CWynCtrlCharEditText::OnMouseLButtonUpEx(CWynMouse*, int x, int y, int mods) {
    if (m_pListener && m_pListener->OnWynCtrlMouseLButtonUp(this, x, y, mods)) return true;
    ReleaseMouse();
    return true;
}

bool CWynCtrlCharEditText::OnMouseMoveEx(CWynMouse* m, int x, int y, int mods) {
    if (m_pListener && m_pListener->OnWynCtrlMouseMove(this, x, y, mods)) return true;
    const bool held = HasCapture();
    if (held) {
        if (m_bInEdit) {
            m_mEngine.MouseMove(m, x, y, mods);
        } else if (const int dy = m_mPress.y - y; dy != 0) {
            // Called with Shift too, because each call restarts the timing. 200 ms since the last
            // call gives 50 / 200 = 0.25, so 4 pixels at a drag step of 0.5 add 4 * 0.5 * 0.25 =
            // 0.5.
            const float ratio = GetMouseDeltaRatio();
            m_fAccumulator += static_cast<float>(dy) *
                              ((mods & kShift) ? m_fFineDragStep : m_fDragStep * ratio);
            // Converting a float outside the range of int is undefined, so it is limited to values
            // that fit before the control's own range applies. Truncation goes toward zero: 10.5
            // still counts as 10.
            const float t = std::clamp(std::trunc(m_fAccumulator), -2.0e9f, 2.0e9f);
            const int v = ClampIntValue(static_cast<int>(t));
            if (v != m_iLastValue) Report(v);
            m_iLastValue = v;
        }
    }
    m_mPress = {x, y};
    return held;
}

void CWynCtrlCharEditText::OnMouseLostCaptureEx(CWynMouse* m) {
    // This mode sends no EndEdit, just as its press sends no BeginEdit.
    if (m_pListener) m_pListener->OnWynCtrlMouseLostCapture(this);
    if (m_bInEdit) m_mEngine.MouseLostCapture(m);
}
