/*
 * Copies one channel pair sample for sample, adding no state of its own.
 */
#include "engine/fx/CN6fx000Dsp.h"

#include <cstring>

CN6fx000Dsp::CN6fx000Dsp(void* ram, long events) : CN6fxDsp(ram, events) {}

CN6fx000Dsp::~CN6fx000Dsp() = default;

void CN6fx000Dsp::processReplacing(float** in, float** out, long frames, int channel)
{
    // A negative count would become a huge size_t in the copy.
    if (frames <= 0) return;
    // Channel 2 covers buffers 2 and 3; memmove tolerates partial overlap.
    for (int c = channel; c < channel + 2; ++c)
        if (out[c] != in[c]) std::memmove(out[c], in[c], static_cast<size_t>(frames) * sizeof(float));
}
