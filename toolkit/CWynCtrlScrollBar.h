// A scroll bar: a track between a decrement and an increment switch with a
// flat thumb whose length shows the visible share, page areas either side of
// the thumb, and auto-repeat while a switch or page area is held. Vertical
// or horizontal. Reports wanted positions to its listener only.
#pragma once

#include <cstdint>

#include "toolkit/CWynControl.h"

class CWynBmp;

struct tagWynCtrlScrollBarParam {
    int32_t x, y, width, height;
    int32_t backX, backY;
    CWynBmp* back;    // optional
    CWynBmp* arrows;  // required: decrement, pressed, increment, pressed
    int32_t vertical;
    uint32_t thumbColor;
    uint32_t unused11;
    int32_t minValue, maxValue;
    int32_t page;
    int32_t insetLeft, insetTop, insetRight, insetBottom;
};

class CWynCtrlScrollBar : public CWynControl {
public:
    enum { kNone, kThumb, kIncrement, kDecrement, kPageBefore, kPageAfter };

    CWynCtrlScrollBar();
    ~CWynCtrlScrollBar() override;

    bool Create(const tagWynCtrlScrollBarParam* rec, int id, int subId);
    void Destroy() override;
    int SetIntValue(int v, bool redraw) override;
    void SetMinIntValue(int v, bool redraw) override;
    void SetMaxIntValue(int v, bool redraw) override;
    void RecalcStatus(bool redraw);

    int ValueToPosition(int v) const;
    int PositionToValue(int p) const;
    int GetMouseDownArea(int c) const;
    bool ChangeValue(int v);
    bool CanScroll() const { return IsEnabled() && m_iThumbLength < m_iTrackLength; }

    int GetTrackLength() const { return m_iTrackLength; }
    int GetThumbLength() const { return m_iThumbLength; }
    int GetTravel() const { return m_iTravel; }
    int GetPressMode() const { return m_iPressMode; }

    void Draw(CWynDrawContext* ctx) override;
    void OnIdle(int ms) override;

    bool OnWynMouseLButtonDown(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseLButtonDoubleClick(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseLButtonUp(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseMove(CWynMouse*, int x, int y, int mods) override;
    void OnWynMouseLostCapture(CWynMouse*) override;

private:
    void Press(int x, int y);
    int Leading() const { return m_bVertical ? m_iInsetTop : m_iInsetLeft; }

    int32_t m_iBackX, m_iBackY;
    CWynBmp* m_pBack;
    CWynBmp* m_pArrows;
    bool m_bVertical;
    uint32_t m_uThumbColor;
    int32_t m_iPage;
    int32_t m_iInsetLeft, m_iInsetTop, m_iInsetRight, m_iInsetBottom;
    int32_t m_iPressMode;
    int32_t m_iCount;
    int32_t m_iTrackLength;
    int32_t m_iThumbLength;
    int32_t m_iThickness;
    int32_t m_iTravel;
    int32_t m_iLastCoord;
    int32_t m_iThumbDragPos;
    int32_t m_iRepeatCountdown;
    int32_t m_iSwitchSize;
};
