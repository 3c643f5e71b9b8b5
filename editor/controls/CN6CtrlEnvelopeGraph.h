// One envelope generator of a program as points joined by lines, with an
// optional greyed second envelope (the shadow) behind it. Dragging a point
// or nudging the focused one with the arrow keys reports the wanted level and
// time to the listener as a tagEnvelopeValue; the owner writes the parameter
// and sets the point back. A translucent zone shows where the current point
// can move.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolkit/CWynControl.h"

class CWynBmp;

struct tagEnvelopeValue {
    int32_t index;  // 0..n-1 own points, n..n+m-1 shadow points
    int32_t level;  // larger is higher on screen
    int32_t time;   // length of the segment that ends at the point
};

// A picture beside the end of an envelope (the oscillator's number).
struct tagN6CtrlEnvelopeGraphLabel {
    int32_t cellWidth, cellHeight;  // 0: from the bitmap
    CWynBmp* bmp;
    int32_t x, y;  // offsets from the label's place
    int32_t count;
};

struct tagN6CtrlEnvelopeGraphParam {
    int32_t x, y, width, height;  // the value area in layer coordinates
    CWynBmp* back;                // may be null
    int32_t backX, backY;         // the value area inside the back bitmap
    int32_t points;               // at least 2
    int32_t shadowPoints;
    int32_t pointSize;
    int32_t shadowPointSize;  // places the shadow's points only
    int32_t minValue, maxValue;
    float unused14;
    float dragResolution;  // accumulator steps per value while dragging
    int32_t fineTimeStep;  // the arrow keys move the time by 2 - this
    uint8_t showShadowPoints, showShadowLines, unused19;
    uint8_t startFixedA, startFixedB;  // point 0 is a fixed dot
    int32_t fixedPoint;                // a dot that cannot be picked; -1 none
    int32_t secondFixedPoint;          // a dot that can be picked; -1 none
    uint32_t lineColor;
    uint32_t currentFill, currentFrame;
    uint32_t pointFill, pointFrame;
    uint32_t shadowLineColor;
    uint32_t unused30, unused31;
    uint32_t shadowPointFill;
    uint32_t shadowPointFrame;  // also the shadow's point names
    tagN6CtrlEnvelopeGraphLabel ownLabel, shadowLabel;
};

class CN6CtrlEnvelopeGraph : public CWynControl {
public:
    CN6CtrlEnvelopeGraph();
    ~CN6CtrlEnvelopeGraph() override;

    bool Create(const tagN6CtrlEnvelopeGraphParam* param, int id, int subId);
    void Destroy() override;

    void SetEnvelopeValue(int index, const tagEnvelopeValue* value, bool redraw);
    void SetEnvelopeValue(const tagEnvelopeValue* value, bool redraw);
    void SetPtrValue(const void* value, bool redraw) override;
    void SetShadowEnvelopeValue(int index, const tagEnvelopeValue* value, bool redraw);
    // -1 selects no point; -2 and below, and points beyond the shadow's, do nothing.
    void SetActivePoint(int index, bool takeFocus);
    // The point under a control-local point; -2 for none.
    int GetPointNumberFromPosition(const tagWynPoint* point) const;
    void CalcPoints();
    void CalcShadowPoints();

    const tagN6CtrlEnvelopeGraphParam& GetParam() const { return m_mParam; }
    // Point i's value (level and time) and centre relative to the value area.
    tagEnvelopeValue GetValue(int i) const;
    tagWynPoint GetPosition(int i) const;
    int GetPointCount() const { return m_mParam.points; }
    int GetShadowPointCount() const { return m_mParam.shadowPoints; }
    int GetCurrentPoint() const { return m_iCurrentPoint; }
    int GetFocusPoint() const { return m_iFocusPoint; }
    int GetSelectedPoint() const { return m_iSelectedPoint; }
    bool IsZoneShown() const { return !m_bZoneHidden && m_iSelectedPoint > -2; }
    int GetZoneCountdown() const { return m_iZoneCountdown; }
    // Pixels of one time slot: (width - point size) / (n - 1).
    int SlotWidth() const;
    // The drawn label's place (own or shadow) in layer coordinates.
    tagWynPoint LabelPosition(bool shadow) const;

    void Draw(CWynDrawContext* ctx) override;
    void DrawFocus(CWynDrawContext* ctx) override;
    void Erase(CWynDrawContext* ctx) override;
    void OnIdle(int ms) override;

    bool OnWynMouseLButtonDown(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseLButtonDoubleClick(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseLButtonUp(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseMove(CWynMouse*, int x, int y, int mods) override;
    void OnWynMouseLostCapture(CWynMouse*) override;
    bool OnKeyDown(int key, int code, int mods) override;
    bool OnKeyRepeat(int key, int code, int mods) override { return OnKeyDown(key, code, mods); }

    // Set by the page.
    CWynBmp* m_pOwnNumberBmp;
    CWynBmp* m_pShadowNumberBmp;
    bool m_bShowShadowLines;
    bool m_bShowShadowPoints;
    int32_t m_iLevelOnlyPoint;  // its time is fixed: a vertical zone
    int32_t m_iTimeOnlyPoint;   // its level is fixed: a horizontal zone (1 or above)
    uint32_t m_uLevelOnlyZoneColor;
    uint32_t m_uTimeOnlyZoneColor;

    static const tagN6CtrlEnvelopeGraphParam sm_mInitParam;

private:
    struct LabelCells {
        int32_t width, height, x, y, count;
    };
    bool Press(int x, int y, int mods, bool doubleClick);
    bool IsOwn(int i) const { return i >= 0 && i < m_mParam.points; }
    bool IsShadow(int i) const {
        return i >= m_mParam.points && i < m_mParam.points + m_mParam.shadowPoints;
    }
    bool StartFixed() const { return m_bStartFixedA || m_bStartFixedB; }
    void Place(int first, int count, int pointSize);
    int ClampToRange(double v) const;
    void Notify(int index, int level, int time);
    void DrawOutline(CWynDrawContext* ctx, int first, int count, uint32_t colour) const;
    void DrawOwnPoints(CWynDrawContext* ctx);
    void DrawShadowPoints(CWynDrawContext* ctx) const;
    void DrawZone(CWynDrawContext* ctx, bool shadow) const;
    void DrawLabel(CWynDrawContext* ctx, bool shadow) const;
    void DrawSquare(CWynDrawContext* ctx, int i, uint32_t frame, uint32_t fill) const;
    void DrawDot(CWynDrawContext* ctx, int i, uint32_t colour) const;
    void DrawGlyph(CWynDrawContext* ctx, int i, int glyph, uint32_t colour) const;
    void DrawBrackets(CWynDrawContext* ctx, int i) const;
    int DrawnX(int i) const { return m_mParam.x + m_aPositions[static_cast<size_t>(i)].x; }
    int DrawnY(int i) const { return m_mParam.y + m_aPositions[static_cast<size_t>(i)].y; }

    tagN6CtrlEnvelopeGraphParam m_mParam;
    std::vector<tagEnvelopeValue> m_aValues;
    std::vector<tagWynPoint> m_aPositions;
    bool m_bStartFixedA, m_bStartFixedB;
    bool m_bKeyEditHighlight;
    bool m_bZoneHidden;
    bool m_bShadowSelected;
    bool m_bShadowHighlightOff;
    LabelCells m_mOwnCells, m_mShadowCells;
    int32_t m_iCurrentPoint;
    int32_t m_iFocusPoint;
    int32_t m_iRememberedOwnPoint;
    tagWynPoint m_mLast;
    int32_t m_iLastTime, m_iLastLevel;
    int32_t m_iShadowFixedPoint, m_iShadowSecondFixedPoint;
    int32_t m_iSelectedPoint;
    int32_t m_iZoneCountdown;
    float m_fDragResolution;
    float m_fAccumulatorX, m_fAccumulatorY;
    uint32_t m_uCurrentFill, m_uCurrentFrame, m_uPointFill, m_uPointFrame;
    uint32_t m_uShadowCurrentFill, m_uShadowCurrentFrame, m_uShadowPointFill, m_uShadowPointFrame;
};
