#include "tools/gen/PresetVoicing.h"

#include <algorithm>
#include <cmath>

#include "engine/tg/CN6SampleSetLayout.h"
#include "model/data/COMBI.h"
#include "model/data/PROG.h"

namespace n6gen {
namespace {

// Attack times above this fade a one-shot sample in audibly.
constexpr uint8_t kLongestOneShotAttack = 10;

// Level trim of each combination of the first preset bank, in dB: how far
// the demo piece (examples/demo.mid) played through it lay above a common
// level of -26 dBFS RMS (near the level of the quietest combinations, whose
// leading timbre is already at the top of its range). Measured with
// `n6vx-host render --program N --tail 2` over the demo at 44.1 kHz.
constexpr int8_t kFirstBankCombiTrimDb[100] = {
    -4, -12, -15, -5, -14, -18, -5, -10, -18, -16,  //
    -15, -11, 0, -11, -19, -6, -14, -15, -11, -10,  //
    -11, -2, -11, -3, -14, -9, -17, -9, -15, -11,  //
    -11, -10, -12, -11, -8, -4, -5, -5, -16, -9,  //
    -15, -20, -10, -6, -16, -11, -11, -8, 0, -4,  //
    -20, -3, -14, -15, -4, -7, -19, -4, -11, -11,  //
    0, -12, -17, -8, -14, -18, -11, -11, -17, -14,  //
    -12, -13, -9, -13, -14, -7, -14, -9, -2, -9,  //
    -19, -12, -9, -10, -14, -15, -11, -10, -10, -15,  //
    -11, -4, -18, -6, -8, -11, -1, -14, -18, -11,  //
};

// Multisounds of the sample data with at least one looped split.
struct Looping {
    bool looped[CN6SampleSetLayout::kMultisounds] = {};
    Looping()
    {
        for (const CN6SampleSetLayout::Sample& s : CN6SampleSetLayout::Get().Samples())
            if (s.split >= 0 && s.loop && s.sound >= 0 && s.sound < CN6SampleSetLayout::kMultisounds)
                looped[s.sound] = true;
    }
};

}  // namespace

void VoiceOneShotPrograms(uint8_t* first, size_t stride, int count)
{
    static const Looping looping;
    for (int i = 0; i < count; ++i) {
        uint8_t* b = first + stride * static_cast<size_t>(i);
        const uint8_t mode = b[ProgOfs::OscMode];
        if (mode > 1)
            continue;  // drums
        const size_t bankOf[2] = {ProgOfs::Osc1MsBank, ProgOfs::Osc2MsBank};
        const size_t numberOf[2] = {ProgOfs::Osc1MsNumber, ProgOfs::Osc2MsNumber};
        for (int osc = 0; osc <= mode; ++osc) {
            const uint8_t ms = b[numberOf[osc]];
            if (b[bankOf[osc]] != 0 || ms >= CN6SampleSetLayout::kMultisounds || looping.looped[ms])
                continue;
            uint8_t& attack = b[ProgOfs::Osc(osc, ProgOscOfs::VdaEgAttackTime)];
            attack = std::min(attack, kLongestOneShotAttack);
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
