/*
 * Keeps one line of text in a heap buffer that ends in NUL, with the cursor and selection held as
 * byte offsets into it. Typed characters, editing keys and mouse positions change those offsets or
 * the bytes, and the changes are reported to the listener, which is also asked for redraws. In
 * UTF-8 mode the gap helpers translate between byte offsets and character columns, so edits move
 * over whole characters while drawing and mouse hits work in equal cells. Drawing needs a font
 * from SetDrawParameters first, and the blink advances only through Idle.
 */
#include "toolkit/CWynEditTextEngine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "toolkit/CWynBmp.h"
#include "toolkit/CWynDrawContext.h"
#include "toolkit/CWynEditTextEngineListener.h"
#include "toolkit/WynBmpFont.h"
#include "toolkit/WynHostEvent.h"
#include "toolkit/WynUtf8.h"

namespace {
// A smaller capacity asked of the constructor is raised to this many bytes, terminator included.
constexpr uint32_t kMinCapacity = 1024;
}  // namespace

// Neither the listener nor the font set later is owned here, so both must stay valid while the
// engine uses them. An anchor of -1 means that no mouse drag is running.
CWynEditTextEngine::CWynEditTextEngine(CWynEditTextEngineListener* listener, uint32_t capacity)
    : m_pListener(listener), m_pText(nullptr), m_uCapacity(std::max(capacity, kMinCapacity)),
      m_pFilter(nullptr), m_iCursor(0), m_iSelStart(0), m_iSelEnd(0), m_iBlink(0),
      m_pFont(nullptr), m_iCellWidth(0), m_iCellHeight(0), m_uSelectionColor(0xFF3F3F7F),
      m_uCursorColor(0xFFFFFFFF), m_iAnchor(-1) {
    // Zeroed memory makes the buffer a valid empty string from the start. If the allocation fails,
    // the null pointer and zero capacity make the editing methods and Draw return early.
    m_pText = static_cast<char*>(std::calloc(m_uCapacity, 1));
    if (!m_pText) m_uCapacity = 0;
}

CWynEditTextEngine::~CWynEditTextEngine() {
    std::free(m_pText);
    std::free(m_pFilter);
}

// The last argument is ignored. A cell size below 1 is taken from the font only when there is one:
// a strip 8 wide and 1536 high gives cells of 8 by 12. Draw does nothing while either size is
// below 1.
void CWynEditTextEngine::SetDrawParameters(CWynBmp* font, uint32_t selectionColour,
                                           uint32_t cursorColour, int cellWidth, int cellHeight,
                                           int) {
    m_pFont = font;
    m_uSelectionColor = selectionColour;
    m_uCursorColor = cursorColour;
    m_iCellWidth = cellWidth;
    m_iCellHeight = cellHeight;
    if (font) {
        if (m_iCellWidth < 1) m_iCellWidth = font->GetWidth();
        if (m_iCellHeight < 1) m_iCellHeight = font->GetHeight() / 128;
    }
}

// Keeps its own copy, so the caller's string may go away afterwards. A null filter is what Input
// reads as no restriction.
void CWynEditTextEngine::SetInputFilter(const char* chars) {
    std::free(m_pFilter);
    m_pFilter = nullptr;
    if (chars && *chars) m_pFilter = strdup(chars);
}

// Measured afresh on each call, in bytes rather than characters; no length is stored that edits
// would have to keep in step.
int CWynEditTextEngine::GetLength() const {
    return m_pText ? static_cast<int>(std::strlen(m_pText)) : 0;
}

void CWynEditTextEngine::ReportModified() {
    if (!m_pListener) return;
    m_pListener->OnWynEditTextEngineBufferIsModified(this);
    m_pListener->OnWynEditTextEngineNeedRedrawn(this);
}

void CWynEditTextEngine::ReportCursor() {
    if (!m_pListener) return;
    m_pListener->OnWynEditTextEngineCursorPositionIsChanged(this, m_iCursor);
    m_pListener->OnWynEditTextEngineNeedRedrawn(this);
}

void CWynEditTextEngine::ReportSelection() {
    if (!m_pListener) return;
    m_pListener->OnWynEditTextEngineSelectionIsChanged(this, m_iSelStart, m_iSelEnd);
    m_pListener->OnWynEditTextEngineNeedRedrawn(this);
}

void CWynEditTextEngine::Redraw() {
    if (m_pListener) m_pListener->OnWynEditTextEngineNeedRedrawn(this);
}

// The limit lets the capacity reach at most 0x80000000, so doubling cannot wrap the 32-bit count.
// A failed realloc leaves the old block intact, which is why m_pText is replaced only after the
// check. The new upper half is zeroed like the first allocation.
bool CWynEditTextEngine::Grow() {
    if (!m_pText || m_uCapacity > 0x40000000u) return false;
    char* bigger = static_cast<char*>(std::realloc(m_pText, m_uCapacity * 2));
    if (!bigger) return false;
    std::memset(bigger + m_uCapacity, 0, m_uCapacity);
    m_pText = bigger;
    m_uCapacity *= 2;
    return true;
}

bool CWynEditTextEngine::SetText(const char* text) {
    if (!text) text = "";
    const size_t n = std::strlen(text);
    // The terminator counts: 1023 bytes of text fit a 1024-byte buffer, 1024 bytes make it double.
    while (m_pText && n + 1 > m_uCapacity)
        if (!Grow()) return false;
    if (!m_pText) return false;
    // Read before the offsets are reset, because afterwards the selection is always empty and its
    // loss could not be reported.
    const bool hadSelection = IsSelected();
    std::memcpy(m_pText, text, n + 1);
    m_iCursor = m_iSelStart = m_iSelEnd = static_cast<int>(n);
    ReportModified();
    if (hadSelection) ReportSelection();
    return true;
}

// An offset out of range or inside a multi-byte character is ignored without a report.
void CWynEditTextEngine::SetCursorPosition(int p) {
    if (p < 0 || p > GetLength() || !IsGap(p)) return;
    m_iCursor = p;
    ReportCursor();
}

void CWynEditTextEngine::SetSelection(int start, int end) {
    // An unchanged range ends here, so repeated mouse moves over the same character do not report
    // the selection again.
    if (start == m_iSelStart && end == m_iSelEnd) return;
    const int length = GetLength();
    if (start < 0 || start >= length || end <= start || end > length || !IsGap(start) || !IsGap(end)) return;
    m_iSelStart = start;
    m_iSelEnd = end;
    ReportSelection();
}

// Closes the gap by moving the tail with its NUL: deleting [1, 3) from "abcdef" moves "def" and
// the NUL, leaving "adef" with the cursor at 1. With nothing selected it returns silently, so
// Input can call it unconditionally.
void CWynEditTextEngine::DeleteSelection() {
    if (m_iSelEnd <= m_iSelStart) return;
    std::memmove(m_pText + m_iSelStart, m_pText + m_iSelEnd,
                 std::strlen(m_pText + m_iSelEnd) + 1);
    m_iCursor = m_iSelEnd = m_iSelStart;
    Redraw();
    ReportModified();
    ReportSelection();
}

// Removes the whole character that starts at p and leaves the cursor alone; p must be a character
// gap. At the end of the text no bytes move.
void CWynEditTextEngine::RemoveAt(int p) {
    const int length = GetLength();
    if (p < length) {
        const int next = Next(p);
        std::memmove(m_pText + p, m_pText + next, length - next + 1);
    }
    ReportModified();
}

// In byte mode there is no range check, so callers make sure that p lies before the end. The
// minimum of one byte guarantees progress in UTF-8 mode.
int CWynEditTextEngine::Next(int p) const {
    if (!m_bUtf8) return p + 1;
    return p + static_cast<int>(std::max<size_t>(1, WynUtf8At(m_pText, static_cast<size_t>(p)).length));
}

int CWynEditTextEngine::Prev(int p) const {
    return m_bUtf8 ? static_cast<int>(WynUtf8Before(m_pText, static_cast<size_t>(p))) : p - 1;
}

// In "aéb" the é takes two bytes, so offset 3 is column 2, and OffsetOfColumn(2) leads back to 3.
int CWynEditTextEngine::ColumnOf(int p) const {
    return m_bUtf8 ? static_cast<int>(WynUtf8Columns(m_pText, static_cast<size_t>(p))) : p;
}

int CWynEditTextEngine::OffsetOfColumn(int column) const {
    if (column <= 0 || !m_pText) return 0;
    return m_bUtf8 ? static_cast<int>(WynUtf8OffsetOf(m_pText, static_cast<size_t>(column)))
                   : std::min(column, GetLength());
}

// An offset is a gap when it survives the trip to a column and back; one inside a multi-byte
// character does not. In byte mode each offset qualifies.
bool CWynEditTextEngine::IsGap(int p) const {
    return !m_bUtf8 || p == 0 || OffsetOfColumn(ColumnOf(p)) == p;
}

void CWynEditTextEngine::Input(int ch) {
    if (!m_pText || ch < 32 || ch == 127) return;
    // Bytes of the instrument's names are ASCII; UTF-8 text takes any
    // printable character, whole.
    if (ch > 127 && (!m_bUtf8 || !WynUtf8IsPrintable(static_cast<char32_t>(ch)))) return;
    const std::string typed = WynUtf8Encode(static_cast<char32_t>(ch));
    if (typed.empty()) return;
    // The encoded character is searched for as a whole sequence, so a multi-byte character must
    // appear complete in the filter.
    if (m_pFilter && !std::strstr(m_pFilter, typed.c_str())) return;
    const int n = static_cast<int>(typed.size());
    // Comes after the refusals above, so a character that is not accepted leaves the selected text
    // in place.
    DeleteSelection();
    const int length = GetLength();
    // Using >= keeps room for the NUL: with a capacity of 1024, length 1022 plus one byte fits,
    // length 1023 plus one byte grows first.
    while (static_cast<uint32_t>(length + n) >= m_uCapacity)
        if (!Grow()) return;
    // The tail moves together with its NUL before the new bytes are written into the space.
    std::memmove(m_pText + m_iCursor + n, m_pText + m_iCursor, length - m_iCursor + 1);
    std::memcpy(m_pText + m_iCursor, typed.data(), typed.size());
    m_iCursor += n;
    m_iSelStart = m_iSelEnd = m_iCursor;
    ReportModified();
}

// The first accepted character replaces any selection, and the following ones go in after it,
// since Input advances the cursor each time.
void CWynEditTextEngine::InputText(const char* utf8) {
    if (!utf8) return;
    const std::string_view text(utf8);
    for (size_t p = 0; p < text.size();) {
        const tagWynUtf8Char c = WynUtf8At(text, p);
        if (c.code != kWynUtf8Stray) Input(static_cast<int>(c.code));
        p += c.length;
    }
}

bool CWynEditTextEngine::KeyDown(int key, int modifiers) {
    // A shortcut the text has no use for (Ctrl-S: the host's save) is the
    // host's; any other key stays with the text being typed.
    const bool kept = (modifiers & (kWynModCommand | kWynModControl)) == 0;
    if (!m_pText) return kept;
    const bool shift = (modifiers & kWynModShift) != 0;
    const int length = GetLength();
    switch (key) {
        case 28:  // left
            if (!IsSelected()) {
                if (m_iCursor > 0) {
                    if (shift) {
                        m_iSelStart = Prev(m_iCursor);
                        m_iSelEnd = m_iCursor;
                        m_iCursor = m_iSelStart;
                        ReportCursor();
                        ReportSelection();
                    } else {
                        m_iSelStart = m_iSelEnd = m_iCursor = Prev(m_iCursor);
                    }
                }
            } else if (shift) {
                // The cursor marks which end of the selection moves. With [2, 5) and the cursor at
                // 5, Shift-Left shrinks it to [2, 4); with the cursor at 2 it grows to the left
                // instead.
                if (m_iCursor == m_iSelEnd) {
                    if (m_iSelEnd > m_iSelStart) {
                        m_iCursor = m_iSelEnd = Prev(m_iSelEnd);
                        ReportCursor();
                        ReportSelection();
                    }
                } else if (m_iSelStart > 0) {
                    m_iCursor = m_iSelStart = Prev(m_iSelStart);
                    ReportCursor();
                    ReportSelection();
                }
            } else {
                // Without Shift the selection only collapses to its left edge; the cursor does not
                // go one character further.
                m_iCursor = m_iSelEnd = m_iSelStart;
                ReportCursor();
                ReportSelection();
            }
            Redraw();
            break;
        case 29:  // right
            if (!IsSelected()) {
                if (m_iCursor < length) {
                    if (shift) {
                        m_iSelStart = m_iCursor;
                        m_iSelEnd = m_iCursor = Next(m_iCursor);
                        ReportCursor();
                        ReportSelection();
                    } else {
                        m_iSelStart = m_iSelEnd = m_iCursor = Next(m_iCursor);
                    }
                }
            } else if (shift) {
                // Mirrors the left key: a cursor at the start shrinks the selection from the left,
                // one at the end extends it to the right.
                if (m_iCursor != m_iSelEnd) {
                    if (m_iSelStart < m_iSelEnd) {
                        m_iCursor = m_iSelStart = Next(m_iSelStart);
                        ReportCursor();
                        ReportSelection();
                    }
                } else if (m_iSelEnd < length) {
                    m_iCursor = m_iSelEnd = Next(m_iSelEnd);
                    ReportCursor();
                    ReportSelection();
                }
            } else {
                m_iCursor = m_iSelStart = m_iSelEnd;
                ReportCursor();
                ReportSelection();
            }
            // The moved cursor shows at once, as it does going left.
            Redraw();
            break;
        case 30:  // up: to the start
            if (shift) {
                // An existing selection keeps its end, so [3, 6) becomes [0, 6); otherwise the old
                // cursor position becomes the end.
                if (!IsSelected()) m_iSelEnd = m_iCursor;
                m_iSelStart = m_iCursor = 0;
                ReportCursor();
                ReportSelection();
            } else {
                const bool had = IsSelected();
                m_iCursor = m_iSelStart = m_iSelEnd = 0;
                if (had) {
                    ReportCursor();
                    ReportSelection();
                }
            }
            Redraw();
            break;
        case 31:  // down: to the end
            if (shift) {
                if (!IsSelected()) m_iSelStart = m_iCursor;
                m_iSelEnd = m_iCursor = length;
                ReportCursor();
                ReportSelection();
            } else {
                const bool had = IsSelected();
                m_iCursor = m_iSelStart = m_iSelEnd = length;
                if (had) {
                    ReportCursor();
                    ReportSelection();
                }
            }
            Redraw();
            break;
        case 127:  // forward delete
            if (IsSelected())
                DeleteSelection();
            else
                RemoveAt(m_iCursor);
            Redraw();
            break;
        case 8:  // backspace
            if (IsSelected()) {
                DeleteSelection();
            } else if (m_iCursor > 0) {
                // The cursor steps back first, so RemoveAt deletes the character just after it and
                // the listener already sees a valid cursor when the change is reported.
                m_iSelStart = m_iSelEnd = m_iCursor = Prev(m_iCursor);
                RemoveAt(m_iCursor);
            }
            Redraw();
            break;
        case 13:
            if (m_pListener) m_pListener->OnWynEditTextEngineReturn(this);
            break;
        case 27:
            if (m_pListener) m_pListener->OnWynEditTextEngineEsc(this);
            break;
        default:
            return kept;
    }
    return true;
}

// The counter runs down by 20 and wraps by 500, so a full blink takes 25 ticks. A redraw is
// requested only when the cursor changes state, as from 260 to 240 or from 10 to 490.
void CWynEditTextEngine::Idle(int) {
    const bool before = IsCursorVisible();
    m_iBlink -= 20;
    while (m_iBlink < 0) m_iBlink += 500;
    if (before != IsCursorVisible()) Redraw();
}

void CWynEditTextEngine::ShowCursorNow() {
    if (IsCursorVisible()) return;
    // From 499 the cursor stays lit for twelve ticks, down to 259, and goes dark on the thirteenth
    // at 239.
    m_iBlink = 499;  // the top of the lit half, [250, 500)
    Redraw();
}

// Adding half a cell rounds to the nearest gap: with cells 8 wide, x = 11 gives column 1 and x =
// 12 gives column 2. The minimum width of 1 avoids dividing by zero before a font is set.
int CWynEditTextEngine::PositionAt(int x) const {
    const int cw = std::max(1, m_iCellWidth);
    // Floor division, so that points left of the box go to 0.
    int p = x + cw / 2;
    p = p >= 0 ? p / cw : -1;
    return OffsetOfColumn(std::clamp(p, 0, GetLength()));
}

bool CWynEditTextEngine::MouseLButtonDown(CWynMouse*, int x, int, int) {
    const int p = PositionAt(x);
    const bool had = IsSelected();
    m_iCursor = p;
    ReportCursor();
    // The anchor stays fixed during the drag, while MouseMove puts the cursor at the moving end.
    m_iAnchor = m_iSelStart = m_iSelEnd = p;
    if (had) ReportSelection();
    return true;
}

bool CWynEditTextEngine::MouseMove(CWynMouse*, int x, int, int) {
    if (m_iAnchor < 0) return false;
    const int p = PositionAt(x);
    m_iCursor = p;
    ReportCursor();
    // Ordering the two ends lets a drag go either way: anchor 5 and position 2 select [2, 5) with
    // the cursor at 2.
    SetSelection(std::min(p, m_iAnchor), std::max(p, m_iAnchor));
    return true;
}

// Ends the drag but keeps the selection; later moves return false until the next button press.
void CWynEditTextEngine::MouseLostCapture(CWynMouse*) { m_iAnchor = -1; }

void CWynEditTextEngine::Draw(CWynDrawContext* ctx, int x, int y, int width, int) {
    if (!ctx || !m_pFont || !m_pText || m_iCellWidth < 1 || m_iCellHeight < 1) return;
    const int cw = m_iCellWidth, ch = m_iCellHeight;
    if (IsSelected()) {
        // Offsets become columns before they become pixels, because a multi-byte character still
        // fills one cell. The right edge is cut at the box width.
        const int left = ColumnOf(m_iSelStart) * cw, right = std::min(ColumnOf(m_iSelEnd) * cw, width);
        if (right > left) {
            // The context belongs to the caller, so its brush colour is put back after the fill,
            // as the pen is after the cursor.
            const uint32_t saved = ctx->GetBrushColor();
            ctx->SetBrushColor(m_uSelectionColor);
            ctx->FillRect(x + left, y, right - left, ch);
            ctx->SetBrushColor(saved);
        }
    }
    const std::string_view text(m_pText);
    const int cells = m_pFont->GetHeight() / ch;
    int remaining = width;
    for (size_t p = 0, i = 0; p < text.size() && remaining > 0; ++i, remaining -= cw) {
        const tagWynBmpFontCell c = WynBmpFontCellAt(text, p, m_bUtf8, cells);
        p += c.length;
        const int visible = std::min(remaining, cw);
        // A last cell cut to less than half its width is left out: with cells 8 wide, 3 remaining
        // pixels draw nothing and 4 draw half a glyph. A negative cell draws nothing but still
        // takes up its column.
        if (visible * 2 < cw || c.cell < 0) continue;
        // Glyphs are stacked vertically in the font bitmap, so cell 65 with a height of 12 starts
        // at source row 780.
        ctx->CopyBmp(x + static_cast<int>(i) * cw, y, visible, ch, m_pFont, 0, c.cell * ch);
    }
    if (!IsSelected() && IsCursorVisible()) {
        // The line sits on the last pixel column before the gap: column 3 with cells 8 wide gives
        // 23. At column 0 it falls one pixel left of the box.
        const int cx = ColumnOf(m_iCursor) * cw - 1;
        if (cx < width) {
            const uint32_t saved = ctx->GetPenColor();
            const float savedWidth = ctx->GetPenWidth();
            ctx->SetPenWidth(1.0f);
            ctx->SetPenColor(m_uCursorColor);
            ctx->MoveTo(x + cx, y);
            ctx->LineTo(x + cx, y + ch - 1);
            ctx->SetPenColor(saved);
            ctx->SetPenWidth(savedWidth);
        }
    }
}
