// Creation records the layers fill from their layout rows.
#pragma once

#include "toolkit/CWynCtrlSwitch.h"

namespace n6layout {

// A switch with one frame per state over the layer's background at the
// same place (the factory fills the bitmaps).
inline tagWynCtrlSwitchParamEx SwitchRecord(int x, int y, int states, bool disabledFrame, int width = 0) {
    tagWynCtrlSwitchParamEx r{};
    r.x = r.backX = x;
    r.y = r.backY = y;
    r.width = width;
    r.states = states;
    r.oneFramePerState = 1;
    r.disabledFrame = disabledFrame ? 1 : 0;
    return r;
}

}  // namespace n6layout
