// The level trims of the first preset bank's programs and combinations:
// data the generator applies (PresetVoicing.cpp) and the factory-sound
// measuring tool re-measures (tests/e2e/FactoryLevelsTool.cpp).
#pragma once

namespace n6gen {

// Level trim of each program of the first preset bank, in dB below full
// level, as a sound designer sets it by ear and meter: measured through the
// built instrument in Program mode with the program's effects, the trim
// brings the program to how loud it should sound in music: a passage of
// four-part chords from C3 to C6 at velocity 100 at -28 dBFS (a drum kit's
// groove of kick, snare and hi-hat likewise), or as close as a ten-key
// chord at velocity 127 allows with its peak 3 dB below -1 dBFS. A program
// that reaches neither at full level stays at full level.
inline constexpr double kFirstBankProgramTrimDb[100] = {
    -1.1, -5.6, -1.9, -4.6, -6.0, -3.9, -5.1, -2.9, -3.9, -17.3,
    -16.5, -16.8, -16.1, -13.6, -10.5, -10.5, -9.5, -9.7, -9.0, -9.6,
    -0.6, -8.5, -9.4, -8.0, -6.0, -6.9, -16.0, -10.1, -15.8, -15.6,
    -15.2, -13.0, -7.6, -10.6, -5.4, -6.6, -8.1, -9.8, -11.8, -7.4,
    -3.1, -2.8, -3.8, -0.9, -3.8, -3.3, 0.0, -3.0, -8.4, -6.7,
    -5.1, -4.0, -6.4, -7.3, -4.4, -6.3, -6.0, -5.0, -5.6, -4.6,
    -2.7, -6.9, -7.7, -11.7, -9.0, -11.1, -10.7, -7.6, -6.9, -12.0,
    -11.3, -6.0, -14.9, -17.8, -5.8, -13.9, -14.9, -14.0, -15.9, -9.7,
    -18.3, -18.4, -18.2, -18.4, -10.9, -17.4, -20.0, -19.2, -10.2, -11.2,
    -10.4, -13.0, -6.9, -11.1, 0.0, -18.3, -17.6, -16.9, -13.1, -6.3,
};

// Level trims of each combination of the first preset bank, in dB below the
// levels its recipe gives: of its first timbre (a split's lower zone), and
// of the others. Measured in the same way as the programs' trims: a split's
// louder side comes down to its other side at the split point (keys 59 and
// 60, half by the first second heard, half by the loudest moment of a note
// at velocity 127), then the whole combination to the passage's -28 dBFS,
// to the level of the program it plays alone, or to its chord's headroom.
inline constexpr double kFirstBankCombiTrimDb[100][2] = {
    {0.0, 0.0}, {0.0, 0.0}, {-3.6, -3.6}, {-1.0, -1.2}, {0.0, 0.0},
    {-3.6, -3.6}, {-0.4, -0.4}, {-6.5, 0.0}, {-3.9, -3.9}, {-0.1, -0.1},
    {-0.2, -0.2}, {0.0, -0.5}, {-0.5, -0.5}, {-0.2, -0.2}, {-3.6, -3.6},
    {-5.7, 0.0}, {-1.4, -1.4}, {-3.7, -3.7}, {0.0, 0.0}, {-1.0, 0.0},
    {-5.0, -5.0}, {-0.9, -0.9}, {-0.3, -0.3}, {0.0, -0.9}, {-0.3, -0.3},
    {0.0, 0.0}, {-3.6, -3.6}, {-0.1, -0.3}, {-0.5, -0.5}, {-3.9, -3.9},
    {-1.6, -1.6}, {0.0, -0.7}, {-3.7, -3.7}, {0.0, 0.0}, {0.0, 0.0},
    {-0.9, -0.5}, {-0.9, -0.9}, {-1.0, -1.0}, {-4.8, -4.8}, {0.0, -0.8},
    {-0.6, -0.6}, {-3.2, -3.2}, {-0.5, -0.5}, {-6.0, 0.0}, {-4.2, -4.2},
    {0.0, 0.0}, {0.0, 0.0}, {0.0, -0.2}, {0.0, 0.0}, {-0.3, -0.3},
    {-5.1, -5.1}, {-5.3, 0.0}, {-0.1, -0.1}, {-5.4, -5.4}, {0.0, 0.0},
    {0.0, -6.2}, {-3.5, -3.5}, {-0.4, -0.4}, {0.0, 0.0}, {-1.7, -0.4},
    {-0.2, -0.2}, {0.0, 0.0}, {-3.8, -3.8}, {0.0, -1.4}, {-0.3, -0.3},
    {-5.0, -5.0}, {-0.1, -0.1}, {-0.3, 0.0}, {-4.5, -4.5}, {-0.6, -0.6},
    {-0.1, -0.1}, {0.0, 0.0}, {-0.3, -0.3}, {-0.7, -0.7}, {-3.4, -3.4},
    {0.0, -0.9}, {0.0, 0.0}, {-3.0, -3.0}, {-0.5, -0.5}, {-8.5, 0.0},
    {-4.1, -4.1}, {-0.4, -0.4}, {0.0, 0.0}, {0.0, -0.7}, {-0.3, -0.3},
    {-0.1, -0.1}, {-3.4, -3.4}, {-0.1, -0.6}, {0.0, 0.0}, {-4.0, -4.0},
    {0.0, 0.0}, {-0.6, 0.0}, {-5.0, -5.0}, {-0.9, -0.9}, {-1.1, -1.1},
    {-0.5, 0.0}, {0.0, 0.0}, {0.0, 0.0}, {-3.4, -3.4}, {-0.8, 0.0},
};

}  // namespace n6gen
