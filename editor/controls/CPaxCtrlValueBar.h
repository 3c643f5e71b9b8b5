// A horizontal value bar: a lit bar growing from the origin value toward the
// current value, beside a numeric display in a bitmap font. A click on the
// bar jumps to the value under the pointer, drags along the bar or up and
// down on the display change it, arrows step it, and a double click on the
// display opens typed entry. Reports to its listener only.
#pragma once

#include <cstdint>

#include "editor/controls/CPaxCtrlTypedEntry.h"

class CWynBmp;

struct tagPaxCtrlValueBarParamEx {
    int32_t x, y, width, height;
    int32_t backX, backY;
    CWynBmp* back;  // the unlit look of the whole control, required
    int32_t barX, barY;
    int32_t barWidth, barHeight;  // 0: the bar bitmap's size
    CWynBmp* bar;                 // the fully lit bar, required
    int32_t displayX, displayY;
    int32_t displayWidth, displayHeight;  // 0: from digits and the cell size
    int32_t digits;                       // sign included
    int32_t isSigned;
    int32_t charWidth, charHeight;  // 0: the font's width, height / 128
    CWynBmp* font;                  // required
    int32_t minValue, maxValue;
    int32_t origin;
    float displayScale;     // s
    float dragResolution;   // k: accumulator units per value
    float fineDisplayRate;  // accumulator units per display pixel with Shift
    int32_t unused28;
};

class CPaxCtrlValueBar : public CPaxCtrlTypedEntry {
public:
    CPaxCtrlValueBar();
    ~CPaxCtrlValueBar() override;

    bool CreateEx(const tagPaxCtrlValueBarParamEx* rec, int id, int subId);
    void Destroy() override;
    int SetIntValue(int v, bool redraw) override;
    int GetPressMode() const { return m_iPressMode; }
    // The colour laid over a disabled bar (0: none).
    void SetDisabledVeilColor(uint32_t argb) { m_uVeilColor = argb; }

    // The lit span of the current value in bar pixels (width 0: nothing).
    void LitSpan(int* start, int* width) const;
    // The display's text of value v ("+05", "-12", "07").
    void FormatValue(int v, char* out, int size) const;

    void Draw(CWynDrawContext* ctx) override;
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

private:
    bool InBar(int x, int y) const;
    bool InDisplay(int x, int y) const;
    void TakeFocus(int part);
    void PressBar(int x, int y);
    void Report(int n);

    tagPaxCtrlValueBarParamEx m_mRec;
    int32_t m_iPressMode;
    float m_fAccumulator;
    tagWynPoint m_mLast;
    int32_t m_iLastReported;
    uint32_t m_uVeilColor;
};
