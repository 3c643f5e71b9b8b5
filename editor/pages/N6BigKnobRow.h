// The creation row of the pages' big knobs (35 x 35 covers): the dial's
// centre, radius and sweep from 225 degrees at the minimum to -45 degrees
// at the maximum in 3-degree steps, the unlit colour, the value text and
// the drag speeds. Positions are page-relative; the factory adds the
// page's origin and the bitmaps.
#pragma once

#include "editor/controls/CPaxCtrlKnob.h"
#include "editor/controls/N6KnobDials.h"

inline tagPaxCtrlKnobParamEx N6BigKnobRow(int x, int y, int minValue, int maxValue, int origin, int textX,
                                          int chars, float drag, float fineDrag) {
    tagPaxCtrlKnobParamEx r{};
    r.x = x;
    r.y = y;
    r.minValue = minValue;
    r.maxValue = maxValue;
    r.origin = origin;
    // Every big knob draws its ring alike, over whichever big meter.
    N6KnobDials::SetDial(r, N6KnobDials::kBigSigned);
    r.arcMargin = 0.0523599f;   // 3 degrees
    r.unlitColor = 0xFF444444;
    r.unused16 = 0xFFFFFFFF;
    r.textX = textX;
    r.textY = 13;
    r.charCount = chars;
    r.dragRate = drag;
    r.fineDragRate = fineDrag;
    r.keyStep = 1;
    return r;
}
