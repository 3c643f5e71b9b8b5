// Records of the library's controls as the pages fill them in, on the
// generated bitmaps of the bundle.
#pragma once

#include "editor/controls/CN6CtrlKnob.h"
#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/controls/CPaxCtrlValueBar.h"
#include "tests/toolkit/ControlTestSupport.h"

namespace controlstest {

// A big 3-character knob at (x, y): dial 35 x 35, value text below it.
inline tagPaxCtrlKnobParamEx KnobRecord(int x, int y, int lo, int hi, int origin, CWynBmp* cover,
                                        CWynBmp* meter, CWynBmp* font) {
    tagPaxCtrlKnobParamEx r{};
    r.x = x;
    r.y = y;
    r.width = 35;
    r.height = 47;
    r.minValue = lo;
    r.maxValue = hi;
    r.origin = origin;
    r.unused8 = 10;
    r.centerX = 17.5f;
    r.centerY = 17.5f;
    r.radius = 17.0f;
    r.startAngle = 3.92699f;
    r.endAngle = -0.785398f;
    r.arcMargin = 0.0523599f;
    r.unlitColor = 0xFF444444;
    r.unused16 = 0xFFFFFFFF;
    r.modBandColor = 0x7FFF0000;
    r.modMarkerColor = 0xFFFF0000;
    r.meter = meter;
    r.charWidth = 6;
    r.charHeight = 9;
    r.font = font;
    r.textX = 8;
    r.textY = 37;
    r.charCount = 3;
    r.cover = cover;
    r.dragRate = 1.0f;
    r.fineDragRate = 0.1f;
    r.keyStep = 1;
    return r;
}

// The same record for the instrument's knob, which paints `back` (from
// (backX, backY)) under itself as the pages' knobs paint their page.
inline tagN6CtrlKnobParamEx OnBack(const tagPaxCtrlKnobParamEx& p, CWynBmp* back, int backX, int backY) {
    return {p.x,         p.y,           p.width,      p.height,         backX,          backY,
            back,        p.minValue,    p.maxValue,   p.origin,         p.unused8,      p.centerX,
            p.centerY,   p.radius,      p.startAngle, p.endAngle,       p.arcMargin,    p.unlitColor,
            p.unused16,  p.modBandColor, p.modMarkerColor, p.meter,     p.meterX,       p.meterY,
            p.charWidth, p.charHeight,  p.font,       p.textX,          p.textY,        p.charCount,
            p.cover,     p.dragRate,    p.fineDragRate, p.keyStep};
}

// An 84 x 13 bar: the lit bar 50 px wide at (3, 3), three digits beside it.
inline tagPaxCtrlValueBarParamEx ValueBarRecord(int x, int y, int lo, int hi, bool isSigned,
                                                CWynBmp* back, CWynBmp* bar, CWynBmp* font) {
    tagPaxCtrlValueBarParamEx r{};
    r.x = x;
    r.y = y;
    r.width = 84;
    r.height = 13;
    r.backX = x;
    r.backY = y;
    r.back = back;
    r.barX = 3;
    r.barY = 3;
    r.barWidth = 50;
    r.barHeight = 7;
    r.bar = bar;
    r.displayX = 60;
    r.displayY = 2;
    r.digits = 3;
    r.isSigned = isSigned ? 1 : 0;
    r.charWidth = 6;
    r.charHeight = 9;
    r.font = font;
    r.minValue = lo;
    r.maxValue = hi;
    r.origin = 0;
    r.displayScale = 1.0f;
    r.dragResolution = 10.0f;
    r.fineDisplayRate = 1.0f;
    r.unused28 = 1;
    return r;
}

}  // namespace controlstest
