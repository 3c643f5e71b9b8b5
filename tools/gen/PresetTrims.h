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
    -1.1, -5.7, -1.9, -4.5, -6.1, -3.9, -5.1, -2.9, -3.9, -17.1,
    -16.6, -17.0, -15.9, -13.5, -10.4, -10.6, -9.5, -9.8, -9.0, -9.7,
    -0.7, -8.5, -9.4, -8.0, -6.1, -6.9, -15.4, -9.9, -15.5, -15.6,
    -15.2, -13.0, -7.6, -10.5, -5.3, -6.6, -8.1, -9.8, -11.9, -7.4,
    -3.0, -2.8, -3.9, -0.9, -3.8, -3.3, 0.0, -2.9, -8.4, -6.3,
    -5.2, -4.0, -6.4, -7.1, -4.4, -6.4, -6.0, -5.1, -5.6, -4.6,
    -2.7, -6.9, -7.7, -11.7, -9.0, -11.1, -10.7, -7.6, -6.9, -12.2,
    -11.3, -6.0, -15.1, -17.8, -5.7, -14.2, -15.1, -14.2, -16.2, -10.0,
    -18.3, -18.8, -18.4, -18.5, -10.9, -18.0, -19.2, -18.9, -10.3, -11.5,
    -10.4, -13.3, -7.0, -11.0, 0.0, -18.3, -17.3, -16.5, -13.1, -6.3,
};

// Level trims of each combination of the first preset bank, in dB below the
// levels its recipe gives: of its first timbre (a split's lower zone), and
// of the others. Measured in the same way as the programs' trims: a split's
// louder side comes down to its other side at the split point (keys 59 and
// 60, half by the first second heard, half by the loudest moment of a note
// at velocity 127), then the whole combination to the passage's -28 dBFS,
// to the level of the program it plays alone, or to its chord's headroom.
inline constexpr double kFirstBankCombiTrimDb[100][2] = {
    {0.0, 0.0}, {0.0, 0.0}, {-3.7, -3.7}, {-1.0, -1.2}, {0.0, 0.0},
    {-3.5, -3.5}, {-0.3, -0.3}, {-6.5, 0.0}, {-3.8, -3.8}, {-0.1, -0.1},
    {-0.2, -0.2}, {0.0, -0.5}, {-0.5, -0.5}, {-0.2, -0.2}, {-3.7, -3.7},
    {-5.6, 0.0}, {-1.4, -1.4}, {-3.6, -3.6}, {0.0, 0.0}, {-1.0, 0.0},
    {-5.0, -5.0}, {-0.9, -0.9}, {-0.2, -0.2}, {0.0, -0.9}, {-0.3, -0.3},
    {0.0, 0.0}, {-3.5, -3.5}, {-0.1, -0.5}, {-0.5, -0.5}, {-3.9, -3.9},
    {-1.6, -1.6}, {0.0, -0.7}, {-3.6, -3.6}, {0.0, 0.0}, {0.0, 0.0},
    {-0.9, -0.4}, {-0.9, -0.9}, {-0.9, -0.9}, {-4.7, -4.7}, {0.0, -0.8},
    {-0.6, -0.6}, {-3.2, -3.2}, {-0.4, -0.4}, {-6.0, 0.0}, {-4.1, -4.1},
    {0.0, 0.0}, {0.0, 0.0}, {0.0, -0.2}, {0.0, 0.0}, {-0.3, -0.3},
    {-5.1, -5.1}, {-5.4, 0.0}, {0.0, 0.0}, {-4.7, -4.7}, {0.0, 0.0},
    {0.0, -6.1}, {-3.5, -3.5}, {-0.4, -0.4}, {0.0, 0.0}, {-1.6, -0.3},
    {-0.2, -0.2}, {0.0, 0.0}, {-3.6, -3.6}, {0.0, -1.4}, {-0.3, -0.3},
    {-5.1, -5.1}, {-0.1, -0.1}, {-0.2, -0.1}, {-4.4, -4.4}, {-0.6, -0.6},
    {-0.1, -0.1}, {-0.1, 0.0}, {-0.3, -0.3}, {-0.7, -0.7}, {-3.4, -3.4},
    {0.0, -0.9}, {0.0, 0.0}, {-3.0, -3.0}, {-0.4, -0.4}, {-8.6, 0.0},
    {-4.1, -4.1}, {-0.4, -0.4}, {0.0, 0.0}, {0.0, -0.7}, {-0.3, -0.3},
    {-0.1, -0.1}, {-3.3, -3.3}, {-0.1, -0.6}, {0.0, 0.0}, {-4.0, -4.0},
    {0.0, 0.0}, {-0.6, 0.0}, {-5.0, -5.0}, {-0.9, -0.9}, {-1.2, -1.2},
    {-0.5, 0.0}, {0.0, 0.0}, {0.0, 0.0}, {-3.2, -3.2}, {-0.8, 0.0},
};

}  // namespace n6gen
