/*
 * Contributes silence: the accumulating call adds nothing, the replacing one clears two channels.
 */
#include "plugin/CN6Dsp.h"

void CN6Dsp::VstProcess(float**, float**, long) {}

void CN6Dsp::VstProcessReplacing(float**, float** out, long n) {
    if (!out || n <= 0) return;
    for (int c = 0; c < 2; ++c) {
        // One null channel leaves the other still cleared.
        if (!out[c]) continue;
        for (long i = 0; i < n; ++i) out[c][i] = 0.0f;
    }
}
