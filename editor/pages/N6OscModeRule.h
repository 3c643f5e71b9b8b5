// When oscillator 2's pages are live: the program's oscillator mode
// (program parameter 0) is double. Its change between single and double
// greys or revives them without rebuilding the Osc page.
#pragma once

#include "plugin/CN6Host.h"

inline bool N6IsDoubleMode(CN6Host* model, long track) {
    return model && model->GetProgramParameter(track, 0, 0, nullptr) == 1;
}

inline bool N6IsSingleDoubleSwap(long newMode, long oldMode) {
    return (newMode == 0 && oldMode == 1) || (newMode == 1 && oldMode == 0);
}
