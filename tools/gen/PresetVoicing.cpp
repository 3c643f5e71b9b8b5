#include "tools/gen/PresetVoicing.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/tg/CN6SampleSetLayout.h"
#include "model/data/CN6SoundNameTable.h"
#include "model/data/COMBI.h"
#include "model/data/PROG.h"
#include "tools/gen/SampleSetGen.h"

namespace n6gen {
namespace {

// Attack times above this fade a one-shot sample in audibly.
constexpr uint8_t kLongestOneShotAttack = 10;

// Level trim of each combination of the first preset bank, in dB: how far
// the demo piece (examples/demo.mid) played through it, untrimmed, lay above
// a common level of -31 dBFS RMS (near the level of the quietest
// combinations, whose leading timbre is already at the top of its range:
// struck and plucked sounds, which the demo's moderate velocities play well
// below their full level). Measured with `n6vx-host render --program N
// --tail 2` over the demo at 44.1 kHz.
constexpr int8_t kFirstBankCombiTrimDb[100] = {
    0, -12, -15, -16, -15, -20, 0, -13, -23, -12,  //
    -17, -14, 0, -13, -21, -2, -17, -17, -10, -8,  //
    -25, 0, -12, -12, -17, -17, -24, -8, -18, -22,  //
    -17, -11, -12, -11, -20, -2, -2, -14, -17, -15,  //
    -18, -23, -12, -12, -14, -10, -19, -3, -16, -1,  //
    -24, -13, -16, -17, -20, -7, -22, 0, -10, -13,  //
    0, -11, -20, -1, -14, -20, -7, -15, -24, -16,  //
    -13, -16, -5, -17, -19, -4, -13, -23, 0, -12,  //
    -24, -13, -17, -11, -17, -18, -26, -13, -16, -17,  //
    -11, -11, -22, -2, -15, -15, -18, -16, -20, -15,  //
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
        const Response* r = &kResponses[std::size(kResponses) - 1];
        for (const Response& row : kResponses)
            if (categories & row.categories) {
                r = &row;
                break;
            }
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

void ScaleFirstBankCombiLevels(uint8_t* first, size_t stride, int count)
{
    for (int n = 0; n < count && n < static_cast<int>(std::size(kFirstBankCombiTrimDb)); ++n) {
        if (kFirstBankCombiTrimDb[n] == 0)
            continue;
        const double gain = std::pow(10.0, kFirstBankCombiTrimDb[n] / 20.0);
        uint8_t* head = first + stride * static_cast<size_t>(n);
        for (int t = 0; t < CombiOfs::TrackCount; ++t) {
            uint8_t& level = head[CombiOfs::Timbre(t) + TimbreOfs::Level];
            if (level == 0)
                continue;
            level = static_cast<uint8_t>(std::clamp<long>(std::lround(level * gain), 1, 99));
        }
    }
}

}  // namespace n6gen
