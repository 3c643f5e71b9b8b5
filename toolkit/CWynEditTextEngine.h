// The single-line text editor behind every typed value: it owns the text,
// the cursor and the selection [start, end), interprets editing keys and
// typed characters, maps mouse x to character gaps, blinks the cursor and
// draws with a fixed-pitch bitmap font into a box its owner gives. It is
// not a control; its owner listens and decides what Return and Escape mean.
#pragma once

#include <cstdint>

class CWynBmp;
class CWynDrawContext;
class CWynEditTextEngineListener;
class CWynMouse;

class CWynEditTextEngine {
public:
    // The buffer holds at least 1024 bytes and grows by doubling.
    CWynEditTextEngine(CWynEditTextEngineListener* listener, uint32_t capacity);
    virtual ~CWynEditTextEngine();

    CWynEditTextEngine(const CWynEditTextEngine&) = delete;
    CWynEditTextEngine& operator=(const CWynEditTextEngine&) = delete;

    // Cell sizes below 1 come from the font (its width, its height / 128).
    // The maximum length limits nothing: the engine takes any length.
    void SetDrawParameters(CWynBmp* font, uint32_t selectionColour, uint32_t cursorColour,
                           int cellWidth, int cellHeight, int maximumLength);
    void SetSelectedColor(uint32_t c) { m_uSelectionColor = c; }
    void SetCursorColor(uint32_t c) { m_uCursorColor = c; }
    uint32_t GetCursorColor() const { return m_uCursorColor; }
    // null or "" accepts every character.
    void SetInputFilter(const char* chars);
    // The text is UTF-8 (names of files): cursor, selection, keys and mouse
    // move over whole characters, any printable character may be typed,
    // and each character is drawn in one cell (a strip of 256 cells shows
    // the Latin-1 letters, WynBmpFont.h). Without it the text is bytes and
    // takes printable ASCII alone, as the instrument's own names do.
    void SetUtf8(bool on) { m_bUtf8 = on; }
    bool IsUtf8() const { return m_bUtf8; }

    const char* GetTextPtr() const { return m_pText; }
    int GetLength() const;
    int GetCursorPosition() const { return m_iCursor; }
    int GetSelectionStart() const { return m_iSelStart; }
    int GetSelectionEnd() const { return m_iSelEnd; }
    bool IsSelected() const { return m_iSelEnd > m_iSelStart; }
    bool IsCursorVisible() const { return m_iBlink >= 250; }
    uint32_t GetCapacity() const { return m_uCapacity; }

    // False (and nothing changed) when the buffer cannot grow.
    bool SetText(const char* text);
    void SetCursorPosition(int p);
    void SetSelection(int start, int end);

    // A typed character: printable ASCII, or (UTF-8 text) the code point of
    // any printable character; anything else, or what the filter does not
    // hold, is refused.
    virtual void Input(int ch);
    // Typed text (UTF-8), each character as Input takes it; bytes that are
    // no part of a character are refused.
    void InputText(const char* utf8);
    // Applies an editing key (arrows, Backspace, Delete, Return, Escape).
    // False only for a key with Command or Control held that it has no use
    // for: a shortcut, not the text's.
    bool KeyDown(int key, int modifiers);
    // One timer tick of the cursor blink.
    void Idle(int);
    // The blink starts its lit half now (a key just typed: the cursor is
    // seen where the next character goes).
    void ShowCursorNow();
    void Draw(CWynDrawContext* ctx, int x, int y, int width, int height);

    // x relative to the left of the box the engine is drawn in.
    bool MouseLButtonDown(CWynMouse*, int x, int y, int modifiers);
    bool MouseMove(CWynMouse*, int x, int y, int modifiers);
    void MouseLostCapture(CWynMouse*);
    // The character gap nearest to x.
    int PositionAt(int x) const;

private:
    bool Grow();
    void DeleteSelection();
    void RemoveAt(int p);
    // The character gaps: after and before the character at p, how many
    // characters lie before p, and the gap after `column` characters.
    int Next(int p) const;
    int Prev(int p) const;
    int ColumnOf(int p) const;
    int OffsetOfColumn(int column) const;
    bool IsGap(int p) const;
    void ReportModified();
    void ReportCursor();
    void ReportSelection();
    void Redraw();

    CWynEditTextEngineListener* m_pListener;
    char* m_pText;
    uint32_t m_uCapacity;
    char* m_pFilter;
    int32_t m_iCursor;
    int32_t m_iSelStart;
    int32_t m_iSelEnd;
    int32_t m_iBlink;
    CWynBmp* m_pFont;
    int32_t m_iCellWidth;
    int32_t m_iCellHeight;
    uint32_t m_uSelectionColor;
    uint32_t m_uCursorColor;
    int32_t m_iAnchor;
    bool m_bUtf8 = false;
};
