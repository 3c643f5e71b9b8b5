/*
 * Sweeps three all-pass sections in series with a table-driven LFO and mixes their output with the
 * dry signal. Parameter values are kept as integers and posted as timed events into the block,
 * whose sweep and feedback values the sample loop reads afresh in each frame. Section states and
 * the fed-back output rest in the same block between calls.
 */
#include "engine/fx/CN6fxPHASERDsp.h"

#include "engine/fx/CN6fxCHRDsp.h"
#include "engine/fx/CN6fxLanes.h"
#include "engine/fx/CN6fxModTable.h"

namespace {
constexpr float kLimit = 0.998046875f;
constexpr float kTop = 0.9999980926513672f;  // 1 - 2^-19
}  // namespace

CN6fxPHASERDsp::CN6fxPHASERDsp(void* ram, long events, int type, const tagN6fxPhsRam* initRam)
    : CN6fxTypeDsp(ram, events, type)
{
    SetInitRam(initRam, sizeof *initRam);
    // Changing the manual value also sends the depth, and the reverse, so both need a value before
    // the first parameter arrives.
    m_iDepth = Setting(0).iDefault;
    m_iSpeed = Setting(1).iDefault;
    m_iManual = Setting(4).iDefault;
    // The factor 8 at the output undoes this gain; in between, the feedback sum has headroom below
    // its clamp.
    SetInputGain(0.125f);
    m_pfnProcess = static_cast<tagProcessProc>(&CN6fxPHASERDsp::processReplacingCPP);
}

CN6fxPHASERDsp::~CN6fxPHASERDsp() = default;

float CN6fxPHASERDsp::FeedbackGain(int value)
{
    // 50 gives 0.5 * 0.9347, about 0.467; 100 is first held to 0.998 and gives about 0.933, so the
    // gain stays below one.
    return Clamp(static_cast<float>(value) * 0.01f, -kLimit, kLimit) * 0.934696197509765625f;
}

void CN6fxPHASERDsp::UpdateCenter(int time)
{
    const float c = static_cast<float>(m_iManual) / 200.0f;
    AddEventFloat(time, &Ram().afCentre[0], c);
    AddEventFloat(time, &Ram().afCentre[1], c);
}

void CN6fxPHASERDsp::UpdateDepth(int time)
{
    // As an event like every other value, so that a change lands at its sample.
    tagN6fxPhsRam& r = Ram();
    const float depth = static_cast<float>(m_iDepth) / 200.0f;
    AddEventFloat(time, &r.fDepth, depth);
    AddEventFloat(time, &r.afOffset[0], 0.0f);
    // With table value t, the left side sweeps as centre + depth * t and a mirrored right side as
    // centre + depth * (1 - t). Manual 50, depth 50 and t = 0.25 give 0.3125 and 0.4375. The
    // offset must therefore follow each depth change at the same time.
    AddEventFloat(time, &r.afOffset[1], r.uMirror ? depth : 0.0f);
}

void CN6fxPHASERDsp::ApplyTypeParameter(int p, int value, int time)
{
    tagN6fxPhsRam& r = Ram();
    switch (p) {
    case 0:
        m_iDepth = value;
        UpdateDepth(time);
        UpdateCenter(time);
        break;
    case 1:
        m_iSpeed = value;
        AddEventInt(time, &r.iIncrement, CN6fxModTable::Increment(value));
        UpdateDepth(time);
        UpdateCenter(time);
        break;
    case 2: AddEventInt(time, &r.iWave, CN6fxCHRDsp::WaveOffset(value)); break;
    case 3:
        for (int ch = 0; ch < 2; ++ch) {
            AddEventFloat(time, &r.afFeedback[ch], FeedbackGain(value));
            AddEventFloat(time, &r.afFeedbackRead[ch], FeedbackGain(value));
        }
        break;
    case 4:
        m_iManual = value;
        UpdateCenter(time);
        UpdateDepth(time);
        break;
    default: break;  // 5..7: nothing
    }
}

void CN6fxPHASERDsp::Reset()
{
    CN6fxDsp::Reset();
    tagN6fxPhsRam& r = Ram();
    for (int ch = 0; ch < 2; ++ch) {
        // Clears the filter memory and the fed-back output but leaves uPhase, so the sweep is not
        // restarted here.
        r.afW[ch][0] = r.afW[ch][1] = r.afW[ch][2] = 0.0f;
        r.afOut[ch] = 0.0f;
    }
}

void CN6fxPHASERDsp::processReplacingCPP(float** in, float** out, long frames, int channel)
{
    // Both channels side by side in lanes 0 and 1, each lane computing
    // exactly what the per-channel form would; the states are kept in
    // registers for the block and written back at its end.
    typedef CN6fxLanes::V4 V4;
    constexpr float kK = -0.966796875f;
    tagN6fxPhsRam& r = Ram();
    const V4 wet = CN6fxLanes::Splat(SwitchOn() ? Common().fBalanceL : 0.0f);
    const V4 gain = CN6fxLanes::Pair(Common().afInputGain[0], Common().afInputGain[1]);
    V4 w[3];
    for (int j = 0; j < 3; ++j) w[j] = CN6fxLanes::Pair(r.afW[0][j], r.afW[1][j]);
    V4 y = CN6fxLanes::Pair(r.afOut[0], r.afOut[1]);
    ForEachFrame(in, out, frames, channel, [&](float xL, float xR, float& oL, float& oR) {
        r.uPhase += static_cast<uint32_t>(r.iIncrement);
        // Bits 13 to 19 pick one of 128 table steps and the low 13 bits the fraction between
        // steps: phase 20480 is step 2, fraction 0.5. One cycle is 2^20, so the 32-bit wrap causes
        // no jump.
        const uint32_t k = (r.uPhase >> 13) & 127u;
        const float f = static_cast<float>(r.uPhase & 0x1FFFu) * r.fFraction;
        const float m = CN6fxModTable::Read(r.iWave, k, f) * r.fDepth;
        const V4 sweep = CN6fxLanes::Pair(m, r.uMirror ? -m : m);
        // The limit keeps each section's pole, 0.9668 times a, below 0.965 in size, so the
        // recursion decays.
        const V4 a = CN6fxLanes::Clamp(-((sweep + CN6fxLanes::Pair(r.afCentre[0], r.afCentre[1]))
                                         + CN6fxLanes::Pair(r.afOffset[0], r.afOffset[1])),
                                       -kLimit, kLimit);
        const V4 x = CN6fxLanes::Pair(xL, xR);
        // The fed-back output goes through the guard and the tail floor.
        const V4 q = CN6fxLanes::Settle(y * CN6fxLanes::Pair(r.afFeedbackRead[0], r.afFeedbackRead[1]));
        y = CN6fxLanes::Clamp(x * gain + q, -1.0f, kTop);
        for (int j = 0; j < 3; ++j) {
            const V4 n = CN6fxLanes::Settle(kK * (y + CN6fxLanes::Flush(w[j] * a)));
            // Both n and y need the state of the previous sample, so w[j] is replaced last.
            y = n * a + w[j];
            w[j] = n;
        }
        const V4 o = CN6fxLanes::Flush(CN6fxLanes::Clamp(wet * (8.0f * y - x) + x, -1.0f, 1.0f));
        oL = o[0];
        oR = o[1];
    });
    // Overwrites the block's states with the local copies, so a value written to these fields
    // during the loop would be lost.
    for (int j = 0; j < 3; ++j) {
        r.afW[0][j] = w[j][0];
        r.afW[1][j] = w[j][1];
    }
    r.afOut[0] = y[0];
    r.afOut[1] = y[1];
}
