// The zone bar of the MIDI page: a window of values of one track (the key
// zone in note names, or the velocity zone in numbers). The meter is lit
// between the zone's two ends, which also show as text; either end can be
// dragged on the meter, dragged or typed on its text, or stepped with the
// arrow keys. Needles on the meter show the notes or velocities arriving.
// The bar reports each wanted end to its listener as a value pair and shows
// only what its owner sets back.
#pragma once

#include <cstdint>

#include "editor/controls/CPaxCtrlTypedEntry.h"

class CWynBmp;

struct tagN6CtrlZoneBarParam {
    int32_t x, y;
    int32_t width, height;  // 0: the cover's size
    int32_t coverX, coverY;
    CWynBmp* cover;  // required
    int32_t meterX, meterY;
    int32_t meterWidth, meterHeight;  // 0: the meter bitmap's size
    CWynBmp* meter;                   // the fully lit meter, required
    int32_t lowerX, lowerY;
    int32_t upperX, upperY;
    int32_t cellWidth, cellHeight;  // 0: the font's width, height / 128
    CWynBmp* font;                  // required
    uint32_t inZoneColor;
    uint32_t outOfZoneColor;
    int32_t minValue, maxValue;
    float dragResolution;  // accumulator steps per value on the meter
    int32_t displayKind;   // 0 numbers, 1 note names
};

// The payload of SetPtrValue and of the bar's reports.
struct tagN6ZoneBarValue {
    int32_t kind;  // one of CN6CtrlZoneBar's kinds
    int32_t value;
};

class CN6CtrlZoneBar : public CPaxCtrlTypedEntry {
public:
    enum : int32_t { kZoneMin = 0, kZoneMax = 1, kNeedleOn = 2, kNeedleOff = 3, kClearNeedles = 4 };
    enum : int32_t { kDragNone = 0, kDragMeterLower, kDragMeterUpper, kDragLowerText, kDragUpperText };
    enum : int32_t { kPartLowerText = 0x400, kPartUpperText, kPartMeterLower, kPartMeterUpper };
    enum : int32_t { kDisplayNumbers = 0, kDisplayNotes = 1 };

    // The name of MIDI note n: pitch class, then the octave as one digit
    // (code 1, a glyph of the font, for octave -1). Note 60 is "C 4".
    static const char sm_acZoneKey[128][8];

    CN6CtrlZoneBar();
    ~CN6CtrlZoneBar() override;

    bool Create(const tagN6CtrlZoneBarParam* param, int id, int subId);
    void Destroy() override;

    void SetParamZoneMin(int value, bool redraw);
    void SetParamZoneMax(int value, bool redraw);
    void SetParamNeedleOn(int value, bool redraw);
    void SetParamNeedleOff(int value, bool redraw);
    void SetParamClearAllNeedles(int ignored, bool redraw);
    using CWynControl::SetParameter;
    void SetParameter(int kind, int value, bool redraw);
    void SetPtrValue(const void* pair, bool redraw) override;

    int GetZoneMin() const { return m_iZoneMin; }
    int GetZoneMax() const { return m_iZoneMax; }
    // 1 on, -1 released, 0 none; 0 outside the range.
    int GetNeedle(int value) const;
    int GetDragMode() const { return m_iDragMode; }

    void SetTextSelectionAll();

    // Three characters: "Off", "%03d" or a note name.
    void ValueToString(int value, char* buffer, int size) const;
    int StringToValue(const char* text) const;
    static int StringToValueVelocity(const char* text);
    static int StringToValueNote(const char* text);
    // The value under meter pixel x (control-local), clamped to the range.
    int GetValueOnTheBar(int x) const;
    void TellValueChanged(int kind, int value);

    void Draw(CWynDrawContext* ctx) override;
    void DrawFocus(CWynDrawContext* ctx) override;
    virtual void DrawBar(CWynDrawContext* ctx);
    virtual void DrawNeedles(CWynDrawContext* ctx);
    virtual void DrawDisp(CWynDrawContext* ctx);
    void OnIdle(int ms) override;

    bool OnWynMouseLButtonDown(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseLButtonDoubleClick(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseLButtonUp(CWynMouse*, int x, int y, int mods) override;
    bool OnWynMouseMove(CWynMouse*, int x, int y, int mods) override;
    void OnWynMouseLostCapture(CWynMouse*) override { m_iDragMode = kDragNone; }
    bool OnKeyDown(int key, int code, int mods) override;
    bool OnKeyRepeat(int key, int code, int mods) override { return OnKeyDown(key, code, mods); }

    void OnWynEditTextEngineReturn(CWynEditTextEngine*) override;

    // Where the last double click landed: 0 the meter, 1 lower text, 2 upper text.
    int32_t m_iDoubleClickArea;

private:
    bool InMeter(int x, int y) const;
    bool InDisplay(int x, int y, bool upper) const;
    int Range() const;
    void TakeFocusOnClick(int part);
    bool PressDisplay(CWynMouse* mouse, int x, int y, int mods, bool upper);
    bool DoubleClickDisplay(int x, int y, int mods, bool upper);
    bool DragMeter(int x, int mods);
    bool DragDisplay(CWynMouse* mouse, int x, int y, int mods);
    void DrawEnd(CWynDrawContext* ctx, int x, int y, int value, int part);

    CWynBmp* m_pCover;
    int32_t m_iCoverX, m_iCoverY;
    int32_t m_iMeterX, m_iMeterY, m_iMeterWidth, m_iMeterHeight;
    CWynBmp* m_pMeter;
    int32_t m_iLowerX, m_iLowerY, m_iUpperX, m_iUpperY;
    int32_t m_iCellWidth, m_iCellHeight;
    CWynBmp* m_pFont;
    uint32_t m_uInZoneColor, m_uOutOfZoneColor;
    float m_fResolution;
    int32_t m_iDisplayKind;
    int32_t m_iZoneMin, m_iZoneMax;
    int32_t* m_piNeedles;
    int32_t m_iDragMode;
    int32_t m_iLastX, m_iLastY, m_iLastValue;
    float m_fAccumulator;
};
