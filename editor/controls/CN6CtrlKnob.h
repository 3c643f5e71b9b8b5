// The instrument's knob for the effect pages: the framework knob that first
// paints the piece of its page's background under itself.
#pragma once

#include <cstdint>

#include "editor/controls/CPaxCtrlKnob.h"

struct tagN6CtrlKnobParamEx {
    int32_t x, y, width, height;
    int32_t backX, backY;  // the knob's place inside the back bitmap
    CWynBmp* back;         // the page background
    int32_t minValue, maxValue;
    int32_t origin;
    int32_t unused8;
    float centerX, centerY;
    float radius;
    float startAngle, endAngle;
    float arcMargin;
    uint32_t unlitColor;
    uint32_t unused16;
    uint32_t modBandColor;
    uint32_t modMarkerColor;
    CWynBmp* meter;
    int32_t meterX, meterY;
    int32_t charWidth, charHeight;
    CWynBmp* font;
    int32_t textX, textY;
    int32_t charCount;
    CWynBmp* cover;
    float dragRate;
    float fineDragRate;
    int32_t keyStep;
};

class CN6CtrlKnob : public CPaxCtrlKnob {
public:
    CN6CtrlKnob();

    using CPaxCtrlKnob::CreateEx;
    bool CreateEx(const tagN6CtrlKnobParamEx* rec, int id, int subId);

protected:
    void DrawBack(CWynDrawContext* ctx) override;

private:
    int32_t m_iBackX, m_iBackY;
    CWynBmp* m_pBack;
};
