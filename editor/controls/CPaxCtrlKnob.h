// The rotary knob: a lit arc from the origin value to the current value over
// a dial picture, an optional value text below it, an optional modulation
// band, speed-scaled vertical drags, arrow keys and typed entry after a
// double click on the text. It reports wanted values to its listener and
// shows only what its owner sets back.
#pragma once

#include <cstdint>

#include "editor/controls/CPaxCtrlTypedEntry.h"

class CWynBmp;

struct tagPaxCtrlKnobParamEx {
    int32_t x, y;
    int32_t width, height;  // 0: the cover's size
    int32_t minValue, maxValue;
    int32_t origin;         // where the lit arc starts
    int32_t unused8;
    float centerX, centerY;  // dial centre from the control's left and top
    float radius;
    float startAngle, endAngle;  // radians of the minimum and the maximum
    float arcMargin;             // half of the sliver always lit
    uint32_t unlitColor;
    uint32_t unused16;
    uint32_t modBandColor;
    uint32_t modMarkerColor;
    CWynBmp* meter;  // the fully lit dial
    int32_t meterX, meterY;
    int32_t charWidth;   // 0: the font's width
    int32_t charHeight;  // 0: the font's height / 128
    CWynBmp* font;
    int32_t textX, textY;
    int32_t charCount;
    CWynBmp* cover;  // required
    float dragRate;      // value units per pixel
    float fineDragRate;  // the same with Shift
    int32_t keyStep;
};

class CPaxCtrlKnob : public CPaxCtrlTypedEntry {
public:
    CPaxCtrlKnob();
    ~CPaxCtrlKnob() override;

    bool CreateEx(const tagPaxCtrlKnobParamEx* rec, int id, int subId);
    void Destroy() override;
    int SetIntValue(int v, bool redraw) override;
    void SetModValue(int v, bool redraw);
    // The picture under the knob: a page's background, read from (x, y);
    // without one the knob's rectangle is left clear under the dial.
    void SetUnderlay(CWynBmp* back, int x, int y) {
        m_pUnderlay = back;
        m_iUnderlayX = x;
        m_iUnderlayY = y;
    }
    // The colour laid over a disabled knob and its text (0: none).
    void SetDisabledVeilColor(uint32_t argb) { m_uVeilColor = argb; }
    int GetModValue() const { return m_iModValue; }
    // Copies at most the character count into the value text.
    void SetPtrValue(const void* text, bool redraw) override;
    const char* GetValueText() const { return m_pValueText; }
    void SetBackBmp(CWynBmp* bmp, bool redraw) override;
    // Also takes the focus of the value text; selects nothing.
    void EnterEdit(const char* text) override;

    // The dial angle of value n (radians, counter-clockwise, y up).
    float ValueToAngle(float n) const;
    // The lit arc [hi, lo] of the current value (lo the larger angle);
    // false when the range is empty.
    bool LitArc(float* lo, float* hi) const;

    void Draw(CWynDrawContext* ctx) override;
    void DrawFocus(CWynDrawContext* ctx) override;
    void OnIdle(int ms) override;

    bool OnWynMouseLButtonDown(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseLButtonDoubleClick(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseLButtonUp(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseRButtonDown(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseMove(CWynMouse*, int x, int y, int mods) override;
    void OnWynMouseLostCapture(CWynMouse*) override;
    bool OnKeyDown(int key, int code, int mods) override;
    bool OnKeyRepeat(int key, int code, int mods) override { return OnKeyDown(key, code, mods); }

    void OnWynEditTextEngineReturn(CWynEditTextEngine*) override;

protected:
    // The picture under the dial; the instrument's variant paints its page.
    virtual void DrawBack(CWynDrawContext* ctx);
    bool InMeter(int x, int y) const;
    bool InText(int x, int y) const;
    void DrawEditText(CWynDrawContext* ctx, int x, int y);
    void FillVeil(CWynDrawContext* ctx, int x, int y, int w, int h);

    int32_t m_iOrigin;
    float m_fDragRate, m_fFineDragRate;
    int32_t m_iKeyStep;
    float m_fCenterX, m_fCenterY, m_fRadius, m_fStartAngle, m_fEndAngle, m_fArcMargin;
    uint32_t m_uUnlitColor, m_uModBandColor, m_uModMarkerColor;
    CWynBmp* m_pMeter;
    int32_t m_iMeterX, m_iMeterY, m_iMeterWidth, m_iMeterHeight;
    int32_t m_iCharWidth, m_iCharHeight;
    CWynBmp* m_pFont;
    int32_t m_iTextX, m_iTextY, m_iCharCount;
    CWynBmp* m_pCover;
    int32_t m_iModValue;
    char* m_pValueText;
    int32_t m_iDragValue;
    float m_fDragAccumulator;
    tagWynPoint m_mLast;
    int32_t m_iPressMode;
    uint32_t m_uVeilColor;
    CWynBmp* m_pUnderlay = nullptr;
    int32_t m_iUnderlayX = 0, m_iUnderlayY = 0;
};
