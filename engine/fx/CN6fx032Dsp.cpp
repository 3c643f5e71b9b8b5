/*
 * Delays the left input and sends the right through four all-pass sections whose coefficient
 * follows a table-driven sweep. ApplyRightParameter posts depth, speed and feedback as events into
 * the RAM block, which the frame loop reads afresh. The last phaser output is carried from frame
 * to frame, and from block to block, as the feedback.
 */
#include "engine/fx/CN6fx032Dsp.h"

#include "engine/fx/CN6fxModTable.h"
#include "engine/fx/CN6fxPHASERDsp.h"

#include <cstring>

namespace {
// This is 1 - 2^-9; it keeps the swept coefficient strictly inside -1 to 1, where an all-pass
// section stays stable.
constexpr float kLimit = 0.998046875f;
constexpr float kTop = 0.9999980926513672f;  // 1 - 2^-19
}  // namespace

// Delay time 250 ms, feedback 50, high damp 10, depth 60, speed 22, phaser
// feedback -75: the defaults, until the processor sends the parameters.
const tagN6fx032Ram CN6fx032Dsp::sm_mInitRamFx = {
    { 0.3f, 0.75f },
    { 0.483398438f, 0.03125f, -0.923828125f, 7813 },
    {},
    0.3f,
    0.495f,
    0.0f,
    -0.701022148f,
    1.0f / 8192.0f,
    0,
    CN6fxModTable::kTriangle,
    23,
    0,
};

CN6fx032Dsp::CN6fx032Dsp(void* ram, long events) : CN6fxComboDsp(ram, events, 32)
{
    SetInitRam(&sm_mInitRamFx, sizeof sm_mInitRamFx);
    BindMemory();
    InitParameters();
    m_pfnProcess = static_cast<tagProcessProc>(&CN6fx032Dsp::processReplacingCPP);
}

CN6fx032Dsp::~CN6fx032Dsp() = default;

void CN6fx032Dsp::BindMemory() { SetComboFields(Ram().afBalance, &Ram().section); }

void CN6fx032Dsp::InitParameters()
{
    Common().afInputGain[0] = 1.0f;    // delay
    // The phaser runs at an eighth of the input level, which leaves room for the feedback before
    // the clamp. The factor 8.0f in the mix restores the level, so the two numbers have to change
    // together.
    Common().afInputGain[1] = 0.125f;  // phaser
}

void CN6fx032Dsp::ApplyRightParameter(int p, int q, int sampleOffset)
{
    tagN6fx032Ram& r = Ram();
    switch (p) {
    // A value of 60 gives 0.3. At 100 the depth is 0.5, and a wave value of 1 then puts the
    // coefficient at 0.495 + 0.5 = 0.995 in size, still within kLimit.
    case 4: AddEventFloat(sampleOffset, &r.fDepth, static_cast<float>(q) / 200.0f); break;
    case 5: AddEventInt(sampleOffset, &r.iIncrement, CN6fxModTable::Increment(q)); break;
    case 6: AddEventFloat(sampleOffset, &r.fFeedback, CN6fxPHASERDsp::FeedbackGain(q)); break;
    default: break;  // 7: nothing
    }
}

void CN6fx032Dsp::Reset()
{
    CN6fxDsp::Reset();
    std::memset(Delay(), 0, CN6fxDelaySection::kLineLength * sizeof(float));
    tagN6fx032Ram& r = Ram();
    std::memset(r.afW, 0, sizeof r.afW);
    r.fOut = 0.0f;
    r.uWrite = 0;
}

void CN6fx032Dsp::processReplacingCPP(float** in, float** out, long frames, int channel)
{
    tagN6fx032Ram& r = Ram();
    float* const line = reinterpret_cast<float*>(Delay());
    const float gainL = Common().afInputGain[0];
    const float gainR = Common().afInputGain[1];
    // The phaser's states stay in registers for the block (events never
    // write them) and are stored back at its end.
    float w[4] = { r.afW[0], r.afW[1], r.afW[2], r.afW[3] };
    float y = r.fOut;
    ForEachFrame(in, out, frames, channel, [&](float xL, float xR, float& oL, float& oR) {
        const float d = CN6fxDelaySection::Run(r.section, line, r.uWrite--, xL * gainL);

        // Bits 13 to 19 select one of 128 table positions and the low 13 bits interpolate between
        // them, so a sweep takes 2^20 phase steps. An increment of 23 needs about 45,590 frames,
        // or 1.46 s at 31,250 Hz.
        r.uPhase += static_cast<uint32_t>(r.iIncrement);
        const float l = CN6fxModTable::Read(r.iWave, (r.uPhase >> 13) & 127u,
                                            static_cast<float>(r.uPhase & 0x1FFFu) * r.fFraction);
        const float a = Clamp(-(l * r.fDepth + r.fCentre), -kLimit, kLimit);
        // Here y is still the output of the frame before, which puts one sample of delay into the
        // feedback loop.
        const float u = Clamp(xR * gainR + Settle(y * r.fFeedback), -1.0f, kTop);
        y = CN6fxPHASERDsp::Sections(u, a, w, 4);

        oL = CN6fxDelaySection::Mix(BalanceL(), d, xL);
        oR = CN6fxDelaySection::Mix(BalanceR(), 8.0f * y, xR);
    });
    std::memcpy(r.afW, w, sizeof w);
    r.fOut = y;
}
