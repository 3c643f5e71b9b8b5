/*
 * Shelves a stereo input low then high, stores it in a circular delay line and blends in one
 * LFO-swept read per channel. Parameter values go as timed events to fields of the work-memory
 * block, and the render loop decodes due events before each sample and reads those fields afresh.
 * The write position counts down, so a larger index is an older sample, and the taps are read
 * before the current sample is stored.
 */
#include "engine/fx/CN6fxCHRDsp.h"

#include "engine/fx/CN6fxLanes.h"
#include "engine/fx/CN6fxModTable.h"

#include <cstring>

namespace {
constexpr float kTop = 0.9999980926513672f;  // 1 - 2^-19
}

CN6fxCHRDsp::CN6fxCHRDsp(void* ram, long events, int type, const tagN6fxChrRam* initRam)
    : CN6fxTypeDsp(ram, events, type)
{
    SetInitRam(initRam, sizeof *initRam);
    m_pfnProcess = static_cast<tagProcessProc>(&CN6fxCHRDsp::processReplacingCPP);
}

CN6fxCHRDsp::~CN6fxCHRDsp() = default;

int CN6fxCHRDsp::WaveOffset(int value)
{
    return value == 1 || value == 3 ? CN6fxModTable::kTriangle : CN6fxModTable::kSmooth;
}

// 10 ms gives 312.5, cut to 312, then 313. The added sample keeps 0 ms off the slot at the write
// position, which is filled after the taps are read and until then holds the oldest sample.
int32_t CN6fxCHRDsp::DelaySamples(int ms) { return static_cast<int32_t>(static_cast<float>(ms) * 31.25f) + 1; }

void CN6fxCHRDsp::ApplyTypeParameter(int p, int value, int time)
{
    tagN6fxChrRam& r = Ram();
    switch (p) {
    case 0: {
        // Percent of a 256-sample sweep: 50 gives 128 samples.
        const float depth = static_cast<float>(value) * 0.01f * 256.0f;
        AddEventFloat(time, &r.afDepth[0], depth);
        AddEventFloat(time, &r.afDepth[1], depth);
        break;
    }
    case 1: AddEventInt(time, &r.iIncrement, CN6fxModTable::Increment(value)); break;
    case 2: AddEventInt(time, &r.iWave, WaveOffset(value)); break;
    case 4:
        AddEventInt(time, &r.aiDelay[0], DelaySamples(value));
        AddEventInt(time, &r.aiDelay[1], DelaySamples(value));
        break;
    case 6: CN6fxShelf::Post(*this, r.hi, true, value, CN6fxShelf::kFreqIndex, time); break;
    case 7: CN6fxShelf::Post(*this, r.lo, false, value, CN6fxShelf::kFreqIndex, time); break;
    default: break;  // 3, 5: stored only
    }
}

void CN6fxCHRDsp::Reset()
{
    CN6fxDsp::Reset();
    std::memset(Delay(), 0, kLineFrames * 2 * sizeof(float));
    tagN6fxChrRam& r = Ram();
    std::memset(r.afIn, 0, sizeof r.afIn);
    std::memset(r.afLo, 0, sizeof r.afLo);
    std::memset(r.afHi, 0, sizeof r.afHi);
    r.uWrite = 0;
}

void CN6fxCHRDsp::processReplacingCPP(float** in, float** out, long frames, int channel)
{
    tagN6fxChrRam& r = Ram();
    float(*const line)[2] = reinterpret_cast<float(*)[2]>(Delay());
    // Taken once per call: a switch or balance change during the block is heard from the next call
    // on.
    const float w = SwitchOn() ? Common().fBalanceL : 0.0f;
    const float* const T = CN6fxModTable::sm_afLfoTable;
    for (long i = 0; i < frames; ++i) {
        DecodeEvent(i);
        float e[2];
        for (int ch = 0; ch < 2; ++ch) {
            const float x = ZapTiny(in[channel + ch][i]);
            const float y1 = CN6fxShelf::Run(x, r.afIn[ch], r.afLo[ch], r.lo, ch);
            const float y2 = CN6fxShelf::Run(y1, r.afLo[ch], r.afHi[ch], r.hi, ch);
            r.afIn[ch] = x;
            r.afLo[ch] = y1;
            r.afHi[ch] = y2;
            e[ch] = y2;
        }

        r.uPhase += static_cast<uint32_t>(r.iIncrement);
        // Bits 13 to 19 of the phase pick one of 128 steps and the low 13 bits are the fraction,
        // so an increment of 8192 moves one step per sample. Wrapping at 2^32 causes no jump,
        // because that is a whole number of 2^20 cycles.
        const uint32_t k = (r.uPhase >> 13) & 127u;
        const uint32_t kR = (k + static_cast<uint32_t>(r.iPhaseOffset)) & 127u;
        const float f = static_cast<float>(r.uPhase & 0x1FFFu) * r.fFraction;
        const float* const wave = T + r.iWave;
        // k can be 127, so a waveform needs a 129th entry to interpolate towards.
        const float lfo[2] = { wave[k] + f * (wave[k + 1] - wave[k]), wave[kR] + f * (wave[kR + 1] - wave[kR]) };

        const uint32_t pos = r.uWrite;
        float tap[2];
        for (int ch = 0; ch < 2; ++ch) {
            const float m = lfo[ch] * r.afDepth[ch];
            const uint32_t n = static_cast<uint32_t>(m);
            const float g = m - static_cast<float>(n);
            const uint32_t at = pos + n + static_cast<uint32_t>(r.aiDelay[ch]);
            const int col = r.uStraight ? ch : ch ^ 1;
            const float y0 = line[at & r.auMask[ch]][col];
            const float y1 = line[(at + 1u) & r.auMask[2 + ch]][col];
            const float y2 = line[(at + 2u) & r.auMask[ch]][col];
            // Parabola through three neighbours: 0, 1, 4 with g = 0.5 gives 0.5 - 0.25 = 0.25.
            tap[ch] = y0 + g * (y1 - y0) + (g * g - g) * ((y0 + y2) * 0.5f - y1);
        }
        float* const now = line[pos & r.auMask[0]];
        now[0] = Clamp(Settle(e[0]), -1.0f, kTop);
        now[1] = Clamp(Settle(e[1]), -1.0f, kTop);
        r.uWrite = pos - 1u;

        const CN6fxLanes::V4 o = CN6fxLanes::Mix(CN6fxLanes::Splat(w), CN6fxLanes::Pair(tap[0], tap[1]),
                                                 CN6fxLanes::Pair(e[0], e[1]), 4.0f);
        out[channel][i] = o[0];
        out[channel + 1][i] = o[1];
    }
}
