#include "tools/gen/PresetVoicing.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/tg/CN6SampleSetLayout.h"
#include "model/data/CN6SoundNameTable.h"
#include "model/data/COMBI.h"
#include "model/data/PROG.h"
#include "tools/gen/CategoryRows.h"
#include "tools/gen/SampleSetGen.h"

namespace n6gen {
namespace {

// A one-shot sample sounds at once: an attack would fade in a sound that is
// already dying away, and the more so the higher the key plays it.
constexpr uint8_t kLongestOneShotAttack = 0;

// Level trim of each program of the first preset bank, in dB below full
// level, as a sound designer sets it by ear and meter: measured through the
// built instrument in Program mode with the program's effects, the trim
// brings the program to -26 dBFS (a note at velocity 100, its loudest 50 ms,
// the mean over C3 to C6, or a drum kit's kick, snare, hat and crash), or as
// close as a ten-key chord from C3 to C6 at velocity 127 allows with its
// peak 3 dB below -1 dBFS. A program that reaches neither at full level
// stays at full level.
constexpr double kFirstBankProgramTrimDb[100] = {
    -4.4, -4.6, -3.8, -5.5, -4.9, -2.7, -3.3, 0.0, -1.8, -9.9,
    -10.0, -11.0, -8.2, -14.5, -6.9, -7.6, -6.1, -5.2, -7.0, -6.2,
    0.0, -4.3, -7.1, -10.0, -4.6, -5.3, -8.4, -7.5, -9.6, -7.6,
    -8.0, -9.0, -3.7, -11.9, -4.9, -4.6, -4.2, -7.0, -6.8, -4.5,
    -4.1, 0.0, -9.8, 0.0, -1.8, -0.8, 0.0, -0.3, -6.8, -5.9,
    -3.3, -4.7, -1.7, -6.6, -2.1, -2.9, -1.8, 0.0, -4.2, -4.4,
    0.0, -4.3, -3.8, -11.0, -7.6, -9.4, -6.7, -6.9, -6.9, -10.0,
    -6.3, -5.5, -6.4, -9.1, -5.7, -6.2, -7.6, -7.7, -8.4, -7.2,
    -10.7, -11.7, -11.9, -13.8, -10.0, -11.3, -12.4, -11.5, -8.2, -8.0,
    -8.0, -7.8, -6.8, -10.4, -2.6, -11.0, -9.5, -9.4, -5.9, -6.9,
};

// Level trims of each combination of the first preset bank, in dB below the
// levels its recipe gives: of its first timbre (a split's lower zone), and
// of the others. Measured in the same way as the programs' trims: a split's
// louder side comes down to its other side at the split point (keys 59 and
// 60, half by the first second heard, half by the loudest moment of a note
// at velocity 127), then the whole combination to -26 dBFS, to the level of
// the program it plays alone, or to its chord's headroom.
constexpr double kFirstBankCombiTrimDb[100][2] = {
    {0.0, 0.0}, {0.0, 0.0}, {-5.3, -5.3}, {-3.7, 0.0}, {0.0, 0.0},
    {-5.4, -5.4}, {0.0, 0.0}, {-3.2, 0.0}, {-4.9, -4.9}, {-0.3, -0.3},
    {0.0, 0.0}, {-0.8, 0.0}, {0.0, 0.0}, {0.0, 0.0}, {-5.0, -5.0},
    {-5.1, 0.0}, {-1.5, -1.5}, {-5.0, -5.0}, {0.0, 0.0}, {-2.6, 0.0},
    {-2.6, -2.6}, {-0.8, -0.8}, {-0.3, -0.3}, {-4.1, 0.0}, {-0.2, -0.2},
    {0.0, 0.0}, {-2.6, -2.6}, {-0.7, 0.0}, {-1.0, -1.0}, {-3.2, -3.2},
    {-0.8, -0.8}, {-3.2, 0.0}, {-0.7, -0.7}, {-0.1, -0.1}, {0.0, 0.0},
    {-4.4, 0.0}, {-0.7, -0.7}, {0.0, 0.0}, {-3.7, -3.7}, {0.0, -0.2},
    {-0.4, -0.4}, {-3.0, -3.0}, {-0.7, -0.7}, {-2.7, 0.0}, {-4.5, -4.5},
    {0.0, 0.0}, {-0.4, -0.4}, {-1.1, 0.0}, {0.0, 0.0}, {0.0, 0.0},
    {-6.6, -6.6}, {-2.7, 0.0}, {0.0, 0.0}, {-1.5, -1.5}, {0.0, 0.0},
    {0.0, -4.4}, {-3.4, -3.4}, {0.0, 0.0}, {-0.1, -0.1}, {-0.8, 0.0},
    {0.0, 0.0}, {0.0, 0.0}, {-4.4, -4.4}, {-0.6, 0.0}, {-0.6, -0.6},
    {-5.0, -5.0}, {-0.3, -0.3}, {-1.9, 0.0}, {-5.2, -5.2}, {-0.4, -0.4},
    {-1.3, -1.3}, {-5.2, 0.0}, {-0.3, -0.3}, {-2.0, -2.0}, {-5.8, -5.8},
    {-4.5, 0.0}, {0.0, 0.0}, {-2.4, -2.4}, {-0.3, -0.3}, {0.0, 0.0},
    {-3.7, -3.7}, {-0.4, -0.4}, {0.0, 0.0}, {0.0, -4.8}, {-0.4, -0.4},
    {-0.8, -0.8}, {-2.6, -2.6}, {-1.8, 0.0}, {0.0, 0.0}, {-4.4, -4.4},
    {0.0, 0.0}, {-3.7, 0.0}, {-4.3, -4.3}, {-0.7, -0.7}, {0.0, 0.0},
    {-2.2, 0.0}, {0.0, 0.0}, {-0.1, -0.1}, {-3.1, -3.1}, {-2.6, 0.0},
};

using enum CN6SoundNameTable::Category;

// Velocity response by kind of sound: the first row whose categories the
// program has applies (a sound whose samples never loop is struck or plucked
// whatever its category). Each step of the amplitude velocity sensitivity
// puts about 0.39 dB between velocities 30 and 127: 50 gives about 20 dB.
// Struck and plucked sounds also open their filter with the velocity, which
// changes their colour more than their level.
struct Response {
    uint16_t categories;
    int8_t levelSensitivity;
    bool brightness;
};
constexpr Response kStruck{kPiano | kKeys | kBell | kPluck | kBass | kDrum, 50, true};
constexpr Response kResponses[] = {
    kStruck,
    {kOrgan, 0, false},               // an organ does not answer the touch
    {kPad | kStr | kVox, 12, false},  // a few dB
    {kWind | kBrass, 26, false},
    {0xFFFF, 15, false},              // synths, motion and effects
};

// The filter's share of the struck response: the cutoff comes down this far
// and the envelope brings it back at velocity 127 as a note starts; at
// velocity 30 a quarter of it (two octaves darker).
constexpr int kBrightness = 25;

// The filter envelope of a struck or plucked sound (offsets in an
// oscillator block, values).
constexpr std::pair<size_t, int8_t> kStruckFilterEg[] = {
    {ProgOscOfs::VdfEgAttackTime, 0},  {ProgOscOfs::VdfEgAttackLevel, 99},  {ProgOscOfs::VdfEgDecayTime, 35},
    {ProgOscOfs::VdfEgBreakPoint, 60}, {ProgOscOfs::VdfEgSlopeTime, 55},    {ProgOscOfs::VdfEgSustainLevel, 30},
    {ProgOscOfs::VdfEgReleaseTime, 35}, {ProgOscOfs::VdfEgReleaseLevel, 30},
};

// A level (1..99) brought down by `db`, still sounding; a level of 0 (off)
// stays off.
void Trim(uint8_t& level, double db)
{
    if (level != 0)
        level = static_cast<uint8_t>(std::clamp<long>(std::lround(level * std::pow(10.0, db / 20.0)), 1, 99));
}

}  // namespace

void VoiceOneShotPrograms(uint8_t* first, size_t stride, int count)
{
    for (int i = 0; i < count; ++i) {
        uint8_t* b = first + stride * static_cast<size_t>(i);
        const uint8_t mode = b[ProgOfs::OscMode];
        if (mode > 1)
            continue;  // drums
        const size_t bankOf[2] = {ProgOfs::Osc1MsBank, ProgOfs::Osc2MsBank};
        const size_t numberOf[2] = {ProgOfs::Osc1MsNumber, ProgOfs::Osc2MsNumber};
        for (int osc = 0; osc <= mode; ++osc) {
            const uint8_t ms = b[numberOf[osc]];
            if (b[bankOf[osc]] != 0 || ms >= CN6SampleSetLayout::kMultisounds || MultisoundLoops(ms))
                continue;
            uint8_t& attack = b[ProgOfs::Osc(osc, ProgOscOfs::VdaEgAttackTime)];
            attack = std::min(attack, kLongestOneShotAttack);
        }
    }
}

void VoicePlayingResponse(uint8_t* first, size_t stride, int count)
{
    for (int i = 0; i < count; ++i) {
        uint8_t* b = first + stride * static_cast<size_t>(i);
        const bool drums = b[ProgOfs::OscMode] > 1;
        b[ProgOfs::PitchBend] = drums ? 0 : 2;
        const uint16_t categories =
            static_cast<uint16_t>(b[ProgOfs::InstCategory] | b[ProgOfs::InstCategory + 1] << 8);
        const Response* r = &FirstRow(kResponses, categories);
        const uint8_t ms = b[ProgOfs::Osc1MsNumber];
        if (!drums && b[ProgOfs::Osc1MsBank] == 0 && ms < CN6SampleSetLayout::kMultisounds && !MultisoundLoops(ms))
            r = &kStruck;
        for (int osc = 0; osc < 2; ++osc) {
            b[ProgOfs::Osc(osc, ProgOscOfs::VdaAmpVelocitySens)] = static_cast<uint8_t>(r->levelSensitivity);
            if (!r->brightness || drums)
                continue;
            uint8_t& cutoff = b[ProgOfs::Osc(osc, ProgOscOfs::VdfCutoff)];
            cutoff = static_cast<uint8_t>(std::max(cutoff - kBrightness, 0));
            b[ProgOfs::Osc(osc, ProgOscOfs::VdfEgIntensity)] = kBrightness;
            b[ProgOfs::Osc(osc, ProgOscOfs::VdfEgIntensityVelSens)] = 99;
            // The brightness of the strike fades as the sound does: full at
            // once, down to 60 within about a second, then slowly to 30.
            for (const auto& [offset, value] : kStruckFilterEg)
                b[ProgOfs::Osc(osc, offset)] = static_cast<uint8_t>(value);
        }
    }
}

void VoiceFirstBankProgramLevels(uint8_t* first, size_t stride, int count)
{
    for (int n = 0; n < count && n < static_cast<int>(std::size(kFirstBankProgramTrimDb)); ++n) {
        uint8_t* b = first + stride * static_cast<size_t>(n);
        for (int osc = 0; osc < 2; ++osc) Trim(b[ProgOfs::Osc(osc, ProgOscOfs::VdaOscLevel)], kFirstBankProgramTrimDb[n]);
    }
}

void VoiceFirstBankCombiLevels(uint8_t* first, size_t stride, int count)
{
    for (int n = 0; n < count && n < static_cast<int>(std::size(kFirstBankCombiTrimDb)); ++n) {
        uint8_t* head = first + stride * static_cast<size_t>(n);
        for (int t = 0; t < CombiOfs::TrackCount; ++t)
            Trim(head[CombiOfs::Timbre(t) + TimbreOfs::Level], kFirstBankCombiTrimDb[n][t == 0 ? 0 : 1]);
    }
}

}  // namespace n6gen
