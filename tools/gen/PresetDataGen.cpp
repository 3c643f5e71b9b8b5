// Writes the three preset data files "preset_combi.bin", "preset_prog.bin"
// and "preset_drumkit.bin": compact headers and program cores for banks 0-20,
// full records for bank 21, and 99 drum kits.
//
// The sounds are deliberately plain: every program plays one multisound (a
// few stack two), spread over the 100 multisounds of the sample data; every
// 25th program is a drum program; combinations layer or split programs of
// bank 0. Everything is derived from the entry's bank and number, so the
// files are the same on every run. The data is range-checked as the browser
// expands it before anything is written.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/data/CN6BankCatalogue.h"
#include "model/data/CN6HostInitialize.h"
#include "model/data/CN6PresetDataCheck.h"
#include "model/data/CN6SoundNameTable.h"
#include "tools/gen/CategoryRows.h"
#include "tools/gen/GenStep.h"
#include "tools/gen/PresetVoicing.h"
#include "tools/gen/SampleSetGen.h"

namespace {

using Cat = CN6BankCatalogue;

// Effect settings used by the presets: full type number, the share of the
// effect in its output (the balance, %) and the type's parameter block.
// Mixing an effect's output with the dry sound changes how loud a sound is;
// the shares are light enough that a program sounds about as loud with its
// effects as without them.
struct FxPreset {
    uint8_t type;
    uint8_t balance;
    uint8_t params[8];
};
constexpr FxPreset WithBalance(FxPreset p, uint8_t balance)
{
    p.balance = balance;
    return p;
}
constexpr FxPreset kNoFx{0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
constexpr FxPreset kEq{20, 100, {0, 0, 50, 50, 1, 1, 0, 0}};
// Insert effects.
constexpr FxPreset kDelay{10, 15, {250, 0, 50, 10, 4, 1, 0, 0}};
constexpr FxPreset kChorus{12, 20, {60, 15, 3, 0, 10, 0, 0, 0}};
constexpr FxPreset kFlanger{14, 40, {70, 5, 6, 181, 0, 0, 0, 0}};
constexpr FxPreset kEnsemble{24, 12, {80, 0, 0, 0, 0, 0, 0, 0}};
constexpr FxPreset kRotary{25, 50, {62, 0, 5, 0, 0, 0, 0, 0}};
// Master effects: a combination's whole sound passes through them in turn.
constexpr FxPreset kHall{1, 25, {35, 50, 40, 55, 46, 50, 0, 251}};
constexpr FxPreset kRoom{4, 20, {3, 0, 10, 22, 76, 0, 0, 1}};
constexpr FxPreset kEcho = WithBalance(kDelay, 10);
constexpr FxPreset kMasterChorus = WithBalance(kChorus, 10);

using enum CN6SoundNameTable::Category;

// The insert effect a program's sound calls for: the first row whose
// categories the sound has. None of the factory sounds is meant to be
// driven: a drive flattens the touch and lifts a note's tail.
struct CategoryFx {
    uint16_t categories;
    const FxPreset* fx;
};
constexpr CategoryFx kInsertByCategory[] = {
    {kOrgan, &kRotary},
    {kKeys | kPluck | kPoly, &kChorus},
    {kStr | kPad | kVox, &kEnsemble},
    {kBell | kLead, &kDelay},
    {kMotion | kSfx, &kFlanger},
    {0xFFFF, &kNoFx},  // piano, winds, brass and basses sound as they are
};

// The stored form of a type in compact records.
uint8_t CompactType(uint8_t type) { return type == 0 ? 33 : static_cast<uint8_t>(type - 1); }

// Writes one effect slot of an INSERT_FX-shaped block; `compact` stores the
// type byte in its compact form.
void PutFx(uint8_t* fx, int slot, const FxPreset& p, bool on, bool compact)
{
    fx[FxOfs::Type(slot)] = compact ? CompactType(p.type) : p.type;
    fx[FxOfs::Balance(2 * slot)] = p.balance;
    fx[FxOfs::Balance(2 * slot + 1)] = p.balance;
    std::memcpy(fx + FxOfs::Param(slot, 0), p.params, 8);
    const unsigned shift = slot ? 2u : 0u;
    fx[FxOfs::Switch] = static_cast<uint8_t>((fx[FxOfs::Switch] & ~(3u << shift)) | ((on ? 3u : 0u) << shift));
}

// Text of a multisound's name without its trailing blanks.
std::string MultiSoundName(int ms)
{
    std::string s(reinterpret_cast<const char*>(CN6SoundNameTable::m_amMultiSound[ms]),
                  CN6SoundNameTable::kMultiSoundNameSize);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

uint16_t MultiSoundMask(int ms) { return CN6SoundNameTable::RowMask(CN6SoundNameTable::m_amMultiSound[ms]); }

void PutName(uint8_t* rec, const std::string& name) { N6RecordBytes::SetName12(rec, 0, name.c_str()); }

// Bank letter of the preset banks past bank 0 ("A" for bank 1 ... "U" for 21).
std::string BankSuffix(int bank) { return bank == 0 ? std::string() : std::string(" ") + char('A' + bank - 1); }

// ---- Programs -----------------------------------------------------------------

// The kinds of sound whose envelope swells in (how every sound decays and
// ends is voiced over the finished programs, by the sound's samples).
constexpr uint16_t kSwelling = kPad | kStr | kVox;

int ProgMultiSound(int bank, int n) { return bank == 0 ? n : (n * 37 + bank * 11) % 100; }
bool ProgIsDrum(int n) { return n % 25 == 24; }
bool ProgIsDouble(int n) { return n % 5 == 3; }
// The second oscillator of a double program doubles the sound, never
// louder than the first: an octave up, or at the same pitch slightly
// detuned (a second string, a second reed). A fifth would turn every
// melody into parallel fifths.
int ProgOsc2Semitones(int n) { return n % 2 ? 0 : 12; }
int ProgOsc2Detune(int n) { return n % 2 ? 7 : 4; }
uint8_t ProgOsc2Level(int n) { return n % 2 ? 70 : 50; }  // of the first's 99: 3 or 6 dB below

// Three programs of the first bank whose MG runs in time with the host's
// tempo (each plays alone in a combination). Neither the tremolo nor the
// sweep gates the sound to silence.
struct TempoMg {
    int program;
    int mg;             // 0 pitch, 1 filter, 2 amplitude
    uint8_t baseNote;   // one cycle's note (an index of the clocks-per-note table)
    uint8_t intensity;  // 0: the tremolo's, by kTremoloShare
};
// A filter's sweep delays the partials under its cutoff by more as it
// closes and by less as it opens, and a changing delay bends their pitch,
// the more the faster and deeper the sweep, the lower the cutoff and the
// key. The tuba's filter sits at the brass cutoff, which leaves aftertouch
// its room, so its sweep is a slow swell, shallow enough that from its low
// C (key 24) to middle C it keeps its pitch within 3 cents up to 120 bpm
// and 6 up to 240 (its low C 2.6 and 4.8).
constexpr TempoMg kTempoMgs[] = {
    {42, 2, 3, 0},   // a tremolo in quarter notes
    {26, 1, 1, 7},   // a filter swell over half notes, about a third of an octave either way
    {10, 0, 1, 4},   // a slow vibrato over half notes, about 10 cents either way
};
// The tremolo swings the level by this share of the full level either way
// (the level voicing keeps that share of the program's own level).
constexpr double kTremoloShare = 0.4;

// The 178-byte core of program n of bank `bank`, in compact form.
void MakeProgCore(uint8_t* core, int bank, int n)
{
    PROG p = CN6HostInitialize::sm_mInitTgProgParam;
    const int ms = ProgMultiSound(bank, n);
    uint8_t* fx = p.b + ProgOfs::InsertFx;

    if (ProgIsDrum(n)) {
        const int kit = (n / 25) % 4;
        static const char* const kStyles[4] = {"Drums", "Room Drums", "Power Drums", "Synth Drums"};
        PutName(p.b, std::string(kStyles[kit]) + BankSuffix(bank));
        SetProgOscMode(p, 2);
        SetProgOsc1MsBank(p, 0);
        p.b[ProgOfs::Osc1MsNumber] = static_cast<uint8_t>(kit);  // compact: the kit of the bank
        SetProgOsc2MsNumber(p, 0);
        SetProgInst(p, 1u << 15);
        // A drum hit plays out whatever its note's length: sequencers write
        // drums as notes a tick long, or with their note-off on the
        // note-on's tick. No key of the kits receives note-off, so with
        // hold every hit sounds to the end of its sample.
        SetProgHold(p, true);
        PutFx(fx, 0, kNoFx, false, true);
        PutFx(fx, 1, kEq, true, true);
        fx[FxOfs::Pan3] = 0;  // centre
        fx[FxOfs::Pan4] = 0;
        fx[FxOfs::Switch] = static_cast<uint8_t>(fx[FxOfs::Switch] | 0x10);  // parallel
    } else {
        PutName(p.b, MultiSoundName(ms) + BankSuffix(bank));
        SetProgOsc1MsBank(p, 0);
        SetProgOsc1MsNumber(p, static_cast<uint8_t>(ms));
        SetProgOsc2MsBank(p, 0);
        SetProgOsc2MsNumber(p, static_cast<uint8_t>(ms));
        if (ProgIsDouble(n)) {
            SetProgOscMode(p, 1);
            SetProgOsc2Interval(p, static_cast<int8_t>(ProgOsc2Semitones(n)));
            SetProgOsc2Detune(p, static_cast<int8_t>(ProgOsc2Detune(n)));
            SetProgVdaOscLevel(p, 1, ProgOsc2Level(n));
        } else {
            SetProgOscMode(p, 0);
        }
        const uint16_t mask = MultiSoundMask(ms);
        SetProgInst(p, mask);
        // Pads, strings and choirs swell in (over about half a second).
        for (int osc = 0; osc < 2; ++osc) {
            if (mask & kSwelling)
                SetProgVdaEgAttackTime(p, osc, 14);
            SetProgVdfCutoff(p, osc, static_cast<uint8_t>(70 + (n * 3) % 30));
        }
        for (const TempoMg& t : kTempoMgs) {
            if (bank != 0 || t.program != n)
                continue;
            SetProgMgWaveForm(p, t.mg, 0);
            SetProgMgOscSelect(p, t.mg, 3);
            SetProgMgTempoSync(p, t.mg, 1);
            SetProgMgBaseNote(p, t.mg, t.baseNote);
            SetProgMgSyncFrequency(p, t.mg, 15);
            SetProgMgDelay(p, t.mg, 0);
            SetProgMgIntensity(p, t.mg, t.intensity != 0 ? t.intensity : n6gen::TremoloIntensity(kTremoloShare));
        }
        const FxPreset& ifx = *n6gen::FirstRow(kInsertByCategory, mask).fx;
        PutFx(fx, 0, ifx, ifx.type != 0, true);
        PutFx(fx, 1, kNoFx, false, true);
        fx[FxOfs::Pan3] = 0;
        fx[FxOfs::Pan4] = 0;
    }
    SetProgCharacter(p, static_cast<uint16_t>(1u << (n % 8)));
    std::memcpy(core, p.b, ProgOfs::CoreSize);
}

// ---- Drum kits ------------------------------------------------------------------

// Drum sound (1-44) of keys 35-81 in the first style; 0 = none.
constexpr uint8_t kKeyMap[47] = {
    // 35 ...
    2, 1, 9, 5, 25, 6, 18, 11, 15, 12, 16, 13, 17, 16, 19, 17, 21, 23, 22, 29, 24, 27, 20,
    20, 31, 32, 31, 32, 35, 35, 36, 36, 37, 37, 30, 30, 29, 40, 40, 28, 28, 28, 37, 38, 38,
    42, 41,
};
// Sound replacements per style (from, to), applied to kKeyMap.
struct Swap {
    uint8_t from;
    uint8_t to;
};
constexpr Swap kStyleSwaps[4][4] = {
    {{0, 0}, {0, 0}, {0, 0}, {0, 0}},
    {{1, 4}, {5, 6}, {11, 14}, {25, 26}},      // room
    {{1, 3}, {5, 10}, {19, 20}, {15, 18}},     // power
    {{1, 43}, {5, 44}, {25, 42}, {0, 0}},      // synth
};

void MakeDrumKit(DRUMKIT& kit, int bank, int number)
{
    kit = CN6HostInitialize::sm_mInitTgDrumkitParam;
    const int style = number % 4;
    static const char* const kNames[4] = {"Std Kit", "Room Kit", "Power Kit", "Synth Kit"};
    std::string name = kNames[style];
    if (bank == Cat::kFullBank) {
        name += ' ';
        name += std::to_string(number + 1);
    } else {
        name += BankSuffix(bank);
    }
    PutName(kit.b, name);
    for (int key = 0; key < DrumKitOfs::KeyCount; ++key) {
        DRUM_KEY& k = DrumKitKey(kit, key);
        uint8_t sound = (key >= 35 && key <= 81) ? kKeyMap[key - 35] : 0;
        for (const Swap& s : kStyleSwaps[style])
            if (s.from && sound == s.from)
                sound = s.to;
        // Later kits of a bank shift the toms and percussion a little.
        if (sound >= 15 && sound <= 18 && (bank + number) % 3 == 1)
            sound = static_cast<uint8_t>(15 + (sound - 15 + 1) % 4);
        SetDrumKeyDrumSoundBank(k, 0);
        SetDrumKeyDrumSoundNumber(k, sound);
        SetDrumKeyInstKey(k, 60);
        SetDrumKeyInstNoteOn(k, true);
        SetDrumKeyInstNoteOff(k, false);
        SetDrumKeyBusSelect(k, 0);
        SetDrumKeyInstPan(k, static_cast<uint8_t>(35 + (key * 7) % 31));
        SetDrumKeyInstTune(k, static_cast<int8_t>(((bank * 3 + number) % 5 - 2) * 10));
        SetDrumKeyInstLevel(k, 0);
        // Hi-hats choke each other.
        SetDrumKeyDrumSampleGroup(k, (sound >= 11 && sound <= 14) ? 1 : 0);
    }
    SetDrumKitInst(kit, static_cast<uint16_t>(1u << style));
}

// ---- Combinations ---------------------------------------------------------------

// The first key of the upper zone of a split.
constexpr int kSplitKey = 60;

// The level of a layer under a combination's leading sound (of 99).
constexpr int kLayerLevel = 75;

// The sounds that join a combination's leading sound, by its kind (the
// first row whose categories it has): the kinds of its first and second
// layer (a split's upper zone takes the first). Layers of a pitched sound
// are pitched: no noise under it.
struct CategoryPartners {
    uint16_t categories;
    uint16_t partners[2];
};
constexpr CategoryPartners kPartnersByCategory[] = {
    {kPiano, {kStr | kPad, kVox | kPad}},
    {kKeys, {kPad | kStr, kBell | kVox}},
    {kOrgan, {kVox | kStr, kPad | kBrass}},
    {kBell, {kPad | kVox, kKeys | kStr}},
    {kStr, {kStr | kPad, kVox | kWind}},
    {kWind, {kWind, kStr | kPad}},
    {kBrass, {kBrass, kBrass}},
    {kVox, {kVox | kPad, kStr | kBell}},
    {kPluck, {kStr | kPluck, kBell | kPad}},
    {kBass, {kPiano | kKeys | kOrgan, kPad | kStr}},
    {kLead, {kLead | kPoly, kPad | kMotion}},
    {kPoly | kPad, {kPad | kPoly, kBell | kStr}},
    {kMotion, {kMotion | kLead, kPad}},
    {0xFFFF, {kSfx | kMotion, kPad}},  // noises and effects
};

// The layers of a combination, detuned a little apart (in cents, about):
// their partials start in one relation at every key (the sample data starts
// every split's partials alike), and from there drift slowly through each
// other instead of holding a sum that cancels.
constexpr int8_t kLayerDetune[3] = {0, 8, -8};

// A program of the first bank of one of `kinds`, other than those `taken`:
// the `pick`-th of them (counted round). A pitched leading sound takes
// pitched layers, one that rings on layers that ring on too. -1 when there
// is none.
int PartnerProgram(uint16_t kinds, int pick, const std::vector<int>& taken)
{
    const int lead = ProgMultiSound(0, taken.front());
    const bool pitched = !n6gen::MultisoundIsFixedPitch(lead), sustained = n6gen::RingsOn(lead);
    std::vector<int> candidates;
    for (int p = 0; p < 100; ++p) {
        const int ms = ProgMultiSound(0, p);
        if (ProgIsDrum(p) || (pitched && n6gen::MultisoundIsFixedPitch(ms)) ||
            (sustained && !n6gen::RingsOn(ms)) || !(MultiSoundMask(ms) & kinds) ||
            std::find(taken.begin(), taken.end(), p) != taken.end())
            continue;
        candidates.push_back(p);
    }
    return candidates.empty() ? -1 : candidates[static_cast<size_t>(pick) % candidates.size()];
}

// The level of every timbre of a combination of `layers` sounding together:
// the programs are voiced to one loudness, so the layers come down by as
// much as their sum adds (a split plays one of its two sounds at a time).
uint8_t TimbreLevel(int timbre, int layers)
{
    const double sum = 1.0 + (layers - 1) * (kLayerLevel / 99.0) * (kLayerLevel / 99.0);
    return static_cast<uint8_t>(std::lround((timbre == 0 ? 99.0 : kLayerLevel) / std::sqrt(sum)));
}

// The master effects a combination's leading sound calls for: a hall round
// sustained and struck sounds (with a chorus for the keys, plucked sounds
// and voices), a hall and an echo round synths and effects, a room round
// organs and basses. With light shares and full returns a combination
// sounds as loud as the program it plays.
struct CategoryMasterFx {
    uint16_t categories;
    const FxPreset* fx[2];
};
constexpr CategoryMasterFx kMasterByCategory[] = {
    {kOrgan | kBass, {&kRoom, &kNoFx}},
    {kLead | kPoly | kMotion | kSfx, {&kHall, &kEcho}},
    {kKeys | kPluck | kVox, {&kHall, &kMasterChorus}},
    {0xFFFF, {&kHall, &kNoFx}},
};
constexpr uint8_t kMasterReturn = 99;

// Compact header of combination n of bank `bank`. The timbres play programs
// of bank 0.
void MakeCombiHeader(uint8_t* head, int bank, int n, int attempt)
{
    COMBI c = CN6HostInitialize::sm_mInitCombiParam;
    const int layers = 1 + n % 3;
    const bool split = n % 4 == 3;
    // The leading sound: every combination of a bank leads with another
    // program, but for the drum programs, which only ever play alone: the
    // program after one leads instead. A combination that would play what
    // an earlier one of its bank plays is made again (`attempt` counts):
    // with other layers, or a solo with the next program.
    int lead = (n * 7 + bank * 3) % 100;
    const bool solo = layers == 1 && !split;
    const int steps = (ProgIsDrum(lead) ? 1 : 0) + (solo ? attempt : 0);
    for (int step = 0; step < steps; ++step)
        do
            lead = (lead + 1) % 100;
        while (ProgIsDrum(lead));
    // Its layers or upper zone, of the kinds that suit it.
    const CategoryPartners& kinds = n6gen::FirstRow(kPartnersByCategory, MultiSoundMask(ProgMultiSound(0, lead)));
    std::vector<int> progs = {lead};
    for (int j = 1; j < 3; ++j) {
        const int partner = PartnerProgram(kinds.partners[j - 1], n + 5 * j + bank + attempt, progs);
        progs.push_back(partner >= 0 ? partner : (lead + 16 * j) % 100);
    }

    static const char* const kSuffix[4] = {" Solo", " Layer", " Trio", " Split"};
    // The sound's first five letters, without a blank the cut left at their end.
    std::string name = MultiSoundName(progs[0]).substr(0, 5);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    name += kSuffix[split ? 3 : layers - 1];
    if (bank)
        name += std::string(name.size() < 11 ? " " : "") + char('A' + bank - 1);
    PutName(c.b, name);

    uint8_t* mfx = c.b + CombiOfs::MasterFx;
    const uint16_t leading = MultiSoundMask(ProgMultiSound(0, progs[0]));
    const CategoryMasterFx& master = n6gen::FirstRow(kMasterByCategory, leading);
    for (int slot = 0; slot < 2; ++slot) PutFx(mfx, slot, *master.fx[slot], master.fx[slot]->type != 0, true);
    mfx[FxOfs::Pan3] = 101;  // expands to position 1, on
    mfx[FxOfs::Pan4] = 1;    // expands to position 101, on
    mfx[MasterFxOfs::Return1Dest] = 1;
    mfx[MasterFxOfs::Return2Dest] = 1;
    mfx[MasterFxOfs::Return1Level] = kMasterReturn;
    mfx[MasterFxOfs::Return2Level] = kMasterReturn;

    uint16_t inst = 0;
    const int used = split ? 2 : layers;
    for (int t = 0; t < CombiOfs::TrackCount; ++t) {
        TIMBRE& tb = CombiTimbre(c, t);
        tb = CN6HostInitialize::sm_mInitCombiTimbreParam;
        if (t >= used)
            continue;  // stays off
        SetTimbreProgBank(tb, 0);
        SetTimbreProgNumber(tb, static_cast<uint8_t>(progs[t]));
        SetTimbreOff(tb, false);
        SetTimbreMidiCh(tb, 0);
        // A split's zones play one at a time, each at full level.
        SetTimbreLevel(tb, split ? 99 : TimbreLevel(t, layers));
        SetTimbrePan(tb, static_cast<uint8_t>(used == 1 ? 50 : 30 + 40 * t / (used - 1)));
        SetTimbreDetune(tb, split ? 0 : kLayerDetune[t]);
        SetTimbreABOutBus(tb, static_cast<uint8_t>(t == 2 ? 2 : 1));
        SetTimbreCDOutBus(tb, 2);
        if (split) {
            // Timbre 0 below middle C, an octave down; timbre 1 from middle C.
            if (t == 0) {
                SetTimbreKeyWindowTop(tb, kSplitKey - 1);
                SetTimbreTranspose(tb, -12);
            } else {
                SetTimbreKeyWindowBottom(tb, kSplitKey);
            }
        }
        inst = static_cast<uint16_t>(inst | MultiSoundMask(ProgMultiSound(0, progs[t])));
    }
    SetCombiInst(c, inst);
    SetCombiCharacter(c, static_cast<uint16_t>(1u << (n % 8)));
    std::memcpy(head, c.b, CombiOfs::HeaderSize);
}

// The combinations of one bank (compact headers), each playing something of
// its own: no two play the same programs in the same zones. False when one
// cannot be made so.
bool MakeCombiHeaders(uint8_t* first, int bank, int count)
{
    std::set<std::string> made;
    for (int n = 0; n < count; ++n) {
        uint8_t* head = first + Cat::kCombiHeaderSize * static_cast<size_t>(n);
        for (int attempt = 0;; ++attempt) {
            if (attempt == 100) {
                std::fprintf(stderr, "preset data: combination %d of bank %d repeats another\n", n, bank);
                return false;
            }
            MakeCombiHeader(head, bank, n, attempt);
            const std::string timbres(reinterpret_cast<const char*>(head + CombiOfs::Timbre(0)),
                                      CombiOfs::Timbre(CombiOfs::TrackCount) - CombiOfs::Timbre(0));
            if (made.insert(timbres).second)
                break;
        }
    }
    return true;
}

// Gives every record of one bank a name of its own: a name met before in
// the bank gets a number (" 2", " 3", ...), shortened to fit the 12 bytes.
void MakeNamesUnique(uint8_t* first, size_t stride, int count)
{
    std::set<std::string> used;
    for (int i = 0; i < count; ++i) {
        uint8_t* rec = first + stride * static_cast<size_t>(i);
        std::string name(reinterpret_cast<const char*>(rec), 12);
        name = name.substr(0, name.find('\0'));
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        std::string unique = name;
        for (int k = 2; used.count(unique); ++k) {
            std::string tag = " ";  // appended: GCC 12 reports a false overlap in " " + string
            tag += std::to_string(k);
            std::string base = name.substr(0, 12 - tag.size());
            while (!base.empty() && base.back() == ' ')
                base.pop_back();
            unique = base + tag;
        }
        used.insert(unique);
        if (unique != name)
            PutName(rec, unique);
    }
}

bool BuildAndWrite(const std::string& dir)
{
    std::vector<uint8_t> prog(Cat::kProgBlockSize, 0);
    std::vector<uint8_t> combi(Cat::kCombiBlockSize, 0);
    std::vector<uint8_t> drum(Cat::kDrumKitBlockSize, 0);

    auto kit = std::make_unique<DRUMKIT>();
    for (int i = 0; i < static_cast<int>(Cat::kPresetDrumKits); ++i) {
        const int bank = i < 84 ? i / 4 : Cat::kFullBank;
        MakeDrumKit(*kit, bank, i < 84 ? i % 4 : i - 84);
        std::memcpy(drum.data() + sizeof(DRUMKIT) * i, kit->b, sizeof(DRUMKIT));
    }
    for (int bank = 0; bank < Cat::kCompactBanks; ++bank) {
        for (int n = 0; n < Cat::m_aiProgNum[bank]; ++n)
            MakeProgCore(prog.data() + Cat::kProgCoreSize * (Cat::m_aiProgOffset[bank] + n), bank, n);
        if (!MakeCombiHeaders(combi.data() + Cat::kCombiHeaderSize * Cat::m_aiCombiProgOffset[bank], bank,
                              Cat::m_aiCombiProgNum[bank]))
            return false;
    }

    // Bank 21 holds full records: expanded the way the browser expands
    // compact ones, then given bank 21's own drum kits.
    auto cat = std::make_unique<Cat>();
    if (!cat->SetPresetData(prog.data(), prog.size(), combi.data(), combi.size(), drum.data(), drum.size()))
        return false;
    auto full = std::make_unique<PROG>();
    for (int n = 0; n < static_cast<int>(Cat::kFullProgs); ++n) {
        std::memset(full->b, 0, sizeof full->b);
        MakeProgCore(full->b, Cat::kFullBank, n);
        SetProgVdfResonanceByte(*full, 0, 128);
        SetProgVdfResonanceByte(*full, 1, 128);
        cat->ExpandProgCore(*full, 0);
        const int k = (n / 25 + n) % 15;
        cat->GetPresetDrumKit(ProgDrumKit(*full), Cat::kFullBank, k);
        SetProgDrumKitBank(*full, Cat::kFullBank);
        SetProgDrumKitNumber(*full, static_cast<uint8_t>(k));
        std::memcpy(prog.data() + Cat::kProgFullStart + sizeof(PROG) * n, full->b, sizeof(PROG));
    }
    // Full combinations: compact headers of their own, expanded through a
    // catalogue whose bank 0 entry 0 is that header.
    std::vector<uint8_t> scratch = combi;
    std::vector<uint8_t> fullHeads(Cat::kCombiHeaderSize * Cat::kFullCombis);
    if (!MakeCombiHeaders(fullHeads.data(), Cat::kFullBank, static_cast<int>(Cat::kFullCombis)))
        return false;
    auto fullCombi = std::make_unique<COMBI>();
    for (int n = 0; n < static_cast<int>(Cat::kFullCombis); ++n) {
        std::memcpy(scratch.data(), fullHeads.data() + Cat::kCombiHeaderSize * n, Cat::kCombiHeaderSize);
        if (!cat->SetPresetData(prog.data(), prog.size(), scratch.data(), scratch.size(), drum.data(), drum.size()))
            return false;
        cat->GetCombiDataFromBrowser(fullCombi.get(), 0, 0);
        std::memcpy(combi.data() + Cat::kCombiFullStart + sizeof(COMBI) * n, fullCombi->b, sizeof(COMBI));
    }

    for (int bank = 0; bank < Cat::kCompactBanks; ++bank) {
        MakeNamesUnique(prog.data() + Cat::kProgCoreSize * Cat::m_aiProgOffset[bank], Cat::kProgCoreSize,
                        Cat::m_aiProgNum[bank]);
        MakeNamesUnique(combi.data() + Cat::kCombiHeaderSize * Cat::m_aiCombiProgOffset[bank],
                        Cat::kCombiHeaderSize, Cat::m_aiCombiProgNum[bank]);
    }
    MakeNamesUnique(prog.data() + Cat::kProgFullStart, sizeof(PROG), static_cast<int>(Cat::kFullProgs));
    MakeNamesUnique(combi.data() + Cat::kCombiFullStart, sizeof(COMBI), static_cast<int>(Cat::kFullCombis));

    // Voicing over the finished entries: the programs (compact cores, then
    // full records), then the levels of the first bank's combinations.
    const int cores = static_cast<int>(Cat::kProgFullStart / Cat::kProgCoreSize);
    for (auto voice : {n6gen::VoiceStruckAttacks, n6gen::VoicePlayingResponse, n6gen::VoiceEndings,
                       n6gen::VoiceControllers}) {
        voice(prog.data(), Cat::kProgCoreSize, cores);
        voice(prog.data() + Cat::kProgFullStart, sizeof(PROG), static_cast<int>(Cat::kFullProgs));
    }
    n6gen::VoiceFirstBankProgramLevels(prog.data(), Cat::kProgCoreSize, Cat::m_aiProgNum[0]);
    n6gen::VoiceFirstBankCombiLevels(combi.data() + Cat::kCombiHeaderSize * Cat::m_aiCombiProgOffset[0],
                                     Cat::kCombiHeaderSize, Cat::m_aiCombiProgNum[0]);

    if (!cat->SetPresetData(prog.data(), prog.size(), combi.data(), combi.size(), drum.data(), drum.size()))
        return false;
    std::string why;
    if (!CN6PresetDataCheck::CheckPresetData(*cat, &why)) {
        std::fprintf(stderr, "preset data: %s\n", why.c_str());
        return false;
    }
    return n6gen::WriteResourceFile(dir, "preset_prog.bin", prog.data(), prog.size()) &&
           n6gen::WriteResourceFile(dir, "preset_combi.bin", combi.data(), combi.size()) &&
           n6gen::WriteResourceFile(dir, "preset_drumkit.bin", drum.data(), drum.size());
}

}  // namespace

N6GEN_STEP("presets", BuildAndWrite);
