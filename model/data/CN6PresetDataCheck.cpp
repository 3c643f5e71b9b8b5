/*
 * Checks the built-in preset data value by value and stops at the first byte outside its allowed
 * range. CheckPresetData walks the banks and passes drum kits, programs and combinations to the
 * record checks, which nest: a combination checks its timbres and programs, and a program checks
 * its insert effect and drum kit. Compact banks have some raw bytes tested first, and then the
 * record expanded from them. Each check returns a bool and, if why is not null, leaves a message
 * there that the outer levels prefix with the place. The checks hold no state between calls.
 */
#include "model/data/CN6PresetDataCheck.h"

#include <cstdio>
#include <iterator>
#include <memory>
#include <vector>

#include "model/data/CN6BankCatalogue.h"
#include "model/data/N6RecordBytes.h"

namespace {

// Both ends are inclusive. Sixteen bits are needed because some parameters reach 500. A negative
// min also tells CheckFxBlock to read a one-byte parameter as signed.
struct Range {
    int16_t min;
    int16_t max;
};

// Ranges of the eight parameters of each effect type (parameter i at block
// byte i; a 16-bit parameter's high byte takes the next byte). Type 0 has no
// parameters.
constexpr Range kFxRanges[35][8] = {
    /*  0 */ {{0, 255}, {0, 255}, {0, 255}, {0, 255}, {0, 255}, {0, 255}, {0, 255}, {0, 255}},
    /*  1 */ {{2, 99}, {0, 100}, {0, 99}, {0, 200}, {0, 99}, {0, 100}, {-12, 12}, {-12, 12}},
    /*  2 */ {{0, 97}, {0, 100}, {0, 99}, {0, 200}, {0, 99}, {0, 100}, {-12, 12}, {-12, 12}},
    /*  3 */ {{0, 97}, {0, 100}, {0, 99}, {0, 200}, {0, 99}, {0, 100}, {-12, 12}, {-12, 12}},
    /*  4 */ {{0, 97}, {0, 100}, {0, 99}, {0, 200}, {0, 99}, {0, 100}, {-12, 12}, {-12, 12}},
    /*  5 */ {{0, 97}, {0, 100}, {0, 99}, {0, 200}, {0, 99}, {0, 100}, {-12, 12}, {-12, 12}},
    /*  6 */ {{0, 97}, {0, 100}, {0, 99}, {0, 200}, {0, 99}, {0, 100}, {-12, 12}, {-12, 12}},
    /*  7 */ {{1, 80}, {0, 200}, {0, 100}, {0, 100}, {0, 100}, {0, 100}, {-12, 12}, {-12, 12}},
    /*  8 */ {{1, 80}, {0, 200}, {0, 100}, {0, 100}, {0, 100}, {0, 100}, {-12, 12}, {-12, 12}},
    /*  9 */ {{1, 80}, {0, 200}, {0, 100}, {0, 100}, {0, 100}, {0, 100}, {-12, 12}, {-12, 12}},
    /* 10 */ {{0, 500}, {0, 255}, {-99, 99}, {0, 99}, {0, 500}, {0, 255}, {-12, 12}, {-12, 12}},
    /* 11 */ {{0, 500}, {0, 255}, {-99, 99}, {0, 99}, {0, 500}, {0, 255}, {-12, 12}, {-12, 12}},
    /* 12 */ {{0, 99}, {0, 216}, {0, 7}, {0, 100}, {0, 200}, {0, 100}, {-12, 12}, {-12, 12}},
    /* 13 */ {{0, 99}, {0, 216}, {0, 7}, {0, 100}, {0, 200}, {0, 100}, {-12, 12}, {-12, 12}},
    /* 14 */ {{0, 99}, {0, 216}, {0, 7}, {-99, 99}, {0, 50}, {0, 100}, {-12, 12}, {-12, 12}},
    /* 15 */ {{0, 99}, {0, 216}, {0, 7}, {-99, 99}, {0, 50}, {0, 100}, {-12, 12}, {-12, 12}},
    /* 16 */ {{0, 99}, {0, 216}, {0, 7}, {-99, 99}, {0, 99}, {0, 100}, {0, 100}, {0, 100}},
    /* 17 */ {{0, 99}, {0, 216}, {0, 7}, {-99, 99}, {0, 99}, {0, 100}, {0, 100}, {0, 100}},
    /* 18 */ {{0, 99}, {0, 216}, {0, 7}, {-99, 99}, {0, 100}, {0, 100}, {-12, 12}, {-12, 12}},
    /* 19 */ {{0, 99}, {0, 216}, {0, 7}, {-99, 99}, {0, 100}, {0, 100}, {-12, 12}, {-12, 12}},
    /* 20 */ {{0, 2}, {-12, 12}, {0, 100}, {0, 100}, {0, 2}, {0, 2}, {-12, 12}, {-12, 12}},
    /* 21 */ {{0, 100}, {0, 100}, {0, 100}, {0, 100}, {0, 100}, {0, 100}, {-12, 12}, {-12, 12}},
    /* 22 */ {{0, 100}, {0, 100}, {0, 100}, {0, 100}, {0, 100}, {0, 100}, {0, 100}, {-12, 12}},
    /* 23 */ {{-99, 99}, {0, 9}, {0, 100}, {0, 100}, {0, 100}, {0, 100}, {-12, 12}, {-12, 12}},
    /* 24 */ {{0, 99}, {0, 99}, {0, 99}, {0, 99}, {0, 99}, {0, 99}, {-12, 12}, {-12, 12}},
    /* 25 */ {{0, 99}, {0, 10}, {-10, 10}, {0, 10}, {0, 10}, {0, 10}, {0, 10}, {0, 1}},
    /* 26 */ {{0, 500}, {0, 255}, {-99, 99}, {0, 99}, {0, 97}, {0, 100}, {0, 99}, {0, 150}},
    /* 27 */ {{0, 500}, {0, 255}, {-99, 99}, {0, 99}, {0, 48}, {0, 100}, {0, 99}, {0, 150}},
    /* 28 */ {{0, 500}, {0, 255}, {-99, 99}, {0, 99}, {10, 40}, {0, 100}, {0, 99}, {0, 99}},
    /* 29 */ {{0, 500}, {0, 255}, {-99, 99}, {0, 99}, {0, 500}, {0, 255}, {-99, 99}, {0, 99}},
    /* 30 */ {{0, 500}, {0, 255}, {-99, 99}, {0, 99}, {0, 99}, {0, 216}, {0, 7}, {-99, 99}},
    /* 31 */ {{0, 500}, {0, 255}, {-99, 99}, {0, 99}, {0, 99}, {0, 216}, {0, 7}, {-99, 99}},
    /* 32 */ {{0, 500}, {0, 255}, {-99, 99}, {0, 99}, {0, 99}, {0, 216}, {-99, 99}, {0, 99}},
    /* 33 */ {{0, 500}, {0, 255}, {-99, 99}, {0, 99}, {0, 99}, {0, 216}, {0, 99}, {-99, 99}},
    /* 34 */ {{0, 1}, {0, 99}, {0, 255}, {0, 100}, {-15, 15}, {-15, 15}, {0, 100}, {0, 0}},
};

// Returns false in every case, so a check can report and leave in one statement. A null why skips
// the text but not the failure. Cutoff 120 gives "cutoff (120)".
bool Fail(std::string* why, const char* what, long value)
{
    if (why) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s (%ld)", what, value);
        *why = buf;
    }
    return false;
}

// Compares the byte as 0-255, so a stored negative number looks large here and fails a limit such
// as 99.
bool InU(const uint8_t* b, std::size_t o, int lo, int hi)
{
    return b[o] >= lo && b[o] <= hi;
}
// Reads the byte as two's complement: 0xF4 is 244 unsigned but -12 here, which is inside -12..12.
bool InS(const uint8_t* b, std::size_t o, int lo, int hi)
{
    const int v = static_cast<int8_t>(b[o]);
    return v >= lo && v <= hi;
}

// One row of a check table. The offset is relative to the base given to CheckFields, so a single
// oscillator table serves both oscillator blocks.
struct FieldRange {
    uint8_t ofs;
    int8_t lo;
    int8_t hi;  // hi 127 with lo >= 0 is read unsigned up to 127
    bool isSigned;
    const char* name;
};

// Program bytes 23-58 outside the MG blocks.
constexpr FieldRange kProgFields[] = {
    {17, -1, 1, true, "osc 1 octave"},        {20, -1, 1, true, "osc 2 octave"},
    {21, -12, 12, true, "osc 2 interval"},    {22, -50, 50, true, "osc 2 detune"},
    {23, 0, 99, false, "osc 2 delay"},        {45, -12, 12, true, "aftertouch pitch"},
    {46, 0, 99, false, "aftertouch pitch MG"}, {47, -99, 99, true, "aftertouch cutoff"},
    {48, 0, 99, false, "aftertouch VDF MG"},  {49, 0, 99, false, "aftertouch VDA MG"},
    {50, -99, 99, true, "aftertouch amp"},    {51, -12, 12, true, "pitch bend"},
    {52, -99, 99, true, "sweep"},             {53, 0, 99, false, "ctl pitch MG int"},
    {54, 0, 3, false, "ctl pitch MG freq"},   {55, 0, 99, false, "ctl VDF MG int"},
    {56, 0, 3, false, "ctl VDF MG freq"},     {57, 0, 99, false, "ctl VDA MG int"},
    {58, 0, 3, false, "ctl VDA MG freq"},
};

// Oscillator block bytes (relative), without the resonance and polarity bytes.
constexpr FieldRange kOscFields[] = {
    {0, -99, 99, true, "pitch EG start"},     {1, 0, 99, false, "pitch EG attack"},
    {2, -99, 99, true, "pitch EG attack lvl"}, {3, 0, 99, false, "pitch EG decay"},
    {4, 0, 99, false, "pitch EG release"},    {5, -99, 99, true, "pitch EG release lvl"},
    {6, -99, 99, true, "pitch EG time vel"},  {7, -99, 99, true, "pitch EG level vel"},
    {8, 0, 99, false, "cutoff"},              {10, 0, 127, false, "VDF centre key"},
    {11, -99, 99, true, "cutoff kbd track"},  {12, 0, 99, false, "VDF EG int"},
    {13, 0, 99, false, "VDF EG time kbd"},    {14, 0, 99, false, "VDF EG time vel"},
    {15, -99, 99, true, "VDF EG int vel"},    {16, 0, 99, false, "VDF EG attack"},
    {17, -99, 99, true, "VDF EG attack lvl"}, {18, 0, 99, false, "VDF EG decay"},
    {19, -99, 99, true, "VDF EG break"},      {20, 0, 99, false, "VDF EG slope"},
    {21, -99, 99, true, "VDF EG sustain"},    {22, 0, 99, false, "VDF EG release"},
    {23, -99, 99, true, "VDF EG release lvl"}, {24, 0, 99, false, "VDA level"},
    {25, 0, 127, false, "VDA centre key"},    {26, -99, 99, true, "VDA kbd track"},
    {27, -99, 99, true, "VDA vel sens"},      {28, 0, 99, false, "VDA EG time kbd"},
    {29, 0, 99, false, "VDA EG time vel"},    {30, 0, 99, false, "VDA EG attack"},
    {31, 0, 99, false, "VDA EG attack lvl"},  {32, 0, 99, false, "VDA EG decay"},
    {33, 0, 99, false, "VDA EG break"},       {34, 0, 99, false, "VDA EG slope"},
    {35, 0, 99, false, "VDA EG sustain"},     {36, 0, 99, false, "VDA EG release"},
};

// Tests the rows in table order and stops at the first failure, so why names the earliest bad
// field in the table.
bool CheckFields(const uint8_t* b, std::size_t base, const FieldRange* f, std::size_t n, std::string* why)
{
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t o = base + f[i].ofs;
        const bool ok = f[i].isSigned ? InS(b, o, f[i].lo, f[i].hi) : InU(b, o, f[i].lo, f[i].hi);
        // The value is reported with the same signedness it was tested with, so a byte 0x9C in a
        // signed field is shown as -100 and not 156.
        if (!ok)
            return Fail(why, f[i].name, f[i].isSigned ? static_cast<int8_t>(b[o]) : b[o]);
    }
    return true;
}

// A compact position byte must expand to a position 1..101.
bool CompactPositionOk(uint8_t v)
{
    // Zero is accepted as a special case, and otherwise the top bit is ignored. So 0 passes, 229
    // (128 + 101) passes, and 128 fails because its low seven bits are 0.
    return v == 0 || ((v & 127) >= 1 && (v & 127) <= 101);
}

}  // namespace

// A name takes 13 bytes: twelve printable ASCII characters, with short names padded by spaces,
// then a zero. A zero among the first twelve fails.
bool CN6PresetDataCheck::CheckName(const uint8_t* name, std::string* why)
{
    for (int i = 0; i < 12; ++i)
        if (name[i] < 32 || name[i] > 126)
            return Fail(why, "name byte", name[i]);
    if (name[12] != 0)
        return Fail(why, "name terminator", name[12]);
    return true;
}

// Used for master effects and for a program's insert effect, which share this layout. It checks
// two effect slots, then the two positions and the switch byte they have in common.
bool CN6PresetDataCheck::CheckFxBlock(const uint8_t* fx, std::string* why)
{
    for (int slot = 0; slot < 2; ++slot) {
        const int type = fx[FxOfs::Type(slot)];
        // This must come before the parameter loop, because type indexes the 35 rows of kFxRanges.
        if (type > 34)
            return Fail(why, "effect type", type);
        const uint8_t bal = fx[FxOfs::Balance(2 * slot)];
        const uint8_t bal2 = fx[FxOfs::Balance(2 * slot + 1)];
        if (bal > 100 || bal2 > 100)
            return Fail(why, "effect balance", bal > 100 ? bal : bal2);
        // A single effect has to store the same balance twice. Only a two-part type may have two
        // different values, for example 40 and 60.
        if (!FxIsTwoPart(type) && bal2 != bal)
            return Fail(why, "second balance of a single effect", bal2);
        const uint8_t* p = fx + FxOfs::Param(slot, 0);
        for (int i = 0; i < 8; ++i) {
            const Range r = kFxRanges[type][i];
            int v;
            // A 16-bit value has its low byte at i and its high byte at i + 1, so 300 is stored as
            // 0x2C, 0x01. The i < 7 test keeps the high byte inside the eight parameter bytes.
            if (i < 7 && FxParamIs16Bit(type, i))
                v = N6RecordBytes::U16LE(p, i);
            else
                v = r.min < 0 ? static_cast<int8_t>(p[i]) : p[i];
            // The reported number packs type and parameter together: 1203 means type 12, parameter
            // 3.
            if (v < r.min || v > r.max)
                return Fail(why, "effect parameter out of range", type * 100 + i);
            // The high byte was already read as part of this value, so its own row entry is
            // skipped.
            if (i < 7 && FxParamIs16Bit(type, i))
                ++i;
        }
    }
    for (int k = 0; k < 2; ++k) {
        // The top bit is masked off before the test. Unlike the compact form, a position of 0 is
        // refused here.
        const int pos = fx[FxOfs::Pan3 + k] & 127;
        if (pos < 1 || pos > 101)
            return Fail(why, "effect position", pos);
    }
    const uint8_t sw = fx[FxOfs::Switch];
    // Bits 0 and 1 must agree, and so must bits 2 and 3: 0x03 and 0x0C pass, 0x01 fails. The
    // higher bits are not tested.
    if (((sw >> 0) & 1) != ((sw >> 1) & 1) || ((sw >> 2) & 1) != ((sw >> 3) & 1))
        return Fail(why, "effect switch bits", sw);
    return true;
}

// The common effect block sits at the start of the master record, and the two returns are checked
// after it.
bool CN6PresetDataCheck::CheckMasterFx(const MASTER_FX& fx, std::string* why)
{
    if (!CheckFxBlock(fx.b, why))
        return false;
    for (int r = 0; r < 2; ++r) {
        if (MasterFxReturnDest(fx, r) > 7)
            return Fail(why, "return destination", MasterFxReturnDest(fx, r));
        if (MasterFxReturnLevel(fx, r) > 99)
            return Fail(why, "return level", MasterFxReturnLevel(fx, r));
    }
    return true;
}

// The kit's name is at its first byte. Each key is then checked for its drum sound and its playing
// fields, and a bad playing field is reported by key index, not by field.
bool CN6PresetDataCheck::CheckDrumKit(const DRUMKIT& kit, std::string* why)
{
    if (!CheckName(kit.b, why))
        return false;
    for (int k = 0; k < DrumKitOfs::KeyCount; ++k) {
        const DRUM_KEY& key = DrumKitKey(kit, k);
        // The sample data has drum sounds in bank 0 only: 0 (none) and 1-44.
        if (DrumKeyDrumSoundBank(key) != 0 || DrumKeyDrumSoundNumber(key) > 44)
            return Fail(why, "drum sound", DrumKeyDrumSoundBank(key) * 1000 + DrumKeyDrumSoundNumber(key));
        const uint8_t* b = key.b;
        if (!InU(b, DrumKeyOfs::InstKey, 0, 127) || !InU(b, DrumKeyOfs::BusSelect, 0, 1) ||
            !InU(b, DrumKeyOfs::InstPan, 0, 100) || !InS(b, DrumKeyOfs::InstTune, -120, 120) ||
            !InS(b, DrumKeyOfs::InstLevel, -99, 99) || !InS(b, DrumKeyOfs::InstDecay, -99, 99) ||
            !InS(b, DrumKeyOfs::InstCutoff, -99, 99) || !InS(b, DrumKeyOfs::InstResonance, -99, 99) ||
            !InU(b, DrumKeyOfs::DrumSampleGroup, 0, 127))
            return Fail(why, "drum key field", k);
    }
    return true;
}

// Runs from the name through oscillators, modulation, effects and oscillator blocks to the
// embedded drum kit. The kit is checked even when the oscillator mode does not select drums.
bool CN6PresetDataCheck::CheckProg(const PROG& prog, std::string* why)
{
    const uint8_t* b = prog.b;
    if (!CheckName(b, why))
        return false;
    if (ProgOscMode(prog) > 2)
        return Fail(why, "oscillator mode", ProgOscMode(prog));
    for (int osc = 0; osc < 2; ++osc) {
        const std::size_t o = osc ? ProgOfs::Osc2MsBank : ProgOfs::Osc1MsBank;
        // Multisounds must come from bank 0, numbers 0-99. The report packs both, so bank 1 number
        // 5 reads 1005.
        if (b[o] != 0 || b[o + 1] > 99)
            return Fail(why, "multisound", b[o] * 1000 + b[o + 1]);
    }
    if (!CheckFields(b, 0, kProgFields, std::size(kProgFields), why))
        return false;
    for (int mg = 0; mg < 3; ++mg) {
        const std::size_t m = ProgOfs::Mg(mg);
        // The low three bits hold a value 0-5 and the next two must be clear. The top three are
        // left untested: 0x25 passes, while 0x06 and 0x08 fail.
        if ((b[m] & 7) > 5 || (b[m] & 0x18) != 0)
            return Fail(why, "MG shape byte", b[m]);
        if (!InU(b, m + ProgMgOfs::Frequency, 0, 99) || !InU(b, m + ProgMgOfs::Delay, 0, 99) ||
            !InU(b, m + ProgMgOfs::Intensity, 0, 99) || !InU(b, m + ProgMgOfs::TempoSync, 0, 1) ||
            !InU(b, m + ProgMgOfs::BaseNote, 0, 9) || !InU(b, m + ProgMgOfs::SyncFrequency, 0, 15))
            return Fail(why, "MG field", mg);
    }
    if (!CheckFxBlock(b + ProgOfs::InsertFx, why))
        return false;
    for (int osc = 0; osc < 2; ++osc) {
        const std::size_t base = ProgOfs::OscBlock(osc);
        if (!CheckFields(b, base, kOscFields, std::size(kOscFields), why))
            return false;
        // The top bit of this byte is not part of the resonance, so it is masked off: 227 (128 +
        // 99) passes and 100 fails. That is why the byte cannot be a plain row in kOscFields.
        if ((b[base + ProgOscOfs::VdfResonance] & 127) > 99)
            return Fail(why, "resonance", b[base + ProgOscOfs::VdfResonance]);
    }
    if (!CheckDrumKit(ProgDrumKit(prog), why))
        return false;
    const int kb = ProgDrumKitBank(prog);
    const int kn = ProgDrumKitNumber(prog);
    // The bank is tested first because it indexes m_aiDrumKitNum. The && stops before the lookup
    // when the bank is above 23.
    if (!(kb <= 23 && kn < CN6BankCatalogue::m_aiDrumKitNum[kb]))
        return Fail(why, "drum kit origin", kb * 1000 + kn);
    return true;
}

// Velocity limits start at 1 while key limits start at 0. In the MIDI channel byte the low five
// bits are free: the channel, and bit 0x10, which CheckPresetData tests to skip a timbre. One
// message covers all these fields.
bool CN6PresetDataCheck::CheckTimbre(const TIMBRE& t, std::string* why)
{
    const uint8_t* b = t.b;
    if (!InU(b, TimbreOfs::Level, 0, 99) || !InS(b, TimbreOfs::Transpose, -24, 24) ||
        !InS(b, TimbreOfs::Detune, -50, 50) || !InU(b, TimbreOfs::ABOutBus, 0, 8) ||
        !InU(b, TimbreOfs::CDOutBus, 0, 8) || !InU(b, TimbreOfs::Pan, 0, 100) ||
        !InU(b, TimbreOfs::KeyWindowTop, 0, 127) || !InU(b, TimbreOfs::KeyWindowBottom, 0, 127) ||
        !InU(b, TimbreOfs::VelWindowTop, 1, 127) || !InU(b, TimbreOfs::VelWindowBottom, 1, 127) ||
        (b[TimbreOfs::Receive] & 0xF0) != 0 || (b[TimbreOfs::MidiCh] & 0xE0) != 0 ||
        !InU(b, TimbreOfs::IfxSwitch, 0, 1) || !InU(b, TimbreOfs::Send1, 0, 99) ||
        !InU(b, TimbreOfs::Send2, 0, 99) || !InU(b, TimbreOfs::Send1Bus, 0, 1) ||
        !InU(b, TimbreOfs::Send2Bus, 0, 1))
        return Fail(why, "timbre field", 0);
    return true;
}

bool CN6PresetDataCheck::CheckCombi(const COMBI& combi, std::string* why)
{
    if (!CheckName(combi.b, why) || !CheckMasterFx(CombiMasterFx(combi), why))
        return false;
    for (int t = 0; t < CombiOfs::TrackCount; ++t) {
        // The || order means a track's program is checked only once its timbre has passed.
        if (!CheckTimbre(CombiTimbre(combi, t), why) || !CheckProg(CombiProg(combi, t), why)) {
            if (why)
                *why = "timbre " + std::to_string(t) + ": " + *why;
            return false;
        }
    }
    return true;
}

// On success why is left untouched, so a caller must go by the return value and not by an empty
// string.
bool CN6PresetDataCheck::CheckPresetData(const CN6BankCatalogue& cat, std::string* why)
{
    if (!cat.HasPresetData())
        return Fail(why, "no preset data", 0);
    // Puts the record's place in front of a message already in *why, so it must run after the
    // failing check. A full message may read "combination 0:5: timbre 2: cutoff (120)".
    auto where = [why](const char* kind, long bank, long n) {
        if (why)
            *why = std::string(kind) + " " + std::to_string(bank) + ":" + std::to_string(n) + ": " + *why;
        return false;
    };
    // These two buffers are refilled for each record, so nothing in them may be kept past the next
    // load.
    auto combi = std::make_unique<COMBI>();
    auto prog = std::make_unique<PROG>();
    // A compact combination's timbre plays a program that depends on the
    // core it names alone: each such program is checked once, not once for
    // every combination that plays it (the index past the cores stands for
    // the initial program of a timbre that names none).
    std::vector<bool> timbreProgChecked(CN6BankCatalogue::kCompactEntries + 1, false);

    // The bound is inclusive: kFullBank itself holds records to check. Banks below kCompactBanks
    // take the compact path.
    for (long bank = 0; bank <= CN6BankCatalogue::kFullBank; ++bank) {
        for (long n = 0; n < CN6BankCatalogue::GetNumDrumKitsInBank(bank); ++n)
            if (!CheckDrumKit(*cat.PresetDrumKit(bank, n), why))
                return where("drum kit", bank, n);

        for (long n = 0; n < CN6BankCatalogue::GetNumProgsInBank(bank); ++n) {
            const uint8_t* core = cat.ProgCore(bank, n);
            if (bank < CN6BankCatalogue::kCompactBanks) {
                const uint8_t* fx = core + ProgOfs::InsertFx;
                // Raw compact types end at 33, although a full effect block may use 34. In the
                // return, the comma operator runs Fail first to set the message, then where adds
                // the place and supplies the false.
                if (fx[0] > 33 || fx[1] > 33 || !CompactPositionOk(fx[FxOfs::Pan3]) ||
                    !CompactPositionOk(fx[FxOfs::Pan4]))
                    return Fail(why, "compact effect bytes", 0), where("program", bank, n);
                // In oscillator mode 2 a compact program's first multisound number is taken as a
                // drum kit number, which must be 0-3.
                if (core[ProgOfs::OscMode] == 2 && core[ProgOfs::Osc1MsNumber] >= 4)
                    return Fail(why, "compact drum kit number", core[ProgOfs::Osc1MsNumber]),
                           where("program", bank, n);
            }
            cat.GetProgDataFromBrowser(prog.get(), bank, n);
            // For compact banks this repeats no work: the tests above saw the raw bytes, and this
            // one sees the expanded record.
            if (!CheckProg(*prog, why))
                return where("program", bank, n);
        }

        for (long n = 0; n < CN6BankCatalogue::GetNumCombisInBank(bank); ++n) {
            const uint8_t* head = cat.CombiHeader(bank, n);
            const bool compact = bank < CN6BankCatalogue::kCompactBanks;
            if (compact) {
                const uint8_t* fx = head + CombiOfs::MasterFx;
                if (fx[0] > 33 || fx[1] > 33 || !CompactPositionOk(fx[FxOfs::Pan3]) ||
                    !CompactPositionOk(fx[FxOfs::Pan4]))
                    return Fail(why, "compact effect bytes", 0), where("combination", bank, n);
            }
            for (int t = 0; t < CombiOfs::TrackCount; ++t) {
                const uint8_t* tb = head + CombiOfs::Timbre(t);
                // A timbre with this bit set is passed over, so its program reference may hold
                // anything.
                if (tb[TimbreOfs::MidiCh] & 0x10)
                    continue;
                const int pb = tb[TimbreOfs::ProgBank];
                // The bank test must stay on the left, since pb indexes m_aiProgNum on the right.
                if (pb >= CN6BankCatalogue::kCompactBanks || tb[TimbreOfs::ProgNumber] >= CN6BankCatalogue::m_aiProgNum[pb])
                    return Fail(why, "timbre names no preset program", t), where("combination", bank, n);
            }
            // A full combination is loaded whole and checked with its own programs, so the
            // shared-program bookkeeping below does not apply to it.
            if (!compact) {
                cat.GetCombiDataFromBrowser(combi.get(), bank, n);
                if (!CheckCombi(*combi, why))
                    return where("combination", bank, n);
                continue;
            }
            // What CheckCombi checks of the expanded combination, in its order.
            cat.GetCombiHeaderFromBrowser(combi.get(), bank, n);
            bool ok = CheckName(combi->b, why) && CheckMasterFx(CombiMasterFx(*combi), why);
            for (int t = 0; ok && t < CombiOfs::TrackCount; ++t) {
                const long source = cat.CombiTimbreProgSource(bank, n, t);
                // A negative source maps to index kCompactEntries, the one extra element the
                // vector was sized for.
                const std::size_t seen = source < 0 ? CN6BankCatalogue::kCompactEntries : std::size_t(source);
                // The timbre bytes belong to this combination, so they are checked even when the
                // program has been seen before.
                ok = CheckTimbre(CombiTimbre(*combi, t), why);
                if (ok && !timbreProgChecked[seen]) {
                    cat.GetCombiTimbreProg(prog.get(), source);
                    ok = CheckProg(*prog, why);
                    // A failed program is never marked as checked, and the failure ends the whole
                    // run just below.
                    timbreProgChecked[seen] = ok;
                }
                if (!ok && why)
                    *why = "timbre " + std::to_string(t) + ": " + *why;
            }
            if (!ok)
                return where("combination", bank, n);
        }
    }
    return true;
}
