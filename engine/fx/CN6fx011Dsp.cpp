/*
 * Swaps the two read indices from the constructor body, since the base constructor cannot reach
 * this override.
 */
#include "engine/fx/CN6fx011Dsp.h"

CN6fx011Dsp::CN6fx011Dsp(void* ram, long events) : CN6fxFIXDLY1Dsp(ram, events, 11)
{
    CN6fx011Dsp::SetDelayPtr();
}

CN6fx011Dsp::~CN6fx011Dsp() = default;

void CN6fx011Dsp::SetDelayPtr()
{
    m_aiReadBase[0] = 1;
    m_aiReadBase[1] = 0;
}
