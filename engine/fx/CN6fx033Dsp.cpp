/*
 * Delays the left input and modulates the level of the right with a waveform blended from two
 * tables. Depth, speed and shape arrive as events through ApplyRightParameter and are read from
 * the RAM block in the frame loop. Delay position and phase live in that block too, so both carry
 * on from one block to the next.
 */
#include "engine/fx/CN6fx033Dsp.h"

#include "engine/fx/CN6fxModTable.h"
#include "engine/fx/CN6fxTRMDsp.h"

#include <cstring>

// The values are positional and have to follow the member order of tagN6fx033Ram. Depth and
// increment start at zero, so there is no modulation movement until the parameters are sent.
const tagN6fx033Ram CN6fx033Dsp::sm_mInitRamFx = {
    { 0.3f, 1.0f },
    {},
    0,
    0.0f,
    1.0f / 8192.0f,
    0.0f,
    0,
    0,
};

// Both input gains stay at unity.
CN6fx033Dsp::CN6fx033Dsp(void* ram, long events) : CN6fxComboDsp(ram, events, 33)
{
    SetInitRam(&sm_mInitRamFx, sizeof sm_mInitRamFx);
    BindMemory();
    m_pfnProcess = static_cast<tagProcessProc>(&CN6fx033Dsp::processReplacingCPP);
}

CN6fx033Dsp::~CN6fx033Dsp() = default;

void CN6fx033Dsp::BindMemory() { SetComboFields(Ram().afBalance, &Ram().section); }

void CN6fx033Dsp::ApplyRightParameter(int p, int q, int sampleOffset)
{
    tagN6fx033Ram& r = Ram();
    switch (p) {
    case 4: AddEventFloat(sampleOffset, &r.fDepth, static_cast<float>(q) / 100.0f); break;
    case 5: AddEventInt(sampleOffset, &r.iIncrement, CN6fxModTable::Increment(q)); break;
    // The shape is scaled to a small range: a value of 100 gives 0.28125.
    case 7: AddEventFloat(sampleOffset, &r.fShape, static_cast<float>(q) * 0.0028125f); break;
    default: break;  // 6: nothing
    }
}

void CN6fx033Dsp::Reset()
{
    CN6fxDsp::Reset();
    // With the whole line zeroed it does not matter where writing resumes, so the write position
    // needs no restart here.
    std::memset(Delay(), 0, CN6fxDelaySection::kLineLength * sizeof(float));
}

void CN6fx033Dsp::processReplacingCPP(float** in, float** out, long frames, int channel)
{
    tagN6fx033Ram& r = Ram();
    float* const line = reinterpret_cast<float*>(Delay());
    const float gainL = Common().afInputGain[0];
    const float gainR = Common().afInputGain[1];
    ForEachFrame(in, out, frames, channel, [&](float xL, float xR, float& oL, float& oR) {
        const float d = CN6fxDelaySection::Run(r.section, line, r.uWrite--, xL * gainL);

        r.uPhase += static_cast<uint32_t>(r.iIncrement);
        // Both tables are read at the same position and fraction, which keeps the two waves in
        // step. For a phase of 20,480 the index is 2 and the fraction 4,096 / 8,192 = 0.5.
        const uint32_t k = (r.uPhase >> 13) & 127u;
        const float f = static_cast<float>(r.uPhase & 0x1FFFu) * r.fFraction;
        const float l = CN6fxModTable::Read(CN6fxModTable::kSmooth, k, f);
        const float h = CN6fxModTable::Read(CN6fxModTable::kTwoHump, k, f);
        const float g = CN6fxTRMDsp::Curve(l, h, r.fShape) * r.fDepth;

        // The delayed signal enters inverted: the line holds it with the
        // damping's negative sign.
        oL = CN6fxDelaySection::Mix(BalanceL(), -d, xL);
        oR = CN6fxDelaySection::Mix(BalanceR(), xR * gainR * CN6fxTRMDsp::Gain(g), xR);
    });
}
