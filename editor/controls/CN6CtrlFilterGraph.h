// The frequency response of the instrument's filter for one cutoff and
// resonance setting, with an optional greyed second setting (the shadow)
// behind it. One handle per setting: dragging it sideways asks for another
// cutoff, up and down for another resonance; the arrow keys nudge the
// focused handle. Every edit is reported to the listener as a
// tagFilterValue; the owner writes the parameters and sets the values back.
// The curve is computed here, sample by sample, from FilterCoefTBL.
#pragma once

#include <cstdint>

#include "toolkit/CWynControl.h"

class CWynBmp;

// A picture that follows a handle along the bottom edge (the oscillator's number).
struct tagN6CtrlFilterGraphLabel {
    int32_t cellWidth, cellHeight;  // 0: the bitmap's width, height / 128
    CWynBmp* bmp;
    int32_t x, y;  // offsets from the label's place
    int32_t count;
};

// The creation record, laid out like the envelope graph's so that pages keep
// one kind of table row for both.
struct tagN6CtrlFilterGraphParam {
    int32_t x, y, width, height;  // the value area in layer coordinates
    CWynBmp* back;                // may be null
    int32_t backX, backY;         // the value area inside the back bitmap
    int32_t points;               // at least 1
    int32_t shadowPoints;
    int32_t pointSize;  // handle side, hit box and value region base
    int32_t shadowPointSize;
    int32_t minValue, maxValue;  // range of both values
    float unused14;
    float dragResolution;  // accumulator steps per value while dragging
    int32_t fineStep;      // the arrow keys move the cutoff value by 2 - this
    uint8_t showShadowPoints, showShadowLines, unused19;
    uint8_t startFixedA, startFixedB;  // point 0 cannot be picked
    int32_t fixedPoint;                // an own point that cannot be picked; -1 none
    int32_t unused23;
    uint32_t unused24;
    uint32_t currentFill, currentFrame;
    uint32_t pointFill, pointFrame;
    uint32_t shadowLineColor;  // the shadow curve
    uint32_t shadowCurrentFill, shadowCurrentFrame;
    uint32_t shadowPointFill, shadowPointFrame;
    tagN6CtrlFilterGraphLabel ownLabel, shadowLabel;
};

class CN6CtrlFilterGraph : public CWynControl {
public:
    struct tagFilterValue {
        int32_t index;      // 0..n-1 own points, n..n+m-1 shadow points
        int32_t resonance;  // the easy page stores resonance + 99
        int32_t cutoff;     // the easy page stores cutoff x 2
    };

    CN6CtrlFilterGraph();
    ~CN6CtrlFilterGraph() override;

    bool Create(const tagN6CtrlFilterGraphParam* param, int id, int subId);
    void Destroy() override;

    void SetFilterValue(const tagFilterValue* value, bool redraw);
    void SetFilterValue(int index, const tagFilterValue* value, bool redraw);
    bool GetFilterValue(tagFilterValue* out, int index) const;
    void SetFilterAllValue(const tagFilterValue* value, bool redraw);
    bool GetFilterAllValue(tagFilterValue* out) const;
    void SetShadowFilterValue(const tagFilterValue* value, bool redraw);
    void SetShadowFilterValue(int index, const tagFilterValue* value, bool redraw);
    bool GetShadowFilterValue(tagFilterValue* out, int index) const;
    void SetShadowFilterAllValue(const tagFilterValue* value, bool redraw);
    bool GetShadowFilterAllValue(tagFilterValue* out) const;
    void SetPtrValue(const void* value, bool redraw) override;

    // The handle under a control-local point; -2 for none.
    int GetPointNumberFromPosition(const tagWynPoint* point) const;
    // The drag speed factor on the graph's own clock (reset by a press).
    float GetDeltaRatio();
    void CalcPoints();
    void CalcShadowPoints();

    // Coefficient-table row of each raw cutoff 0..99: with the resonance
    // switch on (and below cutoff 90 always), and with it off.
    static const int32_t sm_aiConvertCutoffRealWave[100];
    static const int32_t sm_aiConvertCutoffResoOffWave[100];

    // The table row of raw cutoff c (0..99) with the resonance switch on or off.
    static int TableRow(int cutoff, bool resonanceOn);
    // The level in dB of the filter at f Hz; resonance < 0: without resonance.
    static double ResponseDb(int cutoff, int resonance, bool resonanceOn, double f);
    // Sample i of a curve, relative to the control's top-left; false when it
    // lies below -90 dB (a gap).
    static bool CurvePoint(int cutoff, int resonance, bool resonanceOn, int i, float* x, float* y);
    struct tagCurveSample {
        float x, y;    // relative to the control's top-left
        bool audible;  // at or above -90 dB
    };
    // The samples of one curve, every step-th i (2 own, 4 shadow) up to
    // 15,625 Hz; returns how many were written.
    static int CurveSamples(int cutoff, int resonance, bool resonanceOn, int step,
                            tagCurveSample* out, int capacity);
    // Draws samples for a value area of width x height whose control rect
    // starts at (left, top): fill lines down to the bottom, the line through
    // the samples, restarting after each gap.
    static void DrawSamples(CWynDrawContext* ctx, const tagCurveSample* samples, int count,
                            int left, int top, int width, int height, uint32_t fill,
                            uint32_t line);

    const tagN6CtrlFilterGraphParam& GetParam() const { return m_mParam; }
    tagWynPoint GetPosition(int i) const;
    int GetCurrentPoint() const { return m_iCurrent; }
    int GetFocusPoint() const { return m_iFocusPoint; }
    int GetOwnRawCutoff() const { return m_iOwnRawCutoff; }
    int GetShadowRawCutoff() const { return m_iShadowRawCutoff; }

    void Draw(CWynDrawContext* ctx) override;
    void DrawFocus(CWynDrawContext* ctx) override;
    void Erase(CWynDrawContext* ctx) override;
    bool OnWynMouseLButtonDown(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseLButtonUp(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseMove(CWynMouse*, int x, int y, int mods) override;
    void OnWynMouseLostCapture(CWynMouse*) override;
    bool OnKeyDown(int key, int code, int mods) override;
    bool OnKeyRepeat(int key, int code, int mods) override { return OnKeyDown(key, code, mods); }

    // Public fields of the owner.
    CWynBmp* m_pOwnLabelBmp;
    CWynBmp* m_pShadowLabelBmp;
    bool m_bShowShadowPoints;
    int32_t m_iOwnResonanceState;     // -1: the filter's resonance switch is off
    int32_t m_iShadowResonanceState;  // the same for the shadow's filter

private:
    void FreeArrays();
    void SetRange(int first, int count, const tagFilterValue* v, bool redraw);
    bool GetRange(tagFilterValue* out, int first, int count) const;
    bool IsPoint(int i) const { return m_pValues && i >= 0 && i < m_mParam.points + m_mParam.shadowPoints; }
    tagWynPoint Place(const tagFilterValue& v, int size) const;
    void DrawValueRegion(CWynDrawContext* ctx, int point, int32_t state) const;
    void DrawCurve(CWynDrawContext* ctx, int point, int32_t state, bool shadow) const;
    void DrawHandle(CWynDrawContext* ctx, int point, uint32_t fill, uint32_t frame, bool brackets) const;
    void DrawBrackets(CWynDrawContext* ctx, int point) const;
    void DrawLabel(CWynDrawContext* ctx, const tagN6CtrlFilterGraphLabel& label, CWynBmp* bmp,
                   int point) const;
    void TakeOrReleaseFocus();
    void Report(int index, int resonance, int cutoff);

    tagN6CtrlFilterGraphParam m_mParam;
    tagFilterValue* m_pValues;
    tagWynPoint* m_pPositions;
    tagN6CtrlFilterGraphLabel m_mOwnLabel, m_mShadowLabel;
    int32_t m_iCurrent;
    int32_t m_iFocusPoint;
    float m_fResolution, m_fAccX, m_fAccY;
    tagWynPoint m_mLast;
    int32_t m_iLastCutoff, m_iLastResonance;
    uint32_t m_uLastDragTime;
    bool m_bShowShadowLines;
    uint32_t m_uCurrentFill, m_uCurrentFrame, m_uPointFill, m_uPointFrame;
    uint32_t m_uShadowCurrentFill, m_uShadowCurrentFrame, m_uShadowPointFill, m_uShadowPointFrame;
    int32_t m_iOwnRawCutoff, m_iShadowRawCutoff;
};
