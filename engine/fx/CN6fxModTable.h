// The modulation tables that every modulated effect shares (flangers,
// choruses, phasers, tremolos, ensemble, rotary speaker and the combined
// delay types): four LFO waveforms, the phase increment of each modulation
// speed, and the mapping of the modulation-shape parameter.
//
// An LFO is a 32-bit phase advanced by an increment every sample; one cycle
// is 2^20 phase units. The table step is (phase >> 13) & 127 and the
// interpolation fraction (phase & 8191) / 8192.
#pragma once

#include <cstdint>

class CN6fxModTable {
public:
    CN6fxModTable() = delete;

    static constexpr int kWaveLength = 129;  // 128 steps of a cycle and a guard entry
    static constexpr int kWaveCount = 4;
    // First entries of the waveforms in sm_afLfoTable.
    static constexpr int kSmooth = 0;
    static constexpr int kTwoHump = 129;
    static constexpr int kTriangle = 258;
    static constexpr int kRamp = 387;

    static constexpr int kSpeedCount = 217;  // modulation speed 0..216
    static constexpr int kShapeCount = 8;    // modulation shape 0..7
    static constexpr int kPhaseShift = 13;
    static constexpr uint32_t kStepMask = 127;
    static constexpr uint32_t kFractionMask = 8191;
    static constexpr float kFractionScale = 1.0f / 8192.0f;
    static constexpr uint32_t kCycle = 1u << 20;

    // A modulation shape: the waveform it reads and the weight with which
    // the two-hump waveform is added to it.
    struct tagShape {
        int32_t iOffset;
        float fCoefficient;
    };

    // Multiples of 1/512; the guard entry of each waveform is its start (0).
    static const float sm_afLfoTable[kWaveCount * kWaveLength];
    // Phase increment per sample by modulation speed.
    static const int32_t sm_aiLfoOffsetTable[kSpeedCount];
    static const tagShape sm_aShapeTable[kShapeCount];

    // Out-of-range arguments clamp to the nearest valid entry.
    static int32_t Increment(int speed);
    static const tagShape& Shape(int shape);

    static uint32_t Step(uint32_t phase) { return (phase >> kPhaseShift) & kStepMask; }
    static float Fraction(uint32_t phase) { return static_cast<float>(phase & kFractionMask) * kFractionScale; }
    // The waveform starting at `offset`, at table step `step` (0..127),
    // interpolated by `fraction` towards the next step.
    static float Read(int offset, uint32_t step, float fraction)
    {
        const float* t = sm_afLfoTable + offset + step;
        return t[0] + fraction * (t[1] - t[0]);
    }
    static float Read(int offset, uint32_t phase) { return Read(offset, Step(phase), Fraction(phase)); }
};
