#include "tools/gen/PresetVoicing.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/tg/CN6SampleSetLayout.h"
#include "engine/tg/CN6TGTables.h"
#include "model/data/CN6SoundNameTable.h"
#include "model/data/COMBI.h"
#include "model/data/PROG.h"
#include "tools/gen/CategoryRows.h"
#include "tools/gen/PresetTrims.h"
#include "tools/gen/SampleSetGen.h"

namespace n6gen {
namespace {

// A sound that dies away sounds at once: an attack would fade in a sound
// that is already dying away, and the more so the higher the key plays it.
constexpr uint8_t kLongestStruckAttack = 0;

using enum CN6SoundNameTable::Category;

// Velocity response by kind of sound: the first row whose categories the
// program has applies (a sound that does not ring on is struck or plucked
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

// ---- Endings --------------------------------------------------------------------

using Layout = CN6SampleSetLayout;

// How a kind of sound decays while held and ends after its key's release:
// the first row of its samples' family (and variant, -1 any) applies.
// Struck and plucked sounds fade at `heldDbPerSecond` at middle C (0: the
// sound sustains); a piano's or an electric piano's strike first falls by
// `promptDb` within a few tenths of a second, as its strings' first sound
// dies, and then fades on. `releaseSeconds` is the time to fall 60 dB after
// the key's release: dampers stop a piano's or a guitar's string at once,
// bells and a harp ring on; an organ, a wind and a bass end as a player
// lets go, yet over a few of the envelopes' 21 ms ticks, for a release
// shorter than a tick falls in one straight ramp to zero, a click.
struct Ending {
    Layout::Family family;
    int variant;
    double promptDb;
    double heldDbPerSecond;
    double releaseSeconds;
};
constexpr Ending kEndings[] = {
    {Layout::kPiano, -1, 6.0, 3.0, 0.7},
    {Layout::kEPiano, -1, 4.0, 2.5, 0.6},
    {Layout::kPluck, 1, 0.0, 30.0, 0.4},  // pizzicato
    {Layout::kPluck, 3, 0.0, 7.0, 0.25},  // clavi
    {Layout::kPluck, 4, 0.0, 5.0, 0.4},   // harpsichord
    {Layout::kPluck, 6, 0.0, 10.0, 0.3},  // muted guitar
    {Layout::kPluck, 7, 0.0, 2.5, 2.0},   // harp
    {Layout::kPluck, 8, 0.0, 4.0, 1.0},   // koto
    {Layout::kPluck, 9, 0.0, 2.5, 1.5},   // sitar
    {Layout::kPluck, -1, 0.0, 4.0, 0.6},  // guitars
    {Layout::kMallet, 0, 0.0, 25.0, 1.0}, // marimba
    {Layout::kMallet, 1, 0.0, 2.0, 0.8},  // vibraphone
    {Layout::kMallet, 3, 0.0, 12.0, 1.5}, // kalimba
    {Layout::kMallet, -1, 0.0, 5.0, 1.0},
    {Layout::kBell, 1, 0.0, 2.0, 3.0},    // tubular bell
    {Layout::kBell, 2, 0.0, 5.0, 0.8},    // celesta
    {Layout::kBell, 5, 0.0, 1.5, 3.5},    // temple bell
    {Layout::kBell, -1, 0.0, 3.0, 2.5},
    {Layout::kBass, 0, 0.0, 3.0, 0.2},    // finger
    {Layout::kBass, 1, 0.0, 3.5, 0.2},    // pick
    {Layout::kBass, 2, 0.0, 4.0, 0.2},    // slap
    {Layout::kBass, 4, 0.0, 2.5, 0.25},   // fretless
    {Layout::kBass, -1, 0.0, 0.0, 0.2},   // bowed and synth basses
    {Layout::kBrass, 5, 0.0, 6.0, 0.3},   // orchestra hit
    {Layout::kOrgan, -1, 0.0, 0.0, 0.12},
    {Layout::kStrings, -1, 0.0, 0.0, 1.0},
    {Layout::kVoice, -1, 0.0, 0.0, 1.2},
    {Layout::kPad, -1, 0.0, 0.0, 2.5},
    {Layout::kNoise, -1, 0.0, 0.0, 0.4},
};
// Every other family: winds, brass, synths.
constexpr Ending kOtherEnding{Layout::kSynthSaw, -1, 0.0, 0.0, 0.25};

const Ending& EndingOf(int ms)
{
    for (const Layout::Sample& s : Layout::Get().Samples()) {
        if (s.split < 0 || s.sound != ms)
            continue;
        for (const Ending& e : kEndings)
            if (e.family == s.family && (e.variant < 0 || e.variant == s.variant))
                return e;
        break;
    }
    return kOtherEnding;
}

// A sound that fades faster than this while held dies away under a held
// chord within a second or two.
constexpr double kRingingDbPerSecond = 10.0;

// The envelopes' control tick, in seconds.
constexpr double kTickSeconds = 660.0 / 31250.0;

// The time byte (1..99) whose exponential fall of an amplitude envelope
// segment comes nearest `dbPerSecond` at the keyboard's break point.
uint8_t FallTime(double dbPerSecond)
{
    uint8_t best = 1;
    double bestMiss = 1e9;
    for (int t = 1; t <= 99; ++t) {
        const int r = int((int64_t(t) * 330 * 32768) >> 22);
        const double rate = CN6TGTables::wEgDecayTBL[std::min(r, 255)] / 65536.0;
        const double db = -20.0 * std::log10(std::max(1.0 - rate, 1e-9)) / kTickSeconds;
        const double miss = std::fabs(std::log(db / dbPerSecond));
        if (miss < bestMiss)
            best = static_cast<uint8_t>(t), bestMiss = miss;
    }
    return best;
}

// A strike's first fall: the level comes within a few percent of its break
// point in about 0.4 s.
constexpr double kPromptDbPerSecond = 60.0;
// Higher keys fade faster: the keyboard scales the decay's time two to
// three times shorter two octaves above middle C (and longer below it).
constexpr uint8_t kStruckKeyboardTime = 60;
constexpr uint8_t kMiddleC = 60;

// ---- Controllers -----------------------------------------------------------------

// The wheel's vibrato: a sine at about 5.5 Hz, all of it brought in by the
// wheel (none at wheel 0), about 35 cents either way at full wheel (the
// next smaller depth the controller gives is 12 cents).
constexpr uint16_t kVibratoKinds = kStr | kWind | kBrass | kVox | kLead | kPoly | kPad | kMotion;
constexpr uint8_t kVibratoWave = 4;
constexpr uint8_t kVibratoSpeed = 68;
constexpr uint8_t kVibratoDepth = 2;
// Aftertouch: the same vibrato on strings and leads; on brass it opens the
// filter by an octave and a half, from a cutoff that leaves that much free
// at middle C (a filter an MG sweeps swings round that cutoff, and gently,
// or the partials under it swing in pitch: the tuba's, kTempoMgs).
constexpr uint16_t kPressureVibratoKinds = kStr | kLead;
constexpr uint8_t kPressureBrightness = 29;
constexpr uint8_t kBrassCutoff = 57;

// The full level's amplitude before the envelope (a level of 99).
constexpr double kFullAmplitude = 8167.0;

// The amplitude MG intensity whose depth comes nearest `depth`.
uint8_t VdaMgIntensityFor(double depth)
{
    uint8_t best = 0;
    for (int i = 1; i < 100; ++i)
        if (std::fabs(CN6TGTables::wVdaMgIntTBL[i] - depth) < std::fabs(CN6TGTables::wVdaMgIntTBL[best] - depth))
            best = static_cast<uint8_t>(i);
    return best;
}

// The multisound of an oscillator of a program whose sample data is known;
// -1 otherwise.
int OscMultisound(const uint8_t* b, int osc)
{
    const size_t bank = osc ? ProgOfs::Osc2MsBank : ProgOfs::Osc1MsBank;
    const size_t number = osc ? ProgOfs::Osc2MsNumber : ProgOfs::Osc1MsNumber;
    if (b[bank] != 0 || b[number] >= Layout::kMultisounds)
        return -1;
    return b[number];
}

// A program's categories (CN6SoundNameTable::Category bits).
uint16_t Categories(const uint8_t* b) { return N6RecordBytes::U16LE(b, ProgOfs::InstCategory); }

// A level (1..99) brought down by `db`, still sounding; a level of 0 (off)
// stays off.
void Trim(uint8_t& level, double db)
{
    if (level != 0)
        level = static_cast<uint8_t>(std::clamp<long>(std::lround(level * std::pow(10.0, db / 20.0)), 1, 99));
}

}  // namespace

bool RingsOn(int ms) { return MultisoundLoops(ms) && EndingOf(ms).heldDbPerSecond < kRingingDbPerSecond; }

void VoiceStruckAttacks(uint8_t* first, size_t stride, int count)
{
    for (int i = 0; i < count; ++i) {
        uint8_t* b = first + stride * static_cast<size_t>(i);
        const uint8_t mode = b[ProgOfs::OscMode];
        if (mode > 1)
            continue;  // drums
        for (int osc = 0; osc <= mode; ++osc) {
            const int ms = OscMultisound(b, osc);
            if (ms < 0 || RingsOn(ms))
                continue;
            uint8_t& attack = b[ProgOfs::Osc(osc, ProgOscOfs::VdaEgAttackTime)];
            attack = std::min(attack, kLongestStruckAttack);
        }
    }
}

void VoicePlayingResponse(uint8_t* first, size_t stride, int count)
{
    for (int i = 0; i < count; ++i) {
        uint8_t* b = first + stride * static_cast<size_t>(i);
        const bool drums = b[ProgOfs::OscMode] > 1;
        b[ProgOfs::PitchBend] = drums ? 0 : 2;
        const Response* r = &FirstRow(kResponses, Categories(b));
        const int ms = OscMultisound(b, 0);
        if (!drums && ms >= 0 && !RingsOn(ms))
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

void VoiceEndings(uint8_t* first, size_t stride, int count)
{
    for (int i = 0; i < count; ++i) {
        uint8_t* b = first + stride * static_cast<size_t>(i);
        const uint8_t mode = b[ProgOfs::OscMode];
        if (mode > 1)
            continue;  // drums: every hit plays its sample out
        for (int osc = 0; osc <= mode; ++osc) {
            const int ms = OscMultisound(b, osc);
            if (ms < 0)
                continue;
            const Ending& e = EndingOf(ms);
            auto at = [&](size_t field) -> uint8_t& { return b[ProgOfs::Osc(osc, field)]; };
            at(ProgOscOfs::VdaEgReleaseTime) = FallTime(60.0 / e.releaseSeconds);
            if (e.heldDbPerSecond <= 0.0)
                continue;
            // Attack at full level; the prompt fall to the break point, then
            // the slope fades to silence, where the voice ends.
            const bool prompt = e.promptDb > 0.0;
            at(ProgOscOfs::VdaEgDecayTime) = FallTime(prompt ? kPromptDbPerSecond : e.heldDbPerSecond);
            at(ProgOscOfs::VdaEgBreakPoint) =
                prompt ? static_cast<uint8_t>(std::lround(99.0 * std::pow(10.0, -e.promptDb / 20.0))) : 0;
            at(ProgOscOfs::VdaEgSlopeTime) = prompt ? FallTime(e.heldDbPerSecond) : 0;
            at(ProgOscOfs::VdaEgSustainLevel) = 0;
            at(ProgOscOfs::VdaEgTimeKbdTrack) = kStruckKeyboardTime;
            at(ProgOscOfs::VdaKbdTrackCenter) = kMiddleC;
            // Keyboard tracking of the decay and slope times, the shorter the
            // higher the key (a stage's bit set, its sign bit clear).
            uint8_t& polarity = at(ProgOscOfs::VdaEgKbdTrackPolarity);
            for (int stage : {kEgDecayTime, kEgSlopeTime})
                polarity = static_cast<uint8_t>((polarity | 1u << stage) & ~(1u << (stage + 4)));
        }
    }
}

void VoiceControllers(uint8_t* first, size_t stride, int count)
{
    for (int i = 0; i < count; ++i) {
        uint8_t* b = first + stride * static_cast<size_t>(i);
        const int ms = OscMultisound(b, 0);
        if (b[ProgOfs::OscMode] > 1 || ms < 0 || !MultisoundLoops(ms) || MultisoundIsFixedPitch(ms) ||
            EndingOf(ms).heldDbPerSecond > 0.0)
            continue;
        const uint16_t categories = Categories(b);
        // A program whose pitch MG already moves by design keeps it.
        const bool ownPitchMg = b[ProgOfs::MgField(0, ProgMgOfs::Intensity)] != 0 ||
                                b[ProgOfs::MgField(0, ProgMgOfs::TempoSync)] != 0;
        if (!(categories & kVibratoKinds) || ownPitchMg)
            continue;
        // On both oscillators, free running: the notes of a chord swing together.
        b[ProgOfs::Mg(0)] = static_cast<uint8_t>(kVibratoWave | 0x20 | 0x40);
        b[ProgOfs::MgField(0, ProgMgOfs::Frequency)] = kVibratoSpeed;
        b[ProgOfs::MgField(0, ProgMgOfs::Delay)] = 0;
        b[ProgOfs::ControlPitchMgInt] = kVibratoDepth;
        b[ProgOfs::ControlPitchMgFreq] = 0;
        if (categories & kPressureVibratoKinds) {
            b[ProgOfs::AfterTouchPitchMg] = kVibratoDepth;
        } else if (categories & kBrass) {
            for (int osc = 0; osc < 2; ++osc) {
                uint8_t& cutoff = b[ProgOfs::Osc(osc, ProgOscOfs::VdfCutoff)];
                cutoff = std::min(cutoff, kBrassCutoff);
            }
            b[ProgOfs::AfterTouchVdfCutoff] = kPressureBrightness;
        }
    }
}

uint8_t TremoloIntensity(double share) { return VdaMgIntensityFor(share * kFullAmplitude); }

void VoiceFirstBankProgramLevels(uint8_t* first, size_t stride, int count)
{
    for (int n = 0; n < count && n < static_cast<int>(std::size(kFirstBankProgramTrimDb)); ++n) {
        uint8_t* b = first + stride * static_cast<size_t>(n);
        const uint8_t before = b[ProgOfs::Osc(0, ProgOscOfs::VdaOscLevel)];
        for (int osc = 0; osc < 2; ++osc) Trim(b[ProgOfs::Osc(osc, ProgOscOfs::VdaOscLevel)], kFirstBankProgramTrimDb[n]);
        // A tremolo keeps its share of the level: its depth is an amount of
        // level, which would gate a quieter sound to silence.
        uint8_t& tremolo = b[ProgOfs::MgField(2, ProgMgOfs::Intensity)];
        if (tremolo != 0 && before != 0) {
            const double ratio = double(b[ProgOfs::Osc(0, ProgOscOfs::VdaOscLevel)]) / before;
            tremolo = std::max<uint8_t>(VdaMgIntensityFor(CN6TGTables::wVdaMgIntTBL[tremolo] * ratio), 1);
        }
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
