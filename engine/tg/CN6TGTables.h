// Constant tables of the tone generator: scale offsets, modulation and
// envelope rate curves, velocity curve, start delays, modulation waves, value
// conversions and the interpolation filter coefficients.
#pragma once

#include <cstdint>

struct CN6TGTables {
    // Pure-intonation offsets in 1/128 semitone, by semitone above the root.
    static const int iMajorTBL[12];
    static const int iMinorTBL[12];

    static const uint16_t wPitchMgIntTBL[100];  // MG intensity 0..99 to depth
    static const uint16_t wVdfMgIntTBL[100];
    static const uint16_t wVdaMgIntTBL[100];
    static const uint16_t wMgDelayTBL[100];   // MG delay 0..99 to counter step per tick
    static const uint16_t wMgSpeedTBL[100];   // MG speed 0..99 to phase step per tick
    static const uint16_t wEgAttackTBL[256];  // EG time index to linear step per tick
    static const uint16_t wEgDecayTBL[256];   // EG time index to exponential rate
    static const uint16_t wVelocityTBL[256];  // velocity product to amplitude gain
    static const uint16_t wDelayStartTBL[100];  // second oscillator delay, 41.25-sample units

    static const int8_t cMgSineTBL[1024];
    static const int8_t c50to128TBL[101];   // -50..50 at index value + 50
    static const int8_t c99to128TBL[200];   // -100..99 at index value + 100

    // 16 sets (sharpest first) x 5 rows (fraction 0, 1/4, 2/4, 3/4, 1) x 8 taps;
    // every row sums to about 32,765.
    static const int16_t _TG92FIRCoefTBL[16][5][8];
    // The same for the drum samples and noise multisounds: rows 1-3 brighter.
    static const int16_t _TG92FIRCoefNoiseTBL[16][5][8];
};
