// The widest vector instructions this processor runs, found once: the
// engine and the converter pick their routines by it.
#pragma once

enum WynCpuLevel : int {
    kWynCpuBaseline = 0,  // x86-64's own SSE2
    kWynCpuAvx = 1,
    kWynCpuAvx2 = 2,
    kWynCpuAvx512 = 3,  // with the DQ, BW and VL extensions
};

WynCpuLevel WynGetCpuLevel();
