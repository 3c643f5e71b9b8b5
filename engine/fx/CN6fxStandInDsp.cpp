/*
 * Copies the input pair to the output pair; identical pointers need no copy, and memmove allows
 * for buffers that overlap in part.
 */
#include "engine/fx/CN6fxStandInDsp.h"

#include <cstring>

CN6fxStandInDsp::CN6fxStandInDsp(void* ram, long events, int type) : CN6fxTypeDsp(ram, events, type) {}

CN6fxStandInDsp::~CN6fxStandInDsp() = default;

void CN6fxStandInDsp::processReplacing(float** in, float** out, long frames, int channel)
{
    if (frames <= 0) return;
    for (int c = channel; c < channel + 2; ++c)
        if (out[c] != in[c]) std::memmove(out[c], in[c], static_cast<size_t>(frames) * sizeof(float));
}
