// The text and number field: lines x columns fixed-pitch glyphs read from
// its buffer, dragged vertically to change a number and, on request or by
// a double click, switched into typing mode where an embedded text engine
// edits the text. The field never interprets what was typed: Return hands
// the text to the listener (OnWynCtrlPtrValueChanged), which sets the
// formatted result back with SetPtrValue. Escape or losing the key focus
// drops the edit.
//
// Create makes the plain numeric drag field (steps of the key delta);
// CreateEx the field of pages and layers (focus rings, focus on click,
// float drag steps scaled by the drag speed, typing on a double click).
#pragma once

#include <cstddef>
#include <cstdint>

#include "toolkit/CWynControl.h"
#include "toolkit/CWynEditTextEngine.h"
#include "toolkit/CWynEditTextEngineListener.h"

class CWynBmp;

struct tagWynCtrlCharEditTextParam {
    int32_t x;
    int32_t y;
    int32_t width;   // 0: char width x columns
    int32_t height;  // 0: char height x lines
    CWynBmp* font;   // 128 glyph cells stacked; required
    CWynBmp* back;
    int32_t backX;
    int32_t backY;
    int32_t charWidth;   // 0: the font's width
    int32_t charHeight;  // 0: the font's height / 128
    int32_t lines;
    int32_t columns;
    int32_t minValue;
    int32_t maxValue;
    int32_t keyDelta;
    CWynBmp* font2;  // kept, not drawn with
    uint32_t colour;
    uint32_t backColour;  // filled without a back bitmap; 0 none
};

struct tagWynCtrlCharEditTextParamEx {
    int32_t x;
    int32_t y;
    int32_t width;   // 0: char width x columns + 1
    int32_t height;  // 0: char height x lines
    CWynBmp* font;
    CWynBmp* back;
    int32_t backX;
    int32_t backY;
    int32_t charWidth;
    int32_t charHeight;
    int32_t lines;
    int32_t columns;
    int32_t minValue;
    int32_t maxValue;
    int32_t unused1;
    CWynBmp* font2;
    uint32_t selectionColour;
    uint32_t backColour;
    uint32_t cursorColour;
    float dragStep;
    float fineDragStep;  // with Shift
    int32_t unused2;
};

class CWynCtrlCharEditText : public CWynControl, public CWynEditTextEngineListener {
public:
    CWynCtrlCharEditText();
    ~CWynCtrlCharEditText() override;

    bool Create(const tagWynCtrlCharEditTextParam* param, int id, int subId);
    bool CreateEx(const tagWynCtrlCharEditTextParamEx* param, int id, int subId);
    void Destroy() override;
    void Draw(CWynDrawContext* ctx) override;
    void Erase(CWynDrawContext* ctx) override;
    void OnIdle(int ms) override;

    void* GetPtrValue() override { return m_pBuffer; }
    // At most columns characters are kept.
    void SetPtrValue(const void* text, bool redraw) override;
    // The field shows and edits UTF-8 text (names of files): whole
    // characters in its buffer, one a cell, typed text outside ASCII taken
    // (CWynEditTextEngine::SetUtf8). After Create or CreateEx; the text it
    // holds stays. False when the field has no buffer or it cannot grow.
    bool SetUtf8(bool on);
    bool IsUtf8() const { return m_mEngine.IsUtf8(); }

    // Typing mode with the given text (null: the field's own), cursor at
    // its end; false when already typing.
    bool EnterEdit(const char* text);
    void LeaveEdit();
    void SetSelectionAll();
    bool IsInEdit() const { return m_bInEdit; }
    bool IsTyping() const override { return m_bInEdit; }
    bool IsEx() const { return m_bEx; }
    int GetNumColumns() const { return m_iColumns; }
    int GetNumLines() const { return m_iLines; }
    int GetCharWidth() const { return m_iCharWidth; }
    int GetCharHeight() const { return m_iCharHeight; }
    CWynBmp* GetBmpChar() const { return m_pFont; }
    CWynBmp* GetBmpBack(int* x, int* y) const;
    uint32_t GetBackColor() const { return m_uBackColor; }
    int GetKeyDelta() const { return m_iKeyDelta; }
    CWynEditTextEngine* GetEngine() { return &m_mEngine; }
    float GetFloatAccumulator() const { return m_fAccumulator; }

    void OnWynEditTextEngineNeedRedrawn(CWynEditTextEngine*) override { m_bDirty = true; }
    void OnWynEditTextEngineReturn(CWynEditTextEngine*) override;
    void OnWynEditTextEngineEsc(CWynEditTextEngine*) override { LeaveEdit(); }

    bool OnWynMouseLButtonDown(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseLButtonDoubleClick(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseLButtonUp(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseRButtonDown(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseMove(CWynMouse*, int x, int y, int mods) override;
    void OnWynMouseLostCapture(CWynMouse*) override;
    void OnKeyLostFocus() override;
    bool OnKeyDown(int key, int code, int mods) override;
    bool OnKeyRepeat(int key, int code, int mods) override { return OnKeyDown(key, code, mods); }
    bool OnKeyChar(int ch) override;
    bool OnKeyText(const char* utf8) override;

    // Typing on a double click (extended field).
    bool m_bEditOnDoubleClick;

protected:
    virtual bool OnMouseLButtonDownInEdit(CWynMouse*, int, int, int) { return true; }
    virtual bool OnMouseLButtonDoubleClickInEdit(CWynMouse*, int, int, int) { return true; }
    virtual bool OnMouseLButtonUpInEdit(CWynMouse*, int, int, int);
    virtual bool OnMouseMoveInEdit(CWynMouse*, int, int, int) { return true; }
    virtual bool OnMouseLButtonDownEx(CWynMouse*, int x, int y, int mods);
    virtual bool OnMouseLButtonDoubleClickEx(CWynMouse*, int x, int y, int mods);
    virtual bool OnMouseLButtonUpEx(CWynMouse*, int x, int y, int mods);
    virtual bool OnMouseMoveEx(CWynMouse*, int x, int y, int mods);
    virtual void OnMouseLostCaptureEx(CWynMouse*);

private:
    bool Setup(int x, int y, int width, int height, CWynBmp* font, int charWidth,
               int charHeight, int lines, int columns, int extraWidth);
    void DrawBackground(CWynDrawContext* ctx);
    // Leaves typing mode; the focus is let go only when asked.
    void StopEdit(bool releaseFocus);
    void Report(int v);
    // The buffer's size for UTF-8 text or bytes (the field's own mode when
    // not given).
    std::size_t BufferBytes(bool utf8) const;
    std::size_t BufferBytes() const { return BufferBytes(IsUtf8()); }

    CWynBmp* m_pFont;
    CWynBmp* m_pBack;
    int32_t m_iBackX;
    int32_t m_iBackY;
    int32_t m_iCharWidth;
    int32_t m_iCharHeight;
    int32_t m_iLines;
    int32_t m_iColumns;
    int32_t m_iKeyDelta;
    uint32_t m_uBackColor;
    float m_fDragStep;
    float m_fFineDragStep;
    char* m_pBuffer;
    bool m_bEx;
    bool m_bInEdit;
    tagWynPoint m_mPress;
    int32_t m_iAccumulator;
    int32_t m_iLastValue;
    float m_fAccumulator;
    CWynEditTextEngine m_mEngine;
};
