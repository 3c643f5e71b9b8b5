/*
 * Sets uncrossed read indices from the constructor body, since the base constructor cannot reach
 * this override.
 */
#include "engine/fx/CN6fx010Dsp.h"

CN6fx010Dsp::CN6fx010Dsp(void* ram, long events) : CN6fxFIXDLY1Dsp(ram, events, 10)
{
    CN6fx010Dsp::SetDelayPtr();
}

CN6fx010Dsp::~CN6fx010Dsp() = default;

void CN6fx010Dsp::SetDelayPtr()
{
    m_aiReadBase[0] = 0;
    m_aiReadBase[1] = 1;
}
